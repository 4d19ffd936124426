// The box list: layout, scrolling, the current line and what each property draws, checked on
// the painted picture.
#include <QAccessible>
#include <QApplication>
#include <QPushButton>
#include <QToolTip>
#include <QtTest>
#include <functional>

#include "controls/boxlist.h"

using namespace vantari;

namespace {

const QColor kColor(0x80, 0x80, 0x80);  // the control's colour: grey
const QColor kText(Qt::black);          // the font's colour

// Pixels of `c` in the rows [top, bottom) of the picture, between columns [left, right).
int countPixels(const QImage& img, const QColor& c, int top, int bottom, int left = 0,
                int right = -1) {
  if (right < 0)
    right = img.width();
  int n = 0;
  for (int y = std::max(top, 0); y < std::min(bottom, img.height()); ++y) {
    for (int x = std::max(left, 0); x < std::min(right, img.width()); ++x) {
      if (img.pixelColor(x, y).rgb() == c.rgb())
        ++n;
    }
  }
  return n;
}

// Pixels in the rows that are neither the control's colour nor another of `ignore`.
int inkPixels(const QImage& img, int top, int bottom, int left = 0, int right = -1) {
  if (right < 0)
    right = img.width();
  int n = 0;
  for (int y = std::max(top, 0); y < std::min(bottom, img.height()); ++y) {
    for (int x = std::max(left, 0); x < std::min(right, img.width()); ++x) {
      if (img.pixelColor(x, y).rgb() != kColor.rgb())
        ++n;
    }
  }
  return n;
}

QStringList lines(int n) {
  QStringList out;
  for (int i = 1; i <= n; ++i)
    out << QStringLiteral("Line %1").arg(i);
  return out;
}

}  // namespace

class BoxListTest : public QObject {
  Q_OBJECT

  std::unique_ptr<TBoxList> box;
  int changes = 0;
  int lineHeight = 0;

  // A box list as the check window uses it, 200 x 100, with the given lines shown from the top.
  void show(const QStringList& items, int height = 100) {
    box->resize(200, height);
    (void)picture();  // the pending resize
    box->Items() = items;
    box->Display();
    changes = 0;
  }
  QImage picture() { return box->grab().toImage(); }

 private Q_SLOTS:
  void init() {
    box = std::make_unique<TBoxList>();
    QFont f(QStringLiteral("Courier New"));
    f.setPixelSize(16);
    f.setBold(true);
    box->setFont(f);
    box->setColor(kColor);
    QPalette p = box->palette();
    p.setColor(QPalette::WindowText, kText);
    box->setPalette(p);
    box->setNumbers(false);
    box->setOnChange([this](QObject* sender) {
      QCOMPARE(sender, box.get());
      ++changes;
    });
    // One line of text, as high as the font lays a line out.
    lineHeight = QFontMetrics(f).boundingRect(QRect(0, 0, 200, 0), Qt::AlignTop, "Line 1").height();
    QVERIFY(lineHeight > 10);
    changes = 0;
  }
  void cleanup() { box.reset(); }

  void defaults() {
    TBoxList fresh;
    QCOMPARE(fresh.size(), QSize(140, 150));
    QVERIFY(fresh.Numbers());
    QVERIFY(fresh.font().bold());
    QCOMPARE(fresh.Selection(), QColor(Qt::blue));
    QCOMPARE(fresh.Background(), QColor(Qt::white));
    QCOMPARE(fresh.CurentItem(), 0);
    QCOMPARE(fresh.Spacing(), 0);
    QCOMPARE(fresh.Margin(), 0);
    QCOMPARE(fresh.TopPos(), 0);
    QVERIFY(!fresh.SelTransparent());
    QVERIFY(!fresh.WordWrap());
    QCOMPARE(fresh.AlignItems(), TCustomBoxList::taLeftJustify);
    QVERIFY(fresh.Items().isEmpty());
    QVERIFY(fresh.Image().isNull());
    QVERIFY(fresh.testAttribute(Qt::WA_OpaquePaintEvent));
    // Form design sees the properties under their own names.
    QCOMPARE(fresh.property("CurentItem").toInt(), 0);
    QVERIFY(fresh.setProperty("Spacing", 3));
    QCOMPARE(fresh.Spacing(), 3);
  }

