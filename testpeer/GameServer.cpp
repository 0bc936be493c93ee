/*
 * Runs a TCP server on the loopback address whose single I/O thread accepts connections, parses
 * requests and sends out a script of queued bytes, stalls and closes. Public calls do not touch
 * the connections' sockets: they change state under mutex_, mostly by adding to the script, and
 * wake the thread through an eventfd. The thread moves script entries into each connection's
 * output queue, writes them, and hands arrived requests to a responder or else to the Dealer. It
 * signals changed_ as it goes, which is what the wait calls sleep on.
 */
#include "testpeer/GameServer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <stdexcept>

#include "core/net/SocketProtocol.h"
#include "core/socket/PacketParser.h"
#include "testpeer/PeerCodec.h"

namespace testpeer {

using rdv::Json;

// Owns its socket: destroying the object closes it, so removal from connections_ is what ends a
// connection. Each has its own parser, so the bytes of one stream cannot mix with another's.
struct GameServer::Connection {
    Connection(int socket, int number) : fd(socket), id(number), parser(PeerCodec::makeRequestParser()) {}
    ~Connection() {
        if (fd >= 0) ::close(fd);
    }
    int fd;
    int id;
    rdv::PacketParser parser;
    // Each piece is one write, so a split packet leaves in as many writes as it has pieces.
    std::deque<std::vector<std::uint8_t>> out;
    // How many bytes of the front piece the kernel has taken so far; it goes back to 0 when that
    // piece is removed.
    std::size_t sentOfFront = 0;
    // Set by a scripted close: the queue is still written out, but nothing more is added to it.
    bool closeAfterOut = false;
    // Marks the connection for removal by closeFinished. It is not erased on the spot because run
    // and flush are still working with it.
    bool finished = false;
};

namespace {

// Reads errno, so it has to follow the failed call closely.
[[noreturn]] void fail(const char* what) { throw std::runtime_error(std::string("GameServer: ") + what + ": " + std::strerror(errno)); }

// F_SETFL replaces the whole set of flags, so the present ones are read and kept.
void setNonBlocking(int fd) { ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK); }

}  // namespace

GameServer::GameServer(std::uint16_t port) : port_(port) {
    // Non-blocking, because run reads it after every poll, also when nobody has woken it; a
    // blocking read would then hang with the mutex held.
    wakeFd_ = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    if (wakeFd_ < 0) fail("eventfd");
    if (!openListener()) {
        ::close(wakeFd_);
        fail("listen");
    }
    // Started last, once the listener is open, since run uses everything set up before it.
    thread_ = std::thread([this] { run(); });
}

GameServer::~GameServer() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake();
    // From here on no other thread of the server uses the connections or the dealer, so the rest
    // is taken down without the lock.
    thread_.join();
    // After the I/O thread, which hands it requests; before the script its messages join.
    dealer_.reset();
    connections_.clear();
    if (listenFd_ >= 0) ::close(listenFd_);
    ::close(wakeFd_);
}

bool GameServer::openListener() {
    int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    int on = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port_);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(fd, 16) != 0) {
        ::close(fd);
        return false;
    }
    socklen_t size = sizeof address;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size);
    // With port 0 the system picks a free one. Storing the number it chose lets a later reopening
    // listen on the same port.
    port_ = ntohs(address.sin_port);
    // run accepts until nothing is waiting, and a blocking listener would hold it there.
    setNonBlocking(fd);
    listenFd_ = fd;
    listening_ = true;
    return true;
}

void GameServer::wake() {
    // The eventfd adds up what is written, so several wakes before the next read merge into one. A
    // wake sent before poll begins is not lost either, as the descriptor stays readable.
    const std::uint64_t one = 1;
    [[maybe_unused]] ssize_t n = ::write(wakeFd_, &one, sizeof one);
}

void GameServer::enqueue(Action action) {
    {
        std::lock_guard lock(mutex_);
        script_.push_back(std::move(action));
    }
    wake();
}

// Names no connection, so the bytes go to whichever one is current when the script reaches them,
// not when this is called.
void GameServer::send(int cmd, const Json& values) { sendBytes(PeerCodec::buildReply(cmd, values)); }

void GameServer::sendTo(int connection, int cmd, const Json& values) {
    // Waits its turn in the same script as everything else, so a stall ahead of it holds it back
    // too.
    enqueue({Action::Kind::BYTES, PeerCodec::buildReply(cmd, values), connection});
}

