/*
 * Builds the start screen in init() and answers its buttons by tag. The build works upwards: the
 * notices claim their strip first, the menu and board are laid out around the screen's centre and
 * raised clear of that strip, and the name field and title follow from the new height. Afterwards
 * showBoard() swaps which of the two holder nodes is visible. A press goes to
 * onButtonClickCallback(), which opens a shop, calls the host or hands over to startMode(). The
 * typed name is stored on Enter, on rename and before play.
 */
#include "menus/HomeScene.h"

#include <algorithm>

#include "app/NativeUtils.h"
#include "app/SceneFlow.h"
#include "app/SimpleAudio.h"
#include "data/UserData.h"
#include "data/Util.h"
#include "engine/2d/Label.h"
#include "engine/2d/Sprite.h"
#include "engine/base/Log.h"
#include "engine/platform/UserDefault.h"
#include "engine/scene/Director.h"
#include "engine/ui/Button.h"
#include "engine/ui/EditBox.h"
#include "menus/BulletShopLayer.h"
#include "menus/HostActions.h"
#include "menus/LevelSelectLayer.h"
#include "menus/MenuButton.h"
#include "menus/MenuLayer.h"
#include "menus/RoleSkinLayer.h"
#include "utils/Ground.h"

using engine::Vec2;

namespace {

constexpr const char* kBoardFont = "fonts/red.ttf";
constexpr float kBoardFontSize = 42;
constexpr float kNameFontSize = 37;
constexpr float kNoticeFontSize = 40;
constexpr float kNoticeSpacing = 20;
// Above the menu and the board, which may be shown in its place.
constexpr int kNoticeZOrder = 10;
const engine::Size kNameFieldSize(340, 86);
constexpr float kTitleTopMargin = 20;
constexpr float kTitleNameGap = 40;

struct SecondaryButton {
    int tag;
    const char* frame;
};

// Listed from left to right as addMenu() places them; its loop count and first x are worked out
// for five entries, so all three change together.
const SecondaryButton kSecondaryRow[] = {
    {HomeScene::TAG_RANK, "ui_btn_rank.png"},
    {HomeScene::TAG_RATE, "ui_btn_rate.png"},
    {HomeScene::TAG_SHARE, "ui_btn_share.png"},
    {HomeScene::TAG_SKIN_SHOP, "btn_change_skin.png"},
    {HomeScene::TAG_BULLET_SHOP, "ui_btn_shop_bullet.png"},
};

}  // namespace

HomeScene* HomeScene::create() {
    auto* scene = new HomeScene();
    return engine::autoreleased(scene, scene->init());
}

HomeScene::~HomeScene() {
    // The delegate is this scene itself, and the field may outlast this body, so the link is cut
    // before the scene goes.
    if (_nameField != nullptr) {
        _nameField->setDelegate(nullptr);
    }
}

bool HomeScene::init() {
    if (!BaseScene::init()) {
        return false;
    }
    engine::log("HomeScene::init()  begin");
    SimpleAudio::getInstance()->playAudioBackgroundByType(AUDIO_BG, 1.0f, true);

    engine::Director* director = engine::Director::getInstance();
    engine::Size visible = director->getVisibleSize();
    Vec2 center = director->getVisibleOrigin() + Vec2(visible.width / 2, visible.height / 2);
    // Children of equal z-order are drawn in the order they are added, so the ground goes in first
    // and lies behind.
    if (Ground* ground = Ground::createForScreen()) {
        ground->setPosition(center);
        addChild(ground);
    }
    // First, so that the menu can stand above them on a short screen.
    addDamageNotice();
    addUnsavedNotice();
    addSetAsideNotice();
    _menuNode = engine::Node::create();
    _boardNode = engine::Node::create();
    addChild(_menuNode);
    addChild(_boardNode);
    addMenu(center);
    addBoard(center);
    _boardNode->setVisible(false);
    // The lift is measured while both holders still stand at 0, so their children's boxes read as
    // scene coordinates; moving a holder first would falsify it. The hidden board counts too, so
    // showing it later moves nothing.
    const Vec2 menuCenter = center + Vec2(0, liftAboveNotices());
    _menuNode->setPositionY(menuCenter.y - center.y);
    _boardNode->setPositionY(menuCenter.y - center.y);
    // The field and its pad are children of the scene, not of the menu holder, so they get the
    // lifted centre directly. The 100 must match namePad in addMenu(), or the rename button drifts
    // from the pad.
    addTitle(center, addNameField(menuCenter + Vec2(0, 100)));
    // Where the shops show it, so that a player sees what they could buy before going in.
    _coinLabel = menu::addCoinPad(
        this, director->getVisibleOrigin() + Vec2(visible.width - 20, visible.height - 20));

    NativeUtils::getInstance()->ShowBanner();
    engine::log("HomeScene::init end");
    listenToKeyboard();
    return true;
}

