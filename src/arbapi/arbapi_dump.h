#pragma once
// Looking into a database file without the database object: the tree as
// text, and a check of every link. Works on damaged and foreign files and
// never writes; it is how a user or a supporter looks into a broken file.
#include <iosfwd>
#include <string>

// Prints the tree from the root, one line per pointer record, indented by
// depth: position, status, name, data length and links. Returns 0, or 2
// when the file cannot be read.
int ArbapiDumpTree(const std::string& fileName, std::ostream& out);

// Reports every link that points outside the file, to a negative position,
// into the middle of a record or at a record of the wrong kind, and every
// record the tree reaches twice (a cycle). One line per problem and a
// summary line. Returns the number of problems, or -1 when the file cannot
// be read.
int ArbapiCheckFile(const std::string& fileName, std::ostream& out);
