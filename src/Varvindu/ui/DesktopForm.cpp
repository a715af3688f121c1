/*
 * Builds the "Snarveier" dock panel: a server frame on top, then five clickable folder labels and
 * a printer-setup button. The constructor creates the panel hidden and floating. Vis restores the
 * saved size and place, refreshes the servers and shows the panel. closeEvent saves the place
 * again under the same key. Clicks on the labels go through eventFilter, which turns a label's
 * position in Mapper into a path with MappeFor and opens that path on the platform, so the caption
 * order here must match MappeFor's case order.
 */
#include "Varvindu/ui/DesktopForm.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QMainWindow>
#include <QMouseEvent>
#include <QPageSetupDialog>
#include <QPrinter>
#include <QStandardPaths>
#include <QToolButton>
#include <QVBoxLayout>

#include "net/ui/Snarveier.h"

#include "app/hs_reg.h"
#include "app/ui/QtPlatform.h"
#include "app/ui/Vindusplass.h"
#include "Varvindu/ui/Kommandoer.h"

namespace {

// The captions in index order: caption i goes with case i of MappeFor and with the constructor's
// loop of five.
const char* const MappeTekster[] = {"Mine dokumenter", "Dokumenter", "PDF-mappe", "Skrivere", "Bitmap og bilder"};

}  // namespace

// Valid indices are 0 to 4; any other value returns an empty string.
std::string TDesktopForm::MappeFor(int i) {
  switch (i) {
    case 0: {
      // The user's documents folder of the desktop (xdg-user-dirs).
      const QString d = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
      return S(d.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::HomeLocation) : d);
    }
    case 1: return SolvantaPath("data\\docs");
    case 2: {
      // A non-empty stored value replaces the default export folder; an empty one falls back to
      // it.
      const std::string pdf = GetRegStr("PDF-mappe");
      return pdf.empty() ? SolvantaPath("export\\pdf") : pdf;
    }
    // This entry is a URL, not a folder, which is why eventFilter skips ForceDirectories for index
    // 3.
    case 3: return "http://localhost:631/printers/";  // the print system's printer list
    case 4: return SolvantaPath("images");
  }
  return {};
}

TDesktopForm::TDesktopForm(QMainWindow* main) : QDockWidget(main) {
  setObjectName("DesktopForm");
  setWindowTitle("Snarveier");
  setAllowedAreas(Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea);
  auto* innhold = new QWidget(this);
  auto* l = new QVBoxLayout(innhold);

  auto* servere = new QGroupBox("Servere", innhold);
  auto* sl = new QVBoxLayout(servere);
  Servere = new TFrameSrv(servere);
  sl->addWidget(Servere);
  l->addWidget(servere);

  auto* mapper = new QGroupBox("Mapper", innhold);
  mapper->setObjectName("FrameFolder");
  auto* ml = new QVBoxLayout(mapper);
  // Each label's events go through this form's eventFilter, and its place in Mapper is the index
  // that MappeFor receives.
  for (int i = 0; i < 5; ++i) {
    auto* lab = new QLabel(MappeTekster[i], mapper);
    lab->setObjectName(QString("MappeLabel%1").arg(i));
    lab->setCursor(Qt::PointingHandCursor);
    lab->setStyleSheet("color: #000080;");
    lab->installEventFilter(this);
    ml->addWidget(lab);
    Mapper.push_back(lab);
  }
  SpeedButton4 = new QToolButton(mapper);  // the frame's SpeedButton4
  SpeedButton4->setObjectName("SkriverKnapp");  // the panel has a SpeedButton4 of its own
  SpeedButton4->setText("Skriveroppsett ...");
  SpeedButton4->setToolTip("Oppsett av skriver og papir");
  connect(SpeedButton4, &QToolButton::clicked, this, [this] {
    // Each click runs a modal page setup dialog on a new printer object made for that click.
    QPrinter skriver;
    QPageSetupDialog dlg(&skriver, this);
    dlg.exec();
  });
  ml->addWidget(SpeedButton4);
  l->addWidget(mapper);
  l->addStretch();
  setWidget(innhold);
  setMinimumWidth(Bredde);
  // The panel is docked first and then made floating, so it starts as a free window that can later
  // be docked on the right; it stays hidden until Vis.
  main->addDockWidget(Qt::RightDockWidgetArea, this);
  setFloating(true);
  hide();
}

void TDesktopForm::Vis() {
  // These are only defaults; LoadWindow replaces them with the values stored under "DesktopForm",
  // if there are any.
  WindowPlacement wp{x(), y(), Bredde, 360, false};
  std::string diverse;
  LoadWindow(wp, "DesktopForm", diverse);
  if (isFloating()) {
    // Only the height comes from the stored place; the width is always forced back to Bredde.
    resize(Bredde, wp.height);
    // The first time: inside the main window's right edge.
    if (!PlasserSomLagret(this, "DesktopForm", wp))
      if (QWidget* hoved = parentWidget()) move(hoved->geometry().topRight() + QPoint(-Bredde - 24, 80));
  }
  // The server list is refreshed before the panel appears, so it is current when the user sees it.
  Servere->Oppdater();
  show();
  raise();
}

void TDesktopForm::savePlacement() {
  // The key matches the one Vis loads from, so the next Vis reopens at this place.
  SaveWindow(Vindusplass(this), "DesktopForm", "");
}

void TDesktopForm::closeEvent(QCloseEvent* e) {
  savePlacement();
  QDockWidget::closeEvent(e);
}

bool TDesktopForm::eventFilter(QObject* o, QEvent* e) {
  // The filter scans the labels in order; an object that is not in Mapper passes through
  // untouched.
  for (size_t i = 0; i < Mapper.size(); ++i) {
    QLabel* lab = Mapper[i];
    if (o != lab) continue;
    if (e->type() == QEvent::Enter || e->type() == QEvent::Leave) {
      QFont f = lab->font();
      // Bold on Enter and normal on Leave gives a hover highlight.
      f.setBold(e->type() == QEvent::Enter);
      lab->setFont(f);
    } else if (e->type() == QEvent::MouseButtonRelease &&
               static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) {
      const std::string mappe = MappeFor(static_cast<int>(i));
      if (i != 3) ForceDirectories(mappe);
      platform().ApneDokument(mappe);
    }
  }
  // This ends in the base filter rather than returning true here, so the labels still receive
  // their own events.
  return QDockWidget::eventFilter(o, e);
}
