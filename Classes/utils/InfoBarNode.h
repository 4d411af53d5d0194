#pragma once

#include <string>

#include "engine/base/Color.h"
#include "engine/scene/Node.h"

namespace engine {
class Label;
class Scale9Sprite;
}  // namespace engine

// The name and life bar over a tank. It lives in the world layer, not in the tank, so the
// tank moves it along whenever it moves.
class InfoBarNode : public engine::Node {
public:
    static InfoBarNode* create(const std::string& name, int maxLife);
    virtual bool init(const std::string& name, int maxLife);

    // Fills the bar again: life becomes the new maximum.
    void setMaxLife(int maxLife);
    // The fill's width is life / maxLife of 100 pixels.
    void setLife(int life);
    int getLife() const { return _life; }
    int getMaxLife() const { return _maxLife; }
    // Tints the fill and the name.
    void setCampColor(const engine::Color3B& color);
    // The shown name. It hides the node's own name, which look-ups by name would still use
    // through engine::Node.
    void setName(const std::string& name);
    const std::string& getName() const { return _name; }
    // The player's tank in a stage shows a marker instead of its bar; other tanks show none.
    void initLevelMode(bool isPlayer);

    engine::Label* getNameLabel() const { return _nameLabel; }
    engine::Scale9Sprite* getBarPad() const { return _barPad; }
    engine::Scale9Sprite* getBarFill() const { return _barFill; }

private:
    InfoBarNode() = default;
    using engine::Node::init;

    std::string _name;
    int _maxLife = 0;
    int _life = 0;
    engine::Label* _nameLabel = nullptr;
    engine::Scale9Sprite* _barPad = nullptr;
    engine::Scale9Sprite* _barFill = nullptr;
};
