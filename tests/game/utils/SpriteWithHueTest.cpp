/*
 * Checks the sprite that turns its colours by a hue angle through a 3 by 3 matrix. The angle is in
 * radians, and the matrix is also scaled by the displayed opacity, so it changes both when the hue
 * is set and when the sprite's or its parent's opacity does. The last tests check that every way
 * of creating such a sprite ends in one shared shader program with no turn, and that a missing
 * picture yields null instead of a sprite.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "engine/2d/SpriteFrame.h"
#include "engine/2d/SpriteFrameCache.h"
#include "engine/render/GLProgramCache.h"
#include "engine/render/GLProgramState.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "game/content/ResourceFiles.h"
#include "utils/SpriteWithHue.h"

using namespace engine;

namespace {

using Matrix = std::array<float, 9>;

constexpr double kPi = 3.14159265358979323846;
// Nine entries row by row, with ones at 0, 4 and 8.
const Matrix kIdentity{1, 0, 0, 0, 1, 0, 0, 0, 1};

void expectMatrixNear(const Matrix& actual, const Matrix& expected, float tolerance) {
    for (size_t i = 0; i < actual.size(); ++i) {
        EXPECT_NEAR(actual[i], expected[i], tolerance) << "entry " << i;
    }
}

// The matrix comes in by value, so scaling it leaves the caller's own untouched.
Matrix scaled(Matrix m, float factor) {
    for (float& entry : m) {
        entry *= factor;
    }
    return m;
}

class SpriteWithHueTest : public GameResources {
protected:
    SpriteWithHue* tank() {
        SpriteWithHue* sprite = SpriteWithHue::createWithSpriteFrameName("tank_skin_0_1_1.png");
        EXPECT_NE(sprite, nullptr);
        return sprite;
    }
};

}  // namespace

TEST_F(SpriteWithHueTest, NoTurnAndAFullTurnLeaveColoursAlone) {
    SpriteWithHue* sprite = tank();
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getHue(), 0.0f);
    expectMatrixNear(sprite->getColorMatrix(), kIdentity, 1e-6f);
    // Turning away and back makes the sprite work out its matrix anew, so this does not merely
    // repeat the check of the starting value.
    sprite->setHue(1.0f);
    sprite->setHue(0.0f);
    expectMatrixNear(sprite->getColorMatrix(), kIdentity, 1e-6f);
    sprite->setHue(static_cast<float>(2 * kPi));
    // The angle is kept as given and is not wrapped to 0, although the colours come out the same.
    EXPECT_FLOAT_EQ(sprite->getHue(), static_cast<float>(2 * kPi));
    // The tolerance is wider than above because the sine and cosine of a rounded full turn are not
    // exactly 0 and 1.
    expectMatrixNear(sprite->getColorMatrix(), kIdentity, 1e-5f);
}

TEST_F(SpriteWithHueTest, ATurnKeepsGreyAndAThirdOfATurnSwapsTheChannelsRound) {
    SpriteWithHue* sprite = tank();
    ASSERT_NE(sprite, nullptr);
    for (float hue : {0.5f, 1.0f, 2.5f, 4.0f, 6.0f}) {
        sprite->setHue(hue);
        const Matrix& m = sprite->getColorMatrix();
        for (int row = 0; row < 3; ++row) {
            // A grey has three equal channels, so each output is the grey times its row's sum; a
            // sum of 1 keeps it unchanged.
            EXPECT_NEAR(m[row * 3] + m[row * 3 + 1] + m[row * 3 + 2], 1.0f, 1e-5f)
                << "hue " << hue << " row " << row;
        }
    }
    sprite->setHue(static_cast<float>(2 * kPi / 3));
    // Read by rows, the first channel takes the second, the second takes the third and the third
    // takes the first.
    expectMatrixNear(sprite->getColorMatrix(), {0, 1, 0, 0, 0, 1, 1, 0, 0}, 1e-5f);
}

TEST_F(SpriteWithHueTest, OpacityScalesTheMatrixAlsoWhenItComesFromTheParent) {
    SpriteWithHue* sprite = tank();
    ASSERT_NE(sprite, nullptr);
    sprite->setHue(static_cast<float>(2 * kPi / 3));
    // Held as a copy, because the sprite's own matrix changes with each opacity set below.
    const Matrix turned = sprite->getColorMatrix();

    sprite->setOpacity(128);
    EXPECT_FLOAT_EQ(sprite->getAlpha(), 128 / 255.0f);
    // All nine entries shrink by 128 / 255, about 0.502, so the colour is dimmed along with the
    // alpha.
    expectMatrixNear(sprite->getColorMatrix(), scaled(turned, 128 / 255.0f), 1e-6f);

    // Back to full opacity, so that what follows comes from the parent alone.
    sprite->setOpacity(255);
    Node* parent = Node::create();
    parent->addChild(sprite);
    parent->setOpacity(0);
    EXPECT_EQ(sprite->getAlpha(), 0.0f);
    // A tolerance of 0 asks for exact zeros: anything times an alpha of 0 leaves no remainder.
    expectMatrixNear(sprite->getColorMatrix(), scaled(turned, 0.0f), 0.0f);
    parent->setOpacity(255);
    expectMatrixNear(sprite->getColorMatrix(), turned, 1e-6f);
}

TEST_F(SpriteWithHueTest, EveryFactoryGivesASpriteOfTheOneSharedHueProgram) {
    SpriteFrame* frame =
        SpriteFrameCache::getInstance()->getSpriteFrameByName("tank_skin_0_1_1.png");
    ASSERT_NE(frame, nullptr);
    Texture2D* sheet = frame->getTexture();
    Texture2D* picture = TextureCache::getInstance()->addImage("res/ui_kill_pad.9.png");
    ASSERT_NE(picture, nullptr);
    // The order matters, as the size checks at the end pick entries 1 and 5 by index.
    const SpriteWithHue* sprites[] = {
        SpriteWithHue::create("res/ui_kill_pad.9.png"),
        SpriteWithHue::create("res/ui_kill_pad.9.png", Rect(0, 0, 20, 10)),
        SpriteWithHue::createWithTexture(picture),
        SpriteWithHue::createWithTexture(sheet, frame->getRect(), frame->isRotated()),
        SpriteWithHue::createWithSpriteFrame(frame),
        SpriteWithHue::createWithSpriteFrameName("tank_skin_0_1_1.png"),
    };
    GLProgram* shared = GLProgramCache::getInstance()->getGLProgram("hue_program");
    ASSERT_NE(shared, nullptr);
    for (const SpriteWithHue* sprite : sprites) {
        ASSERT_NE(sprite, nullptr);
        ASSERT_NE(sprite->getGLProgramState(), nullptr);
        // Comparing pointers shows that the sprites share the cached program, where a separately
        // built one would differ.
        EXPECT_EQ(sprite->getGLProgramState()->getGLProgram(), shared);
        EXPECT_EQ(sprite->getHue(), 0.0f);
    }
    // The size follows the rectangle asked for, not the whole picture.
    EXPECT_EQ(sprites[1]->getContentSize(), Size(20, 10));
    // A sprite made by frame name takes the frame's original size, which the frame stores apart
    // from its rectangle in the sheet.
    EXPECT_EQ(sprites[5]->getContentSize(), frame->getOriginalSize());
}

TEST_F(SpriteWithHueTest, MissingPicturesGiveNoSprite) {
    EXPECT_EQ(SpriteWithHue::createWithSpriteFrameName("no_such_frame.png"), nullptr);
    EXPECT_EQ(SpriteWithHue::createWithTexture(nullptr), nullptr);
    // The rectangle is valid here, so the null texture alone must stop the creation.
    EXPECT_EQ(SpriteWithHue::createWithTexture(nullptr, Rect(0, 0, 4, 4)), nullptr);
    EXPECT_EQ(SpriteWithHue::createWithSpriteFrame(nullptr), nullptr);
    EXPECT_EQ(SpriteWithHue::create("res/no_such.png"), nullptr);
}
