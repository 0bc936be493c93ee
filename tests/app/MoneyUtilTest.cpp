/*
 * Checks the money formatters and the amount parser of MoneyUtil with tables of inputs and exact
 * expected texts. Each test walks its table in one loop and adds the input to the failure message,
 * so a wrong row can be told from its neighbours. Only the gold test depends on shared state: it
 * swaps the static currentGameId hook through a scope guard, because the current table decides
 * whether gold is shown in hundredths.
 */
#include <gtest/gtest.h>

#include "app/common/MoneyUtil.h"

using namespace rdv;

namespace {

struct Case {
    // Json and not a number, because the tables mix integers, fractions, numeric texts, other
    // texts and null.
    Json amount;
    const char* want;
};

// Restores the lobby's game id after a case that sat at a table.
struct AtGame {
    // The hook is static and outlives this object, so the lambda holds its own copy of gameId.
    explicit AtGame(int gameId) { MoneyUtil::currentGameId = [gameId] { return gameId; }; }
    // Puts back a hook that returns 0, not the one found before, so two guards must not be nested.
    ~AtGame() { MoneyUtil::currentGameId = [] { return 0; }; }
};

}  // namespace

TEST(MoneyUtil, SplitMoneyAtEveryTierBoundary) {
    // Two decimals are rounded within a tier, and the next tier starts where that rounding would
    // reach 1000. For example 999499 is 999.499 thousand and gives 999.50k, while 999500 is
    // already shown as 1.00m. Null and text that is no number give a bare 0, without the decimals
    // that the number 0 gets.
    Case cases[] = {
        {0, "0.00"},
        {500, "500.00"},
        {9999, "9999.00"},
        {10000, "10.00k"},
        {12340, "12.34k"},
        {999499, "999.50k"},
        {999500, "1.00m"},  // the k tier hands over at 999.5 thousand
        {1500000, "1.50m"},
        {999999000, "1000.00m"},  // the m tier holds until half a thousand below a billion
        {999999499, "1000.00m"},
        {999999500, "1.00b"},
        {2000000000, "2.00b"},
        {999999999499.0, "1000.00b"},
        {999999999500.0, "1.00t"},
        {1.5e12, "1.5t"},
        {1.23e12, "1.2t"},  // the t tier shows one decimal
        {3e12, "3t"},
        {2.5e15, "2,500t"},
        {"123456", "123.46k"},
        {nullptr, "0"},
        {"chips", "0"},
    };
    for (auto& c : cases) EXPECT_EQ(MoneyUtil::splitMoney(c.amount), c.want) << c.amount.dump();
}

TEST(MoneyUtil, CoinFormatKeepsSmallAmountsAsGiven) {
    // Below 1000 the input's own text comes back, so "012" keeps its leading zero; from 1000 on
    // the tiers apply.
    Case cases[] = {{999, "999"}, {"012", "012"}, {0.5, "0.5"}, {nullptr, "0"}, {1000, "1.00k"}};
    for (auto& c : cases) EXPECT_EQ(MoneyUtil::splitCoinFormat_(c.amount), c.want) << c.amount.dump();
}

TEST(MoneyUtil, SplitMoneyForThreeGroupsTheWholePartOnly) {
    // Commas are counted from the decimal point to the left. A fraction is kept as given, as in
    // "12345.50", and a minus sign does not count as a digit.
    Case cases[] = {
        {100, "100"},           {999, "999"},         {1000, "1,000"},          {100000, "100,000"},
        {1234567, "1,234,567"}, {1000000.5, "1,000,000.5"}, {"12345.50", "12,345.50"}, {-1234, "-1,234"},
    };
    for (auto& c : cases) EXPECT_EQ(MoneyUtil::splitMoneyForThree(c.amount), c.want) << c.amount.dump();
}

