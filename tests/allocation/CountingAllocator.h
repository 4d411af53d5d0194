#pragma once

#include <cstddef>
#include <functional>
#include <string>

// Counts what the program allocates with new on the thread that made the watch, while the
// watch lives. The suite replaces the global operator new and delete to do so; other
// threads (the GL driver's, SDL's) are not counted, as they are not the frame's.
class AllocationWatch {
public:
    AllocationWatch();
    ~AllocationWatch();
    AllocationWatch(const AllocationWatch&) = delete;
    AllocationWatch& operator=(const AllocationWatch&) = delete;

    size_t count() const;
    // The call stack of the first allocation seen, one function a line, for a failure to
    // show where it came from; empty when there was none.
    std::string firstStack() const;
};

// What `work` allocated, counted while it ran once.
struct Allocations {
    size_t count = 0;
    std::string firstStack;
};
Allocations allocationsOf(const std::function<void()>& work);
