/*
 * Builds the warnings dock on the right of the main window: a bold list, yellow on purple, filled
 * from AdvarselListe, sized from the saved place and floated there when AdvarselFormFloating was
 * set. AdvarselFormExists is true from the end of construction until destruction. The destructor
 * stores whether the dock floats, and closing stores its position and size.
 */
#include "app/ui/AdvarselForm.h"

#include <QCloseEvent>
#include <QListWidget>
#include <QMainWindow>

#include "app/advarsler.h"
#include "app/hs_reg.h"
#include "app/ui/QtPlatform.h"
#include "app/ui/Vindusplass.h"

TAdvarselForm::TAdvarselForm(QMainWindow* main) : QDockWidget(main) {
  setObjectName("AdvarselForm");
  setWindowTitle("Feilmeldinger, advarsler og hint ...");
  liste_ = new QListWidget(this);
  liste_->setObjectName("AdvarselListe");
  QFont f("Sans Serif");
  f.setPointSize(8);
  f.setBold(true);
  liste_->setFont(f);
  liste_->setStyleSheet("QListWidget { background-color: #800080; color: #ffff00; }");
  setWidget(liste_);

  WindowPlacement wp{0, 0, 300, 130, false};
  std::string diverse;
  LoadWindow(wp, "AdvarselForm", diverse);
  resize(wp.width, wp.height);

  if (GetRegBoolean("AdvarselFormFloating")) {
    main->addDockWidget(Qt::RightDockWidgetArea, this);
    setFloating(true);
    // Only a floating window is moved. When docked, the main window decides the place, and a
    // window never saved stays where the window manager puts it.
    PlasserSomLagret(this, "AdvarselForm", wp);
  } else {
    main->addDockWidget(Qt::RightDockWidgetArea, this);
  }

  for (const auto& e : AdvarselListe) liste_->addItem(Q(e));
  AdvarselFormExists = true;
}

TAdvarselForm::~TAdvarselForm() {
  AdvarselFormExists = false;
  // The setting is written under STANDARD, and the caller's section is put back afterwards.
  std::string saved = StdSec;
  StdSec = "STANDARD";
  SetRegBoolean("AdvarselFormFloating", isFloating());
  StdSec = saved;
}

void TAdvarselForm::AddEntry(const QString& entry) { AddEntries({entry}); }

void TAdvarselForm::AddEntries(const QStringList& entries) {
  if (entries.isEmpty()) return;
  // Shown without taking the focus from whatever the user is typing in.
  if (!isVisible()) show();
  liste_->addItems(entries);
  liste_->scrollToBottom();
  // Painted with the next repaint of the window, not here: a walk that
  // gives many warnings would otherwise wait for every one to be drawn.
  liste_->update();
}

void TAdvarselForm::ClearEntries() { liste_->clear(); }

void TAdvarselForm::savePlacement() {
  // A height under 50 is saved as the 130 the window starts with, so the window never comes back
  // collapsed.
  if (height() < 50) resize(width(), 130);
  SaveWindow(Vindusplass(this), "AdvarselForm", "");
}

void TAdvarselForm::closeEvent(QCloseEvent* e) {
  savePlacement();
  QDockWidget::closeEvent(e);
}
