/*
 * Prints the JSON data tables as aligned text on a single PNG. tableLines turns one file into
 * padded lines, and renderTableOverview joins the lines of five files, sizes the canvas to fit
 * them and draws them one by one. A file that does not parse appears as a note in the picture and
 * clears the shared ok flag, which nothing sets back to true.
 */
#include <rapidjson/document.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "Canvas.h"
#include "Draw.h"
#include "Font.h"
#include "ReviewSheets.h"

namespace gen {

namespace {

// Integers are tested first because IsNumber holds for them too. Other numbers get the stream's
// default six digits, so 0.123456789 reads 0.123457. Booleans, nulls and nested values show as
// "?".
std::string valueText(const rapidjson::Value& v) {
    if (v.IsString())
        return v.GetString();
    if (v.IsInt())
        return std::to_string(v.GetInt());
    if (v.IsNumber()) {
        std::ostringstream s;
        s << v.GetDouble();
        return s.str();
    }
    return "?";
}

// Each table as a heading, a line of member names and one line of values per row.
std::vector<std::string> tableLines(const std::string& path, bool& ok) {
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    rapidjson::Document doc;
    doc.Parse(text.str().c_str());
    // The "# " prefix is also what the drawing loop looks for to colour headings.
    std::vector<std::string> lines{"# " + path.substr(path.rfind('/') + 1)};
    // A file that cannot be opened leaves the text empty, which rapidjson reports as a parse
    // error, so it ends up here as well.
    if (doc.HasParseError() || !doc.IsObject() || !doc.HasMember("json") ||
        !doc["json"].IsArray()) {
        ok = false;
        lines.push_back("(does not parse)");
        return lines;
    }
    // Columns follow the first row's members; each is as wide as its widest cell.
    std::vector<std::vector<std::string>> cells(1);
    for (const auto& m : doc["json"][0].GetObject())
        cells[0].push_back(m.name.GetString());
    for (const rapidjson::Value& row : doc["json"].GetArray()) {
        cells.emplace_back();
        // A member that a row lacks shows as "-"; one that first appears in a later row gets no
        // column.
        for (const std::string& column : cells[0]) {
            cells.back().push_back(row.HasMember(column.c_str()) ? valueText(row[column.c_str()])
                                                                 : "-");
        }
    }
    std::vector<size_t> widths(cells[0].size(), 0);
    for (const auto& line : cells) {
        for (size_t i = 0; i < line.size(); ++i)
            widths[i] = std::max(widths[i], line[i].size());
    }
    for (const auto& line : cells) {
        std::string text;
        // Pads to the column width plus two: "ab" in a column of 5 is followed by 5 spaces.
        for (size_t i = 0; i < line.size(); ++i)
            text += line[i] + std::string(widths[i] + 2 - line[i].size(), ' ');
        lines.push_back(text);
    }
    lines.push_back("");
    return lines;
}

}  // namespace

bool renderTableOverview(const std::string& resources, const std::string& out) {
    bool ok = true;
    std::vector<std::string> lines;
    for (const char* t : {"game", "tank", "levelTank", "block", "skinShop"}) {
        std::vector<std::string> part = tableLines(resources + "/datas/" + t + ".json", ok);
        lines.insert(lines.end(), part.begin(), part.end());
    }
    // A monospaced face keeps the columns straight; the review is a tool, not game art.
    Font font(KORVANE_MONO_FONT);
    if (!font.ok())
        return false;
    size_t longest = 0;
    for (const std::string& l : lines)
        longest = std::max(longest, l.size());
    // Allows 8.5 pixels per character at size 14 plus margins, so a longest line of 100 characters
    // gives a width of 890.
    Canvas sheet(static_cast<int>(longest * 8.5) + 40, static_cast<int>(lines.size()) * 18 + 40);
    cairo_t* cr = sheet.cr();
    setColor(cr, hex(0x23262e));
    cairo_paint(cr);
    font.select(cr, 14);
    for (size_t i = 0; i < lines.size(); ++i) {
        // rfind with position 0 can match only at the start, so this is a prefix test.
        setColor(cr, lines[i].rfind("# ", 0) == 0 ? pal::orange : pal::cream);
        cairo_move_to(cr, 20, 32 + i * 18.0);
        cairo_show_text(cr, lines[i].c_str());
    }
    return sheet.writePng(out + "/tables.png") && ok;
}

}  // namespace gen
