#pragma once
// The connection layer above the transport, and the base of the app's game connection: it keeps
// the connection's flags, retries a failed or lost connection a bounded number of times, moves the
// game-server address on after a failed attempt, runs a heartbeat on a timer pool of its own,
// hands each received packet to its subclass and then to the app as EVT_PACKET_RECEIVED, and holds
// packets back while the app is paused.
//
// States, from the flags and what the transport holds:
//   Idle            nothing wanted, nothing under way (or a dropped client still to report)
//   Connecting      wanted and connecting: the attempt of a connect
//   Retrying        no flag set, an attempt under way: a retry
//   Up              wanted and connected
//   Up after retry  connected only: a retry's connection is not retried when it closes
// One connect makes at most three attempts (the first and two retries), shared between failed
// attempts, closes and stream errors; only connect renews the budget.
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/socket/PacketBuilder.h"
#include "core/socket/PacketProtocol.h"
#include "core/socket/ServerAddressBook.h"
#include "core/socket/SocketService.h"
#include "core/util/Json.h"
#include "core/util/Logger.h"
#include "core/util/SchedulerPool.h"
#include "engine/ByteBuffer.h"

namespace rdv {

class SocketBase {
public:
    static constexpr std::string_view EVT_PACKET_RECEIVED = "SocketBase.EVT_PACKET_RECEIVED";
    static constexpr std::string_view EVT_CONNECTED = "SocketBase.EVT_CONNECTED";
    static constexpr std::string_view EVT_CONNECT_FAIL = "SocketBase.EVT_CONNECT_FAIL";
    static constexpr std::string_view EVT_CLOSED = "SocketBase.EVT_CLOSED";
    static constexpr std::string_view EVT_ERROR = "SocketBase.EVT_ERROR";

    static constexpr int RETRY_LIMIT = 3;

    SocketBase(std::string name, const PacketProtocol& protocol, SocketService::ClientFactory factory = {});
    // Takes its listeners and timers with it, and its clients (whose sockets close unreported).
    virtual ~SocketBase();
    SocketBase(const SocketBase&) = delete;
    SocketBase& operator=(const SocketBase&) = delete;

    bool isConnected() const { return isConnected_; }
    // From whatever state: drops what is there, then starts an attempt with a fresh budget. With
    // the flag, retries never run out.
    void connect(const std::string& ip, const std::string& port, bool retryConnectWhenFailure = false);
    void disconnect();
    void pause();
    void resume();

    PacketBuilder createPacketBuilder(int cmd) const { return socket_.createPacketBuilder(cmd); }
    // Only while connected; otherwise the packet is logged and dropped (nothing is queued).
    void send(const engine::ByteBuffer& packet);

    void scheduleHeartBeat(int command, float interval, float timeout);
    void unscheduleHeartBeat();

    // What the address rotation after a failed attempt reads and moves; none: no rotation.
    void setServerAddressBook(ServerAddressBook* book) { addressBook_ = book; }

    const std::string& getName() const { return name_; }
    bool isPaused() const { return isPaused_; }
    // The packets received while paused, in arrival order, that resume will publish.
    const std::deque<Json>& heldPackets() const { return delayPackCache_; }

protected:
    // Hooks, in the order a connection's life calls them. Each default logs "not implemented
    // method" with its name.
    virtual void onAfterConnected();
    // None: nothing is sent this time.
    virtual std::optional<engine::ByteBuffer> buildHeartBeatPack();
    virtual void onHeartBeatReceived(double delaySeconds);
    virtual void onHeartBeatTimeout(int timeoutsInARow);
    // Every received packet but heartbeat replies, before it is published or held; also while
    // paused. What it throws is not caught here.
    virtual void onProcessPacket(const Json& packet);
    virtual void onAfterConnectFailure();
    // The default also runs onAfterConnectFailure.
    virtual void onAfterDataError();

    // Moves the app's server address one step: the backups in order, then the hall address again.
    void rotateServerAddress();

    SocketService& getSocketService() { return socket_; }
    Logger& getLogger() { return logger_; }

    const PacketProtocol& PROTOCOL;

private:
    void onConnected();
    void onConnectFailure();
    void onError();
    void onClosed();
    void onPacketReceived(const Json& packet);
    void onDroppedAttemptFailure();
    // True when a retry was started.
    bool reconnect_();
    void onHeartBeat_();
    void onHeartBeatTimeout_();
    // Publishes one packet; a listener's error ends that packet's delivery and is logged.
    void publishPacket(const Json& packet);
    void notImplemented(const char* hook);

    std::string name_;
    Logger logger_;
    SocketService socket_;
    ServerAddressBook* addressBook_ = nullptr;

    bool shouldConnect_ = false;
    bool isConnected_ = false;
    bool isConnecting_ = false;
    bool isPaused_ = false;
    std::deque<Json> delayPackCache_;
    int retryLimit_ = RETRY_LIMIT;
    std::string ip_;
    std::string port_;
    bool retryConnectWhenFailure_ = false;

    SchedulerPool heartBeatSchedulerPool_;
    std::optional<int> heartBeatCommand_;
    float heartBeatTimeout_ = 0;
    int heartBeatTimeoutCount_ = 0;
    double heartBeatPackSendTime_ = 0;
    std::optional<int> heartBeatTimeoutId_;

    // Seen by the steps that run listeners and hooks: any of them may destroy this connection.
    std::shared_ptr<bool> alive_;
};

}  // namespace rdv
