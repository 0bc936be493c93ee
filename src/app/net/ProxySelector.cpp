/*
 * Walks a list of proxies one at a time and keeps one process-wide list that can be replaced as a
 * whole.
 */
#include "app/net/ProxySelector.h"

namespace rdv {

namespace {

std::vector<std::string>& sharedList() {
    static std::vector<std::string> list;
    return list;
}

}  // namespace

void ProxySelector::setProxyList(std::vector<std::string> list) { sharedList() = std::move(list); }

// Returns a reference to the shared list, so a later setProxyList changes what its holder sees.
const std::vector<std::string>& ProxySelector::getProxyList() { return sharedList(); }

std::optional<std::string> ProxySelector::getCurrentProxy() const {
    // Covers an empty list too.
    if (cursor_ >= proxies_.size()) return std::nullopt;
    return proxies_[cursor_];
}

std::optional<std::string> ProxySelector::getNextProxy() {
    if (hasMoreProxy()) ++cursor_;
    return getCurrentProxy();
}

}  // namespace rdv
