/*
 * Checks a picked picture file, posts it as a signed multipart form and turns the reply into one
 * of the caller's two callbacks. acceptPicked() decides whether there is a file to take;
 * uploadSignedPicture() sends it, and the end of the transfer comes back through the request's
 * report callback, which reads the body with outcomeOf(). Nothing is kept here between calls: what
 * a running upload needs is held by its callback.
 */
#include "app/util/PictureUpload.h"

#include <cmath>
#include <filesystem>
#include <memory>
#include <system_error>

#include "app/Qz.h"
#include "app/manager/PlayerManager.h"
#include "app/pokerUI/WidgetKit.h"
#include "app/popup/PopupKit.h"
#include "core/GlobalSettings.h"
#include "core/Poker.h"
#include "core/util/CoreHelpers.h"
#include "core/util/JsonCodec.h"
#include "core/util/JsonField.h"
#include "engine/Director.h"
#include "engine/Md5.h"
#include "engine/Sprite.h"
#include "engine/TextureCache.h"
#include "engine/net/HttpClient.h"

namespace rdv {

namespace {

// Does nothing without a ui kit or with the spinner already hidden, so it can run on every report
// of a transfer.
void hideSpinner() {
    if (const auto& kit = qz().ui; kit && kit->Loading->isVisible()) kit->Loading->hide();
}

}  // namespace

std::optional<std::string> PictureUpload::acceptPicked(int uploadType, bool success, const std::string& pathOrReason) {
    const bool feedback = uploadType == FEEDBACK;
    if (!success) {
        PopupKit::showTip("USERINFO", pathOrReason == NO_SD_CARD ? "IMAGE_NOTSDCARD" : "NOFILE_EXIST");
        return std::nullopt;
    }
    std::error_code error;
    // With the error_code overload a path that cannot be examined counts as no file instead of
    // throwing, and ends in the same tip as an empty path or a directory.
    if (pathOrReason.empty() || !std::filesystem::is_regular_file(pathOrReason, error)) {
        PopupKit::showTip(feedback ? "FEEDBACK" : "USERINFO", "NOFILE_EXIST");
        return std::nullopt;
    }
    // Exactly 512,000 bytes still passes. If the size cannot be read, file_size() gives the
    // largest uintmax_t, so that file is refused here as well.
    if (feedback && std::filesystem::file_size(pathOrReason, error) > FEEDBACK_MAX_BYTES) {
        PopupKit::showTip("FEEDBACK", "MORESIZE_ERR");
        return std::nullopt;
    }
    return pathOrReason;
}

std::shared_ptr<engine::Sprite> PictureUpload::freshPicture(const std::string& path) {
    // Without this, create() could take the texture cached under the same path and show the
    // earlier picture.
    engine::Director::getInstance()->getTextureCache().removeTextureForKey(path);
    return engine::Sprite::create(path);
}

std::string PictureUpload::signatureOf(const std::string& identity, long long time, const std::string& key) {
    // Nothing separates the time from the key: identity 42 at time 1000 is hashed as "42|1000"
    // followed directly by the key.
    return engine::Md5::fromText(identity + "|" + std::to_string(time) + key);
}

PictureUpload::Outcome PictureUpload::outcomeOf(const std::string& body) {
    const Json reply = json::decode(body);
    // A list or a bare number ends as NotJson too, since only an object can carry `ret` and `url`.
    if (!reply.is_object()) return {Outcome::Kind::NotJson, ""};
    if (!retOk(reply)) return {Outcome::Kind::Refused, ""};
    return {Outcome::Kind::Stored, field<std::string>(reply, "url")};
}

void PictureUpload::uploadSignedPicture(const std::string& filePath, const std::string& identity, int uploadType,
                                        std::function<void(const std::string& url)> onStored,
                                        std::function<void()> onFailed) {
    // Read once, because the `time` field and the signature must carry the same second.
    const long long time = static_cast<long long>(std::floor(CoreHelpers::getTime()));
    auto request = poker().httpClient().createRequest(
        qz().PlayerManager->getUploadUrl(), engine::HttpRequest::Method::POST,
        [onStored = std::move(onStored), onFailed = std::move(onFailed)](std::string_view event,
                                                                          engine::HttpRequest& done) {
            hideSpinner();
            if (event == engine::HttpRequest::INPROGRESS) return;
            // Any end other than COMPLETED keeps Outcome's default kind, TransferFailed, which
            // shows no tip but still reaches onFailed.
            const Outcome outcome = event == engine::HttpRequest::COMPLETED ? outcomeOf(done.getResponseString())
                                                                            : Outcome{};
            if (outcome.kind == Outcome::Kind::Stored) {
                if (onStored) onStored(outcome.url);
                return;
            }
            if (outcome.kind == Outcome::Kind::Refused) PopupKit::showTip("HTTP", "TIMEOUT");
            if (onFailed) onFailed();
        });
    // The endpoint reads the parts in this order: the file, then who, when, the proof and the kind.
    request->addFormFile({"upload", std::filesystem::path(filePath).filename().string(), "image/jpeg", filePath, {}});
    request->addFormValue("uid", identity);
    request->addFormValue("time", std::to_string(time));
    request->addFormValue("sig", signatureOf(identity, time, settings::UPLOAD_KEY));
    request->addFormValue("type", std::to_string(uploadType));
    request->start();
}

}  // namespace rdv
