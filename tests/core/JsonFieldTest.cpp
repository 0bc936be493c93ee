/*
 * Covers two ways to read a member of a packet. The lenient one, field, converts between numbers
 * and texts and falls back to a default when the member is absent, null or unusable. The strict
 * one, exactFieldIf, gives a value only if the member is stored in the requested shape, and
 * otherwise an empty optional.
 */
#include <gtest/gtest.h>

#include <limits>

#include "core/util/JsonField.h"

namespace rdv {
namespace {

TEST(JsonField, ReadsNumbersAndTextsInEitherShape) {
    // A text counts as a number only as a whole: "12x" gives the default, not 12. In the other
    // direction 12.0 reads as "12", without a decimal part.
    Json pkt = Json::parse(R"({"ret":"0","money":"2500","gold":12.5,"name":7,"big":12.0,"flag":true,
                              "nothing":null,"bad":"12x","list":[1]})");
    EXPECT_EQ(field<int>(pkt, "ret", -1), 0);
    EXPECT_EQ(field<long long>(pkt, "money"), 2500);
    EXPECT_DOUBLE_EQ(field<double>(pkt, "gold"), 12.5);
    EXPECT_EQ(field<std::string>(pkt, "name"), "7");
    EXPECT_EQ(field<std::string>(pkt, "big"), "12");
    EXPECT_EQ(field<std::string>(pkt, "gold"), "12.5");
    EXPECT_TRUE(field<bool>(pkt, "flag"));
    EXPECT_EQ(field<int>(pkt, "bad", -1), -1);
    EXPECT_EQ(field<int>(pkt, "nothing", -1), -1);
    EXPECT_EQ(field<std::string>(pkt, "list", "none"), "none");
    EXPECT_EQ(field<int>(pkt, "absent", 9), 9);
    // A packet that is no object behaves like one without the member, so callers need not check
    // its shape first.
    EXPECT_EQ(field<int>(Json::array(), "ret", 3), 3);
    EXPECT_TRUE(hasField(pkt, "money"));
    EXPECT_FALSE(hasField(pkt, "nothing"));
    EXPECT_FALSE(hasField(pkt, "absent"));
}

TEST(JsonField, WholeNumbersAreCutTowardsZeroAndHeldToTheirTypesRange) {
    // Values outside the target type stop at its nearest limit instead of wrapping: 1e20 becomes
    // the largest int, and -1 read as unsigned becomes 0.
    Json pkt = Json::parse(R"({"huge":1e20,"low":-1e20,"neg":-3.7,"text":"5.9","u":-1})");
    EXPECT_EQ(field<int>(pkt, "huge"), std::numeric_limits<int>::max());
    EXPECT_EQ(field<int>(pkt, "low"), std::numeric_limits<int>::lowest());
    EXPECT_EQ(field<long long>(pkt, "huge"), std::numeric_limits<long long>::max());
    EXPECT_EQ(field<int>(pkt, "neg"), -3);
    EXPECT_EQ(field<int>(pkt, "text"), 5);
    EXPECT_EQ(field<unsigned>(pkt, "u"), 0u);
    EXPECT_DOUBLE_EQ(field<double>(pkt, "neg"), -3.7);
    // Whole numbers stored as such keep every digit.
    Json ids = Json::parse(R"({"uid":9007199254740993,"big":18446744073709551615})");
    // This is 2^53 + 1, which a double cannot hold; a read that went through double would end in 2
    // instead of 3.
    EXPECT_EQ(field<long long>(ids, "uid"), 9007199254740993LL);
    EXPECT_EQ(exactFieldIf<long long>(ids, "uid"), 9007199254740993LL);
    // 2^64 - 1 fits an unsigned 64-bit number but not long long, so it is held to the maximum.
    EXPECT_EQ(field<long long>(ids, "big"), std::numeric_limits<long long>::max());
    EXPECT_EQ(field<int>(ids, "uid"), std::numeric_limits<int>::max());
}

TEST(JsonField, ExactReadsTakeAFieldOnlyInTheShapeItIsStoredIn) {
    Json msg = Json::parse(R"({"status":"601","origin":1,"price":4.5,"name":"a","flag":true,"one":1})");
    EXPECT_FALSE(exactFieldIf<double>(msg, "status").has_value()) << "a numeric text is no number here";
    EXPECT_EQ(exactFieldIf<int>(msg, "origin"), 1);
    EXPECT_EQ(exactFieldIf<double>(msg, "price"), 4.5);
    EXPECT_EQ(exactFieldIf<std::string>(msg, "status"), "601");
    EXPECT_FALSE(exactFieldIf<std::string>(msg, "origin").has_value());
    EXPECT_EQ(exactFieldIf<bool>(msg, "flag"), true);
    EXPECT_FALSE(exactFieldIf<bool>(msg, "one").has_value());
    EXPECT_FALSE(exactFieldIf<int>(msg, "absent").has_value());
    EXPECT_FALSE(exactFieldIf<int>(Json("x"), "origin").has_value());
}

TEST(JsonField, RecordsAndTextsOfNumbers) {
    Json info = Json::parse(R"({"map":{"level":1},"nothing":null,"third":0.30000000000000004,"big":1e20})");
    EXPECT_EQ(field<Json>(info, "map"), Json({{"level", 1}}));
    EXPECT_EQ(field<Json>(info, "nothing", 0), 0) << "a null stands for no record";
    EXPECT_TRUE(field<Json>(info, "absent").is_null());
    // Numbers read as text as the codec writes them.
    EXPECT_EQ(field<std::string>(info, "third"), "0.3");
    EXPECT_EQ(field<std::string>(info, "big"), "1e+20");
    EXPECT_EQ(jsonText(Json(-7)), "-7");
    EXPECT_FALSE(jsonText(Json::array()).has_value());
}

// A missing or unreadable ret has to count as failure, so it must not fall back to 0, the value
// that means success.
TEST(JsonField, RetOkOnlyForAZeroRet) {
    EXPECT_TRUE(retOk(Json::parse(R"({"ret":0})")));
    EXPECT_TRUE(retOk(Json::parse(R"({"ret":"0"})")));
    EXPECT_FALSE(retOk(Json::parse(R"({"ret":1})")));
    EXPECT_FALSE(retOk(Json::parse(R"({"info":{}})")));
    EXPECT_FALSE(retOk(Json::parse(R"({"ret":"x"})")));
    EXPECT_FALSE(retOk(Json()));
}

}  // namespace
}  // namespace rdv
