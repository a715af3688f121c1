#pragma once
// One component outside the database: the object file (".pobj", the record
// byte for byte as the database stores it, 3056 bytes, no header) and the
// XML export of the record with the results of its last calculation. The
// window's object menu and the command-line calculator both come here.
#include <string>

#include "Rorvar/Rorvar.h"

// Reads an object file into `r`. False, with a Norwegian message in `feil`
// and `r` untouched, when the file cannot be read, is not exactly 3056
// bytes, or does not carry this version's tag.
bool LesObjektfil(const std::string& fil, RorRecord& r, std::string& feil);
// Writes `r` as an object file, replacing one that is there.
bool SkrivObjektfil(const std::string& fil, const RorRecord& r, std::string& feil);
// Writes the XML export of `r` (root "pipedata", one "pipeobject") followed
// by the result variables as the last calculation left them.
bool SkrivObjektXml(const std::string& fil, const RorRecord& r, std::string& feil);
// Why an export may not be written to `fil` (empty name, not a plain file,
// the open database or its backup); "" when nothing is in the way.
std::string EksportHinder(const std::string& fil);

// ---- the editor's commands, after the window's file dialog ----
// Each sets SisteObjektFilNavn where the object file commands do, and tells
// the user in a "FEIL" box when it fails.

// "Lagre objekt som en fil": the current object to `fil`.
bool Lagreobjekttilfil(const std::string& fil);
// "Hent objekt fra fil": the file's record replaces the component at the
// current position (its place in the tree stays), then it is shown and
// calculated. Nothing is stored when the file is refused.
bool Hentobjektfrafil(const std::string& fil);
// "Eksporter objekt som XML": the current object and its results to `fil`.
bool Exporter(const std::string& fil);

// Moves the open database's cursor to `pos` when a live component record
// stands there (checked before it is trusted); false otherwise.
bool GaaTilRorObjekt(int32_t pos);

// The command-line calculator on one component of a database: opens `db` as
// the editor does (never creating it) and goes to the component at `pos`;
// reads the object file `hent` into it, writes it to the object file
// `lagre` and its XML export to `eksport`, in that order, each when named.
// The component is calculated and stored as the editor does on arrival.
// Returns 0; 2 when the database is missing, 3 when it is no database the
// editor can use, 4 when `pos` is no component, 5 when an object or export
// file is refused or cannot be written, 6 when the database is write-
// protected (with `hent` nothing is done; without it the files are written
// but nothing is stored in the database); `feil` then says why.
int KjorObjektfil(const std::string& db, int32_t pos, const std::string& hent, const std::string& lagre,
                  const std::string& eksport, std::string& feil);
