#pragma once

#include <CLI/CLI.hpp>

#include <iosfwd>
#include <string>
#include <vector>

// What "korvane check-map FILE…" does: checks each map file against what the game needs, with
// the tables and tank pictures of the resource roots in use, and writes one line per finding
// ("FILE: where: what") to `out`; trouble with the game's own resources goes to `errors`.
// Returns the exit status: 0 when every file is clean, 1 otherwise.
//
// A map refers to its tile set relative to itself, as it will once it lies in the game's
// "maps" folder: such files are looked for beside the map first, then in the game's resources
// under the name of the map's folder.
int checkMaps(const std::vector<std::string>& files, std::ostream& out, std::ostream& errors);

// Adds "check-map FILE…" to the program's command line, the files named going into `files`.
CLI::App* addCheckMapCommand(CLI::App& program, std::vector<std::string>& files);
