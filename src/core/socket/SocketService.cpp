#include "core/socket/SocketService.h"

#include <algorithm>
#include <charconv>

#include "core/GlobalSettings.h"
#include "core/utils/PushCenter.h"
#include "engine/net/TcpClient.h"

namespace rdv {

namespace {

int portNumber(const std::string& port) {
    int value = 0;
    auto [end, error] = std::from_chars(port.data(), port.data() + port.size(), value);
    if (error != std::errc() || end != port.data() + port.size() || value < 0 || value > 65535) return 0;
    return value;
}

}  // namespace

SocketService::SocketService(std::string name, const PacketProtocol& protocol, ClientFactory factory)
    : name_(std::move(name)),
      protocol_(protocol),
      parser_(protocol, name_),
      factory_(std::move(factory)),
      log(name_),
      alive_(std::make_shared<bool>(true)) {
    if (!factory_) {
        factory_ = [](const std::string& host, int port, engine::TcpTransport::Handler handler) {
            return std::make_unique<engine::TcpClient>(host, port, std::move(handler));
        };
    }
}

SocketService::~SocketService() {
    *alive_ = false;
    // The clients go with the service: their sockets close and nothing is reported any more.
    held_ = nullptr;
    clients_.clear();
}

PacketBuilder SocketService::createPacketBuilder(int cmd) const {
    return PacketBuilder(cmd, PacketBuilder::chooseRequestRow(protocol_, cmd), name_);
}

void SocketService::connect(const std::string& host, const std::string& port) {
    if (!held_) {
        auto client = std::make_unique<Client>();
        Client* raw = client.get();
        auto handler = [this, raw](engine::TcpEvent e, std::span<const std::uint8_t> d) { onTCPEvent(raw, e, d); };
        client->transport = factory_(host, portNumber(port), std::move(handler));
        clients_.push_back(std::move(client));
        held_ = raw;
    }
    held_->transport->connect();
}

void SocketService::send(const engine::ByteBuffer& packet) {
    if (held_) held_->transport->send(packet.bytes());
}

void SocketService::send(std::string_view text) {
    if (held_) held_->transport->send({reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
}

void SocketService::disconnect() {
    if (!held_) return;
    Client* client = held_;
    held_ = nullptr;
    client->held = false;
    const bool wasConnected = client->transport->isConnected();
    client->droppedAttempt = client->transport->isConnecting();
    client->transport->close();
    // A closed connection reports at its next poll and an attempt runs on to its outcome; an idle
    // client has nothing more to say.
    if (!wasConnected && !client->droppedAttempt) forget(client);
}

engine::TcpTransport* SocketService::getSocketTCP() const { return held_ ? held_->transport.get() : nullptr; }

void SocketService::onTCPEvent(Client* client, engine::TcpEvent event, std::span<const std::uint8_t> data) {
    if (client->droppedAttempt) {
        onDroppedReport(client, event);
        return;
    }
    switch (event) {
    case engine::TcpEvent::Connecting:
        break;
    case engine::TcpEvent::Connected:
        log.debug("connected");
        parser_.reset();
        PushCenter::pushEvent(EVT_CONN_SUCCESS);
        break;
    case engine::TcpEvent::Failed:
        if (!client->held) forget(client);
        PushCenter::pushEvent(EVT_CONN_FAIL);
        break;
    case engine::TcpEvent::Closed:
        log.debug("closed");
        if (!client->held) forget(client);
        PushCenter::pushEvent(EVT_CLOSED);
        break;
    case engine::TcpEvent::Data:
        // Only the held client can still be connected; a dropped one was closed when it was dropped.
        if (client->held) onData(data);
        break;
    }
}

void SocketService::onDroppedReport(Client* client, engine::TcpEvent event) {
    switch (event) {
    case engine::TcpEvent::Connected:
        // Nobody wants this connection: end it. Its "closed" is swallowed like this report.
        log.debug("a dropped attempt connected late; closed");
        client->transport->close();
        break;
    case engine::TcpEvent::Failed:
        forget(client);
        if (droppedAttemptFail_) {
            auto handler = droppedAttemptFail_;
            handler();
        }
        break;
    case engine::TcpEvent::Closed:
        forget(client);
        break;
    case engine::TcpEvent::Connecting:
    case engine::TcpEvent::Data:
        break;
    }
}

void SocketService::onData(std::span<const std::uint8_t> data) {
    if (settings::DEBUG >= Logger::LEVEL_DEBUG) log.debug("data", engine::ByteBuffer(data.data(), data.size()).toHexString());
    std::vector<Json> packets;
    if (!parser_.read(data, packets)) {
        log.debug(parser_.error());
        PushCenter::pushEvent(EVT_ERROR);
        return;
    }
    auto alive = alive_;
    for (const Json& packet : packets) {
        if (!packet.contains("cmd")) continue;
        PushCenter::pushEvent(EVT_PACKET_RECEIVED, packet);
        // A listener may have ended the connection's owner, and this service with it.
        if (!*alive) return;
    }
}

void SocketService::forget(Client* client) {
    // Also called from the client's own report: a client notices that it is gone once its handler
    // returns, so it may go at once.
    auto it = std::find_if(clients_.begin(), clients_.end(), [client](const auto& c) { return c.get() == client; });
    if (it == clients_.end()) return;
    if (held_ == client) held_ = nullptr;
    clients_.erase(it);
}

}  // namespace rdv
