#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

// An element of an XML document, as the engine's readers of property lists and maps see it:
// its name, its attributes in document order, its child elements, and its text, the first
// run of character data directly inside it that is not only white space (or the first CDATA
// section), with entities and line ends already resolved.
struct XmlElement {
    std::string name;
    std::vector<std::pair<std::string, std::string>> attributes;
    std::vector<XmlElement> children;
    std::string text;

    XmlElement() = default;
    XmlElement(XmlElement&&) = default;
    XmlElement& operator=(XmlElement&&) = default;
    // Copying would recurse once per level of a hostile file's nesting.
    XmlElement(const XmlElement&) = delete;
    XmlElement& operator=(const XmlElement&) = delete;
    // Takes the tree apart without recursing, however deep it nests.
    ~XmlElement();

    // Null when there is none of that name.
    const std::string* attribute(std::string_view attributeName) const;
    const XmlElement* child(std::string_view childName) const;
};

// Parses a whole XML document into its root element. The desktop build reads with pugixml;
// the browser build, which has no pugixml, with a reader of its own that gives the same tree.
// Neither takes native stack per level of nesting, so a damaged or hostile file cannot run it
// out. A document that is not well-formed gives nothing, with a description and the byte
// offset of the fault in `error`.
class XmlDocument {
public:
    struct Error {
        std::string description;
        size_t offset = 0;
    };
    static std::optional<XmlElement> parse(std::string_view document, Error& error);
};

}  // namespace engine
