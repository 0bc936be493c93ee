// The lobby's own profile against the peer: the name rules, the gender switch and its retry after
// a refusal, the avatar replaced through the picker, the signed upload and "User-update", what a
// Facebook player and a desktop see, the copy link, replies that arrive after the popup closed,
// and the full-screen avatar.
#include <gtest/gtest.h>

#include "app/popup/CornerFixture.h"
#include "app/popup/UserHeader.h"
#include "app/popup/UserInfoPopup.h"
#include "engine/Sprite.h"

using namespace rdv;
using cornertest::CornerFixture;
using testpeer::HttpPeer;

namespace {

// Drives the profile popup over a settled lobby and compares what it shows with the player record
// and with the "User-update" requests the peer received. A change travels from the widget to a
// request, and the record takes it only from a good reply, so the tests wait for the traffic to
// settle before they read the record. Replies, platform and login type are set before the step
// that depends on them.
class Profile : public CornerFixture {
protected:
    Profile() {
        enterLobby();
        EXPECT_TRUE(settle());
        clearTips();
    }
    std::shared_ptr<UserInfoPopup> open() {
        auto popup = std::make_shared<UserInfoPopup>();
        popup->show();
        headless().advance(0.35);
        EXPECT_TRUE(settle());
        return popup;
    }
    // Writes a generated picture into the test's home folder and returns its path. The stream is a
    // temporary that closes at the end of its statement, so the file is complete before the path
    // is handed out.
    std::string pngFile(const std::string& name, int width, int height) {
        const auto bytes = HttpPeer::pngBytes(width, height);
        const std::string path = headless().home().file(name);
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                    static_cast<std::streamsize>(bytes.size()));
        return path;
    }
    // Gives the "field" object of every update so far, in the order the peer lists them: size()
    // counts the requests and back() is the latest. The param arrives as JSON text within the
    // form, hence the decode.
    std::vector<Json> updates() const {
        std::vector<Json> fields;
        for (const auto& r : peer.receivedCommand("User-update"))
            fields.push_back(json::decode(r.field("param"))["field"]);
        return fields;
    }
    testsupport::BridgeScript& bridge() { return shell.bridge(); }
};

}  // namespace

TEST_F(Profile, TheNameRulesDecideWhatIsSent) {
    // Set before the opening, because the box is filled from the record.
    player().setName("Riya");
    auto popup = open();
    EXPECT_EQ(popup->nameBox()->getText(), "Riya");
    struct Case {
        std::string typed;
        std::string tip;   // empty: none
        bool sent;
    };
    // The limit counts UTF-8 bytes, not letters. These Devanagari letters take 3 bytes each, so
    // seven make 21 and are refused, while six and two digits make 6 * 3 + 2 = 20 and pass. The
    // order matters too: "Riya " must come while the record still says "Riya", as the next case
    // changes it.
    const Case cases[] = {
        {"   \t", text("USERINFO", "INPUTERROR_EMPTY"), false},
        {"\u0905\u0906\u0907\u0908\u0909\u090a\u090b", text("USERINFO", "INPUTERROR_LENGTH"), false},  // 21 bytes
        {"Riya ", "", false},  // the stored name with a trailing space
        {"\u0905\u0906\u0907\u0908\u0909\u090a12", "", true},  // 20 bytes
        {"Basil ", "", true},  // sent as typed, with its space
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        clearTips();
        // The list grows over all the cases, so each one is judged by the difference.
        const size_t before = updates().size();
        popup->nameBox()->setText(c.typed);
        // The handler is called directly, with the same text that was put into the box.
        popup->onNameEdited(c.typed);
        ASSERT_TRUE(settle());
        EXPECT_EQ(updates().size(), before + (c.sent ? 1 : 0));
        if (c.sent) EXPECT_EQ(updates().back(), (Json{{"name", c.typed}}));
        EXPECT_EQ(tips(), c.tip.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.tip});
        if (!c.sent) EXPECT_EQ(popup->nameBox()->getText(), c.typed) << "the box keeps what was typed";
    }
    EXPECT_EQ(player().getName(), "Basil ") << "the reply's name is the record's";
}

