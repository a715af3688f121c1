// Answers the modal dialog a window test is about to open.
#pragma once

#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <QtTest>
#include <functional>

namespace nestedialog_detalj {

inline void Vent(std::function<void(QDialog*)> f, QWidget* forrige, int forsok, bool godta) {
  QTimer::singleShot(50, [f, forrige, forsok, godta] {
    auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (d && d != forrige && d->isVisible()) {
      f(d);
      if (d->isVisible()) godta ? d->accept() : d->reject();
    } else if (forsok > 0) {
      Vent(f, forrige, forsok - 1, godta);
    } else {
      // A test that waited in vain fails here; a dialog that never came
      // must not pass as a dialog that was checked.
      QTest::qFail("ingen dialog innen fem sekunder", __FILE__, __LINE__);
    }
  });
}

}  // namespace nestedialog_detalj

// Runs `f` on the next modal dialog that shows, other than `forrige`. It
// looks every 50 ms for up to five seconds, so a slow machine that builds
// the dialog late is no failure; no dialog by then fails the test. A
// dialog that `f` leaves open (a failed check returns early) is closed
// (rejected), so the test never hangs on it.
inline void NesteDialog(std::function<void(QDialog*)> f, QWidget* forrige = nullptr, int forsok = 100) {
  nestedialog_detalj::Vent(std::move(f), forrige, forsok, false);
}

// The same, but a dialog left open is accepted (OK) instead.
inline void NesteDialog(std::function<void(QDialog*)> f, bool godta) {
  nestedialog_detalj::Vent(std::move(f), nullptr, 100, godta);
}
