#pragma once
// The e-mail, folder, backup, pipe calculation and database settings
// dialogs: one window class built from the core's table of controls and
// keys (settings/Innstillinger.h). Values are read when the dialog is shown
// and written when it closes; there is no cancel.
#include <QDialog>

#include <vector>

#include "settings/Innstillinger.h"

class QLabel;
class QTabWidget;

class TInnstillingDialog : public QDialog {
  Q_OBJECT
 public:
  TInnstillingDialog(const InnstillingDialog& d, QWidget* parent = nullptr);

  const InnstillingDialog& Tabell() const { return d_; }
  QTabWidget* Sider() const { return sider_; }
  // Fills the controls from the settings (and, for e-mail, the suggestions
  // for empty fields).
  void Les();
  // Stores every control.
  void Skriv();
  // The e-mail dialog opened from the main window hides these two pages.
  void SkjulMottak(bool skjul);

 protected:
  void showEvent(QShowEvent* e) override;
  void done(int r) override;
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  QWidget* lagKontroll(const InnstillingFelt& f, QWidget* eier);
  std::string verdi(size_t i) const;
  void settVerdi(size_t i, const std::string& v);
  QWidget* kontroll(const char* navn) const;
  void oppdaterSending();
  // The connection test of a "Test" button: the server in `felt` on `port`
  // (or the port written after the name), the answer shown in `svar`.
  void testServer(const char* felt, int port, const char* svar);
  QLabel* svarMerke(const char* navn, QWidget* eier);
  int SmtpPort() const;  // the port the typed server settings send through

  const InnstillingDialog& d_;
  QTabWidget* sider_ = nullptr;
};

// Shows a dialog modally (folder, backup, pipe, database). The dialogs are
// made for each showing: they keep nothing between showings.
void VisMappeOppsett(QWidget* parent);
void VisBackupOppsett(QWidget* parent);
void VisRorOppsett(QWidget* parent);
void VisDatabaseOppsett(QWidget* parent);
// Shows the e-mail settings, not modal, with "Motta" and "Instillinger"
// hidden as the main window's "Oppsett" > "Epost" does. One window, kept.
TInnstillingDialog* VisEpostOppsett(QWidget* parent);
