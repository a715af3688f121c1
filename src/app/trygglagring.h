#pragma once
// Replacing a file whole without ever leaving half of it: the new contents
// are written beside the file and renamed over it, keeping the file's
// permissions and owner; a symbolic link is written through to its target.
#include <functional>
#include <string>

enum class LagreUtfall {
  Lagret,          // the file holds the new contents
  Skrivebeskyttet, // the file may only be read: left untouched
  Feil,            // nothing could be written; the old file is untouched
};

// Calls `skriv` with the path to write the whole new contents to (a
// temporary file beside the target, or the target itself when no file can
// be made in its folder) and puts the result in place. `skriv` returns false
// when it could not write everything; the target is then left as it was
// (except in the in-place fallback, where there is nothing else to do).
// `mode` is used for a file that does not exist yet (before the umask).
LagreUtfall LagreTrygt(const std::string& fil, const std::function<bool(const std::string&)>& skriv,
                       unsigned mode = 0666);

// The file a path finally names after following symbolic links (the path
// itself when it is not a link or the link dangles into a folder that exists).
std::string LenkeMal(const std::string& fil);

// True when the file exists and carries no write permission at all, or the
// user may not write it.
bool ErSkrivebeskyttet(const std::string& fil);
