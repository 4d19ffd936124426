// "Save Task" and "Select Task" of the main window, and the wiring of the task selection dialog.
#include <QApplication>
#include <QWindow>

#include "app/tform1.h"
#include "core/textfile.h"
#include "cup/cupfile.h"
#include "cup/cuptaskline.h"
#include "library/librarymessages.h"
#include "library/tasklibrary.h"
#include "library/tform7.h"
#include "platform/dialogs.h"

namespace vantari {

namespace {

// The help window "Vantari Help", if it is open, is closed.
void closeHelpWindow() {
  for (QWidget* window : QApplication::topLevelWidgets()) {
    if (window->isVisible() && window->windowTitle() == QLatin1String("Vantari Help"))
      window->close();
  }
}

// While the home field is empty, "Select Task" and "Save Task" keep silent when pressed; their
// tooltip and accessible description say why. Once a home field exists they are as before.
void connectHomeFieldHint(const QList<QPushButton*>& buttons, CnListBox* homeField) {
  struct Normal {
    QPushButton* button;
    QString toolTip;
    QString description;
  };
  QList<Normal> normal;
  for (QPushButton* button : buttons)
    normal.append({button, button->toolTip(), button->accessibleDescription()});
  auto update = [homeField, normal] {
    const bool empty = homeField->count() == 0 || homeField->item(0).isEmpty();
    const QString hint = librarymessage::noHomeField();
    for (const Normal& n : normal) {
      n.button->setToolTip(empty ? hint : n.toolTip);
      n.button->setAccessibleDescription(empty ? hint : n.description);
    }
  };
  const QAbstractItemModel* model = homeField->model();
  QObject::connect(model, &QAbstractItemModel::rowsInserted, homeField, update);
  QObject::connect(model, &QAbstractItemModel::rowsRemoved, homeField, update);
  QObject::connect(model, &QAbstractItemModel::modelReset, homeField, update);
  QObject::connect(model, &QAbstractItemModel::dataChanged, homeField, update);
  update();
}

}  // namespace

void TForm1::connectLibrary() {
  connect(CnButton2, &QPushButton::clicked, this,
          [this] { guarded([this] { CnButton2Click(); }); });
  connect(CnButton3, &QPushButton::clicked, this,
          [this] { guarded([this] { CnButton3Click(); }); });
  connectHomeFieldHint({CnButton2, CnButton3}, CnListBox3);

  TForm7* dialog = forms().Form7;
  if (!dialog)
    return;
  savedTaskView_ = dialog;
  TaskDialogHost host;
  host.cupFileName = [this] { return myFileName; };
  host.showSelectedDistance = [this] { RecalcList(2); };
  host.useTask = [this](const QStringList& entries) {
    CnListBox2->setItems(entries);
    RecalcList(1);
  };
  host.importTaskFile = [this](const QString& path, QWidget* parent) {
    return importTaskFile(path, parent);
  };
  host.showHelp = [this](int topic) { ShowHelpTopic(topic); };
  host.closeHelp = closeHelpWindow;
  dialog->setHost(std::move(host));
}

void TForm1::CnButton3Click() {
  if (CnListBox3->count() == 0 || CnListBox3->item(0).isEmpty())
    return;
  if (!dialogs().ask(this, QStringLiteral("Add the selected task to the CUP file?"), MsgButton::No))
    return;
  if (myFileName.isEmpty())
    return;
  QString error;
  std::optional<TextFile> file = readTextFile(myFileName, &error);
  if (!file) {
    dialogs().notice(this, MsgKind::Error, librarymessage::unreadable(myFileName, error));
    return;
  }
  const qsizetype marker = findCupMarker(file->lines, 0);
  if (marker < 0) {
    dialogs().notice(this, MsgKind::Error, librarymessage::noTaskSection());
    return;
  }
  const QStringList selection = CnListBox2->items();
  if (selection.isEmpty()) {
    dialogs().notice(this, MsgKind::Error, librarymessage::emptySelection());
    return;
  }
  const QString taskLine = savedTaskLine(file->lines, marker, selection);
  if (taskLine.isEmpty()) {
    dialogs().notice(this, MsgKind::Error, librarymessage::noPointInFile());
    return;
  }
  file->lines.append(taskLine);
  if (!writeTextFile(myFileName, file->lines, file->encoding, &error))
    dialogs().notice(this, MsgKind::Error, librarymessage::unwritable(myFileName, error));
}

void TForm1::CnButton2Click() {
  TForm7* dialog = forms().Form7;
  if (!dialog)
    return;
  const QStringList before = CnListBox2->items();
  bool tooMany = false;
  // The dialog comes back while the selection does not fit the device. Once that has been
  // said, "Cancel" puts back the selection from before and ends it.
  for (;;) {
    if (CnListBox3->count() == 0 || CnListBox3->item(0).isEmpty())
      return;
    if (state().CupLoaded)
      dialog->Label1->clear();
    // Modal to the main window only, so the help window it opens takes input.
    dialog->setWindowModality(Qt::WindowModal);
    dialog->winId();
    if (dialog->windowHandle() && windowHandle())
      dialog->windowHandle()->setTransientParent(windowHandle());
    const int result = dialog->exec();
    if (tooMany && result == QDialog::Rejected) {
      CnListBox2->setItems(before);
      RecalcList(1);
      return;
    }
    if (check_Flarm(0))
      return;
    dialogs().notice(this, MsgKind::Information, QStringLiteral("Too Many TP's for Flarm!"));
    tooMany = true;
  }
}

}  // namespace vantari
