/*
 * Builds the title, close mark, labels, buttons and links that panels place around their own
 * content. Each helper creates a widget, adds it to the given parent and returns it, so the parent
 * keeps it alive and the caller may adjust it or drop the result. Links are put together from the
 * label and tap area helpers.
 */
#include "app/popup/PanelFrame.h"

#include "app/common/Res.h"
#include "engine/DrawNode.h"

namespace rdv {

std::shared_ptr<engine::Label> PanelFrame::dress(Panel& panel, const std::string& title) {
    auto label = engine::Label::create(title, "", TITLE_SIZE);
    label->setAnchorPoint({0.5f, 0.5f});
    label->setPosition(0, panel.height() / 2 - 40);
    label->setName("title");
    panel.addChild(label);
    // Half the mark's size in from both edges puts it flush in the corner: on a panel of 1011 by
    // 603 it is placed at (470.5, 266.5).
    panel.addClose(panel.width() / 2 - CLOSE_SIZE / 2, panel.height() / 2 - CLOSE_SIZE / 2, {CLOSE_SIZE, CLOSE_SIZE},
                   CLOSE);
    return label;
}

std::shared_ptr<engine::Label> PanelFrame::addText(Panel& panel, const std::string& name, const std::string& text,
                                                   float y, float size) {
    // The width is fixed and the height of 0 lets the text wrap onto as many lines as it needs.
    // With the centre anchor it grows equally above and below y.
    auto label = engine::Label::create(text, "", size, {panel.width() - 80, 0}, engine::TextHAlignment::CENTER,
                                       engine::TextVAlignment::CENTER);
    label->setAnchorPoint({0.5f, 0.5f});
    label->setPosition(0, y);
    label->setName(name);
    panel.addChild(label);
    return label;
}

std::shared_ptr<engine::Label> PanelFrame::addLabel(engine::Node& parent, const std::string& text, engine::Vec2 at,
                                                    float size, float anchorX) {
    auto label = engine::Label::create(text, "", size);
    label->setAnchorPoint({anchorX, 0.5f});
    label->setPosition(at);
    parent.addChild(label);
    return label;
}

UIButtonPtr PanelFrame::addButton(Panel& panel, const std::string& name, const std::string& caption, engine::Vec2 at,
                                  std::function<void()> onTap, const std::string& picture) {
    auto button = UIButton::createCaptioned(picture, caption, 30, std::move(onTap));
    button->setSwallowTouches(false);
    button->setPosition(at);
    button->setName(name);
    panel.addChild(button);
    return button;
}

UIButtonPtr PanelFrame::addLink(engine::Node& parent, const std::string& name, const std::string& text, engine::Vec2 at,
                                engine::Size tapSize, std::function<void()> onTap, float size) {
    constexpr engine::Color3B LINK_GREEN{60, 200, 90};
    auto label = addLabel(parent, text, at, size);
    label->setColor(LINK_GREEN);
    // The underline must match the drawn text, so the width is read after the label exists. A
    // label 120 wide at x 100 gets a line from 40 to 160.
    const float half = label->getContentSize().width / 2;
    auto underline = engine::DrawNode::create();
    // The line is drawn in the parent's coordinates, not the label's. It lies 0.6 of the font size
    // under the text's centre, 14.4 for size 24. Color4F takes parts from 0 to 1, hence the
    // division by 255.
    underline->drawLine({at.x - half, at.y - size * 0.6f}, {at.x + half, at.y - size * 0.6f},
                        engine::Color4F{LINK_GREEN.r / 255.f, LINK_GREEN.g / 255.f, LINK_GREEN.b / 255.f, 1});
    parent.addChild(underline);
    return addTapArea(parent, name, tapSize, at, std::move(onTap));
}

UIButtonPtr PanelFrame::addTapArea(engine::Node& parent, const std::string& name, engine::Size size, engine::Vec2 at,
                                   std::function<void()> onTap) {
    UIButtonOptions o;
    o.normal = std::string(ResTable::Common_Blank);
    o.isNeedAnim = 1;
    // The wrapper drops the button argument, which onTap does not take, and lets an empty onTap
    // pass as a tap that does nothing.
    o.callback = [onTap = std::move(onTap)](UIButton&) {
        if (onTap) onTap();
    };
    auto area = UIButton::create(std::move(o));
    // Scale-nine mode lets the blank picture stretch to the wanted size, so the touch area does
    // not depend on the picture's own size.
    area->setScale9Enabled(true);
    area->setContentSize(size);
    area->setSwallowTouches(false);
    area->setPosition(at);
    area->setName(name);
    parent.addChild(area);
    return area;
}

}  // namespace rdv
