// What assistive technology does through the accessibility interface (the actions a screen
// reader offers) does what a click does; the window is announced by its caption.
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QtTest>
#include <algorithm>

#include "controls/entrylistmodel.h"
#include "support/mainwindowfixture.h"
#include "support/testfiles.h"

using namespace vantari;
using vantari::test::MainWindowFixture;

namespace {

// Runs an action of the control's accessible interface, as a screen reader does. False when
// the control does not offer it.
bool doAccessibleAction(QWidget* control, const QString& action) {
  QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(control);
  if (!accessible || !accessible->actionInterface())
    return false;
  if (!accessible->actionInterface()->actionNames().contains(action))
    return false;
  accessible->actionInterface()->doAction(action);
  return true;
}

}  // namespace

class AccessibleActionsTest : public QObject {
  Q_OBJECT

  std::unique_ptr<MainWindowFixture> fx;
  TForm1* form = nullptr;

 private Q_SLOTS:
  void init() {
    fx = std::make_unique<MainWindowFixture>();
    form = &fx->create();
    fx->loadSample();
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form));
  }
  void cleanup() { fx.reset(); }

  // A screen reader chooses a radio item with the toggle action, which is no click: the sort
  // order follows it all the same.
  void sortOrderFollowsTheToggleAction() {
    const QString action = QAccessibleActionInterface::toggleAction();
    const QStringList fileOrder = form->CnListBox1->items();
    QVERIFY(doAccessibleAction(form->RadioGroup2Item1, action));
    QTRY_VERIFY(form->RadioGroup2Item1->isChecked());
    QTRY_COMPARE(form->CnListBox1->item(0), QString("@-15, Rossberg Tower"));
    const QStringList shown = form->CnListBox1->items();
    QVERIFY(std::is_sorted(shown.begin(), shown.end(), entryLess));

    QVERIFY(doAccessibleAction(form->RadioGroup2Item0, action));
    QTRY_VERIFY(form->RadioGroup2Item0->isChecked());
    QTRY_COMPARE(form->CnListBox1->items(), fileOrder);
  }

  // The push buttons run their handlers on the press action.
  void pressActionRunsTheButtonsHandler() {
    QVERIFY(doAccessibleAction(form->CnButton8, QAccessibleActionInterface::pressAction()));
    QTRY_COMPARE(fx->dialogs.messages(), QStringList{"Define a home field first! "});
    fx->dialogs.clear();
    QVERIFY(doAccessibleAction(form->CnButton6, QAccessibleActionInterface::pressAction()));
    QTRY_COMPARE(fx->dialogs.messages(),
                 QStringList{"No complete task defined !\r\nData NOT written on drive!"});
  }

  void windowIsAnnouncedByItsCaption() {
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(form);
    QVERIFY(accessible);
    QCOMPARE(form->windowTitle(), QString("Vantari rev 8.3.2"));
    QCOMPARE(accessible->text(QAccessible::Name), form->windowTitle());
  }
};

QTEST_MAIN(AccessibleActionsTest)
#include "accessibleactions_test.moc"
