#include "engine/io/XmlDocument.h"

namespace engine {

XmlElement::~XmlElement() {
    // Each element taken off the list leaves its children on it, so every element is destroyed
    // with none of its own left.
    std::vector<XmlElement> pending = std::move(children);
    while (!pending.empty()) {
        XmlElement last = std::move(pending.back());
        pending.pop_back();
        for (XmlElement& child : last.children) {
            pending.push_back(std::move(child));
        }
        last.children.clear();
    }
}

const std::string* XmlElement::attribute(std::string_view attributeName) const {
    for (const auto& [key, value] : attributes) {
        if (key == attributeName) {
            return &value;
        }
    }
    return nullptr;
}

const XmlElement* XmlElement::child(std::string_view childName) const {
    for (const XmlElement& element : children) {
        if (element.name == childName) {
            return &element;
        }
    }
    return nullptr;
}

}  // namespace engine
