// The signed picture upload against the peer's endpoint: the parts in their order, the signature
// with the shared key and the time, the identity of each kind, the replies that count as stored
// whatever their form or status, and the picking rules with the feedback photo's size limit.
#include <gtest/gtest.h>

#include <optional>

#include "app/popup/CornerFixture.h"
#include "app/util/PictureUpload.h"
#include "engine/Md5.h"
#include "engine/net/HttpClient.h"
#include "app/pokerUI/WidgetKit.h"

using namespace rdv;
using cornertest::CornerFixture;
using testpeer::UploadPeer;

namespace {

class PictureUploads : public CornerFixture {
protected:
    // Uploads and waits for the end; the url when stored.
    std::optional<std::string> send(const std::string& path, const std::string& identity, int type) {
        // The callbacks write to these locals by reference, so the wait below has to see the end
        // of the upload before the function returns. Nothing is returned when the failure callback
        // ran.
        bool ended = false;
        std::optional<std::string> stored;
        PictureUpload::uploadSignedPicture(
            path, identity, type,
            [&](const std::string& url) {
                stored = url;
                ended = true;
            },
            [&] { ended = true; });
        EXPECT_TRUE(waitUntil([&] { return ended; }));
        return stored;
    }
};

}  // namespace

TEST_F(PictureUploads, AnAvatarGoesWithTheUidAndAFeedbackPhotoWithTheTokenInTheEndpointsOrder) {
    const std::string head = pictureFile("head.png", 2000);
    EXPECT_EQ(send(head, "1001", PictureUpload::AVATAR), "avatar/1.jpg");
    // Before login the token is the gateway's upload token.
    player().setToken("upload-token");
    // The endpoint numbers what it stores, so the second upload is 2 although it is the first
    // feedback photo.
    EXPECT_EQ(send(pictureFile("photo.jpg", 300), player().getToken(), PictureUpload::FEEDBACK), "feedback/2.jpg");

    const auto got = upload.uploads();
    ASSERT_EQ(got.size(), 2u);
    for (const auto& u : got) {
        EXPECT_TRUE(u.accepted) << u.why;
        // The file goes first and the fields follow. The order is part of the contract: the
        // endpoint turns down the same parts with the file last.
        EXPECT_EQ(u.partOrder, (std::vector<std::string>{"upload", "uid", "time", "sig", "type"}));
        EXPECT_EQ(u.contentType, "image/jpeg") << "whatever the picture's own format";
        // The signed text is the uid, a bar and the time, with the key joined on directly: for uid
        // 1001 that is "1001|", the time, then the key.
        EXPECT_EQ(u.sig, engine::Md5::fromText(u.uid + "|" + u.time + cornertest::KEY));
    }
    EXPECT_EQ(got[0].uid, "1001");
    EXPECT_EQ(got[0].type, "1");
    EXPECT_EQ(got[0].content, std::string(2000, 'j'));
    // A feedback photo has no part of its own for the token; it travels as the uid and is signed
    // as such.
    EXPECT_EQ(got[1].uid, "upload-token");
    EXPECT_EQ(got[1].type, "2");
    EXPECT_EQ(tips(), std::vector<std::string>{});
    EXPECT_FALSE(spinnerShown());
}

TEST_F(PictureUploads, TwoUploadsASecondApartDifferInTimeAndSignatureOnly) {
    const std::string head = pictureFile("head.png", 10);
    send(head, "1001", PictureUpload::AVATAR);
    // The time is sent in whole seconds, so the clock has to move by a full one for the two
    // uploads to differ.
    headless().advance(1);
    send(head, "1001", PictureUpload::AVATAR);
    const auto got = upload.uploads();
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(std::stoll(got[1].time) - std::stoll(got[0].time), 1);
    // The time is part of the signed text, so the same picture of the same player gets a new
    // signature.
    EXPECT_NE(got[0].sig, got[1].sig);
    EXPECT_EQ(got[0].uid, got[1].uid);
    EXPECT_EQ(got[0].content, got[1].content);
}

TEST_F(PictureUploads, TheReplyIsReadByItsBodyAlone) {
    struct Case {
        // `stored` and `timeoutTip` are separate because a failure is not always announced: an
        // HTML page ends the upload without a word, while a refusal shows the timeout text.
        UploadPeer::Answer answer;
        bool stored;
        bool timeoutTip;
    };
    const Case cases[] = {
        {UploadPeer::Answer::Store, true, false},
        {UploadPeer::Answer::StoreRetAsText, true, false},   // `ret` "0"
        {UploadPeer::Answer::StoreWithStatus, true, false},  // status 500, JSON success
        {UploadPeer::Answer::HtmlPage, false, false},        // silent
        {UploadPeer::Answer::Refuse, false, true},
    };
    const std::string head = pictureFile("head.png", 10);
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.answer));
        upload.setAnswer(c.answer);
        // Each case compares the complete list of tips, so those of the case before have to go
        // first.
        clearTips();
        // The spinner is shown by hand, so that finding it hidden afterwards proves that the end
        // of the upload did it.
        qz().ui->Loading->show();
        const auto url = send(head, "1001", PictureUpload::AVATAR);
        EXPECT_EQ(url.has_value(), c.stored);
        EXPECT_EQ(tips(), c.timeoutTip ? std::vector<std::string>{text("HTTP", "TIMEOUT")} : std::vector<std::string>{});
        EXPECT_FALSE(spinnerShown()) << "every end of the transfer hides the spinner";
    }
}

