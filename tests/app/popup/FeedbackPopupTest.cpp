// Feedback against the peer: the history as bubbles, a message with and without a photo after
// login (backend commands) and before it (form posts to the gateway's feedback address), the
// Android permission step, and the text given back when the upload or the message fails.
#include <gtest/gtest.h>

#include "app/popup/CornerFixture.h"
#include "app/popup/FeedbackPopup.h"
#include "app/util/PictureUpload.h"

#include <algorithm>
#include <map>

using namespace rdv;
using cornertest::CornerFixture;
using testpeer::HttpPeer;
using testpeer::UploadPeer;

namespace {

// Drives the feedback popup from opening to reply and reads the outcome from two sides: the
// popup's own box, list and preview, and the requests that the peer and the upload peer recorded.
// Tests that call inLobby() use the backend commands, which tells() decodes; the one that stays in
// the login scene uses form posts and looks through the peer's raw requests instead. A photo
// always travels before its message, so tests with one wait for the upload first and for the
// message after it.
class Feedback : public CornerFixture {
protected:
    // Without a type the message carries no "type" field at all; GOLD_FEEDBACK makes it "gold".
    // The popup asks for the history as it opens, so settle() here lets that first request finish
    // before a test counts rows or requests.
    std::shared_ptr<FeedbackPopup> open(std::optional<int> type = std::nullopt) {
        auto popup = std::make_shared<FeedbackPopup>(type);
        popup->show();
        headless().advance(0.35);
        EXPECT_TRUE(settle());
        return popup;
    }
    // Tips left from entering the lobby are dropped, because the tests compare the whole tips()
    // list and not just its last entry.
    void inLobby() {
        enterLobby();
        EXPECT_TRUE(settle());
        clearTips();
    }
    // Types into the box and taps submit.
    void submit(FeedbackPopup& popup, const std::string& text) {
        popup.box()->setText(text);
        popup.onSubmitClicked();
    }
    // A photo picked on Android, with the storage permission granted.
    std::string attachPhoto(FeedbackPopup& popup, std::size_t bytes = 400) {
        // The platform is a global and stays "android" after the helper returns, so a later photo
        // tap in the same test takes the Android route too.
        settings::PLATFORM = "android";
        const std::string path = pictureFile("photo.jpg", bytes);
        popup.onPhotoClicked();
        EXPECT_TRUE(shell.bridge().photoPick);
        // EXPECT_TRUE above does not stop the helper, so this check keeps a callback that was
        // never set from being called. The call plays the picker's answer: picked, and where the
        // file lies.
        if (shell.bridge().photoPick) shell.bridge().photoPick(true, path);
        return path;
    }
    // Holds only the messages sent as backend commands. Form posts made before login do not appear
    // here.
    std::vector<Json> tells() const {
        std::vector<Json> params;
        for (const auto& r : peer.receivedCommand("Feedback-tell")) params.push_back(json::decode(r.field("param")));
        return params;
    }
    // std::count returns a signed number; the cast lets it be compared with unsigned literals such
    // as 2u.
    size_t count(const std::vector<std::string>& texts, const std::string& text) const {
        return static_cast<size_t>(std::count(texts.begin(), texts.end(), text));
    }
};

}  // namespace

