#pragma once
// The transport of one game-server connection: holds a TCP client, hands it outgoing packets, cuts
// what arrives into packets with its parser and publishes what the client reports on the event bus.
//
// Clients are made afresh for every attempt after the held one was dropped. A dropped client goes
// on reporting: a connected one that was closed here reports "closed" at its next poll, and that
// report is passed on, since the connection layer counts on it to learn that a connection it still
// takes for up has ended. A client dropped while its attempt was still under way cannot be stopped
// (the platform refuses to close an attempt), but its outcome no longer speaks for the connection:
// a late success is closed at once and reported to nobody, and a late failure only reaches the
// dropped-attempt handler, which the connection layer uses to move the server address on.
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/socket/PacketBuilder.h"
#include "core/socket/PacketParser.h"
#include "core/socket/PacketProtocol.h"
#include "core/util/Logger.h"
#include "engine/ByteBuffer.h"
#include "engine/net/TcpTransport.h"

namespace rdv {

class SocketService {
public:
    static constexpr std::string_view EVT_CONN_SUCCESS = "SocketService.EVT_CONN_SUCCESS";
    static constexpr std::string_view EVT_CONN_FAIL = "SocketService.EVT_CONN_FAIL";
    static constexpr std::string_view EVT_CLOSED = "SocketService.EVT_CLOSED";
    static constexpr std::string_view EVT_ERROR = "SocketService.EVT_ERROR";
    static constexpr std::string_view EVT_PACKET_RECEIVED = "SocketService.EVT_PACKET_RECEIVED";

    using ClientFactory = std::function<std::unique_ptr<engine::TcpTransport>(
        const std::string& host, int port, engine::TcpTransport::Handler handler)>;
    // A kind of parser: makes one for a connection's message table and name.
    using ParserClass = std::function<PacketParser(const PacketProtocol& protocol, const std::string& name)>;

    // Without a factory the clients are the engine's TcpClient.
    SocketService(std::string name, const PacketProtocol& protocol, ClientFactory factory = {});
    ~SocketService();
    SocketService(const SocketService&) = delete;
    SocketService& operator=(const SocketService&) = delete;

    // A builder for the command with the request row that the running scene chooses.
    PacketBuilder createPacketBuilder(int cmd) const;
    // Makes a client for this address when none is held, then asks the held one to connect. A port
    // that is not a number in range stands for port 0, to which every attempt fails.
    void connect(const std::string& host, const std::string& port);
    // To the held client; nothing happens while none is held.
    void send(const engine::ByteBuffer& packet);
    void send(std::string_view text);
    // Forgets the held client, then closes it.
    void disconnect();

    // Replaces the parser by a new one of that kind, made with this connection's table and name;
    // a packet partly received is dropped with the old parser.
    void setParserClass(const ParserClass& parserClass) { parser_ = parserClass(protocol_, name_); }
    engine::TcpTransport* getSocketTCP() const;
    // Runs for each failure reported by an attempt that was dropped before it got through.
    void setDroppedAttemptFailHandler(std::function<void()> handler) { droppedAttemptFail_ = std::move(handler); }

    const std::string& getName() const { return name_; }

private:
    struct Client {
        std::unique_ptr<engine::TcpTransport> transport;
        bool held = true;
        // Dropped while its attempt was under way: its outcome is nobody's business any more.
        bool droppedAttempt = false;
    };

    void onTCPEvent(Client* client, engine::TcpEvent event, std::span<const std::uint8_t> data);
    void onDroppedReport(Client* client, engine::TcpEvent event);
    void onData(std::span<const std::uint8_t> data);
    void forget(Client* client);

    std::string name_;
    const PacketProtocol& protocol_;
    PacketParser parser_;
    ClientFactory factory_;
    // The held client (at most one) and the dropped ones that still have something to report.
    std::vector<std::unique_ptr<Client>> clients_;
    Client* held_ = nullptr;
    std::function<void()> droppedAttemptFail_;
    Logger log;
    // Seen by a report under way: a listener may destroy the service's owner.
    std::shared_ptr<bool> alive_;
};

}  // namespace rdv
