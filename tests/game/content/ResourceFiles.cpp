/*
 * Points the engine at the built resource folder for the length of one test and gives tests ways
 * to read that folder. The fixture swaps the search paths and fills the frame cache, then undoes
 * both. readText and pngSize join their names to the folder themselves, whereas frameNames hands
 * its path to the engine as it stands, so it belongs in tests that use the fixture.
 */
#include "ResourceFiles.h"

#include <fstream>
#include <sstream>

#include "engine/2d/SpriteFrameCache.h"
#include "engine/io/FileUtils.h"
#include "engine/io/PropertyList.h"
#include "engine/render/TextureCache.h"

void GameResources::SetUp() {
    EngineTest::SetUp();
    // Saved before the next line replaces them, so that TearDown can put them back for later
    // tests.
    _savedRoots = engine::FileUtils::getInstance()->getSearchPaths();
    engine::FileUtils::getInstance()->setSearchPaths({KORVANE_RESOURCES});
    for (const char* sheet : content::kSheets) {
        ASSERT_TRUE(engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(sheet))
            << sheet;
    }
}

void GameResources::TearDown() {
    engine::SpriteFrameCache::getInstance()->removeSpriteFrames();
    engine::TextureCache::getInstance()->removeAllTextures();
    engine::FileUtils::getInstance()->setSearchPaths(_savedRoots);
    EngineTest::TearDown();
}

namespace content {

const char* const kSheets[4] = {"res/uiSheet.plist", "res/ui1Sheet.plist", "res/tankSheet.plist",
                                "res/shadowSheet.plist"};

std::string resourcePath(const std::string& name) {
    return std::string(KORVANE_RESOURCES) + "/" + name;
}

bool fileExists(const std::string& name) {
    return std::ifstream(resourcePath(name)).good();
}

std::string readText(const std::string& name) {
    // Binary mode keeps PNG bytes unchanged. A file that can't be opened gives an empty string,
    // not an error.
    std::ifstream file(resourcePath(name), std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

PixelSize pngSize(const std::string& name) {
    std::string bytes = readText(name);
    static const char signature[] = "\x89PNG\r\n\x1a\n";
    // 24 bytes reach just past the height: 8 of signature, 4 of chunk length, 4 of chunk type,
    // then 4 each of width and height.
    if (bytes.size() < 24 || bytes.compare(0, 8, signature, 8) != 0 ||
        bytes.compare(12, 4, "IHDR") != 0) {
        return {};
    }
    // Going through unsigned char stops bytes from 0x80 up being sign-extended. Bytes 0, 0, 0, 60
    // give 60.
    auto be32 = [&](size_t at) {
        return (static_cast<unsigned char>(bytes[at]) << 24) |
               (static_cast<unsigned char>(bytes[at + 1]) << 16) |
               (static_cast<unsigned char>(bytes[at + 2]) << 8) |
               static_cast<unsigned char>(bytes[at + 3]);
    };
    return {static_cast<int>(be32(16)), static_cast<int>(be32(20))};
}

std::vector<std::string> frameNames(const std::string& plist) {
    std::vector<std::string> names;
    auto sheet = engine::PropertyList::loadDictionary(plist);
    if (!sheet || !sheet->count("frames"))
        return names;
    for (const auto& [name, frame] : sheet->at("frames").asValueMap())
        names.push_back(name);
    return names;
}

}  // namespace content
