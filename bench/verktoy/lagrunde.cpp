// bench_lagrunde FIL ANTALL [--grener]: writes a database with one run of
// ANTALL components for the walk measurements (see ByggRunde).
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "app/hs_reg.h"
#include "support/lagrunde.h"

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "bruk: bench_lagrunde FIL ANTALL [--grener]\n");
    return 2;
  }
  const bool grener = argc > 3 && std::strcmp(argv[3], "--grener") == 0;
  StartUp({});
  const int32_t forste = ByggRunde(argv[1], std::atoi(argv[2]), grener);
  ShutDown();
  if (forste <= 0) {
    std::fprintf(stderr, "kunne ikke skrive %s\n", argv[1]);
    return 1;
  }
  std::printf("%s: første komponent på %d\n", argv[1], forste);
  return 0;
}
