/*
 * Turns a `Replay` into the bytes of a replay file and back. Saving runs from `body`, which writes
 * the fields through `Writer`, to packing, the preamble and a rename into place; loading takes the
 * same path backwards, and each stage refuses bad input before the next one sees it. `body` and
 * `readBody`, like `writeSteps` and `readSteps`, must keep the same field order and widths, since
 * nothing in the bytes names a field. Changing either side of such a pair changes the format that
 * `Replay::kVersion` numbers.
 */
#include "replay/ReplayFile.h"

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/base/Crc32.h"
#include "engine/base/UTF8.h"
#include "engine/io/RegularFile.h"
#include "replay/BodyPacking.h"

namespace {

constexpr char kMagic[8] = {'K', 'V', 'R', 'E', 'P', 'L', 'A', 'Y'};
// Magic, version, packed size, plain size and checksum: 8 + 2 + 4 + 4 + 4 = 22 bytes, which must
// match what `serialize` writes ahead of the body.
constexpr size_t kPreambleSize = sizeof kMagic + 2 + 4 + 4 + 4;
// Far beyond any battle (two million frames are nine hours at 60 a second), so that a damaged
// size cannot make the reader ask for gigabytes.
constexpr uint64_t kMaxSteps = 2'000'000;
constexpr uint64_t kMaxClockReadings = 2'000'000;
constexpr uint32_t kMaxBodyBytes = 64u << 20;
// The largest body packed (zlib may grow what it cannot shrink by a few parts in a thousand),
// behind its preamble: a larger file is refused before it is read.
constexpr uint64_t kMaxFileBytes = kPreambleSize + kMaxBodyBytes + kMaxBodyBytes / 64;
constexpr int kMaxStage = 9999;
constexpr int kMaxSkin = 255;
// Fits a 32-bit int, so the cast in `readBody` keeps every count that passes.
constexpr uint64_t kMaxBullets = 1'000'000'000;
// A frame is never longer than the engine's cap of a quarter second.
constexpr float kMaxFrameSeconds = 0.25f;
constexpr float kMaxDirection = 2.0f;

// A frame's tag: which of its fields differ from the frame before.
constexpr uint8_t kNewDt = 0x01;
constexpr uint8_t kNewDirection = 0x02;
// Unlike the two bits above, this one is the value itself and not a sign of change, so every frame
// tag states it.
constexpr uint8_t kFireHeld = 0x04;
// The frame before, again, a counted number of times.
constexpr uint8_t kRepeat = 0x40;
// The other seven bits of the tag hold the event's code, so codes have to stay below 128.
constexpr uint8_t kEvent = 0x80;

// Appends values to a growing byte string. Each kind of value has a method of the same name in
// `Reader` that has to undo it exactly.
class Writer {
public:
    void byte(uint8_t value) { _bytes.push_back(static_cast<char>(value)); }
    // Lowest byte first, whatever the machine's own order: 0x1234 in two bytes becomes 34 12. Bits
    // above the given width are dropped.
    void fixed(uint64_t value, int bytes) {
        for (int i = 0; i < bytes; ++i) {
            byte(static_cast<uint8_t>(value >> (8 * i)));
        }
    }
    // Seven bits to a byte, lowest first, with the top bit set while more follow: 300 becomes AC
    // 02.
    void varint(uint64_t value) {
        while (value >= 0x80) {
            byte(static_cast<uint8_t>(value | 0x80));
            value >>= 7;
        }
        byte(static_cast<uint8_t>(value));
    }
    // Folds the sign into the lowest bit, so that small values of either sign stay short: 0, -1,
    // 1, -2 become 0, 1, 2, 3.
    void signedVarint(int64_t value) {
        varint((static_cast<uint64_t>(value) << 1) ^ static_cast<uint64_t>(value >> 63));
    }
    // The bit pattern is stored, not a rounded number, so a frame's time comes back exactly.
    void real(float value) {
        uint32_t bits = 0;
        std::memcpy(&bits, &value, sizeof bits);
        fixed(bits, 4);
    }
    void text(const std::string& value) {
        varint(value.size());
        _bytes += value;
    }
    std::string& bytes() { return _bytes; }

private:
    std::string _bytes;
};

// Every read checks what it takes; after the first failure all reads fail, so a caller tests
// `ok()` once at the end of a group of fields.
class Reader {
public:
    explicit Reader(std::string_view bytes) : _bytes(bytes) {}

