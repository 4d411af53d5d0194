/*
 * Reads a BMFont text description and its page picture, then draws strings by copying glyph boxes
 * from that page. The constructor fills the character table, line height and page that measuring
 * and drawing rely on, and drawing does nothing unless both page and characters are there.
 */
#include "BitmapText.h"

#include <fstream>
#include <sstream>

namespace gen {

namespace {
// The space before the key stops it from matching the tail of a longer one. In "char id=66 x=8
// y=0" the key "x" gives 8, and a missing key gives 0.
int field(const std::string& line, const std::string& key) {
    size_t at = line.find(" " + key + "=");
    return at == std::string::npos ? 0 : std::stoi(line.substr(at + key.size() + 2));
}
std::string quoted(const std::string& line, const std::string& key) {
    size_t at = line.find(key + "=\"");
    if (at == std::string::npos)
        return "";
    size_t start = at + key.size() + 2;
    return line.substr(start, line.find('"', start) - start);
}
}  // namespace

BitmapText::BitmapText(const std::string& fntPath) {
    std::ifstream file(fntPath);
    const std::string folder = fntPath.substr(0, fntPath.rfind('/') + 1);
    for (std::string line; std::getline(file, line);) {
        if (line.rfind("common ", 0) == 0)
            _lineHeight = field(line, "lineHeight");
        if (line.rfind("page ", 0) == 0) {
            _page = cairo_image_surface_create_from_png((folder + quoted(line, "file")).c_str());
        }
        // The space in the prefix keeps the "chars count" line from being read as a character.
        if (line.rfind("char ", 0) == 0) {
            _chars[field(line, "id")] = {field(line, "x"),       field(line, "y"),
                                         field(line, "width"),   field(line, "height"),
                                         field(line, "xoffset"), field(line, "yoffset"),
                                         field(line, "xadvance")};
        }
    }
}

BitmapText::~BitmapText() {
    if (_page)
        cairo_surface_destroy(_page);
}

double BitmapText::width(const std::string& text, double scale) const {
    double w = 0;
    // Unsigned bytes keep ids from going negative. Unknown characters add nothing here and are
    // skipped in drawing too, so the centring holds: advances of 10 and 12 at scale 2 give 44.
    for (unsigned char c : text) {
        auto it = _chars.find(c);
        if (it != _chars.end())
            w += it->second.xadvance;
    }
    return w * scale;
}

void BitmapText::drawCentred(cairo_t* cr, const std::string& text, double cx, double cy,
                             double scale) const {
    if (!ok())
        return;
    double x = cx - width(text, scale) / 2;
    const double top = cy - _lineHeight * scale / 2;
    for (unsigned char c : text) {
        auto it = _chars.find(c);
        if (it == _chars.end())
            continue;
        const Char& g = it->second;
        cairo_save(cr);
        cairo_translate(cr, x + g.xoffset * scale, top + g.yoffset * scale);
        cairo_scale(cr, scale, scale);
        cairo_rectangle(cr, 0, 0, g.width, g.height);
        cairo_clip(cr);
        // Shifts the page so that this glyph's corner lands on the origin; the clip keeps its
        // neighbours on the page from showing.
        cairo_set_source_surface(cr, _page, -g.x, -g.y);
        cairo_paint(cr);
        cairo_restore(cr);
        x += g.xadvance * scale;
    }
}

}  // namespace gen
