#pragma once
// Shared by the codec's tests: packet bytes laid out by hand (never by the codec's own writer, so
// that the tests check it instead of restating it), the running scene's name, and a log capture.
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "core/GlobalSettings.h"
#include "core/socket/Code.h"
#include "core/socket/RunningScene.h"
#include "core/util/Logger.h"
#include "engine/ByteBuffer.h"

namespace codec_test {

// A plain body, big-endian.
struct Body {
    std::vector<std::uint8_t> bytes;

    Body& u8(std::int64_t v) {
        bytes.push_back(static_cast<std::uint8_t>(v));
        return *this;
    }
    Body& i16(std::int64_t v) { return u8(v >> 8).u8(v); }
    Body& i32(std::int64_t v) { return u8(v >> 24).u8(v >> 16).u8(v >> 8).u8(v); }
    Body& i64(std::int64_t v) { return i32(v >> 32).i32(v); }
    // A text field: its length counting the trailing zero, its bytes, the zero.
    Body& text(std::string_view s) {
        i32(static_cast<std::int64_t>(s.size()) + 1);
        for (char c : s) u8(static_cast<unsigned char>(c));
        return u8(0);
    }
    Body& raw(std::initializer_list<int> list) {
        for (int b : list) u8(b);
        return *this;
    }
};

inline std::vector<std::uint8_t> header(std::int64_t total, int cmd, std::uint8_t check = 0, char m1 = 'L', char m2 = 'W') {
    Body h;
    h.i32(total).u8(m1).u8(m2).i32(cmd).u8(check);
    return h.bytes;
}

inline std::uint8_t checkByteOf(const std::vector<std::uint8_t>& plain) {
    unsigned sum = 0;
    for (std::uint8_t b : plain) sum += b;
    return static_cast<std::uint8_t>((256 - sum % 256) % 256);
}

// A packet as the server puts it on the wire: header, then the body through the send table.
inline std::vector<std::uint8_t> wire(int cmd, const Body& body) {
    std::vector<std::uint8_t> out = header(11 + static_cast<std::int64_t>(body.bytes.size()), cmd, checkByteOf(body.bytes));
    for (std::uint8_t b : body.bytes) out.push_back(rdv::Code::SocketJiami[b]);
    return out;
}

inline std::vector<std::uint8_t> concat(std::initializer_list<std::vector<std::uint8_t>> parts) {
    std::vector<std::uint8_t> out;
    for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

// The plain body of a built packet.
inline std::vector<std::uint8_t> plainBody(const engine::ByteBuffer& packet) {
    std::vector<std::uint8_t> out;
    for (std::size_t i = 11; i < packet.getLength(); ++i) out.push_back(rdv::Code::SocketJiemi[packet.data()[i]]);
    return out;
}

// Sets the running scene's name for one test.
class SceneName {
public:
    explicit SceneName(std::string name = "HallScene") : name_(std::move(name)) {
        rdv::RunningScene::setNameSource([this]() -> const std::string& { return name_; });
    }
    ~SceneName() { rdv::RunningScene::setNameSource({}); }
    void set(std::string name) { name_ = std::move(name); }

private:
    std::string name_;
};

inline const std::string ROOM = "RedorevRoomScene";
inline const std::string HALL = "HallScene";

// Every log line, with the "[LEVEL][tag][function]" head cut off in `messages`.
class LogCapture {
public:
    explicit LogCapture(int level = rdv::Logger::LEVEL_DEBUG) : savedDebug_(rdv::settings::DEBUG) {
        rdv::settings::DEBUG = level;
        rdv::Logger::addOutputFunc(this, [this](const std::string& line) { lines.push_back(line); });
    }
    ~LogCapture() {
        rdv::Logger::removeOutputFunc(this);
        rdv::settings::DEBUG = savedDebug_;
    }
    std::vector<std::string> messages() const {
        std::vector<std::string> out;
        for (const std::string& line : lines) {
            std::size_t at = 0;
            for (int i = 0; i < 3 && at != std::string::npos; ++i) {
                at = line.find(']', at);
                if (at != std::string::npos) ++at;
            }
            if (line.rfind("[", 0) == 0 && at != std::string::npos) out.push_back(line.substr(at));
        }
        return out;
    }
    bool has(std::string_view message) const {
        for (const std::string& m : messages()) {
            if (m == message) return true;
        }
        return false;
    }

    std::vector<std::string> lines;

private:
    int savedDebug_;
};

}  // namespace codec_test
