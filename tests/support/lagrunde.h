#pragma once
// A large pipe run written straight through the database library, as another
// program would write it: nothing is calculated, every record is appended
// once. Used by the walk benchmarks and by the tests that walk big runs.
#include <cstdint>
#include <string>

// Creates `fil` (replacing it) with the default tree and one run "Rør 1" of
// `antall` components: mostly pipes of 110 and 63 mm with bends, valves,
// flanges, reducers and a pump now and then; with `grener` also tees with a
// branch of three components and crosses with two branches of two. The
// editor's start-up must have run (settings and reference data).
// Returns the position of the run's first component, or 0.
int32_t ByggRunde(const std::string& fil, int antall, bool grener);