TEST_F(Feedback, AfterLoginTheHistoryShowsAndAMessageGoesAsFeedbackTell) {
    inLobby();
    auto popup = open();
    EXPECT_EQ(peer.receivedCommand("Feedback-feedList").size(), 1u);
    EXPECT_FALSE(popup->emptyView()->isVisible());
    EXPECT_EQ(popup->list()->getItems().size(), 2u) << "the question at the left, the answer at the right";

    submit(*popup, "My chips are gone");
    EXPECT_EQ(popup->box()->getText(), "") << "emptied at once";
    EXPECT_TRUE(spinnerShown());
    // The text leaves the box at the tap, but the message and the history that follows need frames
    // to run, so the checks on the peer come only after settling.
    ASSERT_TRUE(settle());
    ASSERT_EQ(tells().size(), 1u);
    const Json sent = tells()[0];
    EXPECT_EQ(sent["question"], "My chips are gone");
    EXPECT_EQ(sent["img"], "");
    EXPECT_EQ(sent["device"], constants().model);
    EXPECT_EQ(sent["os"], "linux-" + constants().osv);
    EXPECT_FALSE(sent.contains("type")) << "opened from the lobby's bar";
    EXPECT_EQ(tips(), std::vector<std::string>{text("FEEDBACK", "SUBMITSUCCESS")});
    EXPECT_EQ(peer.receivedCommand("Feedback-feedList").size(), 2u) << "the history again";
    // Two rows from before plus the new question, which has no answer yet: 2 + 1 = 3.
    EXPECT_EQ(popup->list()->getItems().size(), 3u);

    // Nothing typed and no photo: only the prompt.
    clearTips();
    submit(*popup, "");
    EXPECT_EQ(tips(), std::vector<std::string>{text("FEEDBACK", "CONTENT_PROMPT")});
    // The prompt's own wording counts as nothing typed, so the number of messages stays at 1 after
    // this submit as well.
    submit(*popup, text("FEEDBACK", "CONTENT_PROMPT"));
    ASSERT_TRUE(settle());
    EXPECT_EQ(tells().size(), 1u);

    // The first popup is closed before the second one opens, so only the popup with the gold type
    // is there for the next message.
    popup->hide();
    headless().advance(0.5);
    auto gold = open(FeedbackPopup::GOLD_FEEDBACK);
    submit(*gold, "Gold question");
    ASSERT_TRUE(settle());
    EXPECT_EQ(tells().back()["type"], "gold");
}

TEST_F(Feedback, APhotoIsUploadedWithTheTokenAndItsUrlGoesWithTheMessage) {
    inLobby();
    auto popup = open();
    // A file of exactly the maximum size still counts as allowed: it becomes an attachment here
    // and the upload peer accepts it below.
    attachPhoto(*popup, PictureUpload::FEEDBACK_MAX_BYTES);
    ASSERT_TRUE(popup->hasAttachment());
    ASSERT_TRUE(popup->preview());
    EXPECT_EQ(popup->photoBtn()->getOpacity(), 0) << "transparent, still tappable for another photo";

    submit(*popup, "");  // a photo alone is a message
    EXPECT_FALSE(popup->hasAttachment()) << "taken as the upload starts";
    ASSERT_TRUE(uploaded(1));
    // The message needs the URL from the upload's answer, so it leaves only after the upload is
    // done. Waiting for the upload alone would let tells()[0] be read too early.
    ASSERT_TRUE(waitUntil([&] { return !tells().empty(); }));
    ASSERT_TRUE(settle());
    const auto sent = upload.uploads().at(0);
    EXPECT_TRUE(sent.accepted) << sent.why;
    EXPECT_EQ(sent.uid, "login-token-1001");
    EXPECT_EQ(sent.type, "2");
    EXPECT_EQ(tells()[0]["question"], "");
    EXPECT_EQ(tells()[0]["img"], sent.url);
    EXPECT_EQ(count(tips(), text("FEEDBACK", "SUBMITSUCCESS")), 2u) << "after the upload and after the message";
    // The preview is removed and the photo button drawn again once the message itself has
    // succeeded, not when the upload ends.
    EXPECT_FALSE(popup->preview());
    EXPECT_EQ(popup->photoBtn()->getOpacity(), 255);
}

