/*
 * Shows the print engine's page procedure in a dock window and prints it or saves it as PDF. A
 * paint box inside a scroll area reruns PrintPreView on the shared preview QtTegneFlate on every
 * paint, after pointing PrintCanvas at it, clearing PrintOutPut and calling ResetView. Left clicks
 * go to HitMouseDown, and right clicks open the pop-up menu. One instance is made on first use by
 * PrintForm(), under the owner that InstallPrintForm stores, and the engine's hooks reach VisSide
 * and SkrivUt through it.
 */
#include "output/ui/PrintForm.h"

#include <algorithm>

#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QMainWindow>
#include <QFileDialog>
#include <QMenu>
#include <QMouseEvent>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QScreen>
#include <QScrollArea>
#include <QWindow>
#include <exception>

#include "app/hs_reg.h"
#include "app/platform.h"
#include "app/textfil.h"
#include "app/ui/QtPlatform.h"
#include "app/ui/Vindusplass.h"
#include "output/ui/PdfUtskrift.h"
#include "output/ui/QtTegneFlate.h"
#include "output/utskrift.h"

namespace {

// Goes null when the form is deleted, so the next PrintForm() call builds a new one.
QPointer<TPrintForm> gForm;
// Set by InstallPrintForm. Until then a new form has no parent.
QPointer<QWidget> gOwner;

// The page on screen; every paint draws the whole page procedure again.
class TPaintBox : public QWidget {
 public:
  // The form outlives the box: the box is a child of the scroll area, and the scroll area is a
  // child of the form.
  TPaintBox(TPrintForm* form, QWidget* parent) : QWidget(parent), form_(form) {
    setObjectName("PaintBox");
    setCursor(Qt::CrossCursor);
    // Each paint fills the whole rect white first, so Qt need not clear the background.
    setAttribute(Qt::WA_OpaquePaintEvent);
  }

 protected:
  // Order matters. The painter is attached and the engine globals are set before drawing. The
  // painter is detached before `p` is destroyed. VisSidetall then reads the page count that the
  // procedure left.
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    QtTegneFlate* flate = form_->flate();
    flate->Attach(&p);
    PrintCanvas = flate;
    PrintOutPut = false;
    ResetView();
    // A procedure that never sets SideAntall counts as one page.
    SideAntall = 1;
    // A page procedure that throws is only logged. The painter is still detached and the title
    // still updated.
    try {
      if (PrintPreView) PrintPreView();
    } catch (const std::exception& e) {
      LogLine(std::string("FEIL: forhåndsvisningen kunne ikke tegne siden: ") + e.what());
    }
    flate->Attach(nullptr);
    form_->VisSidetall();
  }

  void mousePressEvent(QMouseEvent* e) override {
    if (e->button() == Qt::RightButton) {
      form_->meny()->popup(e->globalPosition().toPoint());
      return;
    }
    if (e->button() != Qt::LeftButton) return;
    PrintCanvas = form_->flate();
    PrintOutPut = false;
    ResetView();
    const Qt::KeyboardModifiers m = e->modifiers();
    // ssLeft is always set, because only a left press gets this far.
    const int shift = (m & Qt::ShiftModifier ? ssShift : 0) | (m & Qt::AltModifier ? ssAlt : 0) |
                      (m & Qt::ControlModifier ? ssCtrl : 0) | ssLeft;
    const QPoint pos = e->position().toPoint();
    // Coordinates are made relative to the page origin that ResetView set in PView. For example, a
    // click at (120, 80) with PView.Left 20 and PView.Top 10 arrives as (100, 70).
    if (HitMouseDown) HitMouseDown(mbLeft, shift, pos.x() - PView.Left, pos.y() - PView.Top);
    // The client may have changed the page size (rotation) as well as the page.
    form_->OppdaterStorrelse();
    // Repaints, because the click may have changed what the page shows.
    update();
  }

 private:
  TPrintForm* form_;
};

}  // namespace

