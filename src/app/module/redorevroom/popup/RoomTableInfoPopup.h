#pragma once
// The rules of the table the player sits at, in the top-left corner under the info button: boot,
// the most blind bets, the pot limit and the chaal limit, read once from the room model when the
// panel is made. Any tap anywhere closes it, on the panel too.
#include <memory>
#include <string>
#include <vector>

#include "app/module/redorevroom/model/RoomInfo.h"
#include "app/pokerUI/Panel.h"
#include "engine/Label.h"

namespace rdv {

class RoomTableInfoPopup : public Panel {
public:
    static constexpr float WIDTH = 266;
    static constexpr float HEIGHT = 338;
    static constexpr const char* BG = "resource/commonroom/menu/bg.png";
    static constexpr const char* SEP = "resource/commonroom/menu/sep.png";

    struct Row {
        std::string key;    // the caption with ": "
        std::string value;  // the amount as the table shows it
        bool operator==(const Row&) const = default;
    };

    RoomTableInfoPopup();

    // Not modal, in the top-left corner, without the stack's animation.
    void show() override;
    void onShowPopUp() override;
    bool onRemovePopup(const RemoveFunc& removeFunc) override;

    // The four rows of the rules: amounts in the table's money (hundredths shown as coins at a
    // gold table), the blind count as a plain count.
    static std::vector<Row> initConfig(const RoomInfo::TableInfo& rules);

    const std::vector<Row>& config() const { return config_; }
    const std::vector<std::shared_ptr<engine::Label>>& rows() const { return rows_; }
    const UIButtonPtr& closeLayer() const { return closeLayer_; }

private:
    void createItems();

    std::vector<Row> config_;
    std::vector<std::shared_ptr<engine::Label>> rows_;
    UIButtonPtr closeLayer_;
};

}  // namespace rdv
