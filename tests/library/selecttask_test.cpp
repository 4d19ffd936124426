// The task selection dialog on its own, with a recording host in place of the main window: its
// layout, the list it makes of the CUP file's task section, the pre-selected line, clicks, "Use"
// (button, double click, Enter), "Delete" with its question, "Cancel", Help and the help window.
#include <QScrollBar>
#include <QTemporaryDir>
#include <QtTest>

#include "app/programstate.h"
#include "core/textfile.h"
#include "cup/cupfile.h"
#include "library/librarymessages.h"
#include "library/tform7.h"
#include "platform/scripteddialogs.h"
#include "support/testfiles.h"

using namespace vantari;
using vantari::test::utf16be;
using vantari::test::utf16le;

namespace {

// Reads the shared fixture whose task section was written by other software, holding task lines
// and option lines. Several tests use it as the standard five-line list.
QByteArray otherSoftwareFile() {
  return test::readFile(test::fixturePath("othersoftware.cup"));
}

// The display lines of othersoftware.cup.
QStringList otherSoftwareLines() {
  // Five entries, one for each line after the marker, so option lines are listed too. Each line
  // loses its first field, and every remaining field is shown followed by a comma: for example
  // "Options,NoStart=12:00:00" would show as "NoStart=12:00:00,".
  return {
      "\"Home Field\",\"Home Field\",\"Klippeneck\",\"Aalen-Heidenheim\",\"Home Field\","
      "\"Home Field\",",
      "NoStart=12:00:00,TaskTime=03:00:00,WpDis=True,", "Style=2,R1=500m,A1=180,",
      "\"Home Field\",\"Home Field\",\"Klippeneck\",\"Home Field\",\"Home Field\",",
      "NoStart=12:30:00,TaskTime=02:00:00,"};
}

// Put into the heading before each showing. A test can then tell whether the dialog replaced the
// heading, which it does not do when only the placeholder is listed.
const QString kHeadingBefore = QStringLiteral("heading before");

}  // namespace

// Each private slot is a test. Qt Test runs init before and cleanup after every one, so each test
// starts with a fresh ProgramState, dialog, scripted dialogs and empty call logs.
class SelectTaskTest : public QObject {
  Q_OBJECT

  QTemporaryDir dir;
  // Tests queue answers with answerButton before the click that asks. They read back each shown
  // message with messages() and shown().
  ScriptedDialogs dialogs;
  // Declared before dialog, so it is destroyed after it; the dialog is built on a reference to
  // this state.
  std::unique_ptr<ProgramState> state;
  std::unique_ptr<TForm7> dialog;
  // The path the host reports as the loaded CUP file. When it is empty, no file counts as loaded.
  QString cupPath;
  // What the host was asked.
  QList<int> distanceRows;
  // One entry per call of useTask, holding the list of point strings the dialog passed.
  QList<QStringList> used;
  QList<int> helpTopics;
  int helpCloses = 0;

  // Writes the bytes to disk and loads them into CupLines, which the list is built from. A file
  // that cannot be read leaves CupLines empty. Later writes to the path alone do not change
  // CupLines.
  void writeCup(const QByteArray& bytes) {
    test::writeFile(cupPath, bytes);
    std::optional<TextFile> file = readTextFile(cupPath);
    state->CupLines = file ? normaliseCupLines(file->lines) : QStringList();
  }
  // Shows the dialog as "Select Task" does, not modally, so the test can drive it.
  void open() {
    // The sentinel must be set before show, because showing is when the dialog fills the list and
    // the heading.
    dialog->Label1->setText(kHeadingBefore);
    dialog->show();
    // On failure QVERIFY returns only from this helper. The calling test then goes on and fails at
    // its own checks.
    QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
  }
  QStringList listed() const {
    QStringList lines;
    for (int i = 0; i < dialog->TextListBox1->count(); ++i)
      lines.append(dialog->TextListBox1->item(i)->text());
    return lines;
  }
  // Centre of the row's rectangle in viewport coordinates, which the mouse helpers need because
  // they target the viewport.
  QPoint onRow(int row) const {
    QListWidget* list = dialog->TextListBox1;
    return list->visualItemRect(list->item(row)).center();
  }
  void clickRow(int row) {
    QTest::mouseClick(dialog->TextListBox1->viewport(), Qt::LeftButton, {}, onRow(row));
  }

