#pragma once
// The preview window "Forhåndsvisning": the print engine's page procedure
// drawn on a paint box at the preview zoom, a pop-up menu to zoom, rotate,
// print and save as PDF, and left clicks passed to the page's client.
// It floats as a window of its own or docks in the main window.
#include <QDockWidget>

#include <memory>

class QMenu;
class QScrollArea;
class QtTegneFlate;

class TPrintForm : public QDockWidget {
  Q_OBJECT
 public:
  explicit TPrintForm(QWidget* owner = nullptr);
  ~TPrintForm() override;

  // ScreenPrint: the preview becomes the target and the window shows the page.
  void VisSide();
  // LPTPrint: every page on the printer chosen in the platform's print dialog
  // (or the stored printer without a dialog when Skriver_VisDialog = 1).
  void SkrivUt();
  // "Lagre som PDF ...": asks for a file in export/pdf and writes the page.
  void LagreSomPDF();
  // Writes the page to `path`; false (after telling the user) on failure.
  bool LagrePDF(const QString& path);
  // The next (+1) or the previous (-1) page of a page procedure that has
  // several.
  void BlaSide(int retning);
  // After a paint: the title names the page shown when there are several.
  void VisSidetall();
  // The paint box's size follows the zoom and rotation.
  void OppdaterStorrelse();

  QWidget* paintBox() const { return paintBox_; }
  QMenu* meny() const { return meny_; }
  QtTegneFlate* flate() const { return flate_.get(); }

 protected:
  void closeEvent(QCloseEvent* e) override;

 private:
  void lagreplassering();
  // Back to floating beside its owner.
  void TilEier();

  QScrollArea* scroll_;
  QWidget* paintBox_;
  QMenu* meny_;
  std::unique_ptr<QtTegneFlate> flate_;
};

// Makes the engine's ScreenPrint and LPTPrint open the preview window, which
// is created on first use as a window of `owner` (and closed with it).
void InstallPrintForm(QWidget* owner);
// The preview window, created on first use.
TPrintForm* PrintForm();
