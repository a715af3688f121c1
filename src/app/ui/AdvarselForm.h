#pragma once
// The warnings window: every message of the warnings list, docked into the
// main window's dock panel unless the user has let it float.
#include <QDockWidget>
#include <QStringList>

class QListWidget;
class QMainWindow;

class TAdvarselForm : public QDockWidget {
  Q_OBJECT
 public:
  explicit TAdvarselForm(QMainWindow* main);
  ~TAdvarselForm() override;

  void AddEntry(const QString& entry);
  // Several at once (what a run walk held back), painted once.
  void AddEntries(const QStringList& entries);
  void ClearEntries();
  QListWidget* liste() const { return liste_; }

  // Remembers position and size (also called when the program ends).
  void savePlacement();

 protected:
  void closeEvent(QCloseEvent* e) override;

 private:
  QListWidget* liste_;
};
