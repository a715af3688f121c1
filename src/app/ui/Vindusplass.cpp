#include "app/ui/Vindusplass.h"

#include <QApplication>
#include <QWidget>
#include <algorithm>

#include "app/inifile.h"

bool VindusplassLagret(const std::string& navn) {
  SwapToUserIni();
  const bool lagret = Inifil().ValueExists("VINDU-" + navn, "Top");
  SwapToMainIni();
  return lagret;
}

namespace {
// The height of the window manager's title bar and top border, taken from a
// window already framed; 0 while none is.
int RammeTopp(const QWidget* unntatt) {
  for (const QWidget* t : QApplication::topLevelWidgets())
    if (t != unntatt && t->isVisible() && t->frameGeometry().top() < t->geometry().top())
      return t->geometry().top() - t->frameGeometry().top();
  return 0;
}
}  // namespace

void PlasserInnside(QWidget* w, int x, int y) {
  const int topp = RammeTopp(w);
  if (x >= 0 && y >= topp) {
    w->setGeometry(x, y, w->width(), w->height());
    return;
  }
  // The title bar would be above or left of the screen: the frame is placed
  // instead, at the screen's edge, so the window can still be taken by it.
  w->move(std::max(0, x), std::max(0, y - topp));
}

bool PlasserSomLagret(QWidget* w, const std::string& navn, const WindowPlacement& wp) {
  if (!VindusplassLagret(navn)) return false;
  PlasserInnside(w, wp.left, wp.top);
  return true;
}

WindowPlacement Vindusplass(const QWidget* w, bool maksimert) {
  const QRect g = w->geometry();
  return WindowPlacement{g.x(), g.y(), g.width(), g.height(), maksimert};
}

void SettAlltidFremst(QWidget* w, bool paa) {
  const bool synlig = w->isVisible();
  const QRect innside = w->geometry();
  w->setWindowFlag(Qt::WindowStaysOnTopHint, paa);
  // The new window would otherwise take the old frame's corner for its inside.
  w->setGeometry(innside);
  if (synlig) w->show();
}