TPrintForm::TPrintForm(QWidget* owner) : QDockWidget(owner) {
  setObjectName("PrintForm");
  setWindowTitle("Forhåndsvisning");
  // Closing only hides the form, so gForm stays valid and the zoom and page number survive.
  setAttribute(Qt::WA_DeleteOnClose, false);
  // The preview canvas has no page size of its own and is drawn at 96 dpi.
  flate_ = std::make_unique<QtTegneFlate>(false, 0, 0, 96);

  scroll_ = new QScrollArea(this);
  setWidget(scroll_);
  scroll_->setObjectName("ScrollBox");
  scroll_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  scroll_->setBackgroundRole(QPalette::Dark);
  paintBox_ = new TPaintBox(this, scroll_);
  scroll_->setWidget(paintBox_);
  // The box keeps the fixed size from OppdaterStorrelse, and the scroll area scrolls instead of
  // shrinking it.
  scroll_->setWidgetResizable(false);

  meny_ = new QMenu(this);
  meny_->setObjectName("PopupMenu");
  auto add = [this](QMenu* m, const char* name, const QString& text, auto slot) {
    QAction* a = m->addAction(text);
    a->setObjectName(name);
    connect(a, &QAction::triggered, this, slot);
    return a;
  };
  add(meny_, "Oppdater", "Oppdater", [this] { paintBox_->update(); });
  add(meny_, "Utskrift", "Utskrift", [this] {
    SkrivUt();
    VisSide();
  });
  // A page procedure of several pages: one page at a time, PgDn and PgUp
  // as in a reader.
  QAction* neste = add(meny_, "NesteSide", "Neste side", [this] { BlaSide(1); });
  QAction* forrige = add(meny_, "ForrigeSide", "Forrige side", [this] { BlaSide(-1); });
  neste->setShortcut(QKeySequence(Qt::Key_PageDown));
  forrige->setShortcut(QKeySequence(Qt::Key_PageUp));
  // Added to the dock itself so that PgDn and PgUp work while the window has focus, not only while
  // the menu is open.
  addAction(neste);
  addAction(forrige);
  QMenu* zoom = meny_->addMenu("Zoom");
  zoom->setObjectName("Zoom");
  add(zoom, "ZoomInn", "Zoom in", [this] { ZoomInn(); OppdaterStorrelse(); });
  add(zoom, "ZoomUt", "Zoom ut", [this] { ZoomUt(); OppdaterStorrelse(); });
  add(zoom, "HeleSiden", "Hele siden", [this] {
    // Falls back to the platform's screen size when the window is not on a screen yet.
    ZoomHeleSiden(screen() ? screen()->geometry().height() : platform().ScreenHeight());
    OppdaterStorrelse();
  });
  add(zoom, "Sidebredde", "Sidebredde", [this] {
    ZoomSidebredde(screen() ? screen()->geometry().width() : platform().ScreenWidth());
    OppdaterStorrelse();
  });
  add(meny_, "Roter", "Roter", [this] { Roter(); OppdaterStorrelse(); });
  meny_->addSeparator();
  add(meny_, "LagreSomPDF", "Lagre som PDF ...", [this] { LagreSomPDF(); });
  setContextMenuPolicy(Qt::NoContextMenu);

  // Only a positive stored zoom replaces the default ZoomSize.
  if (GetRegInt("PreViewZoom") > 0) ZoomSize = GetRegInt("PreViewZoom");
  RotatedView = GetRegBoolean("RotatedView");
  // Registers flate_ with the engine. The destructor unregisters it before flate_ goes.
  SetPreviewCanvas(flate_.get());

  // Floating at first; dragged onto the main window it docks there.
  TilEier();
  hide();
  // These are the defaults, 554 x 392 at the origin, that LoadWindow may replace with the stored
  // placement.
  WindowPlacement wp{0, 0, 554, 392, false};
  std::string diverse;
  LoadWindow(wp, "UTSKRIFTFORM", diverse);
  resize(wp.width, wp.height);
  PlasserSomLagret(this, "UTSKRIFTFORM", wp);
  // Sizes the paint box for the zoom and rotation just loaded.
  OppdaterStorrelse();
}

