/*
 * Pins down how text becomes Json and back: which inputs decode refuses and with what reason, what
 * it drops, and how encode writes empty records and numbers. A failed decode returns null and
 * leaves its reason in ErrorString, which takes no argument and so has to be read before the next
 * decode.
 */
#include <gtest/gtest.h>

#include "core/util/JsonCodec.h"

using namespace rdv;

// A lone number, text or boolean is valid JSON but still refused, because the top level has to be
// an object or array. Input that is not text at all gets a reason of its own.
TEST(JsonCodec, DecodeGivesObjectsAndArraysOnlyAndKeepsTheReason) {
    struct Case {
        Json input;
        Json want;        // null: a failed decode
        const char* why;  // ErrorString after a failure, or null to only require one
    } cases[] = {
        {"{\"a\":1}", {{"a", 1}}, nullptr},
        {"[]", Json::array(), nullptr},
        {"5", nullptr, "No error message generated"},
        {"\"text\"", nullptr, "No error message generated"},
        {"true", nullptr, "No error message generated"},
        {"{broken", nullptr, nullptr},
        {"", nullptr, nullptr},
        {nullptr, nullptr, "A nil string"},
        {12, nullptr, "The parameter is not a string"},
    };
    for (auto& c : cases) {
        Json got = json::decode(c.input);
        EXPECT_EQ(got, c.want) << c.input.dump();
        if (c.want.is_null()) {
            EXPECT_FALSE(json::ErrorString().empty()) << c.input.dump();
            if (c.why) {
                EXPECT_EQ(json::ErrorString(), c.why) << c.input.dump();
            }
        }
    }
}

TEST(JsonCodec, DecodeDropsNullMembersAtEveryDepth) {
    Json got = json::decode(std::string_view(R"({"a":null,"b":{"c":null,"d":1},"e":[1,null]})"));
    // A null in an array stays, so the positions of the other elements do not shift; only object
    // members are dropped.
    EXPECT_EQ(got, Json::parse(R"({"b":{"d":1},"e":[1,null]})"));
}

TEST(JsonCodec, DecodeRefusesTextsNestedBeyondAnyReplyWithoutExhaustingTheStack) {
    auto nested = [](int depth, const std::string& inner = "") {
        return std::string(depth, '[') + inner + std::string(depth, ']');
    };
    EXPECT_EQ(json::decode(nested(512)).size(), 1u) << "512 levels still decode";
    EXPECT_TRUE(json::decode(nested(513)).is_null());
    EXPECT_EQ(json::ErrorString(), "nested deeper than 512 levels");
    // A million levels would exhaust the stack of a parser that recursed once per level, so the
    // depth has to be checked before that.
    EXPECT_TRUE(json::decode(nested(1000000)).is_null());
    // Brackets inside texts, escaped quotes included, are not nesting.
    std::string deepText = "[\"" + std::string(2000, '[') + "\\\"" + std::string(2000, '{') + "\"]";
    // Should the escaped quote be taken for the end of the text, the 2000 braces after it would
    // count as nesting and exceed 512.
    EXPECT_EQ(json::decode(deepText).size(), 1u) << json::ErrorString();
}

// An empty object and an empty array both become [], so the difference is lost in encoding.
// Members keep the order they were given in: x, big, i.
TEST(JsonCodec, EncodeWritesEmptyRecordsAsArraysAndNumbersShortest) {
    struct Case {
        Json value;
        const char* want;
    } cases[] = {
        {Json::object(), "[]"},
        {Json::array(), "[]"},
        {{{"list", Json::object()}, {"n", 2.0}}, R"({"list":[],"n":2})"},
        {{{"x", 0.1}, {"big", 1e15}, {"i", -3}}, R"({"x":0.1,"big":1e+15,"i":-3})"},
        {{{"name", "a\"b\\c\n"}}, R"({"name":"a\"b\\c\n"})"},
        {Json::array({1, "2", true, nullptr}), R"([1,"2",true,null])"},
    };
    for (auto& c : cases) EXPECT_EQ(json::encode(c.value), c.want);
}

TEST(JsonCodec, EncodeDoesNotFailOnACutMultiByteName) {
    std::string cut = "\xE4\xBD";  // the first two bytes of a three-byte character
    EXPECT_NO_THROW(json::encode({{"nickName", cut}}));
}

TEST(JsonCodec, NodeReadsOfMissingMembersGiveEmptyNodes) {
    auto node = json::decode_node(R"({"info":{"list":[{"id":4}]}})");
    EXPECT_EQ(node["info"]["list"][0]["id"].get_value(), 4);
    // Reading on from a missing member gives another empty node, so a chain of lookups needs no
    // check at each step.
    EXPECT_TRUE(node["info"]["missing"]["deeper"].get_value().is_null());
    EXPECT_TRUE(node["info"]["list"][5].empty());
    EXPECT_TRUE(json::mahjong_decode_node("not json").empty());
}
