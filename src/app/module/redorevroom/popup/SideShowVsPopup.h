#pragma once
// The dialog for the player asked for a side show: the requester and the player side by side with
// their avatars and names, a line saying who asks, refuse with the seconds left, and agree. The
// table stays visible around it (no dimmer). Left alone it refuses by itself one second before the
// server's time is up, so that the refusal arrives in time. One dialog at a time: a new request
// closes the one before, whose counter then answers nothing.
//
// The counter runs on the app-wide timer pool rather than on the dialog's own: a tap beside the
// dialog (or the back key) closes it without an answer, and the refusal must still go when the time
// is up. Only the room's closing, which clears that pool, ends the counter without an answer.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "app/pokerUI/AvatarLoader.h"
#include "app/pokerUI/Panel.h"
#include "core/util/Json.h"
#include "engine/Label.h"
#include "engine/Node.h"
#include "engine/Sprite.h"

namespace rdv {

class SideShowVsPopup : public Panel {
public:
    using Answer = std::function<void(bool agree)>;

    static constexpr float WIDTH = 682;
    static constexpr float HEIGHT = 398;
    static constexpr const char* BG = "resource/redorevroom/sideshow/bg.png";
    static constexpr const char* VS = "resource/redorevroom/sideshow/vs.png";
    static constexpr const char* REFUSE_BTN = "resource/redorevroom/sideshow/red_btn.png";
    static constexpr const char* AGREE_BTN = "resource/redorevroom/sideshow/green_btn.png";
    static constexpr float AVATAR_SIZE = 112;
    static constexpr float TICK = 1;
    // Below the screen centre, where the dialog's own centre stands.
    static constexpr float DROP = 4;
    static constexpr const char* UPDATE_DATA = "SideShowVsPopup.UPDATE_DATA";
    static constexpr const char* UPDATE_DATA_1 = "SideShowVsPopup.UPDATE_DATA_1";

    // `pack` names the requester (`srcUid`) and the player asked (`destUid`); `leftOperSec` is the
    // server's time for the answer; `callback` is called at most once, true for agree.
    SideShowVsPopup(const Json& pack, float leftOperSec, Answer callback);

    // Not modal, at the screen centre 4 px low, with the grow-in animation; the counter starts
    // with the first show.
    void show() override;
    // The counter stops and the dialog goes.
    void hide() override;
    void onShowPopUp() override;
    // The requester's details first: the details request serves one query at a time.
    void onShowed() override;
    void onClearPopup() override;

    void updateUserInfo_1(const Json& data);
    void updateUserInfo(const Json& data);
    void onData(const engine::NodePtr& headerNode, const Json& data);
    void updateHeader(const engine::NodePtr& node, const engine::SpritePtr& tex);

    void onRefuse() { answer(false); }
    void onAgree() { answer(true); }

    // The number the counter starts from, and what it shows for a number (never below 0).
    static int startCount(float leftOperSec);
    static std::string countText(int time);
    // The request line with the requester's name or, without one, uid.
    static std::string requestLine(const std::string& nameOrUid);
    // The avatar's address for the details' `icon` and `lid`; none when there is no picture.
    static std::optional<std::string> avatarUrl(const Json& data);

    long long srcUid() const { return srcUid_; }
    long long destUid() const { return destUid_; }
    int time() const;
    const UIButtonPtr& refuseBtn() const { return refuseBtn_; }
    const UIButtonPtr& agreeBtn() const { return agreeBtn_; }
    const engine::LabelPtr& counter() const { return counter_; }
    const engine::LabelPtr& requesterName() const { return srcName_; }
    const engine::LabelPtr& ownName() const { return destName_; }
    const engine::LabelPtr& requestText() const { return requestLine_; }
    const engine::NodePtr& requesterAvatar() const { return srcHead_; }
    const engine::NodePtr& ownAvatar() const { return destHead_; }

private:
    // What outlives the dialog's nodes: the counter and the one answer.
    struct Countdown {
        int time = 0;
        Answer callback;
        bool answered = false;
        int schedId = 0;
        // Ticks after the dialog closed touch none of its nodes.
        std::weak_ptr<SideShowVsPopup> popup;
        // The scene the request came in; the counter runs only while it is the running one.
        std::weak_ptr<engine::Node> scene;
        bool tick();
        void answer(bool agree);
        void stop();
    };
    // The dialog of the latest request: a new request (the same one replayed after a reconnection
    // among them) takes its place rather than opening a second dialog that answers again.
    static std::weak_ptr<Countdown> latest_;

    void answer(bool agree);
    UIButtonPtr makeButton(const std::string& picture, const std::string& key, float x, float y,
                           std::function<void()> onTap);
    std::pair<engine::NodePtr, engine::LabelPtr> makeSide(float x);

    long long srcUid_;
    long long destUid_;
    std::shared_ptr<Countdown> countdown_;
    bool started_ = false;
    UIButtonPtr refuseBtn_, agreeBtn_;
    engine::LabelPtr counter_, srcName_, destName_, requestLine_;
    engine::NodePtr srcHead_, destHead_;
    AvatarLoader srcAvatar_, destAvatar_;
};

}  // namespace rdv
