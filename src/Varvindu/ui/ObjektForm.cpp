#include "Varvindu/ui/ObjektForm.h"

#include <QCloseEvent>
#include <QLabel>
#include <QStatusBar>

#include "app/hs_reg.h"
#include "app/textfil.h"
#include "app/ui/AdvarselForm.h"
#include "app/ui/QtPlatform.h"

TObjektForm::TObjektForm(QtPlatform* plat, QWidget* parent) : QMainWindow(parent), plat_(plat) {
  setObjectName("ObjektForm");
  setWindowTitle("Varnholt 6.18");
  LogLine("Starter Varnholt 6.18-519 30.10.2011");

  auto* central = new QWidget(this);
  central->setObjectName("Venstrepanel");
  setCentralWidget(central);
  setDockOptions(QMainWindow::AnimatedDocks | QMainWindow::AllowTabbedDocks);
  setStyleSheet("QMainWindow::separator { background: #fff8dc; }");

  QStatusBar* bar = statusBar();
  bar->setObjectName("StatusBar");
  const int widths[3] = {208, 80, 200};
  for (int i = 0; i < 3; ++i) {
    panels_[i] = new QLabel(this);
    panels_[i]->setObjectName(QString("StatusPanel%1").arg(i));
    panels_[i]->setFrameShape(QFrame::Panel);
    panels_[i]->setFrameShadow(QFrame::Sunken);
    if (i < 2) panels_[i]->setAlignment(Qt::AlignCenter);
    if (i < 2) panels_[i]->setFixedWidth(widths[i]);
    else panels_[i]->setMinimumWidth(widths[i]);
    bar->addWidget(panels_[i], i == 2 ? 1 : 0);
  }
  plat_->statusPanel = [this](int panel, const std::string& text) { SetStatusPanel(panel, Q(text)); };

  WindowPlacement wp{0, 0, 898, 550, false};
  std::string diverse;
  LoadWindow(wp, "OBJEKTFORM", diverse);
  move(wp.left, wp.top);
  resize(898, 550);
  if (wp.maximized) setWindowState(windowState() | Qt::WindowMaximized);
}

void TObjektForm::CreateAdvarselForm() {
  advarsel_ = new TAdvarselForm(this);
  plat_->warningAdded = [this](const std::string& e) { advarsel_->AddEntry(Q(e)); };
  plat_->warningsCleared = [this] { advarsel_->ClearEntries(); };
}

void TObjektForm::SetStatusPanel(int panel, const QString& text) {
  if (panel >= 0 && panel < 3) panels_[panel]->setText(text);
}

QString TObjektForm::StatusPanel(int panel) const {
  return panel >= 0 && panel < 3 ? panels_[panel]->text() : QString();
}

void TObjektForm::closeEvent(QCloseEvent* e) {
  WindowPlacement wp{x(), y(), width(), height(), isMaximized()};
  SaveWindow(wp, "OBJEKTFORM", "");
  if (advarsel_) advarsel_->savePlacement();
  QMainWindow::closeEvent(e);
}
