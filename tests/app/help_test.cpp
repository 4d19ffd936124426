// The help: Vantari.chm as the build makes it, opened at each topic number, and the help
// routine behind the "Help" buttons.
#include <QFileInfo>
#include <QTextCursor>
#include <QTextDocument>
#include <QtTest>

#include "app/help.h"
#include "platform/chmfile.h"
#include "platform/desktopshell.h"
#include "platform/helpwindow.h"
#include "shellfixture.h"
#include "support/testfiles.h"

using namespace vantari;

namespace {

const QString kMissing = QStringLiteral(
    "The help file Vantari.chm was not found.\r\nPlace it in the same folder as the program.");

QString builtHelp() {
  return qEnvironmentVariable("VANTARI_PROGRAM_DIR") + QStringLiteral("/Vantari.chm");
}

QWidget* helpWindowOnScreen() {
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (w->windowTitle() == QLatin1String("Vantari Help") && w->isVisible())
      return w;
  }
  return nullptr;
}

}  // namespace

class HelpTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void topics_data() {
    QTest::addColumn<int>("topic");
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("heading");
    QTest::newRow("main window") << 1001 << "/main.htm"
                                 << "The main window";
    QTest::newRow("select task") << 1006 << "/selecttask.htm"
                                 << "Select Task";
    QTest::newRow("flarm data") << 1007 << "/flarmdata.htm"
                                << "FlarmData: checking the card";
    QTest::newRow("button lock") << 1009 << "/buttonlock.htm"
                                 << "Button Lock";
  }
  void topics() {
    QFETCH(int, topic);
    QFETCH(QString, page);
    QFETCH(QString, heading);
    QVERIFY2(QFileInfo(builtHelp()).isFile(), "the build compiles Vantari.chm");
    const auto chm = ChmFile::open(builtHelp());
    QVERIFY(chm);
    QCOMPARE(chm->topicPage(topic), page);

    HelpWindow window;
    QString error;
    QVERIFY2(window.showTopic(builtHelp(), topic, &error), qPrintable(error));
    QCOMPARE(window.windowTitle(), QString("Vantari Help"));
    QVERIFY(window.isVisible());
    QVERIFY(!window.parentWidget());
    QCOMPARE(window.currentPage(), page);
    QVERIFY(window.browser()->toPlainText().startsWith("Contents"));
    QVERIFY(window.browser()->toPlainText().contains(heading));
  }

  void pagesLinkToEachOther() {
    HelpWindow window;
    QVERIFY(window.showTopic(builtHelp(), 1001, nullptr));
    // A click on the link "Composing and writing a task" at the top of the page.
    ChmBrowser* browser = window.browser();
    const QTextCursor link = browser->document()->find("Composing and writing a task");
    QVERIFY(!link.isNull());
    QTextCursor inside(browser->document());
    inside.setPosition(link.selectionStart() + 3);
    const QPoint at = browser->cursorRect(inside).center();
    QCOMPARE(browser->anchorAt(at), QString("task.htm"));
    QTest::mouseClick(browser->viewport(), Qt::LeftButton, {}, at);
    QTRY_COMPARE(window.currentPage(), QString("/task.htm"));
    QVERIFY(window.browser()->toPlainText().contains("Composing and writing a task"));
    window.findChild<QAction*>("HelpBack")->trigger();
    QCOMPARE(window.currentPage(), QString("/main.htm"));
    window.findChild<QAction*>("HelpContents")->trigger();
    QCOMPARE(window.currentPage(), QString("/index.htm"));
    for (const QString& page : ChmFile::open(builtHelp())->pages()) {
      if (page.endsWith(".htm"))
        QVERIFY2(window.browser()
                     ->loadResource(QTextDocument::HtmlResource, QUrl("chm:" + page))
                     .isValid(),
                 qPrintable(page));
    }
  }

  void unknownTopicAndDamagedFilesAreRefused() {
    HelpWindow window;
    QString error;
    QVERIFY(!window.showTopic(builtHelp(), 1002, &error));
    QCOMPARE(error, QString("The help topic 1002 is not in Vantari.chm."));
    QVERIFY(!window.isVisible());

    QTemporaryDir dir;
    const QString junk = dir.filePath("Vantari.chm");
    QByteArray bytes = test::readFile(builtHelp());
    test::writeFile(junk, bytes.left(200));  // cut short
    QVERIFY(!window.showTopic(junk, 1001, &error));
    test::writeFile(junk, QByteArray("ITSF") + QByteArray(5000, '\xff'));
    QVERIFY(!window.showTopic(junk, 1001, &error));
    QCOMPARE(error, QString("The help file Vantari.chm cannot be read."));
  }

  void helpButtonOpensTheMainWindowTopic() {
    test::ShellFixture fx;
    TForm1& form = fx.create();
    fx.dialogs.clear();
    form.CnButton4->click();
    QCOMPARE(fx.dialogs.shown().size(), 0);
    QCOMPARE(fx.shell.helpCalls.size(), 1);
    QCOMPARE(fx.shell.helpCalls[0].file, builtHelp());
    QCOMPARE(fx.shell.helpCalls[0].topic, 1001);
    QCOMPARE(fx.shell.helpFile, builtHelp());  // remembered as the application's help file
  }

  void missingHelpFileIsReportedAndLookedForAgain() {
    QTemporaryDir programDir;
    test::ShellFixture fx;
    fx.programDir = programDir.path() + "/";
    TForm1& form = fx.create();
    fx.dialogs.clear();
    form.CnButton4->click();
    QCOMPARE(fx.dialogs.messages(), QStringList{kMissing});
    QCOMPARE(fx.dialogs.shown()[0].buttons, MsgButtons(MsgButton::Ok));
    QCOMPARE(fx.dialogs.shown()[0].kind, MsgKind::Plain);  // a plain box, no icon
    QVERIFY(fx.shell.helpCalls.isEmpty());

    QVERIFY(QFile::copy(builtHelp(), programDir.filePath("Vantari.chm")));
    form.ShowHelpTopic(1009);
    QCOMPARE(fx.shell.helpCalls.size(), 1);
    QCOMPARE(fx.shell.helpCalls[0].topic, 1009);

    fx.shell.helpShows = false;  // the viewer's own failure is shown as an error
    form.ShowHelpTopic(1006);
    QCOMPARE(fx.dialogs.messages().last(), QString("cannot show"));
  }

  // The desktop's help window belongs to no program window and is reused.
  void desktopHelpWindow() {
    DesktopShell shell;
    QString error;
    QVERIFY(shell.showHelp(builtHelp(), 1007, nullptr, &error));
    QWidget* window = helpWindowOnScreen();
    QVERIFY(window);
    QVERIFY(!window->parentWidget());
    QVERIFY(shell.showHelp(builtHelp(), 1006, nullptr, &error));
    QCOMPARE(helpWindowOnScreen(), window);
    window->close();  // as the task selection dialog closes it
    QVERIFY(!helpWindowOnScreen());
    QVERIFY(shell.showHelp(builtHelp(), 1001, nullptr, &error));
    QCOMPARE(helpWindowOnScreen(), window);
  }
};

QTEST_MAIN(HelpTest)
#include "help_test.moc"
