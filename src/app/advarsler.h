#pragma once
// The warnings list: every calculation problem, hint and reference-data
// problem arrives here with a numeric level that selects its prefix.
#include <string>
#include <vector>

// The prefix of a level ("OBJEKT: ", "RØRDATA: ", ... "FEIL: ").
std::string AdvarselPrefix(int level);
// True for the levels that reach the status bar (0 to 99).
bool AdvarselIStatuslinje(int level);

void NyAdvarsel(int level, const std::string& text);
void SlettAdvarsler();

// The entries of the list, in order ("prefix" + " " + text).
extern std::vector<std::string> AdvarselListe;
// Set by whoever shows the list (the warnings window, the command-line
// tools): until then entries reach only the status bar and the log.
extern bool AdvarselFormExists;
extern bool SlettAdvarselListe;
