#pragma once
// Helpers the editor's units share; not for other subsystems.

// The current component has a first branch of its own (not merely the link
// back from the head of a second branch to its cross).
bool HarStikk1();
// The current component carries a second branch (a cross inside a list).
bool HarStikk2();
