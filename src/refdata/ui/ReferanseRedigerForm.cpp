/*
 * Gives each reference file type its own editor window, which shows the window's grid_ through
 * TReferanseGridModell in a QTableView. Hent1Click loads the file into grid_ with HentReferanseFil
 * and refreshes the model; edits go through setData into grid_ and set endret_. Lagre first asks
 * about cells that do not read as numbers and about data that would be lost, then writes with
 * LagreReferanseFil and shows the grid as read back. The window's ReferanseFilSort decides whether
 * it gets flange header fields, movable rows, shortcuts and row commands. VisReferanseRedigering
 * keeps one window per type; a program-initiated show reloads the file, and closing offers to save
 * and stores the geometry and column widths.
 */
#include "refdata/ui/ReferanseRedigerForm.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QStatusBar>
#include <QTableView>
#include <QVBoxLayout>

#include "app/hs_reg.h"
#include "app/Felles.h"
#include "app/platform.h"
#include "app/trygglagring.h"
#include "app/ui/QtPlatform.h"
#include "app/ui/Vindusplass.h"
#include "refdata/tabeller.h"

namespace {

// The grid's component name and the caption before a file is loaded.
struct Visning {
  // Object name given to the QTableView.
  const char* grid;
  // Window caption used until a file is loaded.
  const char* tittel;
};
// Indexed by ReferanseFilType cast to int, so the entries must follow that enum's order.
const Visning Visninger[AntallReferanseFilTyper] = {
    {"MaterialGrid", "Materialer"},   {"VeskeGrid", "Vesker"},       {"SveiseGrid", "Sveisemaskiner"},
    {"TappestedGrid", "Tappesteder"}, {"UtstyrGrid", "Utstyr"},      {"GjengeGrid", "Rørgjenger"},
    {"FlenseGrid", "Flenser"},        {"ReferanseGrid", "Referanser"},
};

const QColor UgyldigFarge(255, 205, 205);

// A function-local static holds the callback set by SettEtterLagring. It stays empty until that
// call, and Lagre checks it before calling.
std::function<void()>& EtterLagring() {
  static std::function<void()> f;
  return f;
}

}  // namespace

// ---- model ----------------------------------------------------------------

QVariant TReferanseGridModell::data(const QModelIndex& i, int role) const {
  if (!i.isValid()) return {};
  // View rows are 0-based and grid_ rows 1-based, so view row 0 reads grid_ row 1.
  const int rad = i.row() + 1;
  switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole: return Q(grid_.Celle(rad, i.column()));
    case Qt::BackgroundRole:
      // Cells that grid_ cannot read as a number get a light red background and a tooltip; other
      // cells keep the view's defaults.
      if (grid_.UgyldigTall(rad, i.column())) return UgyldigFarge;
      break;
    case Qt::ToolTipRole:
      if (grid_.UgyldigTall(rad, i.column()))
        return QString("Ikke et tall: programmet leser denne verdien som 0");
      break;
    default: break;
  }
  return {};
}

bool TReferanseGridModell::setData(const QModelIndex& i, const QVariant& v, int role) {
  if (!i.isValid() || role != Qt::EditRole) return false;
  grid_.SettCelle(i.row() + 1, i.column(), S(v.toString()));
  emit dataChanged(i, i);
  // Always room to add below the last entry.
  const int onsket = std::max(MinDataRader, grid_.BrukteRader() + LedigeRader);
  if (onsket > grid_.DataRader()) {
    // The row range is inclusive, DataRader() to onsket - 1. grid_ must grow between begin and end
    // so the view's row count stays in step with the grid.
    beginInsertRows({}, grid_.DataRader(), onsket - 1);
    grid_.SikreLedigeRader();
    endInsertRows();
  }
  return true;
}

QVariant TReferanseGridModell::headerData(int section, Qt::Orientation o, int role) const {
  if (role != Qt::DisplayRole) return {};
  if (o == Qt::Horizontal) return Q(grid_.Tittel(section));
  // The vertical header shows 1-based numbers that match grid_ rows.
  return section + 1;
}

