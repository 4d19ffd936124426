// Styles, scaling, and the desktop portal's colour scheme over a private D-Bus.
#include <QDBusConnection>
#include <QDBusVariant>
#include <QDialog>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QThread>
#include <QVBoxLayout>
#include <QtTest>

#include "app/appearance.h"
#include "platform/desktopportal.h"
#include "shellfixture.h"
#include "support/skip.h"

using namespace vantari;

namespace {

// Answers the settings portal's Read as the desktop portal does: the value in a variant in a
// variant, or in one variant only.
class FakePortal : public QObject {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Settings")
 public:
  // The value returned for color-scheme; the test sets it from the main thread between queries
  // while the portal answers on `portalThread`.
  QVariant answer;
  // When true, `answer` sits in a variant inside a variant; when false, in a single variant, and
  // the query must read both shapes.
  bool wrapTwice = true;

 public Q_SLOTS:
  // Only the appearance namespace's color-scheme key is answered with `answer`; any other request
  // gets a string, which a query expecting a number cannot read as a scheme.
  QDBusVariant Read(const QString& nameSpace, const QString& key) {
    if (nameSpace != QLatin1String("org.freedesktop.appearance") ||
        key != QLatin1String("color-scheme"))
      return QDBusVariant(QVariant(QStringLiteral("wrong setting asked for")));
    // Returned through a QDBusVariant so the reply carries a D-Bus variant, as the settings
    // portal's Read does.
    return wrapTwice ? QDBusVariant(QVariant::fromValue(QDBusVariant(answer)))
                     : QDBusVariant(answer);
  }
};

}  // namespace

// Holds the private bus process, its address, the portal and its thread as members, so that
// cleanupTestCase can stop them after portalQueryOverDBus, even when a check there fails part way.
class AppearanceTest : public QObject {
  Q_OBJECT

  QProcess bus;
  QString busAddress;
  QThread portalThread;
  // Created only when dbus-daemon is found; otherwise it stays null, which cleanupTestCase deletes
  // harmlessly.
  FakePortal* portal = nullptr;

