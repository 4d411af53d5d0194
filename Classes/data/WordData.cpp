#include "data/WordData.h"

#include <utility>

#include "data/Util.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/base/UTF8.h"
#include "engine/io/FileUtils.h"

namespace {

// A piece counts the space in front of it, so a later name has 3 to 14 bytes of its own.
constexpr size_t kShortestPiece = 4;
constexpr size_t kLongestPiece = 15;

bool isNameLength(size_t length) {
    return length >= kShortestPiece && length <= kLongestPiece;
}

}  // namespace

bool WordData::initData(const char* fileName) {
    WordData read;
    if (!read.loadFile(fileName)) {
        return false;
    }
    _words = std::move(read._words);
    return true;
}

bool WordData::loadFile(const char* fileName) {
    std::vector<uint8_t> bytes = engine::FileUtils::getInstance()->getDataFromFile(fileName);
    if (bytes.empty()) {
        return false;
    }
    if (!engine::utf8::isValid(
            std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()))) {
        engine::log("WordData: %s is not all UTF-8 text; the names that are not are left out",
                    fileName);
    }
    readWords(bytes);
    return true;
}

void WordData::readWords(const std::vector<uint8_t>& bytes) {
    size_t start = 0;
    for (size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == ' ') {
            addPiece(bytes, start, i);
            // The next piece keeps this space; trimming removes it.
            start = i;
        }
    }
    // After a trailing space, start is the last byte and nothing is left to add.
    if (start + 1 < bytes.size()) {
        addPiece(bytes, start, bytes.size());
    }
}

void WordData::addPiece(const std::vector<uint8_t>& bytes, size_t start, size_t end) {
    if (!isNameLength(end - start)) {
        return;
    }
    std::string name(bytes.begin() + static_cast<long>(start),
                     bytes.begin() + static_cast<long>(end));
    // A damaged list would otherwise name tanks in replacement marks.
    if (engine::utf8::isValid(name)) {
        _words.push_back(Util::Trim(name));
    }
}

std::string WordData::produceRandomWord() const {
    // Without this return, the upper bound below would be -1.
    if (_words.empty()) {
        return std::string();
    }
    return _words[static_cast<size_t>(engine::random(0, static_cast<int>(_words.size()) - 1))];
}
