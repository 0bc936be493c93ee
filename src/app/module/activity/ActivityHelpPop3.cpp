/*
 * Lays out a fixed five-row table of rank ranges and prizes from a ranking's details, with a
 * scrolling rule text beneath it. The constructor fills each row through cell() and rankRange()
 * and keeps the labels for the accessors. show() places the panel at the window's centre plus
 * SHIFT and the offsets given at construction.
 */
#include "app/module/activity/ActivityHelpPop3.h"

#include <algorithm>

#include "app/popup/PopupKit.h"
#include "core/util/JsonField.h"
#include "engine/Director.h"
#include "engine/ui/ScrollView.h"

namespace rdv {

namespace {

const engine::Color3B BLUE = {164, 234, 255};

std::shared_ptr<engine::Label> cell(Panel& panel, const std::string& s, float size, engine::Vec2 at,
                                    const std::string& name) {
    auto label = engine::Label::create(s, "", size);
    label->setAnchorPoint({0.5f, 0.5f});
    label->setColor(BLUE);
    label->setPosition(at);
    label->setName(name);
    panel.addChild(label);
    return label;
}

// A string is returned without quotes and an integer without decimals; other values appear as
// their JSON text, so 1.5 gives "1.5".
std::string numberText(const Json& v) {
    if (v.is_string()) return v.get<std::string>();
    if (v.is_number_integer()) return std::to_string(v.get<long long>());
    return v.dump();
}

}  // namespace

std::string ActivityHelpPop3::rankRange(const Json& entry) {
    const Json ranks = jsonMember(entry, "ranking");
    if (!ranks.is_array() || ranks.size() < 2 || ranks[0].is_null() || ranks[1].is_null()) return "";
    const std::string first = numberText(ranks[0]), last = numberText(ranks[1]);
    // The two ranks are compared as numbers, so 3 and "3" are equal and give "3", while 1 and 3
    // give "1-3". std::stod throws on text it cannot read; the catch counts that as 0.
    auto asNumber = [](const Json& v) -> double {
        if (v.is_number()) return v.get<double>();
        try {
            return v.is_string() ? std::stod(v.get<std::string>()) : 0;
        } catch (...) {
            return 0;
        }
    };
    return asNumber(ranks[0]) == asNumber(ranks[1]) ? first : first + "-" + last;
}

ActivityHelpPop3::ActivityHelpPop3(engine::Vec2 offsets, const Json& details, const std::string& ruleContent)
    : Panel({WIDTH, HEIGHT}, std::string(BACKGROUND)), offsets_(offsets) {
    setName("ActivityHelpPop3");
    cell(*this, PopupKit::text("ACTIVITY", "REWARD_DETAIL"), 30, {0, 165}, "title");
    cell(*this, PopupKit::text("ACTIVITY", "RANK"), 20, {-195, 118}, "rankHead");
    cell(*this, PopupKit::text("ACTIVITY", "REWARD"), 20, {125, 118}, "rewardHead");
    const Json list = jsonMember(details, "rewardList");
    for (int i = 0; i < ROWS; ++i) {
        // The table has ROWS rows whatever the list's length: a missing entry becomes a null Json,
        // and entries past the fifth are not shown. The rows sit at y 80, 40, 0, -40 and -80.
        const Json entry = list.is_array() && static_cast<size_t>(i) < list.size() ? list[i] : Json();
        const float y = 80 - 40.f * i;
        ranks_.push_back(cell(*this, rankRange(entry), 20, {-194, y}, "rank" + std::to_string(i)));
        prizes_.push_back(cell(*this, field<std::string>(entry, "desc"), 20, {126, y}, "prize" + std::to_string(i)));
    }
    auto scroll = engine::ScrollView::create({660, 80});
    scroll->setAnchorPoint({0.5f, 0.5f});
    scroll->setPosition(5, -154);
    scroll->setName("ruleScroll");
    addChild(scroll);
    rule_ = engine::Label::create(ruleContent, "", 16, {580, 0});
    rule_->setColor(BLUE);
    rule_->setAnchorPoint({0.5f, 1});
    rule_->setName("rule");
    // A short rule still fills the 80-high view, so that its top anchor puts it at the upper edge;
    // a longer one makes the container taller and scrolls.
    const float h = std::max(rule_->getContentSize().height, 80.f);
    scroll->setInnerContainerSize({660, h});
    rule_->setPosition(330, h);
    scroll->getInnerContainer()->addChild(rule_);
    scroll->jumpToTop();
}

void ActivityHelpPop3::show() {
    const auto win = engine::Director::getInstance()->getWinSize();
    showPanel_({.modal = false,
                .at = {win.width / 2 + SHIFT.x + offsets_.x, win.height / 2 + SHIFT.y + offsets_.y}});
}

}  // namespace rdv
