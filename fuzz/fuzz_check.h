#pragma once
// A property a fuzz target asserts: a failure stops the run as a crash, so
// libFuzzer keeps the input that broke it.
inline void Require(bool holds) {
    if (!holds) __builtin_trap();
}
