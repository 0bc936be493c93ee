/*
 * Checks the lookup of translated texts by section and key, and the two separate ways of filling
 * them in. A table is loaded by its dotted name or handed over with setLang, and getText replaces
 * numbered placeholders such as {1} from its extra arguments. Slots written %s are left for fill,
 * which the caller applies to the result. Tests that load tables by name create a ResFiles first,
 * because the lookup of files depends on it.
 */
#include "core/util/LangUtil.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/util/TableLoader.h"
#include "engine/ErrorHandler.h"
#include "support/ResFiles.h"
#include "support/TempDir.h"

using namespace rdv;
using testing::ElementsAre;

namespace {

// A small table with every kind of section and entry the lookup has to tell apart.
Json fixtureTable() {
    return Json::parse(R"({
        "COMMON": {"OK": "OK", "PAIR": "{1} and {2} and {1}", "AMOUNT": "Give 5 star get free %s chips!"},
        "MIXED": {"COUNT": 3, "LIST": [1, 2]},
        "REDOREVCHAT": [{"messageContent": "Hello"}, {"messageContent": "Good luck"}],
        "SCALAR": 7
    })");
}

// Starts without a table and takes one from memory, so these tests need no resource files.
LangUtil fixtureLang() {
    LangUtil lang;
    lang.setLang(fixtureTable());
    return lang;
}

void writeFile(const std::string& path, const std::string& text) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    // The stream is a temporary, closed at the end of this statement, so the text is complete on
    // disk when the caller goes on to load it.
    std::ofstream(path, std::ios::binary) << text;
}

}  // namespace

TEST(LangUtil, AnswersFromTheActiveTableUntilSetLangReplacesIt) {
    testsupport::ResFiles res;
    LangUtil lang("app.platform.en.lang");
    std::string ok = lang.getText("COMMON", "OK");
    EXPECT_EQ(ok, "OK");

    lang.setLang(TableLoader::load("app.platform.india.lang"));
    EXPECT_EQ(lang.getText("COMMON", "OK"), "ठीक है");

    lang.setLang(TableLoader::load("app.platform.en.lang"));
    EXPECT_EQ(lang.getText("COMMON", "OK"), "OK");
}

TEST(LangUtil, MissingSectionOrKeyGivesEmptyTextWithoutError) {
    LangUtil lang = fixtureLang();
    struct Case {
        const char* section;
        const char* key;
    } cases[] = {
        {"COMON", "OK"},                    // misspelt section
        {"COMMON", "NOPE"},                 // missing key
        {"REDOREVCHAT", "messageContent"},  // the phrase list has no keyed entries
        {"SCALAR", "X"},                    // a section that is no table
    };
    // Each miss is tried with and without an extra argument, since formatting must not turn an
    // empty result into something else.
    for (auto c : cases) {
        EXPECT_EQ(lang.getText(c.section, c.key), "") << c.section << "/" << c.key;
        EXPECT_EQ(lang.getText(c.section, c.key, 5), "") << c.section << "/" << c.key;
    }
    EXPECT_EQ(LangUtil().getText("COMMON", "OK"), "");
}

TEST(LangUtil, EntryThatIsNotTextComesBackUnchanged) {
    LangUtil lang = fixtureLang();
    // The result is a Json value, not a plain string, which is why a number or list can come back
    // as it is. Arguments are ignored for such entries.
    EXPECT_EQ(lang.getText("MIXED", "COUNT"), 3);
    EXPECT_EQ(lang.getText("MIXED", "LIST", "ignored"), Json::parse("[1, 2]"));
}

TEST(LangUtil, ExtraArgumentsReplaceTheNumberedPlaceholders) {
    LangUtil lang = fixtureLang();
    EXPECT_EQ(lang.getText("COMMON", "PAIR", 5, "abc"), "5 and abc and 5");
    EXPECT_EQ(lang.getText("COMMON", "PAIR"), "{1} and {2} and {1}");

    struct Case {
        std::string text;
        std::vector<LangArg> args;
        std::string expected;
    } cases[] = {
        // An argument is inserted as it is, never scanned for placeholders of its own.
        {"{1}-{2}", {"{2}", "x"}, "{2}-x"},
        {"{3} {1}", {"a"}, "{3} a"},
        {"{0}{01}{1x}{}{", {"a"}, "{0}{01}{1x}{}{"},
        {"{1} {2} {3} {4} {5} {6}", {2.5, -7, true, Json("j"), Json{{"k", 1}}, 12u}, "2.5 -7 true j {\"k\":1} 12"},
        {"{10}", {1, 2, 3, 4, 5, 6, 7, 8, 9, "ten"}, "ten"},
    };
    // The text is scanned once and inserted values are not looked at again: "{1}-{2}" with "{2}"
    // and "x" gives "{2}-x", where replacing one argument after the other would give "x-x".
    // Numbers count from 1 and are read whole, so {10} is the tenth argument. A placeholder
    // without an argument stays as written.
    for (const auto& c : cases) EXPECT_EQ(LangUtil::formatStringWith(c.text, c.args), c.expected) << c.text;
    // A char goes in as its letter, not as its numeric code.
    EXPECT_EQ(LangUtil::formatString("{2}{1}", "a", 'b'), "ba");
}

TEST(LangUtil, PercentPlaceholderIsLeftForTheCallerToFill) {
    LangUtil lang = fixtureLang();
    EXPECT_EQ(lang.getText("COMMON", "AMOUNT"), "Give 5 star get free %s chips!");
    EXPECT_EQ(lang.getText("COMMON", "AMOUNT", "5,000"), "Give 5 star get free %s chips!");
    EXPECT_EQ(LangUtil::fill(lang.getText("COMMON", "AMOUNT"), "5,000"), "Give 5 star get free 5,000 chips!");
}

