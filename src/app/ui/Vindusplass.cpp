#include "app/ui/Vindusplass.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>

#include "app/inifile.h"

bool VindusplassLagret(const std::string& navn) {
  SwapToUserIni();
  const bool lagret = Inifil().ValueExists("VINDU-" + navn, "Top");
  SwapToMainIni();
  return lagret;
}

void PlasserInnside(QWidget* w, int x, int y) {
  w->setGeometry(std::max(0, x), std::max(0, y), w->width(), w->height());
}

void MidtPaaSkjermen(QWidget* w) {
  const QScreen* s = w->screen() ? w->screen() : QGuiApplication::primaryScreen();
  if (!s) return;
  const QRect a = s->availableGeometry();
  const int x = a.x() + (a.width() - w->width()) / 2, y = a.y() + (a.height() - w->height()) / 2;
  w->setGeometry(std::max(a.x(), x), std::max(a.y(), y), w->width(), w->height());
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
