#pragma once
// The reference file editors: one window class shows the grid of any of the
// eight reference files (refdata/referanseredigering.h) as a spreadsheet,
// with the file commands, the flange editor's extra commands and the row
// commands. Each kind has one window, made on first use and kept.
#include <QAbstractTableModel>
#include <QMainWindow>

#include <functional>
#include <memory>

#include "refdata/referanseredigering.h"

class QLabel;
class QLineEdit;
class QTableView;

// The grid as a Qt table model: row 0 of the file grid is the header.
class TReferanseGridModell : public QAbstractTableModel {
  Q_OBJECT
 public:
  explicit TReferanseGridModell(ReferanseGrid& grid, QObject* parent = nullptr)
      : QAbstractTableModel(parent), grid_(grid) {}
  int rowCount(const QModelIndex& p = {}) const override { return p.isValid() ? 0 : grid_.DataRader(); }
  int columnCount(const QModelIndex& p = {}) const override { return p.isValid() ? 0 : grid_.Kolonner(); }
  QVariant data(const QModelIndex& i, int role) const override;
  bool setData(const QModelIndex& i, const QVariant& v, int role) override;
  QVariant headerData(int section, Qt::Orientation o, int role) const override;
  Qt::ItemFlags flags(const QModelIndex& i) const override;
  // Call around any change of the grid made outside the model.
  void Oppdater() { beginResetModel(); endResetModel(); }

 private:
  ReferanseGrid& grid_;
};

class TReferanseRedigerForm : public QMainWindow {
  Q_OBJECT
 public:
  TReferanseRedigerForm(ReferanseFilType type, QWidget* parent = nullptr);

  ReferanseGrid& Grid() { return grid_; }
  QTableView* GridVisning() const { return view_; }
  bool Endret() const { return endret_; }

  void Hent1Click();
  // Saves to the editor's file; false when nothing was saved (refused,
  // answered no, or the file could not be written).
  bool Lagre1Click();
  // Saves under `fil`, which becomes the file the program uses.
  bool LagreSom(const std::string& fil);
  void Lagresom1Click();
  void Lagny1Click();
  void Settinnlinje1Click();
  void Slettlinje1Click();

 protected:
  void showEvent(QShowEvent* e) override;
  void closeEvent(QCloseEvent* e) override;

 private:
  bool Lagre(const std::string& fil);
  void Status(const QString& tekst);
  int AktivRad() const;

  ReferanseGrid grid_;
  TReferanseGridModell* modell_;
  QTableView* view_;
  QLineEdit* standard_ = nullptr;
  QLineEdit* navn_ = nullptr;
  QLabel* status_;
  bool endret_ = false;  // edited since the file was loaded or saved
};

// Run after every save that reloaded a table (the main window shows the
// current object again with the new values).
void SettEtterLagring(std::function<void()> f);

// Shows the editor of `type` (made on first use, parent the main window),
// not modal: a hidden editor loads its file, an open one only comes to the
// front with its edits.
TReferanseRedigerForm* VisReferanseRedigering(ReferanseFilType type, QWidget* parent);
void VisMaterialEditor(QWidget* parent);
void VisVeskeEditor(QWidget* parent);
void VisSveiseEditor(QWidget* parent);
void VisTappestedEditor(QWidget* parent);
void VisUtstyrEditor(QWidget* parent);
void VisGjengeEditor(QWidget* parent);
void VisFlensEditor(QWidget* parent);
void VisReferanseEditor(QWidget* parent);