 private Q_SLOTS:
  // cupPath always points into the same temporary directory, which lives as long as the test
  // object.
  void init() {
    state = std::make_unique<ProgramState>();
    cupPath = dir.filePath("task.cup");
    AppServices services;
    services.dialogs = &dialogs;
    dialog = std::make_unique<TForm7>(*state, services);
    distanceRows.clear();
    used.clear();
    helpTopics.clear();
    helpCloses = 0;
    // The host's callbacks record every request. showSelectedDistance also writes a fixed heading,
    // so tests can see when a click led to a distance being shown.
    TaskDialogHost host;
    host.cupFileName = [this] { return cupPath; };
    host.showSelectedDistance = [this] {
      distanceRows.append(dialog->selectedTaskRow());
      dialog->showTaskHeading("Total Distance: 1.0km");
    };
    host.useTask = [this](const QStringList& entries) { used.append(entries); };
    host.showHelp = [this](int topic) { helpTopics.append(topic); };
    host.closeHelp = [this] { ++helpCloses; };
    dialog->setHost(host);
    // Cleared last, so the log holds only messages caused by the test itself.
    dialogs.clear();
  }
  // The dialog goes first, while its state still exists. Removing the file lets "file missing"
  // find no file left by an earlier test.
  void cleanup() {
    dialog.reset();
    QFile::remove(cupPath);
  }

  void looksAsDesigned() {
    writeCup(otherSoftwareFile());
    open();
    QCOMPARE(dialog->windowTitle(), QString("Select Task"));
    QCOMPARE(dialog->size(), QSize(523, 347));
    // The frame's top-left corner sits at the top-left of the primary screen's available area.
    QCOMPARE(dialog->frameGeometry().topLeft(),
             QGuiApplication::primaryScreen()->availableGeometry().topLeft());
    QCOMPARE(dialog->font().pixelSize(), 12);
    QCOMPARE(dialog->Label1->font().pixelSize(), 16);
    QVERIFY(dialog->Label1->font().bold());
    QCOMPARE(dialog->TextListBox1->font().pixelSize(), 13);
    QCOMPARE(dialog->TextListBox1->selectionMode(), QAbstractItemView::SingleSelection);
    QCOMPARE(dialog->TextListBox1->visualItemRect(dialog->TextListBox1->item(0)).height(), 17);
    QCOMPARE(dialog->img2->size(), QSize(35, 35));
    QVERIFY(!dialog->img2->pixmap().isNull());
    // For each button, the caption shown is also its accessible name.
    const QList<std::pair<QPushButton*, QString>> buttons = {{dialog->CnButton1, "Help"},
                                                             {dialog->CnButton4, "Use"},
                                                             {dialog->CnButton2, "Delete"},
                                                             {dialog->CnButton3, "Cancel"}};
    for (const auto& [button, caption] : buttons) {
      QCOMPARE(button->text(), caption);
      QCOMPARE(button->accessibleName(), caption);
    }
    // Help top right; Use, Delete and Cancel from left to right in the bottom row.
    QVERIFY(dialog->CnButton1->y() < dialog->TextListBox1->y());
    QVERIFY(dialog->CnButton1->x() > dialog->width() / 2);
    QVERIFY(dialog->CnButton4->x() < dialog->CnButton2->x());
    QVERIFY(dialog->CnButton2->x() < dialog->CnButton3->x());
    QCOMPARE(dialog->CnButton4->y(), dialog->CnButton3->y());
    QVERIFY(dialog->CnButton4->y() > dialog->TextListBox1->geometry().bottom());
    QCOMPARE(dialog->TextListBox1->accessibleName(), QString("Saved tasks"));
    QCOMPARE(dialog->backgroundRole(), QPalette::Dark);
  }

