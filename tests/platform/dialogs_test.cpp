// The dialog seam: the file filter matches extensions in any letter case, and the scripted
// dialogs answer as tests expect.
#include <QtTest>

#include "platform/qtdialogs.h"
#include "platform/scripteddialogs.h"

using namespace vantari;

class DialogsTest : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  // Each input is "description | pattern" and becomes "description (patterns)". The typed pattern
  // is kept and its lower-case and upper-case forms are added, each only once: "*.CUP" gives
  // "*.CUP *.cup", "*.Cup" gives all three, and a missing pattern gives "*".
  void filterIgnoresLetterCase_data() {
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("expected");
    QTest::newRow("cup") << "SeeYou Cup File | *.CUP"
                         << "SeeYou Cup File (*.CUP *.cup)";
    QTest::newRow("glider types") << "Glider Type File | *.GTF"
                                  << "Glider Type File (*.GTF *.gtf)";
    QTest::newRow("mixed case") << "Any | *.Cup"
                                << "Any (*.Cup *.cup *.CUP)";
    QTest::newRow("no pattern") << "Everything"
                                << "Everything (*)";
  }
  void filterIgnoresLetterCase() {
    QFETCH(QString, filter);
    QFETCH(QString, expected);
    QCOMPARE(caseInsensitiveNameFilter(filter), expected);
  }

  // Every call is recorded whether it was answered or not. That is why shown() holds six entries:
  // message, inputBox, openFile, ask, inputBox, openFile. messages() holds only the texts of
  // message and ask. pendingAnswers() of 0 shows that each queued answer was used once.
  void scriptedAnswersAndDefaults() {
    ScriptedDialogs d;
    // Nothing queued: a message box answers its default button, the others cancel.
    QCOMPARE(d.message(nullptr, MsgKind::Confirmation, "q?",
                       MsgButtons(MsgButton::Yes) | MsgButton::No, MsgButton::No),
             MsgButton::No);
    QString typed = "x";
    // With nothing queued, the input box cancels and also clears the caller's text, so "x" becomes
    // empty.
    QVERIFY(!d.inputBox(nullptr, "c", "p", typed));
    QCOMPARE(typed, QString());
    QCOMPARE(d.openFile(nullptr, "F | *.CUP", "/data"), QString());

    // Answers are queued before the calls that take them, one for each dialog to come.
    d.answerButton(MsgButton::Yes);
    d.answerInput("MQPV");
    d.answerFile("/data/a.cup");
    QVERIFY(d.ask(nullptr, "Delete?", MsgButton::No));
    QVERIFY(d.inputBox(nullptr, "c", "p", typed));
    QCOMPARE(typed, QString("MQPV"));
    QCOMPARE(d.openFile(nullptr, "F | *.CUP", "/data"), QString("/data/a.cup"));

    QCOMPARE(d.messages(), (QStringList{"q?", "Delete?"}));
    QCOMPARE(d.shown().size(), 6);
    QCOMPARE(d.shown().at(5).initialDir, QString("/data"));
    QCOMPARE(d.pendingAnswers(), 0);
  }
};

// No application object is created: the filter and the scripted dialogs need none, and every call
// passes a null parent.
QTEST_APPLESS_MAIN(DialogsTest)
#include "dialogs_test.moc"
