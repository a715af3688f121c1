#include "app/ui/QtPlatform.h"
#include "Varvindu/ui/JaNei.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QGuiApplication>
#include <QInputDialog>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTranslator>
#include <QUrl>

std::string InstallerQtOversettelse() {
  // Bokmål first; Qt 6.4 as Debian ships it has only the Nynorsk catalogue,
  // which is Norwegian too and far better than English.
  const QString mappe = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
  for (const char* sprak : {"nb", "no", "nn"}) {
    auto* t = new QTranslator(QCoreApplication::instance());
    if (t->load(QString("qtbase_") + sprak, mappe)) {
      QCoreApplication::installTranslator(t);
      return sprak;
    }
    delete t;
  }
  return {};
}

void QtPlatform::MessageBox(const std::string& title, const std::string& text) {
  QMessageBox::warning(QApplication::activeWindow(), Q(title), Q(text));
}

bool QtPlatform::AskJaNei(const std::string& question, bool defaultYes) {
  return VisJaNei(question, defaultYes);
}

bool QtPlatform::InputStr(const std::string& caption, const std::string& prompt, std::string& value) {
  // The input window has its own caption ("Input:").
  return VisInput(prompt, value);
}

std::string QtPlatform::ChooseFolder(const std::string& title, const std::string& start) {
  QString d = QFileDialog::getExistingDirectory(QApplication::activeWindow(), Q(title), Q(start));
  return d.isEmpty() ? start : S(d);
}

void QtPlatform::Beep() { QApplication::beep(); }

void QtPlatform::SetBusy(bool busy) {
  if (busy) QApplication::setOverrideCursor(Qt::WaitCursor);
  else QApplication::restoreOverrideCursor();
}

void QtPlatform::SetStatusPanel(int panel, const std::string& text) {
  if (statusPanel) statusPanel(panel, text);
}

void QtPlatform::WarningAdded(const std::string& entry) {
  if (warningAdded) warningAdded(entry);
}

void QtPlatform::WarningsCleared() {
  if (warningsCleared) warningsCleared();
}

bool QtPlatform::ApneDokument(const std::string& dokument) {
  // Always through the desktop, which opens a file by its type: a document
  // with the executable bit (a report on a FAT or CIFS mount, a script on a
  // share) is shown, never run.
  const std::string adresse = DokumentAdresse(dokument);
  if (adresse.empty()) return false;
  const QUrl url = ErAdresse(adresse) ? QUrl(Q(adresse)) : QUrl::fromLocalFile(Q(adresse));
  return QDesktopServices::openUrl(url);
}

int QtPlatform::ScreenWidth() {
  QScreen* s = QGuiApplication::primaryScreen();
  return s ? s->availableGeometry().width() : Platform::ScreenWidth();
}

int QtPlatform::ScreenHeight() {
  QScreen* s = QGuiApplication::primaryScreen();
  return s ? s->availableGeometry().height() : Platform::ScreenHeight();
}
