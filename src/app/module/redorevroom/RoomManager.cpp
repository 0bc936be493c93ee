#include "app/module/redorevroom/RoomManager.h"

#include "app/Qz.h"
#include "app/common/MoneyUtil.h"
#include "app/common/Res.h"
#include "app/module/redorevroom/RedorevRoomScene.h"
#include "app/module/redorevroom/common/RedorevRes.h"
#include "app/module/redorevroom/model/RoomInfo.h"
#include "app/module/redorevroom/util/RedorevUtil.h"
#include "app/module/redorevroom/util/RoomSheets.h"
#include "app/module/redorevroom/util/RoomSocket.h"
#include "app/module/redorevroom/views/RoomViewPosition.h"
#include "app/popup/PopupKit.h"
#include "core/net/SocketProtocol.h"
#include "core/util/JsonField.h"
#include "engine/Actions.h"
#include "engine/Animation.h"

namespace rdv {

namespace {

using P = SocketProtocol;
using engine::Vec2;

// Tags of the running move of a bar button or the dealer button, replaced by the next one.
constexpr int SLIDE_TAG = 0x5d1;

long long ownUid() { return qz().PlayerManager->getUid(); }

std::string text(const char* key) { return PopupKit::text("REDOREV", key); }


}  // namespace

RoomManager::RoomManager() { RoomSheets::load(SHEETS); }

std::string RoomManager::moneyText(long long amount) const {
    return MoneyUtil::splitMoneyForThree(MoneyUtil::formatGold(amount));
}

void RoomManager::createNodes() {
    auto& layer = ctx->scene->nodes.roomNode;

    dealerImg = engine::Sprite::create("#redorev_deyes_1.png");
    dealerImg->setName("dealerImg");
    dealerImg->setPosition(8, RoomViewPosition::TOP_EDGE - 130);
    layer->addChild(dealerImg);

    UIButtonOptions tip;
    tip.normal = std::string(ResTable::Common_room_heart);
    tip.popModel = true;
    tip.text = "TIP";
    tip.textSize = 24;
    tip.callback = [this](UIButton&) { dealHeartEvent(); };
    heart = UIButton::create(std::move(tip));
    // The caption lies over the heart's white sign: a dark outline makes it read on white and red.
    heart->getLabel()->enableOutline({110, 16, 16, 255}, 2);
    heart->setName("heart");
    heart->setSwallowTouches(false);
    heart->setPosition(-97, RoomViewPosition::TOP_EDGE - 96);
    layer->addChild(heart);

    potBg = engine::Sprite::create(RedorevRes::potBg);
    potBg->setName("potBg");
    potBg->setPosition(RoomViewPosition::PotPosition);
    potBg->setVisible(false);
    layer->addChild(potBg);

    dIcon = engine::Sprite::create(RedorevRes::d_icon);
    dIcon->setName("dIcon");
    dIcon->setVisible(false);
    layer->addChild(dIcon);

    tableTitle = engine::Sprite::create(RedorevRes::table_title);
    tableTitle->setName("tableTitle");
    tableTitle->setPosition(0, tableTitle->getContentSize().height / 2 + 4);
    layer->addChild(tableTitle);

    blindText = engine::Label::create("", "", 24);
    blindText->setName("blindText");
    blindText->setTextColor({0, 0, 0, 255});
    blindText->setOpacity(40);
    blindText->setAnchorPoint({0, 0.5f});
    blindText->setPosition(tableTitle->getContentSize().width / 2 + 8, tableTitle->getPositionY());
    layer->addChild(blindText);

    initOperBtn();
    banker_anim();
}

void RoomManager::enterRoomInfo(const Json& reply) {
    updateSmallBet(fieldIf<long long>(reply, "smallbet"));
    updateDSeat(fieldIf<int>(reply, "dSeatId"), false);
    updateTotalPots(field<long long>(reply, "totalBet", 0));
}

void RoomManager::dispose() {
    RoomInfo::getInstance().reset();
    RoomSheets::release(SHEETS);
    qz().SchedulerPool->clearAll();
}

// ---------------------------------------------------------------- the action bar

UIButtonPtr RoomManager::barButton(int index, const std::string& picture, std::optional<std::string> disabled,
                                   const std::string& label) {
    UIButtonOptions o;
    o.normal = picture;
    o.disable = std::move(disabled);
    o.popModel = true;
    o.text = label;
    o.textSize = 30;
    o.offset = {0, 4};
    o.callback = [this, index](UIButton&) { onBarTap(index); };
    auto button = UIButton::create(std::move(o));
    button->setName("operBtn" + std::to_string(index));
    button->setVisible(false);
    button->setPosition(RoomViewPosition::OperBtnPosition[static_cast<std::size_t>(index - 1)]);
    ctx->scene->nodes.roomNode->addChild(button);
    return button;
}

void RoomManager::initOperBtn() {
    operBtn[1] = barButton(1, std::string(ResTable::room_red_btn), std::nullopt, text("FOLD"));
    operBtn[2] = barButton(2, std::string(ResTable::room_red_btn), std::string(ResTable::room_disable_btn),
                           text("SIDE_SHOW"));
    operBtn[3] = barButton(3, std::string(ResTable::room_yellow_btn), std::nullopt, "");
    operBtn[4] = barButton(4, std::string(ResTable::room_orange_btn), std::nullopt, "");

    UIButtonOptions see;
    see.normal = RedorevRes::see_btn;
    see.popModel = true;
    see.text = text("SEE");
    see.textSize = 24;
    see.callback = [](UIButton&) {
        if (auto* socket = RoomSocket::connected())
            socket->send(socket->createPacketBuilder(P::CLI_REDOREV_SEE_CARD).setParameter("uid", ownUid()).build());
    };
    seeCardBtn = UIButton::create(std::move(see));
    seeCardBtn->setName("seeCardBtn");
    seeCardBtn->setVisible(false);
    seeCardBtn->setPosition(RoomViewPosition::OperBtnPosition[4]);
    ctx->scene->nodes.roomNode->addChild(seeCardBtn);
}

void RoomManager::onBarTap(int index) {
    auto* socket = RoomSocket::connected();
    if (!socket) return;
    const RoomInfo& model = RoomInfo::getInstance();
    switch (index) {
        case 1:
            socket->send(socket->createPacketBuilder(P::CLI_REDOREV_ACTION)
                             .setParameter("uid", ownUid())
                             .setParameter("ptype", 1)
                             .setParameter("money", 0LL)
                             .build());
            break;
        case 2:
            if (model.isMCanShow() || model.isMCanSideShow())
                socket->send(socket->createPacketBuilder(P::CLI_REDOREV_VS_USER).setParameter("uid", ownUid()).build());
            break;
        case 3: reqBet(model.getMContinueBet()); break;
        case 4: reqBet(model.getMRaiseBet()); break;
        default: break;
    }
}

void RoomManager::showOperBtn(const Json& pack) {
    updateShowBtnStatus(pack.contains("vsNum") ? pack["vsNum"] : Json());
    const bool seen = field<bool>(pack, "isSeen", false);
    updateBetBtnString(seen);
    setSeeBtnVisible(!seen);
    for (int k = 1; k <= 4; ++k) {
        auto& button = operBtn[static_cast<std::size_t>(k)];
        button->setVisible(k != 4 || !operBtn4ForceHide);
        button->stopActionByTag(SLIDE_TAG);
        const Vec2 spot = RoomViewPosition::OperBtnPosition[static_cast<std::size_t>(k - 1)];
        button->setPosition(spot.x, RoomViewPosition::BOTTOM_EDGE - BAR_LIFT);
        auto slide = engine::EaseSineOut::create(engine::MoveTo::create(slideInTime(k), spot));
        slide->setTag(SLIDE_TAG);
        button->runAction(slide);
    }
}

void RoomManager::hideOperBtn() {
    for (int k = 1; k <= 4; ++k) {
        auto& button = operBtn[static_cast<std::size_t>(k)];
        button->stopActionByTag(SLIDE_TAG);
        const Vec2 below{button->getPositionX(), RoomViewPosition::BOTTOM_EDGE - BAR_LIFT};
        auto slide = engine::Sequence::create(
            {engine::EaseBackOut::create(engine::MoveTo::create(SLIDE_OUT_TIME, below)), engine::Hide::create()});
        slide->setTag(SLIDE_TAG);
        button->runAction(slide);
    }
}

void RoomManager::updateShowBtnStatus(const Json& status) {
    auto& button = *operBtn[2];
    const auto vsNum = status.is_number() ? std::optional<long long>(status.get<long long>()) : std::nullopt;
    if (vsNum == 2 || vsNum == 1) {
        button.setButtonEnabled(true);
        button.setButtonLabelString(text(vsNum == 2 ? "SHOW" : "SIDE_SHOW"));
    } else {
        // Disabling brings back the label the button was made with.
        button.setButtonEnabled(false);
    }
}

void RoomManager::updateBetBtnString(bool isSeen) {
    const RoomInfo& model = RoomInfo::getInstance();
    operBtn[3]->setButtonLabelString(text(isSeen ? "CHAAL" : "BLIND") + " " + moneyText(model.getMContinueBet()));
    operBtn[4]->setButtonLabelString(text("RAISE") + " " + moneyText(model.getMRaiseBet()));
    if (model.getTableInfo().chaalLimit) operBtn4ForceHide = model.isRaiseAboveChaalLimit();
}

void RoomManager::setSeeBtnVisible(bool visible) {
    if (visible)
        showSeeCardBtn();
    else
        hideSeeCardBtn();
}

void RoomManager::showSeeCardBtn() { seeCardBtn->setVisible(true); }
void RoomManager::hideSeeCardBtn() { seeCardBtn->setVisible(false); }

void RoomManager::inGameReconnectInfo(const Json&) {
    setSeeBtnVisible(!RoomInfo::getInstance().isUserSeeCard(ownUid()));
}

void RoomManager::reqBet(long long betMoney) {
    auto* socket = RoomSocket::connected();
    if (!socket) return;
    socket->send(socket->createPacketBuilder(P::CLI_REDOREV_ACTION)
                     .setParameter("uid", ownUid())
                     .setParameter("ptype", 2)
                     .setParameter("money", betMoney)
                     .build());
}

void RoomManager::respVsUser(bool isAgree) {
    auto* socket = RoomSocket::connected();
    if (!socket) return;
    socket->send(socket->createPacketBuilder(P::CLI_REDOREV_VS_USER_REP)
                     .setParameter("uid", ownUid())
                     .setParameter("op", isAgree ? 0 : 1)
                     .build());
}

// ---------------------------------------------------------------- the table centre

void RoomManager::updateSmallBet(std::optional<long long> blindBet) {
    const long long boot = blindBet.value_or(1);
    RoomInfo::getInstance().setSmallBet(boot);
    if (blindText) blindText->setString(MoneyUtil::splitMoney(MoneyUtil::formatGold(boot)));
}

void RoomManager::updateDSeat(std::optional<int> dSeatId, bool needAnim) {
    RoomInfo::getInstance().setDSeatId(dSeatId.value_or(-1));
    if (!dSeatId || *dSeatId < 0) return;
    const int spot = RedorevUtil::getFixSeatId(*dSeatId);
    if (spot >= 0) showDIcon(spot, needAnim);
}

void RoomManager::showDIcon(int fixSeatId, bool needAnim) {
    if (fixSeatId < 0 || fixSeatId >= static_cast<int>(RoomViewPosition::RDPosition.size())) return;
    const Vec2 spot = RoomViewPosition::RDPosition[static_cast<std::size_t>(fixSeatId)];
    dIcon->setVisible(true);
    dIcon->stopActionByTag(SLIDE_TAG);
    if (!needAnim) {
        dIcon->setPosition(spot);
        return;
    }
    auto move = engine::EaseSineOut::create(engine::MoveTo::create(D_ICON_TIME, spot));
    move->setTag(SLIDE_TAG);
    dIcon->runAction(move);
}

void RoomManager::updateTotalPots(long long totalPots) {
    RoomInfo::getInstance().setTotalPots(totalPots);
    setPots(totalPots);
}

void RoomManager::setPots(long long potsNum) {
    if (!potBg) return;
    potBg->removeAllChildren();
    potBg->setVisible(potsNum != 0);
    const engine::Size size = potBg->getContentSize();
    auto amount = engine::Label::create(moneyText(potsNum), "", 30);
    amount->setName("potText");
    amount->setTextColor({255, 255, 255, 255});
    amount->setPosition(110, size.height / 2);
    potBg->addChild(amount);
    auto heap = engine::Sprite::create(MoneyUtil::isGoldGame() ? RedorevRes::potCoinHeap : RedorevRes::potCoinChipHeap);
    heap->setName("potHeap");
    heap->setPosition(size.width / 2 - 80, size.height / 2 + 6);
    potBg->addChild(heap);
}

void RoomManager::clearTable() {
    if (potBg) potBg->setVisible(false);
    updateTotalPots(0);
}

void RoomManager::countDownTips(const Json& sec) {
    if (!sec.is_number()) return;
    auto left = std::make_shared<long long>(sec.get<long long>());
    auto show = [this](long long n) {
        tipsMiddle(text("GAME_START_COUNTDOWN_FMT") + std::to_string(n) + text("GAME_START_COUNTDOWN_FMT_1"));
    };
    show(*left);
    auto& pool = *qz().SchedulerPool;
    pool.clear(countdownTimer_);
    countdownTimer_ = pool.loopCall(
        [this, left, show](SchedulerPool&, int) {
            if (--*left > 0) {
                show(*left);
                return true;
            }
            hideTipsMiddle();
            return false;
        },
        1);
}

void RoomManager::tipsMiddle(const std::string& str, std::optional<float> sec) {
    if (!middleBg) {
        middleBg = engine::Sprite::create(RedorevRes::tip_mid_bg);
        middleBg->setName("middleBg");
        middleBg->setPosition(0, 50);
        ctx->scene->nodes.roomNode->addChild(middleBg);
        middleTip = engine::Label::create("", "", 24);
        middleTip->setName("middleTip");
        middleTip->setTextColor({180, 179, 179, 255});
        middleTip->setPosition(middleBg->getContentSize().width / 2, middleBg->getContentSize().height / 2);
        middleBg->addChild(middleTip);
    }
    middleTip->setString(str);
    middleBg->setVisible(true);
    middleTip->setVisible(true);
    if (sec) qz().SchedulerPool->delayCall([this](SchedulerPool&) { hideTipsMiddle(); }, *sec);
}

void RoomManager::hideTipsMiddle() {
    if (middleBg) middleBg->setVisible(false);
}

void RoomManager::dealHeartEvent() {
    auto* socket = RoomSocket::connected();
    if (!socket) return;
    socket->send(socket->createPacketBuilder(P::CLI_REWAED_DEALER)
                     .setParameter("uid", ownUid())
                     .setParameter("fee", RoomInfo::getInstance().getSmallBet())
                     .build());
}

void RoomManager::playDealer(const std::string& prefix, int frames, float frameTime, unsigned loops) {
    dealerImg->stopActionByTag(DEALER_TAG);
    auto animation = engine::Animation::createWithNumberedFrames(prefix, 1, frames, ".png", frameTime, loops);
    auto play = engine::Sequence::create(
        {engine::Animate::create(animation), engine::CallFunc::create([this] { banker_anim(); })});
    play->setTag(DEALER_TAG);
    dealerImg->runAction(play);
}

void RoomManager::banker_anim() {
    if (!dealerImg) return;
    dealerImg->stopActionByTag(DEALER_TAG);
    std::uniform_int_distribution<int> wait(IDLE_MIN_SECONDS, IDLE_MAX_SECONDS);
    auto blink = engine::Animation::createWithNumberedFrames("redorev_deyes_", 1, BLINK_FRAMES, ".png",
                                                             BLINK_FRAME_TIME);
    auto idle = engine::Sequence::create({engine::DelayTime::create(static_cast<float>(wait(idleRandom_))),
                                          engine::Animate::create(blink),
                                          engine::CallFunc::create([this] { banker_anim(); })});
    idle->setTag(DEALER_TAG);
    dealerImg->runAction(idle);
}

void RoomManager::bank_head_anim() {
    if (dealerImg) playDealer("redorev_head_", HEAD_FRAMES, 1.0f / HEAD_FRAMES, 1);
}

void RoomManager::bank_click_table_anim() {
    if (dealerImg) playDealer("redorev_click", CLICK_FRAMES, CLICK_FRAME_TIME, 2);
}

}  // namespace rdv
