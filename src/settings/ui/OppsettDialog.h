#pragma once
// TOppsettDialog: company, departments, work, accounts, invoicing, printers
// and margins, and the standard-text files, in seven pages. Which control
// holds which key, and how it is stored, is the core's table (Oppsett.h).
#include <QDialog>

#include <vector>

#include "settings/Oppsett.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPlainTextEdit;
class QTabWidget;

class TOppsettDialog : public QDialog {
  Q_OBJECT
 public:
  explicit TOppsettDialog(QWidget* parent = nullptr);

  // Fills every control from the settings and the text files.
  void Les();
  // Stores every control and the text files, and writes the settings file.
  void Skriv();

  bool Lagret = false;  // the settings were written while the dialog was open
  QTabWidget* sider() const { return sider_; }

 protected:
  void showEvent(QShowEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  struct Kontroll {
    const OppsettFelt* felt;
    QWidget* w;
  };
  QWidget* lagKontroll(const OppsettFelt& f);
  std::string verdi(const Kontroll& k) const;
  void settVerdi(const Kontroll& k, const std::string& v);
  void lagUtskriftSide();
  void fyllSkrivere();
  void velgFont();

  QTabWidget* sider_;
  std::vector<Kontroll> kontroller_;
  QComboBox* skriver_ = nullptr;
  QComboBox* brevSkriver_ = nullptr;
  QCheckBox* standardSkriver_ = nullptr;
  QCheckBox* standardBrev_ = nullptr;
  QLabel* ingenSkrivere_ = nullptr;
  QComboBox* fontHeader_ = nullptr;
  std::vector<std::pair<Standardtekst, QPlainTextEdit*>> memoer_;
};

// Shows the dialog modally; true when the settings were stored.
bool VisOppsett(QWidget* parent = nullptr);