    bool ok() const { return _ok; }
    bool atEnd() const { return _at == _bytes.size(); }
    size_t position() const { return _at; }
    void fail() { _ok = false; }

    uint8_t byte() {
        // A failed read gives zero, which has no continuation bit, so a varint under way ends at
        // once.
        if (!_ok || _at >= _bytes.size()) {
            _ok = false;
            return 0;
        }
        return static_cast<uint8_t>(_bytes[_at++]);
    }
    uint64_t fixed(int bytes) {
        uint64_t value = 0;
        for (int i = 0; i < bytes; ++i) {
            value |= static_cast<uint64_t>(byte()) << (8 * i);
        }
        return value;
    }
    uint64_t varint() {
        uint64_t value = 0;
        // Shifts run from 0 to 63, so a number takes ten bytes at most; if the tenth still
        // announces another, the read fails.
        for (int shift = 0; shift < 64; shift += 7) {
            uint8_t part = byte();
            value |= static_cast<uint64_t>(part & 0x7F) << shift;
            if ((part & 0x80) == 0) {
                return value;
            }
        }
        _ok = false;
        return 0;
    }
    int64_t signedVarint() {
        uint64_t value = varint();
        // The lowest bit picks the mask, 0 or all ones: 3 gives 1 ^ -1 = -2.
        return static_cast<int64_t>(value >> 1) ^ -static_cast<int64_t>(value & 1);
    }
    float real() {
        auto bits = static_cast<uint32_t>(fixed(4));
        float value = 0.0f;
        std::memcpy(&value, &bits, sizeof value);
        return value;
    }
    std::string text(size_t maxBytes) {
        uint64_t size = varint();
        // The size is held against what remains rather than added to `_at`, because a huge size
        // could wrap the sum. `_at` never passes the end, so the subtraction cannot wrap.
        if (!_ok || size > maxBytes || size > _bytes.size() - _at) {
            _ok = false;
            return std::string();
        }
        std::string value(_bytes.substr(_at, size));
        _at += size;
        return value;
    }

private:
    std::string_view _bytes;
    size_t _at = 0;
    bool _ok = true;
};

// Over the packed bytes as stored: even a change that would unpack to the same body is seen.
uint32_t checksumOf(std::string_view packed) {
    return engine::crc32(packed.data(), packed.size());
}

// Clock readings are stored as the steps between them, in two's-complement arithmetic that
// wraps: any readings at all, however far apart, come back exactly.
int64_t difference(int64_t a, int64_t b) {
    return static_cast<int64_t>(static_cast<uint64_t>(a) - static_cast<uint64_t>(b));
}

int64_t sum(int64_t a, int64_t b) {
    return static_cast<int64_t>(static_cast<uint64_t>(a) + static_cast<uint64_t>(b));
}

bool sameFrame(const ReplayStep& a, const ReplayStep& b) {
    // False when either step is an event, so a run of repeats stops at one.
    return !a.isEvent && !b.isEvent && a.dt == b.dt && a.direction == b.direction &&
           a.fireHeld == b.fireHeld;
}

void writeSteps(Writer& out, const std::vector<ReplayStep>& steps) {
    // This counts steps, not records: a repeat record of 5 stands for five of them.
    out.varint(steps.size());
    ReplayStep last = ReplayStep::frame(0.0f, engine::Vec2(), false);
    bool haveFrame = false;
    for (size_t i = 0; i < steps.size(); ++i) {
        const ReplayStep& step = steps[i];
        if (step.isEvent) {
            out.byte(static_cast<uint8_t>(kEvent | static_cast<uint8_t>(step.event)));
            out.byte(step.argument);
            continue;
        }
        // `last` outlives events, so a frame after an event can still be a repeat. Four equal
        // frames, an event and the same frame again are written as the frame, a repeat of 3, the
        // event and a repeat of 1.
        if (haveFrame && sameFrame(step, last)) {
            size_t run = 1;
            while (i + run < steps.size() && sameFrame(steps[i + run], last)) {
                ++run;
            }
            out.byte(kRepeat);
            out.varint(run);
            // One less than the run, because the loop's own increment takes the last step.
            i += run - 1;
            continue;
        }
        uint8_t tag = step.fireHeld ? kFireHeld : 0;
        // The first frame stores its time and direction even if they equal the zeros `last` starts
        // with; `readSteps` refuses a first frame without them.
        tag |= !haveFrame || step.dt != last.dt ? kNewDt : 0;
        tag |= !haveFrame || !(step.direction == last.direction) ? kNewDirection : 0;
        out.byte(tag);
        if (tag & kNewDt) {
            out.real(step.dt);
        }
        if (tag & kNewDirection) {
            out.real(step.direction.x);
            out.real(step.direction.y);
        }
        last = step;
        haveFrame = true;
    }
}

bool validFrame(const ReplayStep& frame) {
    auto inRange = [](float value) {
        return std::isfinite(value) && std::fabs(value) <= kMaxDirection;
    };
    // Comparisons with NaN are false, so a NaN time is refused here without a test of its own.
    return frame.dt > 0.0f && frame.dt <= kMaxFrameSeconds && inRange(frame.direction.x) &&
           inRange(frame.direction.y);
}

bool validEvent(uint8_t code, uint8_t argument) {
    if (code == 0 || code >= kReplayEventCount) {
        return false;
    }
    auto event = static_cast<EReplayEvent>(code);
    // Events without a use for the argument must carry 0, the default in `ReplayStep::of`.
    return event == EReplayEvent::SELECT_BULLET ? argument < kBulletTypeCount : argument == 0;
}

// The steps, or false at the first one that is malformed.
bool readSteps(Reader& in, std::vector<ReplayStep>& steps) {
    const uint64_t count = in.varint();
    if (!in.ok() || count > kMaxSteps) {
        return false;
    }
    // The count is only a claim until the steps are read, so at most 65536 places are reserved up
    // front and the vector grows beyond that as needed.
    steps.reserve(static_cast<size_t>(std::min<uint64_t>(count, 1u << 16)));
    ReplayStep last;
    bool haveFrame = false;
    while (steps.size() < count) {
        const uint8_t tag = in.byte();
        if (!in.ok()) {
            return false;
        }
        if (tag & kEvent) {
            const uint8_t code = tag & static_cast<uint8_t>(~kEvent);
            const uint8_t argument = in.byte();
            if (!in.ok() || !validEvent(code, argument)) {
                return false;
            }
            steps.push_back(ReplayStep::of(static_cast<EReplayEvent>(code), argument));
        } else if (tag == kRepeat) {
            const uint64_t run = in.varint();
            // A repeat needs a frame to copy and may not run past the announced count. The loop
            // condition keeps the size below the count, so the subtraction cannot wrap.
            if (!in.ok() || !haveFrame || run == 0 || run > count - steps.size()) {
                return false;
            }
            steps.insert(steps.end(), static_cast<size_t>(run), last);
        } else {
            // Refuses unknown bits, which includes `kRepeat` mixed with others, and a first frame
            // that lacks its time or direction, as it has no earlier frame to take them from.
            if ((tag & ~(kNewDt | kNewDirection | kFireHeld)) != 0 ||
                (!haveFrame && (tag & (kNewDt | kNewDirection)) != (kNewDt | kNewDirection))) {
                return false;
            }
            ReplayStep frame = last;
            frame.fireHeld = (tag & kFireHeld) != 0;
            if (tag & kNewDt) {
                frame.dt = in.real();
            }
            if (tag & kNewDirection) {
                frame.direction.x = in.real();
                frame.direction.y = in.real();
            }
            // Checked before it becomes `last`, so repeats and later frames inherit only values in
            // range.
            if (!in.ok() || !validFrame(frame)) {
                return false;
            }
            steps.push_back(frame);
            last = frame;
            haveFrame = true;
        }
    }
    return true;
}

std::string body(const Replay& replay) {
    Writer out;
    out.fixed(replay.contentDigest, 8);
    out.fixed(replay.seed, 4);
    out.byte(static_cast<uint8_t>(replay.mode));
    out.fixed(static_cast<uint16_t>(replay.stage), 2);
    out.text(replay.playerName);
    out.byte(static_cast<uint8_t>(replay.skin));
    // Type 0 is not stored, so it reads back as 0.
    for (int type = 1; type < kBulletTypeCount; ++type) {
        out.varint(static_cast<uint64_t>(replay.bullets[type]));
    }
    out.varint(replay.clockReadings.size());
    int64_t previous = 0;
    for (int64_t reading : replay.clockReadings) {
        // The first reading is stored against zero: readings of 100, 101 and 103 become 100, 1 and
        // 2.
        out.signedVarint(difference(reading, previous));
        previous = reading;
    }
    writeSteps(out, replay.steps);
    out.fixed(replay.finalDigest, 8);
    return std::move(out.bytes());
}

// The replay in a plain body, or a description of what is wrong with it.
std::optional<Replay> readBody(std::string_view bytes, std::string& problem) {
    Reader in(bytes);
    Replay replay;
    replay.contentDigest = in.fixed(8);
    replay.seed = static_cast<uint32_t>(in.fixed(4));
    const uint8_t mode = in.byte();
    replay.stage = static_cast<int>(in.fixed(2));
    replay.playerName = in.text(Replay::kMaxNameBytes);
    replay.skin = in.byte();
    // The mode stays a plain byte until it has passed this test and becomes an enum value below.
    // `ok()` comes first because failed reads give zeros that would pass the range tests.
    if (!in.ok() || mode > MODE_LEVEL || replay.stage > kMaxStage || replay.skin > kMaxSkin ||
        !engine::utf8::isValid(replay.playerName)) {
        problem = "its battle settings are malformed";
        return std::nullopt;
    }
    replay.mode = static_cast<EGameMode>(mode);
    for (int type = 1; type < kBulletTypeCount; ++type) {
        const uint64_t count = in.varint();
        if (count > kMaxBullets) {
            // The loop goes on, but every later read now fails too, and the test after the clock
            // count turns the replay down.
            in.fail();
        }
        replay.bullets[type] = static_cast<int>(count);
    }
    const uint64_t readings = in.varint();
    if (!in.ok() || readings > kMaxClockReadings) {
        problem = "its player settings or clock are malformed";
        return std::nullopt;
    }
    int64_t previous = 0;
    // Stops at the first failed read, so a large count on a short body does not add readings that
    // are not there.
    for (uint64_t i = 0; i < readings && in.ok(); ++i) {
        previous = sum(previous, in.signedVarint());
        replay.clockReadings.push_back(previous);
    }
    if (!in.ok()) {
        problem = "its clock readings are malformed";
        return std::nullopt;
    }
    if (!readSteps(in, replay.steps)) {
        problem = "its steps are malformed";
        return std::nullopt;
    }
    replay.finalDigest = in.fixed(8);
    // Bytes left over after the last field are refused as well as missing ones.
    if (!in.ok() || !in.atEnd()) {
        problem = "its body does not end where its fields do";
        return std::nullopt;
    }
    return replay;
}

ReplayFile::Read refused(const std::string& name, const std::string& why) {
    ReplayFile::Read read;
    // `why` has to continue the sentence after the name, as in "is cut short".
    read.error = "the replay " + name + " " + why;
    return read;
}

}  // namespace

