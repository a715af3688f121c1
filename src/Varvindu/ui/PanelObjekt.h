#pragma once
// The component panel of the main window: on the left `Venstrepanel` with the
// fixed part (type, material, diameter, wall series, run name, pipe number,
// picture) and the twelve type panels, a divider `BevelDivider`, and on the
// right `KalkPageControl` with the calculation pages. Every control carries
// its component name as objectName. The panel holds no rule: it shows what
// Varvindu/Feltregler.h and Varvindu/Kalkside.h give and hands every change
// there (which stores the record and runs the editor's LagKalk).
//
// The editor calls FyllPanel() from its EditorVisning::FyllPanel and
// oppdater() from EditorVisning::VisResultater. TObjektPanelVisning does
// exactly that for a panel shown without the main window.
#include <QString>
#include <QWidget>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "Varvindu/Varvindu.h"

class QCheckBox;
class QComboBox;
class QFrame;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QToolButton;

class TObjektPanel : public QWidget {
  Q_OBJECT
 public:
  // `medRorStrekk`: show the run name box here (false when the main window
  // keeps its own RorStrekkEdit).
  explicit TObjektPanel(QWidget* parent = nullptr, bool medRorStrekk = true);
  ~TObjektPanel() override;

  // ComboTypeChange without its LagKalk: fills every box from ValgtObjekt.
  void FyllPanel();
  // oppdater: the pages offered and every result label.
  void oppdater();

  QTabWidget* kalkPageControl() const { return sider_; }
  // A control by its component name (nullptr when there is none).
  template <typename T>
  T* Kontroll(const char* navn) const {
    return findChild<T*>(QString::fromLatin1(navn));
  }
  // The tab of page `navn` is shown.
  bool SideVist(const char* navn) const;
  // Shows page `navn` (tests and screenshots).
  void VisSide(const char* navn);

 signals:
  // A text the drawing shows changed (item texts, marks, pipe numbers).
  void tegningEndret();

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  // building
  void LagVenstre(QWidget* venstre);
  void LagTypePaneler(QWidget* eier, QGridLayout* g, int rad);
  void LagSider();
  QWidget* LagSide(const char* navn, const char* tekst);
  // One caption + box row in a grid; the box reports its changes.
  QLineEdit* Edit(QGridLayout* g, int rad, int kol, const char* navn, const char* tekst);
  QComboBox* Combo(QGridLayout* g, int rad, int kol, const char* navn, const char* tekst, bool skriv);
  QCheckBox* Check(QWidget* eier, const char* navn, const char* tekst);
  QLabel* Resultat(QGridLayout* g, int rad, int kol, const char* navn);
  void Resultater(QGridLayout* g, int& rad, int kol, const std::vector<const char*>& navn);
  QPushButton* Knapp(QWidget* eier, const char* navn, const char* tekst);

  // changes
  void VisSideKnapper();
  void Endret(const std::string& boks, const std::string& tekst);
  void Enter(const std::string& boks, QLineEdit* e);
  void Bruk(const struct RegelSvar& s);
  // A box left after typing shows the number its text was read as.
  void VisLagret(const std::string& boks, const std::string& tekst);
  void SettTekst(const std::string& navn, const std::string& tekst);
  void SettSynlig(const std::string& navn, bool paa);
  void FyllListe(QComboBox* c, const std::vector<std::string>& liste);
  // A list with typing: `bruk` gets the entry (-1 none) and the text when
  // the user chooses an entry, presses Enter or leaves the box after typing.
  void Skrivbar(QComboBox* c, std::function<void(int, const std::string&)> bruk);
  std::string Ledetekst(const std::string& boks) const;

  QWidget* venstre_ = nullptr;
  QTabWidget* sider_ = nullptr;
  QWidget* sideKnapper_ = nullptr;
  std::vector<QToolButton*> sideKnapp_;
  QLabel* bilde_ = nullptr;
  QLabel* materialNavn_ = nullptr;
  QLabel* materialData_ = nullptr;
  QLabel* materialType_ = nullptr;
  std::vector<QCheckBox*> sveis_, lim_;
  std::vector<QWidget*> typePaneler_;
  std::map<std::string, QLabel*> tekster_;  // caption label of a box
  std::map<std::string, QString> ekstraNavn_;  // caption of a box without a label of its own
  bool fyller_ = false;
  std::string aktivBoks_;  // the box whose change is being handled
  std::string bildeFil_;
};

// Connects a panel shown without the main window to the editor core.
class TObjektPanelVisning : public EditorVisning {
 public:
  explicit TObjektPanelVisning(TObjektPanel* p) : p_(p) {}
  void FyllPanel() override { p_->FyllPanel(); }
  void VisResultater() override { p_->oppdater(); }

 private:
  TObjektPanel* p_;
};
