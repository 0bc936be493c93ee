/*
 * Builds a small panel with two server rows, a field for the test device id and two buttons.
 * Choosing a row moves the mark and sends EVT_SERVER_SET at once, without waiting for the save
 * button, which concerns only the id. The id lives in two places, qz().Const->imei for the running
 * program and KEY_TEST_IMEI in the stored state, and both save and clear write the two together.
 */
#include "app/module/login/ServerSetPopup.h"

#include "app/Qz.h"
#include "app/common/Const.h"
#include "app/common/GameState.h"
#include "core/utils/PushCenter.h"
#include "engine/Director.h"
#include "engine/Label.h"

namespace rdv {

namespace {
constexpr float ROW_TEST_Y = 170;
constexpr float ROW_RELEASE_Y = 90;
constexpr float SQUARE_X = -150;
constexpr float IMEI_LABEL_Y = 10;
constexpr float IMEI_INPUT_Y = -45;
constexpr float BUTTON_Y = -180;
constexpr float BUTTON_X = 95;
// Two blue buttons side by side inside the 400 px panel.
constexpr float BUTTON_SCALE = 0.85f;

std::shared_ptr<engine::Label> whiteLabel(const std::string& text, float size) {
    auto label = engine::Label::create(text, "", size);
    label->setTextColor({255, 255, 255, 255});
    return label;
}
}  // namespace

// The corners lie around the node's own origin, so setPosition places the square's centre: a half
// side of 15 draws from -15 to 15 on both axes.
std::shared_ptr<engine::DrawNode> ServerSetPopup::createSquare(float halfSide) {
    auto square = engine::DrawNode::create();
    const engine::Color4F white{1, 1, 1, 1};
    const float h = halfSide;
    square->drawLine({-h, -h}, {h, -h}, white);
    square->drawLine({h, -h}, {h, h}, white);
    square->drawLine({h, h}, {-h, h}, white);
    square->drawLine({-h, h}, {-h, -h}, white);
    return square;
}

ServerSetPopup::ServerSetPopup() : Panel({WIDTH, HEIGHT}, std::string(ResTable::Common_popup_bg_middle)) {
    setName("ServerSetPopup");
    addChoiceRow(TEST_SERVER, "Test Server", ROW_TEST_Y);
    addChoiceRow(RELEASE_SERVER, "Release Server", ROW_RELEASE_Y);

    auto imeiLabel = whiteLabel("set imei:", 28);
    imeiLabel->setAnchorPoint({0, 0.5f});
    // x is -150 - 15 = -165, which lines the label's left edge up with the left edge of the
    // squares above.
    imeiLabel->setPosition(SQUARE_X - SQUARE_HALF_SIDE, IMEI_LABEL_Y);
    imeiLabel->setName("imeiLabel");
    addChild(imeiLabel);

    EditBoxOptions input;
    input.fontSize = 24;
    input.maxLength = 190;
    input.size = engine::Size{190, 0};
    input.placeHolder = "input imei";
    input.fontColor = EditBoxColor{255, 255, 255};
    input.holderColor = EditBoxColor{255, 0, 0};
    imeiInput_ = EditBox::create(std::move(input));
    imeiInput_->setPosition(-95, IMEI_INPUT_Y);
    imeiInput_->setName("imeiInput");
    addChild(imeiInput_);

    // The click callback copies `this` and the member pointer, so it does not depend on this local
    // lambda, which ends with the constructor.
    auto button = [this](const char* caption, const char* name, float x, void (ServerSetPopup::*action)()) {
        UIButtonOptions o;
        o.normal = std::string(ResTable::common_btn_blue_mid);
        o.text = caption;
        o.textSize = 32;
        o.textColor = engine::Color3B::WHITE();
        o.scale = BUTTON_SCALE;
        o.callback = [this, action](UIButton&) { (this->*action)(); };
        auto b = UIButton::create(std::move(o));
        b->setPosition(x, BUTTON_Y);
        b->setName(name);
        addChild(b);
    };
    button("保存", "saveBtn", -BUTTON_X, &ServerSetPopup::save);
    button("清除IMEI", "clearBtn", BUTTON_X, &ServerSetPopup::clear);

    // An empty stored id means none is set, so the running value is dropped as well. A stored one
    // only fills the field here; qz().Const->imei is left as it is until save or clear.
    std::string stored = qz().GameState->getString(Const::KEY_TEST_IMEI, "");
    if (stored.empty()) {
        qz().Const->imei.reset();
    } else {
        imeiInput_->setText(stored);
    }
}

// The mark sits on the square's centre and starts hidden, so a new popup shows neither server as
// chosen until a row is tapped. The caption begins at x -150 + 30 = -120, 15 to the right of the
// square's edge.
void ServerSetPopup::addChoiceRow(int server, const std::string& caption, float y) {
    auto square = createSquare(SQUARE_HALF_SIDE);
    square->setPosition(SQUARE_X, y);
    addChild(square);
    auto mark = engine::Sprite::create(MARK);
    mark->setPosition(SQUARE_X, y);
    mark->setVisible(false);
    addChild(mark);
    (server == TEST_SERVER ? testMark_ : releaseMark_) = mark;

    auto label = whiteLabel(caption, 28);
    label->setAnchorPoint({0, 0.5f});
    label->setPosition(SQUARE_X + 2 * SQUARE_HALF_SIDE, y);
    addChild(label);

    UIButtonOptions o;
    o.normal = CHOICE_BTN;
    // Only the touch's end counts; the button keeps its size throughout.
    o.isNeedAnim = 1;
    o.callback = [this, server](UIButton&) { choose(server); };
    auto b = UIButton::create(std::move(o));
    b->setPosition(130, y);
    b->setName(server == TEST_SERVER ? "testServerBtn" : "releaseServerBtn");
    addChild(b);
}

// In a window 720 high the centre lands at (210, 445). The 400 by 500 panel then keeps 10 from the
// left edge and 25 from the top.
void ServerSetPopup::show() {
    engine::Size win = engine::Director::getInstance()->getWinSize();
    showPanel_({.at = {AT_X, win.height - BELOW_TOP}});
}

bool ServerSetPopup::isMarked(int server) const {
    return (server == TEST_SERVER ? testMark_ : releaseMark_)->isVisible();
}

// Both marks are set from the same id, so at most one is visible. The event goes out on every tap,
// also when the row is already marked.
void ServerSetPopup::choose(int server) {
    testMark_->setVisible(server == TEST_SERVER);
    releaseMark_->setVisible(server == RELEASE_SERVER);
    PushCenter::pushEvent(EventNameTable::EVT_SERVER_SET, server);
}

// The field's text is taken as it stands, without trimming or a check of its form. It counts at
// once through qz().Const->imei, and the stored copy fills the field of the next popup.
void ServerSetPopup::save() {
    std::string text = imeiInput_->getText();
    qz().Const->imei = text;
    qz().GameState->putString(Const::KEY_TEST_IMEI, text);
    hidePanel_();
}

// Takes effect without a save. The stored "" is what the constructor reads as no id.
void ServerSetPopup::clear() {
    qz().Const->imei.reset();
    qz().GameState->putString(Const::KEY_TEST_IMEI, "");
    imeiInput_->setText("");
}

}  // namespace rdv
