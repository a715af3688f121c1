/*
 * Implements the download progress window that the download code reports to through the
 * NedlastingsVisning interface. HttpDownloadForm makes one instance and registers it as the
 * progress display. Start resets and shows it, Fremdrift updates the bar and labels, Avbrutt
 * reports a press of Avbryt, and Slutt hides it. Each of these runs pending events, so the window
 * repaints and an Avbryt click is delivered between updates.
 */
#include "net/ui/HttpDownloadForm.h"

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/ui/QtPlatform.h"

namespace {

// The single instance handed out by HttpDownloadForm; the destructor sets it back to null.
THttpDownloadForm* gForm = nullptr;

// Below 10 KB the value is shown in bytes, below 10 MB in whole KB, and otherwise in whole MB,
// always rounded down; 15360 gives "15 KB".
QString Bytes(int64_t n) {
  if (n < 10 * 1024) return QString("%1 byte").arg(n);
  if (n < 10 * 1024 * 1024) return QString("%1 KB").arg(n / 1024);
  return QString("%1 MB").arg(n / (1024 * 1024));
}

}  // namespace

THttpDownloadForm::THttpDownloadForm(QWidget* owner) : QDialog(owner, Qt::Tool) {
  setObjectName("HttpDownloadForm");
  setWindowTitle("Laster ned .....");
  auto* l = new QVBoxLayout(this);
  LFileName = new QLabel(this);
  LFileName->setObjectName("LFileName");
  LFileName->setAlignment(Qt::AlignCenter);
  LFileName->setWordWrap(true);
  bar_ = new QProgressBar(this);
  bar_->setObjectName("ProgressBar1");
  bar_->setTextVisible(false);
  LPercent = new QLabel("0%", this);
  LPercent->setObjectName("LPercent");
  LPercent->setAlignment(Qt::AlignCenter);
  LBytes = new QLabel(this);
  LBytes->setObjectName("LBytes");
  LBytes->setAlignment(Qt::AlignCenter);
  avbryt_ = new QPushButton("Avbryt", this);
  avbryt_->setObjectName("AvbrytKnapp");
  l->addWidget(LFileName);
  l->addWidget(bar_);
  l->addWidget(LPercent);
  l->addWidget(LBytes);
  l->addWidget(avbryt_, 0, Qt::AlignCenter);
  setMinimumWidth(420);
  // Avbryt only sets a flag; the download stops only when its code polls Avbrutt.
  connect(avbryt_, &QPushButton::clicked, this, [this] { avbrutt_ = true; });
}

THttpDownloadForm::~THttpDownloadForm() {
  // Unregisters itself so the core never reports progress to a deleted window.
  if (GetNedlastingsVisning() == this) SetNedlastingsVisning(nullptr);
  if (gForm == this) gForm = nullptr;
}

void THttpDownloadForm::Start(const std::string& fil, const std::string& url) {
  avbrutt_ = false;
  DownLoadSize = 0;
  LFileName->setText(Q(fil));
  LFileName->setToolTip(Q(url));
  LPercent->setText("0%");
  LBytes->setText("");
  // A 0..0 range makes the bar a busy indicator until a size is known.
  bar_->setRange(0, 0);
  show();
  raise();
  // The cancel button is used with the busy cursor showing elsewhere.
  avbryt_->setCursor(Qt::ArrowCursor);
  QApplication::processEvents();
}

void THttpDownloadForm::Fremdrift(int64_t mottatt, int64_t storrelse) {
  if (storrelse > 0) {
    DownLoadSize = storrelse;
    // The bar counts in kilobytes so that large files fit its int range.
    bar_->setRange(0, static_cast<int>((storrelse + 1023) / 1024));
    // Received is capped at the size so the bar never runs past its end. For example, 5 000 000 of
    // 10 000 000 bytes gives range 0..9766, value 4882 and 50%.
    bar_->setValue(static_cast<int>(std::min(mottatt, storrelse) / 1024));
    LPercent->setText(QString("%1%").arg(mottatt * 100 / storrelse));
    LBytes->setText(Bytes(mottatt) + " av " + Bytes(storrelse));
  } else {
    bar_->setRange(0, 0);
    LBytes->setText(Bytes(mottatt) + " mottatt");
  }
  QApplication::processEvents();
}

// Only hides the window; the same instance is reused for the next download.
void THttpDownloadForm::Slutt() {
  hide();
  QApplication::processEvents();
}

// The first caller's owner becomes the parent; the owners of later callers are ignored.
THttpDownloadForm* HttpDownloadForm(QWidget* owner) {
  if (!gForm) {
    gForm = new THttpDownloadForm(owner);
    SetNedlastingsVisning(gForm);
  }
  return gForm;
}
