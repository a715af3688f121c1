/*
 * Shows a dockable palette of picture buttons, one per entry of ObjektValgKnapper, in a single row
 * inside a horizontally scrolling area. A click passes that entry's type and subtype to
 * ObjektValgKlikk. The dock area, or the floating state, and the size are read from the
 * "OBJEKTVALGFORM" window setting on creation. savePlacement writes them back on close.
 */
#include "Varvindu/ui/ObjektValgForm.h"

#include <QCloseEvent>
#include <QIcon>
#include <QMainWindow>
#include <QPixmap>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>

#include "app/hs_reg.h"
#include "app/ui/QtPlatform.h"
#include "app/ui/Vindusplass.h"
#include "Varvindu/Objektvalg.h"

// The pictures live in a resource of this (static) library.
static void LastBilder() { Q_INIT_RESOURCE(objektvalg); }

namespace {

// Buttons are 70 pixels square with 64-pixel icons, placed 6 pixels from the left and 2 from the
// top; a step of 72 leaves a 2-pixel gap between buttons.
constexpr int Knapp = 70, Bilde = 64, Venstre = 6, Topp = 2, Steg = 72;

// Where the palette stood, as kept in the window setting's extra value.
Qt::DockWidgetArea Omraade(const std::string& s) {
  if (s == "bunn") return Qt::BottomDockWidgetArea;
  if (s == "hoyre") return Qt::RightDockWidgetArea;
  // An empty or unknown name docks the palette at the top.
  return Qt::TopDockWidgetArea;
}
std::string OmraadeNavn(Qt::DockWidgetArea a) {
  if (a == Qt::BottomDockWidgetArea) return "bunn";
  if (a == Qt::RightDockWidgetArea) return "hoyre";
  return "topp";
}

}  // namespace

TObjektValgForm::TObjektValgForm(QMainWindow* main) : QDockWidget(main), main_(main) {
  setObjectName("ObjektValgForm");
  setWindowTitle("Objektvalg");
  setAllowedAreas(Qt::TopDockWidgetArea | Qt::BottomDockWidgetArea | Qt::RightDockWidgetArea);

  // Registers the resource before any ":/objektvalg/" picture is loaded below.
  LastBilder();
  auto* stripe = new QWidget;
  stripe->setObjectName("ObjektValgStripe");
  const int n = static_cast<int>(ObjektValgKnapper.size());
  // For 10 buttons the strip is 6 + 10 × 72 = 726 pixels wide.
  stripe->setFixedSize(Venstre + n * Steg, KlientHoyde);
  for (const ObjektValgKnapp& k : ObjektValgKnapper) {
    auto* b = new QToolButton(stripe);
    b->setObjectName(QString("ObjektValg%1_%2").arg(k.type).arg(k.undertype));
    // The number of buttons pushed so far is this button's index, so the i-th button sits at x = 6
    // + i × 72.
    b->setGeometry(Venstre + static_cast<int>(knapper_.size()) * Steg, Topp, Knapp, Knapp);
    b->setIcon(QIcon(QPixmap(QString(":/objektvalg/") + ObjektValgBilde(k).c_str())));
    b->setIconSize(QSize(Bilde, Bilde));
    b->setToolTip(Q(k.hint));
    b->setAutoRaise(true);
    b->setFocusPolicy(Qt::NoFocus);
    // Copied into locals so the lambda holds values rather than a reference to the loop's entry.
    const int16_t type = k.type, undertype = k.undertype;
    connect(b, &QToolButton::clicked, this, [type, undertype] { ObjektValgKlikk(type, undertype); });
    knapper_.push_back(b);
  }

  // The strip keeps its height: a taller window only widens the view.
  rulle_ = new QScrollArea(this);
  rulle_->setObjectName("ObjektValgRulle");
  rulle_->setFrameShape(QFrame::NoFrame);
  rulle_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  rulle_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  rulle_->setWidget(stripe);
  // Leaves room below the strip for the scroll bar, which is always shown.
  rulle_->setFixedHeight(KlientHoyde + rulle_->horizontalScrollBar()->sizeHint().height());
  rulle_->setMinimumWidth(200);
  setWidget(rulle_);

  WindowPlacement wp{0, 0, 747, 116, false};
  std::string sted;
  LoadWindow(wp, "OBJEKTVALGFORM", sted);
  hide();
  if (sted == "flytende") {
    main->addDockWidget(Qt::TopDockWidgetArea, this);
    setFloating(true);
    // Only the stored width is applied; the height is left as it is.
    resize(wp.width, height());
    PlasserInnside(this, wp.left, wp.top);
  } else {
    main->addDockWidget(Omraade(sted), this);
  }
  // Hidden again after docking, so the palette always starts hidden.
  hide();
}

TObjektValgForm::~TObjektValgForm() = default;

void TObjektValgForm::SettBrukbar(bool paa) {
  for (QToolButton* b : knapper_) b->setEnabled(paa);
}

void TObjektValgForm::savePlacement() {
  // Writes the names that Omraade reads back, or "flytende" for a floating palette.
  const std::string sted = isFloating() ? "flytende" : OmraadeNavn(main_->dockWidgetArea(this));
  SaveWindow(Vindusplass(this), "OBJEKTVALGFORM", sted);
}

void TObjektValgForm::closeEvent(QCloseEvent* e) {
  savePlacement();
  QDockWidget::closeEvent(e);
}