TEST_F(Profile, ARefusedGenderChangeShowsTheRequestAndItsRetrySendsItAgain) {
    hallttest::EventCounter events{EVENT_NAMES.EVT_USERINFO_UPDATE};
    // The stored gender decides which button is disabled at the opening, so it is set first.
    player().setGender(1);
    auto popup = open();
    EXPECT_FALSE(popup->maleBtn()->isEnabled()) << "the stored gender's button is disabled";
    EXPECT_TRUE(popup->femaleBtn()->isEnabled());

    // Any "User-update" from here on is refused, until the value is set back to 0.
    corner.setUpdateRet(1);
    ASSERT_TRUE(headless().tap("femaleBtn"));
    ASSERT_TRUE(settle());
    EXPECT_EQ(updates().back(), (Json{{"gender", 0}}));
    EXPECT_EQ(player().getGender(), 1) << "the record changes only with a good reply";
    // After the refusal the popup and the record differ: the popup shows the requested 0, the
    // record still holds 1.
    EXPECT_EQ(popup->shownGender(), 0);
    EXPECT_TRUE(popup->maleBtn()->isEnabled());
    EXPECT_EQ(tips(), std::vector<std::string>{text("HTTP", "TIMEOUT")});
    EXPECT_EQ(events.count("EVT_USERINFO_UPDATE"), 0u);

    corner.setUpdateRet(0);
    headless().advance(0.2);
    // The male button is the one that can be tapped now, yet the request is again for gender 0: it
    // is worked out as the opposite of the stored 1, not from the button.
    ASSERT_TRUE(headless().tap("maleBtn"));
    ASSERT_TRUE(settle());
    EXPECT_EQ(updates().size(), 2u);
    EXPECT_EQ(updates().back(), (Json{{"gender", 0}})) << "the new gender follows from the stored one";
    EXPECT_EQ(player().getGender(), 0);
    EXPECT_EQ(events.count("EVT_USERINFO_UPDATE"), 1u);
}

TEST_F(Profile, ANewAvatarIsPickedUploadedAndSentAsTheIcon) {
    // Must be set before the tap, since on a desktop platform the tap opens no picker.
    settings::PLATFORM = "android";
    hallttest::EventCounter events{EVENT_NAMES.EVT_USERINFO_UPDATE};
    auto popup = open();
    ASSERT_TRUE(popup->headBtn());
    ASSERT_TRUE(headless().tap("headBtn"));
    // The bridge only notes that a picker was asked for; the result comes when the test calls
    // imagePick().
    ASSERT_EQ(bridge().imagePicks, 1);
    const std::string picked = pngFile("picked.png", 64, 64);
    bridge().imagePick(true, picked);
    // 64 is the width of the picked file, checked before the upload has been waited for.
    EXPECT_EQ(popup->avatar()->getPicture()->getContentSize().width, 64) << "drawn from the device at once";
    // The update carries the address the upload produced, so it can only follow the upload. The
    // waits keep to that order: upload, update, then its reply.
    ASSERT_TRUE(uploaded(1));
    ASSERT_TRUE(waitUntil([&] { return !updates().empty(); }));
    ASSERT_TRUE(settle());
    const auto sent = upload.uploads().at(0);
    EXPECT_TRUE(sent.accepted) << sent.why;
    EXPECT_EQ(sent.uid, "1001");
    EXPECT_EQ(sent.type, "1");
    EXPECT_EQ(updates().back(), (Json{{"icon", sent.url}}));
    EXPECT_EQ(player().getIcon(), sent.url);
    EXPECT_EQ(events.count("EVT_USERINFO_UPDATE"), 1u);

    // A refused pick shows its tip and uploads nothing.
    clearTips();
    headless().advance(0.2);
    ASSERT_TRUE(headless().tap("headBtn"));
    // With false, the second argument is a reason and no path; "nosdcard" selects the tip checked
    // below.
    bridge().imagePick(false, "nosdcard");
    EXPECT_EQ(tips(), std::vector<std::string>{text("USERINFO", "IMAGE_NOTSDCARD")});
    EXPECT_EQ(upload.uploads().size(), 1u);
}

TEST_F(Profile, AFacebookPlayerSeesNoTapAreaAndADesktopOpensNoPicker) {
    // The login type is set before each opening, and it decides whether the popup has a tap area
    // for the avatar.
    constants().LOGIN_TYPE = constants().FACEBOOK_LOGIN;
    auto facebook = open();
    EXPECT_FALSE(facebook->headBtn());
    EXPECT_FALSE(headless().find("clickToChange"));
    // The first popup has to be gone before the second opens, so that the lookups by name below
    // find the second one's nodes.
    facebook->hide();
    headless().advance(0.5);

    constants().LOGIN_TYPE = 0;
    auto desktop = open();
    ASSERT_TRUE(desktop->headBtn());
    EXPECT_TRUE(headless().find("clickToChange"));
    ASSERT_TRUE(headless().tap("headBtn"));
    EXPECT_EQ(bridge().imagePicks, 0) << "linux, as windows, has no picker";
}

