#pragma once
// Running the program's command-line tools from a test, as a user would.
#include <map>
#include <string>
#include <vector>

// What a tool printed and how it ended.
struct Kjoring {
  int kode = -1;                                 // exit code; -1 when it did not end normally
  std::string ut;                                // standard output and error together
  std::map<std::string, std::string> verdier;    // its name=value lines
  std::vector<std::string> advarsler;            // the lines after "# Advarsler"
};

// Full path of a tool of the build tree (the tools lie beside the tests folder).
std::string ByggetVerktoy(const std::string& navn);
// Runs a shell command line and reads what it prints.
Kjoring KjorVerktoy(const std::string& kommando);
