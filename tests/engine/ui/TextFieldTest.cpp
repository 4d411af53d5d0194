/*
 * Tests a text field from two sides: text that arrives through the focused TextInput, and touches
 * or state changes that give the field the keyboard or take it away. makeField() sets up a limited
 * field whose events land in `seen`, and type() plays the keyboard, so the field has to be
 * attached before it is called. Further tests cover the box, which follows the text until a size
 * is set, and the blinking caret, which is checked by stepping frames.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/base/UTF8.h"
#include "engine/event/TextInput.h"
#include "engine/scene/LayerColor.h"
#include "engine/ui/TextField.h"
#include "support/EngineTest.h"

using namespace engine;
using engine::ui::TextField;
using engine::ui::Widget;

namespace {

class TextFieldTest : public EngineTest {
protected:
    // A 340 × 86 field centred on (500, 500), eight characters at most, that writes its events
    // into `seen`.
    TextField* makeField() {
        TextField* field = TextField::create("<input your name>", "", 37);
        field->setContentSize(Size(340, 86));
        field->setPosition(500, 500);
        field->setMaxLengthEnabled(true);
        field->setMaxLength(8);
        field->addEventListener([this](Ref*, TextField::EventType type) {
            // Indexed by the event's numeric value, so the names must stand in the order of
            // TextField::EventType.
            const char* names[] = {"attach ", "detach ", "insert ", "delete "};
            seen += names[static_cast<int>(type)];
        });
        scene->addChild(field);
        return field;
    }

    static void type(const std::string& text) {
        // A failed ASSERT returns from type() only; the calling test goes on with its next line.
        ASSERT_NE(TextInput::getFocused(), nullptr);
        TextInput::getFocused()->insertText(text);
    }

    std::string seen;
};

TEST_F(TextFieldTest, RefusesTheNinthCharacterHoweverManyBytesItTakes) {
    // Each entry of `typed` is one insertText() call and gives at most one `insert`, however many
    // characters it brings; "\b" stands for a delete. With seven characters in the field, a paste
    // of two is cut to one and still reports an insert, while text for a full field is dropped
    // without an event.
    struct Case {
        const char* name;
        std::vector<std::string> typed;
        const char* shown;
        const char* events;
    } cases[] = {
        {"ninth typed alone", {"abcdefgh", "i"}, "abcdefgh", "insert "},
        {"ninth multi-byte", {"坦克大战坦克大战", "ñ"}, "坦克大战坦克大战", "insert "},
        {"multi-byte into a full field", {"abcdefgh", "坦"}, "abcdefgh", "insert "},
        {"a paste cut to what fits", {"abcdefg", "坦克"}, "abcdefg坦", "insert insert "},
        {"a long paste", {"😀😀😀😀😀😀😀😀😀😀"}, "😀😀😀😀😀😀😀😀", "insert "},
        {"room again after a delete",
         {"abcdefgh", "\b", "坦克"},
         "abcdefg坦",
         "insert delete insert "},
    };
    TextField* field = makeField();
    for (const Case& c : cases) {
        field->setString("");
        field->attachWithIME();
        // Cleared after attaching, so that an `attach` does not end up among the expected events.
        seen.clear();
        for (const std::string& text : c.typed) {
            if (text == "\b") {
                TextInput::getFocused()->deleteBackward();
            } else {
                type(text);
            }
        }
        EXPECT_EQ(field->getString(), c.shown) << c.name;
        // The length counts characters, not bytes: the eight Chinese characters take 24 bytes in
        // UTF-8, the eight emoji 32.
        EXPECT_EQ(field->getStringLength(), utf8::length(c.shown)) << c.name;
        EXPECT_EQ(seen, c.events) << c.name;
    }
}

TEST_F(TextFieldTest, DeletingTakesWholeCharactersAndStopsWhenEmpty) {
    TextField* field = makeField();
    field->setString("a坦");
    field->attachWithIME();
    seen.clear();
    // 坦 is three bytes in UTF-8. One delete has to take all three, or a broken character would be
    // left behind the `a`.
    TextInput::getFocused()->deleteBackward();
    EXPECT_EQ(field->getString(), "a");
    TextInput::getFocused()->deleteBackward();
    // Nothing is left for this third call, so it reports no event: three calls, two deletes.
    TextInput::getFocused()->deleteBackward();
    EXPECT_EQ(field->getString(), "");
    EXPECT_EQ(seen, "delete delete ");
}

TEST_F(TextFieldTest, SetStringIsCutToTheMaximumLengthToo) {
    TextField* field = makeField();
    field->setString("坦克大战坦克大战坦克");
    EXPECT_EQ(field->getString(), "坦克大战坦克大战");
    field->setMaxLengthEnabled(false);
    // 24 characters, three times the former limit, and the blanks at both ends must survive.
    field->setString("  blanks kept  and long ");
    EXPECT_EQ(field->getString(), "  blanks kept  and long ");
}

TEST_F(TextFieldTest, ATapAttachesAndATouchElsewhereOrEnterDetaches) {
    TextField* field = makeField();
    // A button elsewhere that swallows its touches.
    Widget* button = Widget::create();
    button->setContentSize(Size(100, 100));
    button->setPosition(1000, 1000);
    button->setTouchEnabled(true);
    scene->addChild(button);

    press({500, 500});
    EXPECT_TRUE(field->isAttached());
    // The field covers x 330 to 670 and y 457 to 543, so (560, 520) is on it, and `seen` may show
    // neither a detach nor a second attach for this press.
    press({560, 520});  // on the field again: it keeps the keyboard
    // The field has to notice this touch although the button takes it for itself.
    press({1000, 1000});
    EXPECT_FALSE(field->isAttached());
    press({500, 500}, {{900, 900}});  // dragged off before lifting: no attach
    EXPECT_FALSE(field->isAttached());
    press({500, 500});
    // The newline detaches the field and is not stored: one insert for `Tank`, then the detach.
    type("Tank\n");
    EXPECT_FALSE(field->isAttached());
    EXPECT_EQ(field->getString(), "Tank");
    EXPECT_EQ(seen, "attach detach attach insert detach ");
    EXPECT_EQ(TextInput::getFocused(), nullptr);
}

TEST_F(TextFieldTest, DisabledOrRemovedFieldsLetTheKeyboardGo) {
    TextField* field = makeField();
    field->attachWithIME();
    field->setEnabled(false);
    EXPECT_EQ(TextInput::getFocused(), nullptr);
    // While the field is disabled, neither a tap nor a direct attachWithIME() may attach it.
    press({500, 500});
    field->attachWithIME();
    EXPECT_FALSE(field->isAttached());
    // Enabled again, it waits for a tap rather than taking the keyboard by itself.
    field->setEnabled(true);
    EXPECT_FALSE(field->isAttached());
    press({500, 500});
    EXPECT_TRUE(field->isAttached());
    field->removeFromParent();
    EXPECT_EQ(TextInput::getFocused(), nullptr);
    EXPECT_EQ(seen, "attach detach attach detach ");
}

TEST_F(TextFieldTest, ShowsThePlaceholderWhileEmptyAndFollowsItsTextWithoutABox) {
    TextField* field = TextField::create("<input your name>", "", 37);
    ASSERT_NE(field, nullptr);
    scene->addChild(field);
    Size placeholder = field->getContentSize();
    EXPECT_GT(placeholder.width, 0);
    // No size has been set, so the box is measured from what shows, and two letters are narrower
    // than the placeholder.
    field->setString("Ab");
    EXPECT_LT(field->getContentSize().width, placeholder.width);
    field->setString("");
    EXPECT_EQ(field->getContentSize(), placeholder);
    // A fixed box stays as it was set.
    field->setContentSize(Size(340, 86));
    field->setString("Ab");
    EXPECT_EQ(field->getContentSize(), Size(340, 86));
}

TEST_F(TextFieldTest, AListenerMayRemoveTheFieldWhileTextArrives) {
    TextField* field = makeField();
    field->addEventListener([](Ref* sender, TextField::EventType type) {
        if (type == TextField::EventType::INSERT_TEXT) {
            static_cast<Node*>(sender)->removeFromParent();
        }
    });
    field->attachWithIME();
    // One call brings a letter and a newline. The letter's event takes the field out of the scene
    // in the middle of that call, and the rest must still be handled.
    type("x\n");
    EXPECT_EQ(TextInput::getFocused(), nullptr);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

}  // namespace

TEST_F(TextFieldTest, ACaretBlinksAfterTheTextOnlyWhileTheFieldHasTheKeyboard) {
    TextField* field = makeField();
    LayerColor* caret = field->getCaret();
    ASSERT_NE(caret, nullptr);
    // Where the caret and the text lie in the field's own box.
    auto caretLeft = [caret] { return caret->getPositionX(); };
    // Finds the text by looking for a Label among the children; other children are passed over,
    // and without a label the result is 0.
    auto textRight = [field] {
        float right = 0;
        for (Node* child : field->getChildren()) {
            if (auto* label = dynamic_cast<Label*>(child)) {
                right = label->getBoundingBox().getMaxX();
            }
        }
        return right;
    };
    const Rect box(Vec2(), field->getContentSize());
    auto caretInsideTheBox = [caret, &box] {
        const Rect at = caret->getBoundingBox();
        return at.getMinX() >= box.getMinX() && at.getMaxX() <= box.getMaxX() &&
               at.getMinY() >= box.getMinY() && at.getMaxY() <= box.getMaxY();
    };
    step(60);
    EXPECT_FALSE(caret->isVisible()) << "no caret without the keyboard";

    press({500, 500});
    EXPECT_TRUE(caret->isVisible());
    // The box is 340 wide, so the caret belongs at 170, give or take 4.
    EXPECT_NEAR(caretLeft(), box.size.width / 2, 4) << "an empty centred field types at its middle";
    EXPECT_TRUE(caretInsideTheBox());
    type("Tank");
    EXPECT_GE(caretLeft(), textRight());
    EXPECT_LE(caretLeft(), textRight() + 6);
    EXPECT_TRUE(caretInsideTheBox());

    // It blinks, half a second on and half off, and shows steadily again with each key.
    step(31);
    // Half a second is 30 frames, and 31 goes one past the switch. Counted from the typing, the
    // checks fall on frame 31 (off), 61 (on) and 92 (off).
    EXPECT_FALSE(caret->isVisible());
    step(30);
    EXPECT_TRUE(caret->isVisible());
    step(31);
    EXPECT_FALSE(caret->isVisible());
    // The caret is in its dark half here. The key has to bring it back at once, as no frame is
    // stepped before the check.
    TextInput::getFocused()->deleteBackward();
    EXPECT_TRUE(caret->isVisible());
    EXPECT_GE(caretLeft(), textRight());

    // No widget lies here in this test: a touch on the bare scene is enough to detach the field.
    press({1000, 1000});
    EXPECT_FALSE(field->isAttached());
    EXPECT_FALSE(caret->isVisible());
    step(60);
    EXPECT_FALSE(caret->isVisible()) << "the blinking stopped with the keyboard";
}