void GameServer::sendBytes(std::vector<std::uint8_t> bytes) { enqueue({Action::Kind::BYTES, std::move(bytes)}); }

void GameServer::sendSplit(const std::vector<std::uint8_t>& bytes, const std::vector<std::size_t>& offsets) {
    std::size_t from = 0;
    std::vector<std::size_t> cuts = offsets;
    // Sorted so the pieces follow the order of the bytes. For 10 bytes and offsets {7, 3} the
    // pieces are 0-3, 3-7 and 7-10.
    std::sort(cuts.begin(), cuts.end());
    cuts.push_back(bytes.size());
    for (std::size_t cut : cuts) {
        cut = std::min(cut, bytes.size());
        // Skips offsets that are 0 or repeated, and those past the end once they are clamped, as
        // each would make an empty piece. Offsets {3, 3, 20} on 10 bytes give 0-3 and 3-10.
        if (cut <= from) continue;
        sendBytes(std::vector<std::uint8_t>(bytes.begin() + static_cast<std::ptrdiff_t>(from),
                                            bytes.begin() + static_cast<std::ptrdiff_t>(cut)));
        from = cut;
    }
}

void GameServer::sendGarbageHeader() { sendBytes({0x00, 0x00, 0x00, 0x0F, 'X', 'Y', 0x00, 0x00, 0x01, 0x01, 0x00}); }

void GameServer::stall() { enqueue({Action::Kind::STALL, {}}); }

void GameServer::release() {
    {
        std::lock_guard lock(mutex_);
        // Releases are counted, so one given before its stall is reached is not lost. Each lets
        // exactly one stall pass.
        ++releases_;
    }
    wake();
}

// Queued like the rest, so what was sent before it leaves first.
void GameServer::closeConnection() { enqueue({Action::Kind::CLOSE, {}}); }

void GameServer::refuseConnections(bool refuse) {
    std::unique_lock lock(mutex_);
    // Affects only new connections; the open ones go on as before.
    refuse_ = refuse;
    wake();
    // The I/O thread owns the listening socket; wait until it has closed or reopened it.
    if (!changed_.wait_for(lock, WAIT_LIMIT, [&] { return listening_ != refuse_ || stop_; })) {
        throw std::runtime_error("GameServer: cannot listen again on port " + std::to_string(port_));
    }
}

void GameServer::onRequest(int cmd, Responder responder) {
    std::lock_guard lock(mutex_);
    // Replaces an earlier responder for the command. A responder goes before the dealer, so it can
    // take over single commands while a dealer runs.
    responders_[cmd] = std::move(responder);
}

void GameServer::answerLoginAndHeartBeat() {
    using P = rdv::SocketProtocol;
    onRequest(P::CLI_LOGIN, [](GameServer& server, const Json&) {
        server.send(P::SVR_LOGIN, {{"ret", 0}, {"table", 0}, {"GameId", 0}, {"IP", "127.0.0.1"},
                                   {"port", server.port()}, {"level", 0}});
    });
    onRequest(P::CLI_SVR_HEART_BEAT, [](GameServer& server, const Json& request) {
        const Json& values = request.value("random", Json::array());
        server.send(P::SVR_HEART_BEAT, {{"random", values.empty() ? Json(0) : values[0]}});
    });
}

Dealer& GameServer::runDealer(DealerSettings settings) {
    {
        std::lock_guard lock(mutex_);
        if (dealer_) throw std::logic_error("GameServer: the dealer is running already");
    }
    // Made outside the lock: what it sends while it seats its bots takes the lock.
    auto dealer = std::make_unique<Dealer>(std::move(settings), [this](int connection, int cmd, const Json& values) {
        sendTo(connection, cmd, values);
    });
    // Set before the I/O thread can see the dealer, so no login is answered with port 0.
    dealer->setServerPort(port_);
    std::lock_guard lock(mutex_);
    dealer_ = std::move(dealer);
    return *dealer_;
}

Dealer& GameServer::dealer() {
    std::lock_guard lock(mutex_);
    if (!dealer_) throw std::logic_error("GameServer: no dealer is running");
    // The reference stays valid until the server is destroyed, as the dealer is never replaced.
    return *dealer_;
}

std::vector<Json> GameServer::received() const {
    std::lock_guard lock(mutex_);
    return received_;
}

std::vector<std::string> GameServer::streamErrors() const {
    std::lock_guard lock(mutex_);
    return errors_;
}

int GameServer::connectionCount() const {
    std::lock_guard lock(mutex_);
    return accepted_;
}

