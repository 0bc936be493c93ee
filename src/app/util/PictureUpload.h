#pragma once
// The one way a picture reaches the server: the file the player picked is posted as a multipart
// form to the upload address with a signature that only this client and the endpoint can make,
// and the endpoint's reply names the stored picture, which the caller hands on to a backend
// command (a new avatar's "User-update", a feedback message's "Feedback-tell").
//
// The picking rules come first: what each result of the phone's picker means, and which file is
// taken, for an avatar (any size) and for a feedback photo (at most 512,000 bytes).
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/util/Json.h"

namespace engine {
class Sprite;
}

namespace rdv {

class PictureUpload {
public:
    // The form field `type` (UPLOAD_TYPE_USERINFO and UPLOAD_TYPE_FEEDBACK of Const).
    static constexpr int AVATAR = 1;
    static constexpr int FEEDBACK = 2;
    static constexpr std::uintmax_t FEEDBACK_MAX_BYTES = 512000;
    // The picker's reason when the phone has no storage to pick from.
    static constexpr const char* NO_SD_CARD = "nosdcard";

    // What the picker's answer (success, path or reason) gives: the path of a file to take, or
    // none after the tip that says why not.
    static std::optional<std::string> acceptPicked(int uploadType, bool success, const std::string& pathOrReason);

    // The picked file as a picture, read afresh from the disk (a picture shown earlier under the
    // same path may have been replaced).
    static std::shared_ptr<engine::Sprite> freshPicture(const std::string& path);

    // The MD5, in hexadecimal, of the identity, "|", the time in seconds and the upload key.
    static std::string signatureOf(const std::string& identity, long long time, const std::string& key);

    // What the endpoint answered: the stored picture's `url`, or why not (`ret` other than 0, a
    // body that is not JSON, a failed transfer).
    struct Outcome {
        enum class Kind { Stored, Refused, NotJson, TransferFailed };
        Kind kind = Kind::TransferFailed;
        std::string url;
    };
    // Reads a finished upload by its body alone: the endpoint's status code says nothing.
    static Outcome outcomeOf(const std::string& body);

    // Posts the file with the identity value (the uid for an avatar, the token for a feedback
    // photo) to the upload address. Every report of the transfer hides the busy spinner. On a
    // stored picture onStored(url); on a refusal the tip "HTTP" "TIMEOUT"; otherwise silent.
    // onFailed, when given, runs for every end but a stored picture (the caller puts back what
    // it had taken for the upload). The upload is not tied to the screen that starts it: its
    // callbacks check that the screen's views still exist.
    static void uploadSignedPicture(const std::string& filePath, const std::string& identity, int uploadType,
                                    std::function<void(const std::string& url)> onStored,
                                    std::function<void()> onFailed = nullptr);
};

}  // namespace rdv
