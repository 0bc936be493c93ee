/*
 * Holds the process-wide service set, created on first use with every pointer null.
 */
#include "app/pokerUI/UiServices.h"

namespace rdv {

UiServices& uiServices() {
    static UiServices services;
    return services;
}

}  // namespace rdv