Qt::ItemFlags TReferanseGridModell::flags(const QModelIndex& i) const {
  return QAbstractTableModel::flags(i) | Qt::ItemIsEditable;
}

// ---- window ---------------------------------------------------------------

TReferanseRedigerForm::TReferanseRedigerForm(ReferanseFilType type, QWidget* parent)
    : QMainWindow(parent, Qt::Window), grid_(ReferanseSort(type)) {
  const ReferanseFilSort& s = grid_.Sort();
  const Visning& v = Visninger[static_cast<int>(type)];
  setObjectName(s.vindu);
  setWindowTitle(v.tittel);

  auto* midt = new QWidget(this);
  auto* lay = new QVBoxLayout(midt);
  lay->setContentsMargins(4, 4, 4, 4);
  // Only sorts with flensinfo get the Standard and Navn fields; the other methods test standard_
  // before touching either field.
  if (s.flensinfo) {
    auto* topp = new QHBoxLayout;
    standard_ = new QLineEdit(midt);
    standard_->setObjectName("FlensStandard");
    navn_ = new QLineEdit(midt);
    navn_->setObjectName("FlensNavn");
    topp->addWidget(new QLabel("Standard:", midt));
    topp->addWidget(standard_, 1);
    topp->addWidget(new QLabel("Navn:", midt));
    topp->addWidget(navn_, 2);
    lay->addLayout(topp);
    // textEdited fires for user typing only, not for setText, so filling these fields after a load
    // or save does not mark the window changed.
    for (QLineEdit* e : {standard_, navn_}) connect(e, &QLineEdit::textEdited, this, [this] { endret_ = true; });
  }
  modell_ = new TReferanseGridModell(grid_, this);
  view_ = new QTableView(midt);
  view_->setObjectName(v.grid);
  view_->setModel(modell_);
  view_->setTabKeyNavigation(true);
  view_->horizontalHeader()->setSectionsMovable(false);
  view_->verticalHeader()->setDefaultSectionSize(view_->fontMetrics().height() + 6);
  if (s.flyttRader) {
    // Dragging a row header moves the entry; the header itself stays in order.
    QHeaderView* h = view_->verticalHeader();
    h->setSectionsMovable(true);
    // The header section is moved back with signals blocked so it does not re-enter this slot;
    // only grid_ moves. For example, dragging row 3 to the top gives fra 2 and til 0, so
    // FlyttRad(3, 1) runs.
    connect(h, &QHeaderView::sectionMoved, this, [this, h](int, int fra, int til) {
      h->blockSignals(true);
      h->moveSection(til, fra);
      h->blockSignals(false);
      grid_.FlyttRad(fra + 1, til + 1);
      endret_ = true;
      modell_->Oppdater();
      view_->setCurrentIndex(modell_->index(til, 0));
    });
  }
  connect(modell_, &QAbstractItemModel::dataChanged, this, [this] { endret_ = true; });
  lay->addWidget(view_, 1);
  setCentralWidget(midt);
  status_ = new QLabel(this);
  status_->setObjectName("Status");
  statusBar()->addWidget(status_, 1);

  // Menus.
  auto handling = [this](QMenu* m, const char* navn, const QString& tekst, const char* tast, auto slot) {
    QAction* a = m->addAction(tekst);
    a->setObjectName(navn);
    if (tast) a->setShortcut(QKeySequence(tast));
    connect(a, &QAction::triggered, this, slot);
    return a;
  };
  QMenu* fil = menuBar()->addMenu("Fil");
  fil->setObjectName("Fil1");
  handling(fil, "Hent1", "Hent", s.snarveier ? "Ctrl+O" : nullptr, [this] { Hent1Click(); });
  handling(fil, "Lagre1", "Lagre", s.snarveier ? "Ctrl+S" : nullptr, [this] { Lagre1Click(); });
  handling(fil, "Lagresom1", s.lagreSomTekst, nullptr, [this] { Lagresom1Click(); });
  if (s.flensinfo) {
    handling(fil, "Lagny1", "Lag ny", nullptr, [this] { Lagny1Click(); });
    // FlensRapport may be null. The item is enabled or disabled each time the menu opens, and the
    // slot checks again before calling.
    QAction* rapport = handling(fil, "Rapport1", "Rapport", "Ctrl+P", [this] {
      if (FlensRapport) FlensRapport(grid_);
    });
    connect(fil, &QMenu::aboutToShow, this, [rapport] { rapport->setEnabled(FlensRapport != nullptr); });
  }
  fil->addSeparator();
  handling(fil, "Lukk1", "Lukk", s.snarveier ? "Ctrl+Q" : nullptr, [this] { close(); });
  if (s.radKommandoer) {
    QMenu* red = menuBar()->addMenu("Rediger");
    red->setObjectName("Rediger1");
    handling(red, "Settinnlinje1", "Sett inn linje", "Shift+Ins", [this] { Settinnlinje1Click(); });
    handling(red, "Slettlinje1", "Slett linje", "Shift+Del", [this] { Slettlinje1Click(); });
  }

  // Column widths from the settings, 100 where none is stored.
  SetStdSec(s.gridSeksjon);
  for (int c = 0; c < grid_.Kolonner(); ++c) {
    // Nothing stored: 100 pixels, or as wide as the title so that it can be read.
    int w = GetRegInt("COLWIDTH_" + std::to_string(c));
    // A stored width of 0 or less counts as none. For example, with nothing stored and a title
    // hint of 130, the width is max(100, 130) = 130.
    view_->setColumnWidth(c, w > 0 ? w : std::max(100, view_->horizontalHeader()->sectionSizeHint(c)));
  }
  ResetStdSec();

  // These defaults apply when LoadWindow finds nothing stored; the loaded width and height size
  // the window before PlasserSomLagret places it.
  WindowPlacement wp{60, 60, 760, 480, false};
  std::string diverse;
  LoadWindow(wp, s.vindu, diverse);
  resize(wp.width, wp.height);
  PlasserSomLagret(this, s.vindu, wp);
}

