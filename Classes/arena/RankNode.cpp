/*
 * Builds a panel of fixed rows on a background picture and refills them from the ranking whenever
 * updateUI runs. init makes the rows once, with placeholder text and a hidden highlight, and keeps
 * them in _rows; updateUI then finds their children by tag and changes only text and visibility.
 * Row i shows user i of UserManager's list, so the order comes from there and nothing is sorted
 * here.
 */
#include "arena/RankNode.h"

#include <fmt/format.h>

#include "arena/User.h"
#include "arena/UserManager.h"
#include "engine/2d/Label.h"
#include "engine/2d/Sprite.h"

using namespace engine;

namespace {

constexpr float kFontSize = 32.0f;
constexpr const char* kScoreFont = "fonts/red.ttf";
constexpr const char* kEmptyCell = " --";

// Gold, silver and bronze for the first three places.
Color3B rowColour(int row) {
    switch (row) {
        case 0:
            return Color3B(251, 251, 64);
        case 1:
            return Color3B(202, 205, 198);
        case 2:
            return Color3B(237, 154, 41);
        default:
            return Color3B::white();
    }
}

// Hands a null label straight back, so that init can make both labels and test them together.
Label* rowLabel(Label* label, int tag, float x, const Color3B& colour) {
    if (label != nullptr) {
        label->setTag(tag);
        label->setAnchorPoint(Vec2(0.0f, 0.5f));
        label->setPositionX(x);
        label->setColor(colour);
    }
    return label;
}

// A missing child, or one that is not a Label, is passed over.
void setCell(Node* row, int tag, const std::string& text) {
    if (auto* label = dynamic_cast<Label*>(row->getChildByTag(tag))) {
        label->setString(text);
    }
}

}  // namespace

RankNode* RankNode::create() {
    auto* panel = new RankNode();
    return autoreleased(panel, panel->init());
}

bool RankNode::init() {
    if (!Node::init()) {
        return false;
    }
    Sprite* background = Sprite::createWithSpriteFrameName("ui_gaming_rank.png");
    if (background == nullptr) {
        return false;
    }
    const Size size = background->getContentSize();
    background->setPosition(size.width * 0.5f, size.height * 0.5f);
    addChild(background);
    setContentSize(size);

    for (int i = 0; i < kRowCount; ++i) {
        Node* row = Node::create();
        // Rows step down by 45: row 0 sits at height - 90, row 9 at height - 495.
        row->setPosition(20, size.height - 90 - 45 * i);
        background->addChild(row);
        _rows.push_back(row);

        if (Sprite* highlight = Sprite::createWithSpriteFrameName("player_name_pad.png")) {
            highlight->setTag(kHighlightTag);
            // Stretched to the panel's full width; the 20 taken off x below cancels the row's own
            // offset, which centres the strip on the panel.
            highlight->setScaleX(size.width / highlight->getContentSize().width);
            highlight->setPositionX(size.width * 0.5f - 20);
            highlight->setVisible(false);
            row->addChild(highlight);
        }
        const Color3B colour = rowColour(i);
        Label* name = rowLabel(Label::createWithSystemFont("--", kFontSize), kNameTag, 10, colour);
        Label* score = rowLabel(Label::createWithTTF("--", kScoreFont, kFontSize), kScoreTag,
                                size.width - 90, colour);
        if (name == nullptr || score == nullptr) {
            return false;
        }
        row->addChild(name);
        row->addChild(score);
    }
    return true;
}

void RankNode::updateUI(unsigned playerUID) {
    const Vector<User*>& users = UserManager::getInstance()->getUsers();
    for (size_t i = 0; i < _rows.size(); ++i) {
        Node* row = _rows[i];
        Node* highlight = row->getChildByTag(kHighlightTag);
        if (highlight != nullptr) {
            // Hidden first on every refresh, since the player may have changed rows or dropped out
            // of those shown.
            highlight->setVisible(false);
        }
        // With 6 users, rows 6 to 9 get the empty text, which also clears names left by an earlier
        // refresh.
        if (i >= users.size()) {
            setCell(row, kNameTag, kEmptyCell);
            setCell(row, kScoreTag, kEmptyCell);
            continue;
        }
        const User* user = users.at(i);
        setCell(row, kNameTag, user->getName());
        setCell(row, kScoreTag, fmt::format("{}/{}", user->getKills(), user->getDeaths()));
        if (highlight != nullptr && user->getUID() == playerUID) {
            highlight->setVisible(true);
        }
    }
}
