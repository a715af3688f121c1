#pragma once
// "Snarveier": the shortcut window, with the server shortcuts and the folder
// shortcuts. It floats
// above the other windows or docks into the main window's dock panel.
#include <QDockWidget>
#include <vector>

class QLabel;
class QMainWindow;
class QToolButton;
class TFrameSrv;

class TDesktopForm : public QDockWidget {
  Q_OBJECT
 public:
  static constexpr int Bredde = 212;
  explicit TDesktopForm(QMainWindow* main);

  // The folder labels, in the order of the frame, and the printer button.
  std::vector<QLabel*> Mapper;
  TFrameSrv* Servere = nullptr;
  QToolButton* SpeedButton4 = nullptr;
  // The folder each label opens.
  static std::string MappeFor(int i);

  // Snarveier1Click: show at the remembered place, 212 pixels wide.
  void Vis();
  void savePlacement();

 protected:
  void closeEvent(QCloseEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;
};