TEST_F(PictureUploads, TheEndpointRefusesAWrongKeyAndPartsOutOfOrder) {
    // Only the client's key changes; the endpoint still checks with its own and finds the
    // signature bad.
    settings::UPLOAD_KEY = "Other-Key-1";
    EXPECT_EQ(send(pictureFile("head.png", 10), "1001", PictureUpload::AVATAR), std::nullopt);
    EXPECT_EQ(tips(), std::vector<std::string>{text("HTTP", "TIMEOUT")});

    // The same fields with the file last.
    const long long time = static_cast<long long>(CoreHelpers::getTime());
    bool ended = false;
    // The request is put together by hand, because the uploader itself always sends the file
    // first.
    auto request = poker().httpClient().createRequest(upload.uploadUrl(), engine::HttpRequest::Method::POST,
                                                      [&](std::string_view event, engine::HttpRequest&) {
                                                          // Progress events leave the flag down; any other
                                                          // event, success or failure, ends the wait.
                                                          ended = event != engine::HttpRequest::INPROGRESS;
                                                      });
    request->addFormValue("uid", "1001");
    request->addFormValue("time", std::to_string(time));
    // The signature is made with the right key and the same time as the field above, so the order
    // of the parts is the only thing left to refuse.
    request->addFormValue("sig", PictureUpload::signatureOf("1001", time, cornertest::KEY));
    request->addFormValue("type", "1");
    request->addFormFile({"upload", "head.png", "image/jpeg", "", {'j'}});
    request->start();
    ASSERT_TRUE(waitUntil([&] { return ended; }));
    const auto got = upload.uploads();
    // The list also holds the refused upload from the start of the test, so the request made by
    // hand is the second entry.
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0].why, "bad signature");
    EXPECT_EQ(got[1].why, "parts out of order");
    EXPECT_EQ(PictureUpload::outcomeOf(request->getResponseString()).kind, PictureUpload::Outcome::Kind::Refused);
}

TEST_F(PictureUploads, ThePickersAnswersAndTheFeedbackPhotosSizeLimit) {
    // The limit itself is still allowed: a photo of exactly that size is taken, and one byte more
    // is refused.
    const std::string limit = pictureFile("limit.jpg", PictureUpload::FEEDBACK_MAX_BYTES);
    const std::string over = pictureFile("over.jpg", PictureUpload::FEEDBACK_MAX_BYTES + 1);
    // This names a file that is never written, so the picker reports success for a path that leads
    // nowhere.
    const std::string missing = headless().home().file("gone.jpg");
    struct Case {
        int type;
        bool success;
        // Holds the path when `success` is true and the picker's reason when it is false.
        std::string pathOrReason;
        bool taken;
        std::string tip;
    };
    const Case cases[] = {
        {PictureUpload::FEEDBACK, true, limit, true, ""},
        {PictureUpload::FEEDBACK, true, over, false, text("FEEDBACK", "MORESIZE_ERR")},
        {PictureUpload::AVATAR, true, over, true, ""},  // an avatar has no limit
        {PictureUpload::AVATAR, false, "nosdcard", false, text("USERINFO", "IMAGE_NOTSDCARD")},
        {PictureUpload::FEEDBACK, false, "nosdcard", false, text("USERINFO", "IMAGE_NOTSDCARD")},
        {PictureUpload::AVATAR, false, "error", false, text("USERINFO", "NOFILE_EXIST")},
        {PictureUpload::FEEDBACK, false, "error", false, text("USERINFO", "NOFILE_EXIST")},
        {PictureUpload::AVATAR, true, "", false, text("USERINFO", "NOFILE_EXIST")},  // a cancelled pick on iOS
        {PictureUpload::AVATAR, true, missing, false, text("USERINFO", "NOFILE_EXIST")},
        {PictureUpload::FEEDBACK, true, missing, false, text("FEEDBACK", "NOFILE_EXIST")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pathOrReason);
        clearTips();
        // The text for a missing file depends on the kind: a feedback photo takes it from
        // FEEDBACK, an avatar from USERINFO. A failure reported by the picker uses USERINFO for
        // both.
        const auto taken = PictureUpload::acceptPicked(c.type, c.success, c.pathOrReason);
        EXPECT_EQ(taken.has_value(), c.taken);
        // An empty `tip` stands for no tip at all, so a photo that is taken must leave the list
        // empty.
        EXPECT_EQ(tips(), c.tip.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.tip});
    }
}
