#pragma once
// The prize table of a gold-win ranking: five rows of rank ranges and their prizes, with the
// ranking's rules scrolling under them. Shown without the dimmer over the ranking list; a tap
// beside it closes it.
#include <memory>
#include <string>
#include <vector>

#include "app/pokerUI/Panel.h"
#include "core/util/Json.h"
#include "engine/Label.h"

namespace rdv {

class ActivityHelpPop3 : public Panel {
public:
    static constexpr float WIDTH = 746;
    static constexpr float HEIGHT = 416;
    static constexpr int ROWS = 5;
    static constexpr engine::Vec2 SHIFT = {103, -72};
    static constexpr const char* BACKGROUND = "image/activity/reward_detail_bg.png";

    // `details` holds `rewardList`: entries with `ranking` [first, last] and `desc`.
    ActivityHelpPop3(engine::Vec2 offsets, const Json& details, const std::string& ruleContent);
    void show() override;

    // Row i's rank range: the first rank alone when both are equal, else "first-last"; "" for an
    // entry without two ranks.
    static std::string rankRange(const Json& entry);
    const std::vector<std::shared_ptr<engine::Label>>& rankCells() const { return ranks_; }
    const std::vector<std::shared_ptr<engine::Label>>& prizeCells() const { return prizes_; }
    const std::shared_ptr<engine::Label>& ruleLabel() const { return rule_; }

private:
    engine::Vec2 offsets_;
    std::vector<std::shared_ptr<engine::Label>> ranks_, prizes_;
    std::shared_ptr<engine::Label> rule_;
};

}  // namespace rdv
