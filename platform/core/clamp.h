// A value kept within bounds.
#pragma once

// `v` kept within lo..hi. Unlike std::clamp it is defined when lo > hi: a
// value below lo gives lo, any other value above hi gives hi.
constexpr int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
