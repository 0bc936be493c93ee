#include "app/module/redorevroom/SeatManager.h"

#include <algorithm>

#include "app/MyApp.h"
#include "app/Qz.h"
#include "app/common/MoneyUtil.h"
#include "app/common/Audio.h"
#include "app/module/redorevroom/RedorevRoomScene.h"
#include "app/module/redorevroom/RoomAnimManager.h"
#include "app/module/redorevroom/RoomManager.h"
#include "app/module/redorevroom/common/RedorevRes.h"
#include "app/module/redorevroom/model/RoomInfo.h"
#include "app/module/redorevroom/util/RedorevUtil.h"
#include "app/module/redorevroom/util/RoomSocket.h"
#include "app/module/redorevroom/views/RoomViewPosition.h"
#include "app/popup/AddFriendPopup.h"
#include "app/util/Util.h"
#include "core/Poker.h"
#include "core/net/SocketProtocol.h"
#include "core/util/JsonField.h"
#include "core/util/LangUtil.h"
#include "engine/Actions.h"
#include "engine/Director.h"

namespace rdv {

namespace {

bool isServerSeat(int seat) { return seat >= 0 && seat < RedorevConst::UserNum; }
bool isSpot(int spot) { return spot >= 0 && spot < RedorevConst::UserNum; }
long long ownUid() { return qz().PlayerManager->getUid(); }

int wrapSpot(int spot) {
    if (spot < 0) return spot + RedorevConst::UserNum;
    if (spot > 4) return spot - RedorevConst::UserNum;
    return spot;
}

engine::Vec2 seatPos(int spot) { return RoomViewPosition::SeatPosition[static_cast<std::size_t>(spot)]; }

// The app's shared animations draw on the running scene, whose origin is the lower left corner;
// the table's places are given from the screen centre.
engine::Vec2 onScreen(engine::Vec2 fromCentre) {
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    return {win.width / 2 + fromCentre.x, win.height / 2 + fromCentre.y};
}

std::string roomText(const char* key) {
    return jsonText(poker().LangUtil->getText("REDOREV", key)).value_or(key);
}

SeatManager::PlayerRecord baseRecord(const Json& message) {
    SeatManager::PlayerRecord r;
    r.uid = field<long long>(message, "uid", -1);
    r.seatId = field<int>(message, "seatId", -1);
    r.userinfo = field<std::string>(message, "userinfo");
    r.state = field<int>(message, "state", RedorevConst::USER_SEAT);
    r.gold = field<long long>(message, "gold");
    r.isFold = field<int>(message, "isFold");
    r.isSeen = field<int>(message, "isSeen");
    r.betNum = field<long long>(message, "betNum");
    return r;
}

// A login reply's player: the balance as given, no carried amount.
SeatManager::PlayerRecord loginRecord(const Json& player) {
    auto r = baseRecord(player);
    r.money = field<long long>(player, "money");
    return r;
}

// A sit-down's player: the amount brought to the table is what the seat shows.
SeatManager::PlayerRecord sitDownRecord(const Json& message) {
    auto r = baseRecord(message);
    r.money = fieldIf<long long>(message, "carry").value_or(field<long long>(message, "money"));
    r.carry = field<long long>(message, "money");
    return r;
}

}  // namespace

engine::Vec2 SeatManager::spotPosition(int spot) const { return seatPos(spot); }

void SeatManager::createNodes() {
    auto& layer = ctx->scene->nodes.seatNode;
    for (int i = 0; i < RedorevConst::UserNum; ++i) {
        seats_[static_cast<std::size_t>(i)] = std::make_shared<SeatView>(*ctx, i);
        layer->addChild(seats_[static_cast<std::size_t>(i)]);
    }
    light_ = engine::Sprite::create("image/redorevroom/room_light.png");
    light_->setAnchorPoint({0.8f, 0.94f});
    light_->setPosition({0, 40});
    light_->setVisible(false);
    ctx->scene->nodes.roomNode->addChild(light_);
}

void SeatManager::reset() {
    for (auto& seat : seats_)
        if (seat) seat->standUp();
    RoomInfo::getInstance().setMSeatId(-1);
    players_.clear();
    clearAll();
}

// ---- seating ----

void SeatManager::putOnSeat(const PlayerRecord& record) {
    SeatView* view = getSeatByIndex(record.seatId);
    if (!view) return;
    view->setVisible(true);
    view->setUid(record.uid);
    view->setServerSeatId(record.seatId);
    view->updateSeatConfig();
    view->setUState(record.state);
    view->updateMoney(record.carry.value_or(record.money));
    view->posBet(record.betNum);

    const Json info = poker().decode(Json(record.userinfo));
    if (info.is_object()) {
        view->showHeader();
        view->setHeaderConfig(field<std::string>(info, "icon"), field<int>(info, "lid"), fieldIf<int>(info, "gender"));
        view->setVip(field<int>(info, "vip"));
        view->updateGiftIcon(field<int>(info, "gift"));
        view->setNickName(field<std::string>(info, "nickName"));
        if (!info.contains("gid")) {
            // The seat may hold somebody else by the time the gift comes back.
            std::weak_ptr<SeatView> weak = seats_[static_cast<std::size_t>(record.seatId)];
            const long long uid = record.uid;
            qz().PlayerManager->requestUserInfoByField(uid, {"gift"}, [weak, uid](const Json& gift) {
                auto seat = weak.lock();
                if (seat && seat->getUid() == uid) seat->updateGiftIcon(static_cast<int>(jsonNumber(gift).value_or(0)));
            });
        }
    }

    const bool running = record.state == RedorevConst::USER_PLAY && record.isFold != 1;
    if (record.isFold == 1) {
        view->foldCard();
        ctx->roomManager->setSeeBtnVisible(false);
    }
    if (!running) return;
    for (int n = 1; n <= PASSES; ++n) view->showCardBack(n);
    if (record.uid == ownUid() && RoomInfo::getInstance().isUserSeeCard(Json(record.uid))) view->seeCardAnim(true);
}

void SeatManager::addRecord(const PlayerRecord& record) {
    // A player seated again without a stand-up in between replaces his old record and seat.
    auto old = std::find_if(players_.begin(), players_.end(), [&](const PlayerRecord& r) { return r.uid == record.uid; });
    if (old != players_.end() && record.uid >= 0) {
        const int oldSeat = old->seatId;
        players_.erase(old);
        if (oldSeat != record.seatId)
            if (SeatView* view = getSeatByIndex(oldSeat); view && view->getUid() == record.uid) view->standUp();
    }
    players_.push_back(record);
}

void SeatManager::initSeats(const Json& players) {
    auto& model = RoomInfo::getInstance();
    if (players.is_array())
        for (const auto& player : players) {
            players_.push_back(loginRecord(player));
            if (players_.back().isSeen == 1) model.markUserSeeCard(Json(players_.back().uid));
        }
    updateSeeCardInfo();
    for (const auto& record : players_) putOnSeat(record);
    const int own = model.getMSeatId();
    auto& player = *qz().PlayerManager;
    const bool atOnce = player.getIsRoomConnect();
    if (atOnce) player.setIsRoomConnect(false);
    startAllSeatMove(own >= 0 ? 2 - own : 0, atOnce);
    updateInviteSeat();
}

void SeatManager::startAllSeatMove(int offset, bool atOnce) {
    for (auto& view : seats_) {
        if (view->getServerSeatId() < 0) {
            view->setVisible(false);
            continue;
        }
        view->setVisible(true);
        const int from = view->getServerSeatId();
        const int to = wrapSpot(from + offset);
        if (atOnce) {
            view->setPosition(seatPos(to));
            view->setNowPos(to);
        } else {
            startMoveSeatAnimation(*view, from, to);
        }
    }
}

void SeatManager::startMoveSeatAnimation(SeatView& view, int from, int to) {
    if (from == to) {
        if (!view.isOwnSeat()) return;
        view.setPosition(seatPos(to));
        view.setNowPos(to);
        ctx->animManager->playSeatMove(seatPos(RedorevConst::MSeatId));
        return;
    }
    view.stopAllActions();
    SeatView* target = &view;
    view.runAction(engine::Sequence::create({engine::MoveTo::create(0, seatPos(to)), engine::CallFunc::create([this, target, to] {
                                                 target->setNowPos(to);
                                                 if (target->isOwnSeat()) ctx->animManager->playSeatMove(seatPos(RedorevConst::MSeatId));
                                             })}));
}

void SeatManager::selfSitDown(const Json& message) {
    broadcastSitDown(message);
    SeatView* own = getSeatByIndex(field<int>(message, "seatId", -1));
    if (!own) return;
    own->setVisible(true);
    for (auto& view : seats_) view->updateSeatConfig();
    startMoveSeatAnimation(*own, own->getIndex(), RedorevConst::MSeatId);
    startAllSeatMove(RedorevConst::MSeatId - own->getIndex(), true);
    ctx->scene->showStandUpBtn();
    ctx->scene->hideChgTableBtn();
    resetCoinPos();
}

void SeatManager::broadcastSitDown(const Json& message) {
    auto record = sitDownRecord(message);
    if (!isServerSeat(record.seatId)) return;
    addRecord(record);
    putOnSeat(record);
    SeatView* view = getSeatByIndex(record.seatId);
    view->setVisible(true);
    startMoveSeatAnimation(*view, record.seatId, view->getFixSeatId());
    updateInviteSeat();
}

void SeatManager::standUp(long long uid) {
    auto it = std::find_if(players_.begin(), players_.end(), [uid](const PlayerRecord& r) { return r.uid == uid; });
    if (it != players_.end()) players_.erase(it);
    if (players_.size() == 1) stopAllCountDown();
    for (auto& seat : seats_)
        if (seat->getUid() == uid) seat->standUp();
    if (uid == ownUid()) {
        auto& model = RoomInfo::getInstance();
        model.setMSeatId(-1);
        model.clearMCards();
        for (auto& seat : seats_) {
            seat->updateSeatConfig();
            startMoveSeatAnimation(*seat, seat->getNowPos(), seat->getIndex());
        }
        ctx->scene->showChgTableBtn();
        ctx->scene->hideStandUpBtn();
        resetCoinPos();
    }
    updateInviteSeat();
}

void SeatManager::resetCoinPos() {
    if (isDividePool_) return;
    ctx->scene->nodes.batchNode->removeAllChildren();
    for (auto& seat : seats_) {
        const long long bet = seat->getBet();
        seat->clearCoins();
        seat->posBet(bet);
    }
    ctx->roomManager->updateDSeat(RoomInfo::getInstance().getDSeatId(), false);
}

void SeatManager::updateInviteSeat() {
    if (!MoneyUtil::isGoldGame()) return;
    const bool seated = RoomInfo::getInstance().getMSeatId() >= 0;
    bool marked = false;
    for (auto& seat : seats_) {
        if (!marked && seated && seat->getUid() == -1) {
            seat->showInviteSeat();
            marked = true;
        } else {
            seat->hideInviteSeat();
        }
    }
}

// ---- lookups ----

const SeatManager::PlayerRecord* SeatManager::queryUser(long long uid) const {
    for (const auto& r : players_)
        if (r.uid == uid) return &r;
    return nullptr;
}

Json SeatManager::queryUserinfo(long long uid) const {
    const PlayerRecord* r = queryUser(uid);
    Json info = r ? poker().decode(Json(r->userinfo)) : Json();
    return info.is_object() ? info : Json::object();
}

int SeatManager::querySeatIdByUid(long long uid) const {
    const PlayerRecord* r = queryUser(uid);
    return r ? r->seatId : -1;
}

SeatView* SeatManager::getSeatByIndex(int seat) const {
    return isServerSeat(seat) ? seats_[static_cast<std::size_t>(seat)].get() : nullptr;
}

SeatView* SeatManager::getSeatByServerSeatId(int seat) const {
    for (const auto& view : seats_)
        if (view && view->getServerSeatId() == seat) return view.get();
    return nullptr;
}

// ---- states, spotlight, rings ----

void SeatManager::changeUserState(int state) {
    for (auto& r : players_) r.state = state;
    for (auto& seat : seats_) {
        if (seat->getUid() < 0) continue;
        seat->setUState(state);
        if (state == RedorevConst::USER_PLAY) seat->setHeadBright();
    }
}

void SeatManager::changeUserStateBySeatId(int seat, int state) {
    if (SeatView* view = getSeatByIndex(seat)) view->setUState(state);
}

void SeatManager::lightTo(int seat) {
    if (!isServerSeat(seat)) return;
    const int spot = RedorevUtil::getFixSeatId(seat);
    if (!isSpot(spot)) return;
    const auto s = static_cast<std::size_t>(spot);
    light_->setVisible(true);
    light_->stopAllActions();
    light_->runAction(engine::EaseBackOut::create(engine::Spawn::create(
        {engine::RotateTo::create(0.3f, RoomViewPosition::LightAngle[s]), engine::ScaleTo::create(0.3f, RoomViewPosition::Lightscale[s])})));
    getSeatByIndex(seat)->userTurnsAnim();
}

void SeatManager::hideLight() {
    if (light_) light_->setVisible(false);
}

void SeatManager::startCountDown(float seconds, int seat, std::function<void()> done) {
    SeatView* view = getSeatByIndex(seat);
    if (!view) return;
    view->startCountDown(seconds, [view, done = std::move(done)] {
        if (view->isOwnView()) view->stopShakeCard();
        if (done) done();
    });
}

void SeatManager::stopCountDown(int seat) {
    if (SeatView* view = getSeatByIndex(seat)) view->stopCountDown();
}

void SeatManager::stopAllCountDown() {
    for (auto& seat : seats_)
        if (seat) seat->stopCountDown();
}

void SeatManager::updateMyVip() {
    const auto& player = *qz().PlayerManager;
    for (auto& seat : seats_)
        if (seat && seat->isOwnSeat()) seat->setVip(player.getVip());
}

// ---- a hand ----

void SeatManager::gameStart(const Json& message) {
    clearTable();
    changeUserState(RedorevConst::USER_PLAY);
    ctx->roomManager->updateDSeat(RoomInfo::getInstance().getDSeatId(), true);
    qz().SchedulerPool->delayCall([this, message](SchedulerPool&) { collectMoney(message); }, 0.5f);
}

void SeatManager::collectMoney(const Json& message) {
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
            SeatView* view = getSeatByIndex(querySeatIdByUid(field<long long>(entry, "uid", -1)));
            if (!view) continue;
            boots.push_back({view, field<long long>(entry, "money", -1)});
            pot += field<long long>(entry, "betNum");
        }
    auto finish = [this, pot] {
        ctx->scene->nodes.batchNode->removeAllChildren();
        for (auto& seat : seats_) seat->clearCoins();
        ctx->roomManager->updateTotalPots(pot);
        startDeliverCardAnimation(dealOrder());
    };
    if (boots.empty()) {
        finish();
        return;
    }
    const engine::Vec2 target{POT_HEAP.x, POT_HEAP.y + 16};
    for (std::size_t i = 0; i < boots.size(); ++i) {
        boots[i].view->updateMoney(boots[i].money);
        auto chip = RedorevUtil::getCoinTextures(1).front();
        chip->setPosition(seatPos(boots[i].view->getFixSeatId()));
        chip->setVisible(false);
        ctx->scene->nodes.batchNode->addChild(chip);
        const bool last = i + 1 == boots.size();
        std::vector<engine::FiniteActionPtr> steps{engine::Show::create()};
        if (last) steps.push_back(engine::CallFunc::create([] { qz().SoundManager->playSound(AudioTable::REDOREV_MOVECHIPS); }));
        steps.push_back(engine::MoveTo::create(0.18f + 0.045f, target));
        if (last) steps.push_back(engine::CallFunc::create(finish));
        chip->runAction(engine::Sequence::create(steps));
    }
}

