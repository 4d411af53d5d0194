// Paints the browser build's app icons into a folder.
#include <cairo.h>

#include <cstdio>

#include "AppIcon.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    bool ok = gen::writeAppIcons(argv[1]);
    cairo_debug_reset_static_data();
    if (!ok) {
        std::fprintf(stderr, "korvane_app_icons: could not write the icons into %s\n", argv[1]);
        return 1;
    }
    return 0;
}
