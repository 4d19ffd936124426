// What a pilot who works with the keyboard and a screen reader meets in the windows: Enter on
// the focused button, the entry selected when a list takes the focus, the focus given back when
// a box or a window closes, fields named by their labels, changes announced, the lock window's
// row labels seen as labels.
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QtTest>

#include "controls/focusselect.h"
#include "platform/focusreturn.h"
#include "platform/qtdialogs.h"
#include "settings/settingnames.h"
#include "support/accessibilityon.h"
#include "support/fakedrives.h"
#include "support/mainwindowfixture.h"
#include "support/testfiles.h"

using namespace vantari;
using vantari::test::MainWindowFixture;
using vantari::test::volume;

namespace {

struct Announced {
  QAccessible::Event type;
  QObject* object;
};

QList<Announced>& announced() {
  static QList<Announced> events;
  return events;
}

void recordEvent(QAccessibleEvent* event) {
  announced().append({event->type(), event->object()});
}

bool wasAnnounced(QObject* object, std::initializer_list<QAccessible::Event> types) {
  for (const Announced& a : announced()) {
    if (a.object == object && std::find(types.begin(), types.end(), a.type) != types.end())
      return true;
  }
  return false;
}

QString storedDefaultDrive(const MainWindowFixture& fx) {
  TRegistryEdit settings = fx.settings();
  return settings.DataValueExists(settingname::kSdDrive)
             ? settings.ReadString(settingname::kSdDrive, QString())
             : QStringLiteral("(none)");
}

// Gives `control` the focus within its active window, as Tab would.
void focusByKeyboard(QWidget* control) {
  control->window()->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(control->window()));
  control->setFocus(Qt::TabFocusReason);
  QTRY_VERIFY(control->hasFocus());
}

}  // namespace

class KeyboardAccessTest : public QObject {
  Q_OBJECT

  std::unique_ptr<MainWindowFixture> fx;
  TForm1* form = nullptr;

