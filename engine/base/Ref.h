#pragma once

namespace engine {

// Intrusive reference count shared by every engine object. A new object starts with one
// reference owned by its creator; `autorelease` hands that reference to the pool, which gives
// it up at the end of the frame unless someone retained the object in between.
class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref();

    void retain();
    void release();
    Ref* autorelease();
    unsigned getReferenceCount() const { return _referenceCount; }

protected:
    Ref() = default;

private:
    unsigned _referenceCount = 1;
};

// Ends a static `create`: a successfully initialised object goes to the autorelease pool,
// a failed one is destroyed and the caller gets null.
template <class T>
T* autoreleased(T* object, bool initialised) {
    if (!initialised) {
        delete object;
        return nullptr;
    }
    object->autorelease();
    return object;
}

}  // namespace engine
