#pragma once
// The loudspeaker line queue (registry entry SpeakerManager). Broadcast lines from the game server
// play one at a time through the ticker, a hidden bar on the running scene at z 100: the lines keep
// the ticker's pace without being seen. A line that arrives while another runs waits its turn; the
// end of a line and every scene entry ask for the next one. A scene change in the middle of a line
// drops that line (its ticker goes with the old scene). At a table ("...RoomScene") every line gets
// a ticker of its own.
//
// The manager also shows the toast that invites the player to a table, one at a time.
#include <deque>
#include <memory>
#include <optional>
#include <string>

#include "core/util/Json.h"

namespace rdv {

class SpeakerLayer;
class SpeakerInvitePop;

class SpeakerManager {
public:
    static constexpr int Z_ORDER = 100;
    // The ticker's centre lies this far below the top edge of the screen.
    static constexpr float TICKER_TOP_GAP = 140;
    // The toast's resting point: its lower-left corner this far below the top edge, and in the
    // lobby this far from the left edge.
    static constexpr float INVITE_TOP_GAP = 230;
    static constexpr float HALL_INVITE_X = 30;
    // Elsewhere it slides in from beyond the right edge to rest 18 pixels inside it, and back out.
    static constexpr float INVITE_SLIDE = 383;
    static constexpr float INVITE_SLIDE_IN_TIME = 0.15f;
    static constexpr float INVITE_SLIDE_OUT_TIME = 0.1f;
    static constexpr float INVITE_STAY_TIME = 8;

    struct Line {
        std::optional<std::string> title;
        std::optional<std::string> msg;
        std::optional<long long> uid;
    };

    SpeakerManager() = default;
    // The ticker and the toast leave with the manager: nothing of theirs calls into it afterwards.
    ~SpeakerManager();
    SpeakerManager(const SpeakerManager&) = delete;
    SpeakerManager& operator=(const SpeakerManager&) = delete;

    // Plays the line, or queues it while another runs. Called without a title or a message while
    // idle, it only makes sure the running scene has its ticker, which ends at once.
    void showSpeaker(std::optional<std::string> title = std::nullopt, std::optional<std::string> msg = std::nullopt,
                     std::optional<long long> uid = std::nullopt);
    // The end of a line, or a scene entry: the next waiting line starts, or the manager goes idle.
    void playNext();
    void hideSpeaker();

    // The invitation record: name, tid, gameid, msg, icon, lid, gender, level. Nothing at a table,
    // nor while a toast is on a scene.
    void showSpeakerInvite(const Json& data);
    void showHallInvite();
    void showLobbyInvite();
    void hideSpeakerInvite();

    bool isPlaying() const { return isPlaying_; }
    const std::deque<Line>& getQueue() const { return speakerQueue_; }
    // The ticker or the toast while one exists.
    std::shared_ptr<SpeakerLayer> getSpeakerLayer() const { return speakerLayer_.lock(); }
    std::shared_ptr<SpeakerInvitePop> getSpeakerInvitePop() const { return speakerInvitePop_.lock(); }

private:
    std::deque<Line> speakerQueue_;
    bool isPlaying_ = false;
    // Both belong to the scene they were put on and go with it.
    std::weak_ptr<SpeakerLayer> speakerLayer_;
    std::weak_ptr<SpeakerInvitePop> speakerInvitePop_;
};

}  // namespace rdv