std::vector<int> SeatManager::dealOrder() const {
    std::vector<int> order;
    for (const auto& seat : seats_)
        if (seat->getUid() >= 0 && seat->getUState() == RedorevConst::USER_PLAY) order.push_back(seat->getIndex());
    auto dealer = std::find(order.begin(), order.end(), RoomInfo::getInstance().getDSeatId());
    if (dealer != order.end()) std::rotate(order.begin(), dealer, order.end());
    return order;
}

void SeatManager::startDeliverCardAnimation(const std::vector<int>& order) {
    const int n = static_cast<int>(order.size());
    if (n < 2) return;
    auto& layer = ctx->scene->nodes.animNode;
    const int total = PASSES * n;
    for (int j = 1; j <= total; ++j) {
        const int pass = 1 + (j - 1) / n;
        SeatView* view = getSeatByIndex(order[static_cast<std::size_t>((j - 1) % n)]);
        auto card = engine::Sprite::create(RedorevRes::cardback);
        card->setPosition(DEAL_POINT);
        card->setVisible(false);
        // The earliest to fly lies on top.
        layer->addChild(card, total - j);
        dealCards_.push_back(card);

        const int spot = view->getFixSeatId();
        engine::Vec2 to = RoomViewPosition::DeliverCardPosition[static_cast<std::size_t>(spot)];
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
                 auto it = std::find_if(dealCards_.begin(), dealCards_.end(), [card](const auto& c) { return c.get() == card; });
                 if (it != dealCards_.end()) {
                     (*it)->removeFromParent();
                     dealCards_.erase(it);
                 }
                 if (!lastCard) return;
                 for (auto& seat : seats_)
                     if (seat->isOwnSeat() && seat->getUState() == RedorevConst::USER_PLAY) ctx->roomManager->setSeeBtnVisible(true);
             })});
        card->runAction(engine::EaseBackOut::create(timeline));
    }
}

