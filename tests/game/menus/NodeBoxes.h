#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "engine/2d/Label.h"
#include "engine/base/Rect.h"
#include "engine/scene/Node.h"

// Where a node's box lies on the screen.
inline engine::Rect worldBox(const engine::Node* node) {
    const engine::Size size = node->getContentSize();
    const engine::Vec2 a = node->convertToWorldSpace(engine::Vec2(0, 0));
    const engine::Vec2 b = node->convertToWorldSpace(engine::Vec2(size.width, size.height));
    return engine::Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x),
                        std::abs(b.y - a.y));
}

// Where a label's glyphs lie on the screen, which may differ from its box.
inline engine::Rect glyphBox(const engine::Label* label) {
    const engine::Rect local = label->getGlyphBounds();
    const engine::Vec2 a = label->convertToWorldSpace(local.origin);
    const engine::Vec2 b = label->convertToWorldSpace(
        local.origin + engine::Vec2(local.size.width, local.size.height));
    return engine::Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x),
                        std::abs(b.y - a.y));
}

// Strictly overlapping: boxes that only touch along an edge are apart.
inline bool overlaps(const engine::Rect& a, const engine::Rect& b) {
    return a.getMinX() < b.getMaxX() && b.getMinX() < a.getMaxX() && a.getMinY() < b.getMaxY() &&
           b.getMinY() < a.getMaxY();
}

inline bool inside(const engine::Rect& inner, const engine::Rect& outer) {
    return inner.getMinX() >= outer.getMinX() && inner.getMaxX() <= outer.getMaxX() &&
           inner.getMinY() >= outer.getMinY() && inner.getMaxY() <= outer.getMaxY();
}

// Every visible label with text under `root`, the root included.
inline std::vector<engine::Label*> textsUnder(engine::Node* root) {
    std::vector<engine::Label*> texts;
    root->visitInDrawOrder([&](engine::Node* node) {
        auto* label = dynamic_cast<engine::Label*>(node);
        if (label != nullptr && label->isVisible() && !label->getString().empty()) {
            texts.push_back(label);
        }
    });
    return texts;
}

// A failure line for each pair of the nodes whose boxes overlap.
inline std::vector<std::string> overlapsAmong(const std::vector<engine::Node*>& nodes) {
    std::vector<std::string> found;
    auto describe = [](engine::Node* node) {
        auto* label = dynamic_cast<engine::Label*>(node);
        return label != nullptr ? "\"" + label->getString() + "\"" : "picture " + node->getName();
    };
    for (size_t i = 0; i < nodes.size(); ++i) {
        for (size_t j = i + 1; j < nodes.size(); ++j) {
            if (overlaps(worldBox(nodes[i]), worldBox(nodes[j]))) {
                found.push_back(describe(nodes[i]) + " overlaps " + describe(nodes[j]));
            }
        }
    }
    return found;
}
