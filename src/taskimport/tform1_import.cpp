// Tasks taken in from other instruments: a file, a QR task text on the clipboard, a file
// dropped on the main window. The task's points are matched to the loaded turnpoints and become
// the pilot's selection as "Use" makes it; the CUP file and the card are never touched.
#include <QClipboard>
#include <QFileInfo>
#include <QGuiApplication>
#include <QShortcut>

#include "app/tform1.h"
#include "core/textfile.h"
#include "exchange/cuptaskreader.h"
#include "exchange/exchangereader.h"
#include "exchange/xctskreader.h"
#include "platform/dialogs.h"
#include "taskimport/importmessages.h"
#include "taskimport/taskchooser.h"
#include "taskimport/taskfiledrop.h"
#include "taskimport/taskmatch.h"

namespace vantari {

void TForm1::connectTaskImport() {
  auto* paste = new QShortcut(QKeySequence::Paste, this);
  paste->setContext(Qt::WindowShortcut);
  connect(paste, &QShortcut::activated, this, [this] { guarded([this] { pasteTask(); }); });
  new TaskFileDrop(*this);
}

bool TForm1::importTaskFile(const QString& path, QWidget* parent) {
  if (!state().CupLoaded) {
    dialogs().notice(parent, MsgKind::Error, importmessage::noCupFile());
    return false;
  }
  const QString name = QFileInfo(path).fileName();
  const ExchangeFileKind kind = exchangeFileKind(path);
  QString error;
  ExchangeRead read;
  if (kind == ExchangeFileKind::Cup) {
    // A turnpoint file of any size, read as the program reads CUP files.
    const std::optional<TextFile> file = readTextFile(path, &error);
    if (!file) {
      dialogs().notice(
          parent, MsgKind::Error,
          importmessage::refused(QStringLiteral("\"%1\" could not be read: %2").arg(name, error)));
      return false;
    }
    const QStringList choices = cupTaskChoices(file->lines);
    if (choices.isEmpty()) {
      dialogs().notice(parent, MsgKind::Error, importmessage::noTaskLines(name));
      return false;
    }
    const int row = chooseCupTask(parent, name, choices,
                                  [this](int topic) { guarded([&] { ShowHelpTopic(topic); }); });
    if (row < 0)
      return false;
    read = readCupTask(file->lines, row, name);
  } else {
    const std::optional<QByteArray> bytes = readExchangeFile(path, &error);
    if (!bytes) {
      dialogs().notice(parent, MsgKind::Error, importmessage::refused(error));
      return false;
    }
    read = readExchangeTask(*bytes, kind, name);
  }
  if (!read.task) {
    dialogs().notice(parent, MsgKind::Error, importmessage::refused(read.error));
    return false;
  }
  return importExchangeTask(*read.task, parent);
}

bool TForm1::importTaskText(const QString& text, const QString& source, QWidget* parent) {
  if (!state().CupLoaded) {
    dialogs().notice(parent, MsgKind::Error, importmessage::noCupFile());
    return false;
  }
  const ExchangeRead read = readXctskText(text, source);
  if (!read.task) {
    dialogs().notice(parent, MsgKind::Error, importmessage::refused(read.error));
    return false;
  }
  return importExchangeTask(*read.task, parent);
}

void TForm1::pasteTask() {
  const QString text = QGuiApplication::clipboard()->text();
  if (isXctskText(text))
    importTaskText(text, QStringLiteral("Clipboard text"), this);
}

bool TForm1::importExchangeTask(const ExchangeTask& task, QWidget* parent) {
  const QString home = CnListBox3->count() > 0 ? CnListBox3->item(0) : QString();
  const TaskImport imported = importTask(task, state().CupLines, home);
  if (!imported.missing.isEmpty()) {
    dialogs().notice(parent, MsgKind::Warning, missingPointsMessage(imported.missing));
    return false;
  }
  // The capacity check of "Use"; a task the device cannot take leaves the selection as it was.
  const QStringList before = CnListBox2->items();
  CnListBox2->setItems(imported.selection);
  if (!check_Flarm(0)) {
    CnListBox2->setItems(before);
    dialogs().notice(parent, MsgKind::Information, QStringLiteral("Too Many TP's for Flarm!"));
    return false;
  }
  RecalcList(1);
  if (!imported.byPosition.isEmpty())
    dialogs().notice(parent, MsgKind::Information, byPositionMessage(imported.byPosition));
  return true;
}

}  // namespace vantari