TEST_F(Feedback, OnAndroidThePickerWaitsForTheStoragePermission) {
    inLobby();
    auto popup = open();
    settings::PLATFORM = "android";
    // With this answer the tap leads to one permission request and no picker; the picker would
    // open only once the permission is there.
    shell.bridge().readSdPermission = "1";
    popup->onPhotoClicked();
    EXPECT_EQ(shell.bridge().readSdRequests, 1);
    EXPECT_EQ(shell.bridge().photoPicks, 0);
    settings::PLATFORM = "ios";
    popup->onPhotoClicked();
    // photoPicks adds up over the whole test: 0 after the Android tap, 1 after the iOS tap, and
    // still 1 after the desktop tap.
    EXPECT_EQ(shell.bridge().photoPicks, 1) << "iOS asks no permission";
    settings::PLATFORM = "linux";
    popup->onPhotoClicked();
    EXPECT_EQ(shell.bridge().photoPicks, 1) << "a desktop has no picker";
}

TEST_F(Feedback, ARefusedUploadGivesTheTextBackAndSendsNothing) {
    inLobby();
    auto popup = open();
    attachPhoto(*popup);
    // Set before submit, because the upload starts with the tap and would otherwise meet the
    // peer's usual answer.
    upload.setAnswer(UploadPeer::Answer::Refuse);
    submit(*popup, "See my photo");
    ASSERT_TRUE(uploaded(1));
    // The box was emptied at the tap, so seeing the text in it again shows that the failed upload
    // has been handled. No message follows that could be waited for instead.
    ASSERT_TRUE(waitUntil([&] { return popup->box()->getText() == "See my photo"; }));
    EXPECT_EQ(tips(), std::vector<std::string>{text("HTTP", "TIMEOUT")});
    EXPECT_TRUE(tells().empty());
    EXPECT_TRUE(popup->preview()) << "the preview stays until a later message's reply";
    EXPECT_FALSE(spinnerShown());
}

TEST_F(Feedback, AFailedMessageGivesTheTextBackUnlessANewOneWasTyped) {
    inLobby();
    auto popup = open();
    // The HTTP request succeeds here and only "ret" is nonzero. That counts as a failure just like
    // the 500 further down.
    peer.setReply("Feedback-tell", HttpPeer::Reply::json({{"ret", 5}}));
    submit(*popup, "First try");
    ASSERT_TRUE(settle());
    EXPECT_EQ(popup->box()->getText(), "First try");
    EXPECT_EQ(tips(), std::vector<std::string>{text("HTTP", "TIMEOUT")});

    auto slow = HttpPeer::Reply::error(500);
    // The delay keeps the failure from arriving before the new text is set below. The order
    // matters: submit empties the box, the player types, and only then does the reply try to give
    // "Second try" back.
    slow.delay = std::chrono::milliseconds(100);
    peer.setReply("Feedback-tell", slow);
    submit(*popup, "Second try");
    popup->box()->setText("Something new");
    ASSERT_TRUE(settle());
    EXPECT_EQ(popup->box()->getText(), "Something new") << "what the player typed meanwhile stays";
}

TEST_F(Feedback, ASecondSubmitDuringTheUploadSendsItsTextWithoutThePhoto) {
    inLobby();
    auto popup = open();
    attachPhoto(*popup);
    // This submit takes the attachment with it, so the next one finds none and has no upload to
    // wait for. Its message can therefore reach the peer first.
    submit(*popup, "With photo");
    submit(*popup, "Without photo");
    ASSERT_TRUE(uploaded(1));
    ASSERT_TRUE(waitUntil([&] { return tells().size() == 2; }));
    ASSERT_TRUE(settle());
    // Keyed by question because the order of the two messages is not fixed; tells()[0] could be
    // either of them.
    std::map<std::string, std::string> imgByQuestion;
    for (const auto& t : tells()) imgByQuestion[t["question"]] = t["img"];
    EXPECT_EQ(imgByQuestion["Without photo"], "");
    EXPECT_EQ(imgByQuestion["With photo"], upload.uploads().at(0).url);
}