void SeatManager::clearTable() {
    for (auto& seat : seats_) {
        seat->clearTable();
        seat->setIsShow(false);
        seat->clearCoins();
        seat->hideAllEmitters();
    }
    clearAll();
}

void SeatManager::clearAll() {
    if (ctx->scene->nodes.batchNode) ctx->scene->nodes.batchNode->removeAllChildren();
    isDividePool_ = false;
    auto& model = RoomInfo::getInstance();
    model.clearMCards();
    model.setMCardType(0);
    model.setSeeCardUidList({});
    ctx->roomManager->clearTable();
    ctx->animManager->hideWin();
    hideLight();
    for (auto& card : dealCards_) {
        card->stopAllActions();
        card->removeFromParent();
    }
    dealCards_.clear();
    hideWarnIcon();
}

void SeatManager::seeCardAnim() {
    if (SeatView* view = getSeatByIndex(RoomInfo::getInstance().getMSeatId())) view->seeCardAnim(false);
}

void SeatManager::updateSeeCardInfo() {
    for (long long uid : RoomInfo::getInstance().getSeeCardUidList()) {
        if (uid == ownUid()) continue;
        if (SeatView* view = getSeatByIndex(querySeatIdByUid(uid))) view->showSeeCardSign();
    }
}

void SeatManager::userfoldCard(int seat) {
    SeatView* view = getSeatByIndex(seat);
    if (!view) return;
    view->foldCard();
    const int spot = view->getFixSeatId();
    ctx->animManager->playFoldCardAnim(spot, std::nullopt, PASSES);
}

