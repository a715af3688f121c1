#pragma once
// The component record stored at a database position, read from the file
// without moving the editor's cursor: what a test checks after a command.
#include <cstdint>

#include "Rorvar/Rorvar.h"

// `lest`, when given, says whether both reads succeeded (else the record
// is all zeros).
RorRecord LagretRor(int32_t pos, bool* lest = nullptr);
