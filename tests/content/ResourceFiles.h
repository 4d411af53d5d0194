#pragma once

#include <map>
#include <string>
#include <vector>

// Reading the generated resource folder the way the game will, without the engine's loaders.
namespace content {

std::string resourcePath(const std::string& name);
bool fileExists(const std::string& name);
std::string readText(const std::string& name);

struct PixelSize {
    int width = 0, height = 0;
};
// The size from a PNG header; {0, 0} when the file is not a PNG.
PixelSize pngSize(const std::string& name);

struct Frame {
    int x = 0, y = 0, width = 0, height = 0;
};
struct Sheet {
    std::string texture;
    std::map<std::string, Frame> frames;
};
// Reads a sheet's frame list; an empty texture name when the file does not read.
Sheet readSheet(const std::string& plistName);
// Every frame of the four sheets the game loads, by name.
std::map<std::string, Frame> allFrames();

}  // namespace content