void SeatManager::userAddCoin(int seat, long long amount) {
    if (SeatView* view = getSeatByIndex(seat); view && amount > 0) view->moveBet(amount);
}

void SeatManager::updateMoney(int seat, long long amount) {
    if (SeatView* view = getSeatByIndex(seat); view && amount >= 0) view->updateMoney(amount);
}

void SeatManager::updateMoneyByUid(long long uid, long long money) { updateMoney(querySeatIdByUid(uid), money); }

void SeatManager::betCoinsToPool(const Json&, float delay) {
    for (auto& seat : seats_) {
        const auto& coins = seat->getCoins();
        for (std::size_t k = 0; k < coins.size(); ++k) {
            const auto& chip = coins[k];
            if (!chip->getParent()) continue;
            SeatView* view = seat.get();
            std::vector<engine::FiniteActionPtr> steps{engine::DelayTime::create(delay)};
            if (k == 0) steps.push_back(engine::CallFunc::create([view] { view->setBet(0); }));
            steps.push_back(engine::MoveTo::create(0.18f + 0.07f * static_cast<float>(k), POT_HEAP));
            steps.push_back(engine::RemoveSelf::create());
            chip->runAction(engine::Sequence::create(steps));
        }
    }
}

void SeatManager::dividePool(const Json& message) {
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
            SeatView* view = getSeatByIndex(querySeatIdByUid(uid));
            if (!view) continue;
            wins.push_back({view, uid, winMoney, field<long long>(entry, "money", -1)});
        }
    if (wins.empty()) isDividePool_ = false;
    for (std::size_t w = 0; w < wins.size(); ++w) {
        const Win win = wins[w];
        const bool lastWinner = w + 1 == wins.size();
        auto chips = RedorevUtil::getCoinTextures(win.winMoney);
        const engine::Vec2 to = seatPos(win.view->getFixSeatId());
        for (std::size_t k = 0; k < chips.size(); ++k) {
            auto& chip = chips[k];
            chip->setPosition(POT_HEAP);
            chip->setVisible(false);
            ctx->scene->nodes.batchNode->addChild(chip);
            std::vector<engine::FiniteActionPtr> steps{engine::DelayTime::create(1.5f + 0.01f * static_cast<float>(k)),
                                                       engine::Show::create()};
            if (k == 0) steps.push_back(engine::CallFunc::create([] { qz().SoundManager->playSound(AudioTable::REDOREV_MOVECHIPS); }));
            steps.push_back(engine::MoveTo::create(0.18f + 0.045f * static_cast<float>(k + 1), to));
            if (k + 1 == chips.size())
                steps.push_back(engine::CallFunc::create([this, win, lastWinner] {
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
    qz().SchedulerPool->delayCall([this](SchedulerPool&) { ctx->roomManager->updateTotalPots(0); }, 1.5f);
}

void SeatManager::gameOver(const Json& message) {
    hideLight();
    const Json users = field<Json>(message, "users");
    const Json list = users.is_array() ? users : Json::array();
    if (list.size() == 1) {
        if (field<long long>(list[0], "uid", -1) == ownUid())
            if (SeatView* view = getSeatByIndex(querySeatIdByUid(ownUid())); view && !view->getIsShow()) view->showCard(list[0]);
    } else {
        for (const auto& entry : list)
            if (SeatView* view = getSeatByIndex(querySeatIdByUid(field<long long>(entry, "uid", -1))); view && !view->getIsShow())
                view->showCard(entry);
    }
    changeUserState(RedorevConst::USER_SEAT);
    for (const auto& entry : list)
        if (SeatView* view = getSeatByIndex(querySeatIdByUid(field<long long>(entry, "uid", -1))))
            view->playGameResultAnim(field<long long>(entry, "winMoney"));
    qz().SchedulerPool->delayCall(
        [this](SchedulerPool&) {
            auto* director = engine::Director::peekInstance();
            const bool current = director && director->getRunningScene().get() == static_cast<engine::Node*>(ctx->scene);
            if (RedorevConst::isFinalGame && current && players_.size() <= 1) clearTable();
        },
        4.0f);
}

void SeatManager::vsSideShowCard(const Json& player) {
    SeatView* view = getSeatByIndex(querySeatIdByUid(field<long long>(player, "uid", -1)));
    if (view && !view->getIsShow()) view->showCard(player);
}

void SeatManager::shownCardToCardBack(const Json& player) {
    SeatView* view = getSeatByIndex(querySeatIdByUid(field<long long>(player, "uid", -1)));
    if (view && view->getIsShow()) view->shownCardToCardBack(player);
}

// ---- effects at the seats ----

std::optional<engine::Vec2> SeatManager::getOperBubblePos(long long uid) const {
    const int seat = querySeatIdByUid(uid);
    if (!isServerSeat(seat)) return std::nullopt;
    const int spot = RedorevUtil::getFixSeatId(seat);
    engine::Vec2 p = seatPos(spot);
    p.y += spot == RedorevConst::MSeatId ? 98 : 84;
    return p;
}

void SeatManager::operBubble(long long uid, const char* picture, const char* key) {
    ctx->animManager->playOperMsg(picture, getOperBubblePos(uid), roomText(key));
}

void SeatManager::seeBubbleMsg(long long uid) { operBubble(uid, RedorevRes::see_bubble_bg, "SEE"); }
void SeatManager::foldBubbleMsg(long long uid) { operBubble(uid, RedorevRes::fold_bubble_bg, "FOLD"); }
void SeatManager::vsBubbleMsg(long long uid) { operBubble(uid, RedorevRes::vs_bubble_bg, "SIDE_SHOW"); }
void SeatManager::showBubbleMsg(long long uid) { operBubble(uid, RedorevRes::show_bubble_bg, "SHOW"); }
void SeatManager::agreeBubbleMsg(long long uid) { operBubble(uid, RedorevRes::agree_bubble_bg, "AGREE"); }
void SeatManager::refuseBubbleMsg(long long uid) { operBubble(uid, RedorevRes::refuse_bubble_bg, "REFUSE"); }

void SeatManager::showChatMsg(const Json& message) {
    const auto uid = fieldIf<long long>(message, "uid");
    if (!uid) return;
    const int seat = querySeatIdByUid(*uid);
    if (!isServerSeat(seat)) return;
    const std::string text = field<std::string>(message, "message");
    qz().PlayerManager->insertChatMsg(text);
    const int spot = RedorevUtil::getFixSeatId(seat);
    engine::Vec2 p = seatPos(spot);
    const bool opensLeft = spot <= 2;
    p.x -= opensLeft ? 120 : 50;
    qz().AnimManager->playChatMsg(onScreen(p), text, opensLeft ? qz().Const->DIRECTION_RIGHT : qz().Const->DIRECTION_LEFT);
}

void SeatManager::showFace(int expression, int seat) {
    if (!isServerSeat(seat)) return;
    qz().AnimManager->playExpression(onScreen(seatPos(RedorevUtil::getFixSeatId(seat))), expression);
}

void SeatManager::setOwnBalance(long long amount) {
    auto& player = *qz().PlayerManager;
    if (MoneyUtil::isGoldGame()) player.setGold(amount);
    else player.setMoney(amount);
}

void SeatManager::showProp(const Json& message) {
    const int id = field<int>(message, "id");
    const auto from = fieldIf<long long>(message, "uid");
    const auto to = fieldIf<long long>(message, "tuid");
    if (id < 1 || id > 6 || !from || !to) return;
    const long long money = field<long long>(message, "money");
    if (*from == ownUid()) setOwnBalance(money);
    const int toSeat = querySeatIdByUid(*to);
    const int fromSeat = querySeatIdByUid(*from);
    const bool dealer = *from == 0;
    if (!isServerSeat(toSeat) || (!isServerSeat(fromSeat) && !dealer)) return;
    if (!dealer) getSeatByIndex(fromSeat)->updateMoney(money);
    const int fromSpot = dealer ? RedorevConst::GirlSeatId : RedorevUtil::getFixSeatId(fromSeat);
    qz().AnimManager->playHddj(onScreen(seatPos(fromSpot)), onScreen(seatPos(RedorevUtil::getFixSeatId(toSeat))), id, nullptr);
}

void SeatManager::showSendGift(long long from, const std::vector<long long>& to, int giftId) {
    const int fromSeat = querySeatIdByUid(from);
    if (!isServerSeat(fromSeat)) return;
    const int fromSpot = RedorevUtil::getFixSeatId(fromSeat);
    for (long long target : to) {
        const int seat = querySeatIdByUid(target);
        if (!isServerSeat(seat)) continue;
        const int spot = RedorevUtil::getFixSeatId(seat);
        engine::Vec2 land = seatPos(spot);
        if (target == ownUid() && spot == RedorevConst::MSeatId) land = {land.x + (-62), land.y - 21};
        else if (spot == 1) land = {land.x + (52), land.y - 21};
        else land = {land.x + (-52), land.y - 21};
        if (spot == fromSpot) {
            updateGift(target, giftId);
            continue;
        }
        qz().AnimManager->playSendGift(onScreen(seatPos(fromSpot)), onScreen(land), Json(giftId), [this, target, giftId] { updateGift(target, giftId); });
    }
}

void SeatManager::updateGift(long long uid, int giftId) {
    if (SeatView* view = getSeatByIndex(querySeatIdByUid(uid))) view->updateGiftIcon(giftId);
    if (uid != ownUid()) return;
    qz().PlayerManager->setGiftId(Json(giftId));
    GameSocket* socket = RoomSocket::connected();
    if (!socket) return;
    socket->send(socket->createPacketBuilder(SocketProtocol::CLI_UPDATE_USERINFO)
                     .setParameter("uid", ownUid())
                     .setParameter("userinfo", qz().Util->getUserInfo())
                     .build());
}

void SeatManager::playAddFriendAnim(long long fromUid, long long toUid) {
    const int fromSeat = querySeatIdByUid(fromUid);
    const int toSeat = querySeatIdByUid(toUid);
    if (!isServerSeat(fromSeat) || !isServerSeat(toSeat)) return;
    ctx->animManager->playAddFriendAnim(seatPos(RedorevUtil::getFixSeatId(fromSeat)), seatPos(RedorevUtil::getFixSeatId(toSeat)));
}

void SeatManager::showAddFriendPopup(long long fromUid) {
    const PlayerRecord* r = queryUser(fromUid);
    if (!r || r->userinfo.empty()) return;
    auto popup = std::make_shared<AddFriendPopup>(field<std::string>(queryUserinfo(fromUid), "nickName"), fromUid);
    popup->show();
}

void SeatManager::addFriend(long long fromUid, long long toUid) {
    GameSocket* socket = RoomSocket::connected();
    if (!socket) return;
    socket->send(socket->createPacketBuilder(SocketProtocol::CLI_ADD_FRIEND)
                     .setParameter("sendUid", fromUid)
                     .setParameter("toUid", toUid)
                     .build());
}

void SeatManager::playSendChipAnim(long long uid, long long amount) {
    const int seat = querySeatIdByUid(uid);
    if (!isServerSeat(seat)) return;
    // The dealer (sender 0) throws a prop back at the tipper when the chip arrives.
    ctx->animManager->playSendChipAnimation(seatPos(RedorevUtil::getFixSeatId(seat)), {0, RoomViewPosition::TOP_EDGE - 90},
                                            amount, 0, uid);
}

void SeatManager::selfWarnMoneyNotEnough() {
    const std::string text = roomText("WARN_NO_MONEY");
    auto bubble = engine::Sprite::create(RedorevRes::fold_bubble_bg);
    auto label = engine::Label::create(text, "", 18);
    const float width = label->getContentSize().width + 20;
    if (width > bubble->getContentSize().width) bubble->setContentSize({width, 42});
    label->setPosition({bubble->getContentSize().width / 2, bubble->getContentSize().height / 2 + 4});
    bubble->addChild(label);
    bubble->setPosition({84, -252});
    ctx->scene->nodes.animNode->addChild(bubble, 100);
    bubble->runAction(engine::Sequence::create({engine::DelayTime::create(3), engine::RemoveSelf::create()}));
}

void SeatManager::showWarnIcon() {
    if (warnIcon_) return;
    warnIcon_ = engine::Sprite::create(RedorevRes::warn_icon);
    warnIcon_->setPosition({84, -294});
    ctx->scene->nodes.animNode->addChild(warnIcon_, 100);
}

void SeatManager::hideWarnIcon() {
    if (!warnIcon_) return;
    warnIcon_->removeFromParent();
    warnIcon_ = nullptr;
}

void SeatManager::dispose() {
    qz().SchedulerPool->clearAll();
    qz().SoundManager->stopAllSounds();
}

}  // namespace rdv
