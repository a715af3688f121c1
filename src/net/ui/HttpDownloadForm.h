#pragma once
// "Laster ned .....": the download's progress (bytes and percent; a moving
// bar when the size is unknown) and "Avbryt" to stop it.
#include <QDialog>

#include "net/nedlasting.h"

class QLabel;
class QProgressBar;
class QPushButton;

class THttpDownloadForm : public QDialog, public NedlastingsVisning {
  Q_OBJECT
 public:
  explicit THttpDownloadForm(QWidget* owner);
  ~THttpDownloadForm() override;

  void Start(const std::string& fil, const std::string& url) override;
  void Fremdrift(int64_t mottatt, int64_t storrelse) override;
  bool Avbrutt() override { return avbrutt_; }
  void Slutt() override;

  int64_t DownLoadSize = 0;

 private:
  QProgressBar* bar_;
  QLabel* LPercent;
  QLabel* LFileName;
  QLabel* LBytes;
  QPushButton* avbryt_;
  bool avbrutt_ = false;
};

// The program's download window, made on first use and installed as the
// core's progress display.
THttpDownloadForm* HttpDownloadForm(QWidget* owner = nullptr);