TEST_F(Feedback, BeforeLoginTheGatewaysFeedbackAddressTakesFormPosts) {
    // The shell is still in its login scene.
    constants().feedbackUrl = peer.baseUrl() + testpeer::ProfileCommands::FEEDBACK_PATH;
    // Before login the upload is made with this token; after login it is the login token, as the
    // photo test shows.
    player().setToken("upload-token");
    ASSERT_TRUE(FeedbackPopup::beforeLogin());
    auto popup = open();
    EXPECT_TRUE(popup->emptyView()->isVisible()) << "this device has written nothing yet";
    attachPhoto(*popup);
    submit(*popup, "Cannot log in");
    // The peer files messages from before login under the device id, as there is no user id yet.
    // An entry there means that the upload and the form post have both arrived.
    ASSERT_TRUE(waitUntil([&] { return !corner.historyOfDevice("device-uuid-1").empty(); }));
    ASSERT_TRUE(settle());
    std::vector<HttpPeer::ReceivedRequest> forms;
    for (const auto& r : peer.received())
        if (r.path == testpeer::ProfileCommands::FEEDBACK_PATH) forms.push_back(r);
    // At least three forms: the list at opening, the message, and the list again after the reply.
    // This also guards the fixed indexes 0 and 1 below.
    ASSERT_GE(forms.size(), 3u);
    EXPECT_EQ(forms[0].field("act"), "list");
    EXPECT_EQ(forms[0].field("idfa"), "device-uuid-1");
    const auto& tell = forms[1];
    EXPECT_EQ(tell.field("act"), "tell");
    EXPECT_EQ(tell.field("question"), "Cannot log in");
    EXPECT_EQ(tell.field("img"), upload.uploads().at(0).url);
    EXPECT_EQ(tell.field("version"), constants().version);
    EXPECT_EQ(tell.field("gid"), std::to_string(constants().GID));
    EXPECT_EQ(tell.field("idfa"), "device-uuid-1");
    EXPECT_EQ(tell.field("type"), "");
    EXPECT_EQ(upload.uploads().at(0).uid, "upload-token") << "the gateway's upload token";
    EXPECT_TRUE(peer.receivedCommand("Feedback-tell").empty());
    EXPECT_EQ(popup->list()->getItems().size(), 1u);
}

TEST_F(Feedback, TheHistoryRowsFollowTheEntriesFields) {
    inLobby();
    auto popup = open();
    // A row is made for each part an entry has, so the three entries give 1 (photo) + 2 (question
    // and answer) + 1 (question) = 4 rows. A missing "time" does not drop the row.
    popup->showHistory(Json::array({{{"img", "feedback/1.jpg"}, {"time", "10:00"}},
                                    {{"question", "Hi"}, {"answer", "Hello"}, {"back_time", "0"}},
                                    {{"question", "No time"}}}));
    const auto& items = popup->list()->getItems();
    ASSERT_EQ(items.size(), 4u);
    EXPECT_FLOAT_EQ(items[0]->getContentSize().height, 60) << "a photo alone";
    // An empty history replaces the old rows: the list is hidden and the empty view takes its
    // place.
    popup->showHistory(Json::array());
    EXPECT_TRUE(popup->emptyView()->isVisible());
    EXPECT_FALSE(popup->list()->isVisible());

    struct Case {
        float width, height;
        bool question;
        FeedbackPopup::BubbleSize size;
    };
    // The bubble is 40 wider than its text: 100 gives 140 and 560 gives 600. Its height does not
    // grow by a fixed amount: for a question 30 gives 45 but 90 gives 100, and an answer of height
    // 30 gets 50. Both small bubbles have a row of 100, while the bubble of 100 needs a row of
    // 150.
    const Case cases[] = {
        {100, 30, true, {140, 45, 100}},
        {100, 30, false, {140, 50, 100}},
        {560, 90, true, {600, 100, 150}},
    };
    for (const Case& c : cases) {
        const auto s = FeedbackPopup::bubbleSizeOf(c.width, c.height, c.question);
        EXPECT_FLOAT_EQ(s.bubbleWidth, c.size.bubbleWidth);
        EXPECT_FLOAT_EQ(s.bubbleHeight, c.size.bubbleHeight);
        EXPECT_FLOAT_EQ(s.rowHeight, c.size.rowHeight);
    }
}
