/*
 * Checks the room's table rules: which screen spot a server seat takes, how many chips stand for
 * an amount, and which hand types carry a badge. Each test runs a list of cases through one loop,
 * with a trace that names the failing case. The seat tests also set state that outlives them, the
 * shared model's own seat and the log level.
 */
#include <gtest/gtest.h>

#include <vector>

#include "app/module/redorevroom/common/RedorevConst.h"
#include "app/module/redorevroom/model/RoomInfo.h"
#include "app/module/redorevroom/util/RedorevUtil.h"
#include "support/LogCapture.h"

using rdv::RedorevConst;
using rdv::RedorevUtil;
using rdv::RoomInfo;

// The expected spot is (seat + 2 - own seat) modulo 5: with own seat 3, seat 3 lands on 2, and
// seat 0 gives -1, which wraps to 4. With no own seat (-1) the server's order stays, just as for
// own seat 2.
TEST(RedorevUtil, EveryOwnSeatLandsOnTheBottomCentreAndTheOthersKeepTheirOrderRoundIt) {
    struct Case {
        int ownSeat;
        std::vector<int> spots;  // of server seats 0 to 4
    };
    const Case cases[] = {
        {-1, {0, 1, 2, 3, 4}}, {0, {2, 3, 4, 0, 1}}, {1, {1, 2, 3, 4, 0}}, {2, {0, 1, 2, 3, 4}},
        {3, {4, 0, 1, 2, 3}},  {4, {3, 4, 0, 1, 2}},
    };
    RoomInfo& model = RoomInfo::getInstance();
    for (const auto& c : cases) {
        SCOPED_TRACE("own seat " + std::to_string(c.ownSeat));
        model.setMSeatId(c.ownSeat);
        std::vector<int> spots;
        for (int seat = 0; seat < RedorevConst::UserNum; ++seat) spots.push_back(RedorevUtil::getFixSeatId(seat));
        EXPECT_EQ(spots, c.spots);
    }
    // The model is one shared instance, so an own seat left here would turn the seats in later
    // tests.
    model.reset();
}

TEST(RedorevUtil, ASeatOutsideTheTableMapsToNoSpotWithALogLine) {
    testsupport::LogCapture logs;
    rdv::settings::DEBUG = rdv::Logger::LEVEL_WARN;
    struct Case {
        int seat;
        int ownSeat;
        int spot;
        bool logged;
    };
    // -1 is a lookup that found no seat: no spot, nothing to log.
    const Case cases[] = {{8, -1, -1, true}, {-3, -1, -1, true}, {5, 2, -1, true},
                          {-1, 2, -1, false}, {1, 8, -1, true}, {1, -1, 1, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.seat) + " own " + std::to_string(c.ownSeat));
        // Lines logged by an earlier case would otherwise count for this one.
        logs.lines.clear();
        EXPECT_EQ(RedorevUtil::fixSeatId(c.seat, c.ownSeat), c.spot);
        EXPECT_EQ(logs.contains("outside the table"), c.logged);
    }
    EXPECT_EQ(RedorevUtil::tableSeat(4, "own"), 4);
    EXPECT_EQ(RedorevUtil::tableSeat(8, "own"), -1);
    EXPECT_TRUE(logs.contains("refused own seat id 8: outside the table"));
}

// The count rounds up and stops at 5: 101 at a boot of 100 gives 2, while 10000 would give 100 and
// is cut to 5. Amounts of 0 or less give no chip, and a boot of 0 gives 5.
TEST(RedorevUtil, AnAmountIsOneChipPerBootOrPartOfOneUpToFive) {
    struct Case {
        long long amount, boot;
        int chips;
    };
    const Case cases[] = {
        {100, 100, 1}, {101, 100, 2}, {450, 100, 5}, {10000, 100, 5}, {0, 100, 0},
        {-50, 100, 0}, {1, 100, 1},   {3, 1, 3},     {7, 0, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.amount) + " at a boot of " + std::to_string(c.boot));
        EXPECT_EQ(RedorevUtil::coinCount(c.amount, c.boot), c.chips);
    }
}

TEST(RedorevConst, OnlyTheNamedHandTypesAboveAHighCardHaveABadge) {
    struct Case {
        int code;
        std::optional<char> symbol;
        std::optional<std::string> frame;
    };
    const Case cases[] = {
        {RedorevConst::OTHERS, std::nullopt, std::nullopt}, {RedorevConst::ONE_PAIR, 'b', "type_1.png"},
        {RedorevConst::FLUSH, 'c', "type_2.png"},           {RedorevConst::STRAIGHT, 'd', "type_3.png"},
        {RedorevConst::STRAIGHT_FLUSH, 'e', "type_4.png"},  {RedorevConst::REDOREV, 'f', "type_5.png"},
        {6, std::nullopt, std::nullopt},                    {-1, std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(RedorevConst::cardTypeSymbol(c.code), c.symbol);
        EXPECT_EQ(RedorevConst::sanCardTypePath(c.code), c.frame);
        if (c.symbol) {
            EXPECT_EQ(RedorevConst::cardTypeGlyphs().at(*c.symbol), "#" + *c.frame);
        }
    }
    // The loop looks up each expected glyph; the size shows that there is no further one.
    EXPECT_EQ(RedorevConst::cardTypeGlyphs().size(), 5u);
}
