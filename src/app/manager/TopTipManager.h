#pragma once
// Short messages, one at a time, in a bar that slides down from the top edge of the screen, stays
// 3 s (a text too long for the bar rests, scrolls, and rests again) and slides up again. Tips wait
// in arrival order; a text already waiting is not queued twice. The bar lies above the popups
// (z 1001). A scene change while a tip shows drops that tip; the next one starts 1 s later on the
// scene then running.
#include <deque>
#include <memory>
#include <optional>
#include <string>

#include "engine/ClippingNode.h"
#include "engine/DrawNode.h"
#include "engine/Label.h"
#include "engine/Node.h"
#include "engine/Scale9Sprite.h"
#include "engine/Scheduler.h"

namespace rdv {

struct TopTip {
    std::string text;
    // A picture shown at the bar's left end; held from queueing until its tip is over.
    std::shared_ptr<engine::Node> image;
    // 1000 gives orange text.
    int messageType = 0;
};

class TopTipManager {
public:
    static constexpr float DEFAULT_STAY_TIME = 3;
    static constexpr float X_GAP = 191;
    static constexpr float Y_GAP = 0;
    static constexpr float TIP_HEIGHT = 56;
    static constexpr float LABEL_X_GAP = 16;
    static constexpr float ICON_SIZE = 56;
    static constexpr float LABEL_ROLL_VELOCITY = 80;
    static constexpr int Z_ORDER = 1001;
    static constexpr float SLIDE_TIME = 0.3f;
    static constexpr float SCROLL_DELAY = 1.5f;
    static constexpr float LABEL_SIZE = 28;
    static constexpr int ORANGE_MESSAGE = 1000;
    // After a scene change dropped the tip on screen.
    static constexpr float RESTART_DELAY = 1;

    TopTipManager() = default;
    ~TopTipManager();
    TopTipManager(const TopTipManager&) = delete;
    TopTipManager& operator=(const TopTipManager&) = delete;

    void showTopTip(const std::string& text);
    void showTopTip(TopTip tip);
    // Drops every waiting tip; the one on screen finishes normally.
    void clearTips();

    bool isPlaying() const { return isPlaying_; }
    // The tip on screen, and those waiting behind it.
    const std::optional<TopTip>& current() const { return currentData_; }
    const std::deque<TopTip>& getQueue() const { return waitQueue_; }
    size_t waitingCount() const { return waitQueue_.size(); }
    const std::shared_ptr<engine::Node>& getContainer() const { return container_; }
    const std::shared_ptr<engine::Label>& label() const { return label_; }
    // How long a tip of this text width stays between its slides: 3 s and the scroll time.
    float stayTime(float textWidth, bool withImage) const;

private:
    void queue(TopTip tip, bool checkText);
    bool isWaiting(const std::string& text) const;
    void createParts();
    void playNext_();
    void delayCallback_();
    void onHideComplete_();
    void onContainerTornDown();
    void releaseImage();
    float barWidth() const;
    float textAreaWidth(bool withImage) const;

    std::shared_ptr<engine::Node> container_;
    std::shared_ptr<engine::Scale9Sprite> tipBg_;
    std::shared_ptr<engine::DrawNode> bigStencil_, smallStencil_;
    std::shared_ptr<engine::ClippingNode> clipNode_;
    std::shared_ptr<engine::Label> label_;
    std::deque<TopTip> waitQueue_;
    std::optional<TopTip> currentData_;
    bool isPlaying_ = false;
    engine::TimerId delayScheduleHandle_ = 0;
    engine::TimerId restartHandle_ = 0;
};

}  // namespace rdv