bool ReplayStep::operator==(const ReplayStep& other) const {
    if (isEvent != other.isEvent) {
        return false;
    }
    // Compares just the fields its kind uses: an event's time and direction, or a frame's event
    // code, play no part.
    return isEvent ? event == other.event && argument == other.argument : sameFrame(*this, other);
}

long Replay::frameCount() const {
    long frames = 0;
    for (const ReplayStep& step : steps) {
        frames += step.isEvent ? 0 : 1;
    }
    return frames;
}

bool Replay::operator==(const Replay& other) const {
    return contentDigest == other.contentDigest && seed == other.seed && mode == other.mode &&
           stage == other.stage && playerName == other.playerName && skin == other.skin &&
           std::equal(std::begin(bullets), std::end(bullets), std::begin(other.bullets)) &&
           steps == other.steps && clockReadings == other.clockReadings &&
           finalDigest == other.finalDigest;
}

std::string ReplayFile::serialize(const Replay& replay) {
    const std::string plain = body(replay);
    const std::string packed = body_packing::pack(plain);

    Writer out;
    for (char c : kMagic) {
        out.byte(static_cast<uint8_t>(c));
    }
    out.fixed(Replay::kVersion, 2);
    out.fixed(packed.size(), 4);
    // `unpack` needs the plain size to make its buffer and to check the result.
    out.fixed(plain.size(), 4);
    out.fixed(checksumOf(packed), 4);
    out.bytes() += packed;
    return std::move(out.bytes());
}

