/*
 * Turns a settings map into one string of bytes and back. The bytes are the header, then for each
 * key a kind letter, the key and its value, then a CRC of everything before it; numbers go low
 * byte first, and texts carry their length in front. Decoding checks header and checksum before it
 * reads any entry, then walks the entries with a Reader that keeps its own position and failure
 * flag. A damaged record gives nothing at all, not the entries that could still be read.
 */
#include "engine/platform/web/SettingsRecord.h"

#include <cstring>

#include "engine/base/Crc32.h"

namespace engine {
namespace settings_record {

namespace {

constexpr char kMagic[] = "KVS1";
// Leaves out the literal's closing zero, which is not written either.
constexpr size_t kMagicSize = sizeof kMagic - 1;

// One letter a kind, as the item shows it.
constexpr char kKindLetters[] = {'i', 'r', 't', 'b'};

void putNumber(std::string& out, uint64_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        out += static_cast<char>((value >> (8 * i)) & 0xFF);
    }
}

// The length in front lets a text hold any byte, zeros included, with no end mark.
void putText(std::string& out, const std::string& text) {
    putNumber(out, text.size(), 4);
    out += text;
}

// Does no bounds check: the caller makes sure that at + size lies within the bytes. The step
// through uint8_t keeps a byte above 127 from spreading its sign over the higher bits.
uint64_t numberAt(const std::string& bytes, size_t at, int size) {
    uint64_t value = 0;
    for (int i = 0; i < size; ++i) {
        value |= static_cast<uint64_t>(static_cast<uint8_t>(bytes[at + i])) << (8 * i);
    }
    return value;
}

// Reads the bytes in order and remembers when it ran past their end.
class Reader {
public:
    explicit Reader(const std::string& bytes, size_t end) : _bytes(bytes), _end(end) {}

    // take() has already moved _at past the number, so the read starts that many bytes back.
    uint64_t number(int bytes) {
        return take(static_cast<size_t>(bytes)) ? numberAt(_bytes, _at - bytes, bytes) : 0;
    }
    std::string text() {
        const uint64_t size = number(4);
        if (!take(static_cast<size_t>(size))) {
            return {};
        }
        return _bytes.substr(_at - size, size);
    }
    bool atEnd() const { return _at == _end; }
    bool failed() const { return _failed; }

private:
    // Once failed, it stays failed, so a caller may read several fields and check once. Comparing
    // with what is left, rather than adding to _at, cannot overflow on a huge length.
    bool take(size_t size) {
        if (_failed || size > _end - _at) {
            _failed = true;
            return false;
        }
        _at += size;
        return true;
    }

    const std::string& _bytes;
    size_t _end;
    size_t _at = kMagicSize;
    bool _failed = false;
};

// An unknown letter gives nothing. The 'i' case sets no kind and relies on a fresh value being an
// Integer.
std::optional<SettingsValue> readValue(Reader& reader, char letter) {
    SettingsValue value;
    switch (letter) {
        case 'i':
            value.integer = static_cast<int64_t>(reader.number(8));
            break;
        case 'r': {
            const uint64_t bits = reader.number(8);
            value.kind = SettingsValue::Kind::Real;
            std::memcpy(&value.real, &bits, sizeof bits);
            break;
        }
        case 't':
        case 'b':
            value.kind = letter == 't' ? SettingsValue::Kind::Text : SettingsValue::Kind::Bytes;
            value.bytes = reader.text();
            break;
        default:
            return std::nullopt;
    }
    return value;
}

}  // namespace

std::string encode(const std::map<std::string, SettingsValue>& values) {
    std::string out = kMagic;
    for (const auto& [key, value] : values) {
        // The kind's number picks its letter, so the letters must stand in the enum's order.
        out += kKindLetters[static_cast<int>(value.kind)];
        putText(out, key);
        switch (value.kind) {
            case SettingsValue::Kind::Integer:
                putNumber(out, static_cast<uint64_t>(value.integer), 8);
                break;
            case SettingsValue::Kind::Real: {
                uint64_t bits = 0;
                std::memcpy(&bits, &value.real, sizeof bits);
                putNumber(out, bits, 8);
                break;
            }
            default:
                putText(out, value.bytes);
                break;
        }
    }
    // For {"a": 300} the record is 22 bytes: 4 of header, 'i', 01 00 00 00, 'a', 2C 01 and six
    // zeros, then 4 of checksum.
    putNumber(out, crc32(out.data(), out.size()), 4);
    return out;
}

std::optional<std::map<std::string, SettingsValue>> decode(const std::string& bytes) {
    // The size check comes first, as the subtraction below would wrap on shorter input. An empty
    // store is exactly 8 bytes and decodes to an empty map.
    if (bytes.size() < kMagicSize + 4 || bytes.compare(0, kMagicSize, kMagic) != 0) {
        return std::nullopt;
    }
    const size_t end = bytes.size() - 4;
    if (numberAt(bytes, end, 4) != crc32(bytes.data(), end)) {
        return std::nullopt;
    }
    std::map<std::string, SettingsValue> values;
    Reader reader(bytes, end);
    while (!reader.atEnd() && !reader.failed()) {
        const char letter = static_cast<char>(reader.number(1));
        std::string key = reader.text();
        std::optional<SettingsValue> value = readValue(reader, letter);
        if (!value || reader.failed()) {
            return std::nullopt;
        }
        values[std::move(key)] = std::move(*value);
    }
    return reader.failed() ? std::nullopt : std::make_optional(std::move(values));
}

}  // namespace settings_record
}  // namespace engine
