#include <gtest/gtest.h>

#include <vector>

#include "engine/2d/Sprite.h"
#include "engine/render/Image.h"
#include "engine/render/Texture2D.h"
#include "support/EngineTest.h"
#include "utils/ShadowUtil.h"
#include "utils/SpriteWithHue.h"

using namespace engine;

namespace {

// Headless: the ghost is placed, fades and goes all the same.
class ShadowUtilTest : public EngineTest {
protected:
    // A tank as the battle has one: a node with its body, a hued sprite, among its children.
    Node* tank(const Size& size, float hue = 1.5f) {
        Node* node = Node::create();
        node->setContentSize(size);
        node->setPosition(300, 200);
        node->setRotation(90);
        Image image;
        image.initWithRGBA(8, 6, std::vector<uint8_t>(8 * 6 * 4, 255), true);
        SpriteWithHue* body = SpriteWithHue::createWithTexture(Texture2D::createWithImage(image));
        body->setHue(hue);
        body->setPosition(size.width / 2, size.height / 2);
        node->addChild(body);
        layer->addChild(node);
        return node;
    }

    void SetUp() override {
        EngineTest::SetUp();
        layer = Node::create();
        scene->addChild(layer);
    }

    // The last of the layer's children: where a new ghost goes, over everything there.
    Node* newest() const { return layer->getChildren().back(); }

    Node* layer = nullptr;
};

}  // namespace

TEST_F(ShadowUtilTest, AGhostIsLeftAtTheNodeAndFadesAway) {
    Node* node = tank(Size(40.6f, 30));
    auto* body = static_cast<SpriteWithHue*>(node->getChildren().at(0));
    ShadowUtil::addGhost(node);
    Node* ghost = newest();
    ASSERT_NE(ghost, node);
    node->setPosition(500, 200);  // drives on; the ghost stays
    EXPECT_EQ(ghost->getPosition(), Vec2(300, 200));
    EXPECT_EQ(ghost->getRotation(), 90.0f);
    EXPECT_EQ(ghost->getContentSize(), node->getContentSize());
    ASSERT_EQ(ghost->getChildrenCount(), 1u);
    // The body's copy shows its picture in its hue, where the body lies in the tank.
    auto* copy = dynamic_cast<SpriteWithHue*>(ghost->getChildren().at(0));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->getTexture(), body->getTexture());
    EXPECT_EQ(copy->getTextureRect(), body->getTextureRect());
    EXPECT_EQ(copy->getPosition(), body->getPosition());
    EXPECT_EQ(copy->getHue(), body->getHue());

    step(24);
    EXPECT_NEAR(ghost->getOpacity(), 127, 2);
    EXPECT_NEAR(copy->getDisplayedOpacity(), 127, 2);
    step(25);
    EXPECT_EQ(ghost->getParent(), nullptr);
}

// A dash lays a ghost every few frames: those that have faded are shown again, those still
// fading are not taken.
TEST_F(ShadowUtilTest, GhostsThatHaveFadedAreLaidAgain) {
    Node* node = tank(Size(40, 30));
    ShadowUtil::addGhost(node);
    Node* first = newest();
    step(10);
    ShadowUtil::addGhost(node);
    Node* second = newest();
    EXPECT_NE(second, first);
    EXPECT_EQ(first->getParent(), layer);
    step(40);
    EXPECT_EQ(first->getParent(), nullptr);
    EXPECT_EQ(second->getParent(), layer);

    // Another tank of another hue takes the faded ghost, its copy turned to the new hue.
    Node* other = tank(Size(40, 30), 3.0f);
    ShadowUtil::addGhost(other);
    EXPECT_EQ(newest(), first);
    EXPECT_EQ(first->getOpacity(), 255);
    EXPECT_EQ(static_cast<SpriteWithHue*>(first->getChildren().at(0))->getHue(), 3.0f);
}

TEST_F(ShadowUtilTest, NothingIsLeftOfANodeThatShowsNothing) {
    ShadowUtil::addGhost(tank(Size(20, 0.5f)));  // turned, the box is half a pixel wide
    ShadowUtil::addGhost(tank(Size(0, 0)));
    EXPECT_EQ(layer->getChildrenCount(), 2u);
    Node* hidden = tank(Size(40, 30));
    hidden->setVisible(false);  // blinking
    ShadowUtil::addGhost(hidden);
    EXPECT_EQ(newest(), hidden);
    Node* loose = Node::create();
    loose->setContentSize(Size(10, 10));
    ShadowUtil::addGhost(loose);
    ShadowUtil::addGhost(nullptr);
}
