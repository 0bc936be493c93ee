#pragma once
// A chooser over a list of proxy addresses. The list is shared by every selector; each selector
// takes its own copy when it is made and walks it with a cursor that starts on the first entry.
// The game connection always connects directly: nothing here is used to connect.
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace rdv {

class ProxySelector {
public:
    static void setProxyList(std::vector<std::string> list);
    static const std::vector<std::string>& getProxyList();
    static bool hasProxy() { return !getProxyList().empty(); }

    ProxySelector() : proxies_(getProxyList()) {}

    // The entry at the cursor; none when the copy is empty.
    std::optional<std::string> getCurrentProxy() const;
    bool hasMoreProxy() const { return cursor_ + 1 < proxies_.size(); }
    // Moves on when another entry follows, then gives the entry at the cursor.
    std::optional<std::string> getNextProxy();
    // The entries from the cursor to the end, the current one included.
    std::size_t leftProxyNum() const { return cursor_ < proxies_.size() ? proxies_.size() - cursor_ : 0; }

private:
    std::vector<std::string> proxies_;
    std::size_t cursor_ = 0;
};

}  // namespace rdv
