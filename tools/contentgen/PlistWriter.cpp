/*
 * Writes the position of every frame on a sheet as an XML property list. The text is built
 * completely in memory, then sent to the file in one go. The brace notation made by the small
 * helpers is what parseRect in PlistReader.cpp scans, so the two must change together.
 */
#include "PlistWriter.h"

#include <fstream>
#include <sstream>

namespace gen {

namespace {
std::string sizeText(int w, int h) {
    return "{" + std::to_string(w) + "," + std::to_string(h) + "}";
}

std::string rectText(int x, int y, int w, int h) {
    // The position has the same notation as a size, so one helper serves both.
    return "{" + sizeText(x, y) + "," + sizeText(w, h) + "}";
}

void keyString(std::ostringstream& out, const char* indent, const std::string& key,
               const std::string& value) {
    out << indent << "<key>" << key << "</key>\n" << indent << "<string>" << value << "</string>\n";
}
}  // namespace

bool writeFramePlist(const std::string& path, const std::string& textureFileName, int sheetWidth,
                     int sheetHeight, const std::vector<PackedFrame>& frames) {
    std::ostringstream out;
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n";
    out << "    <key>frames</key>\n    <dict>\n";
    const char* in = "            ";
    for (const PackedFrame& f : frames) {
        out << "        <key>" << f.name << "</key>\n        <dict>\n";
        keyString(out, in, "frame", rectText(f.x, f.y, f.width, f.height));
        keyString(out, in, "offset", "{0,0}");
        out << in << "<key>rotated</key>\n" << in << "<false/>\n";
        // Frames are described as untrimmed: zero offset, and a source size equal to the packed
        // size. A 60 x 56 frame at (2, 4) gets frame {{2,4},{60,56}} but sourceColorRect
        // {{0,0},{60,56}}.
        keyString(out, in, "sourceColorRect", rectText(0, 0, f.width, f.height));
        keyString(out, in, "sourceSize", sizeText(f.width, f.height));
        out << "        </dict>\n";
    }
    out << "    </dict>\n    <key>metadata</key>\n    <dict>\n";
    const char* meta = "        ";
    out << meta << "<key>format</key>\n" << meta << "<integer>2</integer>\n";
    keyString(out, meta, "realTextureFileName", textureFileName);
    keyString(out, meta, "size", sizeText(sheetWidth, sheetHeight));
    keyString(out, meta, "textureFileName", textureFileName);
    out << "    </dict>\n</dict>\n</plist>\n";

    // Binary mode keeps the line ends as plain \n on every platform.
    std::ofstream file(path, std::ios::binary);
    file << out.str();
    return static_cast<bool>(file);
}

}  // namespace gen
