// The program's entry: the start-up sequence, the windows, the event loop
// and the exit sequence.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>

#include <QApplication>
#include <QSocketNotifier>

#include "app/advarsler.h"
#include "app/hs_reg.h"
#include "app/ui/AdvarselForm.h"
#include "app/ui/QtPlatform.h"
#include "Varvindu/ui/ObjektForm.h"
#include "output/ui/PrintForm.h"

namespace {

int gSignalPipe[2] = {-1, -1};

void OnSignal(int) {
  char c = 1;
  // Only async-signal-safe work here: the event loop does the rest.
  ssize_t n = write(gSignalPipe[1], &c, 1);
  (void)n;
}

bool HaveDisplay() {
  for (const char* v : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
    const char* s = std::getenv(v);
    if (s && *s) return true;
  }
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  if (!HaveDisplay()) {
    std::fprintf(stderr,
                 "Varnholt trenger en skjerm, men finner ingen (DISPLAY er ikke satt).\n"
                 "Start programmet fra skrivebordet, eller uten skjerm slik:\n"
                 "  xvfb-run -a %s\n",
                 argv[0]);
    return 2;
  }
  // A stop signal that comes during start-up is held back until the
  // window that handles it exists, so it still ends the program cleanly.
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGTERM);
  sigaddset(&stopSignals, SIGINT);
  sigprocmask(SIG_BLOCK, &stopSignals, nullptr);

  QApplication app(argc, argv);
  InstallerQtOversettelse();
  QtPlatform plat;
  SetPlatform(&plat);

  std::vector<std::string> args(argv + 1, argv + argc);
  StartUp(args);
  QApplication::setApplicationName("Solvanta Varnholt");

  int rc = 0;
  {
    TObjektForm main(&plat);
    main.CreateAdvarselForm();
    InstallPrintForm(&main);
    // The database of the command line (or the last one) and the
    // reference data; then the first component is shown calculated.
    main.FormCreate(args);

    // SIGTERM and SIGINT close the main window, as a logout expects, so
    // that the exit sequence writes the settings and the log.
    if (pipe(gSignalPipe) == 0) {
      auto* notifier = new QSocketNotifier(gSignalPipe[0], QSocketNotifier::Read, &main);
      QObject::connect(notifier, &QSocketNotifier::activated, &main, [&main] {
        char buf[16];
        ssize_t n = read(gSignalPipe[0], buf, sizeof buf);
        (void)n;
        main.close();
      });
      struct sigaction sa {};
      sa.sa_handler = OnSignal;
      sigemptyset(&sa.sa_mask);
      sigaction(SIGTERM, &sa, nullptr);
      sigaction(SIGINT, &sa, nullptr);
    }
    sigprocmask(SIG_UNBLOCK, &stopSignals, nullptr);

    main.show();
    main.VisFormShow();
    rc = app.exec();
  }
  ShutDown();
  SetPlatform(nullptr);
  return rc;
}