  void listsTheTaskSection_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("heading");
    QTest::addColumn<bool>("errorShown");
    // The single line shown when the section holds no task lines.
    const QString placeholder = TForm7::placeholder();
    QTest::newRow("tasks and options of other software")
        << otherSoftwareFile() << otherSoftwareLines() << "Select from 5 saved tasks:" << false;
    // A marker with nothing after it gives the placeholder, and the heading keeps the sentinel.
    QTest::newRow("marker is the last line")
        << QByteArray("h\r\n\"A\",A,DE,4800.000N,00900.000E,\r\n-----Related Tasks-----\r\n")
        << QStringList{placeholder} << kHeadingBefore << false;
    QTest::newRow("no marker") << QByteArray("h\r\n\"A\",A,DE,4800.000N,00900.000E,\r\n")
                               << QStringList{placeholder} << kHeadingBefore << false;
    // A header line that only contains dashes does not start the section. The task line ",\"A\""
    // after the real marker shows as "\"A\",".
    QTest::newRow("marker in the header is not the marker")
        << QByteArray("h----\r\n\"A\",A,DE,4800.000N,00900.000E,\r\n----\r\n,\"A\"\r\n")
        << QStringList{"\"A\","} << "Select from 1 saved tasks:" << false;
    // The byte-order mark is dropped and LF endings are read. "\"Own\"" has only a first field, so
    // it shows as an empty line yet still counts, giving 2.
    QTest::newRow("UTF-8 with byte-order mark, LF")
        << QByteArray(
               "\xEF\xBB\xBFh\n\"K\xC3\xB6ln\",K,DE,5000.000N,00700.000E,\n----\n"
               ",\"K\xC3\xB6ln\",\"K\xC3\xB6ln\"\n\"Own\"\n")
        << QStringList{QString::fromUtf8("\"K\xC3\xB6ln\",\"K\xC3\xB6ln\","), ""}
        << "Select from 2 saved tasks:" << false;
    // The first field "T" is dropped. The last line has no line ending and is still listed.
    QTest::newRow("UTF-16") << utf16le("h\r\n\"A\",A,DE,4800.000N,00900.000E,\r\n----\r\nT,\"A\"")
                            << QStringList{"\"A\","} << "Select from 1 saved tasks:" << false;
    // Other tools quote a task's name or a point's name that holds a comma.
    QTest::newRow("quoted commas in a task line of other tools")
        << QByteArray("h\r\n\"A, B\",A,DE,4800.000N,00900.000E,\r\n----\r\n\"Task, one\",\"A, B\"")
        << QStringList{"\"A, B\","} << "Select from 1 saved tasks:" << false;
    // Empty bytes make the test skip writeCup, so no file exists. One error message is shown and
    // the list gets the placeholder.
    QTest::newRow("file missing") << QByteArray() << QStringList{placeholder} << kHeadingBefore
                                  << true;
  }
  void listsTheTaskSection() {
    QFETCH(QByteArray, file);
    QFETCH(QStringList, lines);
    QFETCH(QString, heading);
    QFETCH(bool, errorShown);
    if (!file.isEmpty())
      writeCup(file);
    open();
    QCOMPARE(listed(), lines);
    QCOMPARE(dialog->Label1->text(), heading);
    QCOMPARE(dialogs.messages().size(), errorShown ? 1 : 0);
    if (errorShown)
      QCOMPARE(dialogs.shown().first().kind, MsgKind::Error);
    QVERIFY(distanceRows.isEmpty());  // filling the list is no click
  }

  // With no file name at all, the dialog reports the noCupFile message as an error rather than a
  // read failure.
  void noCupFileLoaded() {
    cupPath.clear();
    open();
    QCOMPARE(listed(), QStringList{TForm7::placeholder()});
    QCOMPARE(dialogs.messages(), QStringList{librarymessage::noCupFile()});
    QCOMPARE(dialogs.shown().first().kind, MsgKind::Error);
  }

  // index is SelectedTaskIndex. With five rows (0 to 4), index 5 selects nothing, so
  // selectedTaskRow gives -1.
  void preselectsTheLastClickedTask_data() {
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("selected");
    QTest::newRow("first") << 0 << 0;
    QTest::newRow("last") << 4 << 4;
    QTest::newRow("past the end") << 5 << -1;
  }
  void preselectsTheLastClickedTask() {
    QFETCH(int, index);
    QFETCH(int, selected);
    writeCup(otherSoftwareFile());
    state->SelectedTaskIndex = index;
    open();
    QCOMPARE(dialog->selectedTaskRow(), selected);
    QCOMPARE(dialog->TextListBox1->selectedItems().size(), selected >= 0 ? 1 : 0);
    // With no line selected "Use" does nothing.
    dialog->CnButton4->click();
    // The dialog closes only when a task was used. With nothing selected it stays open.
    QCOMPARE(used.size(), selected >= 0 ? 1 : 0);
    QCOMPARE(dialog->isVisible(), selected < 0);
  }

  void clickOrKeyShowsThatTasksDistance() {
    writeCup(otherSoftwareFile());
    open();
    clickRow(3);
    QCOMPARE(distanceRows, QList<int>{3});
    QCOMPARE(dialog->Label1->text(), QString("Total Distance: 1.0km"));
    clickRow(3);  // the same line again counts again
    // From row 3, Key_Up moves to row 2 and reports it as well, so moving by key counts like a
    // click.
    QTest::keyClick(dialog->TextListBox1, Qt::Key_Up);
    QCOMPARE(distanceRows, QList<int>({3, 3, 2}));
    // A click on the placeholder computes nothing.
    writeCup("h\r\n----\r\n");
    // Hiding and showing again rebuilds the list from the new CupLines, which hold only the
    // placeholder. A click on that row leaves the count at 3.
    dialog->hide();
    open();
    clickRow(0);
    QCOMPARE(distanceRows.size(), 3);
  }

  void useTakesTheSelectedTask_data() {
    QTest::addColumn<QString>("how");
    QTest::newRow("Use") << "Use";
    QTest::newRow("double click") << "double click";
    QTest::newRow("Enter") << "Enter";
  }
  void useTakesTheSelectedTask() {
    QFETCH(QString, how);
    writeCup(otherSoftwareFile());
    // Row 3 is the second task: Home Field, Home Field, Klippeneck, Home Field, Home Field.
    state->SelectedTaskIndex = 3;
    open();
    if (how == "Use") {
      dialog->CnButton4->click();
    } else if (how == "double click") {
      // The double click is preceded by a single click, as a user's would be. Only the use it
      // causes is checked here.
      clickRow(3);
      QTest::mouseDClick(dialog->TextListBox1->viewport(), Qt::LeftButton, {}, onRow(3));
    } else {
      // The key goes to the list, so it must have focus for Return to reach the dialog's Use
      // handling.
      dialog->TextListBox1->setFocus();
      QTest::keyClick(dialog->TextListBox1, Qt::Key_Return);
    }
    QCOMPARE(used.size(), 1);
    // Each point becomes "code, name". The first point gets TAKE OFF, the second START, the last
    // but one FINISH and the last LANDING, and middle points stay plain. The codes come from the
    // waypoint lines in CupLines.
    QCOMPARE(used.first(), QStringList({"HOME, Home Field TAKE OFF", "HOME, Home Field START",
                                        "KLIPPE, Klippeneck", "HOME, Home Field FINISH",
                                        "HOME, Home Field LANDING"}));
    QVERIFY(!dialog->isVisible());
    QCOMPARE(dialog->result(), int(QDialog::Accepted));
    // Using a task hides the dialog with Accepted and empties TaskFileLines.
    QVERIFY(dialog->TaskFileLines.isEmpty());  // released on closing
  }

  // Other tools quote names that hold a comma, and quote names the waypoint line leaves bare.
  void useReadsQuotedCommasOfOtherTools() {
    // "Unquoted Field" is bare in its waypoint line, but quoted in one task field and bare in the
    // last. Both forms must resolve to code UNQUO.
    writeCup(
        "h\r\n\"Comma, Town\",CT,DE,4800.000N,00900.000E,\r\n"
        "Unquoted Field,UNQUO,DE,4810.000N,00900.000E,\r\n----\r\n"
        "\"Task, one\",\"Comma, Town\",\"Unquoted Field\",\"Comma, Town\",Unquoted Field\r\n");
    state->SelectedTaskIndex = 0;
    open();
    // The listed line keeps each field's quoting as written. Only the first field, "\"Task,
    // one\"", is gone.
    QCOMPARE(listed(),
             QStringList{"\"Comma, Town\",\"Unquoted Field\",\"Comma, Town\",Unquoted Field,"});
    dialog->CnButton4->click();
    QCOMPARE(used.size(), 1);
    // Four points leave no middle point: TAKE OFF, START, FINISH and LANDING take all four.
    QCOMPARE(used.first(),
             QStringList({"CT, Comma, Town TAKE OFF", "UNQUO, Unquoted Field START",
                          "CT, Comma, Town FINISH", "UNQUO, Unquoted Field LANDING"}));
  }

  void placeholderCannotBeUsedOrDeleted() {
    writeCup("h\r\n\"A\",A,DE,4800.000N,00900.000E,\r\n-----Related Tasks-----\r\n");
    // A byte snapshot of the file, to prove that nothing is written.
    const QByteArray before = test::readFile(cupPath);
    open();
    // Even when the placeholder row is current, Use, double click and Delete with Yes queued all
    // do nothing.
    dialog->TextListBox1->setCurrentRow(0);
    dialog->CnButton4->click();
    QTest::mouseDClick(dialog->TextListBox1->viewport(), Qt::LeftButton, {}, onRow(0));
    dialogs.answerButton(MsgButton::Yes);
    dialog->CnButton2->click();
    QVERIFY(used.isEmpty());
    QVERIFY(dialog->isVisible());
    QCOMPARE(test::readFile(cupPath), before);
    QCOMPARE(listed(), QStringList{TForm7::placeholder()});
  }

  void deleteRemovesThatLineOnly_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QByteArray>("after");
    // Row 1 is "Options,NoStart=12:00:00". Only that line goes, and every other byte, including
    // those above 127 and the CR LF endings, is written back unchanged.
    QTest::newRow("8-bit, CR LF: other software's lines byte for byte")
        << QByteArray(
               "h\r\n\"A\xE9\",A,DE,4800.000N,00900.000E,\r\n----\r\n\"T1\",\"A\xE9\"\r\n"
               "Options,NoStart=12:00:00\r\n,\"A\xE9\",\"A\xE9\"\r\n")
        << QByteArray(
               "h\r\n\"A\xE9\",A,DE,4800.000N,00900.000E,\r\n----\r\n\"T1\",\"A\xE9\"\r\n"
               ",\"A\xE9\",\"A\xE9\"\r\n");
    // The mark stays and every line is written back with CR LF, including the last one, which had
    // no line ending.
    QTest::newRow("UTF-8 with byte-order mark, LF: mark kept, CR LF written")
        << QByteArray("\xEF\xBB\xBFh\n\"A\",A,DE,4800.000N,00900.000E,\n----\n,\"A\"\nO,x\n,\"B\"")
        << QByteArray(
               "\xEF\xBB\xBFh\r\n\"A\",A,DE,4800.000N,00900.000E,\r\n----\r\n,\"A\"\r\n"
               ",\"B\"\r\n");
    // Many tools write UTF-8 without a mark: it stays so, no mark added.
    QTest::newRow("UTF-8 without mark, as other tools write it: no mark added")
        << QByteArray("h\n----\n,\"\xC5\x81\"\nO,x\n,\"\xD0\x9A\"\n")
        << QByteArray("h\r\n----\r\n,\"\xC5\x81\"\r\n,\"\xD0\x9A\"\r\n");
    // Built with the utf16le helper. After the delete the file stays in that encoding with CR LF
    // endings.
    QTest::newRow("UTF-16") << utf16le("h\r\n----\r\n,\"A\"\r\nO,x\r\n,\"B\"\r\n")
                            << utf16le("h\r\n----\r\n,\"A\"\r\n,\"B\"\r\n");
    // Big-endian UTF-16 keeps its mark and byte order after the rewrite.
    QTest::newRow("UTF-16BE: mark and byte order kept")
        << utf16be("h\r\n----\r\n,\"\u20AC\"\r\nO,x\r\n,\"B\"\r\n")
        << utf16be("h\r\n----\r\n,\"\u20AC\"\r\n,\"B\"\r\n");
  }
  // Each data row deletes the second task line (index 1), such as "O,x". Three lines become two,
  // and the list and heading are rebuilt from the written file.
  void deleteRemovesThatLineOnly() {
    QFETCH(QByteArray, file);
    QFETCH(QByteArray, after);
    writeCup(file);
    state->SelectedTaskIndex = 1;
    open();
    QCOMPARE(dialog->selectedTaskRow(), 1);
    // Queued before the click, because the question is asked during the click.
    dialogs.answerButton(MsgButton::Yes);
    dialog->CnButton2->click();
    const ScriptedDialogs::Shown question = dialogs.shown().value(0);
    QCOMPARE(question.text, QString("Delete the selected task to the CUP file?:"));
    QCOMPARE(question.kind, MsgKind::Confirmation);
    QCOMPARE(question.buttons, MsgButtons(MsgButton::Yes) | MsgButton::No);
    QCOMPARE(question.defaultButton, MsgButton::No);
    QCOMPARE(dialogs.messages().size(), 1);
    QCOMPARE(test::readFile(cupPath), after);
    QCOMPARE(dialog->TextListBox1->count(), 2);
    QCOMPARE(dialog->Label1->text(), QString("Select from 2 saved tasks:"));
    // SelectedTaskIndex is still 1, so the row that moved up into position 1 is now selected.
    QCOMPARE(dialog->selectedTaskRow(), 1);  // SelectedTaskIndex selected again
    QVERIFY(dialog->isVisible());
  }

  // First the question is answered No. Then, with the selection cleared, Delete is clicked with
  // Yes queued. Neither attempt changes the file or the list.
  void deleteAnsweredNoOrWithoutSelection() {
    writeCup(otherSoftwareFile());
    const QByteArray before = test::readFile(cupPath);
    open();
    dialogs.answerButton(MsgButton::No);
    dialog->CnButton2->click();
    dialog->TextListBox1->setCurrentRow(-1);
    dialog->TextListBox1->clearSelection();
    dialogs.answerButton(MsgButton::Yes);
    dialog->CnButton2->click();
    QCOMPARE(dialogs.messages().size(), 2);  // the two questions
    QCOMPARE(test::readFile(cupPath), before);
    QCOMPARE(listed(), otherSoftwareLines());
  }

  // Deleting the only task leaves the file ending at the marker line.
  void deletingTheOnlyTaskLeavesThePlaceholder() {
    writeCup("h\r\n\"A\",A,DE,4800.000N,00900.000E,\r\n----\r\n,\"A\"\r\n");
    open();
    clickRow(0);
    QCOMPARE(dialog->Label1->text(), QString("Total Distance: 1.0km"));
    dialogs.answerButton(MsgButton::Yes);
    dialog->CnButton2->click();
    QCOMPARE(test::readFile(cupPath),
             QByteArray("h\r\n\"A\",A,DE,4800.000N,00900.000E,\r\n----\r\n"));
    QCOMPARE(listed(), QStringList{TForm7::placeholder()});
    // After the delete the heading is not reset to a count or the sentinel; it keeps the distance
    // text.
    QCOMPARE(dialog->Label1->text(), QString("Total Distance: 1.0km"));
  }

  // In each row the file on disk no longer matches the lines shown. Deleting index 1 is then
  // refused with tasksChanged, the file is left as it is, and the list is reloaded from disk.
  void deleteRefusedWhenTheFileChanged_data() {
    QTest::addColumn<QByteArray>("changedTo");
    QTest::addColumn<QStringList>("listedAfter");
    QTest::newRow("a task added before the chosen one")
        << QByteArray("h\r\n----\r\n,\"New\"\r\n,\"A\"\r\n,\"B\"\r\n")
        << QStringList{"\"New\",", "\"A\",", "\"B\","};
    QTest::newRow("the chosen task already deleted")
        << QByteArray("h\r\n----\r\n,\"A\"\r\n") << QStringList{"\"A\","};
    // The count matches but the content differs, so the check compares the lines themselves, not
    // only how many there are.
    QTest::newRow("a task line edited, as many tasks as before")
        << QByteArray("h\r\n----\r\n,\"A\"\r\n,\"C\"\r\n") << QStringList{"\"A\",", "\"C\","};
    // Once the marker is gone the reloaded list holds just the placeholder.
    QTest::newRow("marker gone") << QByteArray("h\r\n,\"A\"\r\n,\"B\"\r\n")
                                 << QStringList{TForm7::placeholder()};
  }
  void deleteRefusedWhenTheFileChanged() {
    QFETCH(QByteArray, changedTo);
    QFETCH(QStringList, listedAfter);
    writeCup("h\r\n----\r\n,\"A\"\r\n,\"B\"\r\n");
    state->SelectedTaskIndex = 1;
    open();
    test::writeFile(cupPath, changedTo);  // another program writes the file meanwhile
    dialogs.answerButton(MsgButton::Yes);
    dialog->CnButton2->click();
    QCOMPARE(dialogs.messages().value(1), librarymessage::tasksChanged());
    QCOMPARE(test::readFile(cupPath), changedTo);
    QCOMPARE(listed(), listedAfter);
  }

  // If the file is removed after showing, Delete reports a read error, creates no file and keeps
  // the list as shown.
  void deleteWhenTheFileWasRemoved() {
    writeCup(otherSoftwareFile());
    open();
    QFile::remove(cupPath);
    dialogs.answerButton(MsgButton::Yes);
    dialog->CnButton2->click();
    QCOMPARE(dialogs.messages().size(), 2);
    QCOMPARE(dialogs.shown().at(1).kind, MsgKind::Error);
    QVERIFY(dialogs.messages().at(1).contains("could not be read"));
    QVERIFY(!QFile::exists(cupPath));
    QCOMPARE(listed(), otherSoftwareLines());
  }

  void deleteCanBeDisabledAcrossShowings() {
    writeCup(otherSoftwareFile());
    const QByteArray before = test::readFile(cupPath);
    // Set before showing. The setting must hold across the Cancel and the second showing below.
    dialog->setDeleteEnabled(false);
    open();
    QVERIFY(!dialog->CnButton2->isEnabled());
    dialog->CnButton3->click();
    open();
    QVERIFY(!dialog->CnButton2->isEnabled());
    dialogs.answerButton(MsgButton::Yes);
    // A disabled button ignores click(), so the queued Yes is never asked for.
    dialog->CnButton2->click();
    QVERIFY(dialogs.shown().isEmpty());
    QCOMPARE(test::readFile(cupPath), before);
    dialog->setDeleteEnabled(true);
    QVERIFY(dialog->CnButton2->isEnabled());
  }

  // Each way of closing is checked after Help was pressed.
  void cancelHelpAndClosing_data() {
    QTest::addColumn<QString>("how");
    QTest::newRow("Cancel") << "Cancel";
    QTest::newRow("Esc") << "Esc";
    QTest::newRow("close box") << "close box";
  }
  void cancelHelpAndClosing() {
    QFETCH(QString, how);
    writeCup(otherSoftwareFile());
    open();
    dialog->CnButton1->click();
    // Help passes its topic number to the host and does not close the help window.
    QCOMPARE(helpTopics, QList<int>{1006});
    QCOMPARE(helpCloses, 0);
    if (how == "Cancel")
      dialog->CnButton3->click();
    else if (how == "Esc")
      QTest::keyClick(dialog->TextListBox1, Qt::Key_Escape);
    else
      dialog->close();
    QVERIFY(!dialog->isVisible());
    // Each way of closing rejects, closes the help window once, uses nothing and empties
    // TaskFileLines.
    QCOMPARE(dialog->result(), int(QDialog::Rejected));
    QCOMPARE(helpCloses, 1);
    QVERIFY(used.isEmpty());
    QVERIFY(dialog->TaskFileLines.isEmpty());
  }

  void scrollsAsFarAsTheWidestLine() {
    const QString longName = "\"" + QString(120, 'W') + "\"";
    // 120 wide characters make that line much wider than the 523-pixel dialog, so the list must
    // scroll sideways.
    writeCup("h\r\n----\r\n,\"A\"\r\n," + longName.toLatin1() + "\r\n");
    open();
    QListWidget* list = dialog->TextListBox1;
    const int widest = QFontMetrics(list->font()).horizontalAdvance(longName + ",");
    for (int i = 0; i < list->count(); ++i)
      QCOMPARE(list->item(i)->sizeHint(), QSize(widest + 8, 17));
    // Scroll range plus viewport width equals that width, so scrolling reaches exactly the end of
    // the widest line.
    QCOMPARE(list->horizontalScrollBar()->maximum() + list->viewport()->width(), widest + 8);
  }
};

// Creates the application and runs every private slot. The moc include is needed because the
// Q_OBJECT class is defined in this source file.
QTEST_MAIN(SelectTaskTest)
#include "selecttask_test.moc"
