// "Copy to Drive" and "Check".
#include <QApplication>

#include "app/tform1.h"
#include "cup/cupcoordinate.h"
#include "drives/drivesystem.h"
#include "flarm/cardcheck.h"
#include "flarm/devicesettings.h"
#include "flarm/flarmconfig.h"
#include "flarm/targetdrive.h"
#include "flarm/tform5.h"
#include "platform/dialogs.h"

namespace vantari {

namespace {

// Shows the wait cursor for its lifetime and then restores the cursor that showed before.
class WaitCursor {
 public:
  WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
  ~WaitCursor() { QApplication::restoreOverrideCursor(); }
  WaitCursor(const WaitCursor&) = delete;
  WaitCursor& operator=(const WaitCursor&) = delete;
};

}  // namespace

void TForm1::connectFlarm() {
  connect(CnButton6, &QPushButton::clicked, this,
          [this] { guarded([this] { CnButton6Click(); }); });
  connect(CnButton7, &QPushButton::clicked, this,
          [this] { guarded([this] { CnButton7Click(); }); });
  connect(CnButton11, &QPushButton::clicked, this,
          [this] { guarded([this] { CnButton11Click(); }); });
  // The check window reads the card of the drive chosen here.
  if (forms().Form5) {
    CardSource card;
    card.owner = this;
    card.driveLetter = [this] {
      const QString driveText = DriveComboBox1->currentText();
      return driveText.isEmpty() ? QChar() : driveText.at(0);
    };
    card.hasMedium = [this](QChar letter) { return DiskInDrive(letter); };
    forms().Form5->setCardSource(std::move(card));
  }
}

void TForm1::CnButton6Click() {
  if (CnListBox2->count() < 5) {
    dialogs().notice(this, MsgKind::Information,
                     QStringLiteral("No complete task defined !\r\nData NOT written on drive!"));
    return;
  }
  const QString driveText = DriveComboBox1->currentText();
  const QChar letter = driveText.isEmpty() ? QChar() : driveText.at(0);
  // Raises "Not a valid drive ID" when the text does not start with a drive letter.
  if (!DiskInDrive(letter)) {
    dialogs().notice(this, MsgKind::Warning, QStringLiteral("NO DATA WRITTEN, CHECK MEDIUM!"));
    return;
  }

  WaitCursor wait;
  FlarmDeclaration declaration;
  declaration.pilot = ComboBox1->currentText();
  declaration.copilot = ComboBox7->currentText();
  declaration.gliderId = ComboBox4->currentText();
  declaration.gliderType = ComboBox2->currentText();
  declaration.compId = ComboBox5->currentText();
  declaration.compClass = ComboBox3->currentText();
  // A value the device would cut or misread, or a coordinate it cannot read, goes nowhere: the
  // card keeps what it holds. One message names them all, so that one round of mending does.
  QStringList refused = cardRefusals(declaration, CnListBox2->items());
  for (const InvalidTaskCoordinate& invalid :
       invalidTaskCoordinates(CnListBox2->items(), state().CupLines))
    refused << QStringLiteral("Turnpoint %1: invalid %2 \"%3\"")
                   .arg(invalid.entry, invalid.field, invalid.value);
  if (!refused.isEmpty()) {
    dialogs().notice(this, MsgKind::Warning,
                     refused.join(QStringLiteral(" !\r\n")) +
                         QStringLiteral(" !\r\nData NOT written on drive!"));
    return;
  }
  const FlarmConfig config = composeFlarmConfig(declaration, CnListBox2->items(), state().CupLines);
  if (!config.complete()) {
    dialogs().notice(this, MsgKind::Warning,
                     QStringLiteral("Turnpoint ") + config.missingCode +
                         QStringLiteral(" NOT found in CUP file !\r\nData NOT written on drive!"));
    return;
  }

  bool written = false;
  try {
    const QString root = targetDriveRoot(drives(), letter);
    // The device's own settings go before the declaration; none chosen, none written.
    written = writeFlarmConfig(root, withDeviceSettings(deviceSettings, config.lines));
    // A card pulled out during the write leaves its folder behind: what was written there is
    // not on the card.
    written = written && drives().hasMedium(letter) && targetDriveRoot(drives(), letter) == root;
  } catch (...) {
    written = false;
  }
  if (!written) {
    // The file went to a temporary file first: the card keeps its old FLARMCFG.TXT.
    dialogs().notice(this, MsgKind::Warning, QStringLiteral("NO DATA WRITTEN, CHECK MEDIUM !"));
    return;
  }
  dialogs().notice(this, MsgKind::Confirmation, QStringLiteral("DATA WRITTEN ON MEDIUM"));
  CnButton7Click();
}

void TForm1::CnButton7Click() {
  TForm5* form5 = forms().Form5;
  if (!form5)
    return;
  // A hidden window reads the file as it becomes visible; one already open is only brought to
  // the front.
  if (form5->isVisible()) {
    form5->raise();
    form5->activateWindow();
    return;
  }
  form5->show();
}

}  // namespace vantari