TPrintForm::~TPrintForm() {
  lagreplassering();
  // The zoom is written under the STANDARD section. The current section is restored afterwards so
  // that later registry writes go where they did before.
  const std::string saved = StdSec;
  StdSec = "STANDARD";
  SetRegInt("PreViewZoom", ZoomSize);
  StdSec = saved;
  // Runs before the member flate_ is destroyed, so the engine holds no pointer to a dead canvas.
  SetPreviewCanvas(nullptr);
}

void TPrintForm::lagreplassering() {
  SaveWindow(Vindusplass(this), "UTSKRIFTFORM", "");
}

// The form only hides on close, so the placement is saved here as well as in the destructor.
void TPrintForm::closeEvent(QCloseEvent* e) {
  lagreplassering();
  QDockWidget::closeEvent(e);
}

void TPrintForm::TilEier() {
  // Keeps the current window flags, so the form stays a floating window and is not turned into a
  // plain child.
  if (parentWidget() != gOwner) setParent(gOwner, windowFlags());
  // Docks only when the owner is a QMainWindow and the form is not already in one of its dock
  // areas. Otherwise it is just reparented.
  if (auto* hoved = qobject_cast<QMainWindow*>(gOwner.data()); hoved && hoved->dockWidgetArea(this) == Qt::NoDockWidgetArea)
    hoved->addDockWidget(Qt::RightDockWidgetArea, this);
  setFloating(true);
}

void TPrintForm::OppdaterStorrelse() {
  PrintCanvas = flate_.get();
  PrintOutPut = false;
  // With the preview canvas as target, ResetView sets PaintBoxWidth and PaintBoxHeight for the
  // current zoom and rotation.
  ResetView();
  if (paintBox_->size() != QSize(PaintBoxWidth, PaintBoxHeight))
    paintBox_->setFixedSize(PaintBoxWidth, PaintBoxHeight);
  paintBox_->update();
}

void TPrintForm::BlaSide(int retning) {
  // Stays within 0 to SideAntall - 1. For example, with 3 pages on the last page (SideNr 2), +1
  // gives clamp(3, 0, 2) = 2. With no pages the bound is 0.
  SideNr = std::clamp(SideNr + retning, 0, std::max(0, SideAntall - 1));
  paintBox_->update();
}

void TPrintForm::VisSidetall() {
  // Called after every paint. If the procedure now has fewer pages, the next paint shows its last
  // page.
  if (SideNr >= SideAntall) {
    // The page procedure has fewer pages now: its last one.
    SideNr = std::max(0, SideAntall - 1);
    paintBox_->update();
  }
  // With SideNr 1 of 3 pages the title reads "side 2 av 3".
  const QString tittel = SideAntall > 1 ? QString("Forhåndsvisning - side %1 av %2").arg(SideNr + 1).arg(SideAntall)
                                        : QString("Forhåndsvisning");
  // Compared first, so that a paint does not trigger a title change every time.
  if (windowTitle() != tittel) setWindowTitle(tittel);
  for (const char* navn : {"NesteSide", "ForrigeSide"})
    if (QAction* a = findChild<QAction*>(navn)) a->setVisible(SideAntall > 1);
}

void TPrintForm::VisSide() {
  OppdaterStorrelse();
  // Asked for from a modal window (the test page of the system
  // information): behind it the preview would take no clicks. It floats in
  // front as that window's own until the window closes.
  auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget());
  // Reparents only when the form is not already the modal window's own and does not contain it.
  if (modal && parentWidget() != modal && !isAncestorOf(modal)) {
    // Keeps the current position if the form already floats on screen. Otherwise it goes 8 px to
    // the right of the modal window's top-right corner.
    const QPoint her = isVisible() && isFloating() ? pos() : modal->geometry().topRight() + QPoint(8, 0);
    setFloating(true);
    setParent(modal, windowFlags());
    // Known as the modal window's own before it shows, or it shows blocked.
    create();
    if (QWindow* w = windowHandle()) w->setTransientParent(modal->windowHandle());
    move(her);
    // Fires once. Reparenting hides a widget, so the position and visibility are taken first and
    // restored after the return to the owner.
    connect(modal, &QDialog::finished, this, [this] {
      const bool synlig = isVisible();
      const QPoint her = pos();
      TilEier();
      move(her);
      setVisible(synlig);
    }, Qt::SingleShotConnection);
  }
  show();
  raise();
  activateWindow();
}

