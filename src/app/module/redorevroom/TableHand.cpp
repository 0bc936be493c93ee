/*
 * Moves chips and cards through one hand, from the boots to the shared pot. gameStart clears the
 * table and, half a second later, collectMoney flies the boots to the pot; the last boot to land
 * starts the deal. Each later step finds its seat view through TableSeats and does nothing when
 * there is none. Two pieces of state tie the steps together: dealCards_ holds the card backs still
 * in flight, so that clearAll can stop them, and isDividePool_ keeps resetCoinPos away while
 * winnings fly. ctx must be set before the first call.
 */
#include "app/module/redorevroom/TableHand.h"

#include <algorithm>

#include "app/MyApp.h"
#include "app/Qz.h"
#include "engine/Scene.h"
#include "app/manager/SoundManager.h"
#include "app/common/Audio.h"
#include "app/common/MoneyUtil.h"
#include "app/module/redorevroom/RoomAnimManager.h"
#include "app/module/redorevroom/RoomManager.h"
#include "app/module/redorevroom/SeatEffects.h"
#include "app/module/redorevroom/TableSeats.h"
#include "app/module/redorevroom/common/RedorevRes.h"
#include "app/module/redorevroom/model/RoomInfo.h"
#include "app/module/redorevroom/util/RedorevUtil.h"
#include "app/module/redorevroom/util/RoomSocket.h"
#include "app/module/redorevroom/views/RoomViewPosition.h"
#include "core/Poker.h"
#include "core/util/JsonField.h"
#include "core/util/SchedulerPool.h"
#include "engine/Actions.h"
#include "engine/Director.h"

