// Generates every picture, sprite sheet, bitmap font and sound of the game into a resource
// folder that already holds the hand-authored content and the font file.
#include <sys/stat.h>

#include <cairo.h>

#include <cerrno>
#include <cstdio>
#include <initializer_list>
#include <string>

#include "BattleSheet.h"
#include "BitmapFont.h"
#include "Font.h"
#include "PlainPictures.h"
#include "SoundBank.h"
#include "TankSheet.h"
#include "Ui1Sheet.h"
#include "UiSheet.h"

namespace {

// A folder left by an earlier run counts as success. Only the last part of the path is created, so
// the root must already exist.
bool makeFolder(const std::string& path) {
    return mkdir(path.c_str(), 0755) == 0 || errno == EEXIST;
}

// Returns at once if a folder or the font is unusable, since the later steps depend on them. After
// that a failed step is only remembered.
bool generate(const std::string& root) {
    const std::string res = root + "/res";
    for (const char* folder : {"/res", "/maps", "/fonts", "/sounds"}) {
        if (!makeFolder(root + folder))
            return false;
    }
    gen::Font font(root + "/fonts/red.ttf");
    if (!font.ok())
        return false;
    // In the lines below, the call stands left of "&& ok" so that it still runs after an earlier
    // failure; swapped, the first failure would skip the remaining outputs.
    bool ok = gen::buildTankSheet().write(res);
    ok = gen::buildBattleSheet().write(res) && ok;
    ok = gen::buildUiSheet(font).write(res) && ok;
    ok = gen::buildUi1Sheet(font).write(res) && ok;
    ok = gen::writeDialogPictures(root, font) && ok;
    ok = gen::writeMutedMark(root) && ok;
    ok = gen::writeBitmapFont(font, 40, root + "/fonts", "tank") && ok;
    ok = gen::writeBitmapFont(font, 72, root + "/fonts", "tank_font_72") && ok;
    ok = gen::writeTerrainPictures(root) && ok;
    ok = gen::writeSounds(root) && ok;
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s RESOURCE_FOLDER\n", argv[0]);
        return 2;
    }
    bool ok = generate(argv[1]);
    // Cairo allows this reset only when none of its objects are alive; the font and sheets were
    // local to generate and are gone by now.
    cairo_debug_reset_static_data();
    if (!ok) {
        std::fprintf(stderr, "korvane_contentgen: could not write the resources into %s\n",
                     argv[1]);
        return 1;
    }
    return 0;
}
