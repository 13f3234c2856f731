#pragma once
#include <cstddef>
#include <vector>

namespace mv::platform {

// The game's dice: one generator for the whole program. Procedures that roll
// call Randomize() and then draw with Rnd().

// Seeds the generator from the clock (on the virtual clock from its time, so
// a test gets the same numbers on every run), once: later calls leave the
// running sequence alone, since seeding again from a clock that has hardly
// moved would repeat earlier draws.
void Randomize();

// A uniform number in [0, 1).
double Rnd();

// Tests script the draws: the next Rnd() calls return these values in order
// (as given, without range checks). A new script replaces what is left of an
// old one. Once the script is used up Rnd() falls back to the generator; a
// test that needs to know every draw was scripted checks ScriptedDrawsLeft()
// and UnscriptedDraws().
void ScriptRandom(std::vector<double> draws);
std::size_t ScriptedDrawsLeft();
// Draws taken from the generator since the last ScriptRandom call.
std::size_t UnscriptedDraws();
// Forgets any script and returns to the generator alone.
void ClearRandomScript();

}  // namespace mv::platform
