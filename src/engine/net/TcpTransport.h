#pragma once
// What a connection needs of a TCP client: start an attempt, send, close, and reports through one
// handler. The engine's TcpClient is the real one; connection logic takes a factory of these so
// that it can be driven without sockets.
#include <cstdint>
#include <functional>
#include <span>

namespace engine {

enum class TcpEvent {
    Connecting,  // an attempt started (reported at once by connect)
    Connected,   // the attempt succeeded
    Failed,      // the attempt did not succeed within its time-out
    Closed,      // the peer closed the connection, or it was closed here
    Data,        // bytes arrived: a chunk of any size, not aligned to anything
};

// What became of the bytes handed to send.
enum class SendResult {
    Sent,    // all of them are with the system
    Queued,  // some or all wait for the next poll (the system's buffer was full)
    Closed,  // none will go: not connected, or the connection broke
};

class TcpTransport {
public:
    // `data` is empty except for Data; it is valid only during the call.
    using Handler = std::function<void(TcpEvent event, std::span<const std::uint8_t> data)>;

    virtual ~TcpTransport() = default;

    // Starts an attempt; refused (false, no effect) while one is under way or while connected.
    virtual bool connect() = 0;
    virtual SendResult send(std::span<const std::uint8_t> bytes) = 0;
    // Refused (false) while an attempt is under way: the attempt runs on and reports its outcome.
    // A connected client reports Closed at its next poll.
    virtual bool close() = 0;
    virtual bool isConnecting() const = 0;
    virtual bool isConnected() const = 0;
};

}  // namespace engine
