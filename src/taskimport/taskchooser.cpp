/*
 * Shows the dialog in which the pilot picks one task line of a CUP file. The constructor fixes the
 * window's size and fonts, fills the list and selects its first row. Import accepts only when
 * chosenRow finds a selected row, a double click accepts at once, Cancel rejects, and Help or F1
 * call the given callback with kHelpImportTask. chooseCupTask runs the dialog on the stack and
 * reads chosenRow after exec returns, giving -1 for anything but acceptance.
 */
#include "taskimport/taskchooser.h"

#include "app/help.h"
#include "controls/helpkey.h"
#include "controls/pixelfont.h"

namespace vantari {

TaskChooser::TaskChooser(const QString& fileName, const QStringList& choices,
                         std::function<void(int topic)> showHelp, QWidget* parent)
    : QDialog(parent) {
  setupUi(this);
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                 Qt::MSWindowsFixedSizeDialogHint);
  // Freezes the size that setupUi laid out.
  setFixedSize(size());
  setBackgroundRole(QPalette::Dark);
  setAutoFillBackground(true);
  setPixelFont(this, QStringLiteral("Segoe UI"), 12, false);
  setPixelFont(Label1, QStringLiteral("MS Sans Serif"), 16, true);
  setPixelFont(TaskList, QStringLiteral("Segoe UI"), 13, false);
  Label1->setText(QStringLiteral("Tasks in %1:").arg(fileName));
  TaskList->addItems(choices);
  if (!choices.isEmpty())
    TaskList->setCurrentRow(0);
  TaskList->setFocus();
  connect(ImportButton, &QPushButton::clicked, this, [this] {
    if (chosenRow() >= 0)
      accept();
  });
  connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
  connect(TaskList, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
  // The callback is moved into the slot; an empty one makes Help do nothing.
  connect(HelpButton, &QPushButton::clicked, this, [showHelp = std::move(showHelp)] {
    if (showHelp)
      showHelp(kHelpImportTask);
  });
  pressHelpOnF1(this, HelpButton);
}

int TaskChooser::chosenRow() const {
  const int row = TaskList->currentRow();
  // A current row whose item is not selected gives -1, so Import cannot take a row the pilot
  // deselected.
  return row >= 0 && TaskList->item(row)->isSelected() ? row : -1;
}

int chooseCupTask(QWidget* parent, const QString& fileName, const QStringList& choices,
                  std::function<void(int topic)> showHelp) {
  TaskChooser chooser(fileName, choices, std::move(showHelp), parent);
  // Modal to the windows it was opened from only, so the help window it opens takes input.
  chooser.setWindowModality(parent ? Qt::WindowModal : Qt::ApplicationModal);
  if (chooser.exec() != QDialog::Accepted)
    return -1;
  return chooser.chosenRow();
}

}  // namespace vantari