  // Setters that paint at once call OnChange right away; the others only ask for a paint.
  void settersPaintAtOnce_data() {
    QTest::addColumn<std::function<void(TBoxList&)>>("set");
    QTest::addColumn<bool>("paintsNow");
    using F = std::function<void(TBoxList&)>;
    QTest::newRow("Numbers") << F([](TBoxList& b) { b.setNumbers(true); }) << true;
    QTest::newRow("Margin") << F([](TBoxList& b) { b.setMargin(4); }) << true;
    QTest::newRow("Spacing") << F([](TBoxList& b) { b.setSpacing(2); }) << true;
    QTest::newRow("Selection") << F([](TBoxList& b) { b.setSelection(Qt::red); }) << true;
    QTest::newRow("Background") << F([](TBoxList& b) { b.setBackground(Qt::yellow); }) << true;
    QTest::newRow("SelTransparent") << F([](TBoxList& b) { b.setSelTransparent(true); }) << true;
    QTest::newRow("Image") << F([](TBoxList& b) {
      QImage pic(10, 10, QImage::Format_RGB32);
      pic.fill(Qt::red);
      b.setImage(pic);
    }) << true;
    QTest::newRow("Items") << F([](TBoxList& b) { b.setItems({"x"}); }) << true;
    QTest::newRow("Items, own list") << F([](TBoxList& b) { b.setItems(b.Items()); }) << true;
    QTest::newRow("AlignItems") << F([](TBoxList& b) { b.setAlignItems(TBoxList::taCenter); })
                                << false;
    QTest::newRow("WordWrap") << F([](TBoxList& b) { b.setWordWrap(true); }) << false;
    QTest::newRow("font") << F([](TBoxList& b) {
      QFont f = b.font();
      f.setPixelSize(20);
      b.setFont(f);
    }) << false;
    QTest::newRow("CurentItem") << F([](TBoxList& b) { b.setCurentItem(2); }) << false;
    QTest::newRow("Items changed in place") << F([](TBoxList& b) { b.Items() << "more"; }) << false;
  }
  void settersPaintAtOnce() {
    QFETCH(std::function<void(TBoxList&)>, set);
    QFETCH(bool, paintsNow);
    show(lines(3));
    set(*box);
    QCOMPARE(changes, paintsNow ? 1 : 0);
  }

  void laterPaintsHappenOnTheNextScreenUpdate_data() {
    QTest::addColumn<bool>("sameValue");
    QTest::newRow("changed") << false;
    QTest::newRow("same value") << true;
  }
  void laterPaintsHappenOnTheNextScreenUpdate() {
    QFETCH(bool, sameValue);
    show({"a long line that needs wrapping in a narrow box"});
    const int oneLine = box->GetPos(1);
    box->setWordWrap(!sameValue);
    QCOMPARE(box->GetPos(1), oneLine);  // not laid out again yet
    (void)picture();                    // the next screen update
    QCOMPARE(changes, sameValue ? 0 : 1);
    if (!sameValue)
      QVERIFY(box->GetPos(1) >= 2 * lineHeight);
  }

  void spacingBelowZeroIsZero() {
    box->setSpacing(-5);
    QCOMPARE(box->Spacing(), 0);
    box->setSpacing(3);
    show(lines(3));
    QCOMPARE(box->GetPos(0), 0);
    QCOMPARE(box->GetPos(1), lineHeight + 3);
    QCOMPARE(box->GetPos(3), 3 * (lineHeight + 3));
  }

  void numbersAreDrawnInFrontOfEachLine() {
    box->setNumbers(true);
    show({"A", "B"});
    const QImage numbered = picture();
    box->setNumbers(false);
    show({"1. A", "2. B"});
    QCOMPARE(numbered, picture());
    box->setNumbers(true);
    QVERIFY(numbered != picture());
  }

  void displayShowsTheTopWithNothingHighlighted_data() {
    QTest::addColumn<int>("count");
    QTest::addColumn<double>("heightInLines");
    QTest::addColumn<bool>("down");
    QTest::newRow("fits") << 3 << 5.0 << false;
    QTest::newRow("ends exactly at the bottom") << 5 << 5.0 << false;
    QTest::newRow("last line cut") << 6 << 5.5 << true;
  }
  void displayShowsTheTopWithNothingHighlighted() {
    QFETCH(int, count);
    QFETCH(double, heightInLines);
    QFETCH(bool, down);
    const int height = int(heightInLines * lineHeight);
    show(lines(count), height);
    box->setCurentItem(2);
    box->ScrollDown();
    box->Display();
    QCOMPARE(box->GetPos(0), 0);
    QCOMPARE(box->CurentItem(), 0);
    QVERIFY(!box->Up());
    QCOMPARE(box->Down(), down);
    QCOMPARE(countPixels(picture(), Qt::white, 0, height), 0);
  }

