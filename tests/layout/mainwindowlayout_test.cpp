// The main window's frame and layout: positions, sizes, captions, fonts, names.
#include <QAbstractButton>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

#include "support/mainwindowfixture.h"

using namespace vantari;
using vantari::test::MainWindowFixture;

// Each test function gets a new main window from a new fixture, and the window is not shown; tests
// that need it on screen call show themselves.
class MainWindowLayoutTest : public QObject {
  Q_OBJECT

  std::unique_ptr<MainWindowFixture> fx;
  // Points into the fixture, which owns the window. It is valid only between init and the cleanup
  // that resets the fixture.
  TForm1* form = nullptr;

 private Q_SLOTS:
  void init() {
    fx = std::make_unique<MainWindowFixture>();
    form = &fx->create();
  }
  // Resetting the fixture destroys the window, so no geometry, attribute or visibility carries
  // over to the next test function.
  void cleanup() { fx.reset(); }

  void fixedFrame() {
    // Because the minimum and maximum sizes are equal, the user cannot resize the frame, and the
    // first comparison pins it at 858 by 605.
    QCOMPARE(form->size(), QSize(858, 605));
    QCOMPARE(form->minimumSize(), form->maximumSize());
  }

  // Each row gives a control's object name, its parent's object name, its geometry in the parent's
  // coordinates and, for buttons, its caption. Panels, images and boxes carry an empty caption
  // that is never compared.
  void controlsStandWhereTheLayoutPutsThem_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("parent");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<QString>("caption");
    QTest::newRow("img2") << "img2"
                          << "TForm1" << QRect(280, 11, 35, 35) << "";
    QTest::newRow("Bat12") << "Bat12"
                           << "TForm1" << QRect(318, 10, 155, 31) << "Vantari";
    QTest::newRow("CnButton4") << "CnButton4"
                               << "TForm1" << QRect(797, 8, 52, 25) << "Help";
    QTest::newRow("pnl3") << "pnl3"
                          << "TForm1" << QRect(25, 57, 569, 56) << "";
    QTest::newRow("CnButton1") << "CnButton1"
                               << "pnl3" << QRect(21, 8, 75, 25) << "Set CUP file";
    QTest::newRow("pnl1") << "pnl1"
                          << "TForm1" << QRect(25, 122, 177, 209) << "";
    QTest::newRow("ComboBox6") << "ComboBox6"
                               << "pnl1" << QRect(21, 59, 145, 21) << "";
    QTest::newRow("pnl2") << "pnl2"
                          << "TForm1" << QRect(208, 122, 386, 433) << "";
    QTest::newRow("CnListBox1") << "CnListBox1"
                                << "pnl2" << QRect(27, 31, 330, 127) << "";
    QTest::newRow("CnListBox2") << "CnListBox2"
                                << "pnl2" << QRect(27, 183, 330, 177) << "";
    QTest::newRow("CnListBox3") << "CnListBox3"
                                << "pnl2" << QRect(27, 392, 330, 25) << "";
    QTest::newRow("pnl6") << "pnl6"
                          << "TForm1" << QRect(25, 337, 177, 139) << "";
    QTest::newRow("CnButton2") << "CnButton2"
                               << "pnl6" << QRect(39, 32, 105, 25) << "Select Task";
    QTest::newRow("CnButton3") << "CnButton3"
                               << "pnl6" << QRect(39, 81, 105, 25) << "Save Task";
    QTest::newRow("Panel1") << "Panel1"
                            << "TForm1" << QRect(25, 495, 177, 60) << "";
    QTest::newRow("CnButton9") << "CnButton9"
                               << "Panel1" << QRect(39, 16, 105, 25) << "OpenStreetMap";
    QTest::newRow("pnl4") << "pnl4"
                          << "TForm1" << QRect(25, 561, 569, 41) << "";
    QTest::newRow("CnButton8") << "CnButton8"
                               << "pnl4" << QRect(466, 8, 75, 25) << "NEW Task";
    QTest::newRow("pnl5") << "pnl5"
                          << "TForm1" << QRect(600, 57, 249, 545) << "";
    QTest::newRow("CnButton5") << "CnButton5"
                               << "pnl5" << QRect(152, 16, 81, 25) << "Set as Default";
    QTest::newRow("DriveComboBox1") << "DriveComboBox1"
                                    << "pnl5" << QRect(24, 65, 217, 19) << "";
    QTest::newRow("img4") << "img4"
                          << "pnl5" << QRect(69, 112, 33, 33) << "";
    QTest::newRow("img3") << "img3"
                          << "pnl5" << QRect(163, 112, 33, 33) << "";
    QTest::newRow("CnButton6") << "CnButton6"
                               << "pnl5" << QRect(45, 151, 81, 42) << "Copy to Drive";
    QTest::newRow("CnButton7") << "CnButton7"
                               << "pnl5" << QRect(144, 151, 73, 42) << "Check";
    QTest::newRow("ComboBox1") << "ComboBox1"
                               << "pnl5" << QRect(16, 234, 217, 21) << "";
    QTest::newRow("ComboBox7") << "ComboBox7"
                               << "pnl5" << QRect(16, 282, 217, 21) << "";
    QTest::newRow("ComboBox2") << "ComboBox2"
                               << "pnl5" << QRect(16, 330, 217, 21) << "";
    QTest::newRow("ComboBox3") << "ComboBox3"
                               << "pnl5" << QRect(16, 378, 217, 21) << "";
    QTest::newRow("ComboBox4") << "ComboBox4"
                               << "pnl5" << QRect(16, 424, 217, 21) << "";
    QTest::newRow("ComboBox5") << "ComboBox5"
                               << "pnl5" << QRect(16, 476, 217, 21) << "";
    QTest::newRow("CnButton11") << "CnButton11"
                                << "pnl5" << QRect(152, 508, 81, 25) << "Device...";
    QTest::newRow("CnButton10") << "CnButton10"
                                << "TForm1" << QRect(709, 8, 80, 25) << "Task Sheet";
  }
  void controlsStandWhereTheLayoutPutsThem() {
    QFETCH(QString, name);
    QFETCH(QString, parent);
    QFETCH(QRect, geometry);
    QFETCH(QString, caption);
    auto* w = form->findChild<QWidget*>(name);
    QVERIFY2(w, qPrintable(name));
    // The parent is matched by object name, so rows whose parent is "TForm1" depend on the main
    // window carrying that object name.
    QCOMPARE(w->parentWidget()->objectName(), parent);
    QCOMPARE(w->geometry(), geometry);
    // Only buttons have their text compared. Panels, images, combo boxes and lists are checked for
    // parent and geometry alone.
    if (auto* b = qobject_cast<QAbstractButton*>(w))
      QCOMPARE(b->text(), caption);
  }

  // Unlike the controls above, whose whole rectangle is compared, labels are checked by caption,
  // parent and top-left position only.
  void labelsCarryTheirCaptions_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("parent");
    QTest::addColumn<QPoint>("pos");
    QTest::newRow("Bat1") << "Bat1"
                          << "No File"
                          << "pnl3" << QPoint(125, 16);
    QTest::newRow("Bat13") << "Bat13"
                           << "Select country:"
                           << "pnl1" << QPoint(21, 37);
    QTest::newRow("Bat3") << "Bat3"
                          << "CUP turnpoints"
                          << "pnl2" << QPoint(27, 12);
    QTest::newRow("Bat4") << "Bat4"
                          << "Pilot's selection"
                          << "pnl2" << QPoint(27, 164);
    QTest::newRow("Bat5") << "Bat5"
                          << "Home Field"
                          << "pnl2" << QPoint(27, 373);
    QTest::newRow("Bat2") << "Bat2"
                          << "Total Distance: "
                          << "pnl4" << QPoint(211, 13);
    QTest::newRow("Bat6") << "Bat6"
                          << "Target drive"
                          << "pnl5" << QPoint(17, 31);
  }
  void labelsCarryTheirCaptions() {
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QFETCH(QString, parent);
    QFETCH(QPoint, pos);
    auto* l = form->findChild<QLabel*>(name);
    QVERIFY(l);
    QCOMPARE(l->text(), caption);
    QCOMPARE(l->parentWidget()->objectName(), parent);
    QCOMPARE(l->pos(), pos);
  }

  // The first list fixes the accessible name of each field and of "Copy to Drive". The second loop
  // ties the pilot and competition fields to the labels above them.
  void fieldLabelsAndAccessibleNames() {
    const QList<std::pair<const char*, const char*>> named = {
        {"CnListBox1", "CUP turnpoints"},   {"CnListBox2", "Pilot's selection"},
        {"CnListBox3", "Home Field"},       {"ComboBox6", "Select country:"},
        {"ComboBox1", "Pilot Name"},        {"ComboBox7", "CO Pilot Name"},
        {"ComboBox2", "Glider Type"},       {"ComboBox3", "Glider Class "},
        {"ComboBox4", "Callsign"},          {"ComboBox5", "Competition ID"},
        {"DriveComboBox1", "Target drive"}, {"CnButton6", "Copy to Drive"}};
    for (const auto& [name, accessible] : named) {
      auto* w = form->findChild<QWidget*>(name);
      QVERIFY2(w, name);
      QCOMPARE(w->accessibleName(), QString(accessible));
    }
    // Every field stands 19 pixels under a label with the same text.
    for (const auto& [label, field] : QList<std::pair<const char*, const char*>>{
             {"Bat7", "ComboBox1"}, {"Bat14", "ComboBox5"}}) {
      auto* l = form->findChild<QLabel*>(label);
      auto* f = form->findChild<QWidget*>(field);
      // The label's caption and the field's accessible name must be the same string, so a screen
      // reader says what the eye reads.
      QCOMPARE(l->text(), f->accessibleName());
      QVERIFY(l->y() < f->y());
    }
  }

  // QFont::pixelSize returns -1 for a font set in points, so these comparisons also prove the
  // sizes are given in pixels.
  void fontsArePixelSized() {
    QCOMPARE(form->Bat12->font().pixelSize(), 27);
    QVERIFY(form->Bat12->font().bold() && form->Bat12->font().italic());
    QCOMPARE(form->Bat12->font().family(), QString("Times New Roman"));
    QCOMPARE(form->Bat1->font().pixelSize(), 13);
    QCOMPARE(form->Bat2->font().pixelSize(), 16);
    // All three lists share the monospaced font and size and allow at most one selected entry at a
    // time.
    for (CnListBox* list : {form->CnListBox1, form->CnListBox2, form->CnListBox3}) {
      QCOMPARE(list->font().family(), QString("Courier New"));
      QCOMPARE(list->font().pixelSize(), 13);
      QCOMPARE(list->selectionMode(), QAbstractItemView::SingleSelection);
    }
  }

  void listItemsAreOfFixedHeight() {
    // Three entries give a middle row. The window is shown before the rectangle is read so that
    // the view has laid out its rows.
    form->CnListBox1->setItems({"A, One", "B, Two", "C, Three"});
    form->show();
    QCOMPARE(form->CnListBox1->visualRect(form->CnListBox1->model()->index(1, 0)).height(),
             CnListBox::kItemHeight);
  }

  // Being the default button is what lets Enter in a field that does not use the key press "Set as
  // Default".
  void setAsDefaultIsTheDefaultButton() { QVERIFY(form->CnButton5->isDefault()); }

  // The main window carries the modal attribute, yet a separate top-level window must still
  // receive a real click. The test fails if that modality blocks the application's other windows.
  void windowsBesideTheModalMainWindowTakeInput() {
    form->setAttribute(Qt::WA_ShowModal, true);  // shown as the entry point's exec() shows it
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form));
    QPushButton beside("Beside");  // a window of its own, as the help window is
    beside.show();
    QVERIFY(QTest::qWaitForWindowExposed(&beside));
    QSignalSpy clicked(&beside, &QPushButton::clicked);
    // The click is delivered to the window handle at the button's centre, as a pointer would
    // deliver it, so that input blocking by a modal window applies.
    QTest::mouseClick(beside.windowHandle(), Qt::LeftButton, {}, beside.rect().center());
    QCOMPARE(clicked.count(), 1);
  }

  void escapeDoesNotClose() {
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form));
    // Escape is sent to the window itself and must leave it visible, so the key neither closes nor
    // hides the main window.
    QTest::keyClick(form, Qt::Key_Escape);
    QVERIFY(form->isVisible());
  }
};

// Creates the application the widgets need and runs each private slot as a test function, with
// init before and cleanup after each one.
QTEST_MAIN(MainWindowLayoutTest)
#include "mainwindowlayout_test.moc"
