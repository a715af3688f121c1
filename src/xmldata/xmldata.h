#pragma once
// The small XML writer and reader of the reference data files and the
// object export. Not a general XML parser: it writes one element per line
// with tab indentation and reads line by line, finding elements by their
// tag text. One file is open at a time; the state below is shared by the
// whole program.
//
// Values are written with "&", "<", ">", '"' and line breaks as character
// entities, and the reader turns those entities back, so any text survives
// a write and a read. Files from other writers that hold a bare "&" or "<"
// in a value still read as they stand.
#include <cstdint>
#include <string>

extern const char* const XMLVersionName;  // "Solvanta XMLAPI"
extern const char* const XMLVersion;      // "1.30"

extern std::string xmlfilename;   // full path of the open file
extern std::string xmlline;       // the line read last, attributes removed
extern int32_t XMLlinecount;      // lines read or written since the file was opened
extern int32_t XMLTabCOunt;       // nesting depth while writing
extern std::string xmlroot;       // root element while writing; empty while reading
extern std::string xmlobject;     // element opened (writing) or sought (reading) last
extern std::string xmlparamline;  // attribute text for the next element written
extern bool xmlEndfile;           // last search hit the end, or no file is open
extern std::string xmlencoding;   // "iso-8859-1" or "UTF-8", from the last declaration read

// The character entities back to text (UTF-8): the five named ones and
// "&#N;" / "&#xN;"; an "&" that starts no known entity stays, so hand-made
// files with a bare "&" read as written.
std::string Unescape(const std::string& v);

// The message handler: level and text. The default, nullmelding, only logs
// (when VerboseLogging is on); start-up installs the warnings list.
using XmlMeldingProc = void (*)(int level, const std::string& text);
extern XmlMeldingProc melding;
void nullmelding(int level, const std::string& text);

// Levels of the messages sent to `melding`.
constexpr int XmlKanIkkeApne = 7001;    // "Kan ikke åpne " + path
constexpr int XmlKanIkkeLage = 7002;    // "Kan ikke lage " + file
constexpr int XmlSkrivefeil = 7003;     // a line could not be written
constexpr int XmlLukkefeil = 7004;      // "Feil under lukking av fil"
constexpr int XmlUgyldigTall = 7005;    // an integer field holds other text

// The six Norwegian letters and their two-character forms (their UTF-8
// bytes taken as single-byte characters).
extern const char* const NorChar[6];
extern const char* const NorCharXML[6];

// Writing.
bool xmlcreate(const std::string& fileName, const std::string& root, const std::string& styleSheet);
void xmlnewobject(const std::string& name);
void xmlendobject(const std::string& name);
void xmlnewstring(const std::string& name, const std::string& value);
void xmlnewinteger(const std::string& name, int32_t value);
void xmlnewdoublefmt(const std::string& name, int decimals, double value);
void xmlnewboolean(const std::string& name, bool value);
// Closes the file (writing the root's closing tag first when writing).
// False when a line or the close failed, so a caller never takes a
// half-written file for a saved one.
bool xmlclose();

// Reading.
bool xmlopen(const std::string& fileName);
bool xmlseekobject(const std::string& name);
std::string xmlstring(const std::string& name);
int32_t xmlinteger(const std::string& name);
double xmldouble(const std::string& name);
bool xmlboolean(const std::string& name);
bool xmlEOF();
bool xmlEndOfObject();
// Repositions so that the next read continues after line XMLlinecount.
void xmlseeklastpos();

// Conversions.
std::string xmlconvert(const std::string& text);
std::string UTFtoISO(const std::string& text);
// Attribute removal on xmlline (also notes the encoding a declaration names).
void xmlstripparam();