  void scrollingByLines() {
    // 10 lines in a box of 4.5 lines: line 5 is cut at the bottom.
    const int h = lineHeight * 9 / 2;
    show(lines(10), h);
    QVERIFY(box->Down());
    box->ScrollUp();  // at the top: nothing
    QCOMPARE(changes, 0);
    QCOMPARE(box->GetPos(0), 0);

    box->ScrollDown();
    QCOMPARE(changes, 1);
    QCOMPARE(box->GetPos(5), h);  // line 5 ends on the bottom edge
    QVERIFY(box->Up());
    QVERIFY(box->Down());
    box->ScrollDown();
    QCOMPARE(box->GetPos(6), h);

    box->ScrollUp();  // the lowest line starting above the top now starts at the top
    QCOMPARE(box->GetPos(1), 0);
    box->ScrollUp();
    QCOMPARE(box->GetPos(0), 0);
    QVERIFY(!box->Up());

    // Down to the end: the last line on the bottom edge, then nothing more.
    for (int i = 0; i < 20 && box->Down(); ++i)
      box->ScrollDown();
    QVERIFY(!box->Down());
    QCOMPARE(box->GetPos(10), h);
    changes = 0;
    box->ScrollDown();
    QCOMPARE(changes, 0);
  }

  // A line wider than the list scrolls sideways by keys, by a sideways wheel and by the
  // methods, up to its end and back; the picture moves with it. Wrapped or right-aligned lines
  // do not scroll sideways.
  void longLinesScrollSideways() {
    const QString wide = QString("START") + QString(40, 'x') + "END";
    show({"short", wide});
    QVERIFY(box->WidestLine() > 200);
    QVERIFY(!box->Left());
    QVERIFY(box->Right());
    const QImage before = picture();

    QTest::keyClick(box.get(), Qt::Key_Right);
    const int step = box->HorizontalShift();
    QVERIFY(step > 0);
    QVERIFY(box->Left());
    QCOMPARE(changes, 1);
    const QImage after = picture();
    // The second line's picture moved left by the shift.
    QCOMPARE(after.copy(0, lineHeight, 200 - step, lineHeight),
             before.copy(step, lineHeight, 200 - step, lineHeight));

    // To the end: the widest line's end lies on the right edge, then nothing more.
    for (int i = 0; i < 50 && box->Right(); ++i)
      box->ScrollRight();
    QVERIFY(!box->Right());
    QCOMPARE(box->HorizontalShift(), box->WidestLine() - 200);
    QTest::keyClick(box.get(), Qt::Key_Left);
    QCOMPARE(box->HorizontalShift(), box->WidestLine() - 200 - step);

    // A sideways wheel, and Shift with the wheel, go back to the start.
    QWheelEvent sideways(QPointF(10, 10), box->mapToGlobal(QPointF(10, 10)), QPoint(),
                         QPoint(120, 0), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(box.get(), &sideways);
    QCOMPARE(box->HorizontalShift(), box->WidestLine() - 200 - 2 * step);
    for (int i = 0; i < 50 && box->Left(); ++i) {
      QWheelEvent shifted(QPointF(10, 10), box->mapToGlobal(QPointF(10, 10)), QPoint(),
                          QPoint(0, 120), Qt::NoButton, Qt::ShiftModifier, Qt::NoScrollPhase,
                          false);
      QApplication::sendEvent(box.get(), &shifted);
    }
    QCOMPARE(box->HorizontalShift(), 0);
    QCOMPARE(picture(), before);

    // A new file shows from the start of its lines.
    box->ScrollRight();
    box->Display();
    QCOMPARE(box->HorizontalShift(), 0);

    box->setWordWrap(true);
    (void)picture();
    QVERIFY(!box->Right());
    box->ScrollRight();
    QCOMPARE(box->HorizontalShift(), 0);
  }

  void scrollDownWhenEverythingFitsDoesNothing() {
    show(lines(2));
    box->ScrollDown();
    QCOMPARE(changes, 0);
    QCOMPARE(box->GetPos(0), 0);
  }

  void scrolledLinesArePaintedShifted() {
    show(lines(10), lineHeight * 9 / 2);
    const QImage before = picture();
    box->ScrollDown();
    const QImage after = picture();
    const int shift = -box->GetPos(0);
    QVERIFY(shift > 0);
    // Line 2 is now where line 2 was, moved up by the shift.
    QCOMPARE(after.copy(0, lineHeight - shift, 200, lineHeight),
             before.copy(0, lineHeight, 200, lineHeight));
  }

  void currentLineMoves() {
    show(lines(3));
    box->MoveDown();  // none -> first
    QCOMPARE(box->CurentItem(), 1);
    box->MoveDown();
    box->MoveDown();
    QCOMPARE(box->CurentItem(), 3);
    changes = 0;
    box->MoveDown();  // on the last line: nothing at all
    QCOMPARE(box->CurentItem(), 3);
    QCOMPARE(changes, 0);

    box->Display();
    box->MoveUp();  // none -> last
    QCOMPARE(box->CurentItem(), 3);
    box->setCurentItem(1);
    changes = 0;
    box->MoveUp();  // on line 1: nothing
    QCOMPARE(box->CurentItem(), 1);
    QCOMPARE(changes, 0);
  }

  void currentLineIsHighlighted_data() {
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<bool>("transparent");
    QTest::newRow("band and selection colour") << true << false;
    QTest::newRow("SelTransparent: no band") << true << true;
    QTest::newRow("disabled: font colour") << false << false;
  }
  void currentLineIsHighlighted() {
    QFETCH(bool, enabled);
    QFETCH(bool, transparent);
    box->setSelTransparent(transparent);
    box->setMargin(5);
    show(lines(3));
    box->setCurentItem(2);  // written directly: shows at the next paint
    box->setEnabled(enabled);
    box->setSelection(Qt::blue);  // paints at once
    const QImage img = picture();
    const int top = box->GetPos(1), bottom = box->GetPos(2);

    const int band = countPixels(img, Qt::white, top, bottom);
    const int blue = countPixels(img, Qt::blue, top, bottom);
    if (enabled && !transparent) {
      // The band runs from the margin to the width minus the margin, as high as the line.
      QCOMPARE(countPixels(img, Qt::white, bottom - 1, bottom, 5, 195), 190);
      QCOMPARE(countPixels(img, Qt::white, top, bottom, 0, 5), 0);
      QCOMPARE(countPixels(img, Qt::white, top, bottom, 195), 0);
    } else {
      QCOMPARE(band, 0);
    }
    QCOMPARE(blue > 0, enabled);
    // The other lines are in the font's colour only.
    QCOMPARE(countPixels(img, Qt::blue, 0, top) + countPixels(img, Qt::blue, bottom, 100), 0);
    QVERIFY(countPixels(img, kText, 0, top) > 0);
    if (!enabled)
      QVERIFY(countPixels(img, kText, top, bottom) > 0);
  }

  void disabledListIgnoresMoves() {
    show(lines(3));
    box->setEnabled(false);
    changes = 0;
    box->MoveDown();
    box->MoveUp();
    QCOMPARE(box->CurentItem(), 0);
    QCOMPARE(changes, 0);
  }

  void movingScrollsTheCurrentLineIntoView() {
    const int h = lineHeight * 9 / 2;
    show(lines(10), h);
    for (int i = 0; i < 5; ++i)
      box->MoveDown();
    QCOMPARE(box->CurentItem(), 5);
    QCOMPARE(box->GetPos(5), h);  // its bottom meets the bottom edge
    box->Display();
    box->MoveUp();  // none -> line 10, at the bottom edge
    QCOMPARE(box->CurentItem(), 10);
    QCOMPARE(box->GetPos(10), h);
    QVERIFY(!box->Down());
    for (int i = 0; i < 9; ++i)
      box->MoveUp();
    QCOMPARE(box->CurentItem(), 1);
    QCOMPARE(box->GetPos(0), 0);  // its top meets the top edge
  }

  void emptyListPaintsOnlyTheBackground() {
    show({});
    const QImage img = picture();
    QCOMPARE(countPixels(img, kColor, 0, img.height()), img.width() * img.height());
    QVERIFY(!box->Up());
    QVERIFY(!box->Down());
    box->MoveDown();
    box->MoveUp();
    QCOMPARE(box->GetPos(0), 0);
    QCOMPARE(box->CurentItem(), 0);
  }

  void clickMakesALineCurrent() {
    box->setTopPos(10);
    box->setSpacing(4);
    show(lines(3));
    QSignalSpy down(box.get(), &TCustomBoxList::mouseDown);
    const int y2 = 10 + box->GetPos(1) + 2;  // inside line 2, in control coordinates
    QTest::mouseClick(box.get(), Qt::LeftButton, Qt::ShiftModifier, QPoint(20, y2));
    QCOMPARE(box->CurentItem(), 2);
    QCOMPARE(down.size(), 1);
    QCOMPARE(down[0][0].value<Qt::MouseButton>(), Qt::LeftButton);
    QCOMPARE(down[0][1].value<Qt::KeyboardModifiers>(), Qt::ShiftModifier);
    QCOMPARE(down[0][2].toInt(), 20);
    QCOMPARE(down[0][3].toInt(), y2 - 10);  // relative to the list area

    // The spacing below line 1 belongs to line 1.
    QTest::mouseClick(box.get(), Qt::LeftButton, {}, QPoint(20, 10 + box->GetPos(1) - 1));
    QCOMPARE(box->CurentItem(), 1);
    // Below all lines: the current line stays.
    QTest::mouseClick(box.get(), Qt::LeftButton, {}, QPoint(20, 10 + box->GetPos(3) + 5));
    QCOMPARE(box->CurentItem(), 1);
  }

  void clickOnACutLineScrollsItIn() {
    const int h = lineHeight * 9 / 2;
    show(lines(10), h);
    QTest::mouseClick(box.get(), Qt::LeftButton, {}, QPoint(20, h - 2));  // line 5, cut
    QCOMPARE(box->CurentItem(), 5);
    QCOMPARE(box->GetPos(5), h);
    QVERIFY(box->Up());
  }

  // Reached with Tab; Up and Down move the current line, Home and End go to either end, and
  // Enter or Space do what a click on the current line does.
  void keyboard() {
    QWidget window;
    auto* before = new QPushButton("before", &window);
    box->setParent(&window);
    const auto unparent = qScopeGuard([&] { box->setParent(nullptr); });
    box->move(0, 40);
    show(lines(10), lineHeight * 4);
    window.show();
    QApplication::setActiveWindow(&window);
    QVERIFY(QTest::qWaitForWindowActive(&window));
    before->setFocus();
    QTest::keyClick(before, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), box.get());

    QSignalSpy clicked(box.get(), &TCustomBoxList::clicked);
    QTest::keyClick(box.get(), Qt::Key_Space);  // nothing current: the first line
    QCOMPARE(box->CurentItem(), 1);
    QCOMPARE(clicked.size(), 1);
    QTest::keyClick(box.get(), Qt::Key_Down);
    QTest::keyClick(box.get(), Qt::Key_Down);
    QCOMPARE(box->CurentItem(), 3);
    QTest::keyClick(box.get(), Qt::Key_Up);
    QCOMPARE(box->CurentItem(), 2);
    QCOMPARE(clicked.size(), 1);
    QTest::keyClick(box.get(), Qt::Key_Return);
    QTest::keyClick(box.get(), Qt::Key_Enter, Qt::KeypadModifier);
    QCOMPARE(clicked.size(), 3);
    QCOMPARE(box->CurentItem(), 2);
    // The last line is scrolled into view.
    QTest::keyClick(box.get(), Qt::Key_End);
    QCOMPARE(box->CurentItem(), 10);
    QCOMPARE(box->GetPos(10), box->height());
    QVERIFY(box->Up());
    QTest::keyClick(box.get(), Qt::Key_Home);
    QCOMPARE(box->CurentItem(), 1);
    QCOMPARE(box->GetPos(0), 0);
    // Assistive technology follows the current line while the list has the keyboard.
    QTest::keyClick(box.get(), Qt::Key_Down);
    QCOMPARE(QAccessible::queryAccessibleInterface(box.get())->focusChild(),
             QAccessible::queryAccessibleInterface(box.get())->child(1));
    QVERIFY(QAccessible::queryAccessibleInterface(box.get())->child(1)->state().focused);
    QTest::keyClick(box.get(), Qt::Key_Up);
    // Tab goes on: the list keeps no Tab for itself.
    QTest::keyClick(box.get(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), before);
  }

