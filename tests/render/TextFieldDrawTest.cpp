/*
 * Draws a scene holding one text field and reads the window pixel at its caret three times: the
 * backdrop shows before the keyboard is attached, the text colour while it is, and the backdrop
 * again after it is detached.
 */
#include <gtest/gtest.h>

#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/ui/TextField.h"
#include "render/RenderFixture.h"

using namespace engine;
using engine::ui::TextField;

namespace {

constexpr uint32_t kBackdrop = rgba(20, 30, 60);

// The window pixel at the middle of the field's caret.
uint32_t caretPixel(const Image& frame, const TextField* field) {
    // The box is in the field's own coordinates, so its middle has to be converted to world space
    // before it can index the frame.
    const Rect box = field->getCaret()->getBoundingBox();
    const Vec2 middle = field->convertToWorldSpace(Vec2(box.getMidX(), box.getMidY()));
    return pixelAt(frame, static_cast<int>(middle.x), static_cast<int>(middle.y));
}

}  // namespace

TEST_F(RenderTest, ATextFieldDrawsItsCaretInTheTextColourOnlyWhileItHasTheKeyboard) {
    Scene* scene = Scene::create();
    scene->addChild(LayerColor::create(Color4B(20, 30, 60, 255)));
    TextField* field = TextField::create("", "", 24);
    ASSERT_NE(field, nullptr);
    field->setContentSize(Size(200, 40));
    field->setPosition(160, 120);
    field->setTextColor(Color4B(250, 220, 40, 255));
    field->setString("Tank");
    scene->addChild(field);
    EXPECT_EQ(caretPixel(drawFrame(scene), field), kBackdrop);

    field->attachWithIME();
    EXPECT_EQ(caretPixel(drawFrame(scene), field), rgba(250, 220, 40));

    field->detachWithIME();
    EXPECT_EQ(caretPixel(drawFrame(scene), field), kBackdrop);
}