float HomeScene::liftAboveNotices() const {
    const float floor = engine::Director::getInstance()->getVisibleOrigin().y + _noticeTop;
    // Starting from the floor keeps the result from going below 0. With a floor of 200, a lowest
    // child edge at 140 gives a lift of 60, and one at 230 gives 0.
    float lowest = floor;
    for (const engine::Node* holder : {_menuNode, _boardNode}) {
        for (const engine::Node* child : holder->getChildren()) {
            lowest = std::min(lowest, child->getBoundingBox().getMinY());
        }
    }
    return floor - lowest;
}

void HomeScene::addTitle(const Vec2& center, float nameTop) {
    engine::Sprite* title = engine::Sprite::createWithSpriteFrameName("ui_game_title.png");
    if (title == nullptr) {
        return;
    }
    engine::Director* director = engine::Director::getInstance();
    const float screenTop = director->getVisibleOrigin().y + director->getVisibleSize().height;
    const float height = title->getContentSize().height;
    float scale = director->getVisibleSize().width / 1920.0f;
    // Where the screen is tall enough the title hangs at its place above the name; on a flat
    // screen it comes down below the top edge and, kept clear of the name, grows smaller, down
    // to nothing when the notices have pushed the name up to the top.
    const float top =
        std::min(center.y + height + 80 + height * scale / 2, screenTop - kTitleTopMargin);
    // With height 200, scale 1 and top 920, a name edge at 760 puts the bottom at 800, not 720;
    // the scale becomes 120 / 200 = 0.6 and the title is centred at 860. A bottom above the top
    // gives a negative share, which the clamp turns into 0.
    const float bottom = std::max(top - height * scale, nameTop + kTitleNameGap);
    scale = std::clamp((top - bottom) / height, 0.0f, scale);
    title->setScale(scale);
    title->setPosition(Vec2(center.x, (top + bottom) / 2));
    addChild(title);
    _title = title;
}

void HomeScene::addDamageNotice() {
    const std::vector<std::string>& files = SceneFlow::getUnloadedContent();
    if (files.empty()) {
        return;
    }
    std::string list;
    for (const std::string& file : files) {
        list += (list.empty() ? "" : ", ") + file;
    }
    engine::log("HomeScene: telling the player of the damaged files %s", list.c_str());
    addNotice("Some game files are damaged: " + list + ".\nReinstall Korvane to mend them.");
}

void HomeScene::addUnsavedNotice() {
    engine::UserDefault* store = engine::UserDefault::getInstance();
    const std::string cause = store->takeUnkeptCause();
    if (cause.empty()) {
        return;
    }
    const std::string place = store->getPlace();
    engine::log("HomeScene: telling the player that progress is not saved in %s", place.c_str());
    addNotice("Your progress is not being saved in " + place + ": " + cause +
              ".\nIt lasts only until the game ends.");
}

void HomeScene::addSetAsideNotice() {
    engine::UserDefault* store = engine::UserDefault::getInstance();
    const std::string cause = store->takeSetAsideCause();
    if (cause.empty()) {
        return;
    }
    engine::log("HomeScene: telling the player that the saved progress could not be read");
    addNotice("Your saved progress in " + store->getPlace() + " could not be read (" + cause +
              "),\nso the game starts afresh. The old copy is kept aside.");
}

