#include "app/ui/FremdriftDialog.h"

#include <QApplication>
#include <QProgressDialog>
#include <QTimer>
#include <algorithm>
#include <climits>

TFremdriftDialog::TFremdriftDialog() = default;
TFremdriftDialog::~TFremdriftDialog() = default;

void TFremdriftDialog::Start(const std::string& tekst, int64_t total) {
  if (!aktiv_) {
    aktiv_ = true;
    stopp_ = false;
    sist_ = 0;
    klokke_.start();
  }
  tekst_ = QString::fromStdString(tekst);
  total_ = std::clamp<int64_t>(total, 0, INT_MAX);
  if (d_) {
    d_->setLabelText(tekst_);
    d_->setMaximum(static_cast<int>(total_));
  }
}

bool TFremdriftDialog::Vis(int64_t gjort) {
  if (stopp_) return false;
  const qint64 ms = klokke_.elapsed();
  // A few times a second is enough to look alive and cheap for the work.
  if (sist_ != 0 && ms - sist_ < 40) return true;
  sist_ = std::max<qint64>(ms, 1);
  if (!d_) {
    if (ms < visEtter_) return true;
    d_ = std::make_unique<QProgressDialog>(tekst_, "Avbryt", 0, static_cast<int>(total_),
                                           QApplication::activeWindow());
    d_->setObjectName("Fremdrift");
    d_->setWindowTitle("Varnholt");
    // Nothing else may be clicked while the work runs between its steps.
    d_->setWindowModality(Qt::ApplicationModal);
    d_->setAutoClose(false);
    d_->setAutoReset(false);
    d_->setMinimumDuration(0);
    d_->show();
  }
  // More steps than counted (the count reads the links only): keep the bar full.
  if (total_ > 0) d_->setValue(static_cast<int>(std::min<int64_t>(gjort, total_)));
  QApplication::processEvents();
  if (d_ && d_->wasCanceled()) stopp_ = true;
  return !stopp_;
}

void TFremdriftDialog::Slutt() {
  aktiv_ = false;
  d_.reset();
  if (etterpaa_) {
    // After the work has returned to the event loop.
    QTimer::singleShot(0, etterpaa_);
    etterpaa_ = nullptr;
  }
}

void TFremdriftDialog::Stopp(std::function<void()> etterpaa) {
  stopp_ = true;
  if (etterpaa) etterpaa_ = std::move(etterpaa);
}
