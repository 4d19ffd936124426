// "Set CUP file", the turnpoint list, its country filter, sort order, find and type-ahead,
// driven on the real main window.
#include <QtTest>
#include <algorithm>

#include "controls/entrylistmodel.h"
#include "support/mainwindowfixture.h"
#include "support/testfiles.h"

using namespace vantari;
using vantari::test::MainWindowFixture;

namespace {

// Returns the centre of the row's rectangle in viewport coordinates, so that mouse events sent to
// the viewport land on that row.
QPoint pointOfEntry(CnListBox* list, int row) {
  return list->visualRect(list->model()->index(row, 0)).center();
}

}  // namespace

class TurnpointListTest : public QObject {
  Q_OBJECT

  std::unique_ptr<MainWindowFixture> fx;
  // Points into the window owned by fx. init sets it again for every test, and cleanup destroys
  // the window.
  TForm1* form = nullptr;

 private Q_SLOTS:
  // Each test gets a fresh fixture, so state, dialogs and lists never carry over between tests.
  // The dialog log is cleared so that only dialogs the test itself causes are counted.
  void init() {
    fx = std::make_unique<MainWindowFixture>();
    form = &fx->create();
    fx->dialogs.clear();
  }
  void cleanup() { fx.reset(); }

  // Before any load, the list holds a single placeholder, the country box offers 23 choices
  // starting at "..   All", and the sort is by Name.
  void startsWithNoData() {
    QCOMPARE(form->CnListBox1->items(), QStringList{"NO DATA LOADED"});
    QCOMPARE(form->Bat1->text(), QString("No File"));
    QCOMPARE(form->ComboBox6->currentText(), QString("..   All"));
    QCOMPARE(form->ComboBox6->count(), 23);
    QVERIFY(form->RadioGroup2Item0->isChecked());
    QVERIFY(!fx->state.CupLoaded);
  }

  // The task lists and distance are filled first, so the test can show that loading a file empties
  // them. answerFile queues the path the file dialog will return.
  void setCupFileFillsListAndEmptiesTaskLists() {
    form->CnListBox2->setItems({"X, Old TAKE OFF"});
    form->CnListBox3->setItems({"X, Old"});
    form->Bat2->setText("Total Distance: 372.6km");
    fx->dialogs.answerFile(test::samplePath("SouthGermany.cup"));
    form->CnButton1->click();

    const auto& shown = fx->dialogs.shown();
    QCOMPARE(shown.size(), 1);
    // Exactly one dialog opens, with the CUP filter text and starting in the data directory. The
    // label then shows the file's base name without its extension.
    QCOMPARE(shown[0].text, QString("SeeYou Cup File | *.CUP"));
    QCOMPARE(shown[0].initialDir, fx->dataDir());
    QCOMPARE(form->Bat1->text(), QString("SouthGermany"));
    QVERIFY(fx->state.CupLoaded);
    QCOMPARE(form->CnListBox2->count(), 0);
    QCOMPARE(form->CnListBox3->count(), 0);
    // The emptied task shows what NEW Task shows, not the old task's distance.
    QCOMPARE(form->Bat2->text(), QString("Total Distance:  0 km"));
    const QStringList entries = form->CnListBox1->items();
    QCOMPARE(entries.size(), 20);
    QCOMPARE(entries.first(), QString("HAHNWE, Hahnweide, Kirchheim"));
    QVERIFY(entries.contains(QString::fromUtf8("ULMMUE, Ulm Münster")));
    QVERIFY(entries.contains("@-15, Rossberg Tower"));
    QVERIFY(entries.contains("GIENGE, Giengen Brenz"));
    // The sample has 20 turnpoints. Along with the header that makes 21 lines, so no line from the
    // task section is kept.
    QCOMPARE(fx->state.CupLines.size(), 21);  // header and turnpoints, no task lines
  }

  void cancelledDialogChangesNothing() {
    fx->loadSample();
    form->CnListBox3->setItems({"HAHNWE, Hahnweide  Kirchheim"});
    // With no answer queued, the file dialog counts as cancelled: the label and the task list stay
    // as they were.
    form->CnButton1->click();  // no answer queued: the dialog is cancelled
    QCOMPARE(form->Bat1->text(), QString("SouthGermany"));
    QCOMPARE(form->CnListBox3->count(), 1);
  }

