#pragma once

// One 60 × 60 cell of the path grid with the state a route search leaves in it.
// The accessors are virtual as the grid's interface has always had them; the class is final so
// that the search, which calls them in its inner loop, gets them as direct calls.
class Cell final {
public:
    virtual int getX() const { return _x; }
    virtual void setX(int x) { _x = x; }
    virtual int getY() const { return _y; }
    virtual void setY(int y) { _y = y; }
    virtual int getLastX() const { return _lastX; }
    virtual void setLastX(int lastX) { _lastX = lastX; }
    virtual int getLastY() const { return _lastY; }
    virtual void setLastY(int lastY) { _lastY = lastY; }
    virtual bool getMarked() const { return _marked; }
    virtual void setMarked(bool marked) { _marked = marked; }
    virtual float getDistance() const { return _distance; }
    virtual void setDistance(float distance) { _distance = distance; }
    virtual bool getPassable() const { return _passable; }
    virtual void setPassable(bool passable) { _passable = passable; }
    virtual int getDrawProgress() const { return _drawProgress; }
    virtual void setDrawProgress(int drawProgress) { _drawProgress = drawProgress; }

    // Weights below 5 are costs, and 4 is the map's mark for a wall; larger values are not
    // costs at all and leave a plain cell of cost 1 with its passability untouched.
    void setWeight(int weight);
    int getWeight() const { return _weight; }

private:
    int _x = -1;
    int _y = -1;
    int _lastX = -1;
    int _lastY = -1;
    bool _marked = false;
    float _distance = 0.0f;
    bool _passable = true;
    int _drawProgress = 0;
    int _weight = 1;
};