 private Q_SLOTS:
  // Above 1,350,000 pixels the factor is 1, above 1,050,000 it is 0, above 800,000 it is −1, and
  // otherwise, down to no screen, it is −2; the factors map to 120, 100, 90 and 80 %.
  void scaleFactorByPixelCount_data() {
    QTest::addColumn<qint64>("pixels");
    QTest::addColumn<int>("factor");
    QTest::addColumn<int>("percent");
    QTest::newRow("1920 x 1080") << qint64(2'073'600) << 1 << 120;
    QTest::newRow("1,350,001") << qint64(1'350'001) << 1 << 120;
    QTest::newRow("exactly 1,350,000") << qint64(1'350'000) << 0 << 100;
    QTest::newRow("1280 x 1024") << qint64(1'310'720) << 0 << 100;
    QTest::newRow("1,050,001") << qint64(1'050'001) << 0 << 100;
    QTest::newRow("exactly 1,050,000") << qint64(1'050'000) << -1 << 90;
    QTest::newRow("1366 x 768") << qint64(1'049'088) << -1 << 90;
    QTest::newRow("800,001") << qint64(800'001) << -1 << 90;
    QTest::newRow("exactly 800,000") << qint64(800'000) << -2 << 80;
    QTest::newRow("1024 x 768") << qint64(786'432) << -2 << 80;
    QTest::newRow("no screen") << qint64(0) << -2 << 80;
  }
  void scaleFactorByPixelCount() {
    QFETCH(qint64, pixels);
    QFETCH(int, factor);
    QFETCH(int, percent);
    QCOMPARE(scaleFactorForPixels(pixels), factor);
    QCOMPARE(scalePercent(factor), percent);
  }

  // Controls that no layout places are moved and sized; a layout places its own; the inner parts
  // of a list belong to the list; explicit font sizes scale, inherited ones follow the window.
  void scaleWindowScalesOwnControls() {
    QDialog window;
    window.setObjectName("Window");
    // The fixed size makes the minimum size equal to the size, so after scaling both are checked.
    window.setFixedSize(400, 300);
    QFont windowFont = window.font();
    windowFont.setPixelSize(10);
    window.setFont(windowFont);
    auto* label = new QLabel("x", &window);
    label->setObjectName("Label");
    label->setGeometry(10, 20, 100, 30);
    QFont big = label->font();
    big.setPixelSize(20);
    label->setFont(big);
    auto* plain = new QPushButton("y", &window);
    plain->setObjectName("Plain");
    plain->setGeometry(50, 50, 80, 25);
    auto* panel = new QWidget(&window);
    panel->setObjectName("Panel");
    panel->setGeometry(100, 100, 200, 100);
    auto* layout = new QVBoxLayout(panel);
    auto* inLayout = new QPushButton("z", panel);
    inLayout->setObjectName("InLayout");
    layout->addWidget(inLayout);
    panel->show();
    window.show();
    QApplication::processEvents();
    // Taken before scaling: wider than 160 here, so passing the later check shows the layout
    // refitted the button rather than scaling it.
    const QRect layoutPlaced = inLayout->geometry();

    // At 80 %: 400×300 gives 320×240, the label's 10,20,100,30 gives 8,16,80,24, and font sizes of
    // 20 and 10 px give 16 and 8.
    scaleWindow(&window, 80);
    QCOMPARE(window.size(), QSize(320, 240));
    QCOMPARE(window.minimumSize(), QSize(320, 240));
    QCOMPARE(window.font().pixelSize(), 8);
    QCOMPARE(label->geometry(), QRect(8, 16, 80, 24));
    QCOMPARE(label->font().pixelSize(), 16);
    QCOMPARE(plain->geometry(), QRect(40, 40, 64, 20));
    QCOMPARE(plain->font().pixelSize(), 8);  // inherited from the window, scaled once
    QCOMPARE(panel->geometry(), QRect(80, 80, 160, 80));
    QApplication::processEvents();
    QVERIFY(layoutPlaced.width() > 160);  // the layout fits it into the smaller panel
    QVERIFY(panel->rect().contains(inLayout->geometry()));

    // Scaling works from the current sizes, so 100 % leaves the window at 320×240 rather than
    // returning it to 400×300.
    scaleWindow(&window, 100);  // no change
    QCOMPARE(window.size(), QSize(320, 240));
  }

  void scaleAllFormsAndFactorZero() {
    test::ShellFixture fx;
    TForm1& form = fx.create();
    // Factor 0 is 100 %, giving the main window's plain 858×605; factor −1 is 90 %, and the other
    // forms, such as form7, are rescaled too.
    form.ScaleAllForms(0);
    QCOMPARE(form.size(), QSize(858, 605));
    form.ScaleAllForms(-1);
    QCOMPARE(form.size(), QSize(772, 545));  // 90 %: 772.2, 544.5 rounded
    QCOMPARE(fx.form7->size(), QSize(471, 312));
  }

  void namedStyles() {
    // applyNamedStyle reports whether the style exists; an unknown name returns false and keeps
    // the current style.
    QVERIFY(applyNamedStyle(kLightStyleName));
    QCOMPARE(currentStyleName(), kLightStyleName);
    const QColor lightWindow = QApplication::palette().color(QPalette::Window);
    QVERIFY(applyNamedStyle(kDarkStyleName));
    QCOMPARE(currentStyleName(), kDarkStyleName);
    QVERIFY(QApplication::palette().color(QPalette::Window).lightness() < lightWindow.lightness());
    QWidget later;  // windows made afterwards take the style too
    QCOMPARE(later.style()->objectName(), kDarkStyleName);

    QVERIFY(!applyNamedStyle("Windows11"));
    QCOMPARE(currentStyleName(), kDarkStyleName);
    // SetDarkMode takes the dark and light style names and applies one of them; the test ends by
    // restoring the light style for the tests after it.
    SetDarkMode(false, kDarkStyleName, kLightStyleName);
    QCOMPARE(currentStyleName(), kLightStyleName);
    SetDarkMode(true, "No Such Style", kLightStyleName);  // ignored, silently
    QCOMPARE(currentStyleName(), kLightStyleName);
    SetDarkMode(true, kDarkStyleName, kLightStyleName);
    QCOMPARE(currentStyleName(), kDarkStyleName);
    applyNamedStyle(kLightStyleName);
  }

  void darkModeIsTheAnswerOne_data() {
    // Values follow the portal's scheme numbers: only 1 means dark, and no portal, 0, 2 and any
    // unknown value all mean light.
    QTest::addColumn<int>("scheme");  // -1: no portal
    QTest::addColumn<bool>("dark");
    QTest::newRow("no portal") << -1 << false;
    QTest::newRow("no preference") << 0 << false;
    QTest::newRow("dark") << 1 << true;
    QTest::newRow("light") << 2 << false;
    QTest::newRow("unknown") << 3 << false;
  }
  void darkModeIsTheAnswerOne() {
    QFETCH(int, scheme);
    QFETCH(bool, dark);
    test::FakeShell shell;
    if (scheme >= 0)
      shell.scheme = quint32(scheme);
    QCOMPARE(IsWindowsDarkMode(&shell), dark);
    // A null shell counts as no portal and gives light.
    QVERIFY(!IsWindowsDarkMode(nullptr));
  }

  // The real query, against a portal on a bus of the test's own.
  void portalQueryOverDBus() {
    const QString daemon = QStandardPaths::findExecutable("dbus-daemon");
    if (daemon.isEmpty())
      VANTARI_SKIP("dbus-daemon is not installed");
    // --nofork keeps the daemon as this child process so that terminate stops it, and
    // --print-address=1 writes its address to standard output.
    bus.start(daemon, {"--session", "--nofork", "--print-address=1"});
    QVERIFY(bus.waitForStarted());
    // Waits up to 10 s for the address line.
    QTRY_VERIFY_WITH_TIMEOUT(bus.canReadLine(), 10000);
    busAddress = QString::fromUtf8(bus.readLine()).trimmed();

    const QDBusConnection client = QDBusConnection::connectToBus(busAddress, "client");
    QVERIFY(client.isConnected());
    // No portal service is registered yet, so the query gives no value once its 2000 ms run out.
    QCOMPARE(readPortalColorScheme(client, 2000), std::nullopt);  // no portal yet

    // The portal answers from a thread of its own while the query blocks this one.
    QDBusConnection server = QDBusConnection::connectToBus(busAddress, "server");
    portal = new FakePortal;
    portal->moveToThread(&portalThread);
    portalThread.start();
    // The object path and service name the query calls; both must be registered before any answer
    // arrives.
    QVERIFY(server.registerObject("/org/freedesktop/portal/desktop", portal,
                                  QDBusConnection::ExportAllSlots));
    QVERIFY(server.registerService("org.freedesktop.portal.Desktop"));

    // 1 comes double-wrapped and 2 single-wrapped, and both are read; a string answer, or a
    // connection that was never opened, gives no value.
    portal->answer = QVariant::fromValue(quint32(1));
    QCOMPARE(readPortalColorScheme(client, 5000), std::optional<quint32>(1));
    portal->answer = QVariant::fromValue(quint32(2));
    portal->wrapTwice = false;
    QCOMPARE(readPortalColorScheme(client, 5000), std::optional<quint32>(2));
    portal->answer = QVariant(QStringLiteral("dark"));
    QCOMPARE(readPortalColorScheme(client, 5000), std::nullopt);
    QCOMPARE(readPortalColorScheme(QDBusConnection("not connected"), 5000), std::nullopt);
  }

  // Disconnects first, then stops the thread before deleting the portal that lives on it, then
  // gives the daemon up to 5 s to exit.
  void cleanupTestCase() {
    QDBusConnection::disconnectFromBus("client");
    QDBusConnection::disconnectFromBus("server");
    portalThread.quit();
    portalThread.wait();
    delete portal;
    if (bus.state() != QProcess::NotRunning) {
      bus.terminate();
      bus.waitForFinished(5000);
    }
  }
};

// A full application is needed because the scaling and style tests create widgets.
QTEST_MAIN(AppearanceTest)
#include "appearance_test.moc"