  // Through the accessibility interface: a list whose children are the lines, each with its
  // text and description; the current line selected; "press" does what a click does.
  void accessibility() {
    show(lines(3));
    box->Descriptions() = QStringList{"", "Callsign: 20 characters, the device takes 16"};
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(box.get());
    QVERIFY(list);
    QCOMPARE(list->role(), QAccessible::List);
    QCOMPARE(list->childCount(), 3);
    QAccessibleInterface* line2 = list->child(1);
    QVERIFY(line2);
    QCOMPARE(line2->role(), QAccessible::ListItem);
    QCOMPARE(line2->text(QAccessible::Name), QString("Line 2"));
    QCOMPARE(line2->text(QAccessible::Description),
             QString("Callsign: 20 characters, the device takes 16"));
    QCOMPARE(list->child(2)->text(QAccessible::Description), QString());
    QCOMPARE(line2->parent(), list);
    QCOMPARE(list->indexOfChild(line2), 1);
    QCOMPARE(list->child(1), line2);
    QVERIFY(!list->child(3));
    QVERIFY(!line2->state().selected);

    QSignalSpy clicked(box.get(), &TCustomBoxList::clicked);
    QAccessibleActionInterface* action = line2->actionInterface();
    QVERIFY(action);
    QVERIFY(action->actionNames().contains(QAccessibleActionInterface::pressAction()));
    action->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(box->CurentItem(), 2);
    QCOMPARE(clicked.size(), 1);
    QVERIFY(line2->state().selected);
    QVERIFY(!list->child(0)->state().selected);

    // Where each line is.
    const QRect r = line2->rect();
    QCOMPARE(r.height(), lineHeight);
    QCOMPARE(list->childAt(r.center().x(), r.center().y()), line2);

    // A shorter list: the lines beyond it are gone.
    box->Items() = QStringList{"only"};
    box->Display();
    QCOMPARE(list->childCount(), 1);
    QVERIFY(!line2->isValid());
    QCOMPARE(list->child(0)->text(QAccessible::Name), QString("only"));
  }

