#include "engine/io/PropertyList.h"

#include <pugixml.hpp>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "engine/base/Log.h"
#include "engine/base/UTF8.h"
#include "engine/io/FileUtils.h"

namespace engine {

namespace {

// Deep nesting is no plist we write; it guards the recursion against hostile files.
constexpr int kMaxDepth = 64;

std::optional<Value> readValue(const pugi::xml_node& node, int depth);

std::optional<ValueMap> readDict(const pugi::xml_node& node, int depth) {
    ValueMap dict;
    for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
        if (child.type() != pugi::node_element) {
            continue;
        }
        if (std::strcmp(child.name(), "key") != 0) {
            return std::nullopt;
        }
        pugi::xml_node valueNode = child.next_sibling();
        while (valueNode && valueNode.type() != pugi::node_element) {
            valueNode = valueNode.next_sibling();
        }
        if (!valueNode) {
            return std::nullopt;
        }
        std::optional<Value> value = readValue(valueNode, depth + 1);
        if (!value) {
            return std::nullopt;
        }
        dict[child.child_value()] = std::move(*value);
        child = valueNode;
    }
    return dict;
}

std::optional<Value> readNumber(const char* text, bool integer) {
    errno = 0;
    char* end = nullptr;
    if (integer) {
        long v = std::strtol(text, &end, 10);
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

std::optional<Value> readValue(const pugi::xml_node& node, int depth) {
    if (depth > kMaxDepth) {
        return std::nullopt;
    }
    const char* name = node.name();
    if (std::strcmp(name, "dict") == 0) {
        std::optional<ValueMap> dict = readDict(node, depth);
        return dict ? std::optional<Value>(Value(std::move(*dict))) : std::nullopt;
    }
    if (std::strcmp(name, "array") == 0) {
        ValueVector items;
        for (pugi::xml_node child : node.children()) {
            if (child.type() != pugi::node_element) {
                continue;
            }
            std::optional<Value> item = readValue(child, depth + 1);
            if (!item) {
                return std::nullopt;
            }
            items.push_back(std::move(*item));
        }
        return Value(std::move(items));
    }
    if (std::strcmp(name, "string") == 0 || std::strcmp(name, "date") == 0 ||
        std::strcmp(name, "data") == 0) {
        return Value(std::string(node.child_value()));
    }
    if (std::strcmp(name, "integer") == 0) {
        return readNumber(node.child_value(), true);
    }
    if (std::strcmp(name, "real") == 0) {
        return readNumber(node.child_value(), false);
    }
    if (std::strcmp(name, "true") == 0) {
        return Value(true);
    }
    if (std::strcmp(name, "false") == 0) {
        return Value(false);
    }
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
    pugi::xml_document xml;
    pugi::xml_parse_result parsed = xml.load_buffer(document.data(), document.size());
    if (!parsed) {
        log("PropertyList: %s is not well-formed XML: %s at offset %td", nameForLog.c_str(),
            parsed.description(), parsed.offset);
        return std::nullopt;
    }
    pugi::xml_node root = xml.child("plist").child("dict");
    if (!root) {
        log("PropertyList: %s has no <plist><dict> root", nameForLog.c_str());
        return std::nullopt;
    }
    std::optional<ValueMap> dict = readDict(root, 0);
    if (!dict) {
        log("PropertyList: %s holds a malformed value", nameForLog.c_str());
    }
    return dict;
}

std::optional<ValueMap> PropertyList::loadDictionary(const std::string& resourceName) {
    std::string text = FileUtils::getInstance()->getStringFromFile(resourceName);
    if (text.empty()) {
        log("PropertyList: cannot read %s", resourceName.c_str());
        return std::nullopt;
    }
    return parseDictionary(text, resourceName);
}

}  // namespace engine
