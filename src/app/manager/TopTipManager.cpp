#include "app/manager/TopTipManager.h"

#include <algorithm>

namespace rdv {

void TopTipManager::showTopTip(const std::string& text) {
    if (std::find(queue_.begin(), queue_.end(), text) != queue_.end()) return;
    queue_.push_back(text);
}

}  // namespace rdv
