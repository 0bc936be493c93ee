#pragma once
// The player's profile in the gold lobby, opened by its head button: the avatar (replaced as in the
// lobby's own profile), the uid with its copy link, the gold balance with the link to the coin
// records, and the gold split into the part that may be withdrawn (`isGiveGold` of "User-info")
// and the part deposited that may only be played, each with a help bubble; the withdraw link opens
// the withdraw page. The total is read when the popup is built and the two parts once, from the
// reply; none follows later changes. It shares its class name with the lobby's profile, so it
// lives in the gold namespace.
#include <memory>

#include "app/pokerUI/Panel.h"
#include "app/popup/AvatarEditor.h"
#include "core/http/TimeoutNotice.h"
#include "engine/Label.h"

namespace rdv::gold {

class UserInfoPopup : public Panel {
public:
    static constexpr float WIDTH = 1011;
    static constexpr float HEIGHT = 603;
    static constexpr float AVATAR_SIZE = 170;
    static constexpr const char* DIVIDER = "resource/goldinfo/divider.png";

    // The two parts for a reply's withdrawable gold and the gold held (hundredths): the texts of
    // the withdrawable and deposited rows; the deposited one stays empty when the withdrawable
    // part is larger than the gold.
    struct Parts {
        std::string withdrawable, deposited;
        bool operator==(const Parts&) const = default;
    };
    static Parts partsOf(const Json& isGiveGold, long long gold);

    UserInfoPopup();
    ~UserInfoPopup() override;
    // Modal, its centre 4 below the screen's.
    void show() override;
    // "User-info": the two parts.
    void onShowed() override;
    // Closes an open help bubble.
    void onClearPopup() override;

    AvatarEditor& avatarEditor() { return *avatarEditor_; }
    const std::shared_ptr<engine::Label>& totalLabel() const { return total_; }
    const std::shared_ptr<engine::Label>& depositedLabel() const { return deposited_; }
    const std::shared_ptr<engine::Label>& withdrawableLabel() const { return withdrawable_; }

private:
    void buildRows();
    // A row's caption, gold icon and amount label.
    std::shared_ptr<engine::Label> addGoldRow(const char* key, float y, const std::string& amount);

    std::shared_ptr<engine::Label> total_, deposited_, withdrawable_;
    // Shared with the avatar changes under way, whose replies may come after the popup closed.
    std::shared_ptr<TimeoutNotice> updateNotice_ = std::make_shared<TimeoutNotice>();
    std::unique_ptr<AvatarEditor> avatarEditor_;
};

}  // namespace rdv::gold
