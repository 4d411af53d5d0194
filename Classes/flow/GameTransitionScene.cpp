/*
 * Bridges two screens: init() stops the background audio, loads or prepares what the coming
 * screens draw with, puts up a ground and a caption, and starts two timers. One timer steps the
 * dots; the other runs switchScene() once, which opens the destination kept in _sceneType and
 * _gameMode. MODE_FIRST_LOAD loads the tables and sheets, while the other modes fill the shared
 * page for battle and may ask for a native ad. install() hands enter() to SceneFlow, so it has to
 * run before a screen is changed that way.
 */
#include "flow/GameTransitionScene.h"

#include <cstring>
#include <memory>
#include <utility>

#include "app/NativeUtils.h"
#include "app/SceneFlow.h"
#include "app/SimpleAudio.h"
#include "arena/BattleScene.h"
#include "arena/UserManager.h"
#include "data/DataManager.h"
#include "data/UserData.h"
#include "data/Util.h"
#include "engine/2d/BitmapFont.h"
#include "engine/2d/Label.h"
#include "engine/2d/Sprite.h"
#include "engine/2d/SpriteFrameCache.h"
#include "engine/base/Log.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/TransitionFade.h"
#include "level/LevelScene.h"
#include "menus/HomeScene.h"
#include "menus/LevelSelectLayer.h"
#include "utils/AnimationUtil.h"
#include "utils/Ground.h"
#include "utils/SpriteWithHue.h"
#include "world/TileMap.h"

using engine::Vec2;

namespace {

constexpr float kDotSeconds = 0.3f;
constexpr const char* kDotKey = "GameTransitionScene::dots";
constexpr const char* kSwitchKey = "GameTransitionScene::switch";
// One list feeds both the picture preload and the loop that adds the frames, so a sheet entered
// here gets both steps.
constexpr const char* const kSheets[] = {"res/uiSheet.plist", "res/ui1Sheet.plist",
                                         "res/tankSheet.plist", "res/shadowSheet.plist"};
// The HUD's sheet goes onto the shared page of text, so that the HUD draws in one batch.
constexpr const char* kHudSheet = "res/uiSheet.plist";
// The battle's pictures of their own (the dialogs' buttons, the kill banner's pad) and its
// fonts join it there, loaded now rather than the first time they show, mid-battle.
constexpr const char* const kBattlePictures[] = {"res/ui_kill_pad.9.png", "res/ui_btn_exit.png",
                                                 "res/ui_btn_close.png"};
constexpr const char* const kBattleFonts[] = {"fonts/tank.fnt", "fonts/tank_font_72.fnt"};

}  // namespace

GameTransitionScene* GameTransitionScene::create(EGameSceneType sceneType, EGameMode mode) {
    auto* scene = new GameTransitionScene();
    return engine::autoreleased(scene, scene->init(sceneType, mode));
}

void GameTransitionScene::enter(EGameSceneType sceneType, EGameMode mode) {
    // Without a loading scene nothing is replaced, and the running scene stays.
    if (GameTransitionScene* loading = create(sceneType, mode)) {
        engine::Director::getInstance()->replaceScene(
            engine::TransitionFade::create(kFadeSeconds, loading));
    }
}

std::string GameTransitionScene::captionFor(int dotCounter) {
    // The fourth step keeps two dots rather than growing a third.
    static const char* const dots[] = {"", ".", "..", ".."};
    // The remainder keeps the index inside the table however long the counter runs: step 5 gives
    // index 1, so "Loading.".
    return std::string("Loading") + dots[dotCounter % 4];
}

bool GameTransitionScene::init(EGameSceneType sceneType, EGameMode mode) {
    if (!Scene::init()) {
        return false;
    }
    // Kept for switchScene(), which runs from a timer long after these arguments are gone.
    _sceneType = sceneType;
    _gameMode = mode;
    SimpleAudio::getInstance()->stopAudioBackground();
    if (mode == MODE_FIRST_LOAD) {
        // Has to come before the ground is created below, since it also preloads the ground's
        // picture.
        loadGameContent();
    } else {
        // Here rather than in the first loading, which the cold start waits for; the loading
        // scene's two seconds hide it, and later ones find everything in place.
        prepareBattleDrawing();
    }
    UserManager::getInstance()->closeGame();

    engine::Director* director = engine::Director::getInstance();
    engine::Size visible = director->getVisibleSize();
    // The visible area need not start at zero: with an origin of (0, 180) and a size of 1920 x
    // 1080 the centre is (960, 720).
    Vec2 center = director->getVisibleOrigin() + Vec2(visible.width / 2, visible.height / 2);
    if (Ground* ground = Ground::createForScreen()) {
        ground->setPosition(center);
        addChild(ground);
    }
    _loadingLabel = engine::Label::createWithTTF(captionFor(0), "fonts/red.ttf", 42);
    // A caption that could not be made is left out and the loading goes on; the methods that use
    // the label later test it again for the same reason.
    if (_loadingLabel != nullptr) {
        _loadingLabel->setPosition(center);
        addChild(_loadingLabel);
    }
    // At 0.3 s a step, six steps fit into the two seconds before the switch, so the cycle of four
    // runs one and a half times.
    schedule([this](float) { updateDots(); }, kDotSeconds, kDotKey);
    if (mode != MODE_FIRST_LOAD && NativeUtils::getInstance()->CanPlayNativeAd()) {
        requestNativeAd();
    }
    scheduleOnce([this](float) { switchScene(); }, kShowSeconds, kSwitchKey);
    return true;
}

