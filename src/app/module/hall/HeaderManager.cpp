/*
 * Builds the lobby's feature icons and the gold tile, shows or hides them from the flags in Const,
 * and opens the popups behind them. createNodes has to run before the rest has any nodes to work
 * on. After a switch reply the controller calls isShowTopIcons, initPositon and playItemInAnim in
 * that order, because the layout counts the icons that are visible at that moment. The icons are
 * held both in icons_ and as children of the header layer, in one common order. The first-purchase
 * sheet is shared by all instances through a static count of holders.
 */
#include "app/module/hall/HeaderManager.h"

#include "app/Qz.h"
#include "app/bridge/NativeBridge.h"
#include "app/common/Const.h"
#include "app/common/GameState.h"
#include "app/manager/PlayerManager.h"
#include "app/module/umeng/UmengUtil.h"
#include "app/module/activity/ActivityPopup.h"
#include "app/module/hall/HallContext.h"
#include "app/module/store/AlmsPopup.h"
#include "app/module/store/DailiMallPopup.h"
#include "app/module/store/FirstPay.h"
#include "app/module/store/PointsMallPopup.h"
#include "app/pokerUI/SkeletalView.h"
#include "core/Poker.h"
#include "core/util/JsonField.h"
#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/ErrorHandler.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"

namespace rdv {

namespace {

// Zero-based indexes into icons_, in the order createNodes fills it. The enum, that list and
// ICON_COUNT have to change together.
enum Icon { FIRSTPAY, PROXY, ALMS, INVITE, ACTIVITY, POINTS };

std::string byLanguage(const char* english, const char* india) {
    return HeaderManager::usesIndiaPictures() ? india : english;
}

std::string almsPicture() { return byLanguage("resource/hall/alms.png", "resource/hall/alms_india.png"); }
std::string invitePicture() {
    return byLanguage("resource/hall/promote_icon.png", "resource/hall/promote_icon_india.png");
}
std::string activityPicture() { return byLanguage("resource/hall/act_icon.png", "resource/hall/act_icon_india.png"); }

}  // namespace

// The sheet is loaded only when the cache lacks it, but each instance counts itself as a holder
// either way, so that every dispose has an increment to match.
HeaderManager::HeaderManager() {
    auto& frames = engine::Director::getInstance()->getSpriteFrameCache();
    if (!frames.isSpriteFramesWithFileLoaded(FIRSTPAY_SHEET)) frames.addSpriteFramesWithFile(FIRSTPAY_SHEET, FIRSTPAY_TEXTURE);
    holdsSheet_ = true;
    ++sheetHolders_;
}

HeaderManager::~HeaderManager() { dispose(); }

// Runs from the controller's dispose and again from the destructor; holdsSheet_ turns the second
// call into nothing, so an instance is counted down once. With two lobbies alive the first dispose
// takes the count from 2 to 1 and leaves the sheet, the second takes it to 0 and frees it.
void HeaderManager::dispose() {
    if (!holdsSheet_) return;
    holdsSheet_ = false;
    if (--sheetHolders_ > 0) return;
    auto* director = engine::Director::getInstance();
    if (!director) return;
    director->getSpriteFrameCache().removeSpriteFramesFromFile(FIRSTPAY_SHEET);
    director->getTextureCache().removeTextureForKey(FIRSTPAY_TEXTURE);
}

bool HeaderManager::goldShowOn(const Json& isGoldShow) { return isGoldShow.is_number() && isGoldShow == 1; }

bool HeaderManager::usesIndiaPictures() { return qz().GameState->getInt(Const::KEY_LANGUAGE, -1) != 0; }

UIButtonPtr HeaderManager::makeIcon(const std::string& name, const std::string& picture,
                                    std::function<void()> onTap) {
    auto button = UIButton::createPicture(picture, std::move(onTap));
    button->setName(name);
    return button;
}

void HeaderManager::createNodes() {
    // Without a context or a header layer nothing is built and icons_ stays empty, which is what
    // the size checks in the other methods test for.
    if (!ctx || !ctx->layers.headerNode) return;
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    auto& layer = *ctx->layers.headerNode;
    icons_ = {
        makeIcon("firstpay", std::string(ResTable::Hall_firstpay_icon),
                 [this] {
                     openFirstPay();
                     qz().PlayerManager->uploadClickEvent("firstPayLogo", Json::object());
                 }),
        makeIcon("proxyBtn", "image/hall/proxy_icon.png", [] { std::make_shared<DailiMallPopup>()->show(); }),
        makeIcon("alms", almsPicture(),
                 [this] {
                     // The flag is cleared along with the dot, otherwise the next isShowTopIcons
                     // would show the dot again.
                     qz().Const->monthCard = 0;
                     if (almsNew_) almsNew_->setVisible(false);
                     std::make_shared<AlmsPopup>()->show();
                 }),
        makeIcon("newInvite", invitePicture(), [this] { onInviteClicked(); }),
        makeIcon("activity", activityPicture(),
                 [this] {
                     qz().Umeng->report(UmengUtil::KUmengActIconClick);
                     onActivityClicked();
                 }),
        makeIcon("pointShow", "resource/hall/points_icon.png", nullptr),
    };
    for (size_t i = 0; i < icons_.size(); ++i) {
        auto& icon = icons_[i];
        if (i == FIRSTPAY) {
            icon->setPosition(100, win.height - 185);
        } else {
            // This is just past the right edge; initPositon later moves these five into the row.
            icon->setPosition(win.width + 19, win.height - ROW_TOP_GAP);
        }
        icon->setVisible(i == PROXY);
        layer.addChild(icon);
    }
    almsNew_ = engine::Sprite::create(std::string(ResTable::Common_new));
    almsNew_->setName("almsNew");
    const engine::Size almsSize = icons_[ALMS]->getContentSize();
    almsNew_->setPosition(almsSize.width / 2 + 40, almsSize.height / 2 + 23);
    almsNew_->setVisible(false);
    // The dot is a child of the month-card icon, not of the layer: it moves and hides with its
    // icon, and the layer keeps the six children that initPositon insists on.
    icons_[ALMS]->addChild(almsNew_);

    // The gold tile stands in the level cards' row, where a fourth card would be.
    auto& top = *ctx->layers.topNode;
    const engine::Vec2 tileAt(win.width / 2 + 461, win.height / 2 - 80);
    // Both tiles stand on the same spot, and isShowTopIcons shows one or the other. This one has
    // no tap handler.
    btnGoldShow1_ = makeIcon("btnGoldShow1", "resource/lobby/item_4.png", nullptr);
    btnGoldShow1_->setPosition(tileAt);
    top.addChild(btnGoldShow1_);
    btnGoldShow2_ = makeIcon("btnGoldShow2", ITEM_GOLD_BG, [] { poker().enterScene("app.scenes.GoldLobbyScene"); });
    btnGoldShow2_->setPosition(tileAt);
    btnGoldShow2_->setVisible(false);
    top.addChild(btnGoldShow2_);
    const engine::Size tile = btnGoldShow2_->getContentSize();
    auto anim = SkeletalView::create();
    anim->playNamed("game_item_4", "game_item_4");
    anim->setPosition(tile.width / 2 + 2, tile.height / 2 - 26);
    btnGoldShow2_->addChild(anim);
    goldTitle_ = engine::Sprite::create(itemGoldTile);
    goldTitleIndia_ = engine::Sprite::create(itemGoldTileIndia);
    // The two titles lie on top of each other; updateLanguage, called below, leaves one of them
    // visible.
    for (const auto& title : {goldTitle_, goldTitleIndia_}) {
        title->setPosition(tile.width / 2, tile.height / 2 + 110);
        btnGoldShow2_->addChild(title);
    }
    updateLanguage();
}

void HeaderManager::isShowTopIcons() {
    // createNodes makes the tiles and the dot together with the icons, so this one check also
    // covers their pointers.
    if (icons_.size() != ICON_COUNT) return;
    const auto& c = *qz().Const;
    icons_[INVITE]->setVisible(c.isChipTree);
    icons_[ACTIVITY]->setVisible(c.isActivity);
    icons_[PROXY]->setVisible(c.isAgency);
    const bool gold = goldShowOn(c.isGoldShow);
    btnGoldShow1_->setVisible(!gold);
    btnGoldShow2_->setVisible(gold);
    icons_[ALMS]->setVisible(c.isAlms);
    icons_[FIRSTPAY]->setVisible(c.isFirstPay);
    almsNew_->setVisible(c.monthCard == 1);
}

// A hidden icon is put on the next free place without using it up, so the visible ones stay
// packed. With a width of 1280 and only agent, invite and activity visible, activity gets x 1190,
// invite 1066 and agent 942; the hidden points icon also sits at 1190 and the hidden month card at
// 942.
void HeaderManager::initPositon() {
    if (!ctx || !ctx->layers.headerNode) return;
    const auto& children = ctx->layers.headerNode->getChildren();
    // The loop tells icons apart by child index alone, so an extra or missing child would move the
    // wrong node.
    if (children.size() != ICON_COUNT)
        throw engine::Error("HeaderManager childNode length must equal to the length of posY");
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    int n = 0;
    // From the sixth down to the second: the first-purchase icon keeps its place.
    for (size_t k = ICON_COUNT; k >= 2; --k) {
        const auto& child = children[k - 1];
        child->setPosition(win.width - ROW_RIGHT_GAP - ROW_SPACING * static_cast<float>(n), win.height - ROW_TOP_GAP);
        if (child->isVisible()) ++n;
    }
}

// Nothing here sets isNeedAnim_ back to false: after one call with true, a later call with false
// still leaves the icons transparent and at 0.8 scale until playItemInAnim runs.
void HeaderManager::resetPosition(bool isNeedAnim) {
    if (isNeedAnim) isNeedAnim_ = true;
    for (const auto& icon : icons_) {
        icon->setOpacity(isNeedAnim_ ? 0 : 255);
        icon->setScale(isNeedAnim_ ? 0.8f : 1.f);
    }
    initPositon();
}

void HeaderManager::playItemInAnim() {
    for (const auto& icon : icons_) {
        // Stopping the old actions first lets a repeated call restart the entrance instead of
        // running two fades on one icon.
        icon->stopAllActions();
        icon->setOpacity(0);
        icon->setScale(0.8f);
        icon->runAction(engine::Spawn::create({engine::FadeIn::create(0.4f), engine::ScaleTo::create(0.25f, 1)}));
    }
}

// The first-purchase icon is outside the row, so changing it needs no new layout.
void HeaderManager::isShowFistPay() {
    if (icons_.size() == ICON_COUNT) icons_[FIRSTPAY]->setVisible(qz().Const->isFirstPay);
}

// Does nothing while the dot does not exist; parseConfig has already stored the value in Const,
// where isShowTopIcons reads it.
void HeaderManager::setAlmsNewVisible(const Json& monthCard) {
    if (almsNew_) almsNew_->setVisible(jsonNumber(monthCard) == 1.0);
}

void HeaderManager::openFirstPay(Callback closeCallback) {
    // The wrapper gives the popup a function it can call even when the icon's tap passed none;
    // calling an empty std::function throws.
    std::make_shared<FirstPay>([closeCallback = std::move(closeCallback)] {
        if (closeCallback) closeCallback();
    })->show();
}

void HeaderManager::onActivityClicked(std::optional<int> index, Callback closeCallback) {
    std::make_shared<ActivityPopup>(index, std::move(closeCallback))->show();
}

void HeaderManager::onPointClicked() { std::make_shared<PointsMallPopup>()->show(); }

void HeaderManager::onInviteClicked() {
    // The handler captures nothing of the header, so a reply may come after the lobby has gone.
    // Without both desc and url nothing is shared.
    qz().PlayerManager->requestInvite("tree", [](const Json& reply) {
        if (!retOk(reply)) return;
        Json info = jsonMember(reply, "info");
        if (!hasField(info, "desc") || !hasField(info, "url")) return;
        qz().Native->socialShare(field<std::string>(info, "title"),
                                 field<std::string>(info, "desc") + " " + field<std::string>(info, "url"));
    });
}

// Swaps pictures in place and leaves positions and the icons' visibility alone, so it can be
// called again after a language change. Before createNodes it has nothing to update.
void HeaderManager::updateLanguage() {
    if (icons_.size() == ICON_COUNT) {
        icons_[ALMS]->updateImage(almsPicture());
        icons_[INVITE]->updateImage(invitePicture());
        icons_[ACTIVITY]->updateImage(activityPicture());
    }
    const bool india = usesIndiaPictures();
    if (goldTitle_) goldTitle_->setVisible(!india);
    if (goldTitleIndia_) goldTitleIndia_->setVisible(india);
}

}  // namespace rdv