 private Q_SLOTS:
  void initTestCase() {
    QAccessible::installUpdateHandler(recordEvent);
    QVERIFY(test::switchAccessibilityOn());
    QVERIFY(QAccessible::isActive());
  }
  void init() {
    fx = std::make_unique<MainWindowFixture>();
    fx->drives.volumes = {volume(DriveKind::Fixed, "/", "System"),
                          volume(DriveKind::Removable, fx->home() + "/card", "SDCARD")};
    // The card holds a file for the check window to show.
    QVERIFY(QDir().mkpath(fx->home() + "/card"));
    test::writeFile(fx->home() + "/card/FLARMCFG.TXT", "$PFLAC,S,PILOT,A\r\n");
    form = &fx->create();
    fx->dialogs.clear();
    form->DriveComboBox1->setCurrentIndex(1);
    form->show();
    QVERIFY(QTest::qWaitForWindowActive(form));
    announced().clear();
  }
  void cleanup() {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      if (w != form && w->isVisible())
        w->hide();
    }
    fx.reset();
  }

  // Enter on a focused push button presses that button, never "Set as Default".
  void enterPressesTheFocusedButton_data() {
    QTest::addColumn<QString>("button");
    for (const char* name : {"CnButton1", "CnButton2", "CnButton3", "CnButton4", "CnButton6",
                             "CnButton7", "CnButton8", "CnButton9", "CnButton10", "CnButton5"})
      QTest::newRow(name) << QString(name);
  }
  void enterPressesTheFocusedButton() {
    QFETCH(QString, button);
    auto* focused = form->findChild<QPushButton*>(button);
    QVERIFY(focused);
    focusByKeyboard(focused);
    QSignalSpy pressed(focused, &QPushButton::clicked);
    QSignalSpy defaultPressed(form->CnButton5, &QPushButton::clicked);
    QTest::keyClick(focused, Qt::Key_Return);
    QCOMPARE(pressed.count(), 1);
    if (focused == form->CnButton5) {
      QCOMPARE(storedDefaultDrive(*fx), QString("d:"));
    } else {
      QCOMPARE(defaultPressed.count(), 0);
      QCOMPARE(storedDefaultDrive(*fx), QString("(none)"));
    }
  }

  // "Check" by Enter opens the check window; closed again, the focus is back on "Check".
  void checkByEnterAndFocusBackAfterTheWindow() {
    focusByKeyboard(form->CnButton7);
    QTest::keyClick(form->CnButton7, Qt::Key_Enter);
    QTRY_VERIFY(fx->form5->isVisible());
    QCOMPARE(storedDefaultDrive(*fx), QString("(none)"));
    QVERIFY(QTest::qWaitForWindowActive(fx->form5.get()));
    focusByKeyboard(fx->form5->CnButton2);
    QTest::keyClick(fx->form5->CnButton2, Qt::Key_Return);  // "Close"
    QTRY_VERIFY(!fx->form5->isVisible());
    QTRY_COMPARE(QApplication::focusWidget(), form->CnButton7);
  }

  // Enter in a field that does not use it still presses the default button.
  void enterInAFieldPressesSetAsDefault_data() {
    QTest::addColumn<QString>("field");
    QTest::newRow("pilot name") << "ComboBox1";
    QTest::newRow("country") << "ComboBox6";
    QTest::newRow("sort order") << "RadioGroup2Item1";
    QTest::newRow("home field") << "CnListBox3";
  }
  void enterInAFieldPressesSetAsDefault() {
    QFETCH(QString, field);
    auto* control = form->findChild<QWidget*>(field);
    focusByKeyboard(control);
    QSignalSpy defaultPressed(form->CnButton5, &QPushButton::clicked);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(defaultPressed.count(), 1);
    QCOMPARE(storedDefaultDrive(*fx), QString("d:"));
  }

  // The same holds in the other windows: the focused button is the one pressed.
  void enterInTheTaskDialogPressesTheFocusedButton() {
    TForm7& dialog = *fx->form7;
    dialog.show();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    fx->dialogs.clear();
    QSignalSpy used(dialog.CnButton4, &QPushButton::clicked);
    QSignalSpy cancelled(dialog.CnButton3, &QPushButton::clicked);
    focusByKeyboard(dialog.CnButton3);
    QTest::keyClick(dialog.CnButton3, Qt::Key_Return);
    QCOMPARE(cancelled.count(), 1);
    QCOMPARE(used.count(), 0);
    QVERIFY(!dialog.isVisible());
  }

  // A list that takes the focus from the keyboard selects its current entry, else its first;
  // a mouse press leaves the choice to the click; an entry already selected stays.
  void listSelectsItsCurrentEntryOnFocus_data() {
    QTest::addColumn<int>("current");
    QTest::addColumn<int>("selected");
    QTest::addColumn<int>("reason");
    QTest::addColumn<int>("expected");
    QTest::newRow("nothing current") << -1 << -1 << int(Qt::TabFocusReason) << 0;
    QTest::newRow("current entry") << 2 << -1 << int(Qt::BacktabFocusReason) << 2;
    QTest::newRow("window activated") << 1 << -1 << int(Qt::ActiveWindowFocusReason) << 1;
    QTest::newRow("selection kept") << 2 << 3 << int(Qt::TabFocusReason) << 3;
    QTest::newRow("mouse") << -1 << -1 << int(Qt::MouseFocusReason) << -1;
  }
  void listSelectsItsCurrentEntryOnFocus() {
    QFETCH(int, current);
    QFETCH(int, selected);
    QFETCH(int, reason);
    QFETCH(int, expected);
    QWidget window;
    auto* before = new QPushButton("before", &window);
    auto* list = new QListWidget(&window);
    list->move(0, 40);
    list->addItems({"a", "b", "c", "d"});
    selectCurrentOnFocus(list);
    if (current >= 0)
      list->selectionModel()->setCurrentIndex(list->model()->index(current, 0),
                                              QItemSelectionModel::NoUpdate);
    if (selected >= 0)
      list->setCurrentRow(selected);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    before->setFocus();
    list->setFocus(Qt::FocusReason(reason));
    QTRY_VERIFY(list->hasFocus());
    const QModelIndexList rows = list->selectionModel()->selectedRows();
    QCOMPARE(rows.isEmpty() ? -1 : rows.first().row(), expected);
  }

  // In the pilot's selection the entry read out on focus is the one Delete removes.
  void deleteActsOnTheEntryReadOutOnFocus() {
    fx->loadSample();
    form->CnListBox1->setItemIndex(0);
    QTest::keyClick(form->CnListBox1, Qt::Key_Return, Qt::ControlModifier);  // home field
    QCOMPARE(form->CnListBox2->count(), 4);
    form->CnListBox2->clearSelection();
    QCOMPARE(form->CnListBox2->itemIndex(), -1);
    focusByKeyboard(form->CnListBox2);
    QCOMPARE(form->CnListBox2->itemIndex(), 0);
    fx->dialogs.clear();
    QTest::keyClick(form->CnListBox2, Qt::Key_Delete);
    QVERIFY(!fx->dialogs.messages().contains("Define a home field first!"));
  }

  // The window's first activation puts the focus into the turnpoint list; a later one leaves
  // it on the control that had it.
  void activationKeepsTheFocusedControl() {
    QCOMPARE(QApplication::focusWidget(), form->CnListBox1);
    focusByKeyboard(form->CnButton8);
    QWidget other;
    other.show();
    other.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&other));
    form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form));
    QCOMPARE(QApplication::focusWidget(), form->CnButton8);
  }

  // A real message box: when it closes, the control that had the focus has it again.
  void focusBackAfterAMessageBox() {
    focusByKeyboard(form->CnButton9);
    QtDialogs dialogs;
    bool seen = false;
    QTimer::singleShot(0, [&] {
      auto closeBox = std::make_shared<std::function<void()>>();
      *closeBox = [&, closeBox] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
          seen = true;
          box->button(QMessageBox::Ok)->click();
          *closeBox = nullptr;
          return;
        }
        QTimer::singleShot(20, *closeBox);
      };
      (*closeBox)();
    });
    dialogs.notice(form, MsgKind::Information, "No complete task defined !");
    QVERIFY(seen);
    QTRY_COMPARE(QApplication::focusWidget(), form->CnButton9);
  }

  // The lock window stays on top; when it closes, the main window's control has the focus.
  void focusBackAfterTheLockWindow() {
    focusByKeyboard(form->CnButton3);
    fx->form3->showLockWindow();
    QVERIFY(QTest::qWaitForWindowActive(fx->form3.get()));
    fx->form3->close();
    QTRY_COMPARE(QApplication::focusWidget(), form->CnButton3);
  }

  // Each field is named by its label's caption, the label is tied to it, and its text is its
  // value.
  void fieldsAreNamedByTheirLabels_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("name");
    QTest::newRow("pilot") << "ComboBox1"
                           << "Bat7"
                           << "Pilot Name";
    QTest::newRow("co-pilot") << "ComboBox7"
                              << "Bat8"
                              << "CO Pilot Name";
    QTest::newRow("glider type") << "ComboBox2"
                                 << "Bat9"
                                 << "Glider Type";
    QTest::newRow("class") << "ComboBox3"
                           << "Bat10"
                           << "Glider Class ";
    QTest::newRow("callsign") << "ComboBox4"
                              << "Bat11"
                              << "Callsign";
    QTest::newRow("competition") << "ComboBox5"
                                 << "Bat14"
                                 << "Competition ID";
    QTest::newRow("country") << "ComboBox6"
                             << "Bat13"
                             << "Select country:";
    QTest::newRow("drive") << "DriveComboBox1"
                           << "Bat6"
                           << "Target drive";
    QTest::newRow("turnpoints") << "CnListBox1"
                                << "Bat3"
                                << "CUP turnpoints";
    QTest::newRow("selection") << "CnListBox2"
                               << "Bat4"
                               << "Pilot's selection";
    QTest::newRow("home field") << "CnListBox3"
                                << "Bat5"
                                << "Home Field";
  }
  void fieldsAreNamedByTheirLabels() {
    QFETCH(QString, field);
    QFETCH(QString, label);
    QFETCH(QString, name);
    auto* control = form->findChild<QWidget*>(field);
    auto* caption = form->findChild<QLabel*>(label);
    QVERIFY(control && caption);
    QCOMPARE(caption->buddy(), control);
    QCOMPARE(caption->text(), name);
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(control);
    QVERIFY(accessible);
    QCOMPARE(accessible->text(QAccessible::Name), name);
    if (auto* box = qobject_cast<QComboBox*>(control)) {
      bool labelled = false;
      for (const auto& [other, relation] : accessible->relations(QAccessible::Label))
        labelled = labelled || other->object() == caption;
      QVERIFY(labelled);
      QCOMPARE(accessible->role(), QAccessible::ComboBox);
      QCOMPARE(accessible->text(QAccessible::Value), box->currentText());
      if (box->lineEdit()) {
        QAccessibleInterface* edit = QAccessible::queryAccessibleInterface(box->lineEdit());
        QCOMPARE(edit->text(QAccessible::Name), name);
        QCOMPARE(accessible->child(1)->object(), box->lineEdit());
      }
    }
  }

  // The pilot field reads " No Pilot Name" as its value, not as its name.
  void pilotFieldNameAndValue() {
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(form->ComboBox1);
    QCOMPARE(accessible->text(QAccessible::Name), QString("Pilot Name"));
    QCOMPARE(accessible->text(QAccessible::Value), QString(" No Pilot Name"));
    // Its drop-down is offered as an action.
    QVERIFY(accessible->actionInterface()->actionNames().contains(
        QAccessibleActionInterface::showMenuAction()));
  }

  // Each drive entry says what it is: the card with its mount point and label.
  void driveEntriesSayWhichIsTheCard() {
    QAccessibleInterface* box = QAccessible::queryAccessibleInterface(form->DriveComboBox1);
    QCOMPARE(box->text(QAccessible::Value), QString("d:"));
    const QString card = "Removable card. Mount point: " + fx->home() + "/card. Label: SDCARD";
    QCOMPARE(box->text(QAccessible::Description), card);
    QAccessibleInterface* list = box->child(0);
    QVERIFY(list);
    QStringList descriptions;
    for (int i = 0; i < list->childCount(); ++i) {
      if (list->child(i)->role() == QAccessible::ListItem)
        descriptions << list->child(i)->text(QAccessible::Description);
    }
    QCOMPARE(descriptions,
             QStringList({"Fixed drive, not a card. Mount point: /. Label: System", card}));
  }

  // "Total Distance" and the selection dialog's heading tell when they change.
  void changesAreAnnounced() {
    fx->loadSample();
    announced().clear();
    form->CnListBox1->setItemIndex(0);
    QTest::keyClick(form->CnListBox1, Qt::Key_Return, Qt::ControlModifier);  // new task
    QCOMPARE(form->CnListBox2->count(), 4);
    form->CnListBox1->setItemIndex(3);
    QTest::keyClick(form->CnListBox1, Qt::Key_Return);  // a turnpoint added
    QVERIFY(form->Bat2->text() != "Total Distance: ");
    QVERIFY(wasAnnounced(form->Bat2, {QAccessible::ValueChanged}));

    announced().clear();
    fx->form7->showTaskHeading("Task distance: 123.4 km");
    QVERIFY(wasAnnounced(fx->form7->Label1, {QAccessible::ValueChanged}));
  }

  // An entry the program chooses itself is the box's selected item for assistive tools, as
  // after a pick with the mouse: the class a glider type sets, the default card coming back.
  void programChosenEntriesAreSelectedItems() {
    // The box's list (its first accessible child) has `row` selected, and said so.
    auto selectedInList = [](QComboBox* box, int row) {
      QAccessibleInterface* list = QAccessible::queryAccessibleInterface(box)->child(0);
      if (!list || list->object() != box->view())
        return false;
      QAccessibleTableInterface* table = list->tableInterface();
      if (!table || table->selectedCellCount() != 1)
        return false;
      QAccessibleInterface* cell = table->selectedCells().first();
      return cell->text(QAccessible::Name) == box->itemText(row) &&
             wasAnnounced(box->view(), {QAccessible::SelectionAdd, QAccessible::Selection}) &&
             wasAnnounced(box, {QAccessible::ValueChanged});
    };

    const QString types = fx->home() + "/types.gtf";
    test::writeFile(types, "LS8\tSTANDARD\r\nASW 27\t15 METER\r\n");
    fx->state.GliderTypeFileName = types;
    form->LoadGliderTypes();
    announced().clear();
    focusByKeyboard(form->ComboBox2);
    QTest::keyClick(form->ComboBox2, Qt::Key_Down);
    QCOMPARE(form->ComboBox2->currentText(), QString("LS8"));
    QCOMPARE(form->ComboBox3->currentText(), QString("STANDARD"));
    QVERIFY(selectedInList(form->ComboBox3, form->ComboBox3->currentIndex()));

    // The default card comes back after another drive was chosen.
    {
      TRegistryEdit settings = fx->settings();
      settings.WriteString(settingname::kSdDrive, form->DriveComboBox1->itemText(1));
    }
    form->DriveComboBox1->setCurrentIndex(0);
    announced().clear();
    form->SHChangeNotify1DriveAdd(0, QString());
    QCOMPARE(form->DriveComboBox1->currentIndex(), 1);
    QVERIFY(selectedInList(form->DriveComboBox1, 1));
  }

  // The lock window's row buttons only name their rows: labels without a press.
  void lockRowLabelsAreLabels() {
    for (QPushButton* row : {fx->form3->CnButton2, fx->form3->CnButton3, fx->form3->CnButton4}) {
      QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(row);
      QCOMPARE(accessible->role(), QAccessible::StaticText);
      QCOMPARE(accessible->text(QAccessible::Name), row->text());
      QVERIFY(!accessible->actionInterface() ||
              accessible->actionInterface()->actionNames().isEmpty());
    }
    // The check boxes and buttons stay what they are.
    QCOMPARE(QAccessible::queryAccessibleInterface(fx->form3->CheckBox1)->role(),
             QAccessible::CheckBox);
    QCOMPARE(QAccessible::queryAccessibleInterface(fx->form3->CnButton6)->role(),
             QAccessible::Button);
  }
};

QTEST_MAIN(KeyboardAccessTest)
#include "keyboardaccess_test.moc"
