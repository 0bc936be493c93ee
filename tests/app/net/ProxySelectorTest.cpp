/*
 * Checks that a selector copies the static shared list when it is constructed and then walks that
 * copy with its own cursor, so the order of setProxyList and construction decides what each
 * selector sees.
 */
#include <gtest/gtest.h>

#include "app/net/ProxySelector.h"

using rdv::ProxySelector;

TEST(ProxySelector, EachSelectorWalksItsOwnCopyOfTheSharedList) {
    ProxySelector::setProxyList({});
    EXPECT_FALSE(ProxySelector::hasProxy());
    ProxySelector none;
    EXPECT_EQ(none.getCurrentProxy(), std::nullopt);
    EXPECT_EQ(none.getNextProxy(), std::nullopt);
    EXPECT_FALSE(none.hasMoreProxy());
    EXPECT_EQ(none.leftProxyNum(), 0u);

    ProxySelector::setProxyList({"a:1", "b:2", "c:3"});
    EXPECT_TRUE(ProxySelector::hasProxy());
    ProxySelector selector;
    ProxySelector::setProxyList({"z:9"});  // later changes do not reach a selector already made
    EXPECT_EQ(selector.getCurrentProxy(), "a:1");
    EXPECT_EQ(selector.leftProxyNum(), 3u);
    EXPECT_TRUE(selector.hasMoreProxy());
    EXPECT_EQ(selector.getNextProxy(), "b:2");
    EXPECT_EQ(selector.getNextProxy(), "c:3");
    EXPECT_FALSE(selector.hasMoreProxy());
    // The count includes the current entry: 3 while on a:1, and still 1 on c:3, where hasMoreProxy
    // is already false.
    EXPECT_EQ(selector.leftProxyNum(), 1u);
    EXPECT_EQ(selector.getNextProxy(), "c:3") << "the cursor stays on the last entry";
    EXPECT_EQ(ProxySelector().getCurrentProxy(), "z:9");
    // The list is static, so it is emptied here to keep z:9 from outliving this case.
    ProxySelector::setProxyList({});
}
