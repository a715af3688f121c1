// varnholt-dbdump: prints a database file as a tree, or checks its links.
//
//   varnholt-dbdump FILE           the tree: position, status, name, data length, links
//   varnholt-dbdump --check FILE   every link outside the file or into the middle of a record,
//                                  a root leading nowhere, a tree without "Data", a record
//                                  reached twice (also inside a cross's second branch)
//
// The file is only read. Exit status: 0 fine, 1 problems found, 2 unreadable.
#include <cstring>
#include <iostream>
#include <string>

#include "arbapi/arbapi_dump.h"

int main(int argc, char** argv) {
  bool check = false;
  std::string file;
  int files = 0;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--check") == 0 || std::strcmp(argv[i], "-c") == 0) {
      check = true;
    } else {
      file = argv[i];
      ++files;
    }
  }
  if (files != 1) {
    std::cerr << "usage: varnholt-dbdump [--check] FILE\n";
    return 2;
  }
  if (check) {
    int problems = ArbapiCheckFile(file, std::cout);
    return problems < 0 ? 2 : (problems > 0 ? 1 : 0);
  }
  return ArbapiDumpTree(file, std::cout);
}