ReplayFile::Read ReplayFile::parse(std::string_view bytes, const std::string& name) {
    if (bytes.size() < sizeof kMagic || std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0) {
        return refused(name, "is not a Korvane replay");
    }
    Reader preamble(bytes.substr(sizeof kMagic));
    const auto version = static_cast<uint16_t>(preamble.fixed(2));
    const auto packedSize = static_cast<uint32_t>(preamble.fixed(4));
    const auto plainSize = static_cast<uint32_t>(preamble.fixed(4));
    const auto checksum = static_cast<uint32_t>(preamble.fixed(4));
    // Tested ahead of the sizes, so that a file of another format is reported as such and not as
    // damaged. A preamble too short to hold every field falls through to the next test.
    if (preamble.ok() && version != Replay::kVersion) {
        return refused(name, "was written in replay format " + std::to_string(version) +
                                 "; this build plays format " + std::to_string(Replay::kVersion) +
                                 " only");
    }
    // `ok()` goes first: it shows that the whole preamble is there, without which the subtraction
    // would wrap.
    if (!preamble.ok() || bytes.size() - kPreambleSize < packedSize) {
        return refused(name, "is cut short");
    }
    if (bytes.size() - kPreambleSize > packedSize) {
        return refused(name, "holds more than its body");
    }
    // Refused before `unpack` allocates that many bytes.
    if (plainSize > kMaxBodyBytes) {
        return refused(name, "is damaged: its body is too large");
    }
    // The two length tests above leave exactly `packedSize` bytes here.
    const std::string_view packed = bytes.substr(kPreambleSize);
    if (checksumOf(packed) != checksum) {
        return refused(name, "is damaged: its body fails its checksum");
    }
    const std::optional<std::string> plain = body_packing::unpack(packed, plainSize);
    if (!plain) {
        return refused(name, "is damaged: its body does not unpack");
    }
    std::string problem;
    std::optional<Replay> replay = readBody(*plain, problem);
    if (!replay) {
        return refused(name, "is damaged: " + problem);
    }
    Read read;
    read.replay = std::move(replay);
    return read;
}

bool ReplayFile::save(const Replay& replay, const std::string& path, std::string& error) {
    const std::string bytes = serialize(replay);
    // Written aside and moved into place, so that a file of that name is always whole.
    const std::string partial = path + ".partial";
    std::ofstream out(partial, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closing writes out what is still buffered, so a full disk may show in the stream's state
    // only after this. It also has to come before the rename.
    out.close();
    std::error_code renamed;
    if (out) {
        // Replaces a file already at `path`, which stays untouched if the writing failed.
        std::filesystem::rename(partial, path, renamed);
    }
    // Also catches a file that could not be opened, since that sets the stream's failure state
    // from the start.
    if (!out || renamed) {
        std::error_code ignored;
        // Its own error is dropped, because the partial file may not exist and the message is
        // about the replay.
        std::filesystem::remove(partial, ignored);
        error = "cannot write the replay " + path;
        return false;
    }
    return true;
}

ReplayFile::Read ReplayFile::load(const std::string& path) {
    // The size limit goes along with the path, and a refusal comes back as words that `refused`
    // can put after the name.
    engine::RegularFileRead file = engine::readRegularFile(path, kMaxFileBytes);
    if (!file.bytes) {
        return refused(path, file.refusal);
    }
    return parse(*file.bytes, path);
}
