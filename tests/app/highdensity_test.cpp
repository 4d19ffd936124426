// The real program on an X server whose desktop publishes 192 dpi (the Xft.dpi resource, as a
// desktop at 200 % sets it): its windows are drawn at two device pixels per pixel, on top of the
// program's own scaling by the screen's size in logical pixels.
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include "settings/registryedit.h"
#include "settings/settingnames.h"
#include "support/skip.h"
#include "support/testfiles.h"

using namespace vantari;

namespace {

QString run(const QString& program, const QStringList& arguments, const QString& display,
            QByteArray* out = nullptr, const QByteArray& input = {}) {
  QProcess p;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("DISPLAY", display);
  p.setProcessEnvironment(env);
  p.start(program, arguments);
  if (!input.isEmpty())
    p.write(input);
  p.closeWriteChannel();
  if (!p.waitForFinished(60000))
    return QStringLiteral("%1 did not end").arg(program);
  if (out)
    *out = p.readAllStandardOutput();
  if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
    return QStringLiteral("%1 failed: %2").arg(program, QString(p.readAllStandardError()));
  return {};
}

// Geometry of the top-level window whose title starts with `title`, as the X server has it.
QRect windowGeometry(const QString& display, const QString& title) {
  QByteArray tree;
  if (!run("xwininfo", {"-root", "-tree"}, display, &tree).isEmpty())
    return {};
  const QRegularExpression line("\"" + QRegularExpression::escape(title) +
                                "[^\"]*\":.*\\s(\\d+)x(\\d+)\\+(-?\\d+)\\+(-?\\d+)");
  const QRegularExpressionMatch m = line.match(QString::fromUtf8(tree));
  if (!m.hasMatch())
    return {};
  return QRect(m.captured(3).toInt(), m.captured(4).toInt(), m.captured(1).toInt(),
               m.captured(2).toInt());
}

}  // namespace

class HighDensityTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void mainWindowOnA192DpiDesktop() {
    for (const char* tool : {"Xvfb", "xrdb", "xwininfo", "import"}) {
      if (QStandardPaths::findExecutable(tool).isEmpty())
        VANTARI_SKIP(qPrintable(QString("%1 is not installed").arg(tool)));
    }
    QTemporaryDir home;
    // A screen of 3840 x 2160 device pixels: 1920 x 1080 logical pixels at 200 %. The server must
    // not reset when xrdb disconnects: a reset drops the resources xrdb set.
    QProcess server;
    server.setProcessChannelMode(QProcess::SeparateChannels);
    server.start("Xvfb", {"-displayfd", "1", "-screen", "0", "3840x2160x24", "-nolisten", "tcp",
                          "-noreset"});
    QVERIFY(server.waitForStarted(10000));
    QTRY_VERIFY_WITH_TIMEOUT(server.canReadLine(), 30000);
    const QString display = ":" + QString(server.readLine()).trimmed();
    auto stopServer = qScopeGuard([&] {
      server.terminate();
      server.waitForFinished(10000);
    });
    QCOMPARE(run("xrdb", {"-merge"}, display, nullptr, "Xft.dpi: 192\n"), QString());

    // Settings with the sample files, so that the start asks nothing.
    const QString config = home.path() + "/config";
    qputenv("XDG_CONFIG_HOME", config.toUtf8());
    TRegistryEdit settings;
    settings.setRootKey(TRootKey::rkCurrentUser);
    settings.RegKey = settingname::kKeyPath;
    settings.WriteString(settingname::kCupFile, test::samplePath("SouthGermany.cup"));
    settings.WriteString(settingname::kGliderTypes, test::samplePath("Gliders.gtf"));

    QProcess program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("DISPLAY", display);
    env.insert("QT_QPA_PLATFORM", "xcb");
    env.insert("HOME", home.path());
    env.insert("XDG_CONFIG_HOME", config);
    env.insert("XDG_DATA_HOME", home.path() + "/share");
    env.insert("XDG_RUNTIME_DIR", home.path());
    for (const char* name :
         {"DBUS_SESSION_BUS_ADDRESS", "QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS",
          "QT_ENABLE_HIGHDPI_SCALING", "QT_AUTO_SCREEN_SCALE_FACTOR"})
      env.remove(name);
    program.setProcessEnvironment(env);
    program.start(qEnvironmentVariable("VANTARI_PROGRAM_DIR") + "/vantari", {});
    QVERIFY(program.waitForStarted(10000));
    auto stopProgram = qScopeGuard([&] {
      program.kill();
      program.waitForFinished(10000);
    });

    QRect window;
    QTRY_VERIFY_WITH_TIMEOUT((window = windowGeometry(display, "Vantari rev")).isValid(), 60000);
    // 858 x 605 pixels, scaled to 120 % for 1920 x 1080 logical pixels, drawn two by two.
    QVERIFY2(qAbs(window.width() - 2060) <= 4 && qAbs(window.height() - 1452) <= 4,
             qPrintable(QString("%1 x %2").arg(window.width()).arg(window.height())));
    // Centred on the screen.
    QVERIFY(qAbs(window.center().x() - 1920) <= 8 && qAbs(window.center().y() - 1080) <= 40);

    // The screenshot: the maroon title "Vantari" stands where it should, its letters twice as
    // tall as at 120 % alone.
    QTest::qWait(500);  // the first paint
    QByteArray png;
    QCOMPARE(run("import", {"-window", "root", "png:-"}, display, &png), QString());
    const QImage shot = QImage::fromData(png).copy(window);
    QVERIFY(!shot.isNull());
    const QRect titleArea(int(318 * 2.4), 0, int(155 * 2.4), int(57 * 2.4));
    QRect maroon;
    for (int y = titleArea.top(); y <= titleArea.bottom(); ++y) {
      for (int x = titleArea.left(); x <= titleArea.right(); ++x) {
        const QColor c = shot.pixelColor(x, y);
        if (c.red() > 90 && c.green() < 40 && c.blue() < 40)
          maroon |= QRect(x, y, 1, 1);
      }
    }
    QVERIFY2(maroon.height() >= 40 && maroon.width() >= 180,
             qPrintable(QString("title %1 x %2").arg(maroon.width()).arg(maroon.height())));
  }
};

QTEST_MAIN(HighDensityTest)
#include "highdensity_test.moc"