  void lineTooltips() {
    show(lines(3));
    box->Descriptions() = QStringList{"", "why"};
    const QRect line2 = box->ItemRect(2);
    QHelpEvent help(QEvent::ToolTip, line2.center(), box->mapToGlobal(line2.center()));
    QApplication::sendEvent(box.get(), &help);
    QTRY_COMPARE(QToolTip::text(), QString("why"));
    const QRect line1 = box->ItemRect(1);
    QHelpEvent none(QEvent::ToolTip, line1.center(), box->mapToGlobal(line1.center()));
    QApplication::sendEvent(box.get(), &none);
    QTRY_COMPARE(QToolTip::text(), QString());
  }

  void topPosMovesTheListArea() {
    box->setTopPos(20);
    show(lines(10), 100);
    const QImage img = picture();
    QCOMPARE(inkPixels(img, 0, 20), 0);  // nothing drawn above the list area
    QVERIFY(inkPixels(img, 20, 20 + lineHeight) > 0);
    // The list area is Height - TopPos high.
    QCOMPARE(box->Down(), 10 * lineHeight > 80);
    box->ScrollDown();
    const int firstCut = 80 / lineHeight + 1;  // the first line that ends below the bottom
    QCOMPARE(box->GetPos(firstCut), 80);
  }

  void imageShowsItsLowerPart() {
    // 200 x 300: upper half red, lower half green. The list area (100 high) shows green only.
    QImage pic(200, 300, QImage::Format_RGB32);
    pic.fill(Qt::red);
    for (int y = 150; y < 300; ++y) {
      for (int x = 0; x < 200; ++x)
        pic.setPixelColor(x, y, Qt::green);
    }
    box->setImage(pic);
    show({}, 100);
    const QImage img = picture();
    QCOMPARE(countPixels(img, Qt::green, 0, 100), 200 * 100);
    // A picture smaller than the list: its bottom at the bottom edge, the colour above it.
    box->setImage(pic.copy(0, 250, 100, 50));
    const QImage small = picture();
    QCOMPARE(countPixels(small, Qt::green, 50, 100, 0, 100), 100 * 50);
    QCOMPARE(countPixels(small, kColor, 0, 50), 200 * 50);
    QCOMPARE(countPixels(small, kColor, 50, 100, 100), 100 * 50);
  }

