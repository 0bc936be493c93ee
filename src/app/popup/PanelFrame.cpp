#include "app/popup/PanelFrame.h"

#include "app/common/Res.h"

namespace rdv {

std::shared_ptr<engine::Label> PanelFrame::dress(Panel& panel, const std::string& title) {
    auto label = engine::Label::create(title, "", TITLE_SIZE);
    label->setAnchorPoint({0.5f, 0.5f});
    label->setPosition(0, panel.height() / 2 - 40);
    label->setName("title");
    panel.addChild(label);
    panel.addClose(panel.width() / 2 - CLOSE_SIZE / 2, panel.height() / 2 - CLOSE_SIZE / 2, {CLOSE_SIZE, CLOSE_SIZE},
                   CLOSE);
    return label;
}

std::shared_ptr<engine::Label> PanelFrame::addText(Panel& panel, const std::string& name, const std::string& text,
                                                   float y, float size) {
    auto label = engine::Label::create(text, "", size, {panel.width() - 80, 0}, engine::TextHAlignment::CENTER,
                                       engine::TextVAlignment::CENTER);
    label->setAnchorPoint({0.5f, 0.5f});
    label->setPosition(0, y);
    label->setName(name);
    panel.addChild(label);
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

UIButtonPtr PanelFrame::addTapArea(engine::Node& parent, const std::string& name, engine::Size size, engine::Vec2 at,
                                   std::function<void()> onTap) {
    UIButtonOptions o;
    o.normal = std::string(ResTable::Common_Blank);
    o.isNeedAnim = 1;
    o.callback = [onTap = std::move(onTap)](UIButton&) {
        if (onTap) onTap();
    };
    auto area = UIButton::create(std::move(o));
    area->setScale9Enabled(true);
    area->setContentSize(size);
    area->setSwallowTouches(false);
    area->setPosition(at);
    area->setName(name);
    parent.addChild(area);
    return area;
}

}  // namespace rdv
