#pragma once

namespace engine {

// Turns bad input away at the engine's public entry points. Every build logs what was wrong
// and what to do instead, as "<where>: <what>", and the entry point then does nothing (or the
// harmless part of its work), so the engine keeps running. Returns false, for
// `if (bad) return refuse(...);` and `if (!ok) { refuse(...); return; }`.
bool refuse(const char* where, const char* format, ...) __attribute__((format(printf, 2, 3)));

// A number a position, scale, angle or time may hold: neither NaN nor infinite.
bool isFiniteNumber(float value);

}  // namespace engine
