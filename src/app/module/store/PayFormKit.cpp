/*
 * Places the shared parts of the payment popups on a panel whose coordinates start at its centre,
 * so the frame runs from -332 to 332 across and from -213 to 213 upward. The helpers add children
 * to the panel they are given and keep no state of their own. Captions all start at LABEL_X, and
 * the caller chooses only the height of a line.
 */
#include "app/module/store/PayFormKit.h"

#include <cmath>

#include "app/Qz.h"
#include "app/popup/PanelFrame.h"
#include "app/util/Util.h"
#include "core/util/JsonField.h"
#include "engine/Director.h"
#include "engine/Sprite.h"

namespace rdv {

namespace {

const EditBoxColor INPUT_COLOR{255, 255, 255};
const EditBoxColor HINT_COLOR{150, 150, 170};
constexpr float INPUT_W = 340;
constexpr float INPUT_H = 46;

// Compares with six ASCII characters instead of calling std::isspace, whose behaviour is undefined
// for a negative char, which a UTF-8 byte can be.
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

}  // namespace

std::string PayFormKit::amountText(const Json& item) {
    const double price = field<double>(item, "price");
    // The division is done in double, so ceil still sees the fraction: 15500 gives 15.5 and then
    // "16K", while 15000 stays "15K".
    const auto thousands = static_cast<long long>(std::ceil(price / 1000));
    return Util::getCurrency(field<std::string>(item, "currency")) + " " + std::to_string(thousands) + "K";
}

void PayFormKit::dress(Panel& panel, const std::string& title) {
    // They stand over the shop with nothing modal between: a tap on them must not reach it.
    panel.backGround()->setSwallowTouches(true);
    auto picture = engine::Sprite::create(title);
    picture->setName("titlePicture");
    picture->setPosition(0, HEIGHT / 2 - 40);
    panel.addChild(picture);
    panel.addClose(WIDTH / 2 - PanelFrame::CLOSE_SIZE / 2, HEIGHT / 2 - PanelFrame::CLOSE_SIZE / 2,
                   {PanelFrame::CLOSE_SIZE, PanelFrame::CLOSE_SIZE}, PanelFrame::CLOSE);
}

std::shared_ptr<engine::Label> PayFormKit::addLine(Panel& panel, const std::string& label, const std::string& name,
                                                   const std::string& value, float y, float valueSize) {
    auto caption = engine::Label::create(label, "", FONT);
    caption->setAnchorPoint({0, 0.5f});
    caption->setPosition(LABEL_X, y);
    panel.addChild(caption);
    auto shown = engine::Label::create(value, "", valueSize);
    shown->setName(name);
    shown->setAnchorPoint({0, 0.5f});
    // The value starts where the measured caption ends, so a longer label pushes it right: a
    // caption 100 wide puts it at -282 + 100 + 20 = -162.
    shown->setPosition(LABEL_X + caption->getContentSize().width + GAP, y);
    panel.addChild(shown);
    return shown;
}

void PayFormKit::addPayerLine(Panel& panel, const Json& item, const Json& info, float y) {
    addLine(panel, "Nama:", "payerName", field<std::string>(info, "name"), y);
    auto amount = engine::Label::create(amountText(item), "", FONT);
    amount->setName("amount");
    // Anchored at its right edge, the amount ends at x = 282 and grows leftward, with the same
    // margin of 50 that LABEL_X leaves on the left.
    amount->setAnchorPoint({1, 0.5f});
    amount->setPosition(WIDTH / 2 - 50, y);
    panel.addChild(amount);
}

std::shared_ptr<EditBox> PayFormKit::addInput(Panel& panel, const std::string& label, const std::string& name,
                                              const std::string& placeHolder, const std::string& text, float y,
                                              bool phone) {
    auto caption = engine::Label::create(label, "", FONT);
    caption->setAnchorPoint({0, 0.5f});
    caption->setPosition(LABEL_X, y);
    panel.addChild(caption);
    EditBoxOptions o;
    o.fontSize = FONT;
    o.size = engine::Size{INPUT_W, INPUT_H};
    o.maxLength = INPUT_MAX;
    o.placeHolder = placeHolder;
    o.fontColor = INPUT_COLOR;
    o.holderColor = HINT_COLOR;
    o.scale9Image = std::string(INPUT_BG);
    o.scale9ImageSize = engine::Size{INPUT_W + 16, INPUT_H};
    o.imageOffset = engine::Vec2{INPUT_W / 2, 0};
    if (phone) o.inputMode = engine::EditBox::InputMode::PHONE_NUMBER;
    auto box = EditBox::create(std::move(o));
    box->setName(name);
    // Fixed, unlike the value in addLine, so that the boxes of a form line up whatever their
    // captions. A caption wider than 222 would reach from -282 into the box's position.
    box->setPosition(-60, y);
    box->setText(text);
    panel.addChild(box);
    return box;
}

// Two indexes close in from both ends: "  Ani " stops at 2 and 5 and gives "Ani". The from < to
// bound ends the scan on a text of blanks only, which gives an empty string.
std::string PayFormKit::trimmed(const std::string& text) {
    size_t from = 0, to = text.size();
    while (from < to && isBlank(text[from])) ++from;
    while (to > from && isBlank(text[to - 1])) --to;
    return text.substr(from, to - from);
}

void PayFormKit::showRaised(Panel& panel) {
    const auto size = engine::Director::getInstance()->getVisibleSize();
    panel.showPanel_({.modal = false, .at = {size.width / 2, size.height / 2 + 4}});
}

}  // namespace rdv