  // Reading a missing file shows one OK-only confirmation message, clears CupLoaded and CupLines,
  // and leaves the 20 entries already listed.
  void unreadableFileKeepsListButRefusesData() {
    fx->loadSample();
    form->myFileName = fx->home() + "/gone.cup";
    form->loadCupData();
    QCOMPARE(fx->dialogs.messages(), QStringList{"No *.CUP file!"});
    QCOMPARE(fx->dialogs.shown()[0].kind, MsgKind::Confirmation);
    QCOMPARE(fx->dialogs.shown()[0].buttons, MsgButtons(MsgButton::Ok));
    QVERIFY(!fx->state.CupLoaded);
    QVERIFY(fx->state.CupLines.isEmpty());
    QCOMPARE(form->CnListBox1->count(), 20);
  }

  // An entries value of -1 means only that loading must not crash or show a dialog; the count is
  // not checked.
  void badFilesLoadWithoutCrash_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("entries");
    QTest::newRow("empty") << QByteArray() << 0;
    QTest::newRow("header only") << QByteArray("name,code,country\r\n") << 0;
    QTest::newRow("header and marker") << QByteArray("h\r\n-----Related Tasks-----\r\n") << 0;
    QTest::newRow("no line ends") << QByteArray("h") + QByteArray(200000, ',') << 0;
    // A 100000-letter quoted name still makes one entry.
    QTest::newRow("long line") << QByteArray("h\n\"") + QByteArray(100000, 'n') + "\",C,DE,\n" << 1;
    // The junk bytes come from a fixed formula of the index, so every run loads the same data.
    QByteArray junk(65536, '\0');
    for (int i = 0; i < junk.size(); ++i)
      junk[i] = char((i * 131 + 7) & 0xff);
    QTest::newRow("binary junk") << junk << -1;
    // The length is given explicitly so that the zero bytes inside the literal are kept.
    QTest::newRow("odd utf-16") << QByteArray("\xFF\xFEh\0\n\0\"\0A\0\"\0,\0B\0,", 17) << 1;
  }
  // Every malformed file still sets CupLoaded and shows no message, unlike a file that cannot be
  // opened at all.
  void badFilesLoadWithoutCrash() {
    QFETCH(QByteArray, bytes);
    QFETCH(int, entries);
    const QString path = fx->home() + "/bad.cup";
    test::writeFile(path, bytes);
    form->myFileName = path;
    form->loadCupData();
    QVERIFY(fx->state.CupLoaded);
    if (entries >= 0)
      QCOMPARE(form->CnListBox1->count(), entries);
    QVERIFY(fx->dialogs.shown().isEmpty());
  }

  // Many tools write UTF-8 without a mark: every letter shows as the file holds it.
  void utf8WithoutMarkOfOtherToolsListsEveryLetter() {
    const QString path = fx->home() + "/east.cup";
    test::writeFile(path, QString::fromUtf8("name,code,country,lat,lon,elev,style,rwdir,rwlen,"
                                            "freq,desc\r\n\"Łódź Łęczyca\",ŁĘCZYC,PL,5203.000N,"
                                            "01912.000E,180.0m,5,,,,\r\n\"Київ Чайка\",ЧАЙКА,UA,"
                                            "5024.000N,03024.000E,170.0m,5,,,,\r\n")
                              .toUtf8());
    form->myFileName = path;
    form->loadCupData();
    QCOMPARE(form->CnListBox1->items(), (QStringList{QString::fromUtf8("ŁĘCZYC, Łódź Łęczyca"),
                                                     QString::fromUtf8("ЧАЙКА, Київ Чайка")}));
  }

  // Choosing "AT  Austria" sets the filter to its first two letters. Text typed into the box is
  // used exactly as typed. Index 0 brings back all 20 entries in file order.
  void countryBoxFiltersAndRestores() {
    fx->loadSample();
    form->ComboBox6->setCurrentIndex(form->ComboBox6->findText("AT  Austria"));
    QCOMPARE(fx->state.CountryFilter, QString("AT"));
    QCOMPARE(form->CnListBox1->items(), QStringList{"ZELLAM,  Zell am See"});

    form->ComboBox6->setEditText("d");  // typed: case-sensitive, matches nothing
    QCOMPARE(fx->state.CountryFilter, QString("d"));
    QCOMPARE(form->CnListBox1->count(), 0);

    form->ComboBox6->setCurrentIndex(form->ComboBox6->findText("UK  United Kingdom"));
    QCOMPARE(form->CnListBox1->count(), 0);

    form->ComboBox6->setCurrentIndex(0);
    QCOMPARE(form->CnListBox1->count(), 20);
    QCOMPARE(form->CnListBox1->item(0), QString("HAHNWE, Hahnweide, Kirchheim"));
  }

  // A change of country refilters only the turnpoint list, whereas loading a file empties both
  // task lists.
  void countryChangeKeepsTaskLists() {
    fx->loadSample();
    form->CnListBox2->setItems({"A, a TAKE OFF"});
    form->CnListBox3->setItems({"A, a"});
    form->ComboBox6->setCurrentIndex(7);
    QCOMPARE(form->CnListBox2->count(), 1);
    QCOMPARE(form->CnListBox3->count(), 1);
  }

  // "by Code" orders the entries with entryLess, which puts @-15 first. "by Name" goes back to the
  // file's order rather than sorting by name.
  void byCodeSortsAndByNameRestoresFileOrder() {
    fx->loadSample();
    const QStringList fileOrder = form->CnListBox1->items();
    form->RadioGroup2Item1->click();
    const QStringList byCode = form->CnListBox1->items();
    QCOMPARE(byCode.first(), QString("@-15, Rossberg Tower"));
    QCOMPARE(byCode.at(1), QString("AALENH, Aalen-Heidenheim"));
    QVERIFY(std::is_sorted(byCode.begin(), byCode.end(), entryLess));

    form->RadioGroup2Item0->click();
    QCOMPARE(form->CnListBox1->items(), fileOrder);
  }

  // After a click on "by Name" or "by Code" the keyboard is in the turnpoint list, so a pilot
  // can pick a turnpoint at once. The window is shown and active, so focus is real here.
  void sortButtonsLeaveTheFocusInTheTurnpointList() {
    fx->loadSample();
    form->show();
    form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form));
    // Each button is given focus first, so the check proves that the click itself moves focus to
    // the list.
    for (QRadioButton* button : {form->RadioGroup2Item1, form->RadioGroup2Item0}) {
      button->setFocus(Qt::MouseFocusReason);
      QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(button));
      QTest::mouseClick(button, Qt::LeftButton);
      QVERIFY(button->isChecked());
      QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(form->CnListBox1));
    }
  }

  // The expected order puts 1, @ and _ ahead of every letter, and A ranks with a ahead of b. So
  // capital letters do not come before _ as their character codes alone would place them.
  // stable_sort keeps "A, x" ahead of "a, y", as in the input.
  void byCodeIgnoresCaseOfLettersOnly() {
    QStringList texts{"b, x", "A, x", "_, x", "1, x", "@-2, x", "a, y"};
    std::stable_sort(texts.begin(), texts.end(), entryLess);
    QCOMPARE(texts, (QStringList{"1, x", "@-2, x", "_, x", "A, x", "a, y", "b, x"}));
  }

  // Even when the file can no longer be read, clicking "by Code" shows the message and still
  // re-sorts the entries already listed.
  void sortModeAppliesEvenWhenReadFails() {
    fx->loadSample();
    form->myFileName = fx->home() + "/gone.cup";
    form->RadioGroup2Item1->click();
    QCOMPARE(fx->dialogs.messages(), QStringList{"No *.CUP file!"});
    QCOMPARE(form->CnListBox1->item(0), QString("@-15, Rossberg Tower"));
  }

  // Find compares the text typed in the dialog with codes and names regardless of case, and
  // selects the last entry that matches. A comma matches every entry, so the last one in file
  // order is chosen. No match, an empty answer or Cancel leave the selection where it was.
  void findSelectsLastMatch_data() {
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("selected");
    QTest::newRow("code, small letters")
        << true << "ulmm" << QString::fromUtf8("ULMMUE, Ulm Münster");
    QTest::newRow("name part") << true << "STEIGE"
                               << "GEISLI, Geislingen, Steige";
    QTest::newRow("comma matches all: last") << true << ","
                                             << "NERESH, Neresheim Abbey";
    QTest::newRow("two matches: the later") << true << "berg"
                                            << "@-15, Rossberg Tower";
    QTest::newRow("no match keeps selection") << true << "zzz"
                                              << "KLIPPE, Klippeneck";
    QTest::newRow("empty keeps selection") << true << ""
                                           << "KLIPPE, Klippeneck";
    QTest::newRow("cancel keeps selection") << false << ""
                                            << "KLIPPE, Klippeneck";
  }
  void findSelectsLastMatch() {
    QFETCH(bool, accepted);
    QFETCH(QString, typed);
    QFETCH(QString, selected);
    fx->loadSample();
    form->show();
    CnListBox* list = form->CnListBox1;
    list->setItemIndex(2);  // Klippeneck
    if (accepted) {
      fx->dialogs.answerInput(typed);
    } else {
      fx->dialogs.cancelInput();
    }
    // A right press on a row opens the Find dialog, and also records its point as DragStartPoint.
    const QPoint press = pointOfEntry(list, 2);
    QTest::mousePress(list->viewport(), Qt::RightButton, {}, press);
    QCOMPARE(fx->dialogs.shown().size(), 1);
    QCOMPARE(fx->dialogs.shown()[0].caption, QString("Enter the Code or the Name"));
    QCOMPARE(fx->dialogs.shown()[0].text, QString("Find:"));
    QCOMPARE(list->item(list->itemIndex()), selected);
    QCOMPARE(form->DragStartPoint, press);
  }

  // Ctrl+F asks as a right click does.
  void ctrlFFinds() {
    fx->loadSample();
    form->show();
    CnListBox* list = form->CnListBox1;
    list->setItemIndex(2);
    fx->dialogs.answerInput("berg");
    QTest::keyClick(list, Qt::Key_F, Qt::ControlModifier);
    QCOMPARE(fx->dialogs.shown().size(), 1);
    QCOMPARE(fx->dialogs.shown()[0].text, QString("Find:"));
    QCOMPARE(list->item(list->itemIndex()), QString("@-15, Rossberg Tower"));
  }

  // Find also runs on the placeholder list: "NO" matches "NO DATA LOADED", its only row.
  void findWorksOnPlaceholder() {
    form->show();
    fx->dialogs.answerInput("NO");
    QTest::mousePress(form->CnListBox1->viewport(), Qt::RightButton, {}, QPoint(5, 5));
    QCOMPARE(form->CnListBox1->itemIndex(), 0);
  }

  // Typed letters build up a prefix matched against codes regardless of case: "ho" picks HORNBE,
  // then adding h gives "hoh", which picks HOHENZ.
  void typeAheadJumpsToCode() {
    fx->loadSample();
    form->show();
    CnListBox* list = form->CnListBox1;
    list->setFocus();
    QTest::keyClicks(list, "ho");
    QCOMPARE(list->item(list->itemIndex()), QString("HORNBE, Hornberg"));
    QTest::keyClicks(list, "h");
    QCOMPARE(list->item(list->itemIndex()), QString("HOHENZ, Burg Hohenzollern"));
  }

  // A key that types no character ends the typed prefix: "ULM", Enter, "GIEN" finds Giengen
  // (and the second Enter adds it), not "ULMGIEN", which leaves Ulm selected to be added again.
  void typeAheadStartsAfreshAfterACommandKey_data() {
    QTest::addColumn<int>("key");
    QTest::newRow("Enter") << int(Qt::Key_Return);
    QTest::newRow("Down") << int(Qt::Key_Down);
  }
  // Return adds the selected entry to the task selection list, while Down only moves the
  // selection. So ULMMUE is added once with Return and never with Down, and GIENGE is added by the
  // final Return.
  void typeAheadStartsAfreshAfterACommandKey() {
    QFETCH(int, key);
    fx->loadSample();
    form->show();
    CnListBox* list = form->CnListBox1;
    list->setFocus();
    QTest::keyClicks(list, "ULM");
    QCOMPARE(list->item(list->itemIndex()), QString::fromUtf8("ULMMUE, Ulm M\xC3\xBCnster"));
    QTest::keyClick(list, Qt::Key(key));
    QTest::keyClicks(list, "GIEN");
    QCOMPARE(list->item(list->itemIndex()), QString("GIENGE, Giengen Brenz"));
    QTest::keyClick(list, Qt::Key_Return);
    const QStringList selection = form->CnListBox2->items();
    // Counts the entries in the selection that begin with the code followed by a comma, so a
    // longer code that only starts the same way is not counted.
    auto entriesOf = [&](const QString& code) {
      return std::count_if(selection.cbegin(), selection.cend(),
                           [&](const QString& entry) { return entry.startsWith(code + ","); });
    };
    QCOMPARE(entriesOf("ULMMUE"), key == Qt::Key_Return ? 1 : 0);
    QCOMPARE(entriesOf("GIENGE"), 1);
  }
};

QTEST_MAIN(TurnpointListTest)
#include "turnpointlist_test.moc"