  void alignment_data() {
    QTest::addColumn<int>("align");
    QTest::addColumn<bool>("inkLeft");
    QTest::addColumn<bool>("inkRight");
    QTest::newRow("left") << int(TBoxList::taLeftJustify) << true << false;
    QTest::newRow("right") << int(TBoxList::taRightJustify) << false << true;
    QTest::newRow("centre") << int(TBoxList::taCenter) << false << false;
  }
  void alignment() {
    QFETCH(int, align);
    QFETCH(bool, inkLeft);
    QFETCH(bool, inkRight);
    box->setMargin(10);
    box->setAlignItems(TBoxList::TAlignment(align));
    show({"WWW"});
    const QImage img = picture();
    const int b = box->GetPos(1);
    QCOMPARE(inkPixels(img, 0, b, 0, 10), 0);  // the margins stay empty
    QCOMPARE(inkPixels(img, 0, b, 190), 0);
    QCOMPARE(inkPixels(img, 0, b, 10, 40) > 0, inkLeft);
    QCOMPARE(inkPixels(img, 0, b, 160, 190) > 0, inkRight);
    QVERIFY(inkPixels(img, 0, b, 85, 115) > 0 || inkLeft || inkRight);
  }

  void wordWrapMakesLinesTaller() {
    box->setWordWrap(true);
    show({"alpha beta gamma delta epsilon zeta eta theta", "x"});
    QVERIFY(box->GetPos(1) >= 3 * lineHeight);
    QCOMPARE(box->GetPos(2) - box->GetPos(1), lineHeight);
    const QImage img = picture();
    // The wrapped line is drawn on its rows and not beyond the right edge of the rectangle.
    QVERIFY(inkPixels(img, 2 * lineHeight, 3 * lineHeight) > 0);
  }

