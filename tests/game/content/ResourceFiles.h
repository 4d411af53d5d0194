#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/base/Value.h"
#include "support/EngineTest.h"

// The build's generated resource folder as the game sees it: the only resource root while a
// test of this fixture runs, with the four sprite sheets in the frame cache.
class GameResources : public EngineTest {
protected:
    void SetUp() override;
    void TearDown() override;

private:
    std::vector<std::string> _savedRoots;
};

namespace content {

extern const char* const kSheets[4];

std::string resourcePath(const std::string& name);
bool fileExists(const std::string& name);
std::string readText(const std::string& name);

struct PixelSize {
    int width = 0, height = 0;
};
// The size from a PNG header; {0, 0} when the file is not a PNG.
PixelSize pngSize(const std::string& name);

// The frame names a sheet lists, read with the engine's property-list reader.
std::vector<std::string> frameNames(const std::string& plist);

}  // namespace content
