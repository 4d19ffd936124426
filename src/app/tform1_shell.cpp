// Start-up and shutdown of the main window, help and appearance.
#include <QApplication>
#include <QFileInfo>
#include <QLocale>
#include <clocale>

#include "app/appearance.h"
#include "app/help.h"
#include "app/tform1.h"
#include "map/mapmodule.h"
#include "platform/dialogs.h"
#include "platform/error.h"
#include "platform/errorreport.h"
#include "platform/shellplatform.h"
#include "settings/registryedit.h"

namespace vantari {

namespace {

const QString kSettingsKey = QStringLiteral("Software\\Korvatek\\Vantari\\");
const QString kResetCode = QStringLiteral("K7W2Q@CLEAN");
const QString kDefaultPassword = QStringLiteral("MQPV");
const QString kDefaultLockState = QStringLiteral("A19F3DEAA0F3");

// Start-up steps whose completion the shutdown looks at.
enum StartupStep : int {
  kStepCupFile = 9,
  kStepHomeField = 12,
  kStepGliderTypes = 13,
  kStepDarkMode = 16,
};

constexpr quint32 bit(int step) {
  return quint32(1) << step;
}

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
  startupSteps_ = 0;
  auto step = [this](int n, const std::function<void()>& body) {
    if (runStep(*this, body))
      startupSteps_ |= bit(n);
  };

  step(1, [this] {
    const QSize screen = services().shell ? services().shell->screenPixels() : QSize();
    // Without a screen to measure the windows stay as designed.
    if (!screen.isEmpty())
      ScaleAllForms(scaleFactorForPixels(qint64(screen.width()) * screen.height()));
  });
  step(2, [this] { setIconUrls(*this, mapIconBaseFolder(services().programDir)); });
  step(3, [this] { state().SelectedTaskIndex = 0; });
  step(4, [this] {
    for (TRegistryEdit* settings : {RegistryEdit1.get(), RegistryEdit2.get()}) {
      settings->RegKey = kSettingsKey;
      settings->setRootKey(TRootKey::rkCurrentUser);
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
    RegistryEdit1->WriteString(QStringLiteral("CupFile"), QStringLiteral(" "));
    RegistryEdit1->WriteString(QStringLiteral("HomeField"), QString());
    RegistryEdit1->WriteString(QStringLiteral("Glidertypes"), QString());
    RegistryEdit2->WriteString(QStringLiteral("control"), QString());
    RegistryEdit1->WriteString(QStringLiteral("Glider"), QString());
    RegistryEdit1->WriteString(QStringLiteral("Quota"), QString());
    RegistryEdit1->WriteString(QStringLiteral("SD_Drive"), QString());
    RegistryEdit1->WriteBoolean(QStringLiteral("DarkMode"), false);
    dialogs().notice(this, MsgKind::Warning, QStringLiteral("ALL LINKS AND PASSWORD CLEARED !"));
    reset = true;
    services().terminate(-1);
  });
  if (reset)
    return;  // only reached where the process was not ended (tests)

  // Lock password: the stored one is enciphered, so it is read once the settings cipher is
  // built; until then the default password holds.
  step(6, [this] { password = kDefaultPassword; });
  step(7, [] { setProgramNumberFormat(); });
  step(8, [this] {
    state().CountryFilter = QStringLiteral("..");
    state().CupLoaded = false;
  });
  step(kStepCupFile, [this] {
    myFileName = RegistryEdit1->ReadString(QStringLiteral("CupFile"), QString());
    startupSteps_ |= bit(kStepCupFile);
    const QFileInfo file(myFileName);
    if (!myFileName.isEmpty() && file.isFile()) {
      Bat1->setText(file.completeBaseName());
      loadCupData();
    }
  });
  // The default drive and the drive notifier.
  step(10, [this] { restoreDefaultDrive(); });
  step(11, [] { QCoreApplication::processEvents(); });
  step(kStepHomeField, [this] {
    QString home;
    try {
      home = RegistryEdit1->ReadString(QStringLiteral("HomeField"), QString());
      CnListBox3->addItem(home);
    } catch (const RegistryError&) {
      home.clear();
    }
    startupSteps_ |= bit(kStepHomeField);
    if (!home.isEmpty())
      CnButton8Click();
  });
  step(kStepGliderTypes, [this] { startGliderTypes(); });
  // Lock state: deciphered once the settings cipher is built; until then all locks are off.
  step(14, [this] { Checkboxstring = kDefaultLockState; });
  step(15, [this] {
    setWindowTitle(QStringLiteral("Vantari ") + GetAppVersion());
    raise();
    activateWindow();
  });
  step(kStepDarkMode, [this] {
    if (!IsWindowsDarkMode(services().shell)) {
      CheckBox1->hide();
      return;
    }
    bool dark = false;
    try {
      dark = RegistryEdit1->ReadBoolean(QStringLiteral("DarkMode"), false);
    } catch (const RegistryError&) {
      return;  // not stored yet: the box stays as it is
    }
    CheckBox1->setChecked(dark);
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
  // A value is written back only when the start-up read it, so a start-up that failed early
  // never overwrites stored settings with empty ones.
  auto readAtStart = [this](int step) { return (startupSteps_ & bit(step)) != 0; };

  state().CupLines.clear();
  if (readAtStart(kStepCupFile))
    write([this] { RegistryEdit1->WriteString(QStringLiteral("CupFile"), myFileName); });
  if (readAtStart(kStepHomeField)) {
    write([this] {
      RegistryEdit1->WriteString(QStringLiteral("HomeField"),
                                 CnListBox3->count() > 0 ? CnListBox3->item(0) : QString());
    });
  }
  if (readAtStart(kStepGliderTypes)) {
    write([this] {
      RegistryEdit1->WriteString(QStringLiteral("Glidertypes"), state().GliderTypeFileName);
    });
  }
  // "control" (the enciphered password) is written once the settings cipher is built.
  if (readAtStart(kStepGliderTypes)) {
    write([this] {
      RegistryEdit1->WriteString(QStringLiteral("Glider"),
                                 QString::number(ComboBox2->currentIndex()));
    });
  }
  state().GliderTypeLines.clear();
  // "Quota" (the enciphered lock state) likewise.
  if (readAtStart(kStepDarkMode)) {
    write([this] {
      if (!IsWindowsDarkMode(services().shell))
        return;  // stored choice kept for a later run in the dark theme
      DarkMode = CheckBox1->isChecked();
      RegistryEdit1->WriteBoolean(QStringLiteral("DarkMode"), DarkMode);
    });
  }
}

QString TForm1::GetAppVersion() const {
  return QStringLiteral("rev %1.%2.%3")
      .arg(VANTARI_VERSION_MAJOR)
      .arg(VANTARI_VERSION_MINOR)
      .arg(VANTARI_VERSION_PATCH);
}

void TForm1::ShowHelpTopic(int topic) {
  showHelpTopic(services(), this, topic);
}

void TForm1::CnButton4Click() {
  ShowHelpTopic(kHelpMainWindow);
}

void TForm1::CheckBox1Click() {
  SetDarkMode(CheckBox1->isChecked(), kDarkStyleName, kLightStyleName);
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