void TReferanseRedigerForm::Status(const QString& tekst) { status_->setText(tekst); }

int TReferanseRedigerForm::AktivRad() const {
  const QModelIndex i = view_->currentIndex();
  // With no current cell, row commands act on row 1.
  return i.isValid() ? i.row() + 1 : 1;
}

void TReferanseRedigerForm::Hent1Click() {
  // The model, header fields, endret_ and caption are refreshed even when loading fails, so the
  // window then shows whatever grid_ holds.
  const bool ok = HentReferanseFil(grid_);
  const std::string& fil = grid_.Fil();
  modell_->Oppdater();
  if (standard_) {
    standard_->setText(Q(FlensStandard));
    navn_->setText(Q(FlensNavn));
  }
  endret_ = false;
  // The caption names the file the editor shows and saves to.
  setWindowTitle(Q(ReferanseTittel(grid_)));
  if (!ok) {
    Status("Kan ikke åpne " + Q(fil));
    return;
  }
  QString tekst = QString("%1 oppføringer i %2").arg(grid_.BrukteRader()).arg(Q(fil));
  // Reports fields that were read without a matching column and are kept for the save.
  if (const int n = grid_.BevarteElementer()) tekst += QString(" (%1 felt uten kolonne beholdes)").arg(n);
  if (ErSkrivebeskyttet(LenkeMal(fil))) tekst += " (skrivebeskyttet: bruk \"Lagre som\")";
  Status(tekst);
}

