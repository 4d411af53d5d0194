#pragma once

// Counts the allocations of the thread that turns counting on, by replacing the global
// operator new, and keeps where they came from: each call stack's count in a table made
// before counting starts, so counting allocates nothing itself. Other threads (the GL
// driver's, SDL's, the picture decoders') are not counted: they are not the frame's.
//
// Replaces operator new for the whole program: include it in one benchmark's source only.

#include <cxxabi.h>
#include <execinfo.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "ReplacedDelete.h"

namespace main_thread_allocations {

constexpr int kDepth = 12;
// operator new and the function that notes it.
constexpr int kSkipped = 2;
constexpr size_t kSlots = 1 << 13;

struct Site {
    void* frames[kDepth] = {};
    int depth = 0;
    unsigned long long count = 0;
};

inline Site gSites[kSlots];
// The first allocation of each frame that allocated, by its call stack.
inline Site gFirstOfFrame[kSlots];
inline unsigned long long gCount = 0;
inline bool gFrameNoted = true;
inline thread_local bool tCounting = false;
inline thread_local bool tInside = false;

inline size_t slotOf(void* const* frames, int depth) {
    size_t hash = 1469598103934665603ull;
    for (int i = 0; i < depth; ++i) {
        hash = (hash ^ reinterpret_cast<size_t>(frames[i])) * 1099511628211ull;
    }
    return hash & (kSlots - 1);
}

// A full table counts the rest under the last slot probed.
inline void countIn(Site* table, void* const* frames, int depth) {
    size_t slot = slotOf(frames, depth);
    for (size_t probe = 0; probe < kSlots; ++probe, slot = (slot + 1) & (kSlots - 1)) {
        Site& site = table[slot];
        if (site.count == 0) {
            std::copy(frames, frames + depth, site.frames);
            site.depth = depth;
        } else if (site.depth != depth || !std::equal(frames, frames + depth, site.frames)) {
            continue;
        }
        break;
    }
    ++table[slot].count;
}

inline void note() {
    if (!tCounting || tInside) {
        return;
    }
    tInside = true;
    ++gCount;
    void* stack[kDepth + kSkipped];
    const int depth = std::max(backtrace(stack, kDepth + kSkipped) - kSkipped, 0);
    countIn(gSites, stack + kSkipped, depth);
    if (!gFrameNoted) {
        gFrameNoted = true;
        countIn(gFirstOfFrame, stack + kSkipped, depth);
    }
    tInside = false;
}

inline void* allocate(size_t size) {
    note();
    if (void* block = std::malloc(size == 0 ? 1 : size)) {
        return block;
    }
    throw std::bad_alloc();
}

// The function of a "binary(mangled+0x1f) [0x...]" line, readable.
inline std::string functionOf(const char* line) {
    const char* open = std::strchr(line, '(');
    const char* plus = open != nullptr ? std::strchr(open, '+') : nullptr;
    if (open == nullptr || plus == nullptr || plus == open + 1) {
        return "?";
    }
    const std::string mangled(open + 1, plus);
    int status = 0;
    std::unique_ptr<char, decltype(&std::free)> name(
        abi::__cxa_demangle(mangled.c_str(), nullptr, nullptr, &status), &std::free);
    std::string readable = status == 0 && name ? name.get() : mangled;
    // The name alone: parameter lists make a line of a stack unreadable.
    const size_t parameters = readable.find('(');
    return parameters == std::string::npos ? readable : readable.substr(0, parameters);
}

// The standard library's own frames say nothing about who allocated.
inline bool isLibraryFrame(const std::string& function) {
    return function == "?" || function.rfind("std::", 0) == 0 ||
           function.rfind("__gnu_cxx::", 0) == 0 || function.rfind("operator new", 0) == 0;
}

}  // namespace main_thread_allocations

// Counting runs while a MainThreadAllocations lives, on the thread that made it.
class MainThreadAllocations {
public:
    MainThreadAllocations() {
        // The first stack walk loads the unwinder, which allocates: done before counting.
        void* warm[1];
        backtrace(warm, 1);
        main_thread_allocations::tCounting = true;
    }
    ~MainThreadAllocations() { main_thread_allocations::tCounting = false; }
    MainThreadAllocations(const MainThreadAllocations&) = delete;
    MainThreadAllocations& operator=(const MainThreadAllocations&) = delete;

    // Counting stops while one lives.
    class Paused {
    public:
        Paused() : _was(main_thread_allocations::tCounting) {
            main_thread_allocations::tCounting = false;
        }
        ~Paused() { main_thread_allocations::tCounting = _was; }
        Paused(const Paused&) = delete;
        Paused& operator=(const Paused&) = delete;

    private:
        bool _was;
    };

    // Allocations counted so far, by every watch.
    static unsigned long long count() { return main_thread_allocations::gCount; }
    // The next allocation is a frame's first.
    static void startFrame() { main_thread_allocations::gFrameNoted = false; }

    // The `most` sites that allocated most, as "count: caller <- its caller <- ...", the
    // standard library's frames left out.
    static std::vector<std::string> topSites(size_t most) {
        return topOf(main_thread_allocations::gSites, most);
    }
    // The same for the frames' first allocations: what makes a frame allocate at all.
    static std::vector<std::string> topFirstOfFrameSites(size_t most) {
        return topOf(main_thread_allocations::gFirstOfFrame, most);
    }

private:
    static std::vector<std::string> topOf(const main_thread_allocations::Site* table, size_t most) {
        std::vector<const main_thread_allocations::Site*> sites;
        for (size_t i = 0; i < main_thread_allocations::kSlots; ++i) {
            const main_thread_allocations::Site& site = table[i];
            if (site.count > 0) {
                sites.push_back(&site);
            }
        }
        // Stacks that differ only in the library's frames or below the frames shown are one
        // site.
        std::map<std::string, unsigned long long> counts;
        for (const main_thread_allocations::Site* site : sites) {
            counts[describe(*site)] += site->count;
        }
        std::vector<std::pair<std::string, unsigned long long>> sorted(counts.begin(),
                                                                       counts.end());
        std::sort(sorted.begin(), sorted.end(),
                  [](const auto& a, const auto& b) { return a.second > b.second; });
        sorted.resize(std::min(sorted.size(), most));
        std::vector<std::string> lines;
        for (const auto& [where, count] : sorted) {
            lines.push_back(std::to_string(count) + ": " + where);
        }
        return lines;
    }

    static std::string describe(const main_thread_allocations::Site& site) {
        constexpr int kShown = 4;
        std::unique_ptr<char*, decltype(&std::free)> symbols(
            backtrace_symbols(site.frames, site.depth), &std::free);
        std::string line;
        int shown = 0;
        for (int i = 0; i < site.depth && shown < kShown && symbols; ++i) {
            const std::string function = main_thread_allocations::functionOf(symbols.get()[i]);
            if (!main_thread_allocations::isLibraryFrame(function)) {
                line += (shown++ == 0 ? "" : " <- ") + function;
            }
        }
        return line;
    }
};

void* operator new(size_t size) {
    return main_thread_allocations::allocate(size);
}
void* operator new[](size_t size) {
    return main_thread_allocations::allocate(size);
}
void* operator new(size_t size, const std::nothrow_t&) noexcept {
    main_thread_allocations::note();
    return std::malloc(size == 0 ? 1 : size);
}
void* operator new[](size_t size, const std::nothrow_t&) noexcept {
    main_thread_allocations::note();
    return std::malloc(size == 0 ? 1 : size);
}
