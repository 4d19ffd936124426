// The real save dialog of the dialog seam: a name typed without extension gets the default
// suffix, and the dialog asks before it replaces a file of that name.
#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>
#include <functional>
#include <memory>

#include "platform/qtdialogs.h"
#include "support/testfiles.h"

using namespace vantari;

namespace {

// Runs `step` on the modal widget of type T once it shows, polling from the event loop.
template <typename T>
void whenShown(const std::function<void(T*)>& step) {
  auto poll = std::make_shared<std::function<void()>>();
  *poll = [step, poll] {
    if (auto* w = qobject_cast<T*>(QApplication::activeModalWidget())) {
      step(w);
      *poll = nullptr;
      return;
    }
    QTimer::singleShot(20, *poll);
  };
  QTimer::singleShot(0, *poll);
}

// Types `name` into the file dialog and presses its Save button.
void typeAndSave(QFileDialog* dialog, const QString& name) {
  auto* edit = dialog->findChild<QLineEdit*>("fileNameEdit");
  QVERIFY(edit);
  edit->setText(name);
  auto* box = dialog->findChild<QDialogButtonBox*>("buttonBox");
  QVERIFY(box);
  box->button(QDialogButtonBox::Save)->click();
}

}  // namespace

class SaveDialogTest : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  void asksBeforeReplacingAFileNamedWithoutExtension_data() {
    QTest::addColumn<QMessageBox::StandardButton>("answer");
    QTest::newRow("replace") << QMessageBox::Yes;
    QTest::newRow("keep") << QMessageBox::No;
  }
  void asksBeforeReplacingAFileNamedWithoutExtension() {
    QFETCH(QMessageBox::StandardButton, answer);
    QTemporaryDir dir;
    const QString existing = dir.filePath("task.xctsk");
    test::writeFile(existing, "old");
    QString question;
    whenShown<QFileDialog>([&](QFileDialog* dialog) {
      whenShown<QMessageBox>([&, dialog](QMessageBox* box) {
        question = box->text();
        box->button(answer)->click();
        // Kept: the dialog stays open; cancel it.
        if (answer == QMessageBox::No)
          QTimer::singleShot(0, dialog, &QDialog::reject);
      });
      typeAndSave(dialog, "task");
    });
    QtDialogs dialogs;
    const QString chosen = dialogs.saveFile(nullptr, "XCTrack Task File | *.xctsk",
                                            dir.filePath("task-2026-12-13.xctsk"), "xctsk");
    QVERIFY2(question.contains("task.xctsk"), qPrintable(question));
    QCOMPARE(chosen, answer == QMessageBox::Yes ? existing : QString());
  }

  // A new name without extension gets the suffix without a question.
  void addsTheSuffixToANewName() {
    QTemporaryDir dir;
    bool asked = false;
    whenShown<QFileDialog>([&](QFileDialog* dialog) {
      whenShown<QMessageBox>([&](QMessageBox* box) {
        asked = true;
        box->reject();
      });
      typeAndSave(dialog, "day3");
    });
    QtDialogs dialogs;
    QCOMPARE(dialogs.saveFile(nullptr, "XCSoar Task File | *.tsk", dir.filePath("task.tsk"), "tsk"),
             dir.filePath("day3.tsk"));
    QVERIFY(!asked);
  }
};

QTEST_MAIN(SaveDialogTest)
#include "savedialog_test.moc"