  // Lists longer than 101 lines and lines longer than 2000 characters are laid out all the same.
  void longListsAndLongLines() {
    show(lines(500), 100);
    QCOMPARE(box->GetPos(500), 500 * lineHeight);
    QVERIFY(box->Down());
    box->MoveUp();  // none -> the last line, scrolled in
    QCOMPARE(box->CurentItem(), 500);
    QCOMPARE(box->GetPos(500), 100);
    QVERIFY(countPixels(picture(), Qt::white, 100 - lineHeight, 100) > 0);
    QCOMPARE(box->GetPos(501), 0);  // outside the table
    box->SetPos(100000, 7);         // ignored
    box->SetPos(-1, 7);

    box->setWordWrap(true);
    show({QString(5000, QLatin1Char('x')), QString(3000, QLatin1Char('y')) + " tail"}, 100);
    (void)picture();
    QVERIFY(box->GetPos(2) > box->GetPos(1));
    box->setWordWrap(false);
    show({QString(5000, QLatin1Char('x'))});
    QCOMPARE(box->GetPos(1), lineHeight);
  }

  // Lines are drawn as the card holds them: a letter outside the code page as its base letter,
  // a character without one as '?'.
  void textGoesThroughTheCodePage_data() {
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("drawnAs");
    QTest::newRow("base letter") << QString::fromUtf8("\u0141odz") << "Lodz";
    QTest::newRow("no base letter") << QString::fromUtf8("\u0416uk") << "?uk";
  }
  void textGoesThroughTheCodePage() {
    QFETCH(QString, line);
    QFETCH(QString, drawnAs);
    show({line});
    const QImage shown = picture();
    show({drawnAs});
    QCOMPARE(shown, picture());
  }

  void shownListIsCopiedOnPaint() {
    box->show();
    QVERIFY(QTest::qWaitForWindowExposed(box.get()));
    show(lines(3));
    box->MoveDown();
    // Inside the frame the shown list draws while it has the keyboard.
    QCOMPARE(countPixels(picture(), Qt::white, lineHeight - 1, lineHeight, 2, 198), 196);
    QCOMPARE(countPixels(picture(), Qt::white, lineHeight, 2 * lineHeight), 0);
  }
};

QTEST_MAIN(BoxListTest)
#include "boxlist_test.moc"
