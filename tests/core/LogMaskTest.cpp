/*
 * Checks how secrets are blanked before a value goes to the log. maskJson walks a JSON value and
 * returns a masked copy, while maskText works on plain text, be it JSON, JSON cut short, a query
 * string or a URL. Both go by the member's name, which has to match as a whole, with a capital
 * letter or without; the value behind such a name is replaced by the mask.
 */
#include "core/http/LogMask.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using rdv::Json;
using rdv::LogMask;

TEST(LogMask, SecretMembersAreMaskedAtAnyDepthAndEverythingElseKept) {
    const Json params = {
        {"cmd", "Login-in"},
        {"token", "t1"},
        {"Password", "p1"},
        {"param", {{"uid", 5}, {"list", {{{"access_token", "a1"}}, 3}}, {"sig", 42}}},
        {"text", R"({"user":{"token":"t2"}})"},
        {"back", "https://x.test/cb?sig=s1&keep=1"},
        {"signature_note", "stays"},
        {"tokens", "stays"},
    };
    const Json masked = LogMask::maskJson(params);
    EXPECT_EQ(masked["cmd"], "Login-in");
    EXPECT_EQ(masked["token"], LogMask::MASK);
    EXPECT_EQ(masked["Password"], LogMask::MASK);
    EXPECT_EQ(masked["param"]["uid"], 5);
    EXPECT_EQ(masked["param"]["list"][0]["access_token"], LogMask::MASK);
    EXPECT_EQ(masked["param"]["list"][1], 3);
    // The number 42 becomes the mask as text, so masking can change a member's type.
    EXPECT_EQ(masked["param"]["sig"], LogMask::MASK);
    EXPECT_EQ(masked["text"], R"({"user":{"token":"******"}})");
    EXPECT_EQ(masked["back"], "https://x.test/cb?sig=******&keep=1");
    EXPECT_EQ(masked["signature_note"], "stays");
    EXPECT_EQ(masked["tokens"], "stays");
    EXPECT_EQ(params["token"], "t1") << "the value itself is left alone";
}

TEST(LogMask, TextsShowNoSecretInAnyFormTheyCome) {
    struct Case {
        const char* text;
        const char* expected;
    };
    // design and signal contain the letters sig without being that name, so they stay, while
    // token= gets the mask although its value is empty. An escaped quote does not end a value, as
    // a\"b shows. A number is masked without quotes being added around it.
    const Case cases[] = {
        {R"({"ret":0,"token":"abc","info":{"name":"x"}})", R"({"ret":0,"token":"******","info":{"name":"x"}})"},
        {R"([{"password":"p"}])", R"([{"password":"******"}])"},
        // A cut reply does not decode: its pairs are masked where they stand.
        {R"({"ret":0,"token":"abc","info":{"na)", R"({"ret":0,"token":"******","info":{"na)"},
        {R"({"token" : "a\"b", "x":1)", R"({"token" : "******", "x":1)"},
        {R"({"sig":12345,"x":1)", R"({"sig":******,"x":1)"},
        {R"({"p":"{\"token\":\"inner\"}")", R"({"p":"{\"token\":\"******\"}")"},
        {"cmd=Login&password=hunter2&lid=1", "cmd=Login&password=******&lid=1"},
        {"https://graph.test/me/picture?access_token=EAAB&type=large", "https://graph.test/me/picture?access_token=******&type=large"},
        {"token=", "token=******"},
        {"design=1&signal=2", "design=1&signal=2"},
        {"plain text with no secret", "plain text with no secret"},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(LogMask::maskText(c.text), c.expected) << c.text;
}

}  // namespace

namespace {

// A store purchase's record, signature and token, and an Apple receipt, let whoever reads the log
// claim the purchase: masked as the login secrets are, also inside the JSON text of a `param`.
TEST(LogMask, StorePurchaseTextsAreMasked) {
    const Json params = {
        {"cmd", "Pay-checkOut"},
        {"param", R"({"purchase":"eyJvcmRlcklkIjoiVDEifQ==","signature":"Sg%2B%2Fab+%3D","gid":2004})"},
        {"report", R"({"sku":"chips_500","originalJson":"{\"purchaseToken\":\"tok\"}","signature":"s"})"},
        {"receipt", "MIIT"},
    };
    const Json masked = LogMask::maskJson(params);
    EXPECT_EQ(masked["param"], R"({"purchase":"******","signature":"******","gid":2004})");
    // originalJson is masked whole, together with the purchaseToken inside it; its escaped quotes
    // do not end the value early.
    EXPECT_EQ(masked["report"], R"({"sku":"chips_500","originalJson":"******","signature":"******"})");
    EXPECT_EQ(masked["receipt"], LogMask::MASK);
    EXPECT_EQ(LogMask::maskText("purchaseToken=abc&sku=chips_500"), "purchaseToken=******&sku=chips_500");
}

}  // namespace