int GameServer::openConnections() const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(connections_.size());
}

// The condition is evaluated with mutex_ held, so it may read the shared state but must not call a
// public method that locks. Returns false if it still does not hold at the limit.
template <class Pred>
bool GameServer::waitFor(std::chrono::milliseconds limit, Pred pred) {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, limit, pred);
}

bool GameServer::waitForReceived(std::size_t count, std::chrono::milliseconds limit) {
    return waitFor(limit, [&] { return received_.size() >= count; });
}

bool GameServer::waitForConnections(int count, std::chrono::milliseconds limit) {
    return waitFor(limit, [&] { return accepted_ >= count; });
}

bool GameServer::waitForOpenConnections(int count, std::chrono::milliseconds limit) {
    // Compares for equality, since open connections can also become fewer; the count of accepted
    // ones only grows, so there reaching the number is enough.
    return waitFor(limit, [&] { return static_cast<int>(connections_.size()) == count; });
}

bool GameServer::waitUntilSent(std::chrono::milliseconds limit) {
    return waitFor(limit, [&] { return allSent(); });
}

bool GameServer::allSent() const {
    // A stall waiting at the front counts as done, or a wait for the bytes ahead of it would last
    // until the release.
    const bool scriptDone = script_.empty() || (script_.front().kind == Action::Kind::STALL && releases_ == 0);
    if (!scriptDone) return false;
    return std::all_of(connections_.begin(), connections_.end(), [](const auto& c) { return c->out.empty(); });
}

GameServer::Connection* GameServer::current() {
    // Searches from the newest connection back, so after a reconnect the script follows the new
    // one while the old may still be open.
    for (auto it = connections_.rbegin(); it != connections_.rend(); ++it) {
        if (!(*it)->closeAfterOut && !(*it)->finished) return it->get();
    }
    return nullptr;
}

// Moves entries from the script to the connections until it is empty or its front has to wait,
// either for a release or for a connection. Nothing overtakes a waiting front, so the script's
// order holds.
void GameServer::pumpScript() {
    while (!script_.empty()) {
        Action& action = script_.front();
        if (action.kind == Action::Kind::STALL) {
            if (releases_ == 0) return;
            --releases_;
            script_.pop_front();
            continue;
        }
        if (action.target != 0) {
            auto it = std::find_if(connections_.begin(), connections_.end(),
                                   [&](const auto& c) { return c->id == action.target; });
            // A targeted entry whose connection is gone or closing is dropped. Keeping it would
            // block the whole script, as that number is never given out again.
            if (it != connections_.end() && !(*it)->closeAfterOut && !(*it)->finished && !action.bytes.empty()) {
                (*it)->out.push_back(std::move(action.bytes));
            }
            script_.pop_front();
            continue;
        }
        Connection* connection = current();
        // An untargeted entry stays queued, so bytes sent before a client connects go to the first
        // one that does.
        if (!connection) return;
        if (action.kind == Action::Kind::BYTES) {
            if (!action.bytes.empty()) connection->out.push_back(std::move(action.bytes));
        } else {
            connection->closeAfterOut = true;
        }
        script_.pop_front();
    }
}

void GameServer::flush(Connection& connection) {
    while (!connection.out.empty()) {
        const std::vector<std::uint8_t>& piece = connection.out.front();
        // MSG_NOSIGNAL turns a write to a closed peer into an error; without it SIGPIPE would by
        // default end the process.
        const ssize_t n = ::send(connection.fd, piece.data() + connection.sentOfFront,
                                 piece.size() - connection.sentOfFront, MSG_NOSIGNAL);
        if (n < 0) {
            // Keeps the rest for the next round. If 600 of 1000 bytes were taken, sentOfFront is
            // 600 and the next call sends the last 400.
            if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR) return;
            connection.finished = true;
            connection.out.clear();
            return;
        }
        connection.sentOfFront += static_cast<std::size_t>(n);
        if (connection.sentOfFront < piece.size()) return;
        connection.out.pop_front();
        connection.sentOfFront = 0;
    }
    // Reached only with an empty queue, so a scripted close cannot cut off bytes that are still
    // waiting.
    if (connection.closeAfterOut) connection.finished = true;
}

