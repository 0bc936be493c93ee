/*
 * Forwards event names and error texts to the native bridge; an absent value sends nothing, an
 * empty one still goes through.
 */
#include "app/module/umeng/UmengUtil.h"

#include "app/bridge/NativeBridge.h"

namespace rdv {

void UmengUtil::report(std::optional<std::string_view> name) {
    if (!name) return;
    native_.umengReport(std::string(*name));
}

void UmengUtil::error(std::optional<std::string_view> text) {
    if (!text) return;
    native_.umengError(std::string(*text));
}

}  // namespace rdv
