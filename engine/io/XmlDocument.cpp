/*
 * Parses with pugixml and copies the elements into XmlElement trees, so that nothing returned
 * depends on the pugixml document, which is destroyed when parse returns.
 */
#include "engine/io/XmlDocument.h"

#include <pugixml.hpp>

namespace engine {

namespace {

void copyOwnParts(const pugi::xml_node& from, XmlElement& to) {
    to.name = from.name();
    to.text = from.child_value();
    for (const pugi::xml_attribute& attribute : from.attributes()) {
        to.attributes.emplace_back(attribute.name(), attribute.value());
    }
}

// Copies pugixml's tree without recursing. Each element gets all its children at once, so the
// places of the children still to be filled in never move.
XmlElement copyTree(const pugi::xml_node& root) {
    XmlElement copy;
    std::vector<std::pair<pugi::xml_node, XmlElement*>> toFill = {{root, &copy}};
    while (!toFill.empty()) {
        // Copied out before pop_back destroys the entry. The last child is filled first, but each
        // has its place by index, so the children keep document order.
        auto [from, to] = toFill.back();
        toFill.pop_back();
        copyOwnParts(from, *to);
        std::vector<pugi::xml_node> elements;
        for (const pugi::xml_node& child : from.children()) {
            if (child.type() == pugi::node_element) {
                elements.push_back(child);
            }
        }
        to->children.resize(elements.size());
        for (size_t i = 0; i < elements.size(); ++i) {
            toFill.emplace_back(elements[i], &to->children[i]);
        }
    }
    return copy;
}

}  // namespace

std::optional<XmlElement> XmlDocument::parse(std::string_view document, Error& error) {
    pugi::xml_document xml;
    const pugi::xml_parse_result parsed = xml.load_buffer(document.data(), document.size());
    if (!parsed) {
        error = {parsed.description(), static_cast<size_t>(parsed.offset)};
        return std::nullopt;
    }
    // pugixml reports a document without an element as a parse failure, so there is a root to copy
    // here.
    return copyTree(xml.document_element());
}

}  // namespace engine