TEST_F(Profile, CopyPutsTheUidOnTheClipboardAndTheOpeningAsksForTheRecord) {
    // The refusal is in place before open(), which sends this request; the failure tip checked
    // below comes from it.
    peer.setReply("User-info", HttpPeer::Reply::json({{"ret", 4}}));
    open();
    const auto asked = peer.receivedCommand("User-info");
    ASSERT_FALSE(asked.empty());
    // The player's own record is asked for with the uid 1001 in the "other_uid" field.
    EXPECT_EQ(json::decode(asked.back().field("param")), (Json{{"other_uid", 1001}}));
    EXPECT_EQ(tips(), std::vector<std::string>{text("COMMON", "REQUEST_DATA_FAIL")});
    clearTips();
    ASSERT_TRUE(headless().tap("copyBtn"));
    EXPECT_EQ(bridge().clipboard, std::vector<std::string>{"1001"});
    EXPECT_EQ(tips(), std::vector<std::string>{text("COMMON", "COPY_SUCCESS")});
}

TEST_F(Profile, AnUpdateThatEndsAfterTheCloseStillReachesTheRecord) {
    auto popup = open();
    auto slow = HttpPeer::Reply::json({{"ret", 0}, {"info", {{"name", "Later"}, {"gender", 1}, {"icon", ""}}}});
    // The delay keeps the request under way while the popup is hidden and released.
    slow.delay = std::chrono::milliseconds(200);
    peer.setReply("User-update", slow);
    popup->onNameEdited("Later");
    popup->hide();
    headless().advance(0.5);
    // Drops the test's own reference, so that the test does not keep the popup alive when the
    // reply arrives.
    popup.reset();
    ASSERT_TRUE(settle());
    EXPECT_EQ(player().getName(), "Later");
}

TEST_F(Profile, TheLobbyOpensTheProfileOnItsEvent) {
    PushCenter::pushEvent(EVENT_NAMES.EVT_USERINFO, Json::object());
    // Checked without moving the clock: the popup is on top as soon as the event has been pushed.
    EXPECT_TRUE(topPopup<UserInfoPopup>());
}

TEST_F(Profile, TheFullScreenAvatarSizesSquarePicturesAndFallsBackToTheDefault) {
    peer.setPicture("square.png", HttpPeer::png(200, 200));
    peer.setPicture("wide.png", HttpPeer::png(300, 120));
    struct Case {
        Json info;
        float width;  // shown
    };
    // The square 200 by 200 picture is brought to SQUARE_SIZE, while the 300 by 120 one keeps its
    // width of 300.
    const Case cases[] = {
        {{{"icon", "square.png"}, {"lid", 2}, {"gender", 1}}, UserHeader::SQUARE_SIZE},
        {{{"icon", "wide.png"}, {"lid", 2}, {"gender", 1}}, 300},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.info.dump());
        auto header = std::make_shared<UserHeader>(c.info);
        header->show();
        // The picture is null until its download has ended.
        ASSERT_TRUE(waitUntil([&] { return header->picture() != nullptr; }));
        const auto& p = *header->picture();
        // The shown width is the content width times the scale; for the wide picture that is 300
        // at a scale of 1.
        EXPECT_FLOAT_EQ(p.getContentSize().width * p.getScale(), c.width);
        header->hide();
        headless().advance(0.5);
    }
    EXPECT_EQ(UserHeader::addressOf({{"icon", "https://fb.example/p.jpg"}, {"lid", 1}}), "https://fb.example/p.jpg");
    // The text "NULL" counts as no icon, so there is no address to load.
    EXPECT_EQ(UserHeader::addressOf({{"icon", "NULL"}, {"lid", 2}}), std::nullopt);
    auto none = std::make_shared<UserHeader>(Json{{"icon", "NULL"}, {"gender", 2}});
    // Without an address the default picture is there from construction, with no show() and no
    // wait. Gender 2 takes the woman's.
    ASSERT_TRUE(none->picture() && none->picture()->getTexture());
    const std::string path = none->picture()->getTexture()->getPath();
    EXPECT_TRUE(path.ends_with(ResTable::Common_default_woman)) << path;
}

