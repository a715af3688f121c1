#pragma once
// The progress of a long piece of work (a run calculated, a report of a
// long run) as a dialog with "Avbryt". It appears only when the work has
// taken half a second; from then on the program repaints and answers while
// the work goes on, and the rest of the program waits behind the dialog.
#include <QString>
#include <QElapsedTimer>
#include <functional>
#include <memory>

#include "app/fremdrift.h"

class QProgressDialog;

class TFremdriftDialog : public FremdriftVisning {
 public:
  TFremdriftDialog();
  ~TFremdriftDialog() override;

  void Start(const std::string& tekst, int64_t total) override;
  bool Vis(int64_t gjort) override;
  void Slutt() override;

  // Work is going on.
  bool Aktiv() const { return aktiv_; }
  // Stops the work at its next step, as "Avbryt" does; `etterpaa` runs
  // once it has ended (the program was asked to close meanwhile).
  void Stopp(std::function<void()> etterpaa = {});
  // Shown after this many milliseconds (tests show it at once).
  void SettVisEtter(int ms) { visEtter_ = ms; }
  QProgressDialog* dialog() const { return d_.get(); }

 private:
  QElapsedTimer klokke_;
  qint64 sist_ = 0;
  int visEtter_ = 500;
  bool aktiv_ = false, stopp_ = false;
  QString tekst_;
  int64_t total_ = 0;
  std::unique_ptr<QProgressDialog> d_;
  std::function<void()> etterpaa_;
};
