// Start-up and shutdown of the main window, help and appearance.
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <clocale>

#include "app/appearance.h"
#include "app/help.h"
#include "app/tform1.h"
#include "core/error.h"
#include "map/mapmodule.h"
#include "platform/dialogs.h"
#include "platform/errorreport.h"
#include "platform/shellplatform.h"
#include "settings/registryedit.h"
#include "settings/settingnames.h"

namespace vantari {

namespace {

const QString kResetCode = QStringLiteral("K7W2Q@CLEAN");

// Runs one step; an error is reported like any handler's and the sequence goes on.
bool runStep(TForm1& form, const std::function<void()>& step) {
  return runReportingErrors(form.dialogs(), &form, step);
}

// "file:///" and the program folder with forward slashes. The folder's own leading slash is
// not doubled, so on this system the URL reads file:///opt/vantari/icons/... . Blanks and
// other characters stay as they are.
QString iconUrl(const QString& programDir, const QString& file) {
  QString dir = programDir;
  dir.replace(QLatin1Char('\\'), QLatin1Char('/'));
  while (dir.startsWith(QLatin1Char('/')))
    dir.remove(0, 1);
  if (!dir.isEmpty() && !dir.endsWith(QLatin1Char('/')))
    dir += QLatin1Char('/');
  return QStringLiteral("file:///") + dir + file;
}

void setIconUrls(TForm1& f, const QString& programDir) {
  f.blueSFIcon = iconUrl(programDir, QStringLiteral("icons/blueSF.png"));
  f.blueSIcon = iconUrl(programDir, QStringLiteral("icons/blueS.png"));
  f.blueFIcon = iconUrl(programDir, QStringLiteral("icons/blueF.png"));
  QString TForm1::*const numbered[] = {
      &TForm1::ZeroIcon,    &TForm1::OneIcon,       &TForm1::TwoIcon,      &TForm1::ThreeIcon,
      &TForm1::FourIcon,    &TForm1::FiveIcon,      &TForm1::SixIcon,      &TForm1::SevenIcon,
      &TForm1::EightIcon,   &TForm1::NineIcon,      &TForm1::TenIcon,      &TForm1::ElevenIcon,
      &TForm1::TwelveIcon,  &TForm1::ThirteenIcon,  &TForm1::FourteenIcon, &TForm1::FifteenIcon,
      &TForm1::SixteenIcon, &TForm1::SeventeenIcon, &TForm1::EighteenIcon, &TForm1::NineteenIcon,
      &TForm1::TwentyIcon,
  };
  for (int n = 0; n < int(std::size(numbered)); ++n) {
    f.*numbered[n] =
        iconUrl(programDir, QStringLiteral("icons/yellow%1.png").arg(n, 2, 10, QLatin1Char('0')));
  }
  f.GreenDotIcon = iconUrl(programDir, QStringLiteral("icons/mm_10_green.png"));
}

// Full stop for decimals and comma for thousands, whatever the user's locale.
void setProgramNumberFormat() {
  QLocale numbers = QLocale::c();
  numbers.setNumberOptions(QLocale::DefaultNumberOptions);
  QLocale::setDefault(numbers);
  std::setlocale(LC_NUMERIC, "C");
}

}  // namespace

void TForm1::connectShell() {
  connect(CnButton4, &QPushButton::clicked, this,
          [this] { guarded([this] { CnButton4Click(); }); });
  // Checking the box from the start-up switches the style as a click does.
  connect(CheckBox1, &QCheckBox::toggled, this, [this] { guarded([this] { CheckBox1Click(); }); });
}

void TForm1::FormCreate() {
  atStart_ = StartupSettings{};
  // Steps are numbered as the start-up sequence runs them.
  auto step = [this](int, const std::function<void()>& body) { runStep(*this, body); };

  step(1, [this] {
    const QSize screen = services().shell ? services().shell->screenPixels() : QSize();
    // Without a screen to measure the windows stay as designed.
    if (!screen.isEmpty())
      ScaleAllForms(scaleFactorForPixels(qint64(screen.width()) * screen.height()));
    // Centred at the size it now has.
    centreOnScreen();
  });
  step(2, [this] { setIconUrls(*this, mapIconBaseFolder(services().programDir)); });
  step(3, [this] { state().SelectedTaskIndex = 0; });
  step(4, [this] {
    for (TRegistryEdit* settings : {RegistryEdit1.get(), RegistryEdit2.get()}) {
      settings->RegKey = settingname::kKeyPath;
      settings->setRootKey(TRootKey::rkCurrentUser);
    }
    // A damaged settings file is kept aside for a look by hand; the pilot is told why the
    // stored choices are gone instead of finding them silently reset.
    const QString setAside = RegistryEdit1->setAsideDamagedFile();
    if (!setAside.isEmpty()) {
      dialogs().notice(this, MsgKind::Warning,
                       QStringLiteral("The settings file was damaged and is kept as\r\n%1\r\n\r\n"
                                      "Vantari starts with its default settings.")
                           .arg(QDir::toNativeSeparators(setAside)));
    }
  });

  // Command-line reset: clears the stored values and ends the process with -1.
  bool reset = false;
  step(5, [this, &reset] {
    const QStringList& args = services().arguments;
    if (args.isEmpty() || args.first() != kResetCode)
      return;
    if (!dialogs().ask(this, QStringLiteral("THIS WILL RESET ALL LINKS AND PASSWORD !"),
                       MsgButton::No))
      return;
    RegistryEdit1->WriteString(settingname::kCupFile, QStringLiteral(" "));
    RegistryEdit1->WriteString(settingname::kHomeField, QString());
    RegistryEdit1->WriteString(settingname::kGliderTypes, QString());
    RegistryEdit2->WriteString(settingname::kControl, QString());
    RegistryEdit1->WriteString(settingname::kGlider, QString());
    RegistryEdit1->WriteString(settingname::kQuota, QString());
    RegistryEdit1->WriteString(settingname::kSdDrive, QString());
    RegistryEdit1->WriteBoolean(settingname::kDarkMode, false);
    dialogs().notice(this, MsgKind::Warning, QStringLiteral("ALL LINKS AND PASSWORD CLEARED !"));
    reset = true;
    ended_ = true;
    services().terminate(-1);
  });
  if (reset)
    return;  // only reached where the process was not ended (tests)

  // Lock password (lock/).
  step(6, [this] { startLockPassword(); });
  step(7, [] { setProgramNumberFormat(); });
  step(8, [this] {
    state().CountryFilter = QStringLiteral("..");
    state().CupLoaded = false;
  });
  step(9, [this] {
    myFileName = RegistryEdit1->ReadString(settingname::kCupFile, QString());
    atStart_.cupFile = myFileName;
    const QFileInfo file(myFileName);
    if (!myFileName.isEmpty() && file.isFile()) {
      Bat1->setText(file.completeBaseName());
      loadCupData();
    }
  });
  // The default drive and the drive notifier.
  step(10, [this] { restoreDefaultDrive(); });
  step(11, [] { QCoreApplication::processEvents(); });
  step(12, [this] {
    QString home;
    try {
      home = RegistryEdit1->ReadString(settingname::kHomeField, QString());
      CnListBox3->addItem(home);
    } catch (const RegistryError&) {
      home.clear();
    }
    atStart_.homeField = home;
    if (!home.isEmpty())
      CnButton8Click();
  });
  step(13, [this] {
    startGliderTypes();
    atStart_.gliderTypes = state().GliderTypeFileName;
    atStart_.glider = ComboBox2->currentIndex();
  });
  // Lock state (lock/): one that cannot be read ends the program.
  bool lockEnded = false;
  step(14, [this, &lockEnded] { lockEnded = !startLockState(); });
  if (lockEnded)
    return;  // only reached where the process was not ended (tests)
  step(15, [this] {
    setWindowTitle(QStringLiteral("Vantari ") + GetAppVersion());
    raise();
    activateWindow();
  });
  step(16, [this] {
    if (!IsWindowsDarkMode(services().shell)) {
      CheckBox1->hide();
    } else {
      try {
        CheckBox1->setChecked(RegistryEdit1->ReadBoolean(settingname::kDarkMode, false));
      } catch (const RegistryError&) {
        // Not stored yet: the box stays as it is.
      }
    }
    atStart_.darkMode = CheckBox1->isChecked();
  });
}

void TForm1::FormClose() {
  // A failed write is reported once; the other values are still written.
  bool reported = false;
  auto write = [this, &reported](const std::function<void()>& body) {
    try {
      body();
    } catch (const std::exception& e) {
      if (!reported) {
        reported = true;
        dialogs().notice(this, MsgKind::Error, errorText(e));
      }
    }
  };
  if (ended_)
    return;  // only reached where the reset did not end the process (tests)
  // "CupFile" and "DarkMode" are always written, so a file picked after a failed read replaces a
  // damaged value. The home field, the glider type file and position and the lock state are
  // written back only when their start-up step completed (see StartupSettings).
  state().CupLines.clear();
  write([this] { RegistryEdit1->WriteString(settingname::kCupFile, myFileName); });
  if (atStart_.homeField) {
    write([this] {
      RegistryEdit1->WriteString(settingname::kHomeField,
                                 CnListBox3->count() > 0 ? CnListBox3->item(0) : QString());
    });
  }
  if (atStart_.gliderTypes) {
    write([this] {
      RegistryEdit1->WriteString(settingname::kGliderTypes, state().GliderTypeFileName);
    });
  }
  if (atStart_.control)
    write([this] { storeLockPassword(); });
  if (atStart_.glider) {
    write([this] {
      RegistryEdit1->WriteString(settingname::kGlider, QString::number(ComboBox2->currentIndex()));
    });
  }
  state().GliderTypeLines.clear();
  if (atStart_.quota)
    write([this] { storeLockState(); });
  write([this] {
    if (!IsWindowsDarkMode(services().shell))
      return;  // stored choice kept for a later run in the dark theme
    DarkMode = CheckBox1->isChecked();
    RegistryEdit1->WriteBoolean(settingname::kDarkMode, DarkMode);
  });
}

QString TForm1::GetAppVersion() const {
  return QStringLiteral("rev %1.%2.%3")
      .arg(VANTARI_VERSION_MAJOR)
      .arg(VANTARI_VERSION_MINOR)
      .arg(VANTARI_VERSION_PATCH);
}

void TForm1::ShowHelpTopic(int topic) {
  // The lock, map and task windows ask through the main window: the help opens over the window
  // whose "Help" was pressed, the active one.
  const QWidget* active = QApplication::activeWindow();
  showHelpTopic(services(), this, topic, active && active->isVisible() ? active : this);
}

void TForm1::CnButton4Click() {
  ShowHelpTopic(kHelpMainWindow);
}

void TForm1::CheckBox1Click() {
  SetDarkMode(CheckBox1->isChecked(), kDarkStyleName, kLightStyleName);
  applyStyleTints();
}

void TForm1::applyStyleTints() {
  const bool dark = darkStyleInUse();
  QPalette title = Bat12->palette();
  title.setColor(QPalette::WindowText, tintFor(TextTint::Title, dark));
  Bat12->setPalette(title);
  for (QComboBox* box : findChildren<QComboBox*>()) {
    if (!box->property(kPlaceholderShown).toBool())
      continue;
    QPalette p = box->palette();
    p.setColor(QPalette::Text, tintFor(TextTint::Placeholder, dark));
    box->setPalette(p);
  }
  const std::pair<QLabel*, const char*> pictures[] = {{img4, ":/vantari/card.png"},
                                                      {img3, ":/vantari/device.png"}};
  for (const auto& [label, file] : pictures) {
    const QPixmap picture(QString::fromLatin1(file));
    label->setPixmap(dark ? withRim(picture, boundaryColour(true)) : picture);
  }
}

void TForm1::ScaleAllForms(int ScaleFactor) {
  if (ScaleFactor == 0)
    return;
  const int percent = scalePercent(ScaleFactor);
  for (QWidget* window : QApplication::topLevelWidgets()) {
    const Qt::WindowType type = window->windowType();
    if (type != Qt::Window && type != Qt::Dialog)
      continue;
    scaleWindow(window, percent);
    QCoreApplication::processEvents();
  }
}

}  // namespace vantari
