// Checks of the shipped language tables: the data every screen reads its texts from.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <algorithm>
#include <cstddef>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "core/util/LangUtil.h"
#include "core/util/TableLoader.h"
#include "support/ResFiles.h"

using namespace rdv;

namespace {

// The sections and keys that screens read; every table must carry each of them.
const std::pair<const char*, const char*> READ_KEYS[] = {
    {"ACTIVITY",
        "BONUS BUTTONLABLEL1 BUTTONLABLEL2 BUTTONLABLEL3 CODEERRORTIPS CODEFAIL CODELIMITED1 "
        "CODELIMITED2 CODELIMITED3 CODENULLTIPS CODETIPS LUCKY_CODE NUMBER RANK RECHARGE REWARD "
        "REWARD_DETAIL REWARD_FAIL STATUS STATUS1 STATUS4 TITLE TYPE_8_TIP WIN_THE_PRIZE "
        "WRITE_ADDRESS WRITE_SUCCESS"},
    {"ALMS",
        "COIN DAY DESC_PART1 DESC_PART2 DESC_PART3 FREE GET GOTTON_INFO_HEAD HAS_GET TITLE "
        "TO_GET_INFO_HEAD"},
    {"BANKRUPT",
        "BTN_GO_SHOP BUYTIPS4 BUYTIPS5 GOMARKET INVITE_NOW PAY_NOW REWARD_ERROR1 REWARD_ERROR2"},
    {"BROADCAST",
        "SYSTEM_NOTICE"},
    {"CHAT",
        "INPUT_EMPTAY"},
    {"COMMON",
        "APPLE_PAY BACK CANCEL CLICK_TO_CHANGE COINS_RECORDS COLLECT CONFIRM COPY COPY_SUCCESS "
        "DAILY_BONUS DEPOSITED DEPOSITED_TIP DO_TASK EXITROOM FINISH_GET FREECHIP_TIP GO_PLAY "
        "GO_REMARK MONEY_NOT_ENOUGH NONETWORD NOT_ENOUGH_GOLD_1 NOT_ENOUGH_GOLD_2 OK RATE_ITEM_1 "
        "RATE_ITEM_2 RATE_ITEM_3 RATE_TITLE RECORDS REMARK_REWARD REQUEST_DATA_FAIL SEARCH "
        "SELECTALL SEND SERVER_STOP TOTAL_BALANCE TYPE UPDATED UPDATE_UNZIP UPDATING "
        "USERAGREEMENT WITHDRAW WITHDRAWABLE WITHDRAWABLE_TIP"},
    {"FEEDBACK",
        "CONTENT_PROMPT MORESIZE_ERR NOFEEDBACK NOFILE_EXIST SUBMIT SUBMITSUCCESS TITLE"},
    {"FRIEND",
        "ADD_FRIEND ADD_FRIEND_FAIL ADD_FRIEND_SUCCESS AGREE FRIEND_LIMIT FRIEND_LIMIT_OTHER "
        "IS_FRIEND NO_MID_ERROR ONLINETEXT REFUSE REMOVE_FRIEND_BTNTEXT REMOVE_FRIEND_FAIL "
        "REMOVE_FRIEND_SUCCESS REQUEST_ADD_FRIEND REQUEST_FRIEND_LIMIT REWARDTXT WAIT_REPLY"},
    {"GIFTMALL",
        "BUY BUYFAILED BUYSUCCESS DAYS MYGIFTTITLE NO_GIFT SENDTOALL SHOPTITLE STAND_BUY "
        "STAND_WEAR WEAR WEARSUCCESS"},
    {"GOLD_LOBBY",
        "ADD_CASH BOOT_AMOUNT LIST_FLAG LIST_NAME LIST_PLAYERS MAX_PLAYERS MIN_ENTRY NAME ONLINE"},
    {"HTTP",
        "TIMEOUT"},
    {"INFO",
        "GAME_ACHIEVE GAME_COUNT MOST_WIN_COIN MOST_WIN_COUNT WIN_RATE"},
    {"INVITEPLAY",
        "INVITE_TABLE NO_PEOPLE NO_SELECT SEND_SUCCESS TITLE"},
    {"LOGIN",
        "CANCELLED_MSG FACEBOOK_TEXT GUEST_TEXT LANGUAGE PERMISSIONERROR SERVER_ERROR"},
    {"MALL",
        "BUY_DATE BUY_NAME BUY_PRICE BUY_SUCCESS CHECK_LIMIT COIN_TITLE COPY DAILI_HELP "
        "DAILI_NICKNAME DAILI_TIP_1 DAILI_TIP_2 GOLD_COIN GOLD_NOT_ENOUCH MALL_GAMECOIN_COINLABEL "
        "MALL_TITLE MONTH_LIMIT NO_COIN_LABEL ORDER_FAILED OVO_PHONENUM_TIPS PLEASE_NEXT_TRY "
        "PROP_TITLE PROXY_INPUT_TIP PROXY_LABA PROXY_MESSAGE PROXY_ONLINE PURCHASE_CANCELED_MSG "
        "PURCHASE_FAILED_MSG PURCHASE_SUCCESS_MSG RECORD_TITLE SURPLUS_NOT_ENOUGH "
        "VIP_TOP_UP_DAILI"},
    {"MESSAGE",
        "DELETE LABEL MEESAGE_MAIL MEESAGE_NOTICE MEESAGE_TITLE NOTICE_TITLE NO_MESSAGE NO_NOTICE "
        "NO_READ READ"},
    {"NOTICE",
        "BTNTXT"},
    {"POINTSMALL",
        "ADDRESS ADDRESSTIP BANK_CARD_OTHER CODEFAIL CONFIG_POPUP_TIP EMAIL "
        "EXCHANE_PGONE_CARD_SUCCESS EXCHANGE_GIFT EXCHANGE_TOO_MANY GIFT_SUCCESS_TIP "
        "GOODS_NOT_ENOUGH MAILTIP MAIL_DESC NAME NAMETIP NAME_TIP NO_CHANGE_RECORD PHONE PHONETIP "
        "PHONE_NUM_NIL_TIPS PLEASE_BANK_CARD RECORD_NUM SENDTOPHONE ZIP_CODE ZIP_CODE_TIP"},
    {"POPUPFRAME",
        "EXITPOPUP OK_LABEL TITLE"},
    {"RANK",
        "RANK_TEXT"},
    {"SAFEBOX",
        "INPUT_TIP OPERATION_FAIL OUT PLS_INPUT_NUM SAVE SUCCESS_GET SUCCESS_TIPS TITLE"},
    {"REDOREV",
        "AGREE BLIND BOOT_VALUE CHAAL CHAAL_LIMIT CHANGE_TABLE_FAIL EXITTIPS EXIT_ROOM_TIP FOLD "
        "FOLDED GAME_START_COUNTDOWN_FMT GAME_START_COUNTDOWN_FMT_1 LESS_MONEY LOGIN_ERROR "
        "MAX_BLINDS POT_LIMIT RAISE REACH_POT_LIMIT_TIP REFUSE REQ_SIDE_SHOW_FMT RULE_TITLE SEE "
        "SEEN SHOW SIDE_SHOW STANDTIPS STR_NOT_TABLE STR_STANDUP_NOTICE STR_STANDUP_TIP "
        "SWITCH_TABLE TABLE_FULL TABLE_NOT_EXIST TOO_MUCH_MONEY WAIT_FOR_CHGTABLE WARN_NO_MONEY "
        "WIN_SIDE_SHOW_FMT_1 WIN_SIDE_SHOW_FMT_2"},
    {"REDOREVCHAT",
        ""},
    {"SENDTOOTHERS",
        "CHOOSE FAILED FAILEDTIPS FEE FIND GOLDNUM GOLDNUM2 INPUT_PLAYER_ID NOMONEYTIPS NORECORD "
        "RECEIVEID REWARD_TIP SENDFEE SUCCESS TIME TIPS TITLE"},
    {"SETTING",
        "BTN_OFF BTN_ON CLERR_ACCOUNT_TITLE LANG LANG_EN LANG_IN LANG_INDIA MUSIC_TITLE TITLE "
        "VERSION_TITLE VOLUME_TITLE"},
    {"SIGN",
        "DAY GET PROMT RANDOM1 RANDOM2 REWARD"},
    {"SPEAKER",
        "EDITTIPS INPUT_NOT_EMPTY NO_LABA SEND_FAIL SEND_SUCCESS"},
    {"UPDATE",
        "BTNTXT"},
    {"USERINFO",
        "BIND BIND_PHONE_TIPS GAME ID IMAGE_NOTSDCARD INFO_TITLE INPUTERROR_EMPTY "
        "INPUTERROR_LENGTH MODIFY_PHONE_NUM MODIFY_PWD MORESIZE_ERR MOST_TOTAL MOST_WIN NAME "
        "NICK_PROMPT NOFILE_EXIST PASSWORD PHONE_NUM PLAY SEND_PRO_TIP_1 SEND_PRO_TIP_2 "
        "TOTAL_COUNTS"},
};

// Members are initialised in the order they are declared, so res exists before the first load runs
// and is destroyed after the three tables. Moving it below them would run the loads without it.
// Each test builds its own Tables, so a change made to one copy can't reach another test.
struct Tables {
    testsupport::ResFiles res;
    Json en = TableLoader::load("app.platform.en.lang");
    Json ar = TableLoader::load("app.platform.in.lang");
    Json hi = TableLoader::load("app.platform.india.lang");
};

// Splits on whitespace, so runs of blanks add no empty words and an empty list gives an empty
// vector: REDOREVCHAT, listed with "", contributes no keys.
std::vector<std::string> wordsOf(const std::string& list) {
    std::istringstream in(list);
    std::vector<std::string> words;
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

// Counts matches that don't overlap, as the search resumes just past the last one: "%s of %s"
// gives 2 for "%s". part must not be empty, since the step would then be 0 and the loop would find
// the same place without end.
std::size_t count(const std::string& text, const std::string& part) {
    std::size_t n = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++n;
    return n;
}

// True when the UTF-8 text holds a code point in [first, last].
bool hasCodePointIn(const std::string& text, char32_t first, char32_t last) {
    // Decodes one code point per turn and stops at the first hit. The text has to be valid UTF-8:
    // the length comes from the lead byte alone, and the continuation bytes aren't checked.
    for (std::size_t i = 0; i < text.size();) {
        // char may be signed. Without the cast, bytes from 0x80 up could turn negative, compare
        // below 0x80 and be taken for ASCII.
        auto byte = static_cast<unsigned char>(text[i]);
        int length = byte < 0x80 ? 1 : byte < 0xE0 ? 2 : byte < 0xF0 ? 3 : 4;
        // The shift leaves the payload bits of the lead byte: 0x1F for two bytes, 0x0F for three,
        // 0x07 for four. For E0 A4 85, E0 & 0x0F is 0, the next byte adds 0x24, and 0x24 << 6 |
        // 0x05 gives 0x905, a Devanagari letter.
        char32_t cp = length == 1 ? byte : byte & (0x7F >> length);
        // Testing i + k against the size keeps a sequence cut short at the end of the text from
        // being read past that end.
        for (int k = 1; k < length && i + k < text.size(); ++k) cp = (cp << 6) | (text[i + k] & 0x3F);
        if (cp >= first && cp <= last) return true;
        i += length;
    }
    return false;
}

// Every text of a table by "SECTION.KEY" (phrases of the chat list by "REDOREVCHAT.i").
std::vector<std::pair<std::string, std::string>> textsOf(const Json& table) {
    // Filled in two steps: texts of object sections go in as the JSON literals that dump() gives
    // and are decoded by the second loop, while chat phrases go in as plain text from the start.
    std::vector<std::pair<std::string, std::string>> texts;
    for (const auto& [section, entries] : table.items()) {
        if (entries.is_array()) {
            for (std::size_t i = 0; i < entries.size(); ++i) {
                // A record without messageContent yields "" here instead of an error, so a
                // misnamed key passes through quietly; the test of the chat phrases is the one
                // that rejects it.
                texts.emplace_back(section + "." + std::to_string(i), entries[i].value("messageContent", ""));
            }
        } else {
            for (const auto& [key, text] : entries.items()) texts.emplace_back(section + "." + key, text.dump());
        }
    }
    for (auto& [path, text] : texts) {
        // Undoes dump(), dropping the quotes and turning an escaped \n back into a real line
        // break, which the line-break count depends on. Phrases weren't dumped, and parsing a
        // plain sentence as JSON would throw, so they are skipped by their section name. A value
        // that isn't a string throws at get.
        if (!path.starts_with("REDOREVCHAT.")) text = Json::parse(text).get<std::string>();
    }
    return texts;
}

// The top-level elements of a rich-text markup, each as its name and its id (if any); a markup
// that is not well formed gives a single "unparsable".
std::vector<std::string> richTextShape(const std::string& markup) {
    pugi::xml_document doc;
    // The wrapper gives the markup, which may begin with plain text or hold several elements, the
    // single root element of an XML document. An unclosed or wrongly nested tag makes the load
    // fail.
    if (!doc.load_string(("<r>" + markup + "</r>").c_str())) return {"unparsable"};
    std::vector<std::string> shape;
    for (auto element : doc.child("r").children()) {
        // Plain text between elements is a child node as well, with neither name nor id, and comes
        // out as "#". The word Pin followed by a t element whose id is pinCode thus gives "#",
        // "t#pinCode". An element nested inside another isn't listed.
        shape.push_back(std::string(element.name()) + "#" + element.attribute("id").value());
    }
    return shape;
}

}  // namespace

TEST(LangTables, EverySectionAndKeyTheScreensReadIsInAllThreeTables) {
    Tables t;
    std::size_t keys = 0;
    // The lists are string literals joined across source lines, and the blank at the end of a line
    // is what separates two keys. Losing one merges two keys into a single word, which lowers this
    // sum by one.
    for (auto [section, list] : READ_KEYS) keys += wordsOf(list).size();
    // The two totals guard READ_KEYS itself: a section or key dropped from it would otherwise just
    // go unchecked. Adding or removing an entry means changing these numbers too.
    ASSERT_EQ(std::size(READ_KEYS), 29u);
    ASSERT_EQ(keys, 330u);

    for (const auto* table : {&t.en, &t.ar, &t.hi}) {
        LangUtil lang;
        lang.setLang(*table);
        for (auto [section, list] : READ_KEYS) {
            // An assertion, not an expectation: a missing section ends the test at once, before
            // its keys are looked up one after another.
            ASSERT_TRUE(table->contains(section)) << section;
            for (const auto& key : wordsOf(list)) {
                // Kept as Json so that the type can be tested first. get<std::string>() throws on
                // anything but a string, and the && keeps it from running then.
                Json text = lang.getText(section, key);
                EXPECT_TRUE(text.is_string() && !text.get<std::string>().empty()) << section << "." << key;
            }
        }
        // The section has no keys in READ_KEYS, so the loop above proves just that it exists; its
        // list form is checked here.
        EXPECT_TRUE(lang.getData("REDOREVCHAT").is_array());
    }
}

TEST(LangTables, TheThreeTablesCarryTheSameSectionsKeysAndPhrases) {
    Tables t;
    for (auto [name, table] : {std::pair{"in", &t.ar}, std::pair{"india", &t.hi}}) {
        // Compared once with English as the first argument and once as the second, so a key that
        // just one of the two tables has must show up whichever side compareResource walks.
        EXPECT_THAT(LangUtil::compareResource(t.en, *table, "en"), testing::IsEmpty()) << name;
        EXPECT_THAT(LangUtil::compareResource(*table, t.en, name), testing::IsEmpty()) << name;
    }
}

TEST(LangTables, TranslationsKeepThePlaceholdersAndLineBreaksOfTheEnglishText) {
    Tables t;
    auto english = textsOf(t.en);
    for (const auto* table : {&t.ar, &t.hi}) {
        auto translated = textsOf(*table);
        // The loop below indexes both lists with one i, so a shorter translation would be read out
        // of range. Equal size is therefore asserted before the loop starts.
        ASSERT_EQ(translated.size(), english.size());
        for (std::size_t i = 0; i < english.size(); ++i) {
            const auto& [path, en] = english[i];
            const auto& text = translated[i].second;
            // Texts are paired by position, which holds as long as both tables list their entries
            // in the same order. After a first mismatch the later pairs would be shifted too, so
            // the test stops there.
            ASSERT_EQ(translated[i].first, path);
            // Just the number has to agree, so a translation may move the placeholder: "Give 5
            // star get free %s chips!" asks for one %s anywhere in its Arabic and Hindi texts.
            EXPECT_EQ(count(text, "%s"), count(en, "%s")) << path << ": " << text;
            EXPECT_EQ(count(text, "\n"), count(en, "\n")) << path << ": " << text;
            // Opening braces stand for whole brace placeholders here; what is written between the
            // braces isn't compared.
            EXPECT_EQ(count(text, "{"), count(en, "{")) << path << ": " << text;
        }
    }
}

TEST(LangTables, TranslationsAreWrittenInTheirOwnScript) {
    Tables t;
    // Texts that stay the same in every language: a brand, a currency code and sign, and the
    // language buttons, which name each language in its own script.
    const std::set<std::string> sameEverywhere = {"COMMON.APPLE_PAY", "COMMON.THB", "GOLD_LOBBY.LIST_FLAG",
                                                  "SETTING.LANG_EN", "SETTING.LANG_IN", "SETTING.LANG_INDIA"};
    for (const auto& [path, text] : textsOf(t.ar)) {
        // These texts may lack a letter of the table's own script, so they leave the script check
        // and get an equality check at the end of the test.
        if (sameEverywhere.count(path)) continue;
        // One code point from U+0600 to U+06FF is enough, so a text may mix in Latin words, digits
        // or placeholders. A text left wholly in English has none and fails.
        EXPECT_TRUE(hasCodePointIn(text, U'\u0600', U'\u06FF')) << path << ": " << text;
    }
    for (const auto& [path, text] : textsOf(t.hi)) {
        if (sameEverywhere.count(path)) continue;
        // The same rule with the Devanagari block, U+0900 to U+097F.
        EXPECT_TRUE(hasCodePointIn(text, U'\u0900', U'\u097F')) << path << ": " << text;
    }
    LangUtil english;
    english.setLang(t.en);
    for (const auto& path : sameEverywhere) {
        auto dot = path.find('.');
        // The path is cut at its first dot: "COMMON.THB" has it at 6, giving "COMMON" and "THB".
        // Section and key names must therefore hold no dot of their own.
        EXPECT_EQ(t.ar[path.substr(0, dot)][path.substr(dot + 1)], english.getText(path.substr(0, dot), path.substr(dot + 1)));
    }
}

TEST(LangTables, ChatPhrasesAreAnOrderedListOfRecordsWithOneText) {
    Tables t;
    for (const auto* table : {&t.en, &t.ar, &t.hi}) {
        const Json& phrases = (*table)["REDOREVCHAT"];
        ASSERT_TRUE(phrases.is_array());
        EXPECT_GE(phrases.size(), 5u);
        // Phrases have no key but their position, so equal length is what lets entry i stand for
        // the same phrase in the three tables.
        EXPECT_EQ(phrases.size(), t.en["REDOREVCHAT"].size());
        for (const auto& phrase : phrases) {
            // Size 1 together with contains means messageContent is the sole field. This is
            // asserted before the field is read below.
            ASSERT_TRUE(phrase.is_object() && phrase.size() == 1 && phrase.contains("messageContent")) << phrase;
            EXPECT_FALSE(phrase["messageContent"].get<std::string>().empty());
        }
    }
}

// Texts are compared character by character, spelling and blanks included. NOT_ENOUGH_GOLD_1 ends
// with a blank and NOT_ENOUGH_GOLD_2 begins with one, COMING_SOON holds a no-break space, and
// MONEY_NOT_ENOUGH ends in a full-width exclamation mark; an ordinary space or "!" in those places
// fails.
TEST(LangTables, EnglishTextsKeepTheWordingTheScreensRelyOn) {
    Tables t;
    LangUtil lang;
    lang.setLang(t.en);
    struct Case {
        const char* section;
        const char* key;
        const char* text;
    } cases[] = {
        {"COMMON", "REMARK_REWARD", "Give 5 star get free %s chips!"},
        {"COMMON", "FREECHIP_TIP", "Get free bouns by clicking on \"Confirm\" when your chips is less than %s"},
        {"COMMON", "NOT_ENOUGH_GOLD_1", "Your coins is less than "},
        {"COMMON", "NOT_ENOUGH_GOLD_2", " rupees, charge to get more chance to play, do you want to "},
        {"COMMON", "FINISH_GET", "All the prizes have been collected today. \nCome again tomorrow~"},
        {"COMMON", "MONEY_NOT_ENOUGH", "Not enough chips, please top up first\uFF01"},
        {"COMMON", "GO_REMARK", "Give 5 star"},
        {"COMMON", "OK", "OK"},
        {"COMMON", "CANCEL", "Cancel"},
        {"COMMON", "REQUEST_DATA_FAIL", "Network issue, please try again"},
        {"COMMON", "NONETWORD", "Network issue, please try again"},
        {"COMMON", "UPDATING", "Updating to the latest version"},
        {"COMMON", "UPDATED", "Update completed"},
        {"COMMON", "UPDATE_UNZIP", "Loading"},
        {"COMMON", "RATE_TITLE", "Do you like the app? Give a five-star praise!"},
        {"COMMON", "RATE_ITEM_1", "I want to complain"},
        {"COMMON", "RATE_ITEM_2", "Not ready yet"},
        {"COMMON", "RATE_ITEM_3", "Five-star praise"},
        {"COMMON", "COMING_SOON", "Coming\u00A0soon"},
        {"COMMON", "EXITROOM", "Quit"},
        {"COMMON", "GO_PLAY", "Play now"},
        {"COMMON", "SERVER_STOP", "Server is under maintenance"},
        {"COMMON", "SELECTALL", "Total"},
        {"COMMON", "DAILY_BONUS", "Daily Bonus"},
        {"COMMON", "DEPOSITED_TIP", "The cash you can use but not\nallowed to withdraw"},
        {"COMMON", "COPY_SUCCESS", "Copied"},
        {"COMMON", "USERAGREEMENT", "Rate us"},
    };
    for (auto c : cases) EXPECT_EQ(lang.getText(c.section, c.key), c.text) << c.section << "." << c.key;
    // These keys aren't in READ_KEYS, so their presence is checked here; their wording is left
    // free.
    for (const char* key : {"EXIT", "EXIT_TIP", "CLOSED", "GO", "THB"}) EXPECT_TRUE(lang.hasKey("COMMON", key)) << key;
}

TEST(LangTables, MarkupTextsAreWellFormedAndKeepTheirLinksInEveryLanguage) {
    Tables t;
    for (const auto* table : {&t.en, &t.ar, &t.hi}) {
        // Rich texts: the pin code of a phone-card mail is the one touchable run, which copies it;
        // the exchange confirmation shows the currency icon once.
        auto mail = richTextShape((*table)["POINTSMALL"]["MAIL_DESC"].get<std::string>());
        // Markup that can't be parsed gives the lone entry "unparsable", so this count is then 0
        // and the printed shape shows the cause.
        EXPECT_EQ(std::count(mail.begin(), mail.end(), "t#pinCode"), 1) << testing::PrintToString(mail);
        // An entry that doesn't end in "#" carries an id. With the line above, exactly one such
        // entry means that pinCode is the sole id at the top level.
        EXPECT_EQ(std::count_if(mail.begin(), mail.end(), [](const std::string& e) { return !e.ends_with("#"); }), 1);
        auto confirm = richTextShape((*table)["POINTSMALL"]["CONFIG_POPUP_TIP"].get<std::string>());
        // "i#" is an i element without an id; one that had an id would read "i#" plus that id and
        // not be counted.
        EXPECT_EQ(std::count(confirm.begin(), confirm.end(), "i#"), 1) << testing::PrintToString(confirm);
        EXPECT_THAT(confirm, testing::Not(testing::Contains("unparsable")));

        // The friend-request banner: coloured bracket segments only.
        static const std::regex segments(R"((\[color=[0-9a-fA-F]{6}\][^\[\]]*\[/color\])+)");
        // regex_match has to cover the whole text, so "[color=ff0000]Hi[/color]" passes, while a
        // single blank before, between or after segments fails. So do nested segments, as the
        // inner text may hold no square bracket.
        EXPECT_TRUE(std::regex_match((*table)["FRIEND"]["REQUEST_ADD_FRIEND"].get<std::string>(), segments));
    }
}
