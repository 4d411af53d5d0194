/*
 * Loads a frame list with pugixml, looks values up by the key before them and collects the name
 * and rectangle of each frame.
 */
#include "PlistReader.h"

#include <pugixml.hpp>

#include <cstdio>
#include <cstring>

namespace gen {

namespace {
// The value element that follows <key>name</key> in a plist dictionary.
pugi::xml_node valueOf(pugi::xml_node dict, const char* name) {
    for (pugi::xml_node key = dict.child("key"); key; key = key.next_sibling("key")) {
        // pugixml drops whitespace-only text by default, so the next sibling is the value element
        // itself.
        if (std::strcmp(key.child_value(), name) == 0)
            return key.next_sibling();
    }
    return {};
}

bool parseRect(const char* text, PackedFrame& f) {
    // All four numbers must be read, as in "{{2,4},{60,56}}". A missing frame entry arrives as
    // empty text and fails here.
    return std::sscanf(text, "{{%d,%d},{%d,%d}}", &f.x, &f.y, &f.width, &f.height) == 4;
}
}  // namespace

bool readFramePlist(const std::string& path, FrameList& out) {
    pugi::xml_document doc;
    if (!doc.load_file(path.c_str()))
        return false;
    pugi::xml_node root = doc.child("plist").child("dict");
    pugi::xml_node frames = valueOf(root, "frames");
    pugi::xml_node metadata = valueOf(root, "metadata");
    if (!frames || !metadata)
        return false;
    out.textureFileName = valueOf(metadata, "textureFileName").child_value();
    // The output is filled in as reading goes on, so after a false result it may hold only part of
    // the list.
    out.frames.clear();
    for (pugi::xml_node key = frames.child("key"); key; key = key.next_sibling("key")) {
        PackedFrame f;
        f.name = key.child_value();
        if (!parseRect(valueOf(key.next_sibling("dict"), "frame").child_value(), f))
            return false;
        out.frames.push_back(f);
    }
    return !out.textureFileName.empty();
}

}  // namespace gen
