#pragma once
// Running the program's command-line tools from a test, as a user would.
#include <map>
#include <string>
#include <vector>

// What a tool printed and how it ended.
struct Kjoring {
  int kode = -1;                                 // exit code; -1 when it did not end normally
  std::string ut;                                // standard output, and error unless kept apart
  std::string feil;                              // standard error, when kept apart
  std::map<std::string, std::string> verdier;    // its name=value lines
  std::vector<std::string> advarsler;            // the lines after "# Advarsler"
};

// Full path of a tool of the build tree (the tools lie beside the tests folder).
std::string ByggetVerktoy(const std::string& navn);
// Runs a shell command line and reads what it prints; with `egenFeil` its
// standard error goes to `feil` instead of being mixed into `ut`. A program
// that is missing ends with code 127 and the shell's message.
Kjoring KjorVerktoy(const std::string& kommando, bool egenFeil = false);

// How KjorProgram runs a program.
struct KjorValg {
  std::map<std::string, std::string> miljo;  // set in its environment
  bool egenFeil = false;                     // standard error in `feil`, not in `ut`
  int sekunder = 60;                         // then it is killed and `kode` is -1
};
// Runs `argv` (argv[0] looked up in PATH) without a shell, so no argument is
// ever read as shell syntax. A program that cannot be started ends with code
// 127 and says so on standard error.
Kjoring KjorProgram(const std::vector<std::string>& argv, const KjorValg& valg = {});
