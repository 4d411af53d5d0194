#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {
namespace utf8 {

// Number of characters: every byte that does not continue a sequence starts one.
size_t length(const std::string& text);
// The first `count` characters, never splitting a multi-byte sequence.
std::string truncate(const std::string& text, size_t count);
// The longest prefix of at most `maxBytes` bytes that ends on a character boundary; bytes that
// are not UTF-8 are cut anywhere.
std::string truncateBytes(const std::string& text, size_t maxBytes);
// `text` without its last character.
std::string dropLast(const std::string& text);
// The code points of `text`. A byte that begins no well-formed sequence stands for U+FFFD, so
// text from outside never stops a caller.
std::u32string decode(const std::string& text);
// The code point at byte `at` of `text` (which must be before its end), as `decode` reads it,
// with `at` moved past it: for a walk over the characters that builds nothing.
char32_t next(std::string_view text, size_t& at);
// Whether every byte of `text` belongs to a well-formed character, as `decode` reads them.
bool isValid(std::string_view text);

}  // namespace utf8
}  // namespace engine
