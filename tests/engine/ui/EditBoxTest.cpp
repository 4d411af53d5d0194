/*
 * Checks what an EditBox tells its delegate during editing, and when create() gives null. Recorder
 * joins the delegate calls into one string, so a single comparison covers both which calls came
 * and in what order. Text goes in through TextInput::getFocused(), so a press on the box has to
 * come first to give it the keyboard.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/2d/Scale9Sprite.h"
#include "engine/base/Log.h"
#include "engine/event/TextInput.h"
#include "engine/render/Image.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/EditBoxDelegate.h"
#include "support/EngineTest.h"
#include "support/ResourceFolder.h"

using namespace engine;
using engine::ui::EditBox;

namespace {

// Writes down what it is told, as a scene implementing the delegate would see it.
class Recorder : public ui::EditBoxDelegate {
public:
    void editBoxEditingDidBegin(EditBox*) override { seen += "begin "; }
    void editBoxEditingDidEnd(EditBox*) override { seen += "end "; }
    void editBoxTextChanged(EditBox*, const std::string& text) override {
        seen += "changed:" + text + " ";
    }
    void editBoxReturn(EditBox*) override { seen += "return "; }

    std::string seen;
};

class EditBoxTest : public EngineTest {
protected:
    EditBox* makeBox() {
        Image pad;
        pad.initWithRGBA(36, 36, std::vector<uint8_t>(36 * 36 * 4, 255), false);
        pad.saveToPNG(resources.path("ui_pad_white.9.png"));
        EditBox* box = EditBox::create(Size(340, 86), "ui_pad_white.9.png");
        EXPECT_NE(box, nullptr);
        box->setPosition(500, 500);
        box->setDelegate(&recorder);
        scene->addChild(box);
        return box;
    }

    ResourceFolder resources;
    Recorder recorder;
};

TEST_F(EditBoxTest, TellsItsDelegateHowEditingGoes) {
    EditBox* box = makeBox();
    EXPECT_EQ(box->getBackground()->getContentSize(), Size(340, 86));
    press({500, 500});
    TextInput::getFocused()->insertText("ab");
    TextInput::getFocused()->deleteBackward();
    // A newline finishes the editing instead of joining the text: `end` comes before `return`, no
    // further `changed` is sent, and the string stays `a`.
    TextInput::getFocused()->insertText("\n");
    EXPECT_EQ(recorder.seen, "begin changed:ab changed:a end return ");
    EXPECT_EQ(box->getString(), "a");

    // Editing that ends by a touch elsewhere is no return.
    recorder.seen.clear();
    press({500, 500});
    press({100, 100});
    EXPECT_EQ(recorder.seen, "begin end ");
}

TEST_F(EditBoxTest, AMissingBackgroundGivesNullAndALogLine) {
    LogCapture capture;
    EXPECT_EQ(EditBox::create(Size(340, 86), "none.png"), nullptr);
    EXPECT_TRUE(capture.contains("none.png"));
    // The background is optional: create() fails for a picture that is named but not found, not
    // for one left out.
    EXPECT_NE(EditBox::create(Size(340, 86)), nullptr);
}

}  // namespace