TEST(MoneyUtil, GoldIsShownInHundredthsAtGoldTablesOrWhenForced) {
    struct GoldCase {
        int gameId;
        Json gold;
        bool force;
        const char* text;
        double number;
    } cases[] = {
        {12000, 12345, false, "123.45", 123.45}, {10000, 5, false, "0.05", 0.05},
        {0, 12345, false, "12345", 12345},       {2000, 12345, false, "12345", 12345},
        {0, 12345, true, "123.45", 123.45},      {0, nullptr, true, "0.00", 0},
        {12000, "250", false, "2.50", 2.5},
    };
    for (auto& c : cases) {
        // Lives for one pass of the loop, so the next case starts from game id 0 again.
        AtGame at(c.gameId);
        EXPECT_EQ(MoneyUtil::formatGold(c.gold, c.force), c.text) << c.gameId << " " << c.gold.dump();
        EXPECT_DOUBLE_EQ(MoneyUtil::formatGold2(c.gold, c.force), c.number) << c.gameId << " " << c.gold.dump();
    }
}

TEST(MoneyUtil, SplitMoneyFormatUsesShortestTexts) {
    // Trailing zeros are dropped here, and there is no tier above m: 3e9 becomes 3000m.
    Case lower[] = {{999, "999"}, {1500, "1.5k"}, {12345, "12.345k"}, {2000, "2k"}, {2500000, "2.5m"},
                    {3e9, "3000m"}, {"x", "0"}};
    for (auto& c : lower) EXPECT_EQ(MoneyUtil::splitMoneyFormat(c.amount), c.want) << c.amount.dump();
    Case upper[] = {{1500, "1.5K"}, {2500000, "2.5M"}};
    for (auto& c : upper) EXPECT_EQ(MoneyUtil::splitMoneyFormat2(c.amount), c.want) << c.amount.dump();
}

TEST(MoneyUtil, AnAmountTypedIsDigitsOnlyInItsSmallestUnitAndNeverRounded) {
    struct Typed {
        const char* text;
        int decimals;
        std::optional<long long> want;
    };
    // The last two rows sit on either side of the long long limit: 92233720368547758.07 in
    // hundredths is exactly 9223372036854775807, and one hundredth more overflows and gives no
    // value. Zero is refused in any spelling, so a result is at least 1.
    const Typed cases[] = {
        {"250", 0, 250},
        {"  250 \t", 0, 250},
        {"007", 0, 7},
        {"9223372036854775807", 0, 9223372036854775807LL},
        {"9223372036854775808", 0, std::nullopt},
        {"99999999999999999999", 0, std::nullopt},
        {"", 0, std::nullopt},
        {"   ", 0, std::nullopt},
        {"0", 0, std::nullopt},
        {"000", 0, std::nullopt},
        {"-5", 0, std::nullopt},
        {"+5", 0, std::nullopt},
        {"2.5", 0, std::nullopt},
        {"1e3", 0, std::nullopt},
        {"0x10", 0, std::nullopt},
        {"2 50", 0, std::nullopt},
        {"abc", 0, std::nullopt},
        {"\xd9\xa5", 0, std::nullopt},  // an Arabic-Indic five is not a digit here
        // Hundredths: a fraction of one or two digits, padded.
        {"12", 2, 1200},
        {"12.5", 2, 1250},
        {" 12.05 ", 2, 1205},
        {"0.01", 2, 1},
        {"0.00", 2, std::nullopt},
        {"12.345", 2, std::nullopt},
        {"12.", 2, std::nullopt},
        {".5", 2, std::nullopt},
        {"1.2.3", 2, std::nullopt},
        {"92233720368547758.07", 2, 9223372036854775807LL},
        {"92233720368547758.08", 2, std::nullopt},
    };
    for (const Typed& c : cases) {
        SCOPED_TRACE(std::string("\"") + c.text + "\" with " + std::to_string(c.decimals) + " decimals");
        EXPECT_EQ(MoneyUtil::parseAmountText(c.text, c.decimals), c.want);
    }
}
