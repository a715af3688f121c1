// The program's entry: the start-up sequence, the windows, the event loop
// and the exit sequence.
#include <fcntl.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>

#include <QApplication>
#include <QPointer>
#include <QSocketNotifier>

#include "app/advarsler.h"
#include "app/hs_reg.h"
#include "app/ui/AdvarselForm.h"
#include "app/ui/ProgramIkon.h"
#include "app/ui/QtPlatform.h"
#include "Varvindu/ui/ObjektForm.h"
#include "output/ui/PrintForm.h"

namespace {

int gSignalPipe[2] = {-1, -1};
volatile std::sig_atomic_t gStopp = 0;

void OnSignal(int) {
  gStopp = 1;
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
  // SIGTERM and SIGINT end the program cleanly at any moment: from the
  // very start, so that a logout or kill also ends it while a start-up
  // message box waits for an answer. The event loop does the work.
  if (pipe2(gSignalPipe, O_CLOEXEC | O_NONBLOCK) == 0) {
    struct sigaction sa {};
    sa.sa_handler = OnSignal;
    sigemptyset(&sa.sa_mask);
    sigaction(SIGTERM, &sa, nullptr);
    sigaction(SIGINT, &sa, nullptr);
  }

  QApplication app(argc, argv);
  // Every window, dialog and message box shows the program's icon.
  QApplication::setWindowIcon(ProgramIkon());
  InstallerQtOversettelse();
  QtPlatform plat;
  SetPlatform(&plat);

  QPointer<TObjektForm> hoved;
  QSocketNotifier stoppVarsel(gSignalPipe[0], QSocketNotifier::Read);
  stoppVarsel.setEnabled(gSignalPipe[0] >= 0);
  QObject::connect(&stoppVarsel, &QSocketNotifier::activated, &app, [&hoved] {
    char buf[16];
    while (read(gSignalPipe[0], buf, sizeof buf) > 0) {
    }
    // A shown main window closes as when the user closes it (its place and
    // pages are remembered). Every event loop ends, a message box's too;
    // the exit sequence below writes the settings and the log.
    if (hoved && hoved->isVisible()) hoved->close();
    QCoreApplication::exit(0);
  });

  std::vector<std::string> args(argv + 1, argv + argc);
  StartUp(args);
  QApplication::setApplicationName("Solvanta Varnholt");

  int rc = 0;
  {
    TObjektForm main(&plat);
    hoved = &main;
    main.CreateAdvarselForm();
    InstallPrintForm(&main);
    // The database of the command line (or the last one) and the
    // reference data; then the first component is shown calculated.
    main.FormCreate(args);
    if (!gStopp) {
      main.show();
      main.VisFormShow();
    }
    if (!gStopp) rc = app.exec();
    hoved = nullptr;
  }
  ShutDown();
  SetPlatform(nullptr);
  return rc;
}