namespace rdv {

// Lays the bet piles again after seats have moved. During a division the batch node carries the
// chips on their way to the winners, and emptying it would take those away, hence the early
// return.
void TableHand::resetCoinPos() {
    if (isDividePool_) return;
    ctx->layers.batchNode->removeAllChildren();
    for (auto& seat : table_.views()) {
        // The bet is read before the coins are cleared, so the new pile gets the old amount
        // whatever clearCoins leaves behind.
        const long long bet = seat->getBet();
        seat->clearCoins();
        seat->posBet(bet);
    }
    ctx->roomManager->updateDSeat(RoomInfo::getInstance().getDSeatId(), false);
}

// The order matters: clearing comes first because it wipes the last hand, and the players must be
// in USER_PLAY before the deal, since dealOrder takes only seats in that state.
void TableHand::gameStart(const Json& message) {
    clearTable();
    table_.changeUserState(RedorevConst::USER_PLAY);
    ctx->roomManager->updateDSeat(RoomInfo::getInstance().getDSeatId(), true);
    // The message is copied into the callback, which runs after the caller's reference may be
    // gone.
    ctx->timers->delayCall([this, message](SchedulerPool&) { collectMoney(message); }, 0.5f);
}

// Sums the boots into the pot and sends one chip per seated payer to the heap. Three boots of 10
// give three chips and a pot of 30, shown only when the chips arrive.
void TableHand::collectMoney(const Json& message) {
    const Json users = field<Json>(message, "users");
    struct Boot {
        SeatView* view;
        long long money;
    };
    std::vector<Boot> boots;
    long long pot = 0;
    if (users.is_array())
        for (const auto& entry : users) {
            // A boot of a player without a seat view is left out; the hand goes on for the others.
            SeatView* view = table_.getSeatByIndex(table_.querySeatIdByUid(field<long long>(entry, "uid", -1)));
            if (!view) continue;
            boots.push_back({view, field<long long>(entry, "money", -1)});
            pot += field<long long>(entry, "betNum");
        }
    // Runs after this method has returned, so it holds the pot by value. The deal order is worked
    // out here and not at the start of the hand, so seat changes during the flight count.
    auto finish = [this, pot] {
        ctx->layers.batchNode->removeAllChildren();
        for (auto& seat : table_.views()) seat->clearCoins();
        ctx->roomManager->updateTotalPots(pot);
        startDeliverCardAnimation(dealOrder());
    };
    // With no chip in flight nothing would call finish later, so it is called at once and the deal
    // still starts.
    if (boots.empty()) {
        finish();
        return;
    }
    const engine::Vec2 target{POT_HEAP.x, POT_HEAP.y + 16};
    for (std::size_t i = 0; i < boots.size(); ++i) {
        boots[i].view->updateMoney(boots[i].money);
        auto chip = RedorevUtil::getCoinTextures(1).front();
        chip->setPosition(TableSeats::spotPosition(boots[i].view->getFixSeatId()));
        chip->setVisible(false);
        ctx->layers.batchNode->addChild(chip);
        // The chips fly together, each for 0.225 seconds, so one of them can speak for all: the
        // last plays the single sound and calls finish on landing.
        const bool last = i + 1 == boots.size();
        std::vector<engine::FiniteActionPtr> steps{engine::Show::create()};
        if (last) steps.push_back(engine::CallFunc::create([] { qz().SoundManager->playSound(AudioTable::REDOREV_MOVECHIPS); }));
        steps.push_back(engine::MoveTo::create(0.18f + 0.045f, target));
        if (last) steps.push_back(engine::CallFunc::create(finish));
        chip->runAction(engine::Sequence::create(steps));
    }
}

// Seat numbers in the order of dealing, beginning with the dealer. With seats 0, 1, 3 and 4
// playing and the dealer at 3, the result is 3, 4, 0, 1. If the dealer is not playing, the order
// starts from the lowest seat.
std::vector<int> TableHand::dealOrder() const {
    std::vector<int> order;
    for (const auto& seat : table_.views())
        if (seat->getUid() >= 0 && seat->getUState() == RedorevConst::USER_PLAY) order.push_back(seat->getIndex());
    auto dealer = std::find(order.begin(), order.end(), RoomInfo::getInstance().getDSeatId());
    if (dealer != order.end()) std::rotate(order.begin(), dealer, order.end());
    return order;
}

// Deals PASSES rounds of one card per player, each card with its own timeline. Fewer than two
// players get no deal, which also keeps the divisions by n below away from zero.
void TableHand::startDeliverCardAnimation(const std::vector<int>& order) {
    const int n = static_cast<int>(order.size());
    if (n < 2) return;
    auto& layer = ctx->layers.animNode;
    const int total = PASSES * n;
    // j counts cards from 1 over all rounds. With four players, card 6 belongs to pass 1 + 5 / 4 =
    // 2 and to order[5 % 4], the second player, after a delay of 5 * 0.3 = 1.5 seconds.
    for (int j = 1; j <= total; ++j) {
        const int pass = 1 + (j - 1) / n;
        SeatView* view = table_.getSeatByIndex(order[static_cast<std::size_t>((j - 1) % n)]);
        auto card = engine::Sprite::create(RedorevRes::cardback);
        card->setPosition(DEAL_POINT);
        card->setVisible(false);
        // The earliest to fly lies on top.
        layer->addChild(card, total - j);
        // Kept here until its timeline ends, so that clearAll can reach a card that has not landed
        // yet.
        dealCards_.push_back(card);

        const int spot = view->getFixSeatId();
        engine::Vec2 to = RoomViewPosition::DeliverCardPosition[static_cast<std::size_t>(spot)];
        // Each pass lands 10 further right, so the third card lies 20 beside the first.
        to.x += static_cast<float>(pass - 1) * 10;
        engine::FiniteActionPtr fly = engine::MoveTo::create(0.37f, to);
        if (view->isOwnSeat()) fly = engine::Spawn::create({fly, engine::ScaleTo::create(0.37f, 1.7f)});
        const bool lastCard = j == total;
        engine::SpritePtr self = card;
        auto timeline = engine::Sequence::create(
            {engine::DelayTime::create(static_cast<float>(j - 1) * 0.3f), engine::Show::create(),
             engine::CallFunc::create([] { qz().SoundManager->playSound(AudioTable::DELIVER_CARD); }),
             std::static_pointer_cast<engine::FiniteTimeAction>(fly), engine::Hide::create(),
             engine::CallFunc::create([view, pass] { view->dealCards(Json(), pass); }), engine::DelayTime::create(0.8f),
             engine::CallFunc::create([this, card = card.get(), lastCard] {
                 // The card is looked up by address because the indexes shift as earlier cards are
                 // erased. The callback holds a plain pointer; a shared one would let the card own
                 // an action that owns the card.
                 auto it = std::find_if(dealCards_.begin(), dealCards_.end(), [card](const auto& c) { return c.get() == card; });
                 if (it != dealCards_.end()) {
                     (*it)->removeFromParent();
                     dealCards_.erase(it);
                 }
                 // Only the end of the whole deal may bring up the see button, and only for an own
                 // seat that is in play.
                 if (!lastCard) return;
                 // A look asked for during the deal has been answered already: the button stays away.
                 if (RoomInfo::getInstance().isUserSeeCard(Json(RoomSocket::ownUid()))) return;
                 for (auto& seat : table_.views())
                     if (seat->isOwnSeat() && seat->getUState() == RedorevConst::USER_PLAY) ctx->roomManager->setSeeBtnVisible(true);
             })});
        // The ease wraps the whole timeline, waits included, so the seconds above fix the sequence
        // of steps rather than exact moments on the clock.
        card->runAction(engine::EaseBackOut::create(timeline));
    }
}

// Full clearing: the seat views first, then the shared state through clearAll, which on its own
// leaves the seats' cards as they are.
void TableHand::clearTable() {
    // A ring of a turn whose end never came (its messages dropped as stale) stops with the table.
    table_.stopAllCountDown();
    for (auto& seat : table_.views()) {
        seat->clearTable();
        // gameOver and vsSideShowCard skip a seat already marked as shown, so the mark must fall
        // before the next hand.
        seat->setIsShow(false);
        seat->clearCoins();
        seat->hideAllEmitters();
    }
    clearAll();
}

void TableHand::clearAll() {
    if (ctx->layers.batchNode) ctx->layers.batchNode->removeAllChildren();
    // The chip whose landing would lower this flag has just been removed, so it is lowered here;
    // otherwise resetCoinPos would stay blocked.
    isDividePool_ = false;
    auto& model = RoomInfo::getInstance();
    model.clearMCards();
    model.setMCardType(0);
    model.setSeeCardUidList({});
    ctx->roomManager->clearTable();
    ctx->animManager->hideWin();
    table_.hideLight();
    // Actions are stopped before the cards go, so no landing callback deals to a cleared table or
    // erases from the list during this loop.
    for (auto& card : dealCards_) {
        card->stopAllActions();
        card->removeFromParent();
    }
    dealCards_.clear();
    effects_.hideWarnIcon();
}

// The own seat is -1 while the player is not seated, which gives no view and no animation.
// TableSeats passes true instead of false when it restores a hand already looked at.
void TableHand::seeCardAnim() {
    if (SeatView* view = table_.getSeatByIndex(RoomInfo::getInstance().getMSeatId())) view->seeCardAnim(false);
}

void TableHand::userfoldCard(int seat) {
    SeatView* view = table_.getSeatByIndex(seat);
    if (!view) return;
    view->foldCard();
    const int spot = view->getFixSeatId();
    // The animation starts from the screen spot, not the server seat, since the table may be
    // turned.
    ctx->animManager->playFoldCardAnim(spot, std::nullopt, PASSES);
}

void TableHand::userAddCoin(int seat, long long amount) {
    if (SeatView* view = table_.getSeatByIndex(seat); view && amount > 0) view->moveBet(amount);
}

// Zero is a real balance and is shown; a negative amount, such as the -1 used for a missing field,
// leaves the figure alone.
void TableHand::updateMoney(int seat, long long amount) {
    if (SeatView* view = table_.getSeatByIndex(seat); view && amount >= 0) view->updateMoney(amount);
}

// An unknown uid becomes seat -1, which has no view, so the update is dropped.
void TableHand::updateMoneyByUid(long long uid, long long money) { updateMoney(table_.querySeatIdByUid(uid), money); }

// Sends every pile to the heap after the delay. Chip k flies 0.18 + 0.07 * k seconds, so the third
// takes 0.32 and the pile trails out instead of moving as a block.
void TableHand::betCoinsToPool(const Json&, float delay) {
    for (auto& seat : table_.views()) {
        const auto& coins = seat->getCoins();
        for (std::size_t k = 0; k < coins.size(); ++k) {
            const auto& chip = coins[k];
            if (!chip->getParent()) continue;
            SeatView* view = seat.get();
            std::vector<engine::FiniteActionPtr> steps{engine::DelayTime::create(delay)};
            // The bet figure drops to zero when the pile leaves, not while it still waits out the
            // delay.
            if (k == 0) steps.push_back(engine::CallFunc::create([view] { view->setBet(0); }));
            steps.push_back(engine::MoveTo::create(0.18f + 0.07f * static_cast<float>(k), POT_HEAP));
            steps.push_back(engine::RemoveSelf::create());
            chip->runAction(engine::Sequence::create(steps));
        }
    }
}

// Flies each winner's chips from the heap and pays the balance when his last chip lands. The flag
// goes up first and comes down with the last chip of the last winner.
void TableHand::dividePool(const Json& message) {
    isDividePool_ = true;
    struct Win {
        SeatView* view;
        long long uid;
        long long winMoney;
        long long money;
    };
    std::vector<Win> wins;
    const Json users = field<Json>(message, "users");
    if (users.is_array())
        for (const auto& entry : users) {
            const long long winMoney = field<long long>(entry, "winMoney");
            if (winMoney <= 0) continue;
            const long long uid = field<long long>(entry, "uid", -1);
            // A winner who has left gets nothing; the winners after him still get theirs.
            SeatView* view = table_.getSeatByIndex(table_.querySeatIdByUid(uid));
            if (!view) continue;
            wins.push_back({view, uid, winMoney, field<long long>(entry, "money", -1)});
        }
    // Without winners no chip would ever lower the flag.
    if (wins.empty()) isDividePool_ = false;
    for (std::size_t w = 0; w < wins.size(); ++w) {
        // Copied, because the landing callback outlives the list.
        const Win win = wins[w];
        const bool lastWinner = w + 1 == wins.size();
        auto chips = RedorevUtil::getCoinTextures(win.winMoney);
        const engine::Vec2 to = TableSeats::spotPosition(win.view->getFixSeatId());
        for (std::size_t k = 0; k < chips.size(); ++k) {
            auto& chip = chips[k];
            chip->setPosition(POT_HEAP);
            chip->setVisible(false);
            ctx->layers.batchNode->addChild(chip);
            // Chip k leaves at 1.5 + 0.01 * k and flies 0.18 + 0.045 * (k + 1) seconds. The first
            // lands at 1.725 and the fifth at 1.945, so the highest k arrives last and can carry
            // the payout.
            std::vector<engine::FiniteActionPtr> steps{engine::DelayTime::create(1.5f + 0.01f * static_cast<float>(k)),
                                                       engine::Show::create()};
            if (k == 0) steps.push_back(engine::CallFunc::create([] { qz().SoundManager->playSound(AudioTable::REDOREV_MOVECHIPS); }));
            steps.push_back(engine::MoveTo::create(0.18f + 0.045f * static_cast<float>(k + 1), to));
            if (k + 1 == chips.size())
                steps.push_back(engine::CallFunc::create([this, win, lastWinner] {
                    // The seat may have emptied during the flight, and the reply may have held no
                    // balance (-1). Either skips the payout, but the flag below is lowered
                    // regardless.
                    if (win.money >= 0 && win.view->getServerSeatId() >= 0) {
                        win.view->updateMoney(win.money);
                        win.view->showWinnerAnim();
                    }
                    if (lastWinner) isDividePool_ = false;
                }));
            steps.push_back(engine::RemoveSelf::create());
            chip->runAction(engine::Sequence::create(steps));
        }
    }
    // Timed to the moment the first winning chips leave the heap.
    ctx->timers->delayCall([this](SchedulerPool&) { ctx->roomManager->updateTotalPots(0); }, 1.5f);
}

// Reveals the hands, returns the players to USER_SEAT, then plays each result. A reply without a
// list of users counts as an empty one, so the states still change.
void TableHand::gameOver(const Json& message) {
    table_.hideLight();
    const Json users = field<Json>(message, "users");
    const Json list = users.is_array() ? users : Json::array();
    // A sole entry is revealed only if it is the own player; another player's hand stays face
    // down. With several entries each hand not yet shown is turned up.
    if (list.size() == 1) {
        if (field<long long>(list[0], "uid", -1) == RoomSocket::ownUid())
            if (SeatView* view = table_.getSeatByIndex(table_.querySeatIdByUid(RoomSocket::ownUid())); view && !view->getIsShow()) view->showCard(list[0]);
    } else {
        for (const auto& entry : list)
            if (SeatView* view = table_.getSeatByIndex(table_.querySeatIdByUid(field<long long>(entry, "uid", -1))); view && !view->getIsShow())
                view->showCard(entry);
    }
    table_.changeUserState(RedorevConst::USER_SEAT);
    for (const auto& entry : list)
        if (SeatView* view = table_.getSeatByIndex(table_.querySeatIdByUid(field<long long>(entry, "uid", -1))))
            view->playGameResultAnim(field<long long>(entry, "winMoney"));
    // The conditions are tested when the four seconds are over, not now, since players may come or
    // go meanwhile. Comparing the running scene with this room's root leaves a table that is no
    // longer on screen alone.
    ctx->timers->delayCall(
        [this](SchedulerPool&) {
            auto* director = engine::Director::peekInstance();
            const bool current = director && director->getRunningScene().get() == ctx->layers.root;
            if (RedorevConst::isFinalGame && current && table_.players().size() <= 1) clearTable();
        },
        4.0f);
}

void TableHand::vsSideShowCard(const Json& player) {
    SeatView* view = table_.getSeatByIndex(table_.querySeatIdByUid(field<long long>(player, "uid", -1)));
    if (view && !view->getIsShow()) view->showCard(player);
}

// The reverse of vsSideShowCard: only a hand marked as shown can be turned back.
void TableHand::shownCardToCardBack(const Json& player) {
    SeatView* view = table_.getSeatByIndex(table_.querySeatIdByUid(field<long long>(player, "uid", -1)));
    if (view && view->getIsShow()) view->shownCardToCardBack(player);
}

}  // namespace rdv