void HomeScene::addNotice(const std::string& text) {
    engine::Director* director = engine::Director::getInstance();
    engine::Size visible = director->getVisibleSize();
    engine::Label* notice = engine::Label::createWithTTF(text, kBoardFont, kNoticeFontSize,
                                                         engine::Size(visible.width - 160, 0),
                                                         engine::TextHAlignment::CENTER);
    // A label that fails returns before _noticeTop moves, so it leaves no gap.
    if (notice == nullptr) {
        return;
    }
    notice->setTextColor(engine::Color4B(255, 225, 120, 255));
    notice->enableShadow(engine::Color4B(0, 0, 0, 200));
    // Anchored at the middle of its bottom edge, so a taller text grows upwards from _noticeTop
    // and not down over the notice below.
    notice->setAnchorPoint(Vec2(0.5f, 0.0f));
    // Each notice stands above the ones before it.
    notice->setPosition(director->getVisibleOrigin() + Vec2(visible.width / 2, _noticeTop));
    // A first notice 100 high stands at 60 and leaves the next one 60 + 100 + 20 = 180.
    // liftAboveNotices() reads the same total, so it has to be final before the lift is taken.
    _noticeTop += notice->getContentSize().height + kNoticeSpacing;
    addChild(notice, kNoticeZOrder);
}

float HomeScene::addNameField(const Vec2& center) {
    // Serves as the top edge when the pad's picture is missing: a centre at y 640 gives 640 + 43 =
    // 683.
    float top = center.y + kNameFieldSize.height / 2;
    if (engine::Sprite* pad = engine::Sprite::createWithSpriteFrameName("ui_name_pad.png")) {
        pad->setPosition(center);
        addChild(pad);
        top = pad->getBoundingBox().getMaxY();
    }
    _nameField = engine::ui::EditBox::create(kNameFieldSize, "", engine::ui::TextureResType::LOCAL,
                                             kNameFontSize);
    // The scene carries on without a field, so the code that uses _nameField later tests it for
    // null; the title still needs the edge.
    if (_nameField == nullptr) {
        return top;
    }
    _nameField->setPlaceHolder("<input your name>");
    _nameField->setMaxLengthEnabled(true);
    _nameField->setMaxLength(kNameMaxLength);
    _nameField->setString(UserData::getInstance()->getUserName());
    _nameField->setPosition(center);
    _nameField->setDelegate(this);
    addChild(_nameField);
    return top;
}

void HomeScene::addMenu(const Vec2& center) {
    Vec2 namePad = center + Vec2(0, 100);
    _menuNode->addChild(createButton(TAG_RENAME, "ui_btn_rename.png", namePad + Vec2(260, 0)));
    engine::ui::Button* levelMode = createButton(TAG_LEVEL_MODE, "ui_btn_challenge.png", center);
    engine::ui::Button* arena = createButton(TAG_ARENA, "ui_btn_vs.png", center);
    float modeY = center.y - 120;
    // The buttons are made at the centre first, as their widths are known only afterwards. Each
    // then moves half its own width plus 10 from the middle, which leaves a gap of 20 whatever the
    // widths are.
    levelMode->setPosition(center.x - 10 - levelMode->getContentSize().width / 2, modeY);
    arena->setPosition(center.x + 10 + arena->getContentSize().width / 2, modeY);
    _menuNode->addChild(levelMode);
    _menuNode->addChild(arena);
    float rowY = modeY - arena->getContentSize().height + 20;
    for (int i = 0; i < 5; ++i) {
        const SecondaryButton& button = kSecondaryRow[i];
        // The x offsets run -432, -216, 0, 216, 432, so the third button is in the middle.
        _menuNode->addChild(
            createButton(button.tag, button.frame, Vec2(center.x - 432 + 216 * i, rowY)));
    }
}

void HomeScene::addBoard(const Vec2& center) {
    // The totals are read here, while the scene is built, and not again when the board is shown.
    engine::Sprite* board =
        createRankBoard("ui_paly_5m_score_pad.png", UserData::getInstance()->getTimeTotals());
    if (board == nullptr) {
        return;
    }
    board->setPosition(center - Vec2(0, 120));
    _boardNode->addChild(board);
    // Measured from the board's middle: a board at y 420 and 300 high ends at 270, and its buttons
    // are centred at 140.
    float buttonY = board->getPositionY() - board->getContentSize().height + 20;
    _boardNode->addChild(
        createButton(TAG_BOARD_SHARE, "ui_btn_share.png", Vec2(center.x - 292, buttonY)));
    _boardNode->addChild(
        createButton(TAG_BOARD_BACK, "ui_btn_back.png", Vec2(center.x + 292, buttonY)));
}

engine::ui::Button* HomeScene::createButton(int tag, const char* frameName, const Vec2& position) {
    engine::ui::Button* button =
        MenuButton::create(tag, frameName, engine::ui::TextureResType::PLIST,
                           [this](engine::Ref* sender) { onButtonClickCallback(sender); });
    button->setPosition(position);
    return button;
}