TEST(LangUtil, FillPutsEachValueInLiterally) {
    struct Case {
        std::string text;
        std::vector<LangArg> values;
        std::string expected;
    } cases[] = {
        // A value that holds "%s" (a player's name, say) is not filled again.
        {"%s wins %s", {"%s", 100}, "%s wins 100"},
        {"%s%n%x", {"%n"}, "%n%n%x"},
        {"%s%%", {50}, "50%"},
        {"%s and %s", {"a"}, "a and %s"},
        {"no slot", {"x"}, "no slot"},
        {"ends with %", {"x"}, "ends with %"},
        {"%d %s", {"v"}, "%d v"},
    };
    // Values are used up from left to right by %s alone: "%d %s" with "v" keeps %d and gives "%d
    // v". A double percent sign becomes a single one, so "%s%%" with 50 gives "50%". Slots left
    // without a value stay visible.
    for (const auto& c : cases) EXPECT_EQ(LangUtil::fillWith(c.text, c.values), c.expected) << c.text;
    EXPECT_EQ(LangUtil::fill(std::string("%s of %s"), std::string("a"), 2), "a of 2");
}

TEST(LangUtil, LookupWithoutSectionOrKeyFailsTheAssertion) {
    LangUtil lang = fixtureLang();
    // Runs the call and hands back the text of the error it raised. If none is raised, the "no
    // error" result makes the comparison fail, so a missing assertion does not pass unnoticed.
    auto messageOf = [](auto&& call) -> std::string {
        try {
            call();
        } catch (const engine::Error& e) {
            EXPECT_FALSE(e.trace().empty());
            return e.what();
        }
        return "no error";
    };
    EXPECT_EQ(messageOf([&] { lang.getText("", "OK"); }), "must set prime key and secondary key");
    EXPECT_EQ(messageOf([&] { lang.getText("COMMON", ""); }), "must set prime key and secondary key");
    EXPECT_EQ(messageOf([&] { lang.getText("", "", 1); }), "must set prime key and secondary key");
    EXPECT_EQ(messageOf([&] { lang.getData(""); }), "must set key");
}

TEST(LangUtil, GetDataGivesTheWholeSectionOrNothing) {
    LangUtil lang = fixtureLang();
    EXPECT_EQ(lang.getData("REDOREVCHAT"), Json::parse(R"([{"messageContent": "Hello"}, {"messageContent": "Good luck"}])"));
    EXPECT_EQ(lang.getData("COMMON")["OK"], "OK");
    EXPECT_EQ(lang.getData("SCALAR"), 7);
    EXPECT_TRUE(lang.getData("NOPE").is_null());
}

TEST(LangUtil, HasKeyNeedsTheSectionAndTheKey) {
    LangUtil lang = fixtureLang();
    EXPECT_TRUE(lang.hasKey("COMMON", "OK"));
    EXPECT_TRUE(lang.hasKey("MIXED", "LIST"));
    EXPECT_FALSE(lang.hasKey("COMMON", "NOPE"));
    EXPECT_FALSE(lang.hasKey("NOPE", "OK"));
    EXPECT_FALSE(lang.hasKey("REDOREVCHAT", "messageContent"));
    // Empty names are simply not found here, while getText raises an error for them.
    EXPECT_FALSE(lang.hasKey("", ""));
}

TEST(LangUtil, FirstTableIsFoundInTheUpdateFolderBeforeTheShippedOne) {
    testsupport::TempDir update;
    writeFile(update.file("app/platform/en/lang.json"), R"({"COMMON": {"OK": "Updated OK"}})");
    testsupport::ResFiles res;
    EXPECT_EQ(LangUtil("app.platform.en.lang").getText("COMMON", "CANCEL"), "Cancel");

    res.putFirst(update.path());
    LangUtil lang("app.platform.en.lang");
    EXPECT_EQ(lang.getText("COMMON", "OK"), "Updated OK");
    // The updated table takes the place of the shipped one as a whole. It has no CANCEL entry, and
    // the text is not filled in from the shipped table.
    EXPECT_EQ(lang.getText("COMMON", "CANCEL"), "");
}

TEST(LangUtil, FirstTableThatDoesNotLoadLeavesEveryTextEmpty) {
    testsupport::ResFiles res;
    // An unknown name, an empty one and one that starts with ../ all end the same way: no error is
    // raised and the table stays empty.
    for (const char* name : {"app.platform.xx.lang", "", "../app.platform.en.lang"}) {
        LangUtil lang(name);
        EXPECT_EQ(lang.getText("COMMON", "OK"), "") << name;
        EXPECT_TRUE(lang.getData("COMMON").is_null()) << name;
    }
}

TEST(LangUtil, CompareResourceListsWhatTheSecondTableLacks) {
    Json first = Json::parse(R"({
        "A": {"X": "1", "Y": "2", "D": {"deep": "3"}},
        "B": {"Z": "3"},
        "L": [{"m": "a"}, {"m": "b"}]
    })");
    Json second = Json::parse(R"({
        "A": {"X": "1", "D": "not a table"},
        "L": [{"m": "a"}],
        "C": {"only": "here"}
    })");
    // A missing section is listed once, as lang.B, without its keys, and list entries are named by
    // their index from 0, as in lang.L.1. D is a table in one and a text in the other, yet it is
    // not listed, because only absence counts.
    EXPECT_THAT(LangUtil::compareResource(first, second, "lang"), ElementsAre("lang.A.Y", "lang.B", "lang.L.1"));
    EXPECT_THAT(LangUtil::compareResource(second, first, "lang"), ElementsAre("lang.C"));
    EXPECT_TRUE(LangUtil::compareResource(first, first, "lang").empty());
}
