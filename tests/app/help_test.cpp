// The help: Vantari.chm as the build makes it, opened at each topic number, and the help
// routine behind the "Help" buttons.
#include <QDir>
#include <QFileInfo>
#include <QTextCursor>
#include <QTextDocument>
#include <QToolBar>
#include <QtTest>

#include "app/help.h"
#include "controls/whenmodal.h"
#include "platform/chmfile.h"
#include "platform/desktopshell.h"
#include "platform/helpwindow.h"
#include "shellfixture.h"
#include "support/testfiles.h"
#include "taskimport/taskchooser.h"

using namespace vantari;
using vantari::test::whenModal;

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
    QTest::newRow("task sheet") << 1010 << "/tasksheet.htm"
                                << "The task sheet";
    QTest::newRow("import task") << 1011 << "/importtask.htm"
                                 << "Import Task";
    QTest::newRow("device settings") << 1012 << "/devicesettings.htm"
                                     << "FLARM Device Settings";
    QTest::newRow("airspace") << 1013 << "/airspace.htm"
                              << "Airspace along the task";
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

  // Escape and Ctrl+W close the help window; the bar's buttons are in the Tab chain before the
  // page.
  void keyboardClosesItAndReachesTheBar() {
    HelpWindow window;
    QVERIFY(window.showTopic(builtHelp(), 1001, nullptr));
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QWidget* contents =
        window.findChild<QToolBar*>()->widgetForAction(window.findChild<QAction*>("HelpContents"));
    QVERIFY(contents->focusPolicy() & Qt::TabFocus);
    contents->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(contents->hasFocus());
    QTest::keyClick(contents, Qt::Key_Tab);  // Back and Forward are disabled on the first page
    QTRY_VERIFY(window.browser()->hasFocus());
    QTest::keyClick(window.browser(), Qt::Key_Escape);
    QTRY_VERIFY(!window.isVisible());

    QVERIFY(window.showTopic(builtHelp(), 1006, nullptr));
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QTest::keyClick(window.browser(), Qt::Key_W, Qt::ControlModifier);
    QTRY_VERIFY(!window.isVisible());
  }

  // The help window opens centred on the window it was asked from; asked from a window that
  // stays on top, it stays on top too and so comes in front of it.
  void opensCentredOnItsOpener() {
    QWidget opener;
    opener.setGeometry(100, 80, 400, 300);
    opener.show();
    QVERIFY(QTest::qWaitForWindowExposed(&opener));
    HelpWindow window;
    window.resize(300, 200);
    QVERIFY(window.showTopic(builtHelp(), 1001, nullptr, &opener));
    // Within the frame's margins, which a window gets only once it is shown.
    QVERIFY((window.frameGeometry().center() - opener.frameGeometry().center()).manhattanLength() <=
            8);
    QVERIFY(!window.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    window.close();

    QWidget onTop(nullptr, Qt::Window | Qt::WindowStaysOnTopHint);
    onTop.setGeometry(350, 250, 300, 200);
    onTop.show();
    QVERIFY(QTest::qWaitForWindowExposed(&onTop));
    QVERIFY(window.showTopic(builtHelp(), 1009, nullptr, &onTop));
    QVERIFY(window.isVisible());
    QVERIFY(window.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    QVERIFY((window.frameGeometry().center() - onTop.frameGeometry().center()).manhattanLength() <=
            8);
    // Asked again from the ordinary window: an open help window stays where it is.
    const QPoint at = window.pos();
    QVERIFY(window.showTopic(builtHelp(), 1001, nullptr, &opener));
    QVERIFY(!window.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    QCOMPARE(window.pos(), at);
  }

  // Help asked for through the main window from the lock window opens over the lock window.
  void helpFromTheLockWindowOpensOverIt() {
    test::ShellFixture fx;
    TForm1& form = fx.create();
    form.show();
    fx.form3->showLockWindow();
    QVERIFY(QTest::qWaitForWindowActive(fx.form3.get()));
    fx.form3->CnButton1->click();  // "Help"
    QCOMPARE(fx.shell.helpCalls.size(), 1);
    QCOMPARE(fx.shell.helpCalls[0].topic, 1009);
    QCOMPARE(fx.shell.helpCalls[0].opener, static_cast<QWidget*>(fx.form3.get()));
  }

  // F1 opens each window's own topic, over that window, whichever control has the focus: the
  // main window, the selection dialog, the import chooser (which has its own "Help" too), the
  // check window and the lock window.
  void f1OpensEachWindowsOwnTopic() {
    test::ShellFixture fx;
    // A card with a file, for the check window to show.
    fx.drives.volumes = {test::volume(DriveKind::Fixed, "/", "System"),
                         test::volume(DriveKind::Removable, fx.home() + "/card", "SDCARD")};
    QVERIFY(QDir().mkpath(fx.home() + "/card"));
    test::writeFile(fx.home() + "/card/FLARMCFG.TXT", "$PFLAC,S,PILOT,A\r\n");
    TForm1& form = fx.create();
    form.DriveComboBox1->setCurrentIndex(1);
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    fx.loadSample();
    fx.dialogs.clear();
    // The last help asked for: its topic, and whether it opens over `window`.
    auto lastTopic = [&] {
      return fx.shell.helpCalls.isEmpty() ? 0 : fx.shell.helpCalls.last().topic;
    };
    auto opensOver = [&](const QWidget* window) {
      return !fx.shell.helpCalls.isEmpty() && fx.shell.helpCalls.last().opener == window;
    };
    // A dialog is the active window (as the desktop makes it once it shows).
    auto activated = [](QWidget* window) {
      window->activateWindow();
      return QTest::qWaitFor([window] { return QApplication::activeWindow() == window; });
    };

    form.CnListBox1->setFocus();
    QTest::keyClick(form.CnListBox1, Qt::Key_F1);
    QCOMPARE(lastTopic(), 1001);
    QVERIFY(opensOver(&form));

    // "Select Task" opens the dialog once a home field exists. What the dialogs showed is
    // checked once they are closed, so a failure never leaves one open.
    form.CnListBox3->setItems({"HAHNWE, Hahnweide  Kirchheim"});
    const QWidget* dialogWindow = nullptr;
    int dialogTopic = 0;
    bool dialogOver = false;
    whenModal<TForm7>([&](TForm7& dialog) {
      dialogWindow = &dialog;
      if (activated(&dialog)) {
        QTest::keyClick(dialog.TextListBox1, Qt::Key_F1);
        dialogTopic = lastTopic();
        dialogOver = opensOver(&dialog);
      }
      dialog.CnButton3->click();
    });
    form.CnButton2->click();
    QVERIFY(dialogWindow);
    QCOMPARE(dialogTopic, 1006);
    QVERIFY(dialogOver);

    // The import chooser of a CUP file's task lines: F1 and its own "Help" button.
    QList<int> chooserTopics;
    QList<bool> chooserOver;
    QRect helpGeometry;
    QString helpName;
    bool helpAfterCancel = false;
    whenModal<TaskChooser>([&](TaskChooser& chooser) {
      helpGeometry = chooser.HelpButton->geometry();
      helpName = chooser.HelpButton->accessibleName();
      if (activated(&chooser)) {
        // Tab goes from "Cancel" to "Help".
        chooser.CancelButton->setFocus(Qt::TabFocusReason);
        QTest::keyClick(chooser.CancelButton, Qt::Key_Tab);
        helpAfterCancel = chooser.HelpButton->hasFocus();
        QTest::keyClick(chooser.TaskList, Qt::Key_F1);
        chooserTopics.append(lastTopic());
        chooserOver.append(opensOver(&chooser));
        fx.shell.helpCalls.clear();
        chooser.HelpButton->click();
        chooserTopics.append(lastTopic());
        chooserOver.append(opensOver(&chooser));
      }
      chooser.CancelButton->click();
    });
    QVERIFY(!form.importTaskFile(test::samplePath("SouthGermany.cup"), &form));
    QCOMPARE(chooserTopics, QList<int>({1011, 1011}));
    QCOMPARE(chooserOver, QList<bool>({true, true}));
    QCOMPARE(helpName, QString("Help"));
    QCOMPARE(helpGeometry, QRect(432, 12, 75, 25));  // where the selection dialog has its Help
    QVERIFY(helpAfterCancel);

    form.CnButton7->click();  // "Check"
    QTRY_VERIFY(fx.form5->isVisible());
    QVERIFY(activated(fx.form5.get()));
    QTest::keyClick(fx.form5->focusWidget() ? fx.form5->focusWidget() : fx.form5.get(), Qt::Key_F1);
    QCOMPARE(lastTopic(), 1007);
    QVERIFY(opensOver(fx.form5.get()));
    fx.form5->close();

    fx.form3->showLockWindow();
    QVERIFY(activated(fx.form3.get()));
    QTest::keyClick(fx.form3->focusWidget() ? fx.form3->focusWidget() : fx.form3.get(), Qt::Key_F1);
    QCOMPARE(lastTopic(), 1009);
    QVERIFY(opensOver(fx.form3.get()));
    QVERIFY(fx.dialogs.messages().isEmpty());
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
