#include <gtest/gtest.h>

#include "core/util/JsonField.h"

namespace rdv {
namespace {

TEST(JsonField, ReadsNumbersAndTextsInEitherShape) {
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
    EXPECT_EQ(field<int>(Json::array(), "ret", 3), 3);
    EXPECT_TRUE(hasField(pkt, "money"));
    EXPECT_FALSE(hasField(pkt, "nothing"));
    EXPECT_FALSE(hasField(pkt, "absent"));
}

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
