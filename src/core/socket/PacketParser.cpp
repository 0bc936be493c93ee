/*
 * Cuts a byte stream into packets and turns each into a JSON object holding its fields and its
 * cmd. readLoop decodes packets that lie whole in the chunk where they are and gathers a cut one
 * in held_ through hold; both ways pass through takeHeader and then finishPacket. heldLen_,
 * target_, bodyLen_ and cmd_ carry an incomplete packet from one call to the next. A broken header
 * leaves them in a state that fails further calls until reset.
 */
#include "core/socket/PacketParser.h"

#include <algorithm>

#include "core/net/HallSocketProtocol.h"
#include "core/net/RedorevSocketProtocol.h"
#include "core/socket/PacketReader.h"
#include "core/socket/RunningScene.h"

namespace rdv {

namespace {

std::int32_t readInt32(const std::uint8_t* p) {
    // Widening to unsigned first keeps the shift by 24 out of the sign bit; the bytes ff ff ff fe
    // give -2.
    return static_cast<std::int32_t>(std::uint32_t{p[0]} << 24 | std::uint32_t{p[1]} << 16 |
                                     std::uint32_t{p[2]} << 8 | std::uint32_t{p[3]});
}

// %x of a command id shows its 32 bits, also for a negative one.
std::uint32_t hexOf(int cmd) { return static_cast<std::uint32_t>(cmd); }

}  // namespace

// 256 bytes hold a whole header from the start, which the copying in read relies on; readLoop
// enlarges held_ for longer packets.
PacketParser::PacketParser(const PacketProtocol& protocol, const std::string& name)
    : protocol_(&protocol), log_(name + ".PacketParser"), held_(256) {}

PacketParser::PacketParser(RowLookup lookup, const std::string& name)
    : lookup_(std::move(lookup)), log_(name + ".PacketParser"), held_(256) {}

const PacketRow* PacketParser::chooseReplyRow(int cmd) const {
    // An empty lookup yields no row instead of throwing when called.
    if (!protocol_) return lookup_ ? lookup_(cmd) : nullptr;
    if (RunningScene::isRedorevRoom()) {
        if (const PacketRow* row = REDOREV_SOCKET_PROTOCOL.SERVER_CONFIG.find(cmd)) return row;
        return protocol_->SERVER_CONFIG.find(cmd);
    }
    return HALL_SOCKET_PROTOCOL.SERVER_CONFIG.find(cmd);
}

void PacketParser::reset() {
    heldLen_ = 0;
    target_ = HEAD_LEN;
    bodyLen_ = 0;
    cmd_ = 0;
}

void PacketParser::takeHeader(const std::uint8_t* head) {
    const std::int32_t total = readInt32(head);
    cmd_ = readInt32(head + 6);
    const bool magic = head[4] == 'L' && head[5] == 'W';
    // The total counts the header: 25 gives a body of 14, 11 gives 0, and 10 gives -1, as does a
    // wrong magic or a total above MAX_PACKET_LEN.
    bodyLen_ = (magic && total >= static_cast<std::int32_t>(HEAD_LEN) && total <= MAX_PACKET_LEN)
                   ? total - static_cast<std::int64_t>(HEAD_LEN)
                   : -1;
}

PacketParser::ReadResult PacketParser::read(engine::ByteBuffer& buffer) {
    const std::span<const std::uint8_t> all = buffer.bytes();
    ReadResult result = read(all.subspan(buffer.getReadPos()));
    // The chunk counts as consumed even when the read failed.
    buffer.setReadPos(buffer.getLength());
    return result;
}

bool PacketParser::readLoop(std::span<const std::uint8_t> bytes, std::vector<Json>& packets) {
    const std::size_t before = packets.size();
    const bool debug = debugOn();
    const std::uint8_t* next = bytes.data();
    std::size_t available = bytes.size();
    for (;;) {
        // Packets that lie whole in the chunk are decoded where they lie, without being held. What
        // is left (a packet cut by the chunk's end, a broken header) takes the held path below,
        // which also does the step-by-step logging of the debug level.
        while (!debug && heldLen_ == 0 && available >= HEAD_LEN) {
            takeHeader(next);
            // Breaking here consumes nothing, so the held path takes the same header again from
            // its first byte.
            if (bodyLen_ < 0 || available < HEAD_LEN + static_cast<std::size_t>(bodyLen_)) break;
            const std::size_t packetLen = HEAD_LEN + static_cast<std::size_t>(bodyLen_);
            next += packetLen;
            available -= packetLen;
            finishPacket({next - packetLen, packetLen}, packets, available);
        }
        if (debug) log_.debugf("available =%s, buffLen = %s", available, heldLen_);
        if (heldLen_ < HEAD_LEN) {
            if (!hold(next, available)) break;
            takeHeader(held_.data());
            // With 11 bytes held and a target of 0, neither this header step nor the shortcut in
            // read runs again, so later calls go straight to the failure below.
            target_ = bodyLen_ < 0 ? 0 : HEAD_LEN + static_cast<std::size_t>(bodyLen_);
            if (held_.size() < target_) held_.resize(target_);
        }
        if (debug) log_.debugf("command %x bodylen %d", hexOf(cmd_), bodyLen_);
        if (bodyLen_ < 0) {
            // Entries that the caller's list held before this call stay.
            packets.erase(packets.begin() + static_cast<std::ptrdiff_t>(before), packets.end());
            error_ = "PKG HEAD VERIFY ERROR," + heldHex();
            return false;
        }
        if (bodyLen_ > 0) {
            if (available == 0) break;
            if (debug) {
                log_.debugf("available + buffLen = %s, HEAD_LEN + bodyLen = %s", available + heldLen_,
                            HEAD_LEN + static_cast<std::size_t>(bodyLen_));
            }
            if (!hold(next, available)) break;
        }
        finishPacket({held_.data(), heldLen_}, packets, available);
        // The span passed above points into held_, so the state is cleared only after the packet
        // is decoded.
        reset();
    }
    return true;
}

void PacketParser::finishPacket(std::span<const std::uint8_t> packet, std::vector<Json>& packets,
                                std::size_t remaining) {
    if (bodyLen_ == 0) {
        if (debugOn()) log_.debug("无包体，直接返回一个只有cmd字段的table");
        Json bare = Json::object();
        bare["cmd"] = cmd_;
        packets.push_back(std::move(bare));
    } else {
        parsePacket(packet, packets, remaining);
    }
    bodyLen_ = 0;
    cmd_ = 0;
}

bool PacketParser::hold(const std::uint8_t*& next, std::size_t& available) {
    // Needs heldLen_ no greater than target_, or the unsigned difference would wrap; after a
    // broken header readLoop returns before it gets here.
    const std::size_t n = std::min(target_ - heldLen_, available);
    if (n > 0) std::memcpy(held_.data() + heldLen_, next, n);
    heldLen_ += n;
    next += n;
    available -= n;
    return heldLen_ == target_;
}

std::string PacketParser::heldHex() const { return engine::ByteBuffer(held_.data(), heldLen_).toHexString(); }

void PacketParser::parsePacket(std::span<const std::uint8_t> bytes, std::vector<Json>& packets,
                               std::size_t remaining) {
    const bool debug = debugOn();
    if (debug) {
        log_.debug("[PACK_PARSE] len:", bytes.size(), "[" + engine::ByteBuffer(bytes.data(), bytes.size()).toHexString() + "]");
    }
    const PacketRow* row = chooseReplyRow(cmd_);
    if (!row) {
        if (debug) log_.debugf("========> [NOT_PROCESSED_PKG] ========> %x", hexOf(cmd_));
        // The caller has already counted this packet's bytes, so skipping it leaves the stream
        // aligned on the next header.
        return;
    }
    Json packet = Json::object();
    // Passing HEAD_LEN as the offset makes the logged field positions count from the packet's
    // first byte.
    PacketReader reader(bytes.data() + HEAD_LEN, bytes.size() - HEAD_LEN, HEAD_LEN);
    if (!reader.readRow(*row, packet, debug ? &log_ : nullptr)) {
        // A body shorter than its row: what it held is logged above, the packet goes no further.
        log_.warnf("[PACK_PARSE] body shorter than its row, packet dropped ========> %x", hexOf(cmd_));
        return;
    }
    // No row names a field "cmd", so it too goes straight to the end.
    packet.get_ref<Json::object_t&>().emplace_back("cmd", cmd_);
    // Guesses that the rest of the chunk is bare headers, capped at 64 slots: 110 bytes remaining
    // reserve 11 more, 2200 reserve 64.
    if (packets.capacity() == packets.size()) packets.reserve(packets.size() + std::min<std::size_t>(1 + remaining / HEAD_LEN, 64));
    packets.push_back(std::move(packet));
}

}  // namespace rdv
