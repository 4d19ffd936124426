// The map as the program opens it: the application is made without Qt::AA_ShareOpenGLContexts
// and without the browser engine, which comes with the map module when "OpenStreetMap" is first
// pressed. The page takes the Leaflet shipped beside the program; no server is asked for it.
#include <QtTest>

#include <QFile>
#include <QLabel>
#include <QOpenGLContext>

#include "map/mapwindowfactory.h"
#include "support/mainwindowfixture.h"
#include "support/testfiles.h"

using namespace vantari;
using vantari::test::MainWindowFixture;

namespace {

QStringList gMessages;
QtMessageHandler gPrevious = nullptr;

void recordMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  gMessages << text;
  if (gPrevious)
    gPrevious(type, context, text);
}

// Whether the browser engine's library is mapped into this process.
bool engineLoaded() {
  QFile maps(QStringLiteral("/proc/self/maps"));
  return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("libQt6WebEngineCore");
}

}  // namespace

class MapLateEngineTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void initTestCase() { gPrevious = qInstallMessageHandler(recordMessage); }
  void cleanupTestCase() { qInstallMessageHandler(gPrevious); }

  void mapOpensWithTheEngineLoadedLate() {
    // What the program's start no longer pays for.
    QVERIFY(!QCoreApplication::testAttribute(Qt::AA_ShareOpenGLContexts));
    QVERIFY(!QOpenGLContext::globalShareContext());
    QVERIFY(!engineLoaded());

    MainWindowFixture fx;
    fx.internetConnected = [] { return true; };
    TForm1& form = fx.create();
    fx.dialogs.answerFile(test::samplePath("SouthGermany.cup"));
    form.CnButton1->click();
    form.CnListBox2->setItems(form.CnListBox1->items().mid(0, 5));
    form.RecalcList(1);
    fx.dialogs.clear();

    form.CnButton9->click();
    QCOMPARE(form.MapWindows.size(), size_t(1));
    QVERIFY(engineLoaded());
    QVERIFY(QOpenGLContext::globalShareContext());
    // The heading is written when the page has reported that its map stands and the task is
    // drawn.
    auto* heading = form.MapWindows.front()->widget()->findChild<QLabel*>(QStringLiteral("Label1"));
    QVERIFY(heading);
    QTRY_VERIFY_WITH_TIMEOUT(heading->text().startsWith("Start >>Turnpoints  >> Finish:"), 90000);
    QCOMPARE(heading->text(), "Start >>Turnpoints  >> Finish:" + form.Bat2->text().mid(15, 10));
    QVERIFY(fx.dialogs.messages().isEmpty());
    QVERIFY2(gMessages.filter(QStringLiteral("initialized from a plugin")).isEmpty(),
             qPrintable(gMessages.join(u'\n')));
  }
};

QTEST_MAIN(MapLateEngineTest)
#include "maplateengine_test.moc"
