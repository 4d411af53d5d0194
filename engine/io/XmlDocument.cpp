#include "engine/io/XmlDocument.h"

#include <pugixml.hpp>

namespace engine {

namespace {

// Copies a pugixml element and everything below it, refusing depths past the limit.
bool copyElement(const pugi::xml_node& from, XmlElement& to, int depth) {
    if (depth > XmlDocument::kMaxDepth) {
        return false;
    }
    to.name = from.name();
    to.text = from.child_value();
    for (const pugi::xml_attribute& attribute : from.attributes()) {
        to.attributes.emplace_back(attribute.name(), attribute.value());
    }
    for (const pugi::xml_node& child : from.children()) {
        if (child.type() == pugi::node_element &&
            !copyElement(child, to.children.emplace_back(), depth + 1)) {
            return false;
        }
    }
    return true;
}

}  // namespace

std::optional<XmlElement> XmlDocument::parse(std::string_view document, Error& error) {
    pugi::xml_document xml;
    const pugi::xml_parse_result parsed = xml.load_buffer(document.data(), document.size());
    if (!parsed) {
        error = {parsed.description(), static_cast<size_t>(parsed.offset)};
        return std::nullopt;
    }
    XmlElement element;
    if (!copyElement(xml.document_element(), element, 1)) {
        error = {"Elements nested too deeply", 0};
        return std::nullopt;
    }
    return element;
}

}  // namespace engine
