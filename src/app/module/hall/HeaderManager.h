#pragma once
// The lobby's feature icons: a row at the top right of up to four visible icons, placed by which
// of them the server's switches turn on; the first-purchase icon below the player block; and the
// gold-game tile beside the level cards, live (leading to the gold-room list) only while the
// server allows it. It is also the lobby's way into the first-purchase offer, the activity centre
// and the agent list, which the login popup queue and the launch targets open too. Every icon and
// tile ignores taps while a popup is open.
//
// The header layer holds exactly its six icons, in this order: first purchase, agent, month card,
// invite, activity, points (always hidden, holding its place).
#include <functional>
#include <memory>
#include <optional>

#include "app/pokerUI/UIButton.h"
#include "core/util/Json.h"
#include "engine/Sprite.h"

namespace rdv {

struct HallContext;

class HeaderManager {
public:
    using Callback = std::function<void()>;
    static constexpr int ICON_COUNT = 6;
    static constexpr float ROW_RIGHT_GAP = 90;
    static constexpr float ROW_SPACING = 124;
    static constexpr float ROW_TOP_GAP = 65;
    static constexpr const char* ITEM_GOLD_BG = "resource/lobby/item_gold_bg.png";
    static constexpr const char* itemGoldTile = "resource/lobby/item_gold_title.png";
    static constexpr const char* itemGoldTileIndia = "resource/lobby/item_gold_title_india.png";

    // The first-purchase offer's sheet, held while a lobby's header exists.
    static constexpr const char* FIRSTPAY_SHEET = "firstpay_dazhe.plist";
    static constexpr const char* FIRSTPAY_TEXTURE = "firstpay_dazhe.png";

    // Set by the controller's export.
    const HallContext* ctx = nullptr;

    // Loads the first-purchase sheet.
    HeaderManager();
    ~HeaderManager();
    HeaderManager(const HeaderManager&) = delete;
    HeaderManager& operator=(const HeaderManager&) = delete;

    // The six icons off screen at the right (the first-purchase icon at its own place), all but
    // the agent icon hidden; both gold tiles, the inert one shown.
    void createNodes();
    // Each icon's visibility from its switch, the gold tiles from isGoldShow, the month-card dot
    // from monthCard. Moves nothing.
    void isShowTopIcons();
    // Packs the visible icons of the row from the right edge; throws unless the layer holds six.
    void initPositon();
    // Remembers a wish for the fade-in (kept once made), sets the icons' start look, lays them out.
    void resetPosition(bool isNeedAnim = false);
    void playItemInAnim();
    void isShowFistPay();
    void setAlmsNewVisible(const Json& monthCard);
    void isShowPointShop() {}
    void openFirstPay(Callback closeCallback = nullptr);
    // The activity centre at that activity (-1 the gift-code page; none its first tab).
    void onActivityClicked(std::optional<int> index = std::nullopt, Callback closeCallback = nullptr);
    void onPointClicked();
    // The pictures that carry words follow the stored language.
    void updateLanguage();
    // Releases the first-purchase sheet and its texture, once; a lobby made before this one went
    // (a lobby entered from a lobby) keeps them until it goes too.
    void dispose();

    // Whether a switch value opens the gold-game tile: only the number 1.
    static bool goldShowOn(const Json& isGoldShow);
    // Stored language 0 takes the English picture, any other value (or none) the "_india" one.
    static bool usesIndiaPictures();

    const UIButtonPtr& icon(int position) const { return icons_.at(static_cast<size_t>(position - 1)); }
    const engine::SpritePtr& almsNew() const { return almsNew_; }
    const UIButtonPtr& btnGoldShow1() const { return btnGoldShow1_; }
    const UIButtonPtr& btnGoldShow2() const { return btnGoldShow2_; }
    bool isNeedAnim() const { return isNeedAnim_; }

private:
    UIButtonPtr makeIcon(const std::string& name, const std::string& picture, std::function<void()> onTap);
    void onInviteClicked();

    // firstpay, proxyBtn, alms, newInvite, activity, pointShow.
    std::vector<UIButtonPtr> icons_;
    engine::SpritePtr almsNew_;
    UIButtonPtr btnGoldShow1_, btnGoldShow2_;
    engine::SpritePtr goldTitle_, goldTitleIndia_;
    bool isNeedAnim_ = false;
    bool holdsSheet_ = false;
    // How many headers hold the sheet.
    static inline int sheetHolders_ = 0;
};

}  // namespace rdv
