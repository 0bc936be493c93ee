/*
 * Checks how NameUtil shortens player names by display width, where an ASCII character counts one
 * and the longer UTF-8 characters count two. Expected names are built by repeating single
 * characters, so the width of each case can be worked out from its row. Missing input, stray bytes
 * and the variant that takes a bridge are covered too.
 */
#include <gtest/gtest.h>

#include "app/bridge/BridgeAdapter.h"
#include "app/common/NameUtil.h"
#include "core/GlobalSettings.h"

using namespace rdv;

namespace {

std::string repeat(const std::string& piece, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += piece;
    return out;
}

const std::string kTwoByte = "\xC3\xA9";        // é
const std::string kThreeByte = "\xE0\xA4\x95";  // a Devanagari letter
const std::string kFourByte = "\xF0\x9F\x82\xA1";

}  // namespace

TEST(NameUtil, ShortNameCutsByDisplayWidth) {
    // Without a shown width the cut aims at max minus 3, so 13 for 16. Characters are added until
    // that width is reached, so a wide one may pass it: seven of width 2 make 14. At least one
    // character is kept, which is why 0 and -4 both give "a...".
    struct Case {
        std::string name;
        int max;
        std::optional<int> shown;
        std::string want;
    } cases[] = {
        {repeat("a", 20), 16, std::nullopt, repeat("a", 13) + "..."},
        {repeat("a", 16), 16, std::nullopt, repeat("a", 16)},
        {repeat(kTwoByte, 8), 16, std::nullopt, repeat(kTwoByte, 8)},  // width 16 fits
        {repeat(kTwoByte, 9), 16, std::nullopt, repeat(kTwoByte, 7) + "..."},
        {repeat(kThreeByte, 10), 16, std::nullopt, repeat(kThreeByte, 7) + "..."},
        {repeat(kFourByte, 9), 16, std::nullopt, repeat(kFourByte, 7) + "..."},
        {"ab" + repeat(kTwoByte, 8), 16, std::nullopt, "ab" + repeat(kTwoByte, 6) + "..."},  // 2 + 12 = 14
        {repeat("a", 20), 16, 0, "a..."},
        {repeat("a", 20), 16, -4, "a..."},
        {repeat("a", 20), 16, 5, "aaaaa..."},
        {"", 16, std::nullopt, ""},
    };
    for (auto& c : cases) EXPECT_EQ(NameUtil::getShortName(c.name, c.max, c.shown), c.want) << c.name;
}

TEST(NameUtil, StrayBytesCountForNothingAndAreKeptUnchangedWhenTheNameFits) {
    // The literal is split in two because "c" and "d" are hex digits and would otherwise be read
    // as part of the \xFF escape.
    std::string stray = "ab\x80\xFF" "cd";  // a continuation byte and 255: no characters
    EXPECT_EQ(NameUtil::getShortName(stray, 4), stray);
    EXPECT_EQ(NameUtil::getShortName(stray, 3, 2), "ab...");
}

TEST(NameUtil, MissingNameOrMaximumGivesNoValue) {
    EXPECT_FALSE(NameUtil::getShortName(std::nullopt, 16).has_value());
    EXPECT_FALSE(NameUtil::getShortName("name", std::nullopt).has_value());
}

TEST(NameUtil, NewSplitNameCutsLikeShortNameOnTheDesktop) {
    BridgeAdapter native;
    std::string name = repeat("a", 20);
    // Passing the bridge or leaving it out must give the same result here, the one getShortName
    // gives for a maximum of 16.
    EXPECT_EQ(NameUtil::getNewSplitName(name, 16, 24, &native), repeat("a", 13) + "...");
    EXPECT_EQ(NameUtil::getNewSplitName(name, 16, 24), repeat("a", 13) + "...");
}
