#pragma once
// The main window: the editor of the pipe system. It holds the tool bar,
// the menus, the run name box, the status bar and the dock panel, forwards
// every command to the editor core (Varvindu/Varvindu.h) and answers the
// core's refresh calls. The type panels and calculation pages fill the left
// and right parts as they are built.
#include <QMainWindow>
#include <QSize>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Varvindu/Varvindu.h"

class QAction;
class QCheckBox;
class QDockWidget;
class QToolBar;
class TDesktopForm;
class TObjektValgForm;
class QLabel;
class QLineEdit;
class QMenu;
class QToolButton;
class QtPlatform;
class TAdvarselForm;
class TFremdriftDialog;
class TObjektPanel;
class TRorSumForm;

class TObjektForm : public QMainWindow, public EditorVisning {
  Q_OBJECT
 public:
  explicit TObjektForm(QtPlatform* plat, QWidget* parent = nullptr);
  ~TObjektForm() override;

  void SetStatusPanel(int panel, const QString& text);
  QString StatusPanel(int panel) const;
  // Creates the warnings window, docked here unless it floats.
  void CreateAdvarselForm();
  TAdvarselForm* advarselForm() const { return advarsel_; }
  // The progress dialog of long walks (shown from half a second on).
  TFremdriftDialog* fremdrift() const { return fremdrift_.get(); }

  // Start-up: reference data, the database of the command line (or the
  // last one), the window's size. `parametre` excludes the program name.
  void FormCreate(const std::vector<std::string>& parametre);
  // First display: the current component calculated.
  void VisFormShow();

  // Menu commands with their file dialogs.
  void pnefil1Click();
  void Ny1Click();
  void Nydokumenttilknytning1Click();
  void MemoButtonClick();
  void Nyttnotat1Click();
  void Liste1Click();
  // "&Rapporter" (Ctrl+P) and the tool button: the report dialog.
  void Utskrift1Click();
  void SpeedButton2Click();
  void egne1Click();          // "Tegne"
  void Objekt1Click();        // "Hurtigvalg": the object palette on or off
  void Snarveier1Click();
  // "Åpne ny": a reference file from a dialog, loaded with `hent`.
  void AapneXmlData(void (*hent)(const std::string&));
  void Oppstart1Click();
  void Plastrrhjelp1Click();  // "Varnholt hjelp"
  void StiftKnappClick(bool paa);
  void hKnappClick();         // "Vis dokkpanelet"
  void vKnappClick();         // "Skjul dokkpanelet"
  // Runs the command of that row of the command table; one that is not
  // available yet says so in the status bar.
  void KjorKommando(const char* navn);

  static constexpr int DokkBredde = 400;
  // "Egenskaper for objekt": the record inspector on the current object,
  // which is read again afterwards.
  void SpeedButton1Click();

  QToolButton* Knapp(const char* navn) const;
  QMenu* NyMeny() const { return nyMeny_; }
  TRorSumForm* sumForm() const { return sum_; }
  TObjektValgForm* objektValg() const { return objektValg_; }
  TDesktopForm* desktopForm() const { return desktop_; }
  QDockWidget* dokkPanel() const { return dokkPanel_; }
  // Tool buttons whose command is not available yet.
  const std::set<std::string>& ventendeKnapper() const { return ventende_; }

  // EditorVisning
  void FyllPanel() override;
  void VisResultater() override;
  void VisKnapper() override;
  void VisTittel(const std::string& tittel) override;
  void VisRorStrekkNavn(const std::string& navn) override;
  void RundeGaar(bool paa) override;

 protected:
  void closeEvent(QCloseEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  void LagMenyer();
  void LagVerktoylinje(QWidget* panel);
  QToolButton* LagKnapp(QWidget* eier, const char* navn, const QString& tekst, const QString& hint,
                        void (*handling)());
  QToolButton* KommandoKnapp(QWidget* eier, const char* navn, const QString& tekst, const QString& hint,
                             const char* kommando);
  void LagDokkPanel(QToolBar* verktoy);

  QtPlatform* plat_;
  QLabel* panels_[3];
  QLabel* posisjon_ = nullptr;  // "komponent 3 av 12 i Rør 1"
  QLabel* skrivebeskyttet_ = nullptr;  // shown only for a write-protected file
  TAdvarselForm* advarsel_ = nullptr;
  std::unique_ptr<TFremdriftDialog> fremdrift_;
  TRorSumForm* sum_ = nullptr;
  TObjektValgForm* objektValg_ = nullptr;
  TDesktopForm* desktop_ = nullptr;
  QDockWidget* dokkPanel_ = nullptr;
  int breddeUtenDokk_ = 0;  // the width "Skjul dokkpanelet" returns to
  int hoydeUtenDokk_ = 0;   // and the height (a window docked there may have grown it)
  // The windows docked before the dock panel was shown, with their sizes:
  // hiding the panel gives them back; others docked since go with it.
  std::vector<std::pair<QDockWidget*, QSize>> dokketFoer_;
  QAction* hKnappHandling_ = nullptr;
  QAction* vKnappHandling_ = nullptr;
  std::set<std::string> ventende_;
  std::map<std::string, QToolButton*> knapper_;
  std::map<std::string, QAction*> handlinger_;
  QMenu* nyMeny_ = nullptr;
  QLineEdit* rorStrekkEdit_ = nullptr;
  QCheckBox* merket_ = nullptr;
  TObjektPanel* panel_ = nullptr;  // the component's boxes and calculation pages
  bool panelVenter_ = false;       // a run walk held back the panel's refresh
  // The button states last shown: a run walk refreshes them tens of
  // thousands of times, nearly always unchanged.
  KnappTilstand vist_;
  bool harVist_ = false;
  // During a run walk the warnings of each component are held back; only
  // what the last calculation left is shown when the walk ends.
  bool runde_ = false;
  bool rundeSlettet_ = false;
  std::vector<std::string> rundeAdvarsler_;
};
