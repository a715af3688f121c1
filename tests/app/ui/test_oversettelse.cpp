// Qt's own dialogs speak Norwegian: the translation the program loads at
// start-up reaches the file dialogs of "Åpne" and "Ny", which offer the
// database filter first.
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <functional>

#include "app/advarsler.h"
#include "app/hs_reg.h"
#include "app/textfil.h"
#include "app/ui/QtPlatform.h"
#include "Varvindu/ui/ObjektForm.h"
#include "support/nestedialog.h"
#include "support/vindustart.h"

class TestOversettelse : public QObject {
  Q_OBJECT
  QTemporaryDir dir;
  QtPlatform plat;
  std::string sprak;  // the catalogue loaded: "nb", "no" or "nn"

 private slots:
  void initTestCase() {
    StartVindusProgram(S(dir.path() + "/appdata"), &plat);
    sprak = InstallerQtOversettelse();
    QVERIFY2(sprak == "nb" || sprak == "no" || sprak == "nn",
             "Qt's Norwegian catalogue (qt6-translations-l10n) is missing");
  }
  void cleanupTestCase() { SetPlatform(nullptr); }

  void filDialogeneErNorske_data() {
    QTest::addColumn<QString>("kommando");
    QTest::addColumn<QString>("tittel");
    QTest::addColumn<QString>("bilde");
    QTest::newRow("Åpne") << "pnefil1Click" << "Åpne rørfil" << "dialog-apne.png";
    QTest::newRow("Ny") << "Ny1Click" << "Ny" << "dialog-ny.png";
  }
  void filDialogeneErNorske() {
    QFETCH(QString, kommando);
    QFETCH(QString, tittel);
    QFETCH(QString, bilde);
    TObjektForm form(&plat);
    QString sett, filter, soekI, filtype, avbryt;
    QStringList filtre;
    NesteDialog([&](QDialog* d) {
      auto* fd = qobject_cast<QFileDialog*>(d);
      if (!fd) return d->reject();
      sett = fd->windowTitle();
      filtre = fd->nameFilters();
      filter = fd->selectedNameFilter();
      if (auto* l = fd->findChild<QLabel*>("lookInLabel")) soekI = l->text();
      if (auto* l = fd->findChild<QLabel*>("fileTypeLabel")) filtype = l->text();
      if (auto* b = fd->findChild<QDialogButtonBox*>("buttonBox"))
        if (auto* k = b->button(QDialogButtonBox::Cancel)) avbryt = k->text();
      if (const QByteArray ut = qgetenv("VARNHOLT_SCREENSHOTS"); !ut.isEmpty()) {
        QDir().mkpath(QString::fromUtf8(ut));
        fd->resize(760, 420);
        QApplication::processEvents();
        fd->grab().save(QString::fromUtf8(ut) + "/" + bilde);
      }
      d->reject();
    });
    if (kommando == "pnefil1Click") form.pnefil1Click();
    else form.Ny1Click();
    QCOMPARE(sett, tittel);
    QCOMPARE(filter, QString("Rørfiler (*.fluxa)"));
    QCOMPARE(filtre.first(), QString("Rørfiler (*.fluxa)"));
    QVERIFY(filtre.contains("Alle filer (*)"));
    // Qt's own texts in Norwegian, not in English nor in another language.
    // Debian's Qt 6 has only the Nynorsk catalogue; its texts are these.
    if (sprak != "nn") QSKIP("Qt-tekstene er kjent bare for den nynorske katalogen");
    QCOMPARE(soekI, QString("Leit i:"));
    QCOMPARE(filtype, QString("Filer av typen:"));
    QCOMPARE(avbryt, QString("Avbryt"));
  }
};

QTEST_MAIN(TestOversettelse)
#include "test_oversettelse.moc"
