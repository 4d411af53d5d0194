#pragma once

#include "engine/base/Vector.h"
#include "engine/ui/ScrollView.h"

namespace engine {
namespace ui {

// A scroll view that lines its items up: left to right when horizontal, top to bottom when
// vertical, aligned across by the gravity, with an optional margin between items.
class ListView : public ScrollView {
public:
    enum class Gravity { LEFT, RIGHT, CENTER_HORIZONTAL, TOP, BOTTOM, CENTER_VERTICAL };

    static ListView* create();
    bool init() override;

    void pushBackCustomItem(Widget* item);
    void insertCustomItem(Widget* item, size_t index);
    void removeItem(size_t index);
    void removeAllItems();
    const Vector<Widget*>& getItems() const { return _items; }
    // Null past the end.
    Widget* getItem(size_t index) const;

    void setGravity(Gravity gravity);
    Gravity getGravity() const { return _gravity; }
    void setItemsMargin(float margin);
    float getItemsMargin() const { return _margin; }

    // Scrolls at once so that the item's point at `itemAnchor` (a fraction of its size) lies
    // at `positionRatio` of the view (0, 0 the bottom-left), as far as the content allows.
    void jumpToItem(size_t index, const Vec2& positionRatio, const Vec2& itemAnchor);

protected:
    void onInnerContainerChanged() override;

private:
    void arrangeItems();

    Vector<Widget*> _items;
    Gravity _gravity = Gravity::CENTER_VERTICAL;
    float _margin = 0.0f;
    bool _arranging = false;
};

}  // namespace ui
}  // namespace engine