void GameTransitionScene::loadGameContent() {
    // The large pictures decode side by side, the scene's own ground among them.
    engine::TextureCache::getInstance()->preload({Ground::kPicture});
    // The pictures are asked for as a group before the loop below adds the sheets one at a time.
    engine::SpriteFrameCache::getInstance()->preloadPictures(
        {std::begin(kSheets), std::end(kSheets)});
    DataManager* data = DataManager::getInstance();
    data->init();
    // Starts with the tables that could not be read; unusable sheets are appended, so SceneFlow
    // gets one list of everything that failed.
    std::vector<std::string> unloaded = data->getUnreadTables();
    engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
    for (const char* sheet : kSheets) {
        // Compared as text, because equal string literals in two places need not share an address.
        const bool added = std::strcmp(sheet, kHudSheet) == 0
                               ? frames->addSpriteFramesOnSharedPage(sheet)
                               : frames->addSpriteFramesWithFile(sheet);
        if (!added) {
            engine::log("GameTransitionScene: the sheet %s is unusable; its pictures are missing",
                        sheet);
            unloaded.emplace_back(sheet);
        }
    }
    // Handed over even when empty, which tells SceneFlow that nothing failed.
    SceneFlow::setUnloadedContent(std::move(unloaded));
    AnimationUtil::initAnimation();
}

void GameTransitionScene::prepareBattleDrawing() {
    engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
    for (const char* picture : kBattlePictures) {
        frames->addPictureOnSharedPage(picture);
    }
    for (const char* picture : TileMap::kFramePictures) {
        frames->addPictureOnSharedPage(picture);
    }
    for (const char* file : kBattleFonts) {
        // A font may spread its glyphs over several pages, so each page is asked for in turn; a
        // font that does not load is skipped without stopping the rest.
        if (std::shared_ptr<engine::BitmapFont> font = engine::BitmapFont::load(file)) {
            for (size_t page = 0; page < font->getPageCount(); ++page) {
                font->getDrawingPage(page);
            }
        }
    }
    // Built under the context now rather than with the first tank and the first wreck.
    SpriteWithHue::getProgram();
    Util::grayProgram();
}

void GameTransitionScene::install() {
    SceneFlow::setEntry(enter);
}

void GameTransitionScene::requestNativeAd() {
    engine::Director* director = engine::Director::getInstance();
    engine::Size frame = director->getFrameSize();
    // The numbers are pixels of the frame, not design units: a 1000 x 800 frame passes 500, 480,
    // 500 and 490. The last one adds a fixed 90 pixels that do not scale with the window.
    NativeUtils::getInstance()->PlayNativeAd(
        static_cast<int>(frame.width * 0.5), static_cast<int>(frame.height * 0.6),
        static_cast<int>(frame.width * 0.5), static_cast<int>(frame.height * 0.5 + 90));
    if (_loadingLabel != nullptr) {
        // Moves the caption from the centre to 200 units above the visible bottom edge, measured
        // from the origin because that edge need not be at zero.
        _loadingLabel->setPositionY(director->getVisibleOrigin().y + 200);
    }
    NativeUtils::getInstance()->HideBanner();
}

void GameTransitionScene::updateDots() {
    // The counter is still 0 on the first tick, so the caption set by init() is shown once more
    // before the first dot appears.
    if (_loadingLabel != nullptr) {
        _loadingLabel->setString(captionFor(_dotCounter));
    }
    ++_dotCounter;
}

void GameTransitionScene::switchScene() {
    // Called whatever the destination, even after a first loading, which requests no ad.
    NativeUtils::getInstance()->HideNativeAd();
    switch (_sceneType) {
        case SCENE_HOME:
            openHome();
            break;
        case SCENE_BATTLE:
            openBattle();
            break;
        case SCENE_LEVEL_SELECT:
            MenuLayer::open(LevelSelectLayer::create());
            break;
    }
}

void GameTransitionScene::openBattle() {
    // A stage takes its number from the save, so the current level must be set there before this
    // loading scene is entered for MODE_LEVEL.
    if (_gameMode == MODE_LEVEL) {
        if (LevelScene* level = LevelScene::create(UserData::getInstance()->getCurLevel())) {
            engine::Director::getInstance()->replaceScene(level);
        }
        return;
    }
    // The switch timer fires once, so if no battle can be created this loading scene simply stays
    // up.
    if (BattleScene* battle = BattleScene::create(_gameMode)) {
        engine::Director::getInstance()->replaceScene(battle);
    }
}

void GameTransitionScene::openHome() {
    if (HomeScene* home = HomeScene::create()) {
        engine::Director::getInstance()->replaceScene(home);
    }
}
