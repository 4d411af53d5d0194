// Generates every picture, sprite sheet, bitmap font and sound of the game into a resource
// folder that already holds the hand-authored content and the font file.
#include <sys/stat.h>

#include <cairo.h>

#include <cerrno>
#include <cstdio>
#include <string>

#include "BattleSheet.h"
#include "PlainPictures.h"
#include "TankSheet.h"

namespace {

bool makeFolder(const std::string& path) {
    return mkdir(path.c_str(), 0755) == 0 || errno == EEXIST;
}

bool generate(const std::string& root) {
    const std::string res = root + "/res";
    if (!makeFolder(res) || !makeFolder(root + "/maps"))
        return false;
    bool ok = gen::buildTankSheet().write(res);
    ok = gen::buildBattleSheet().write(res) && ok;
    ok = gen::writeTerrainPictures(root) && ok;
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s RESOURCE_FOLDER\n", argv[0]);
        return 2;
    }
    bool ok = generate(argv[1]);
    cairo_debug_reset_static_data();
    if (!ok) {
        std::fprintf(stderr, "korvane_contentgen: could not write the resources into %s\n",
                     argv[1]);
        return 1;
    }
    return 0;
}
