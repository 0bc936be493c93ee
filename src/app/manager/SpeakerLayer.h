#pragma once
// The loudspeaker ticker: a 696 x 58 bar whose line (title, then message, in one row) scrolls in
// from the middle and out at the left, then once more from the right edge, before the callback
// runs. It is a Panel without closing strips that never goes on the popup stack; the manager puts
// it on the scene itself.
//
// One line lasts 2 + L x 0.013 + (L + 666) x 0.013 + 1.1 seconds, L being the width of title and
// message together: 2 s of rest, the first pass at 100 pixels per 1.3 s, the second over the clip's
// width more, and 1.1 s before the callback. A line without a title or a message ends at once.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/pokerUI/Panel.h"
#include "engine/ClippingNode.h"
#include "engine/Label.h"
#include "engine/Scale9Sprite.h"

namespace rdv {

class SpeakerLayer : public Panel {
public:
    using Callback = std::function<void()>;

    static constexpr const char* laba_bg = "resource/hall/laba_bg.png";
    static constexpr float WIDTH = 696;
    static constexpr float HEIGHT = 58;
    // The clip, from the ticker's centre.
    static constexpr float CLIP_X = -275;
    static constexpr float CLIP_Y = -25;
    static constexpr float CLIP_WIDTH = 666;
    static constexpr float CLIP_HEIGHT = 58;
    static constexpr float HORN_WIDTH = 120;
    static constexpr float HORN_HEIGHT = 60;
    static constexpr float TEXT_SIZE = 24;
    static constexpr float FIRST_PASS_DELAY = 2;
    static constexpr float SECONDS_PER_100_PIXELS = 1.3f;
    static constexpr float END_DELAY = 1.1f;

    // Starts the line at once (addContent); the sender's id is not used by the ticker.
    SpeakerLayer(const std::optional<std::string>& title, const std::optional<std::string>& msg,
                 std::optional<long long> uid, Callback callback);

    void addContent(const std::optional<std::string>& title, const std::optional<std::string>& msg,
                    std::optional<long long> uid);
    // One pass of the text holder to the left, over the current distance.
    void playTextMoveAnim();

    // The current line's holder and labels, while there is one.
    engine::Scale9SpritePtr getTextPanel() const { return textPanel.lock(); }
    const engine::LabelPtr& getTitle() const { return title; }
    const engine::LabelPtr& getContent() const { return content; }
    const std::shared_ptr<engine::ClippingNode>& getRectNode() const { return rectNode; }
    int getTimes() const { return times; }
    float getTotalLenth() const { return totalLenth; }

private:
    void onPassEnd();
    void removeTextPanel();
    // Runs the callback from a copy: the callback may remove this ticker.
    void finish();

    Callback callback;
    int times = 0;
    std::shared_ptr<engine::ClippingNode> rectNode;
    std::weak_ptr<engine::Scale9Sprite> textPanel;
    engine::LabelPtr title, content;
    float totalLenth = 0;
};

using SpeakerLayerPtr = std::shared_ptr<SpeakerLayer>;

}  // namespace rdv