bool TReferanseRedigerForm::Lagre(const std::string& fil) {
  // A cell being typed in counts.
  if (QWidget* f = QApplication::focusWidget(); f && view_->isAncestorOf(f) && f != view_) view_->setFocus();
  if (standard_) {
    // The header fields are copied into the globals before saving, so the save writes what is
    // typed.
    FlensStandard = S(standard_->text());
    FlensNavn = S(navn_->text());
  }
  const auto feil = grid_.UgyldigeTall();
  if (!feil.empty()) {
    // Only the first bad cell is named, and it is selected again if the user declines.
    const auto& f = feil.front();
    const std::string celle = grid_.Celle(f.rad, f.kol);
    // What the program will read instead: decimal columns by the number rule, whole numbers as 0.
    const bool desimal = grid_.Sort().typer[static_cast<size_t>(f.kol)] == KolonneType::Desimal;
    std::string sporsmal = "Rad " + std::to_string(f.rad) + ", kolonne \"" + grid_.Tittel(f.kol) + "\": \"" +
                           celle + "\" er ikke et tall som programmet kan lese slik det står";
    if (feil.size() > 1) sporsmal += " (og " + std::to_string(feil.size() - 1) + " celle(r) til)";
    // A whole-number column reads as 0. A decimal column shows StrToDouble's reading of the text,
    // formatted by DoubleToStr.
    sporsmal += ".\nProgrammet leser det som " + (desimal ? DoubleToStr(0, 0, StrToDouble(celle)) : std::string("0")) +
                ". Lagre likevel?";
    // The default answer is No, so an accidental confirm does not save.
    if (!platform().AskJaNei(sporsmal, false)) {
      view_->setCurrentIndex(modell_->index(f.rad - 1, f.kol));
      Status("Ikke lagret");
      return false;
    }
  }
  if (const auto tap = grid_.Tap(); !tap.empty()) {
    std::string sporsmal = "Dette ble lest fra filen, men blir ikke lagret:\n";
    // At most 8 lost items are listed; with 11 items, 8 are shown followed by "(og 3 til)".
    for (size_t i = 0; i < tap.size() && i < 8; ++i) sporsmal += "  " + tap[i] + "\n";
    if (tap.size() > 8) sporsmal += "  (og " + std::to_string(tap.size() - 8) + " til)\n";
    sporsmal += "Lagre likevel?";
    if (!platform().AskJaNei(sporsmal, false)) {
      Status("Ikke lagret");
      return false;
    }
  }
  // mal is used only for the error text; an empty fil tells LagreReferanseFil to save to grid_'s
  // own file.
  const std::string mal = fil.empty() ? grid_.Fil() : fil;
  std::string grunn;
  const LagreUtfall u = LagreReferanseFil(grid_, fil, &grunn);
  if (u != LagreUtfall::Lagret) {
    const std::string tekst = LagreFeilTekst(u, mal, grunn);
    platform().MessageBox("FEIL", tekst);
    Status(Q(tekst));
    return false;
  }
  // The grid holds the saved file again (read back by the save).
  modell_->Oppdater();
  if (standard_) {
    standard_->setText(Q(FlensStandard));
    navn_->setText(Q(FlensNavn));
  }
  endret_ = false;
  setWindowTitle(Q(ReferanseTittel(grid_)));
  Status("Lagret " + Q(grid_.Fil()));
  // The callback runs only after a successful save, and only for sorts with `last` set.
  if (grid_.Sort().last && EtterLagring()) EtterLagring()();
  return true;
}

bool TReferanseRedigerForm::Lagre1Click() {
  // No file yet (none was ever loaded): the user names one.
  if (grid_.Fil().empty()) {
    Lagresom1Click();
    // Returns true only if grid_ has a file name afterwards; cancelling the dialog leaves it
    // empty, so the result is false.
    return !grid_.Fil().empty();
  }
  return Lagre({});
}

bool TReferanseRedigerForm::LagreSom(const std::string& fil) { return Lagre(fil); }

void TReferanseRedigerForm::Lagresom1Click() {
  // The dialog opens in the folder given by SolvantaPath("xml"), and ".xml" is added when the user
  // types no suffix.
  QFileDialog dlg(this, "Lagre som", Q(SolvantaPath("xml")));
  dlg.setAcceptMode(QFileDialog::AcceptSave);
  dlg.setNameFilters({"XML-filer (*.xml)", "Alle filer (*)"});
  dlg.setDefaultSuffix("xml");
  if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return;
  LagreSom(S(dlg.selectedFiles().first()));
}

void TReferanseRedigerForm::Lagny1Click() {
  endret_ = true;
  // Replaces the grid with the built-in flange table and marks it changed; nothing is written
  // until the user saves.
  grid_.LagNyFlens();
  modell_->Oppdater();
  Status("Fylt fra den innebygde flensetabellen (ikke lagret)");
}

