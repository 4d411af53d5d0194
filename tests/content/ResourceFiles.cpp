/*
 * Gives the content tests raw access to the resource folder: whole files, PNG dimensions and the
 * frame lists of sprite sheets. The parsers build on the path and text helpers and report failure
 * through empty results instead of exceptions, so callers have to check what they get.
 */
#include "ResourceFiles.h"

#include <pugixml.hpp>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>

namespace content {

std::string resourcePath(const std::string& name) {
    return std::string(KORVANE_RESOURCES) + "/" + name;
}

bool fileExists(const std::string& name) {
    return std::ifstream(resourcePath(name)).good();
}

std::string readText(const std::string& name) {
    // Binary mode keeps every byte as stored, which the PNG and MP3 checks depend on.
    std::ifstream file(resourcePath(name), std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

PixelSize pngSize(const std::string& name) {
    std::string bytes = readText(name);
    static const char signature[] = "\x89PNG\r\n\x1a\n";
    // The size test comes first because the fields read below end at byte 24: width at 16, height
    // at 20.
    if (bytes.size() < 24 || bytes.compare(0, 8, signature, 8) != 0 ||
        bytes.compare(12, 4, "IHDR") != 0) {
        return {};
    }
    // PNG stores numbers with the highest byte first, so 00 00 02 00 is 512. The casts stop bytes
    // above 0x7f from turning negative.
    auto be32 = [&](size_t at) {
        return (static_cast<unsigned char>(bytes[at]) << 24) |
               (static_cast<unsigned char>(bytes[at + 1]) << 16) |
               (static_cast<unsigned char>(bytes[at + 2]) << 8) |
               static_cast<unsigned char>(bytes[at + 3]);
    };
    return {static_cast<int>(be32(16)), static_cast<int>(be32(20))};
}

namespace {
// A plist dictionary lists keys and values as alternating siblings, so the value is the node after
// its key. An absent key gives an empty node, on which further look-ups also come back empty.
pugi::xml_node valueOf(pugi::xml_node dict, const char* key) {
    for (pugi::xml_node k = dict.child("key"); k; k = k.next_sibling("key")) {
        if (std::strcmp(k.child_value(), key) == 0)
            return k.next_sibling();
    }
    return {};
}
}  // namespace

Sheet readSheet(const std::string& plistName) {
    Sheet sheet;
    pugi::xml_document doc;
    if (!doc.load_file(resourcePath(plistName).c_str()))
        return sheet;
    pugi::xml_node root = doc.child("plist").child("dict");
    pugi::xml_node frames = valueOf(root, "frames");
    for (pugi::xml_node k = frames.child("key"); k; k = k.next_sibling("key")) {
        Frame f;
        const char* rect = valueOf(k.next_sibling("dict"), "frame").child_value();
        // "{{2,4},{60,30}}" gives x 2, y 4, width 60 and height 30. One malformed rectangle
        // discards the whole sheet.
        if (std::sscanf(rect, "{{%d,%d},{%d,%d}}", &f.x, &f.y, &f.width, &f.height) != 4)
            return {};
        sheet.frames[k.child_value()] = f;
    }
    sheet.texture = valueOf(valueOf(root, "metadata"), "textureFileName").child_value();
    return sheet;
}

std::map<std::string, Frame> allFrames() {
    std::map<std::string, Frame> all;
    for (const char* name : {"res/uiSheet.plist", "res/ui1Sheet.plist", "res/tankSheet.plist",
                             "res/shadowSheet.plist"}) {
        Sheet s = readSheet(name);
        // insert keeps an existing entry, so a name found in two sheets resolves to the earlier
        // one.
        all.insert(s.frames.begin(), s.frames.end());
    }
    return all;
}

}  // namespace content
