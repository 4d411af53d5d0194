/*
 * Keeps an ordered list of widgets and lays them out in a row or column inside the scroll view's
 * inner container. Each change to the items, gravity, margin or container ends in arrangeItems(),
 * which enlarges the container if needed and recomputes every position from scratch. jumpToItem()
 * relies on those positions to scroll.
 */
#include "engine/ui/ListView.h"

#include <algorithm>

namespace engine {
namespace ui {

ListView* ListView::create() {
    auto* list = new ListView();
    return autoreleased(list, list->init());
}

bool ListView::init() {
    return ScrollView::init();
}

void ListView::pushBackCustomItem(Widget* item) {
    insertCustomItem(item, _items.size());
}

// An item that already has a parent is ignored, so the same widget cannot be listed twice. An
// index past the end appends: 10 in a list of three becomes 3.
void ListView::insertCustomItem(Widget* item, size_t index) {
    if (item == nullptr || item->getParent() != nullptr) {
        return;
    }
    _items.insert(std::min(index, _items.size()), item);
    addChild(item);
    arrangeItems();
}

void ListView::removeItem(size_t index) {
    // An index out of range yields null and leaves the list as it is.
    if (Widget* item = getItem(index)) {
        item->removeFromParent();
        _items.erase(index);
        arrangeItems();
    }
}

void ListView::removeAllItems() {
    for (Widget* item : _items) {
        item->removeFromParent();
    }
    _items.clear();
    arrangeItems();
}

Widget* ListView::getItem(size_t index) const {
    return index < _items.size() ? _items.at(index) : nullptr;
}

void ListView::setGravity(Gravity gravity) {
    _gravity = gravity;
    arrangeItems();
}

void ListView::setItemsMargin(float margin) {
    _margin = margin;
    arrangeItems();
}

void ListView::onInnerContainerChanged() {
    arrangeItems();
}

void ListView::arrangeItems() {
    // Resizing the container below can lead back here through onInnerContainerChanged(); the flag
    // stops that recursion, and the outer call finishes the layout.
    if (_arranging) {
        return;
    }
    _arranging = true;
    bool horizontal = getDirection() == Direction::HORIZONTAL;
    float total = 0.0f;
    for (size_t i = 0; i < _items.size(); ++i) {
        const Size& size = _items.at(i)->getContentSize();
        // The margin goes only between items: three items of 50 with margin 10 need 170.
        total += (horizontal ? size.width : size.height) + (i > 0 ? _margin : 0.0f);
    }
    // The container grows to hold every item; it is never smaller than the view.
    Size inner = getInnerContainerSize();
    if (horizontal && total > inner.width) {
        setInnerContainerSize(Size(total, inner.height));
    } else if (!horizontal && total > inner.height) {
        setInnerContainerSize(Size(inner.width, total));
    }
    // Read again, since the size may just have changed and the column starts from its top.
    inner = getInnerContainerSize();
    // Y grows upwards, so a column starts at the top edge and moves down. In a height of 200,
    // items of 50 with margin 10 get their bottom edges at 150, 90 and 30.
    float cursor = horizontal ? 0.0f : inner.height;
    for (Widget* item : _items) {
        const Size& size = item->getContentSize();
        Vec2 anchor = item->getAnchorPoint();
        Vec2 corner;  // the item's bottom-left corner in the container
        if (horizontal) {
            corner.x = cursor;
            cursor += size.width + _margin;
            switch (_gravity) {
                case Gravity::TOP:
                    corner.y = inner.height - size.height;
                    break;
                case Gravity::BOTTOM:
                    corner.y = 0;
                    break;
                // A gravity meant for the other direction, such as LEFT in a row, ends up here and
                // centres the item.
                default:
                    corner.y = (inner.height - size.height) * 0.5f;
                    break;
            }
        } else {
            cursor -= size.height;
            corner.y = cursor;
            cursor -= _margin;
            switch (_gravity) {
                case Gravity::LEFT:
                    corner.x = 0;
                    break;
                case Gravity::RIGHT:
                    corner.x = inner.width - size.width;
                    break;
                default:
                    corner.x = (inner.width - size.width) * 0.5f;
                    break;
            }
        }
        // A position refers to the anchor point, so it is added back to the corner: an item 100
        // wide with anchor 0.5 at corner 0 gets x = 50.
        item->setPosition(corner.x + anchor.x * size.width, corner.y + anchor.y * size.height);
    }
    _arranging = false;
}

// Both ratios are fractions of a size, from the bottom left: the chosen point of the item is
// brought to the chosen point of the view. In a view 200 high, ratio 0.5 is 100; an item 40 high
// with its corner at 300 and anchor 0.5 has its point at 320, so the container goes to y = -220.
void ListView::jumpToItem(size_t index, const Vec2& positionRatio, const Vec2& itemAnchor) {
    Widget* item = getItem(index);
    if (item == nullptr) {
        return;
    }
    const Size& size = item->getContentSize();
    Vec2 corner = item->getPosition() - Vec2(item->getAnchorPoint().x * size.width,
                                             item->getAnchorPoint().y * size.height);
    Vec2 itemPoint = corner + Vec2(itemAnchor.x * size.width, itemAnchor.y * size.height);
    const Size& view = getContentSize();
    Vec2 viewPoint(positionRatio.x * view.width, positionRatio.y * view.height);
    Vec2 position = getInnerContainerPosition();
    Vec2 wanted = viewPoint - itemPoint;
    // An axis the list does not scroll along keeps its present position.
    if (getDirection() != Direction::VERTICAL) {
        position.x = wanted.x;
    }
    if (getDirection() != Direction::HORIZONTAL) {
        position.y = wanted.y;
    }
    setInnerContainerPosition(position);
}

}  // namespace ui
}  // namespace engine
