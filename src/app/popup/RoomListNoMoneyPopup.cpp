#include "app/popup/RoomListNoMoneyPopup.h"

#include "app/common/MoneyUtil.h"
#include "app/MyApp.h"
#include "app/Qz.h"
#include "app/manager/PlayerManager.h"
#include "app/module/store/MallPopup.h"
#include "app/popup/PopupKit.h"
#include "core/utils/PushCenter.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Scale9Sprite.h"
#include "engine/Sprite.h"

namespace rdv {

namespace {
constexpr float TITLE_SIZE = 38;
constexpr float MESSAGE_SIZE = 30;
constexpr float MESSAGE_WIDTH = 680;
constexpr float BUTTON_TEXT_SIZE = 32;
constexpr float CLOSE_SIZE = 70;
constexpr float BUTTON_X = 200;
constexpr float BUTTON_Y = -182;
// The shop caption moves right to make room for the coin at the button's left.
constexpr float SHOP_CAPTION_SHIFT = 16;
}  // namespace

std::string RoomListNoMoneyPopup::messageFor(int kind, const Json& min_take) {
    if (kind != RoomType && !min_take.is_null()) {
        return PopupKit::text("COMMON", "NOT_ENOUGH_GOLD_1") + MoneyUtil::splitMoneyForThree(min_take) +
               PopupKit::text("COMMON", "NOT_ENOUGH_GOLD_2");
    }
    return PopupKit::text("REDOREV", "WARN_NO_MONEY");
}

bool RoomListNoMoneyPopup::offersAddCash(int kind, int gameId) { return kind == RoomType && MoneyUtil::isGoldGame(gameId); }

RoomListNoMoneyPopup::RoomListNoMoneyPopup(int kind, const Json& min_take)
    : Panel({WIDTH, HEIGHT}, std::string(BG)),
      kind_(kind == RoomType ? RoomType : HallType),
      addCash_(offersAddCash(kind_, hasApp() ? app().gameId : 0)) {
    setName("RoomListNoMoneyPopup");
    auto title = engine::Label::create(PopupKit::text("POPUPFRAME", "TITLE"), "", TITLE_SIZE);
    title->setAnchorPoint({0.5f, 0.5f});
    title->setPosition(0, HEIGHT / 2 - 40);
    title->setName("title");
    addChild(title);

    addClose(WIDTH / 2 - CLOSE_SIZE / 2, HEIGHT / 2 - CLOSE_SIZE / 2, {CLOSE_SIZE, CLOSE_SIZE}, CLOSE);

    auto mask = engine::Scale9Sprite::create(BG_MASK);
    mask->setContentSize({798, 464});
    mask->setPosition(0, -30);
    mask->setName("bgMask");
    addChild(mask);

    auto message = engine::Label::create(messageFor(kind_, min_take), "", MESSAGE_SIZE, {MESSAGE_WIDTH, 0},
                                         engine::TextHAlignment::CENTER, engine::TextVAlignment::CENTER);
    message->setAnchorPoint({0.5f, 0.5f});
    message->setPosition(0, 50);
    message->setName("message");
    addChild(message);

    const bool lobby = kind_ == HallType;
    leftBtn_ = makeButton(BTN_LEFT, PopupKit::text("COMMON", lobby ? "CANCEL" : "EXITROOM"), -BUTTON_X,
                          [this] { onLeft(); });
    leftBtn_->setName(lobby ? "cancelBtn" : "exitRoomBtn");

    rightBtn_ = makeButton(BTN_RIGHT,
                           addCash_ ? PopupKit::text("GOLD_LOBBY", "ADD_CASH") : PopupKit::text("BANKRUPT", "BTN_GO_SHOP"),
                           BUTTON_X, [this] { onRight(); });
    rightBtn_->setName(addCash_ ? "addCashBtn" : "shopBtn");
    if (!addCash_) {
        auto coin = engine::Sprite::create(std::string(ResTable::Hall_top_coin_new));
        coin->setName("coin");
        const engine::Size size = rightBtn_->getContentSize();
        coin->setPosition(coin->getContentSize().width / 2 + 14, size.height / 2);
        rightBtn_->addChild(coin);
        if (const auto& label = rightBtn_->getLabel())
            label->setPosition(label->getPosition() + engine::Vec2(SHOP_CAPTION_SHIFT, 0));
    }
}

UIButtonPtr RoomListNoMoneyPopup::makeButton(const std::string& picture, const std::string& caption, float x,
                                             std::function<void()> onTap) {
    auto button = UIButton::createCaptioned(picture, caption, BUTTON_TEXT_SIZE, std::move(onTap));
    button->setSwallowTouches(false);
    button->setPosition(x, BUTTON_Y);
    addChild(button);
    return button;
}

void RoomListNoMoneyPopup::onLeft() {
    if (kind_ == HallType) {
        hide();
        return;
    }
    PushCenter::pushEvent(EVENT_NAMES.EXIT_ROOM);
}

void RoomListNoMoneyPopup::onRight() {
    // This dialog may be gone by the time the next one is opened.
    const bool addCash = addCash_;
    hide();
    if (addCash) {
        qz().PlayerManager->requestWebPay();
    } else {
        std::make_shared<MallPopup>()->show();
    }
}

void RoomListNoMoneyPopup::show() {
    engine::Size win = engine::Director::getInstance()->getWinSize();
    showPanel_({.at = {win.width / 2, win.height / 2 - 4}});
}

}  // namespace rdv
