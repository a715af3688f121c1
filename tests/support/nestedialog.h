// Answers the modal dialog a window test is about to open.
#pragma once

#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <functional>

// Runs `f` on the next modal dialog that shows, other than `forrige`. It
// looks every 50 ms for up to five seconds, so a slow machine that builds
// the dialog late is no failure. A dialog that `f` leaves open (a failed
// check returns early) is closed, so the test never hangs on it.
inline void NesteDialog(std::function<void(QDialog*)> f, QWidget* forrige = nullptr,
                        int forsok = 100) {
  QTimer::singleShot(50, [f, forrige, forsok] {
    auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (d && d != forrige && d->isVisible()) {
      f(d);
      if (d->isVisible()) d->reject();
    } else if (forsok > 0) {
      NesteDialog(f, forrige, forsok - 1);
    } else {
      qWarning("ingen dialog");
    }
  });
}
