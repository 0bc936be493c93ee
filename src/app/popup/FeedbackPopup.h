#pragma once
// Feedback to customer service: the conversation so far as chat bubbles (the player's questions
// at the left, the service's answers at the right) and a new message, with a photo from the phone
// when the player attaches one. Opened from the lobby's bottom bar and the launch target
// "feedback" without a type, and with type 1 from the gold area, whose messages carry `type`
// "gold". In the lobby it talks to the backend ("Feedback-feedList", "Feedback-tell"); while the
// login scene runs, to the gateway's feedback address with form posts (`act` "list" or "tell").
//
// The box is emptied as a message goes, so that a second tap cannot send it twice; when the photo
// upload or the message is refused, or does not get through, the text goes back into the box
// (unless the player has typed a new one meanwhile), so a failure loses nothing.
#include <memory>
#include <optional>
#include <string>

#include "app/pokerUI/EditBox.h"
#include "app/pokerUI/Panel.h"
#include "app/pokerUI/UIListView.h"
#include "core/http/TimeoutNotice.h"
#include "engine/Sprite.h"

namespace rdv {

class FeedbackPopup : public Panel {
public:
    static constexpr float WIDTH = 1011;
    static constexpr float HEIGHT = 603;
    static constexpr int GOLD_FEEDBACK = 1;
    static constexpr float LIST_WIDTH = 978;
    static constexpr float LIST_HEIGHT = 370;
    static constexpr float BUBBLE_WRAP = 560;
    static constexpr float PREVIEW_WIDTH = 162;
    static constexpr float PREVIEW_HEIGHT = 94;
    static constexpr int MAX_MESSAGE = 200;
    static constexpr const char* PHOTO_BTN = "resource/feedback/photo_btn.png";
    static constexpr const char* SUBMIT_BTN = "resource/feedback/submit_btn.png";
    static constexpr const char* INPUT_BG = "resource/feedback/input_bg.png";
    static constexpr const char* HISTORY_BG = "resource/feedback/history_bg.png";
    static constexpr const char* EMPTY_PICTURE = "resource/feedback/empty.png";
    static constexpr const char* SERVICE_ICON = "resource/feedback/service.png";

    // The sizes of a bubble row for a text measured at (width, height): the bubble's and the row's.
    struct BubbleSize {
        float bubbleWidth, bubbleHeight, rowHeight;
    };
    static BubbleSize bubbleSizeOf(float measuredWidth, float measuredHeight, bool question);

    explicit FeedbackPopup(std::optional<int> type = std::nullopt);
    ~FeedbackPopup() override;
    void show() override;
    // The history.
    void onShowed() override;

    // Whether the login scene runs, so the form posts stand in for the backend.
    static bool beforeLogin();
    // What the messages carry as `os` and, before login, as `idfa`.
    static std::string osText();
    static std::string deviceId();
    // The record of one "Feedback-tell" (or the "tell" form) for the text and the photo's url.
    static Json tellParams(std::optional<int> type, const std::string& question, const std::string& img);
    static Json listParams();

    void loadHistory();
    // Rebuilds the list from a history reply's `info`; the empty view when there is none.
    void showHistory(const Json& info);
    void onPhotoClicked();
    void onPicked(bool success, const std::string& pathOrReason);
    void onSubmitClicked();

    std::optional<int> type() const { return type_; }
    const EditBoxPtr& box() const { return box_; }
    const UIButtonPtr& photoBtn() const { return photoBtn_; }
    const std::shared_ptr<UIListView>& list() const { return list_; }
    const std::shared_ptr<engine::Node>& emptyView() const { return emptyView_; }
    const engine::SpritePtr& preview() const { return preview_; }
    bool hasAttachment() const { return attached_; }

private:
    void buildBottom();
    // The popup while it is on screen, else null.
    static std::shared_ptr<FeedbackPopup> shownPopup(const std::weak_ptr<engine::Node>& self);
    // Sends the message; `typed` is what the box held, for giving it back on a failure.
    static void sendMessage(const std::weak_ptr<engine::Node>& self, const std::shared_ptr<TimeoutNotice>& notice,
                            Json params, const std::string& typed);
    // Puts the text back while the box is still empty.
    void giveBack(const std::string& typed);
    void removePreview();
    void showEmpty(bool empty);
    // The rows of a history entry, each as high as its content size says.
    engine::NodePtr questionRow(const Json& entry);
    engine::NodePtr answerRow(const Json& entry);
    engine::NodePtr photoRow(const Json& entry);

    std::optional<int> type_;
    EditBoxPtr box_;
    UIButtonPtr photoBtn_, submitBtn_;
    std::shared_ptr<UIListView> list_;
    std::shared_ptr<engine::Node> emptyView_;
    engine::SpritePtr preview_;
    std::string attachment_;
    bool attached_ = false;
    // Shared with the messages under way, which finish after a close.
    std::shared_ptr<TimeoutNotice> notice_ = std::make_shared<TimeoutNotice>();
};

}  // namespace rdv
