#pragma once

#include <cstddef>
#include <vector>

namespace engine {

class Ref;

// Holds the creator's reference of autoreleased objects until the next drain. The Director
// drains once per frame; tests drain by hand.
class AutoreleasePool {
public:
    static AutoreleasePool* getInstance();

    void addObject(Ref* object);
    bool contains(const Ref* object) const;
    void drain();
    size_t size() const { return _objects.size(); }

private:
    AutoreleasePool() = default;
    std::vector<Ref*> _objects;
    std::vector<Ref*> _releasing;
    bool _draining = false;
};

}  // namespace engine
