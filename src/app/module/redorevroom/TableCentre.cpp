/*
 * Draws and animates the middle of the table: the dealer, the tip button, the pot, the dealer
 * button, the stake and the middle tip. Stake, dealer seat and pot are written to RoomInfo before
 * their nodes are touched, so the model is current even where a node is not drawn. The dealer's
 * animations share one tag: a new one replaces the running one, and each ends in banker_anim,
 * which starts the idle wait again. The constructor loads the sprite sheets and dispose releases
 * them, so the nodes belong between the two.
 */
#include "app/module/redorevroom/TableCentre.h"

#include "app/Qz.h"
#include "app/common/MoneyUtil.h"
#include "app/common/Res.h"
#include "app/module/redorevroom/common/RedorevRes.h"
#include "app/module/redorevroom/model/RoomInfo.h"
#include "app/module/redorevroom/util/RedorevUtil.h"
#include "app/module/redorevroom/util/RoomSheets.h"
#include "app/module/redorevroom/util/RoomSocket.h"
#include "app/module/redorevroom/views/RoomViewPosition.h"
#include "core/net/SocketProtocol.h"
#include "core/util/JsonField.h"
#include "core/util/SchedulerPool.h"
#include "engine/Actions.h"
#include "engine/Animation.h"

namespace rdv {

namespace {

using P = SocketProtocol;
using engine::Vec2;

// The tag of the running move of the dealer button, replaced by the next one.
constexpr int SLIDE_TAG = 0x5d1;

}  // namespace

TableCentre::TableCentre() { RoomSheets::load(SHEETS); }

void TableCentre::dispose() { RoomSheets::release(SHEETS); }

void TableCentre::createNodes() {
    auto& layer = ctx->layers.roomNode;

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
    // A touch on the heart also goes on to the nodes beneath it.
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
    // Anchored at its left edge, the text grows away from the title whatever its length: beside a
    // title 200 wide it starts at x 108.
    blindText->setAnchorPoint({0, 0.5f});
    blindText->setPosition(tableTitle->getContentSize().width / 2 + 8, tableTitle->getPositionY());
    layer->addChild(blindText);

    // The idle loop needs dealerImg and returns without it, so it starts only after the nodes are
    // made.
    banker_anim();
}

void TableCentre::enterRoomInfo(const Json& reply) {
    updateSmallBet(fieldIf<long long>(reply, "smallbet"));
    // On entry the button is put straight on its spot, with no slide.
    updateDSeat(fieldIf<int>(reply, "dSeatId"), false);
    updateTotalPots(field<long long>(reply, "totalBet", 0));
}

void TableCentre::updateSmallBet(std::optional<long long> blindBet) {
    // A missing stake counts as 1; the model then holds that 1, and the tip button sends it as the
    // fee.
    const long long boot = blindBet.value_or(1);
    RoomInfo::getInstance().setSmallBet(boot);
    if (blindText) blindText->setString(MoneyUtil::splitMoney(MoneyUtil::formatGold(boot)));
}

void TableCentre::updateDSeat(std::optional<int> dSeatId, bool needAnim) {
    // A missing seat is stored as -1, and any negative one returns before the icon is touched.
    RoomInfo::getInstance().setDSeatId(dSeatId.value_or(-1));
    if (!dSeatId || *dSeatId < 0) return;
    const int spot = RedorevUtil::getFixSeatId(*dSeatId);
    if (spot >= 0) showDIcon(spot, needAnim);
}

void TableCentre::showDIcon(int fixSeatId, bool needAnim) {
    // The index is checked against the table of positions here, because the cast below would turn
    // a negative one into a huge offset.
    if (fixSeatId < 0 || fixSeatId >= static_cast<int>(RoomViewPosition::RDPosition.size())) return;
    const Vec2 spot = RoomViewPosition::RDPosition[static_cast<std::size_t>(fixSeatId)];
    dIcon->setVisible(true);
    // A slide still running would carry the icon on after setPosition, or compete with the new
    // move, so it is stopped in both cases.
    dIcon->stopActionByTag(SLIDE_TAG);
    if (!needAnim) {
        dIcon->setPosition(spot);
        return;
    }
    auto move = engine::EaseSineOut::create(engine::MoveTo::create(D_ICON_TIME, spot));
    move->setTag(SLIDE_TAG);
    dIcon->runAction(move);
}

void TableCentre::updateTotalPots(long long totalPots) {
    RoomInfo::getInstance().setTotalPots(totalPots);
    setPots(totalPots);
}

void TableCentre::setPots(long long potsNum) {
    if (!potBg) return;
    // The amount and the heap are built anew on each call, so the old ones must go first or they
    // would pile up. At 0 they are still built, but the hidden background hides them with it.
    potBg->removeAllChildren();
    potBg->setVisible(potsNum != 0);
    const engine::Size size = potBg->getContentSize();
    auto amount = engine::Label::create(RedorevUtil::moneyText(potsNum), "", 30);
    amount->setName("potText");
    amount->setTextColor({255, 255, 255, 255});
    amount->setPosition(110, size.height / 2);
    potBg->addChild(amount);
    auto heap = engine::Sprite::create(MoneyUtil::isGoldGame() ? RedorevRes::potCoinHeap : RedorevRes::potCoinChipHeap);
    heap->setName("potHeap");
    heap->setPosition(size.width / 2 - 80, size.height / 2 + 6);
    potBg->addChild(heap);
}

void TableCentre::clearTable() {
    if (potBg) potBg->setVisible(false);
    updateTotalPots(0);
}

void TableCentre::countDownTips(const Json& sec) {
    // Anything but a number is ignored before the timer is touched, so a countdown already running
    // goes on.
    if (!sec.is_number()) return;
    // The count is shared because the timer's lambda outlives this call. Starting from 3, the tip
    // shows 3 at once, then 2 and 1 on the next two ticks; the third tick hides it and ends the
    // loop.
    auto left = std::make_shared<long long>(sec.get<long long>());
    auto show = [this](long long n) {
        tipsMiddle(RedorevUtil::text("GAME_START_COUNTDOWN_FMT") + std::to_string(n) +
                   RedorevUtil::text("GAME_START_COUNTDOWN_FMT_1"));
    };
    show(*left);
    auto& pool = *ctx->timers;
    // The earlier countdown is ended first, since two loops would write their numbers to the same
    // label.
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

void TableCentre::tipsMiddle(const std::string& str, std::optional<float> sec) {
    // The tip's nodes are made on first use and kept; later calls only change the text and show
    // them again.
    if (!middleBg) {
        middleBg = engine::Sprite::create(RedorevRes::tip_mid_bg);
        middleBg->setName("middleBg");
        middleBg->setPosition(0, 50);
        ctx->layers.roomNode->addChild(middleBg);
        middleTip = engine::Label::create("", "", 24);
        middleTip->setName("middleTip");
        middleTip->setTextColor({180, 179, 179, 255});
        middleTip->setPosition(middleBg->getContentSize().width / 2, middleBg->getContentSize().height / 2);
        middleBg->addChild(middleTip);
    }
    middleTip->setString(str);
    middleBg->setVisible(true);
    middleTip->setVisible(true);
    if (sec) ctx->timers->delayCall([this](SchedulerPool&) { hideTipsMiddle(); }, *sec);
}

void TableCentre::hideTipsMiddle() {
    // Hiding the background is enough, as the label is its child.
    if (middleBg) middleBg->setVisible(false);
}

void TableCentre::dealHeartEvent() {
    // The fee is the stake the model holds at the moment of the tap, not the one from when the
    // button was made.
    ctx->outlet.send(P::CLI_REWAED_DEALER, {{"uid", RoomSocket::ownUid()}, {"fee", RoomInfo::getInstance().getSmallBet()}});
}

void TableCentre::playDealer(const std::string& prefix, int frames, float frameTime, unsigned loops) {
    dealerImg->stopActionByTag(DEALER_TAG);
    auto animation = engine::Animation::createWithNumberedFrames(prefix, 1, frames, ".png", frameTime, loops);
    // After the last frame control returns to banker_anim, so the idle blink resumes. Stopping the
    // sequence by its tag drops that callback too, and the animation replacing it brings its own.
    auto play = engine::Sequence::create(
        {engine::Animate::create(animation), engine::CallFunc::create([this] { banker_anim(); })});
    play->setTag(DEALER_TAG);
    dealerImg->runAction(play);
}

void TableCentre::banker_anim() {
    if (!dealerImg) return;
    dealerImg->stopActionByTag(DEALER_TAG);
    // Both bounds are included, and the wait is drawn again for each round; that is why the
    // sequence calls this method again at its end instead of repeating itself with one fixed wait.
    std::uniform_int_distribution<int> wait(IDLE_MIN_SECONDS, IDLE_MAX_SECONDS);
    auto blink = engine::Animation::createWithNumberedFrames("redorev_deyes_", 1, BLINK_FRAMES, ".png",
                                                             BLINK_FRAME_TIME);
    auto idle = engine::Sequence::create({engine::DelayTime::create(static_cast<float>(wait(idleRandom_))),
                                          engine::Animate::create(blink),
                                          engine::CallFunc::create([this] { banker_anim(); })});
    idle->setTag(DEALER_TAG);
    dealerImg->runAction(idle);
}

void TableCentre::bank_head_anim() {
    // The frame time is one second divided by the number of frames, so the movement lasts one
    // second however many frames it has.
    if (dealerImg) playDealer("redorev_head_", HEAD_FRAMES, 1.0f / HEAD_FRAMES, 1);
}

void TableCentre::bank_click_table_anim() {
    // The frames run twice before the idle blink returns.
    if (dealerImg) playDealer("redorev_click", CLICK_FRAMES, CLICK_FRAME_TIME, 2);
}

}  // namespace rdv
