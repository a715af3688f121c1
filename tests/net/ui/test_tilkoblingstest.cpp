// The "Test" buttons of the e-mail settings: each opens the connection test
// window against the server typed, here local servers on 127.0.0.1: one
// that answers, a port that refuses, and a port that never answers.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>
#include <filesystem>

#include "app/hs_reg.h"
#include "app/ui/QtPlatform.h"
#include "net/ui/SysInfoForm.h"
#include "net/tjenere.h"
#include "settings/ui/InnstillingDialog.h"
#include "support/vindustart.h"

namespace fs = std::filesystem;

namespace {

// A listening socket on 127.0.0.1 (port()), or, after Stengt(), a port
// nothing listens on; Taus(): a listener whose queue is full, so a new
// connection is never answered.
class Port {
 public:
  Port() {
    fd_ = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t n = sizeof a;
    if (bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 && listen(fd_, 0) == 0 &&
        getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &n) == 0)
      port_ = ntohs(a.sin_port);
  }
  ~Port() {
    if (klient_ >= 0) close(klient_);
    if (fd_ >= 0) close(fd_);
  }
  void Stengt() {
    close(fd_);
    fd_ = -1;
  }
  bool Taus() {
    // With a queue of length 0 the first connection fills it.
    klient_ = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = htons(static_cast<uint16_t>(port_));
    return ::connect(klient_, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
  }
  int port() const { return port_; }

 private:
  int fd_ = -1, klient_ = -1, port_ = 0;
};

// What the connection test window showed while it was open.
struct Vist {
  QStringList tekster;  // the label when the window was shown, and when it failed
  bool rod = false;
  int antall = 0;
};

class VinduVakt : public QObject {
 public:
  Vist v;
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() == QEvent::Show && o->objectName() == "IPTestForm")
      if (auto* f = qobject_cast<TIPTestForm*>(o)) {
        ++v.antall;
        v.tekster << f->Label1->text();
      }
    return false;
  }
};

}  // namespace

class TestTilkoblingstest : public QObject {
  Q_OBJECT
  QTemporaryDir dir;
  QtPlatform plat;

  std::string root() const { return S(dir.path()) + "/"; }

  // Presses `knapp` in the e-mail dialog and returns what the test window
  // showed; the red failure window is closed with "O&k".
  Vist Trykk(TInnstillingDialog& d, const char* knapp) {
    VinduVakt vakt;
    qApp->installEventFilter(&vakt);
    IPTestFeilVist = [&vakt](TIPTestForm* f) {
      vakt.v.rod = f->Panel1->palette().color(QPalette::Window) == QColor(240, 160, 160) && f->OkKnapp->isVisible();
      vakt.v.tekster << f->Label1->text();
      f->OkKnapp->click();
    };
    d.findChild<QPushButton*>(knapp)->click();
    IPTestFeilVist = nullptr;
    qApp->removeEventFilter(&vakt);
    return vakt.v;
  }

 private slots:
  void initTestCase() { StartVindusProgram(root() + "appdata", &plat); }
  void cleanupTestCase() { SetPlatform(nullptr); }

  void smtpButtonTestsTheServerAndPort() {
    fs::create_directories(root() + "post");
    TestTjener smtp("smtptjener.py", {root() + "post"});
    QVERIFY(smtp.port() > 0);
    Port stengt;
    stengt.Stengt();

    TInnstillingDialog d(EpostOppsett);
    d.show();
    d.Sider()->setCurrentIndex(2);  // "Sende"
    auto* knapp = d.findChild<QPushButton*>("TestSMTP");
    QVERIFY(knapp->isEnabled() && knapp->isVisible());
    d.findChild<QLineEdit*>("SMTPServer")->setText("127.0.0.1");
    struct Tilfelle {
      int port;
      bool svarer;
    } tilfeller[] = {{smtp.port(), true}, {stengt.port(), false}};
    for (const Tilfelle& t : tilfeller) {
      const QString vert = "127.0.0.1:" + QString::number(t.port);
      d.findChild<QLineEdit*>("SMTPPort")->setText(QString::number(t.port));
      const Vist v = Trykk(d, "TestSMTP");
      QCOMPARE(v.antall, 1);
      QCOMPARE(v.tekster.value(0), "Sjekker " + vert + " ....");
      QCOMPARE(v.rod, !t.svarer);
      if (!t.svarer) QCOMPARE(v.tekster.value(1), "Kan ikke koble til: " + vert);
      QCOMPARE(d.findChild<QLabel*>("TestSMTPSvar")->text(), QString(t.svarer ? "Svarer" : "Svarer ikke"));
      QVERIFY(!d.findChild<TIPTestForm*>());  // the window is gone
    }
  }

  void popButtonTestsPort110OrThePortWrittenAfterTheName() {
    fs::create_directories(root() + "tjener");
    TestTjener http("httptjener.py", {root() + "tjener"});
    QVERIFY(http.port() > 0);
    Port taus;
    QVERIFY(taus.Taus());

    TInnstillingDialog d(EpostOppsett);
    d.show();
    d.Sider()->setCurrentIndex(1);  // "Motta"
    struct Tilfelle {
      QString server;
      QString vert;
      bool svarer;
    } tilfeller[] = {
        {"127.0.0.1:" + QString::number(http.port()), "127.0.0.1:" + QString::number(http.port()), true},
        // Nothing answers: the test gives up after its time-out.
        {" 127.0.0.1:" + QString::number(taus.port()) + " ", "127.0.0.1:" + QString::number(taus.port()), false},
    };
    for (const Tilfelle& t : tilfeller) {
      d.findChild<QLineEdit*>("POPServer")->setText(t.server);
      const Vist v = Trykk(d, "TestPOP");
      QCOMPARE(v.antall, 1);
      QCOMPARE(v.tekster.value(0), "Sjekker " + t.vert + " ....");
      QCOMPARE(v.rod, !t.svarer);
      if (!t.svarer) QCOMPARE(v.tekster.value(1), "Kan ikke koble til: " + t.vert);
      QCOMPARE(d.findChild<QLabel*>("TestPOPSvar")->text(), QString(t.svarer ? "Svarer" : "Svarer ikke"));
    }
    // Without a port the POP port 110 is tried.
    d.findChild<QLineEdit*>("POPServer")->setText("127.0.0.1");
    QCOMPARE(Trykk(d, "TestPOP").tekster.value(0), QString("Sjekker 127.0.0.1:110 ...."));
    d.findChild<QLineEdit*>("POPServer")->clear();
    QCOMPARE(Trykk(d, "TestPOP").antall, 0);
    QCOMPARE(d.findChild<QLabel*>("TestPOPSvar")->text(), QString("Ingen server"));
  }
};

QTEST_MAIN(TestTilkoblingstest)
#include "test_tilkoblingstest.moc"