void TReferanseRedigerForm::Settinnlinje1Click() {
  endret_ = true;
  const QModelIndex i = view_->currentIndex();
  // The new row goes at the current row, or row 1. The selection returns to the same view
  // position, clamped to 0 when nothing was current.
  grid_.SettInnRad(AktivRad());
  modell_->Oppdater();
  view_->setCurrentIndex(modell_->index(std::max(i.row(), 0), std::max(i.column(), 0)));
}

void TReferanseRedigerForm::Slettlinje1Click() {
  endret_ = true;
  const QModelIndex i = view_->currentIndex();
  // Same selection handling as inserting; the deleted row is the current row, or row 1.
  grid_.SlettRad(AktivRad());
  modell_->Oppdater();
  view_->setCurrentIndex(modell_->index(std::max(i.row(), 0), std::max(i.column(), 0)));
}

void TReferanseRedigerForm::showEvent(QShowEvent* e) {
  QMainWindow::showEvent(e);
  // Spontaneous show events come from the window system, such as restoring from minimised. Only a
  // show() from the program reloads, so restoring keeps unsaved edits.
  if (!e->spontaneous()) Hent1Click();
}

void TReferanseRedigerForm::closeEvent(QCloseEvent* e) {
  const ReferanseFilSort& s = grid_.Sort();
  // The next showing loads the file again: ask before edits are dropped.
  if (QWidget* f = QApplication::focusWidget(); f && view_->isAncestorOf(f) && f != view_) view_->setFocus();
  // The default answer is Yes. If the user says Yes and the save fails or is cancelled, the close
  // is refused; answering No drops the edits.
  if (endret_ && platform().AskJaNei("Lagre endringene i " + grid_.Fil() + "?", true) && !Lagre1Click()) {
    e->ignore();
    return;
  }
  endret_ = false;
  SaveWindow(Vindusplass(this, isMaximized()), s.vindu, "");
  SetStdSec(s.gridSeksjon);
  // Column widths are stored under the sort's own settings section, matching the keys the
  // constructor reads.
  for (int c = 0; c < grid_.Kolonner(); ++c) SetRegInt("COLWIDTH_" + std::to_string(c), view_->columnWidth(c));
  ResetStdSec();
  QMainWindow::closeEvent(e);
}

void SettEtterLagring(std::function<void()> f) { EtterLagring() = std::move(f); }

TReferanseRedigerForm* VisReferanseRedigering(ReferanseFilType type, QWidget* parent) {
  // QPointer becomes null when its window is deleted, so a destroyed editor is created again on
  // the next call.
  static QPointer<TReferanseRedigerForm> vinduer[AntallReferanseFilTyper];
  QPointer<TReferanseRedigerForm>& v = vinduer[static_cast<int>(type)];
  if (!v) v = new TReferanseRedigerForm(type, parent);
  // An editor already open keeps what is typed in it: it only comes to the
  // front (out of the task bar when minimised). A hidden one loads its file
  // as it is shown.
  if (v->isMinimized()) v->setWindowState(v->windowState() & ~Qt::WindowMinimized);
  v->show();
  v->raise();
  v->activateWindow();
  return v;
}

void VisMaterialEditor(QWidget* p) { VisReferanseRedigering(ReferanseFilType::Materialer, p); }
void VisVeskeEditor(QWidget* p) { VisReferanseRedigering(ReferanseFilType::Vesker, p); }
void VisSveiseEditor(QWidget* p) { VisReferanseRedigering(ReferanseFilType::Sveisemaskiner, p); }
void VisTappestedEditor(QWidget* p) { VisReferanseRedigering(ReferanseFilType::Tappesteder, p); }
void VisUtstyrEditor(QWidget* p) { VisReferanseRedigering(ReferanseFilType::Utstyr, p); }
void VisGjengeEditor(QWidget* p) { VisReferanseRedigering(ReferanseFilType::Gjenger, p); }
void VisFlensEditor(QWidget* p) { VisReferanseRedigering(ReferanseFilType::Flenser, p); }
void VisReferanseEditor(QWidget* p) { VisReferanseRedigering(ReferanseFilType::Referanser, p); }
