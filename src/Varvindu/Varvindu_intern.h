#pragma once
// Helpers the editor's units share; not for other subsystems.
#include <string>

// The current component has a first branch of its own (not merely the link
// back from the head of a second branch to its cross).
bool HarStikk1();
// The current component carries a second branch (a cross inside a list).
bool HarStikk2();
// Why the record at the cursor cannot be a component of a run (no data, a
// block that cannot be read, of another size, or without the version tag);
// empty when it is one.
std::string ObjektSkade();
// Why the last run totals (rorfilsum) stopped at damage in the file, naming
// the component; empty when the whole run was summed.
const std::string& SumSkade();
