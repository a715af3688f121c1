#pragma once
// Where the cursor stands, in words for the status bar: "komponent 3 av 12
// i Rør 1", or on a branch "komponent 2 av 4 på stikk 1 fra komponent 5 av
// 12 i Rør 1". Reads the links only; the cursor does not move.
#include <cstdint>
#include <string>

std::string PlasseringTekst();

// How many components the current run holds, counted on the links alone
// (for a progress bar: nothing is read beyond the tree nodes).
int64_t RundeAntall();
