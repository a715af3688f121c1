#pragma once
// Small builders the calculator windows share: a caption and a named box in
// a grid row, a named result label, and reading a box as the program reads
// every typed number (StrToDouble: comma or point, unreadable text as 0).
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "app/Felles.h"
#include "app/ui/QtPlatform.h"

namespace kalkskjema {

inline QLineEdit* Boks(QGridLayout* g, int rad, int kol, const char* navn, const char* tekst, const char* start) {
  auto* e = new QLineEdit(QString::fromUtf8(start), g->parentWidget());
  e->setObjectName(navn);
  if (*tekst) {
    auto* l = new QLabel(QString::fromUtf8(tekst), g->parentWidget());
    l->setBuddy(e);
    g->addWidget(l, rad, kol);
  }
  g->addWidget(e, rad, kol + 1);
  return e;
}

inline QLabel* Resultat(QGridLayout* g, int rad, int kol, const char* navn, const char* tekst) {
  if (*tekst) g->addWidget(new QLabel(QString::fromUtf8(tekst), g->parentWidget()), rad, kol);
  auto* l = new QLabel(g->parentWidget());
  l->setObjectName(navn);
  l->setTextInteractionFlags(Qt::TextSelectableByMouse);
  g->addWidget(l, rad, kol + 1);
  return l;
}

inline QLabel* Tekst(QWidget* eier, const char* tekst) {
  auto* l = new QLabel(QString::fromUtf8(tekst), eier);
  l->setWordWrap(true);
  return l;
}

inline QPushButton* Knapp(QWidget* eier, const char* navn, const char* tekst) {
  auto* b = new QPushButton(QString::fromUtf8(tekst), eier);
  b->setObjectName(navn);
  b->setAutoDefault(false);
  return b;
}

inline double Tall(const QLineEdit* e) { return StrToDouble(S(e->text())); }

}  // namespace kalkskjema