void GameServer::receive(Connection& connection, std::vector<std::pair<int, Json>>& arrived) {
    std::uint8_t chunk[16384];
    // Reads until the socket has no more, the peer closes or an error ends it. Packets collected
    // before a close stay in arrived and are still handled.
    for (;;) {
        const ssize_t n = ::recv(connection.fd, chunk, sizeof chunk, 0);
        if (n == 0) {
            connection.finished = true;
            return;
        }
        if (n < 0) {
            if (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) connection.finished = true;
            return;
        }
        rdv::PacketParser::ReadResult result =
            connection.parser.read(std::span<const std::uint8_t>(chunk, static_cast<std::size_t>(n)));
        if (!result.ok) {
            // A stream that cannot be parsed is given up: the error is kept for streamErrors and
            // the connection is closed.
            errors_.push_back(result.error);
            connection.finished = true;
            return;
        }
        for (Json& packet : result.packets) {
            // The copy for received() must come before the move, which leaves packet without its
            // content.
            received_.push_back(packet);
            arrived.emplace_back(connection.id, std::move(packet));
        }
    }
}

void GameServer::closeFinished() {
    std::erase_if(connections_, [this](const auto& c) {
        // The number outlives the connection so that run can tell the dealer about it later,
        // outside the lock.
        if (c->finished) closed_.push_back(c->id);
        return c->finished;
    });
}

// Each round applies a change of listening, fills and writes the queues, sleeps in poll, reads
// what came and hands it on. The mutex is held throughout except during poll and the handing on.
void GameServer::run() {
    std::unique_lock lock(mutex_);
    while (!stop_) {
        if (refuse_ && listening_) {
            ::close(listenFd_);
            listenFd_ = -1;
            listening_ = false;
        } else if (!refuse_ && !listening_) {
            openListener();
        }
        pumpScript();
        for (auto& connection : connections_) flush(*connection);
        closeFinished();
        changed_.notify_all();

        std::vector<pollfd> fds;
        fds.push_back({wakeFd_, POLLIN, 0});
        if (listening_) fds.push_back({listenFd_, POLLIN, 0});
        // The listener is in the list only while listening, so the connections start at index 2 or
        // 1.
        const std::size_t firstConnection = fds.size();
        for (auto& connection : connections_) {
            // POLLOUT is asked for only with output waiting. An idle socket is nearly always
            // writable, and poll would return at once every time.
            fds.push_back({connection->fd, static_cast<short>(POLLIN | (connection->out.empty() ? 0 : POLLOUT)), 0});
        }
        // Public calls get in while poll sleeps. connections_ is changed by this thread alone, so
        // the indexes in fds still fit afterwards.
        lock.unlock();
        ::poll(fds.data(), fds.size(), -1);
        lock.lock();

        std::uint64_t drained = 0;
        [[maybe_unused]] ssize_t n = ::read(wakeFd_, &drained, sizeof drained);
        if (listening_ && fds.size() > 1 && (fds[1].revents & POLLIN)) {
            for (int fd; (fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC)) >= 0;) {
                // Without TCP_NODELAY the system could hold back small pieces and join them, which
                // would undo sendSplit.
                int on = 1;
                ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
                ++accepted_;
                // Numbers start at 1, which leaves 0 free to mean no particular connection.
                connections_.push_back(std::make_unique<Connection>(fd, accepted_));
            }
        }
        std::vector<std::pair<int, Json>> arrived;
        // Only the connections polled above; one accepted just now waits for the next round.
        for (std::size_t i = firstConnection; i < fds.size(); ++i) {
            Connection& connection = *connections_[i - firstConnection];
            if (fds[i].revents & (POLLIN | POLLHUP | POLLERR)) receive(connection, arrived);
        }
        closeFinished();
        changed_.notify_all();

        if (!arrived.empty() || (dealer_ && !closed_.empty())) {
            // Responders and the dealer send through the public calls, which take the lock.
            std::map<int, Responder> responders = responders_;
            Dealer* dealer = dealer_.get();
            std::vector<int> closed;
            // Takes the list over under the lock, so each closing is reported once.
            closed.swap(closed_);
            lock.unlock();
            // Requests go before disconnects, so what a client sent just before closing is still
            // handled under its player.
            for (const auto& [connection, request] : arrived) {
                auto it = responders.find(request.value("cmd", -1));
                if (it != responders.end()) it->second(*this, request);
                else if (dealer) dealer->receive(connection, request);
            }
            if (dealer) {
                for (int connection : closed) dealer->disconnected(connection);
            }
            lock.lock();
        }
        // With no dealer nobody asks for these numbers, and they would pile up.
        if (!dealer_) closed_.clear();
    }
    // Wakes a refuseConnections call that is still waiting, as its condition also ends on stop_.
    changed_.notify_all();
}

}  // namespace testpeer
