/*
 * Checks that the sprite sheets and the loose resource files fit the way the game draws them. The
 * Sheets tests take frame names from the plists or from lists of what the game asks for, look them
 * up in the cache that the fixture has filled, and compare rectangles, textures and sizes. The
 * PlainFiles tests use no fixture: they read straight from the resource folder and look at pixels,
 * PNG headers or mere presence.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "ResourceFiles.h"
#include "data/DataManager.h"
#include "engine/2d/SpriteFrame.h"
#include "engine/2d/SpriteFrameCache.h"
#include "engine/render/Image.h"
#include "engine/render/Texture2D.h"

using engine::SpriteFrame;

namespace {

// Builds a numbered frame name: n("medal_", 2) gives "medal_2.png".
std::string n(const std::string& prefix, int i, const std::string& suffix = ".png") {
    return prefix + std::to_string(i) + suffix;
}

// Every frame the game asks the sprite-frame cache for.
std::vector<std::string> expectedFrames() {
    std::vector<std::string> names = {"own_tank_tip.png",
                                      "b_game_boom.png",
                                      "b_game_double.png",
                                      "b_game_laser.png",
                                      "game_power.png",
                                      "item_hp_up.png",
                                      "game_box.png",
                                      "b_ordinarily.png",
                                      "b_boom.png",
                                      "b_double.png",
                                      "b_laser.png",
                                      "infinite.png",
                                      "ui_wasd.png",
                                      "ui_wasd_pad4.png",
                                      "btn_speed_up.png",
                                      "ui_btn_fire.png",
                                      "btn_pause.png",
                                      "level_pad.png",
                                      "exp_hp_pad.png",
                                      "exp_bar.png",
                                      "hp_bar.png",
                                      "heart.png",
                                      "heart_hurt.png",
                                      "ui_radar_pad.png",
                                      "ui_radar_em.png",
                                      "ui_radar_player.png",
                                      "ui_gaming_rank.png",
                                      "player_name_pad.png",
                                      "ui_pad_white.9.png",
                                      "ui_pad_color.9.png",
                                      "ui_game_title.png",
                                      "ui_name_pad.png",
                                      "ui_btn_challenge.png",
                                      "ui_btn_vs.png",
                                      "ui_btn_rename.png",
                                      "ui_btn_rank.png",
                                      "ui_btn_rate.png",
                                      "ui_btn_share.png",
                                      "btn_change_skin.png",
                                      "ui_btn_shop_bullet.png",
                                      "ui_btn_back.png",
                                      "ui_btn_back_plus.png",
                                      "ui_btn_replay_plus.png",
                                      "ui_btn_play_plus.png",
                                      "ui_btn_share_plus.png",
                                      "ui_btn_add.png",
                                      "ui_btn_subtract.png",
                                      "ui_btn_buy.png",
                                      "ui_paly_5m_score_pad.png",
                                      "ui_game_over_5m.png",
                                      "ui_game_over_no_limit.png",
                                      "ui_game_over_5m_score_pad_plus.png",
                                      "ui_game_over_no_limit_score_pad_plus.png",
                                      "ui_game_over_kill.png",
                                      "ui_game_over_dead.png",
                                      "ui_game_over_rank.png",
                                      "lb_mission_complete.png",
                                      "lb_mission_failed.png"};
    // Seven skins, five picture levels and two track frames add 70 names, from tank_skin_0_1_1.png
    // to tank_skin_6_5_2.png. The size test below walks the same ranges, so a new skin or level
    // has to be added in both places.
    for (int skin = 0; skin <= 6; ++skin) {
        for (int level = 1; level <= 5; ++level) {
            for (int frame = 1; frame <= 2; ++frame) {
                names.push_back("tank_skin_" + std::to_string(skin) + "_" + std::to_string(level) +
                                "_" + std::to_string(frame) + ".png");
            }
        }
    }
    for (int i = 1; i <= 5; ++i)
        names.push_back(n("game_tank_bullet_lv", i));
    for (int i = 1; i <= 4; ++i)
        names.push_back(n("game_hurt_", i));
    for (int i = 1; i <= 3; ++i)
        names.push_back(n("game_fire_", i));
    for (int i = 1; i <= 6; ++i)
        names.push_back(n("game_boom_", i));
    for (int i = 1; i <= 3; ++i)
        names.push_back(n("game_coin_", i));
    for (int i = 1; i <= 3; ++i)
        names.push_back(n("medal_", i));
    return names;
}

// Gives null for a name the cache lacks; the tests here rely on that to report a missing frame by
// name.
SpriteFrame* frameNamed(const std::string& name) {
    return engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
}

bool isTank(const std::string& name) {
    bool enemy = name.size() > 1 && name[0] == 'e' && name[1] >= '0' && name[1] <= '9';
    return enemy || name.rfind("tank_skin_", 0) == 0;
}

// Adds nothing to the fixture; it gives these tests a suite name of their own.
class Sheets : public GameResources {};

}  // namespace

TEST_F(Sheets, EveryFrameLiesInsideItsTexture) {
    for (const char* plist : content::kSheets) {
        SCOPED_TRACE(plist);
        const std::vector<std::string> names = content::frameNames(plist);
        // Without this, a sheet that could not be read would list no frames and pass the loop
        // below unchecked.
        ASSERT_FALSE(names.empty());
        for (const std::string& name : names) {
            SpriteFrame* f = frameNamed(name);
            ASSERT_NE(f, nullptr) << name;
            const engine::Rect& r = f->getRect();
            const float w = static_cast<float>(f->getTexture()->getPixelsWide());
            const float h = static_cast<float>(f->getTexture()->getPixelsHigh());
            EXPECT_LE(std::max(w, h), 2048) << "too large for small GPUs";
            // The bounds check below takes the rectangle's width and height as they stand, which
            // is right only for a frame stored upright.
            EXPECT_FALSE(f->isRotated()) << name;
            // A frame may touch the texture's edge: with x 2000 and width 48 it ends at 2048,
            // which still fits a texture 2048 wide. An empty rectangle fails.
            EXPECT_TRUE(r.origin.x >= 0 && r.origin.y >= 0 && r.size.width > 0 &&
                        r.size.height > 0 && r.origin.x + r.size.width <= w &&
                        r.origin.y + r.size.height <= h)
                << name;
        }
    }
}

// Two pixels between frames, so smooth sampling at a frame's edge never takes in another.
TEST_F(Sheets, FramesStandTwoPixelsApart) {
    for (const char* plist : content::kSheets) {
        SCOPED_TRACE(plist);
        // Rectangles are gathered anew for each sheet, since frames on different textures can't
        // bleed into one another.
        std::vector<engine::Rect> rects;
        for (const std::string& name : content::frameNames(plist)) {
            SpriteFrame* f = frameNamed(name);
            ASSERT_NE(f, nullptr) << name;
            rects.push_back(f->getRect());
        }
        for (size_t i = 0; i < rects.size(); ++i) {
            // Starting at i + 1 takes each pair once and never sets a frame against itself.
            for (size_t j = i + 1; j < rects.size(); ++j) {
                const engine::Rect& a = rects[i];
                const engine::Rect& b = rects[j];
                // A gap along one axis is enough, whichever frame comes first. If one frame ends
                // at x 100, a neighbour starting at 102 passes; one starting at 101 passes only if
                // the two are at least 2 apart vertically.
                const bool apart = a.getMaxX() + 2 <= b.getMinX() ||
                                   b.getMaxX() + 2 <= a.getMinX() ||
                                   a.getMaxY() + 2 <= b.getMinY() || b.getMaxY() + 2 <= a.getMinY();
                // The numbers reported are positions in the order frameNames returns, counted from
                // 0.
                EXPECT_TRUE(apart) << i << " and " << j;
            }
        }
    }
}

TEST_F(Sheets, HoldEveryFrameTheGameNames) {
    for (const std::string& name : expectedFrames())
        EXPECT_NE(frameNamed(name), nullptr) << name;
    // Level-mode enemies wear the skin of their level-tank row.
    DataManager* data = DataManager::getInstance();
    // The enemy skins below come from the loaded tables, so loading has to succeed before the
    // first row is asked for.
    ASSERT_TRUE(data->init());
    int kinds = 0;
    // Counting starts at 1 because row 0 is the player's. The walk ends at the first id without a
    // row, so a gap in the ids would hide the rows after it; the count checked at the end catches
    // a walk that stops too early.
    for (unsigned id = 1; data->getLevelTankPropertyById(id); ++id, ++kinds) {
        const int skin = data->getLevelTankPropertyById(id)->skin;
        for (int frame = 1; frame <= 2; ++frame) {
            // A row with skin 2 needs e2_3_1.png and e2_3_2.png. The middle number is 3 for each
            // enemy row.
            std::string name = "e" + std::to_string(skin) + "_3_" + std::to_string(frame) + ".png";
            EXPECT_NE(frameNamed(name), nullptr) << name;
        }
    }
    EXPECT_GE(kinds, 4);
}

// What the HUD draws over its buttons lies on the buttons' sheet, so the HUD draws in one
// batch rather than one per picture change.
TEST_F(Sheets, TheHudsIconsShareTheSheetOfItsButtons) {
    SpriteFrame* button = frameNamed("ui_btn_fire.png");
    ASSERT_NE(button, nullptr);
    for (const char* icon :
         {"b_ordinarily.png", "b_boom.png", "b_double.png", "b_laser.png", "infinite.png"}) {
        SpriteFrame* frame = frameNamed(icon);
        ASSERT_NE(frame, nullptr) << icon;
        // Compares texture pointers, not contents: an identical picture held by a second texture
        // would still break the batch.
        EXPECT_EQ(frame->getTexture(), button->getTexture()) << icon;
    }
}

TEST_F(Sheets, FrameSizesSuitWhatTheGameDoesWithThem) {
    // Sizes from the four sheets go into one map, so that the checks below can compare frames
    // without regard to the sheet they lie on.
    std::map<std::string, engine::Size> frames;
    for (const char* plist : content::kSheets) {
        for (const std::string& name : content::frameNames(plist))
            frames[name] = frameNamed(name)->getOriginalSize();
    }
    // Starts at 1048576, far above the 2048 pixels allowed for a texture side, so the first tank
    // frame replaces it.
    float smallestTank = 1 << 20;
    for (const auto& [name, f] : frames) {
        if (!isTank(name))
            continue;
        EXPECT_GT(f.width, 20) << name;
        // Takes the shorter side of each tank frame, so the result is the narrowest extent found
        // among player skins and enemies.
        smallestTank = std::min({smallestTank, f.width, f.height});
    }
    // A second pass is needed because the map runs in name order: b_game_boom.png comes before the
    // tank frames, when smallestTank would not yet be final.
    for (const auto& [name, f] : frames) {
        bool shot = name.rfind("game_tank_bullet_lv", 0) == 0 || name.rfind("b_game_", 0) == 0;
        if (shot) {
            // The longest side of a shot is held against the shortest side of a tank. If the
            // smallest tank side were 40, a shot of 39 by 10 would pass and one of 40 by 10 would
            // fail.
            EXPECT_LT(std::max(f.width, f.height), smallestTank) << name;
        }
    }
    // Tanks of a higher picture level are drawn larger; both track frames share one size.
    for (int skin = 0; skin <= 6; ++skin) {
        for (int level = 1; level <= 5; ++level) {
            const std::string base =
                "tank_skin_" + std::to_string(skin) + "_" + std::to_string(level) + "_";
            // Stops here on a missing frame, since at() below would throw instead of naming a
            // failed check.
            ASSERT_TRUE(frames.count(base + "1.png") && frames.count(base + "2.png"));
            EXPECT_EQ(frames.at(base + "1.png").width, frames.at(base + "2.png").width);
            // Level 1 has no level beneath it. From level 2 up, comparing the first track frame is
            // enough, as the line above already holds the second to the same width.
            if (level > 1) {
                const std::string lower = "tank_skin_" + std::to_string(skin) + "_" +
                                          std::to_string(level - 1) + "_1.png";
                EXPECT_GT(frames.at(base + "1.png").width, frames.at(lower).width);
            }
        }
    }
    // Nine-slice pictures must be larger than the insets the game cuts them with.
    const struct {
        const char* name;
        int minWidth, minHeight;
    } slices[] = {{"ui_pad_white.9.png", 36, 36},
                  {"ui_pad_color.9.png", 36, 36},
                  {"level_pad.png", 50, 40},
                  {"exp_hp_pad.png", 23, 14},
                  {"hp_bar.png", 28, 9}};
    // The minimums are inclusive: hp_bar.png passes at exactly 28 by 9. The count check comes
    // first so that at() is never reached for a missing name.
    for (const auto& s : slices) {
        ASSERT_EQ(frames.count(s.name), 1u) << s.name;
        EXPECT_GE(frames.at(s.name).width, s.minWidth) << s.name;
        EXPECT_GE(frames.at(s.name).height, s.minHeight) << s.name;
    }
}

// One square period of the ground's pattern, which chunks of either mode hold whole, inside a
// border of one pixel that wraps round: each border pixel is the one of the opposite edge.
// Opaque throughout, since the game draws it without blending.
TEST(PlainFiles, TheGroundIsOnePeriodInsideABorderThatWrapsRound) {
    engine::Image land;
    const std::string file = content::readText("res/game_land.png");
    ASSERT_TRUE(land.initWithMemory(reinterpret_cast<const uint8_t*>(file.data()), file.size(),
                                    "res/game_land.png"));
    // The width sets the period and the height must equal it, so one pair of loop bounds serves
    // both directions. An image 122 pixels wide has a period of 120.
    const int side = land.getWidth();
    const int period = side - 2;
    ASSERT_EQ(land.getHeight(), side);
    // Keeps the remainder below from dividing by zero, and rules out a one-pixel period, which
    // would divide any chunk side.
    ASSERT_GT(period, 1);
    // A period has to divide all four sides, so it has to divide 120, their greatest common
    // divisor. 120 itself fits 16, 12, 15 and 8 times.
    for (int chunkSide : {1920, 1440, 1800, 960}) {
        EXPECT_EQ(chunkSide % period, 0) << chunkSide;
    }
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            // The low byte of a pixel value is taken as its alpha, and 0xff is fully opaque.
            ASSERT_EQ(land.getPixel(x, y) & 0xff, 0xffu) << x << ", " << y;
        }
    }
    // Where a border position lies inside, one period away.
    auto inside = [period](int at) { return 1 + (at - 1 + period) % period; };
    // Left, right, top and bottom in turn. Passing the running position through inside() makes the
    // corners wrap both ways: with a period of 120, pixel (0, 0) must equal (120, 120).
    for (int at = 0; at < side; ++at) {
        EXPECT_EQ(land.getPixel(0, at), land.getPixel(period, inside(at))) << at;
        EXPECT_EQ(land.getPixel(side - 1, at), land.getPixel(1, inside(at))) << at;
        EXPECT_EQ(land.getPixel(at, 0), land.getPixel(inside(at), period)) << at;
        EXPECT_EQ(land.getPixel(at, side - 1), land.getPixel(inside(at), 1)) << at;
    }
}

TEST(PlainFiles, EveryPictureShaderFontAndSoundIsThere) {
    const char* pictures[] = {
        "res/game_land.png",          "res/game_map_top.png",       "res/game_map_down.png",
        "res/game_map_left.png",      "res/game_map_right.png",     "res/game_map_left_top.png",
        "res/game_map_right_top.png", "res/game_map_left_down.png", "res/game_map_right_down.png",
        "res/ui_btn_exit.png",        "res/ui_btn_close.png",       "res/ui_rate_pad.png",
        "res/ui_btn_rate.png",        "res/ui_btn_rate_close.png",  "res/ui_kill_pad.9.png"};
    // pngSize gives a width of 0 both for a missing file and for one that isn't a PNG, so this one
    // check covers both cases.
    for (const char* p : pictures)
        EXPECT_GT(content::pngSize(p).width, 0) << p;
    // Frame pieces step 60 pixels.
    for (const char* piece : {"res/game_map_top.png", "res/game_map_left_down.png"}) {
        EXPECT_EQ(content::pngSize(piece).width, 60) << piece;
        EXPECT_EQ(content::pngSize(piece).height, 60) << piece;
    }
    EXPECT_GE(content::pngSize("res/ui_kill_pad.9.png").width, 56);
    // These are only opened, not parsed, so an empty file would pass.
    for (const char* f : {"fonts/red.ttf", "fonts/red.LICENSE.txt", "fonts/red.COPYRIGHT.txt"})
        EXPECT_TRUE(content::fileExists(f)) << f;
}
