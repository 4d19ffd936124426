/*
 * Runs the button-lock window: three check boxes mirror the host's lock state, and each change
 * rewrites one position of that state through the host and enables or disables the guarded
 * controls at once. Opening the window resyncs the boxes and controls from the host's state. The
 * password button checks the old password against the host before replacing it. Without a host,
 * every action does nothing.
 */
#include "lock/tform3.h"

#include <QGuiApplication>
#include <QScreen>
#include <QShowEvent>
#include <QSignalBlocker>

#include "app/help.h"
#include "controls/accessiblefields.h"
#include "controls/helpkey.h"
#include "controls/multiinputbox.h"
#include "controls/pixelfont.h"
#include "lock/lockhost.h"
#include "platform/dialogs.h"
#include "platform/errorreport.h"
#include "platform/focusreturn.h"

namespace vantari {

TForm3::TForm3(AppServices services, QWidget* parent)
    : QDialog(parent), services_(std::move(services)) {
  installAccessibleFields();
  setupUi(this);
  setObjectName(QStringLiteral("TForm3"));
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                 Qt::MSWindowsFixedSizeDialogHint | Qt::WindowStaysOnTopHint);
  setFixedSize(315, 314);
  // Lets Tahoma text fall back to common free fonts where Tahoma is missing.
  QFont::insertSubstitutions(QStringLiteral("Tahoma"),
                             {QStringLiteral("DejaVu Sans"), QStringLiteral("Liberation Sans")});
  setPixelFont(this, QStringLiteral("MS Sans Serif"), 11, false);
  setPixelFont(Bat1, QStringLiteral("Tahoma"), 19, true);

  // A box changed by mouse, keyboard or an assistive tool writes its position at once.
  connect(CheckBox1, &QCheckBox::toggled, this, [this] { guarded([this] { CheckBox1Click(); }); });
  connect(CheckBox2, &QCheckBox::toggled, this, [this] { guarded([this] { CheckBox2Click(); }); });
  connect(CheckBox3, &QCheckBox::toggled, this, [this] { guarded([this] { CheckBox3Click(); }); });
  connect(CnButton6, &QPushButton::clicked, this,
          [this] { guarded([this] { CnButton6Click(); }); });
  connect(CnButton5, &QPushButton::clicked, this,
          [this] { guarded([this] { CnButton5Click(); }); });
  connect(CnButton1, &QPushButton::clicked, this,
          [this] { guarded([this] { CnButton1Click(); }); });
  pressHelpOnF1(this, CnButton1);
  returnFocusOnHide(this);
}

void TForm3::guarded(const std::function<void()>& handler) {
  runReportingErrors(*services_.dialogs, this, handler);
}

void TForm3::showLockWindow() {
  show();
  raise();
  activateWindow();
}

void TForm3::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Spontaneous show events, such as restoring from minimised, skip the centring and the resync.
  if (event->spontaneous())
    return;
  // Centres on the primary screen only the first time it is shown; later showings keep wherever
  // the user moved it.
  if (!placed_) {
    placed_ = true;
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
      QRect frame = frameGeometry();
      frame.moveCenter(screen->availableGeometry().center());
      move(frame.topLeft());
    }
  }
  CheckBox1->setFocus(Qt::OtherFocusReason);
  guarded([this] { FormShow(); });
}

void TForm3::FormShow() {
  if (!host_)
    return;
  const QString state = host_->lockState();
  {
    // Blocked so the toggled handlers do not fire while the boxes are set; setChecked with an
    // unchanged value would not emit anyway, so the explicit calls below are what make sure each
    // lock is applied.
    const QSignalBlocker b1(CheckBox1), b2(CheckBox2), b3(CheckBox3);
    CheckBox1->setChecked(isLocked(state, LockedCommand::lcSetCupFile));
    CheckBox2->setChecked(isLocked(state, LockedCommand::lcSetAsDefault));
    CheckBox3->setChecked(isLocked(state, LockedCommand::lcDeleteTask));
  }
  // Each box writes back what it shows, so the controls follow the state.
  CheckBox1Click();
  CheckBox2Click();
  CheckBox3Click();
}

void TForm3::lockCommand(LockedCommand command, bool locked) {
  if (!host_)
    return;
  // Read, change one position, write back: the other positions of the state are kept.
  QString state = host_->lockState();
  setLocked(state, command, locked);
  host_->setLockState(state);
  host_->applyLock(command, locked);
}

void TForm3::CheckBox1Click() {
  lockCommand(LockedCommand::lcSetCupFile, CheckBox1->isChecked());
}

void TForm3::CheckBox2Click() {
  lockCommand(LockedCommand::lcSetAsDefault, CheckBox2->isChecked());
}

void TForm3::CheckBox3Click() {
  lockCommand(LockedCommand::lcDeleteTask, CheckBox3->isChecked());
}

void TForm3::CnButton6Click() {
  Dialogs& dialogs = *services_.dialogs;
  const TInputRecArray fields{
      {QStringLiteral("Original"), 30, TFieldType::ftText, QString()},
      {QStringLiteral("New"), 30, TFieldType::ftText, QString()},
  };
  // A cancelled box changes nothing and says so.
  if (!MultiInputBox(this, QStringLiteral("PASSWORD"), fields, dialogs)) {
    dialogs.notice(this, MsgKind::Confirmation, QStringLiteral("Password NOT changed"));
    return;
  }
  // Without a host, the entry is treated as a wrong original password.
  if (!host_ || fields[0].FieldValue.toString() != host_->lockPassword()) {
    dialogs.notice(this, MsgKind::Confirmation, QStringLiteral("Original Password NOT corect!"));
    return;
  }
  host_->setLockPassword(fields[1].FieldValue.toString());
  dialogs.notice(this, MsgKind::Confirmation, QStringLiteral("Password is changed"));
}

void TForm3::CnButton5Click() {
  // The state is in effect already; it reaches the settings at shutdown.
  hide();
}

void TForm3::CnButton1Click() {
  if (host_)
    host_->showLockHelp(kHelpButtonLock);
}

}  // namespace vantari
