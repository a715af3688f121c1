#pragma once
// The main window: the editor of the pipe system. Its panels and commands
// fill in as the editor grows; the frame, status bar and dock panel are here.
#include <QMainWindow>

class QLabel;
class QtPlatform;
class TAdvarselForm;

class TObjektForm : public QMainWindow {
  Q_OBJECT
 public:
  explicit TObjektForm(QtPlatform* plat, QWidget* parent = nullptr);

  void SetStatusPanel(int panel, const QString& text);
  QString StatusPanel(int panel) const;
  // Creates the warnings window, docked here unless it floats.
  void CreateAdvarselForm();
  TAdvarselForm* advarselForm() const { return advarsel_; }

 protected:
  void closeEvent(QCloseEvent* e) override;

 private:
  QtPlatform* plat_;
  QLabel* panels_[3];
  TAdvarselForm* advarsel_ = nullptr;
};
