#include "core/socket/PacketReader.h"

#include <utility>

#include "core/socket/Code.h"
#include "engine/BufferUnderflow.h"
#include "engine/ByteBuffer.h"

namespace rdv {

namespace {

using T = PACKET_DATA_TYPE;

// A field's value as the field log shows it: texts as they are, lists as their JSON text. Texts
// from the server need not be UTF-8, so the JSON text replaces what it cannot encode.
std::string logText(const Json& value) {
    if (value.is_string()) return value.get<std::string>();
    return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace

PacketReader::PacketReader(const std::uint8_t* body, std::size_t size, std::size_t bodyOffset)
    : begin_(body), pos_(body), end_(body + size), bodyOffset_(bodyOffset) {}

namespace {

// The bytes at `p` through the receive table, as a big-endian number. Spelt out byte by byte, so
// that the table look-ups do not wait on each other.
template <std::size_t... I>
[[gnu::always_inline]] inline std::uint64_t plainBigEndian(const std::uint8_t* p, std::index_sequence<I...>) {
    return ((std::uint64_t{Code::SocketJiemi[p[I]]} << (8 * (sizeof...(I) - 1 - I))) | ...);
}

}  // namespace

template <std::size_t Width>
[[gnu::always_inline]] inline bool PacketReader::take(std::uint64_t& bits) {
    if (left() < Width) return false;
    bits = plainBigEndian(pos_, std::make_index_sequence<Width>());
    pos_ += Width;
    return true;
}

// Nearly every field is a number: kept inline, so that reading one is a single dispatch on its type.
[[gnu::always_inline]] inline bool PacketReader::readNumber(T type, std::int64_t& value) {
    std::uint64_t bits = 0;
    switch (type) {
        case T::UBYTE:
            if (!take<1>(bits)) return false;
            value = static_cast<std::int64_t>(bits);
            return true;
        case T::BYTE:
            if (!take<1>(bits)) return false;
            value = static_cast<std::int8_t>(bits);
            return true;
        case T::SHORT:
            if (!take<2>(bits)) return false;
            value = static_cast<std::int16_t>(bits);
            return true;
        case T::USHORT:
            if (!take<2>(bits)) return false;
            value = static_cast<std::int64_t>(bits);
            return true;
        case T::INT:
            if (!take<4>(bits)) return false;
            value = static_cast<std::int32_t>(bits);
            return true;
        case T::UINT:
            if (!take<4>(bits)) return false;
            value = static_cast<std::int64_t>(bits);
            return true;
        // A signed high word times 2^32 plus an unsigned low word is the 64 bits read as signed,
        // for "ulong" as much as for "long".
        case T::LONG:
        case T::ULONG:
            if (!take<8>(bits)) return false;
            value = static_cast<std::int64_t>(bits);
            return true;
        default: return false;
    }
}

template <class Emit>
bool PacketReader::readValue(const PacketField& field, const Json& message, Emit&& emit) {
    switch (field.type) {
        case T::STRING: {
            std::string text;
            if (!readString(text)) return false;
            emit(std::move(text));
            return true;
        }
        case T::ARRAY: {
            Json list;
            if (!readArray(field, message, list)) return false;
            emit(std::move(list));
            return true;
        }
        default: {
            std::int64_t number = 0;
            if (!readNumber(field.type, number)) return false;
            emit(number);
            return true;
        }
    }
}

bool PacketReader::isPresent(const PacketField& field, const Json& message, const Json* element) const {
    if (field.optional && pos_ == end_) return false;
    return field.depends.empty() || field.dependsHold(message, element);
}

bool PacketReader::readRow(const PacketRow& row, Json& packet, Logger* fieldLog) {
    if (row.decode) {
        std::vector<std::uint8_t> plain(left());
        Code::decode(pos_, plain.data(), plain.size());
        engine::ByteBuffer body(std::move(plain));
        try {
            row.decode(packet, body);
        } catch (const engine::BufferUnderflow&) {
            return false;
        }
        return true;
    }
    // The rows name each field once, so the keys go straight to the end of the object without the
    // search for an existing key that insertion by name would make.
    Json::object_t& fields = packet.get_ref<Json::object_t&>();
    fields.reserve(fields.size() + row.fmt.size() + 1);
    for (const PacketField& field : row.fmt) {
        if (!isPresent(field, packet, nullptr)) continue;
        const std::size_t first = static_cast<std::size_t>(pos_ - begin_);
        if (!readValue(field, packet, [&](auto&& value) { fields.emplace_back(field.name, std::forward<decltype(value)>(value)); })) {
            return false;
        }
        if (fieldLog) {
            const std::size_t last = static_cast<std::size_t>(pos_ - begin_);
            fieldLog->debugf("[%03d-%03d][%03d]%s=%s", bodyOffset_ + first + 1, bodyOffset_ + last, last - first,
                             field.name, logText(fields.back().second));
        }
    }
    return true;
}

bool PacketReader::readString(std::string& text) {
    std::uint64_t length = 0;
    if (!take<4>(length)) return false;
    const std::size_t size = static_cast<std::size_t>(length);
    if (left() < size) return false;
    // The length counts a trailing zero, which is dropped; a text sent without one is kept whole,
    // and a length of 0 gives the empty text.
    const std::size_t kept = (size > 0 && Code::SocketJiemi[pos_[size - 1]] == 0) ? size - 1 : size;
    text.resize(kept);
    Code::decode(pos_, reinterpret_cast<std::uint8_t*>(text.data()), kept);
    pos_ += size;
    return true;
}

bool PacketReader::readCount(const PacketField& field, std::int64_t& count) {
    if (field.fixedLength >= 0) {
        count = field.fixedLength;
        return true;
    }
    switch (field.lengthType) {
        case T::BYTE:
        case T::INT:
        case T::UINT:
        case T::LONG:
        case T::ULONG: return readNumber(field.lengthType, count);
        default: return readNumber(T::UBYTE, count);
    }
}

bool PacketReader::readArray(const PacketField& field, const Json& message, Json& value) {
    std::int64_t count = 0;
    if (!readCount(field, count)) return false;
    value = Json::array();
    if (count <= 0) return true;
    // Every element of the tables takes at least one byte, so a count beyond the bytes left can
    // only be a short or broken body; refusing it here also bounds the work a hostile count makes.
    if (static_cast<std::uint64_t>(count) > left()) return false;
    Json::array_t& list = value.get_ref<Json::array_t&>();
    list.reserve(static_cast<std::size_t>(count));
    auto append = [&list](auto&& element) { list.emplace_back(std::forward<decltype(element)>(element)); };
    if (field.fmt.size() == 1) {
        // A one-field element is listed as the bare value: a list of cards is a list of card bytes.
        const PacketField& entry = field.fmt[0];
        for (std::int64_t i = 0; i < count; ++i) {
            if (!isPresent(entry, message, nullptr)) continue;
            if (!readValue(entry, message, append)) return false;
        }
        return true;
    }
    for (std::int64_t i = 0; i < count; ++i) {
        Json& record = list.emplace_back(Json::value_t::object);
        Json::object_t& fields = record.get_ref<Json::object_t&>();
        fields.reserve(field.fmt.size());
        for (const PacketField& entry : field.fmt) {
            if (!isPresent(entry, message, &record)) continue;
            if (!readValue(entry, message, [&](auto&& element) { fields.emplace_back(entry.name, std::forward<decltype(element)>(element)); })) {
                return false;
            }
        }
    }
    return true;
}

}  // namespace rdv
