/*
 * Checks a document's encoding, parses it as XML and turns the element tree into Values, with
 * readDict and readValue calling each other for nested content. One bad value fails the whole
 * document: nullopt travels up through the levels, and parseDictionary, which knows the document's
 * name, logs it. loadDictionary only fetches the text through FileUtils before handing it on.
 */
#include "engine/io/PropertyList.h"

#include <cerrno>
#include <cstdlib>

#include "engine/base/Log.h"
#include "engine/base/UTF8.h"
#include "engine/io/FileUtils.h"
#include "engine/io/XmlDocument.h"

namespace engine {

namespace {

// Deep nesting is no plist we write; it guards the recursion against hostile files.
constexpr int kMaxDepth = 64;

std::optional<Value> readValue(const XmlElement& element, int depth);

// A dict's children come in pairs: a key and the element of its value.
std::optional<ValueMap> readDict(const XmlElement& element, int depth) {
    ValueMap dict;
    const std::vector<XmlElement>& children = element.children;
    for (size_t i = 0; i < children.size(); i += 2) {
        // A key in last place has no value to pair with: the children key, integer, key fail at i
        // = 2. A dict without children gives an empty map.
        if (children[i].name != "key" || i + 1 == children.size()) {
            return std::nullopt;
        }
        std::optional<Value> value = readValue(children[i + 1], depth + 1);
        if (!value) {
            return std::nullopt;
        }
        // When a key is repeated, the later value replaces the earlier one.
        dict[children[i].text] = std::move(*value);
    }
    return dict;
}

// The whole text must be a number. "12px" fails because parsing stops at the 'p', and empty text
// fails because `end` never moves. Integers are read in base 10 only, so "010" is 10 and "0x10" is
// refused at the 'x'.
std::optional<Value> readNumber(const char* text, bool integer) {
    errno = 0;
    char* end = nullptr;
    if (integer) {
        long v = std::strtol(text, &end, 10);
        // Where long has 64 bits, 3000000000 parses and the comparison with INT32_MAX turns it
        // away; where it has 32, strtol reports the overflow through errno, which is why that is
        // cleared beforehand.
        if (end == text || *end != '\0' || errno != 0 || v > INT32_MAX || v < INT32_MIN) {
            return std::nullopt;
        }
        return Value(static_cast<int>(v));
    }
    double v = std::strtod(text, &end);
    if (end == text || *end != '\0') {
        return std::nullopt;
    }
    return Value(v);
}

std::optional<Value> readValue(const XmlElement& element, int depth) {
    // The root dict is read at depth 0 and its values at depth 1, so a value at depth 64 is the
    // deepest one accepted.
    if (depth > kMaxDepth) {
        return std::nullopt;
    }
    const std::string& name = element.name;
    if (name == "dict") {
        std::optional<ValueMap> dict = readDict(element, depth);
        return dict ? std::optional<Value>(Value(std::move(*dict))) : std::nullopt;
    }
    if (name == "array") {
        ValueVector items;
        for (const XmlElement& child : element.children) {
            std::optional<Value> item = readValue(child, depth + 1);
            if (!item) {
                return std::nullopt;
            }
            items.push_back(std::move(*item));
        }
        return Value(std::move(items));
    }
    if (name == "string" || name == "date" || name == "data") {
        return Value(element.text);
    }
    if (name == "integer") {
        return readNumber(element.text.c_str(), true);
    }
    if (name == "real") {
        return readNumber(element.text.c_str(), false);
    }
    if (name == "true") {
        return Value(true);
    }
    if (name == "false") {
        return Value(false);
    }
    // An element of an unknown name is an error rather than something to skip.
    return std::nullopt;
}

}  // namespace

std::optional<ValueMap> PropertyList::parseDictionary(std::string_view document,
                                                      const std::string& nameForLog) {
    // The XML reader passes any bytes through as text; a damaged sheet would then load with
    // frame names nobody asks for.
    if (!utf8::isValid(document)) {
        log("PropertyList: %s is not UTF-8 text", nameForLog.c_str());
        return std::nullopt;
    }
    XmlDocument::Error error;
    std::optional<XmlElement> xml = XmlDocument::parse(document, error);
    if (!xml) {
        log("PropertyList: %s is not well-formed XML: %s at offset %zu", nameForLog.c_str(),
            error.description.c_str(), error.offset);
        return std::nullopt;
    }
    // The first dict inside the plist is the root; other children of the plist are ignored.
    const XmlElement* root = xml->name == "plist" ? xml->child("dict") : nullptr;
    if (root == nullptr) {
        log("PropertyList: %s has no <plist><dict> root", nameForLog.c_str());
        return std::nullopt;
    }
    std::optional<ValueMap> dict = readDict(*root, 0);
    if (!dict) {
        log("PropertyList: %s holds a malformed value", nameForLog.c_str());
    }
    return dict;
}

std::optional<ValueMap> PropertyList::loadDictionary(const std::string& resourceName) {
    std::string text = FileUtils::getInstance()->getStringFromFile(resourceName);
    // An empty file cannot be told from a missing one here, and neither could hold a dictionary.
    if (text.empty()) {
        log("PropertyList: cannot read %s", resourceName.c_str());
        return std::nullopt;
    }
    return parseDictionary(text, resourceName);
}

}  // namespace engine
