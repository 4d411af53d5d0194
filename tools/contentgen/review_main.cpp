// Renders review pictures of the generated resources: a contact sheet of every sprite frame,
// the plain pictures, previews of every map and an overview of the tables.
#include <sys/stat.h>

#include <cairo.h>

#include <cerrno>
#include <cstdio>
#include <string>

#include "ReviewSheets.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s RESOURCE_FOLDER OUTPUT_FOLDER\n", argv[0]);
        return 2;
    }
    const std::string resources = argv[1], out = argv[2];
    if (mkdir(out.c_str(), 0755) != 0 && errno != EEXIST) {
        std::fprintf(stderr, "korvane_review: cannot create %s\n", out.c_str());
        return 1;
    }
    bool ok = gen::renderContactSheets(resources, out);
    ok = gen::renderPlainPictures(resources, out) && ok;
    ok = gen::renderMapPreviews(resources, out) && ok;
    ok = gen::renderTableOverview(resources, out) && ok;
    ok = gen::renderSceneMockups(resources, out) && ok;
    cairo_debug_reset_static_data();
    if (!ok)
        std::fprintf(stderr, "korvane_review: some pictures could not be made\n");
    std::printf("korvane_review: pictures written to %s\n", out.c_str());
    return ok ? 0 : 1;
}
