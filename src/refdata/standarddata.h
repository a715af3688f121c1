#pragma once
// The default reference data the program ships (data/xml/), kept here as
// tables and written with the program's own XML writer, so the shipped
// files always read back to exactly these values. The command
// varnholt-lagdata writes them into data/xml/.
#include <string>
#include <vector>

// Writes every default file into `mappe` (which must exist). Returns the
// names of the files written; a file that could not be written is missing
// from the list.
std::vector<std::string> SkrivStandardData(const std::string& mappe);

// The files SkrivStandardData writes, in order.
extern const char* const StandardDataFilNavn[];
extern const int AntallStandardDataFilNavn;
