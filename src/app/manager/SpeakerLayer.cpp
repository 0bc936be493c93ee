#include "app/manager/SpeakerLayer.h"

#include "app/common/Res.h"
#include "app/Qz.h"
#include "core/util/SchedulerPool.h"
#include "core/Poker.h"
#include "engine/Actions.h"
#include "engine/DrawNode.h"
#include "engine/Sprite.h"

namespace rdv {

namespace {

// A see-through button of the given size that takes the touches on it and does nothing with them.
UIButtonPtr blankButton(engine::Size size, const std::string& name) {
    UIButtonOptions o;
    o.normal = std::string(ResTable::Common_Blank);
    o.callback = [](UIButton&) {};
    auto button = UIButton::create(std::move(o));
    button->setScale9Enabled(true);
    button->setContentSize(size);
    button->setSwallowTouches(true);
    button->setName(name);
    return button;
}

}  // namespace

SpeakerLayer::SpeakerLayer(const std::optional<std::string>& title, const std::optional<std::string>& msg,
                           std::optional<long long> uid, Callback callback)
    : Panel({WIDTH, HEIGHT}, std::string(laba_bg), true), callback(std::move(callback)) {
    setName("SpeakerLayer");
    // Taps on the bar stop here rather than reaching the scene below.
    auto bar = blankButton({WIDTH, HEIGHT}, "speakerBar");
    bar->setPosition(0, 0);
    addChild(bar);

    auto stencil = engine::DrawNode::create();
    const engine::Color4F clear(0, 0, 0, 0);
    stencil->drawPolygon({{CLIP_X, CLIP_Y},
                          {CLIP_X + CLIP_WIDTH, CLIP_Y},
                          {CLIP_X + CLIP_WIDTH, CLIP_Y + CLIP_HEIGHT},
                          {CLIP_X, CLIP_Y + CLIP_HEIGHT}},
                         clear, 0, clear);
    rectNode = engine::ClippingNode::create(stencil);
    rectNode->setName("speakerClip");
    addChild(rectNode);

    auto horn = blankButton({HORN_WIDTH, HORN_HEIGHT}, "speakerHorn");
    horn->setPosition(-WIDTH / 2 + HORN_WIDTH / 2, 0);
    auto icon = engine::Sprite::create(std::string(ResTable::speaker_icon));
    icon->setPosition(HORN_WIDTH / 2, HORN_HEIGHT / 2);
    horn->addChild(icon);
    addChild(horn);

    addContent(title, msg, uid);
}

void SpeakerLayer::addContent(const std::optional<std::string>& titleText, const std::optional<std::string>& msgText,
                              std::optional<long long> /*uid*/) {
    if (!titleText || !msgText) {
        removeTextPanel();
        finish();
        return;
    }
    removeTextPanel();
    auto holder = engine::Scale9Sprite::create(std::string(ResTable::Common_Blank));
    holder->setContentSize({CLIP_WIDTH, CLIP_HEIGHT});
    holder->setPosition(0, 0);
    holder->setName("speakerText");
    rectNode->addChild(holder);
    textPanel = holder;

    title = engine::Label::create(*titleText, "", TEXT_SIZE);
    title->setAnchorPoint({0, 0.5f});
    title->setPosition(0, CLIP_HEIGHT / 2);
    title->setName("speakerTitle");
    holder->addChild(title);
    content = engine::Label::create(*msgText, "", TEXT_SIZE);
    content->setAnchorPoint({0, 0.5f});
    content->setPosition(title->getContentSize().width, CLIP_HEIGHT / 2);
    content->setName("speakerContent");
    holder->addChild(content);

    totalLenth = title->getContentSize().width + content->getContentSize().width;
    times = 0;
    playTextMoveAnim();
}

void SpeakerLayer::playTextMoveAnim() {
    auto holder = textPanel.lock();
    if (!holder) return;
    std::vector<engine::FiniteActionPtr> steps;
    if (times == 0) steps.push_back(engine::DelayTime::create(FIRST_PASS_DELAY));
    steps.push_back(engine::MoveBy::create(totalLenth / 100 * SECONDS_PER_100_PIXELS, {-(totalLenth + 2), 0}));
    // The holder is this ticker's descendant: its actions end with the ticker.
    steps.push_back(engine::CallFunc::create([this] { onPassEnd(); }));
    holder->runAction(engine::Sequence::create(std::move(steps)));
}

void SpeakerLayer::onPassEnd() {
    ++times;
    if (times == 1) {
        // From the right: the holder's left edge just inside the clip's right edge.
        if (auto holder = textPanel.lock()) holder->setPositionX(CLIP_WIDTH);
        totalLenth += CLIP_WIDTH;
        playTextMoveAnim();
        return;
    }
    std::weak_ptr<engine::Node> self = weak_from_this();
    qz().SchedulerPool->delayCall(
        [self](SchedulerPool&) {
            auto node = self.lock();
            // A ticker that went with its scene (or was hidden) meanwhile ends nothing: its line was
            // dropped, and the scene entry has already moved the queue on.
            if (!node || !node->isRunning()) return;
            auto& layer = static_cast<SpeakerLayer&>(*node);
            layer.removeTextPanel();
            layer.finish();
        },
        END_DELAY);
}

void SpeakerLayer::removeTextPanel() {
    poker().safeRemoveNode(textPanel);
    textPanel.reset();
}

void SpeakerLayer::finish() {
    auto run = callback;
    if (run) run();
}

}  // namespace rdv
