/*
 * Replaces the global operator new so that allocations can be counted per thread. Each form ends
 * in allocate, which calls note before asking for memory; note counts only while a watch is on,
 * and records the call stack of the first allocation. The counters are thread-locals, not members
 * of AllocationWatch: its constructor resets and starts them and its destructor stops them, so a
 * second watch on the same thread would restart the first one's count.
 */
#include "allocation/CountingAllocator.h"

#include <cxxabi.h>
#include <execinfo.h>

#include <cstdlib>
#include <memory>
#include <new>

#include "ReplacedDelete.h"

namespace {

constexpr int kStackDepth = 48;

// Plain thread-locals need no constructor, so operator new may read them at any time, even
// before main.
thread_local bool tWatching = false;
thread_local bool tTracing = false;
thread_local size_t tCount = 0;
thread_local void* tFirstStack[kStackDepth];
thread_local int tFirstDepth = 0;

void note() {
    // backtrace may itself allocate; tTracing keeps such calls from being counted or from starting
    // another trace.
    if (!tWatching || tTracing) {
        return;
    }
    if (tCount++ == 0) {
        tTracing = true;
        tFirstDepth = backtrace(tFirstStack, kStackDepth);
        tTracing = false;
    }
}

void* allocate(size_t size, size_t alignment = alignof(std::max_align_t)) {
    note();
    void* block = nullptr;
    // posix_memalign refuses an alignment below a pointer's size, and new must return a non-null
    // pointer even for zero bytes, hence the 1. The block has to be released with free.
    if (posix_memalign(&block, std::max(alignment, sizeof(void*)), size == 0 ? 1 : size) != 0) {
        throw std::bad_alloc();
    }
    return block;
}

void* allocateOrNull(size_t size, size_t alignment = alignof(std::max_align_t)) noexcept {
    try {
        return allocate(size, alignment);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

// "binary(mangled+0x1f) [0x...]" with the mangled name made readable.
std::string readable(const char* line) {
    std::string text = line;
    size_t open = text.find('(');
    size_t plus = text.find('+', open);
    // A frame without a symbol name, such as "prog(+0x1f)", has its plus right after the bracket
    // and is returned whole.
    if (open == std::string::npos || plus == std::string::npos || plus == open + 1) {
        return text;
    }
    std::string mangled = text.substr(open + 1, plus - open - 1);
    int status = 0;
    std::unique_ptr<char, decltype(&std::free)> name(
        abi::__cxa_demangle(mangled.c_str(), nullptr, nullptr, &status), &std::free);
    // "_Z3foov" becomes "foo()"; a name that cannot be demangled is shown as it stands.
    return status == 0 ? name.get() : mangled;
}

}  // namespace

AllocationWatch::AllocationWatch() {
    // The first backtrace loads the unwinder; that is no allocation of the frame's.
    void* warm[1];
    backtrace(warm, 1);
    tCount = 0;
    tFirstDepth = 0;
    tWatching = true;
}

AllocationWatch::~AllocationWatch() {
    tWatching = false;
}

size_t AllocationWatch::count() const {
    return tCount;
}

std::string AllocationWatch::firstStack() const {
    bool watching = tWatching;
    // Building the text goes through the counted new, so watching pauses here; otherwise asking
    // for the stack would raise the count.
    tWatching = false;
    std::string text;
    if (tFirstDepth > 0) {
        char** lines = backtrace_symbols(tFirstStack, tFirstDepth);
        // The first two are this file's own.
        for (int i = 2; lines != nullptr && i < tFirstDepth; ++i) {
            text += "  " + readable(lines[i]) + "\n";
        }
        std::free(lines);
    }
    tWatching = watching;
    return text;
}

Allocations allocationsOf(const std::function<void()>& work) {
    Allocations made;
    AllocationWatch watch;
    work();
    made.count = watch.count();
    made.firstStack = watch.firstStack();
    return made;
}

// Every form of the global new, as every form of delete is replaced too.
void* operator new(size_t size) {
    return allocate(size);
}
void* operator new[](size_t size) {
    return allocate(size);
}
void* operator new(size_t size, const std::nothrow_t&) noexcept {
    return allocateOrNull(size);
}
void* operator new[](size_t size, const std::nothrow_t&) noexcept {
    return allocateOrNull(size);
}
// The aligned forms pass the caller's alignment on, so a request for 64 yields a block on a
// 64-byte boundary.
void* operator new(size_t size, std::align_val_t alignment) {
    return allocate(size, static_cast<size_t>(alignment));
}
void* operator new[](size_t size, std::align_val_t alignment) {
    return allocate(size, static_cast<size_t>(alignment));
}
void* operator new(size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    return allocateOrNull(size, static_cast<size_t>(alignment));
}
void* operator new[](size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    return allocateOrNull(size, static_cast<size_t>(alignment));
}
