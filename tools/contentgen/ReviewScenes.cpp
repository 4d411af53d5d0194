// Mock-ups of whole screens at the design resolution, laid out as the game places its pieces,
// so that the art can be judged together rather than frame by frame.
#include <pugixml.hpp>

#include <string>

#include "BitmapText.h"
#include "Canvas.h"
#include "Draw.h"
#include "Font.h"
#include "FrameAtlas.h"
#include "MapRender.h"
#include "ReviewSheets.h"
#include "TerrainPainter.h"

namespace gen {

namespace {

// Scene coordinates count y upwards from the bottom edge. Labels and atlas pictures take them as
// they are, but the bitmap fonts take y from the top, so their calls pass kH - y.
constexpr int kW = 1920, kH = 1440;

// What the scenes share, loaded once and passed to them as const. Check ok() before drawing with
// it.
struct Kit {
    explicit Kit(const std::string& r)
        : resources(r),
          atlas(r),
          font(r + "/fonts/red.ttf"),
          small(r + "/fonts/tank.fnt"),
          large(r + "/fonts/tank_font_72.fnt") {
        // The kill pad is a loose file and not a sheet frame, so it is added under its own key.
        // battleHud must use exactly the same key.
        atlas.addPicture("res/ui_kill_pad.9.png", r + "/res/ui_kill_pad.9.png");
    }
    bool ok() const { return atlas.ok() && font.ok() && small.ok() && large.ok(); }
    // Text of a TTF label centred on (x, y), y up.
    void label(cairo_t* cr, const std::string& text, double x, double y, double size,
               Rgb colour) const {
        // Flips y for cairo: a label at y 1340 is drawn 100 pixels below the top edge.
        drawTextCentred(cr, font, text, x, kH - y, {size, colour, 0, pal::ink});
    }
    // Called before anything else in a scene, since later drawing has to lie above the ground.
    void paintGround(cairo_t* cr) const {
        cairo_surface_t* s =
            cairo_image_surface_create_from_png((resources + "/res/game_land.png").c_str());
        paintGroundPattern(cr, s);
        cairo_surface_destroy(s);
    }
    std::string resources;
    FrameAtlas atlas;
    Font font;
    BitmapText small, large;
};

// Name and life bar above a tank centred on (x, y). The name is drawn twice, first in white 2
// pixels to the right and lower, then in red on top, which leaves a white edge.
void infoBar(cairo_t* cr, const Kit& k, const std::string& name, double x, double y, double life) {
    k.label(cr, name, x + 2, y + 98, 42, pal::white);
    k.label(cr, name, x, y + 100, 42, pal::red);
    k.atlas.drawSliced(cr, kH, "exp_hp_pad.png", x, y + 60, 108, 22, 15, 12, 15, 8);
    // The bar is placed by its centre, so the centre moves with the width to keep the left end at
    // x - 50, 4 pixels inside the 108 pixel pad. With life 0.7 the fill is 70 wide and runs from x
    // - 50 to x + 20.
    const double fill = 100 * life;
    k.atlas.drawSliced(cr, kH, "hp_bar.png", x - 54 + 4 + fill / 2, y + 60 - 11 + 3 + 8, fill, 16,
                       8, 7, 8, 7);
}

// Drawn from the bottom up: ground, ground tiles, tanks with their bars, then trees. Besides the
// battle mock-up, both result scenes use it as their backdrop.
void battleWorld(cairo_t* cr, const Kit& k) {
    pugi::xml_document doc;
    doc.load_file((k.resources + "/maps/map1.tmx").c_str());
    cairo_surface_t* tiles =
        cairo_image_surface_create_from_png((k.resources + "/maps/tiles.png").c_str());
    k.paintGround(cr);
    drawTileLayer(cr, readTileLayer(doc.child("map"), "ground"), tiles);
    // Tanks on the spawn points of the chunk, as an arena battle starts.
    const struct {
        const char* frame;
        // Life is a fraction from 0 to 1, which infoBar turns into the width of the bar.
        double degrees, life;
        const char* name;
    } tanks[] = {
        {"tank_skin_0_3_1.png", 0, 1.0, "You"},       {"tank_skin_3_2_2.png", 90, 0.7, "IronFox"},
        {"tank_skin_4_5_1.png", 180, 0.5, "Kestrel"}, {"tank_skin_6_1_1.png", -90, 1.0, "Juno"},
        {"tank_skin_5_4_2.png", 0, 0.3, "GrimHawk"},  {"tank_skin_1_2_1.png", 90, 0.9, "Marlow"}};
    // Objects and table entries advance together, whatever the objects are called. The limit of 6
    // is the length of the table and must change with it; a map with fewer objects simply shows
    // fewer tanks.
    int i = 0;
    pugi::xml_node group = doc.child("map").find_child_by_attribute("objectgroup", "name", "objs");
    for (pugi::xml_node o = group.child("object"); o && i < 6; o = o.next_sibling("object"), ++i) {
        pugi::xml_node props = o.child("properties");
        // The position is used without an offset, unlike in levelBattle, where the stage is
        // smaller than the screen and has to be shifted.
        double x =
            props.find_child_by_attribute("property", "name", "x").attribute("value").as_int();
        double y =
            props.find_child_by_attribute("property", "name", "y").attribute("value").as_int();
        k.atlas.draw(cr, kH, tanks[i].frame, x, y, tanks[i].degrees);
        infoBar(cr, k, tanks[i].name, x, y, tanks[i].life);
        // The extras hang on single tanks so that they appear once. The first tank stands at 0
        // degrees, so its fire and shell are placed straight above it, at 75 and 190 pixels.
        if (i == 0) {
            k.atlas.draw(cr, kH, "game_fire_2.png", x, y + 75);
            k.atlas.draw(cr, kH, "game_tank_bullet_lv3.png", x, y + 190);
            k.atlas.draw(cr, kH, "game_power.png", x + 130, y - 40, 0, 0.7);
            k.atlas.draw(cr, kH, "game_power.png", x + 170, y + 10, 0, 0.7);
            k.atlas.draw(cr, kH, "item_hp_up.png", x - 140, y + 20);
            k.atlas.draw(cr, kH, "b_boom.png", x - 120, y - 110);
        }
        if (i == 1)
            k.atlas.draw(cr, kH, "game_boom_3.png", x + 150, y);
        if (i == 2)
            k.atlas.draw(cr, kH, "game_hurt_2.png", x, y - 30);
    }
    // The trees come after the tanks so that they cover them.
    drawTileLayer(cr, readTileLayer(doc.child("map"), "tree"), tiles);
    cairo_surface_destroy(tiles);
}

// Goes on top of battleWorld, which has to be drawn first. Most places are measured from a screen
// edge, hence the sums with kW and kH.
void battleHud(cairo_t* cr, const Kit& k) {
    k.atlas.draw(cr, kH, "ui_wasd_pad4.png", 260, 340);
    // The stick sits 50 pixels above the centre of its pad, as if pushed up; levelBattle shows it
    // at rest.
    k.atlas.draw(cr, kH, "ui_wasd.png", 260, 390);
    // This comes to (1815, 300), and the fire button below to (1595, 295). levelBattle writes the
    // same places as plain numbers, so move both together.
    const double dashX = kW - 85 - 20, dashY = 170 + 130;
    k.atlas.draw(cr, kH, "btn_speed_up.png", dashX, dashY);
    k.atlas.draw(cr, kH, "ui_btn_fire.png", dashX - 85 - 20 - 115, 115 + 180);
    k.atlas.draw(cr, kH, "ui_radar_pad.png", 190, kH - 190);
    k.atlas.draw(cr, kH, "ui_radar_player.png", 190, kH - 190);
    // The marks are offsets from the radar centre at (190, kH - 190).
    k.atlas.draw(cr, kH, "ui_radar_em.png", 190 + 60, kH - 190 + 40);
    k.atlas.draw(cr, kH, "ui_radar_em.png", 190 - 90, kH - 190 - 20);
    k.atlas.drawSliced(cr, kH, "level_pad.png", 480, kH - 70, 200, 100, 32, 34, 32, 34);
    k.label(cr, "Lv. 3", 480, kH - 70, 42, pal::white);
    k.atlas.drawSliced(cr, kH, "exp_hp_pad.png", 910, kH - 70, 620, 30, 15, 12, 15, 8);
    // The pad runs from x 600 to 1220. With a margin of 10 the bar starts at 610 and has 600
    // pixels of room, so a width of 420 shows it 70 per cent full.
    k.atlas.drawSliced(cr, kH, "exp_bar.png", 610 + 210, kH - 70, 420, 16, 8, 7, 8, 7);
    k.atlas.draw(cr, kH, "ui_gaming_rank.png", kW - 20 - 210, kH - 280);
    const char* names[4] = {"IronFox", "You", "Kestrel", "Juno"};
    for (int r = 0; r < 4; ++r) {
        double y = kH - 90 - 45.0 * r;
        // The strip behind the player's own row is drawn before the texts of that row so that it
        // lies beneath them. Row 1 must stay the one named "You".
        if (r == 1)
            k.atlas.drawSliced(cr, kH, "player_name_pad.png", kW - 230, y, 420, 42, 12, 12, 12, 12);
        k.label(cr, names[r], kW - 440 + 30 + 70, y, 30, r == 0 ? hex(0xfbfb40) : pal::white);
        k.label(cr, "3/1", kW - 440 + 350 + 25, y, 30, pal::white);
    }
    k.label(cr, "04:37", kW / 2.0, kH - 40, 32, pal::white);
    k.atlas.drawSliced(cr, kH, "res/ui_kill_pad.9.png", kW / 2.0, kH - 180, 800, 100, 27, 27, 27,
                       27);
    k.label(cr, "First Blood!!!", kW / 2.0, kH - 180, 47, pal::yellow);
    k.label(cr, "You", kW / 2.0 - 260, kH - 180, 42, hex(0xe6e6e6));
    k.label(cr, "IronFox", kW / 2.0 + 270, kH - 180, 42, hex(0xe6e6e6));
    const char* icons[4] = {"infinite.png", "b_boom.png", "b_double.png", "b_laser.png"};
    for (int b = 0; b < 4; ++b) {
        // The four slots are centred at x 660, 860, 1060 and 1260, evenly about the middle of the
        // screen.
        double x = kW / 2.0 - 300 + 200 * b, y = 110;
        k.atlas.drawSliced(cr, kH, b == 0 ? "ui_pad_color.9.png" : "ui_pad_white.9.png", x, y, 150,
                           150, 16, 16, 16, 16);
        // The first entry of icons is the infinity sign and not a badge, so slot 0 names its badge
        // here and shows the sign where the others have a count. The counts come out as 4, 8 and
        // 12.
        k.atlas.draw(cr, kH, b == 0 ? "b_ordinarily.png" : icons[b], x, y);
        if (b == 0) {
            k.atlas.draw(cr, kH, icons[0], x, y - 45, 0, 0.8);
            continue;
        }
        // The y of this font counts from the top, so + 50 moves the count down, below the middle
        // of the slot.
        k.small.drawCentred(cr, "x " + std::to_string(b * 4), x + 38, kH - y + 50, 0.8);
    }
}

void homeScene(cairo_t* cr, const Kit& k) {
    k.paintGround(cr);
    const double cx = kW / 2.0, cy = kH / 2.0;
    k.atlas.draw(cr, kH, "ui_game_title.png", cx, cy + k.atlas.height("ui_game_title.png") + 80);
    k.atlas.draw(cr, kH, "ui_name_pad.png", cx, cy + 100);
    k.label(cr, "<input your name>", cx, cy + 100, 37, hex(0x9aa0a8));
    k.atlas.draw(cr, kH, "ui_btn_rename.png", cx + 260, cy + 100);
    // The sizes are read from the atlas, so the two mode buttons keep a gap of 20 pixels between
    // them if their art changes width.
    const double bw = k.atlas.width("ui_btn_vs.png"), bh = k.atlas.height("ui_btn_vs.png");
    k.atlas.draw(cr, kH, "ui_btn_challenge.png", cx - 10 - bw / 2, cy - 120);
    k.atlas.draw(cr, kH, "ui_btn_vs.png", cx + 10 + bw / 2, cy - 120);
    const char* row[5] = {"ui_btn_rank.png", "ui_btn_rate.png", "ui_btn_share.png",
                          "btn_change_skin.png", "ui_btn_shop_bullet.png"};
    // Five buttons 216 pixels apart, from cx - 432 to cx + 432, which centres the row.
    for (int i = 0; i < 5; ++i)
        k.atlas.draw(cr, kH, row[i], cx - 432 + 216 * i, cy - 120 - bh + 20);
}

void levelResult(cairo_t* cr, const Kit& k) {
    battleWorld(cr, k);
    // Dims the battle with half transparent ink so that the panel stands out.
    cairo_rectangle(cr, 0, 0, kW, kH);
    setColor(cr, pal::ink, 0.5);
    cairo_fill(cr);
    // The panel is 576 x 864 around (960, 830), which puts its left edge at 672 and its bottom at
    // 398. The contents below are placed from these two edges.
    const double pw = 0.3 * kW, ph = 0.6 * kH, px = kW / 2.0, py = kH / 2.0 + 110;
    const double left = px - pw / 2, bottom = py - ph / 2;
    k.atlas.drawSliced(cr, kH, "ui_pad_white.9.png", px, py, pw, ph, 16, 16, 16, 16);
    k.large.drawCentred(cr, "awesome victory", px, kH - (bottom + ph - 120), 1.0);
    // Subtracting half the medal's height keeps its top edge 40 pixels below the centre line of
    // the title, whatever the size of the medal.
    k.atlas.draw(cr, kH, "medal_3.png", px,
                 bottom + ph - 120 - k.atlas.height("medal_3.png") / 2.0 - 40);
    // The total is the sum of the first numbers, 300 + 240 + 750 + 90 = 1380, so change it along
    // with them.
    const char* rows[5][2] = {{"level score:", "300"},
                              {"accuracy rating:", "240/300"},
                              {"health rating:", "750/1000"},
                              {"kill rating:", "90/120"},
                              {"total:", "1380"}};
    for (int r = 0; r < 5; ++r) {
        double y = bottom + ph / 2 + 50 - 50 * r;
        // Labels are centred on their point, so names and values form two centred columns rather
        // than lining up at the left.
        k.label(cr, rows[r][0], left + 70 + 110, y, 40, pal::panel);
        k.label(cr, rows[r][1], left + 350 + 60, y, 40, pal::panel);
    }
    k.atlas.draw(cr, kH, "lb_mission_complete.png", left + 80, bottom + ph - 80);
    const double d = pw / 2 + 20;
    k.atlas.draw(cr, kH, "ui_btn_back_plus.png", kW / 2.0 - d, 230);
    k.atlas.draw(cr, kH, "ui_btn_replay_plus.png", kW / 2.0, 230);
    k.atlas.draw(cr, kH, "ui_btn_play_plus.png", kW / 2.0 + d, 230);
}

void arenaResult(cairo_t* cr, const Kit& k) {
    battleWorld(cr, k);
    cairo_rectangle(cr, 0, 0, kW, kH);
    setColor(cr, pal::ink, 0.5);
    cairo_fill(cr);
    const std::string board = "ui_game_over_5m_score_pad_plus.png";
    // The edges follow from the size of the board picture, but the offsets of the figures below
    // are fixed, so a new board layout needs them adjusted.
    const double bw = k.atlas.width(board), bh = k.atlas.height(board);
    const double bx = kW / 2.0, by = 0.6 * kH, left = bx - bw / 2, bottom = by - bh / 2;
    k.atlas.draw(cr, kH, board, bx, by);
    k.label(cr, "7", left + 350, bottom + 190, 63, pal::panel);
    k.label(cr, "2", left + 350, bottom + 90, 63, pal::panel);
    k.label(cr, "1", left + bw - 180, bottom + 190, 63, pal::panel);
    k.label(cr, "9", left + bw - 180, bottom + 90, 63, pal::panel);
    k.small.drawCentred(cr, "Time Out", left + bw / 2 - 200, kH - (bottom + bh - 190), 1.0);
    k.atlas.draw(cr, kH, "game_coin_1.png", left + bw / 2 + 100, bottom + bh - 180);
    k.large.drawCentred(cr, "+153", left + bw / 2 + 100 + 100 + 80, kH - (bottom + bh - 180 + 10),
                        1.0);
    const char* buttons[3] = {"ui_btn_share_plus.png", "ui_btn_back_plus.png",
                              "ui_btn_play_plus.png"};
    // The factor i - 1 runs over -1, 0 and 1, which centres the three buttons.
    for (int i = 0; i < 3; ++i)
        k.atlas.draw(cr, kH, buttons[i], kW / 2.0 + (i - 1) * (bw / 2 + 20), 230);
}

// A stage as level mode shows it: the map, the player's tank with its marker, the enemy kinds
// at their places, and the level HUD.
void levelBattle(cairo_t* cr, const Kit& k) {
    k.paintGround(cr);
    pugi::xml_document doc;
    doc.load_file((k.resources + "/maps/level33.tmx").c_str());
    cairo_surface_t* tiles =
        cairo_image_surface_create_from_png((k.resources + "/maps/tiles.png").c_str());
    const double ox = 60, oy = 200;  // where the 1800 x 960 stage sits on the screen
    cairo_save(cr);
    // A tile layer is drawn downwards from its top left corner, so the origin moves to the top of
    // the stage: 1440 - 200 - 960 = 280 from the top of the screen. Objects count y upwards and
    // need just ox and oy.
    cairo_translate(cr, ox, kH - oy - 960);
    drawTileLayer(cr, readTileLayer(doc.child("map"), "ground"), tiles);
    cairo_restore(cr);
    pugi::xml_node group = doc.child("map").find_child_by_attribute("objectgroup", "name", "objs");
    for (pugi::xml_node o : group.children("object")) {
        pugi::xml_node props = o.child("properties");
        // A missing property reads as 0, because pugixml lets calls on an empty node or attribute
        // pass through.
        auto prop = [&](const char* n) {
            return props.find_child_by_attribute("property", "name", n).attribute("value").as_int();
        };
        std::string name = o.attribute("name").value();
        if (name == "play") {
            // Adds half a tile, as the map previews do for "play" objects; the other objects are
            // used as they stand.
            double x = ox + prop("x") + 15, y = oy + prop("y") + 15;
            k.atlas.draw(cr, kH, "tank_skin_3_4_1.png", x, y);
            k.atlas.draw(cr, kH, "own_tank_tip.png", x, y + 60, 180);
        } else {
            // Objects not named "play" are taken as enemies, with the type choosing the picture:
            // type 4 gives "e4_3_1.png". They are turned by 180 degrees against the player's tank.
            k.atlas.draw(cr, kH, "e" + std::to_string(prop("type")) + "_3_1.png", ox + prop("x"),
                         oy + prop("y"), 180);
        }
    }
    // The restore above dropped the shift, so the tree layer sets it again. It comes after the
    // tanks so that it covers them.
    cairo_save(cr);
    cairo_translate(cr, ox, kH - oy - 960);
    drawTileLayer(cr, readTileLayer(doc.child("map"), "tree"), tiles);
    cairo_restore(cr);
    cairo_surface_destroy(tiles);

    const double top = kH;
    // The centre is 20 pixels below the screen edge and the pad is 120 high, so its upper 40
    // pixels are cut off.
    k.atlas.drawSliced(cr, kH, "level_pad.png", kW / 2.0, top + 40 - 60, 200, 120, 32, 34, 32, 34);
    k.label(cr, "Level 33", kW / 2.0, top - 40, 42, pal::white);
    k.atlas.draw(cr, kH, "btn_pause.png", 30 + 50, top - 50);
    k.atlas.drawSliced(cr, kH, "ui_pad_color.9.png", 140 + 200, top - 50, 400, 80, 16, 16, 16, 16);
    k.label(cr, "kill score: 120", 140 + 20 + 130, top - 50, 48, pal::white);
    const double lifeLeft = kW - 20 - 275;
    k.atlas.drawSliced(cr, kH, "ui_pad_color.9.png", lifeLeft + 137.5, top - 50, 275, 80, 16, 16,
                       16, 16);
    // Counts from the right: the hearts are centred at x 1845, 1790, 1735 and 1680, and the two on
    // the left are the lost ones.
    for (int i = 0; i < 4; ++i) {
        k.atlas.draw(cr, kH, i < 2 ? "heart.png" : "heart_hurt.png", lifeLeft + 275 - 55 - 55 * i,
                     top - 50);
    }
    k.atlas.draw(cr, kH, "ui_wasd_pad4.png", 260, 340);
    k.atlas.draw(cr, kH, "ui_wasd.png", 260, 340);
    k.atlas.draw(cr, kH, "btn_speed_up.png", kW - 105, 300);
    k.atlas.draw(cr, kH, "ui_btn_fire.png", kW - 325, 295);
}

// The first rows of the stage selection, scrolled to the top.
void stageSelect(cairo_t* cr, const Kit& k) {
    k.paintGround(cr);
    k.large.drawCentred(cr, "mission select", kW / 2.0, 120, 2.0);
    k.atlas.draw(cr, kH, "ui_btn_back_plus.png", 20 + 110, kH - 20 - 60);
    const double viewLeft = (kW - 1680) / 2.0, viewBottom = (kH - 840) / 2.0 - 100;
    for (int stage = 1; stage <= 15; ++stage) {
        const int i = stage - 1;
        const double x = viewLeft + 140 + 280 * (i % 5) + 140;
        // The rows lie in a list 2660 high seen through a window of 840, and 2660 - 840 = 1820 is
        // the shift that shows its top. The sum comes to 900, 620 and 340 for the three rows.
        const double y = viewBottom + 2380 - 280 * (i / 5) - (2660 - 840) + 140;
        const bool open = stage <= 8;
        k.atlas.drawSliced(cr, kH, open ? "ui_pad_color.9.png" : "ui_pad_white.9.png", x, y, 239,
                           239, 16, 16, 16, 16);
        k.large.drawCentred(cr, "STAGE", x, kH - (y + 119.5 - 80), 0.6);
        k.large.drawCentred(cr, std::to_string(stage), x, kH - (y - 60), 1.0);
        const double cornerX = x + 119.5 - 10, cornerY = y + 119.5 - 10;
        // Every fifth stage shows a coin, open or not, and so never a medal. Stage 8 is open but
        // has neither, like a stage not yet won.
        if (stage % 5 == 0) {
            k.atlas.draw(cr, kH, "game_coin_1.png", cornerX - 30, cornerY - 30);
        } else if (open && stage < 8) {
            const std::string medal = "medal_" + std::to_string(1 + stage % 3) + ".png";
            // Half the medal's size is taken off so that its top right corner meets the corner
            // point, whatever the medal's size.
            k.atlas.draw(cr, kH, medal, cornerX - k.atlas.width(medal) / 2.0,
                         cornerY - k.atlas.height(medal) / 2.0);
        }
    }
}

// Gives the scene a fresh canvas. The scene is a plain function pointer, so a lambda passed here
// must not capture anything.
bool render(const std::string& path, const Kit& k, void (*scene)(cairo_t*, const Kit&)) {
    Canvas c(kW, kH);
    scene(c.cr(), k);
    return c.writePng(path);
}

}  // namespace

bool renderSceneMockups(const std::string& resources, const std::string& out) {
    Kit kit(resources);
    if (!kit.ok())
        return false;
    bool ok = render(out + "/mockup_battle.png", kit, [](cairo_t* cr, const Kit& k) {
        battleWorld(cr, k);
        battleHud(cr, k);
    });
    // The call stands before "&& ok" so that the remaining scenes are still written after a
    // failure.
    ok = render(out + "/mockup_home.png", kit, homeScene) && ok;
    ok = render(out + "/mockup_level_result.png", kit, levelResult) && ok;
    ok = render(out + "/mockup_arena_result.png", kit, arenaResult) && ok;
    ok = render(out + "/mockup_level_battle.png", kit, levelBattle) && ok;
    ok = render(out + "/mockup_stage_select.png", kit, stageSelect) && ok;
    return ok;
}

}  // namespace gen
