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

    // Null when there is none of that name.
    const std::string* attribute(std::string_view attributeName) const;
    const XmlElement* child(std::string_view childName) const;
};

// Parses a whole XML document into its root element. The desktop build reads with pugixml;
// the browser build, which has no pugixml, with a reader of its own that gives the same tree.
// A document that is not well-formed, or whose elements nest deeper than kMaxDepth (which no
// file of ours does: it keeps hostile files from exhausting the stack), gives nothing, with a
// description and the byte offset of the fault in `error`.
class XmlDocument {
public:
    static constexpr int kMaxDepth = 256;

    struct Error {
        std::string description;
        size_t offset = 0;
    };
    static std::optional<XmlElement> parse(std::string_view document, Error& error);
};

}  // namespace engine
