#pragma once
// The one way the program replaces a file: the new contents are written to
// a temporary file beside the target (with the target's permissions and
// owner), flushed to the disk and checked, then renamed over the target, so
// the target is always either wholly old or wholly new.
//
// - A symbolic link is written through to the file it names; the link stays.
// - A write-protected file, or anything that is not a plain file, is left
//   alone and the message says so.
// - When no temporary file can be made beside the target (a folder the user
//   may not write to), when the temporary file cannot be given the target's
//   owner and group, or when the target has more than one name (hard links,
//   which a rename would split), the file is rewritten in place instead, but
//   only after the whole new size has been reserved on the disk; the old
//   bytes are kept in memory and put back on any failure, and read back to
//   check before the message says the file is as it was.
#include <functional>
#include <string>
#include <string_view>

enum class LagreUtfall {
  Lagret,          // the file holds the new contents
  Skrivebeskyttet, // the file may only be read: left untouched
  Feil,            // not written; the message says what state the file is in
};

// Calls `skriv` with the path to write the whole new contents to (a
// temporary file, never the target itself) and puts the result in place.
// `skriv` returns false when it could not write everything; the target is
// then left as it was. `mode` is used for a file that does not exist yet
// (before the umask). `melding`, when given, receives a Norwegian sentence
// for any outcome but `Lagret` (empty then).
LagreUtfall LagreTrygt(const std::string& fil, const std::function<bool(const std::string&)>& skriv,
                       unsigned mode = 0666, std::string* melding = nullptr);

// The same for contents already held in memory.
LagreUtfall LagreInnhold(const std::string& fil, std::string_view innhold, std::string* melding = nullptr,
                         unsigned mode = 0666);

// Copies the file `fra` to `fil` the same way (a new file gets `fra`'s
// permissions).
LagreUtfall LagreKopi(const std::string& fra, const std::string& fil, std::string* melding = nullptr);

// The file a path finally names after following symbolic links (the path
// itself when it is not a link or the link dangles into a folder that exists).
std::string LenkeMal(const std::string& fil);

// True when the file exists and carries no write permission at all, or the
// user may not write it.
bool ErSkrivebeskyttet(const std::string& fil);