void TPrintForm::SkrivUt() {
  const QList<QPrinterInfo> skrivere = QPrinterInfo::availablePrinters();
  // With no printer, the user is only told, and SideNr and PrinterTitle stay as they are.
  if (skrivere.isEmpty()) {
    platform().MessageBox("Utskrift",
                          "Det er ingen skriver installert på denne maskinen.\n"
                          "Bruk \"Lagre som PDF ...\" i menyen i forhåndsvisningen (høyreklikk på "
                          "siden) for å lagre siden som en PDF-fil.");
    return;
  }
  QPrinter printer(QPrinter::HighResolution);
  const int indeks = GetRegInt("Skriver_Index");
  // The stored printer index is used only while it is within the current printer list. Otherwise
  // the printer keeps its default.
  if (indeks >= 0 && indeks < skrivere.size()) printer.setPrinterName(skrivere[indeks].printerName());
  printer.setPageSize(QPageSize(QPageSize::A4));
  printer.setPageOrientation(GetRegBoolean("RotatedView") ? QPageLayout::Landscape : QPageLayout::Portrait);
  // With Skriver_VisDialog = 1 no dialog is shown. A cancelled dialog returns at once and leaves
  // PrinterTitle set.
  DirectPrint = GetRegInt("Skriver_VisDialog") == 1;
  if (!DirectPrint) {
    QPrintDialog dialog(&printer, this);
    dialog.setWindowTitle("Skriv ut");
    if (dialog.exec() != QDialog::Accepted) return;
  }
  // The page procedure draws in the orientation actually chosen in the dialog.
  RotatedView = printer.pageLayout().orientation() == QPageLayout::Landscape;
  if (!PrinterTitle.empty()) printer.setDocName(Q(PrinterTitle));
  // Full page makes drawing coordinates start at the paper's corner and printer.width()/height()
  // the whole sheet.
  printer.setFullPage(true);
  QPainter painter;
  if (!painter.begin(&printer)) {
    platform().MessageBox("FEIL", "Kan ikke opprette nytt printcanvas");
  } else {
    QtTegneFlate flate(true, printer.width(), printer.height(), printer.resolution());
    // Every page; the first tells how many there are.
    const int vist = SideNr;
    for (int side = 0; side < SideAntall; ++side) {
      // A failed page feed stops printing. The pages already drawn are still ended and sent.
      if (side > 0 && !printer.newPage()) break;
      SideNr = side;
      flate.Attach(&painter);
      TegnSide(flate);
      flate.Attach(nullptr);
    }
    SideNr = vist;
    painter.end();
    LogLine("Utskrift sendt til " + S(printer.printerName()));
  }
  // The title is used for one print job only. The targets are reset so that the next repaint draws
  // to the preview again.
  PrinterTitle.clear();
  PrintCanvas = flate_.get();
  PrintOutPut = false;
}

bool TPrintForm::LagrePDF(const QString& path) {
  std::string feil;
  if (!SkrivPDF(S(path), feil)) {
    platform().MessageBox("FEIL", feil);
    return false;
  }
  return true;
}

void TPrintForm::LagreSomPDF() {
  const QString forslag =
      Q(StandardPDFMappe() + PDFFilnavn(PrinterTitle.empty() ? "utskrift" : PrinterTitle) + ".pdf");
  QString path = QFileDialog::getSaveFileName(this, "Lagre som PDF", forslag, "PDF-filer (*.pdf)");
  if (path.isEmpty()) return;
  // "plan" becomes "plan.pdf", while "Plan.PDF" is kept as it is.
  if (!path.endsWith(".pdf", Qt::CaseInsensitive)) path += ".pdf";
  LagrePDF(path);
}

void InstallPrintForm(QWidget* owner) {
  // Must run before the first PrintForm() call, or that form is created without the owner.
  gOwner = owner;
  // The hooks create the form on first use.
  ShowPreviewHook = [] { PrintForm()->VisSide(); };
  PrintPageHook = [] { PrintForm()->SkrivUt(); };
}

TPrintForm* PrintForm() {
  if (!gForm) gForm = new TPrintForm(gOwner);
  return gForm;
}
