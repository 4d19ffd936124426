// "Task Sheet" (and Ctrl+T): the task's legs, QR code, files and printed page.
#include <QDate>
#include <QShortcut>

#include "app/appearance.h"
#include "app/tform1.h"
#include "exchange/selectiontask.h"
#include "platform/dialogs.h"
#include "platform/shellplatform.h"
#include "sheet/airspacefiledrop.h"
#include "sheet/tasksheet.h"

namespace vantari {

void TForm1::connectSheet() {
  // Installed after the task import's drop, so it sees an airspace file first.
  new AirspaceFileDrop(*this);
  connect(CnButton10, &QPushButton::clicked, this,
          [this] { guarded([this] { CnButton10Click(); }); });
  auto* shortcut = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_T), this);
  shortcut->setContext(Qt::WindowShortcut);
  connect(shortcut, &QShortcut::activated, this, [this] {
    if (CnButton10->isEnabled())
      guarded([this] { CnButton10Click(); });
  });
}

void TForm1::CnButton10Click() {
  const QStringList selection = CnListBox2->items();
  // Take-off, start, at least one turnpoint, finish and landing, each readable, as for the map.
  SelectionTaskOutcome outcome = selectionTask(selection, state().CupLines);
  if (!outcome.task) {
    dialogs().notice(this, MsgKind::Information, outcome.problem);
    return;
  }
  TaskSheetSeam seam;
  seam.dialogs = &dialogs();
  seam.task = std::move(*outcome.task);
  seam.selection = selection;
  seam.cupLines = state().CupLines;
  seam.cupFile = [this] { return myFileName; };
  seam.pilot = {ComboBox1->currentText(), ComboBox7->currentText(), ComboBox2->currentText(),
                ComboBox4->currentText(), ComboBox5->currentText()};
  seam.date = QDate::currentDate().toString(Qt::ISODate);
  seam.dataDir = services().dataDir;
  const QSize screen = services().shell ? services().shell->screenPixels() : QSize();
  if (!screen.isEmpty())
    seam.scalePercent =
        scalePercent(scaleFactorForPixels(qint64(screen.width()) * screen.height()));
  seam.showHelp = [this](int topic) { ShowHelpTopic(topic); };
  seam.airspace = airspaceSource();
  auto* sheet = new TaskSheet(std::move(seam), this);
  sheet->show();
  sheet->raise();
  sheet->activateWindow();
}

}  // namespace vantari
