#pragma once
// The company, invoicing and print settings edited by TOppsettDialog: which
// control shows which key of section "STANDARD", how a typed text is stored,
// and the five files of standard texts in the settings folder.
#include <string>
#include <vector>

enum class OppsettType {
  Tekst,       // stored as typed
  Tid,         // hours:minutes, stored as typed
  Heltall,     // whole number (0 when the text is none)
  Avkrysning,  // check box stored as the integer 1 or 0
  Boolsk,      // check box stored as a Boolean
  Marg,        // whole number of mm; 25 when the text is none
  Giro,        // whole number of mm; -4 when the text is none
  JaNei,       // two choices stored as "JA" (the second) or "NEI"
  Liste,       // text with suggestions
  Font,        // font name with suggestions
};

struct OppsettFelt {
  const char* side;      // page caption, e.g. "&Firma"
  const char* gruppe;    // group box caption, or "" for none
  const char* kontroll;  // the control's name
  const char* tekst;     // caption beside the control; nullptr: on the row above
  const char* nokkel;    // settings key
  OppsettType type;
};

// Every field of the dialog in page order (the printer lists and the
// standard texts are apart: they are not single keys).
extern const std::vector<OppsettFelt> OppsettFelter;
// Suggestions of the two lists ("Antall dager til forfall", "Headerfont:").
extern const std::vector<std::string> FakturaDagerValg;
extern const std::vector<std::string> HeaderFontValg;

// The value a control shows: the text, or "1"/"0" for a check box and for
// the second of two choices.
std::string LesOppsettFelt(const OppsettFelt& f);
// Stores what the control shows under the field's key.
void SkrivOppsettFelt(const OppsettFelt& f, const std::string& verdi);
// A whole number written as text (blanks around allowed), else `standard`.
int HeltallEller(const std::string& tekst, int standard);

// The standard-text files, in the order of the sub-pages.
struct Standardtekst {
  const char* kontroll;  // Memo, SdtTekst, StdTekst2, Bransjetekst, Leveringstekst
  const char* side;      // sub-page caption
  std::string fil;       // full path
};
std::vector<Standardtekst> Standardtekster();
// Reads a standard-text file (Windows-1252, lines) into UTF-8 text with '\n'
// between lines. A missing file is an empty text; false only when an
// existing file cannot be read.
bool LesStandardtekst(const std::string& fil, std::string& tekst);
// Replaces the file with the text's lines; false when it cannot be written.
bool SkrivStandardtekst(const std::string& fil, const std::string& tekst, std::string* melding = nullptr);

// Writes the settings file to disk (the main file, whichever was active).
// False with the writer's message in `melding` when the file could not be
// written (a read-only settings file is not an error: it is meant to stay).
bool LagreInnstillingsfil(std::string* melding = nullptr);
