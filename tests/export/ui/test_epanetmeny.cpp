// "Fil > Eksporter til EPANET (.inp) ..." in the main window: the file
// dialog, the file written, and a folder that cannot be written.
#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QMenu>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QLineEdit>
#include <QtTest>
#include <functional>

#include "app/ui/QtPlatform.h"
#include "Rorvar/Rorvar.h"
#include "Varvindu/Varvindu.h"
#include "Varvindu/ui/ObjektForm.h"
#include "support/nestedialog.h"
#include "support/testenv.h"
#include "support/vindustart.h"

namespace {

// Answers the file dialog that is about to open with `fil`.
void SvarFildialog(const QString& fil, QString* tittel) {
  NesteDialog([fil, tittel](QDialog* dialog) {
    auto* d = qobject_cast<QFileDialog*>(dialog);
    if (!d) return;
    *tittel = d->windowTitle();
    d->selectFile(fil);
    // Typed into the name box as well: the folder view fills in later and
    // may otherwise bring back the proposed name.
    if (auto* navn = d->findChild<QLineEdit*>("fileNameEdit")) navn->setText(fil);
    dialog->done(QDialog::Accepted);  // without the dialog's own folder checks
  });
}

}  // namespace

class TestEpanetMeny : public QObject {
  Q_OBJECT
  QTemporaryDir dir;
  QtPlatform qplat;
  RecordingPlatform rec;

 private slots:
  void init() { StartVindusProgram(S(dir.path() + "/appdata"), &qplat); }
  void cleanup() { SetPlatform(nullptr); }

  void theFileMenuWritesTheRunAndRefusesAFolderThatIsNotThere() {
    TObjektForm f(&qplat);
    f.CreateAdvarselForm();
    f.FormCreate({S(dir.path() + "/rør.fluxa")});
    f.show();
    f.VisFormShow();
    SetPlatform(&rec);
    ValgtObjekt.RorLengde = 50;
    ValgtObjekt.TrykkTilNaa = 40;
    ValgtObjekt.VannMengd[1] = 5;
    LagKalk();
    const int32_t pos = DataArk.DataPointer.Pos;

    auto* fil = f.findChild<QMenu*>("Fil1");
    QVERIFY(fil);
    auto* eksport = f.findChild<QAction*>("EksporterEpanet1");
    QVERIFY(eksport);
    QVERIFY(fil->actions().contains(eksport));
    QCOMPARE(eksport->text(), QString("Eksporter til EPANET (.inp) ..."));
    QVERIFY(eksport->isEnabled());

    QString tittel;
    const QString ut = dir.path() + "/rør 1.inp";
    SvarFildialog(ut, &tittel);
    eksport->trigger();
    QCOMPARE(tittel, QString("Eksporter til EPANET"));
    QFile skrevet(ut);
    QVERIFY(skrevet.open(QIODevice::ReadOnly));
    const QByteArray innhold = skrevet.readAll();
    QVERIFY(innhold.contains("[PIPES]"));
    QVERIFY(innhold.contains("\t50\t"));  // the pipe's length
    QVERIFY(rec.messages.empty());
    QCOMPARE(DataArk.DataPointer.Pos, pos);  // the user stays where he was

    SvarFildialog(dir.path() + "/finnes/ikke/x.inp", &tittel);
    eksport->trigger();
    QCOMPARE(rec.messages.size(), size_t(1));
    QCOMPARE(rec.messages[0].title, std::string("FEIL"));
    QVERIFY2(rec.messages[0].text.find("Kan ikke skrive") != std::string::npos, rec.messages[0].text.c_str());
    QVERIFY(!QFile::exists(dir.path() + "/finnes"));

    if (const QByteArray mappe = qgetenv("VARNHOLT_SCREENSHOTS"); !mappe.isEmpty()) {
      f.menuBar()->setActiveAction(fil->menuAction());
      QTest::qWait(200);
      fil->grab().save(QString::fromUtf8(mappe) + "/fil-epanet.png");
      fil->hide();
    }
    SetPlatform(&qplat);
  }
};

QTEST_MAIN(TestEpanetMeny)
#include "test_epanetmeny.moc"
