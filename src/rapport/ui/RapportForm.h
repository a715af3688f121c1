#pragma once
// The report dialog "Rapport": the sections of the pipe report, the list
// reports of the current run and the report settings, on three tabs. Made
// once and kept; shown without blocking the editor.
#include <QDialog>
#include <string>

#include "rapport/rapport.h"

class QCheckBox;
class QTabWidget;

class TRapportform : public QDialog {
  Q_OBJECT
 public:
  explicit TRapportform(QWidget* parent = nullptr);

  // The boxes as a choice for the report writers, and back.
  RapportValg Valg() const;
  void SettValg(const RapportValg& v);

  // "Lag rapport": closes the dialog and writes the pipe report.
  void RapportKnappClick();
  // A list report button of the second tab.
  void ListeRapport(RapportType t);

 protected:
  void showEvent(QShowEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  void hideEvent(QHideEvent* e) override;

 private:
  QCheckBox* Boks(const char* navn) const;
  void Lukket();
  // Writes `t` as HTML and opens it, or as PDF when "som PDF" is ticked.
  void Skriv(RapportType t);

  QTabWidget* sider_ = nullptr;
  bool lukket_ = true;
};

// The editor's "&Rapporter" (Ctrl+P) and its tool button: resets the
// section boxes, ticks the one of the calculation tab `kalkFane` the editor
// shows, and shows the dialog (made on first use, owned by `eier`).
TRapportform* VisRapportForm(QWidget* eier, const std::string& kalkFane);
