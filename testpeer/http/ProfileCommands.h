#pragma once
// The player's own corner of the backend, answered by the local peer: "User-update" (a new name,
// gender or avatar), "Feedback-feedList" and "Feedback-tell", the pre-login feedback address (form
// posts with `act` "list" or "tell"), and "Config-otherInfo" of the settings. What the player
// changed and wrote is kept, so that the next "User-info" and the next history tell it back.
// Tests replace any answer with setReply of the HttpPeer.
#include <memory>
#include <mutex>
#include <string>

#include "core/util/Json.h"
#include "testpeer/http/HttpPeer.h"

namespace testpeer {

class ProfileCommands {
public:
    static constexpr const char* FEEDBACK_PATH = "/feedback";
    // `ret` of a "User-update" whose `field` is not one changed field the backend takes.
    static constexpr int BAD_FIELD = 2;

    explicit ProfileCommands(HttpPeer& peer);
    ProfileCommands(const ProfileCommands&) = delete;
    ProfileCommands& operator=(const ProfileCommands&) = delete;

    // The record an update's reply starts from (`name`, `gender`, `icon` before any change).
    void setProfile(const rdv::Json& profile);
    // A `ret` other than 0 refuses the following updates and changes nothing; 0 takes them again.
    void setUpdateRet(int ret);

    // The profile fields the player changed so far (`name`, `gender`, `icon`), laid over the
    // record that "User-info" answers.
    rdv::Json changes() const;
    // The feedback history as the backend answers it.
    rdv::Json history() const;
    // The history the pre-login feedback address answers for that device id.
    rdv::Json historyOfDevice(const std::string& idfa) const;

private:
    struct State;
    std::shared_ptr<State> state_;
};

}  // namespace testpeer
