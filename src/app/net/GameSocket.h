#pragma once
// The app's one connection to the game server. It decides when to connect and to which address,
// logs in, keeps the heartbeat and turns its delay into a signal strength, and handles the
// lobby-level messages itself (the login reply, the table assignment, a login elsewhere, the order
// to follow a player and the backend's push messages) before every packet goes on to the app as
// EVT_PACKET_RECEIVED.
//
// A watchdog checks the connection every 10 s for the object's whole life: whenever it is down (an
// attempt still under way counts as down) and a server address is set, it drops what is there and
// connects again. So every failure ends, at the latest 10 s later, in a fresh attempt to the
// address the rotation left.
#include <optional>
#include <random>
#include <string>

#include "app/net/GameSocketHost.h"
#include "core/socket/PacketHandlerTable.h"
#include "core/socket/ServerAddressBook.h"
#include "core/socket/SocketBase.h"
#include "core/util/SchedulerPool.h"
#include "engine/Scheduler.h"

namespace rdv {

class GameSocket : public SocketBase {
public:
    static constexpr float WATCHDOG_INTERVAL = 10;
    static constexpr float CONNECT_TIMEOUT = 15;
    static constexpr float LOGIN_TIMEOUT = 4;
    static constexpr float HEART_BEAT_INTERVAL = 10;
    static constexpr float HEART_BEAT_TIMEOUT = 2;
    static constexpr float LAND_FALL_TIP_DELAY = 1;

    // Reaches the running app through its registries, over real TCP clients.
    GameSocket();
    // The host outlives the connection. Without a factory the clients are real TCP clients.
    explicit GameSocket(GameSocketHost& host, SocketService::ClientFactory factory = {});
    // Retires the connection: watchdog and timers stopped, listeners removed, clients dropped.
    ~GameSocket() override;

    // Connects to IP and PORT of Const as they stand; nothing while either is unset.
    void serverConnect();
    void sendLogin(long long uid, const std::string& version, const std::string& channel, int deviceId,
                   const std::string& token);

    // The signal strength for a heartbeat delay: 4 below 0.4 s, 3 below 0.8 s, 2 below 1.2 s, else 1.
    static int signalStrengthFor(double delaySeconds);

    // The lobby-level messages this connection handles itself, by command id, before every packet
    // goes on to the app; and the backend's push messages, by their `phpType`, each handed the
    // decoded `msg` (null when it is missing or no JSON).
    static const PacketHandlerTable<GameSocket>& packetHandlers();
    static const PacketHandlerTable<GameSocket>& pushMessageHandlers();

protected:
    void onAfterConnected() override;
    std::optional<engine::ByteBuffer> buildHeartBeatPack() override;
    void onHeartBeatReceived(double delaySeconds) override;
    void onHeartBeatTimeout(int timeoutsInARow) override;
    void onProcessPacket(const Json& packet) override;
    void onAfterConnectFailure() override;

private:
    // The address rotation's view of Const and the player record.
    class AddressBook : public ServerAddressBook {
    public:
        explicit AddressBook(GameSocketHost& host) : host_(host) {}
        int getIpIndex() const override;
        void setIpIndex(int index) override;
        void setAddress(const std::string& ip, const std::string& port) override;
        std::string getHallIP() const override { return host_.getHallIP(); }
        std::optional<std::vector<std::string>> getBackupIp() const override { return host_.getBackupIp(); }

    private:
        GameSocketHost& host_;
    };

    void timer_();
    void onFail_();
    void sendRoomLogin(int gameId, int tid);

    // ---- the rows of the two tables ----
    static void onLandFall(GameSocket& socket, const Json& packet);
    static void onLogin(GameSocket& socket, const Json& packet);
    static void onGetTable(GameSocket& socket, const Json& packet);
    static void onFollow(GameSocket& socket, const Json& packet);
    static void onPhpMessage(GameSocket& socket, const Json& packet);
    static void onTaskNotice(GameSocket& socket, const Json& message);
    static void onPurchaseDelivered(GameSocket& socket, const Json& message);
    static void onNewMail(GameSocket& socket, const Json& message);
    static void onFriendNotice(GameSocket& socket, const Json& message);
    static void onPurchaseFailed(GameSocket& socket, const Json& message);
    static void onFeedbackAnswered(GameSocket& socket, const Json& message);
    static void onBroadcast(GameSocket& socket, const Json& message);
    void setSignalStrength(int strength);
    // Cancels the global timer behind the handle and forgets it.
    static void cancel(std::optional<engine::TimerId>& handle);
    engine::Scheduler& globalScheduler();

    GameSocketHost& host_;
    AddressBook addressBook_;
    SchedulerPool gameScheduler;
    std::optional<engine::TimerId> connectSchedulerHandle_;
    std::optional<engine::TimerId> loginTimeoutHandle_;
    std::optional<engine::TimerId> landFallTimeoutHandle_;
    std::mt19937 random_;
};

}  // namespace rdv
