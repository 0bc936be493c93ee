/*
 * Turns the transport's events into connection state, retries and the app's own events.
 * SocketService reports through PushCenter; the private handlers update the flags, call a subclass
 * hook and publish the SocketBase event. Failed attempts, stream errors and wanted connections
 * that close all go through reconnect_, which spends the budget set by connect, and failure is
 * announced once that is used up. Received packets pass the heartbeat check, then onProcessPacket,
 * then either the listeners or the queue that resume empties. Hooks and listeners may destroy the
 * object, so code that runs on after one first copies alive_ and tests the copy before touching a
 * member.
 */
#include "core/socket/SocketBase.h"

#include <exception>
#include <vector>

#include "core/util/CoreHelpers.h"
#include "core/utils/PushCenter.h"

namespace rdv {

namespace {

// Gives -1 for a packet whose "cmd" is missing or not an integer.
int commandOf(const Json& packet) {
    const Json& cmd = packet.contains("cmd") ? packet["cmd"] : Json();
    return cmd.is_number_integer() ? cmd.get<int>() : -1;
}

}  // namespace

// Members are initialised in the order the class declares them, so name_ must stay declared before
// logger_ and socket_, which are built from it.
SocketBase::SocketBase(std::string name, const PacketProtocol& protocol, SocketService::ClientFactory factory)
    : PROTOCOL(protocol),
      name_(std::move(name)),
      logger_(name_),
      socket_(name_, protocol, std::move(factory)),
      alive_(std::make_shared<bool>(true)) {
    // The listeners carry `this` as their tag, which lets the destructor remove them all with one
    // call.
    PushCenter::addListener(SocketService::EVT_PACKET_RECEIVED, [this](const Json& p) { onPacketReceived(p); }, this);
    PushCenter::addListener(SocketService::EVT_CONN_SUCCESS, [this](const Json&) { onConnected(); }, this);
    PushCenter::addListener(SocketService::EVT_CONN_FAIL, [this](const Json&) { onConnectFailure(); }, this);
    PushCenter::addListener(SocketService::EVT_ERROR, [this](const Json&) { onError(); }, this);
    PushCenter::addListener(SocketService::EVT_CLOSED, [this](const Json&) { onClosed(); }, this);
    socket_.setDroppedAttemptFailHandler([this] { onDroppedAttemptFailure(); });
}

SocketBase::~SocketBase() {
    *alive_ = false;
    PushCenter::removeListenersByTag(this);
}

void SocketBase::connect(const std::string& ip, const std::string& port, bool retryConnectWhenFailure) {
    // Must come first: it clears the flags set below and drops the client held so far, so that
    // socket_.connect makes a new one for the new address.
    disconnect();
    shouldConnect_ = true;
    ip_ = ip;
    port_ = port;
    isConnecting_ = true;
    retryLimit_ = RETRY_LIMIT;
    retryConnectWhenFailure_ = retryConnectWhenFailure;
    logger_.warnf("connect %s:%s", ip_, port_);
    socket_.connect(ip_, port_);
}

void SocketBase::disconnect() {
    // With this flag down, onClosed publishes EVT_CLOSED instead of retrying.
    shouldConnect_ = false;
    isConnecting_ = false;
    isConnected_ = false;
    unscheduleHeartBeat();
    socket_.disconnect();
    // What the old connection sent while the app was paused is never handled: every new
    // connection starts here, and its listeners start afresh on EVT_CONNECTED. The pause itself
    // goes on.
    if (!delayPackCache_.empty()) {
        logger_.warnf("%s dropping %s held packets of the old connection", name_, delayPackCache_.size());
        delayPackCache_.clear();
    }
}

// Holds back only the publishing: the connection, the heartbeat and onProcessPacket carry on.
void SocketBase::pause() {
    isPaused_ = true;
    logger_.warn("pause");
}

void SocketBase::resume() {
    isPaused_ = false;
    logger_.warn("resume");
    auto alive = alive_;
    // One at a time from the front: a listener may pause again, and what is left then waits for
    // the next resume in its place before any later packet.
    while (!isPaused_ && !delayPackCache_.empty()) {
        Json packet = std::move(delayPackCache_.front());
        // The packet leaves the queue before it is published, because a listener may call
        // disconnect, which clears the queue.
        delayPackCache_.pop_front();
        publishPacket(packet);
        if (!*alive) return;
    }
}

void SocketBase::send(const engine::ByteBuffer& packet) {
    if (!isConnected_) {
        logger_.error("sending packet when socket is not connected");
        return;
    }
    socket_.send(packet);
}

void SocketBase::scheduleHeartBeat(int command, float interval, float timeout) {
    heartBeatCommand_ = command;
    heartBeatTimeout_ = timeout;
    heartBeatTimeoutCount_ = 0;
    // Drops an earlier loop and its pending time-out, so scheduling again replaces the heartbeat
    // instead of adding a second one.
    heartBeatSchedulerPool_.clearAll();
    heartBeatTimeoutId_.reset();
    heartBeatSchedulerPool_.loopCall(
        [this](SchedulerPool&, int) {
            onHeartBeat_();
            return true;
        },
        interval);
}

// heartBeatCommand_ stays set, so a reply that arrives afterwards is still recognised and
// swallowed rather than published.
void SocketBase::unscheduleHeartBeat() {
    heartBeatTimeoutCount_ = 0;
    heartBeatSchedulerPool_.clearAll();
    heartBeatTimeoutId_.reset();
}

void SocketBase::onHeartBeat_() {
    std::optional<engine::ByteBuffer> pack = buildHeartBeatPack();
    // With no packet no time-out is started either, so a skipped beat does not count as
    // unanswered.
    if (!pack) return;
    heartBeatPackSendTime_ = CoreHelpers::getTime();
    send(*pack);
    // The time-out lives in the same pool as the loop, so clearing the pool stops both.
    heartBeatTimeoutId_ = heartBeatSchedulerPool_.delayCall([this](SchedulerPool&) { onHeartBeatTimeout_(); },
                                                            heartBeatTimeout_);
    logger_.warnf("heart beat sent at %.3f", heartBeatPackSendTime_);
}

void SocketBase::onHeartBeatTimeout_() {
    // Cleared before the hook runs: from here on a late reply finds no pending time-out and cannot
    // reset the count.
    heartBeatTimeoutId_.reset();
    ++heartBeatTimeoutCount_;
    // Copied because the hook may reset the member through unscheduleHeartBeat. Two unanswered
    // beats in a row report 1 and then 2; a reply in time returns the count to 0.
    const int count = heartBeatTimeoutCount_;
    auto alive = alive_;
    onHeartBeatTimeout(count);
    if (!*alive) return;
    logger_.warnf("heart beat timeout = %s", count);
}

void SocketBase::onConnected() {
    auto alive = alive_;
    PushCenter::pushEvent(EVT_CONNECTED);
    if (!*alive) return;
    // Set before onAfterConnected, so that the hook can already send.
    isConnected_ = true;
    isConnecting_ = false;
    heartBeatTimeoutCount_ = 0;
    onAfterConnected();
}

// Counts down before testing: from 3, the first failure leaves 2 and retries, the second leaves 1
// and retries, the third leaves 0 and gives false. The disconnect also clears shouldConnect_,
// stops the heartbeat and drops held packets.
bool SocketBase::reconnect_() {
    disconnect();
    --retryLimit_;
    if (retryLimit_ > 0 || retryConnectWhenFailure_) {
        // Goes to the address given to connect; rotateServerAddress changes the address book, not
        // ip_ and port_.
        socket_.connect(ip_, port_);
        return true;
    }
    isConnecting_ = false;
    return false;
}

void SocketBase::onConnectFailure() {
    isConnected_ = false;
    logger_.warnf("connect failure %s:%s", ip_, port_);
    // Runs for each failed attempt, also when a retry follows. Stream errors and closes do not
    // move the address.
    rotateServerAddress();
    if (reconnect_()) return;
    auto alive = alive_;
    onAfterConnectFailure();
    if (!*alive) return;
    PushCenter::pushEvent(EVT_CONNECT_FAIL);
}

void SocketBase::onDroppedAttemptFailure() {
    // The attempt was given up on before its time-out, but the address failed it all the same:
    // without this step a hanging address would never give way to the backups.
    logger_.warn("connect failure of a dropped attempt");
    rotateServerAddress();
}

// Reached when the parser cannot read the incoming stream. The connection is dropped, and the
// parser starts afresh once a new one is up.
void SocketBase::onError() {
    isConnected_ = false;
    disconnect();
    logger_.warnf("data error %s:%s", ip_, port_);
    if (reconnect_()) return;
    auto alive = alive_;
    onAfterDataError();
    if (!*alive) return;
    PushCenter::pushEvent(EVT_ERROR);
}

void SocketBase::onClosed() {
    isConnected_ = false;
    unscheduleHeartBeat();
    auto alive = alive_;
    // Still set only for a connection made by connect's first attempt, since reconnect_ clears it.
    if (shouldConnect_) {
        if (reconnect_()) {
            logger_.warn("closed and reconnecting");
            return;
        }
        onAfterConnectFailure();
        if (!*alive) return;
        PushCenter::pushEvent(EVT_CONNECT_FAIL);
        if (!*alive) return;
        logger_.warn("closed and reconnect fail");
    } else {
        logger_.warn("closed and do not reconnect");
        PushCenter::pushEvent(EVT_CLOSED);
    }
}

void SocketBase::onPacketReceived(const Json& packet) {
    const int cmd = commandOf(packet);
    // Heartbeat replies end in this branch: they reach neither onProcessPacket nor the listeners,
    // and are not held during a pause.
    if (heartBeatCommand_ && cmd == *heartBeatCommand_) {
        // A reply after its time-out fired, or one never asked for, changes nothing.
        if (!heartBeatTimeoutId_ || !heartBeatSchedulerPool_.has(*heartBeatTimeoutId_)) return;
        const double delay = CoreHelpers::getTime() - heartBeatPackSendTime_;
        heartBeatSchedulerPool_.clear(*heartBeatTimeoutId_);
        heartBeatTimeoutId_.reset();
        heartBeatTimeoutCount_ = 0;
        auto alive = alive_;
        onHeartBeatReceived(delay);
        if (!*alive) return;
        logger_.warnf("heart beat received delaySeconds = %s", delay);
        return;
    }
    auto alive = alive_;
    onProcessPacket(packet);
    if (!*alive) return;
    // Tested after the hook, so a pause made in onProcessPacket already holds this packet.
    if (isPaused_) {
        delayPackCache_.push_back(packet);
        logger_.warnf("%s paused, holding cmd:%x", name_, cmd);
        return;
    }
    logger_.warnf("%s received cmd:%x", name_, cmd);
    publishPacket(packet);
}

void SocketBase::publishPacket(const Json& packet) {
    // Since the error stops here, resume goes on with the next held packet.
    try {
        PushCenter::pushEvent(EVT_PACKET_RECEIVED, packet);
    } catch (const std::exception& e) {
        logger_.errorf("%s dispatching cmd:%x error %s", name_, commandOf(packet), e.what());
    }
}

// With two backups, index 1 moves to 2 and takes backups[0], 2 moves to 3 and takes backups[1],
// and 3 moves to 4, past the list, which brings back the hall address and index 1. Without a list
// the second step leads straight to the hall.
void SocketBase::rotateServerAddress() {
    if (!addressBook_) return;
    ServerAddressBook& book = *addressBook_;
    const int index = book.getIpIndex() + 1;
    book.setIpIndex(index);
    // An index that was 0 or lower only moves up; the address stays as it is.
    if (index <= 1) return;
    const std::optional<std::vector<std::string>> backups = book.getBackupIp();
    if (backups && index <= static_cast<int>(backups->size()) + 1) {
        std::vector<std::string> parts = CoreHelpers::Split((*backups)[static_cast<std::size_t>(index - 2)], ":");
        // An entry that does not split into exactly host and port leaves the address alone, but
        // the index has moved, so the next failure tries the following entry.
        if (parts.size() == 2) book.setAddress(parts[0], parts[1]);
        return;
    }
    const std::string hall = book.getHallIP();
    std::vector<std::string> parts = CoreHelpers::Split(hall, ":");
    // Without a usable hall address both the address and the raised index stay.
    if (!hall.empty() && parts.size() == 2) {
        book.setIpIndex(1);
        book.setAddress(parts[0], parts[1]);
    }
}

void SocketBase::notImplemented(const char* hook) { logger_.warn("not implemented method", hook); }

void SocketBase::onAfterConnected() { notImplemented("onAfterConnected"); }

std::optional<engine::ByteBuffer> SocketBase::buildHeartBeatPack() {
    notImplemented("buildHeartBeatPack");
    // Without an override the loop runs but sends nothing.
    return std::nullopt;
}

void SocketBase::onHeartBeatReceived(double) { notImplemented("onHeartBeatReceived"); }

void SocketBase::onHeartBeatTimeout(int) { notImplemented("onHeartBeatTimeout"); }

void SocketBase::onProcessPacket(const Json&) { notImplemented("onProcessPacket"); }

void SocketBase::onAfterConnectFailure() { notImplemented("onAfterConnectFailure"); }

void SocketBase::onAfterDataError() {
    // A virtual call, so a subclass that overrides only onAfterConnectFailure hears of data errors
    // too.
    onAfterConnectFailure();
    notImplemented("onAfterDataError");
}

}  // namespace rdv
