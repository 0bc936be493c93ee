/*
 * Builds five hidden buttons once, then relabels, shows and slides them as turns come and go, and
 * turns taps into requests sent through the context's outlet. A turn enters through showOperBtn,
 * which settles the labels and the raise flag before it moves anything; hideOperBtn and clear take
 * the bar away again. Bet amounts are not kept here: labels and taps both read them from RoomInfo
 * at the moment they need them. `ctx` must be set and createNodes must have run before a turn is
 * shown or hidden, since those methods use the buttons directly.
 */
#include "app/module/redorevroom/RoomActionBar.h"

#include "app/common/Res.h"
#include "app/module/redorevroom/common/RedorevRes.h"
#include "app/module/redorevroom/model/RoomInfo.h"
#include "app/module/redorevroom/util/RedorevUtil.h"
#include "app/module/redorevroom/util/RoomSocket.h"
#include "app/module/redorevroom/views/RoomViewPosition.h"
#include "core/net/SocketProtocol.h"
#include "core/util/JsonField.h"
#include "engine/Actions.h"

namespace rdv {

namespace {

using P = SocketProtocol;
using engine::Vec2;

// The tag of the running slide of a bar button, replaced by the next one.
constexpr int SLIDE_TAG = 0x5d1;

}  // namespace

void RoomActionBar::createNodes() { initOperBtn(); }

// The bar leaves with its slide of SLIDE_OUT_TIME, while the see button vanishes at once.
void RoomActionBar::clear() {
    hideOperBtn();
    hideSeeCardBtn();
}

// Makes one bar button, hidden on its resting spot. `index` runs from 1 to 4; it picks spot index
// - 1 and comes back in onBarTap, so the switch there must follow the same numbering.
UIButtonPtr RoomActionBar::barButton(int index, const std::string& picture, std::optional<std::string> disabled,
                                   const std::string& label) {
    UIButtonOptions o;
    o.normal = picture;
    o.disable = std::move(disabled);
    o.popModel = true;
    o.text = label;
    o.textSize = 30;
    o.offset = {0, 4};
    // A large amount shrinks its label rather than running over the button's edges.
    o.fitMargin = BAR_LABEL_MARGIN;
    // Captures a plain `this`, so the bar has to outlive its buttons.
    o.callback = [this, index](UIButton&) { onBarTap(index); };
    auto button = UIButton::create(std::move(o));
    button->setName("operBtn" + std::to_string(index));
    button->setVisible(false);
    button->setPosition(RoomViewPosition::OperBtnPosition[static_cast<std::size_t>(index - 1)]);
    ctx->layers.roomNode->addChild(button);
    return button;
}

void RoomActionBar::initOperBtn() {
    operBtn[1] = barButton(1, std::string(ResTable::room_red_btn), std::nullopt, RedorevUtil::text("FOLD"));
    operBtn[2] = barButton(2, std::string(ResTable::room_red_btn), std::string(ResTable::room_disable_btn),
                           RedorevUtil::text("SIDE_SHOW"));
    // The two bet buttons start without a label, because theirs carries an amount that
    // updateBetBtnString writes for each turn.
    operBtn[3] = barButton(3, std::string(ResTable::room_yellow_btn), std::nullopt, "");
    operBtn[4] = barButton(4, std::string(ResTable::room_orange_btn), std::nullopt, "");

    UIButtonOptions see;
    see.normal = RedorevRes::see_btn;
    see.popModel = true;
    see.text = RedorevUtil::text("SEE");
    see.textSize = 24;
    // The tap sends a request and leaves the button showing; setSeeBtnVisible or clear takes it
    // away later.
    see.callback = [this](UIButton&) { ctx->outlet.send(P::CLI_REDOREV_SEE_CARD, {{"uid", RoomSocket::ownUid()}}); };
    seeCardBtn = UIButton::create(std::move(see));
    seeCardBtn->setName("seeCardBtn");
    seeCardBtn->setVisible(false);
    // The fifth spot, next after the four that the bar uses as 0 to 3.
    seeCardBtn->setPosition(RoomViewPosition::OperBtnPosition[4]);
    ctx->layers.roomNode->addChild(seeCardBtn);
}

void RoomActionBar::onBarTap(int index) {
    const RoomInfo& model = RoomInfo::getInstance();
    const long long uid = RoomSocket::ownUid();
    switch (index) {
        // A fold is the same command as a bet, told apart by `ptype`: 1 here with no money, 2 in
        // reqBet.
        case 1: ctx->outlet.send(P::CLI_REDOREV_ACTION, {{"uid", uid}, {"ptype", 1}, {"money", 0LL}}); break;
        case 2:
            // The button was enabled from the turn message's `vsNum`; at the tap the model is
            // asked, and if it allows neither kind of show nothing is sent.
            if (model.isMCanShow() || model.isMCanSideShow()) ctx->outlet.send(P::CLI_REDOREV_VS_USER, {{"uid", uid}});
            break;
        case 3: reqBet(model.getMContinueBet()); break;
        case 4: reqBet(model.getMRaiseBet()); break;
        default: break;
    }
}

void RoomActionBar::showOperBtn(const Json& pack) {
    // Without `vsNum` a null value is passed on, which disables the show button.
    updateShowBtnStatus(pack.contains("vsNum") ? pack["vsNum"] : Json());
    const bool seen = field<bool>(pack, "isSeen", false);
    // Has to come before the loop: it sets operBtn4ForceHide, which decides there whether button 4
    // appears.
    updateBetBtnString(seen);
    setSeeBtnVisible(!seen);
    for (int k = 1; k <= 4; ++k) {
        auto& button = operBtn[static_cast<std::size_t>(k)];
        button->setVisible(k != 4 || !operBtn4ForceHide);
        // A slide-out of the last turn may still be running; left alone, its closing Hide would
        // take the button away during this turn.
        button->stopActionByTag(SLIDE_TAG);
        const Vec2 spot = RoomViewPosition::OperBtnPosition[static_cast<std::size_t>(k - 1)];
        button->setPosition(spot.x, RoomViewPosition::BOTTOM_EDGE - BAR_LIFT);
        // The times run from 0.25 + 0.125 * 3 = 0.625 s for button 1 down to 0.25 s for button 4.
        auto slide = engine::EaseSineOut::create(engine::MoveTo::create(slideInTime(k), spot));
        slide->setTag(SLIDE_TAG);
        button->runAction(slide);
    }
}

void RoomActionBar::hideOperBtn() {
    for (int k = 1; k <= 4; ++k) {
        auto& button = operBtn[static_cast<std::size_t>(k)];
        button->stopActionByTag(SLIDE_TAG);
        // A hidden button stays where it is: it slides in from below at the next turn anyway.
        if (!button->isVisible()) continue;
        const Vec2 below{button->getPositionX(), RoomViewPosition::BOTTOM_EDGE - BAR_LIFT};
        auto slide = engine::Sequence::create(
            {engine::EaseBackOut::create(engine::MoveTo::create(SLIDE_OUT_TIME, below)), engine::Hide::create()});
        slide->setTag(SLIDE_TAG);
        button->runAction(slide);
    }
}

void RoomActionBar::updateShowBtnStatus(const Json& status) {
    auto& button = *operBtn[2];
    // Any value that is not a number counts as no show. 2 gives an enabled SHOW, 1 an enabled
    // SIDE_SHOW, and everything else disables the button.
    const auto vsNum = status.is_number() ? std::optional<long long>(status.get<long long>()) : std::nullopt;
    if (vsNum == 2 || vsNum == 1) {
        button.setButtonEnabled(true);
        button.setButtonLabelString(RedorevUtil::text(vsNum == 2 ? "SHOW" : "SIDE_SHOW"));
    } else {
        // Disabling brings back the label the button was made with.
        button.setButtonEnabled(false);
    }
}

void RoomActionBar::updateBetBtnString(bool isSeen) {
    const RoomInfo& model = RoomInfo::getInstance();
    operBtn[3]->setButtonLabelString(RedorevUtil::text(isSeen ? "CHAAL" : "BLIND") + " " +
                                     RedorevUtil::moneyText(model.getMContinueBet()));
    operBtn[4]->setButtonLabelString(RedorevUtil::text("RAISE") + " " + RedorevUtil::moneyText(model.getMRaiseBet()));
    if (model.getTableInfo().chaalLimit) operBtn4ForceHide = model.isRaiseAboveChaalLimit();
    // Seeing mid-turn doubles the raise: one the server would refuse goes at once, not at the
    // next turn, since its tap would be refused without a word to the player.
    if (operBtn4ForceHide) operBtn[4]->setVisible(false);
}

void RoomActionBar::setSeeBtnVisible(bool visible) {
    if (visible)
        showSeeCardBtn();
    else
        hideSeeCardBtn();
}

void RoomActionBar::showSeeCardBtn() { seeCardBtn->setVisible(true); }
void RoomActionBar::hideSeeCardBtn() { seeCardBtn->setVisible(false); }

// Relies on the model already knowing whether the player has looked, which
// RoomEntryHandlers::enterRoom records before it replays the hand.
void RoomActionBar::inGameReconnectInfo(const Json&) {
    setSeeBtnVisible(!RoomInfo::getInstance().isUserSeeCard(RoomSocket::ownUid()));
}

void RoomActionBar::reqBet(long long betMoney) {
    ctx->outlet.send(P::CLI_REDOREV_ACTION, {{"uid", RoomSocket::ownUid()}, {"ptype", 2}, {"money", betMoney}});
}

// Answers another player's side-show request; on the wire agreement is 0 and refusal is 1.
void RoomActionBar::respVsUser(bool isAgree) {
    ctx->outlet.send(P::CLI_REDOREV_VS_USER_REP, {{"uid", RoomSocket::ownUid()}, {"op", isAgree ? 0 : 1}});
}

}  // namespace rdv