engine::Sprite* HomeScene::createRankBoard(const std::string& frameName, const ResultData& record) {
    engine::Sprite* board = engine::Sprite::createWithSpriteFrameName(frameName);
    if (board == nullptr) {
        return nullptr;
    }
    // Places are measured from the board picture's lower left corner: kills over deaths at x 170,
    // their ranks at x 400. A picture with another layout needs new places.
    const struct {
        int value;
        Vec2 at;
    } numbers[] = {
        {record.kills, Vec2(170, 115)},
        {record.deaths, Vec2(170, 55)},
        {record.killsRank, Vec2(400, 115)},
        {record.deathsRank, Vec2(400, 55)},
    };
    for (const auto& number : numbers) {
        engine::Label* label =
            engine::Label::createWithTTF(std::to_string(number.value), kBoardFont, kBoardFontSize);
        if (label != nullptr) {
            label->setPosition(number.at);
            board->addChild(label);
        }
    }
    return board;
}

bool HomeScene::checkUsername() {
    if (_nameField == nullptr) {
        return false;
    }
    std::string name = _nameField->getString();
    Util::Trim(name);
    UserData* data = UserData::getInstance();
    if (name.empty()) {
        _nameField->setString(data->getUserName());
        return false;
    }
    // saveUserData() is passed no name, so the new one has to be set before it.
    data->setUserName(name);
    data->saveUserData();
    return true;
}

void HomeScene::onButtonClickCallback(engine::Ref* sender) {
    // The cast is unchecked, so only nodes may be wired to this handler.
    int tag = static_cast<engine::Node*>(sender)->getTag();
    SimpleAudio::getInstance()->playAudioEffectByType(AUDIO_BUTTON, 1.0f, false);
    switch (tag) {
        case TAG_LEVEL_MODE:
        case TAG_ARENA:
            startMode(tag);
            break;
        case TAG_RENAME:
            checkUsername();
            break;
        case TAG_SHOW_BOARD:
        case TAG_RANK:
            showBoard(true);
            break;
        case TAG_RATE:
            engine::log("评论");
            HostActions::rate(HostActions::kBelowTheMenu);
            break;
        case TAG_SHARE:
        case TAG_BOARD_SHARE:
            engine::log("分享");
            HostActions::share(HostActions::kBelowTheMenu);
            break;
        case TAG_SKIN_SHOP:
            MenuLayer::open(RoleSkinLayer::create());
            break;
        case TAG_BULLET_SHOP:
            MenuLayer::open(BulletShopLayer::create());
            break;
        case TAG_BOARD_BACK:
            showBoard(false);
            break;
        default:
            break;
    }
}

void HomeScene::startMode(int tag) {
    // A field of blanks first gets the stored name back, so the check stores that again.
    std::string name = _nameField != nullptr ? _nameField->getString() : "";
    if (_nameField != nullptr && Util::Trim(name).empty()) {
        _nameField->setString(UserData::getInstance()->getUserName());
    }
    // The result does not hold up play: the mode starts even when no name was stored.
    checkUsername();
    if (tag == TAG_ARENA) {
        SceneFlow::enter(SCENE_BATTLE, MODE_ARENA_TIMED);
    } else {
        // Level mode enters no battle yet; LevelSelectLayer does so once a stage is chosen.
        MenuLayer::open(LevelSelectLayer::create());
    }
}

void HomeScene::showBoard(bool shown) {
    _menuNode->setVisible(!shown);
    _boardNode->setVisible(shown);
    if (_nameField != nullptr) {
        // The field is not a child of the menu holder, so hiding the menu leaves it live. It drops
        // the keyboard and is disabled, so that no typing goes into it while the board is up;
        // going back enables it again.
        if (shown) {
            _nameField->detachWithIME();
        }
        _nameField->setEnabled(!shown);
    }
}

void HomeScene::onKeyReleased(engine::KeyCode key, engine::Event* /*event*/) {
    if (key == engine::KeyCode::BACK) {
        NativeUtils::getInstance()->ExitGame();
    }
}

void HomeScene::editBoxReturn(engine::ui::EditBox* editBox) {
    engine::log("editBox %p was returned !", static_cast<void*>(editBox));
    checkUsername();
}
