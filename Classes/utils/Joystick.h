#pragma once

#include "engine/base/Retained.h"
#include "engine/base/Vec2.h"
#include "engine/scene/Layer.h"

namespace engine {
class Event;
class EventListenerTouchOneByOne;
class Sprite;
class Touch;
}  // namespace engine

// The on-screen stick. It follows one touch, keeps a logical knob inside a circle around its
// centre and eases the thumb picture after the knob every frame; the battle scene polls the
// direction once a frame. Points are in the stick's own space.
class Joystick : public engine::Layer {
public:
    // The pad picture is a child under this tag.
    static constexpr int kPadTag = 88;

    // A dynamic stick is hidden until a finger goes down and then centres itself there; an
    // axis-snapped one puts the knob on the rim of one of the four axes.
    static Joystick* create(const engine::Vec2& center, float radius, engine::Sprite* thumb,
                            engine::Sprite* pad, bool isAxisSnap, bool isDynamic);
    bool initWithCenter(const engine::Vec2& center, float radius, engine::Sprite* thumb,
                        engine::Sprite* pad, bool isAxisSnap, bool isDynamic);
    ~Joystick() override;

    void Active();
    void Inactive();
    bool isActive() const { return _active; }

    // The unit vector from the knob back to the centre; zero while the knob rests.
    engine::Vec2 getDirection() const;
    // How far the knob is from the centre.
    float getVelocity() const;

    const engine::Vec2& getCenter() const { return _center; }
    const engine::Vec2& getKnob() const { return _knob; }
    float getRadius() const { return _radius; }
    float getTouchRadius() const { return _touchRadius; }
    engine::Sprite* getThumb() const { return _thumb; }

    virtual bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    virtual void onTouchMoved(engine::Touch* touch, engine::Event* event);
    virtual void onTouchEnded(engine::Touch* touch, engine::Event* event);

protected:
    Joystick();

private:
    engine::Vec2 touchPoint(const engine::Touch* touch) const;
    // On the rim, then onto the nearer axis; ties go to the vertical one.
    engine::Vec2 snapped(const engine::Vec2& point) const;
    void updatePos(float dt);

    engine::Vec2 _center;
    engine::Vec2 _knob;
    bool _active = false;
    float _radius = 0.0f;
    float _touchRadius = 0.0f;
    engine::Sprite* _thumb = nullptr;
    bool _isDynamic = false;
    bool _isAxisSnap = false;
    engine::Retained<engine::EventListenerTouchOneByOne> _listener;
};
