/*
 * Builds the program's windows for a test inside a temporary home. The constructor creates the
 * config, data and runtime folders and points the XDG variables at them, so the program reads and
 * writes settings and data only there. create() gathers the scripted dialogs, the drive system,
 * the fake shell and a recording terminate into one AppServices. It builds the three secondary
 * windows before the main window, which is handed pointers to them. The destructor resets the main
 * window before the secondary windows it was handed.
 */
#include "support/mainwindowfixture.h"

#include <QDir>
#include <QFile>

#include "settings/settingnames.h"
#include "support/testfiles.h"

namespace vantari::test {

MainWindowFixture::MainWindowFixture() {
  QDir().mkpath(configDir());
  QDir().mkpath(dataDir());
  QDir().mkpath(home() + QStringLiteral("/runtime"));
  // The XDG base directory rules ask for a runtime folder that only its owner can use, and Qt
  // warns about one with wider permissions.
  QFile::setPermissions(home() + QStringLiteral("/runtime"),
                        QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  qputenv("XDG_CONFIG_HOME", configDir().toUtf8());
  // This folder of the temporary home is never created, so the machine's own system-wide config
  // folders are not searched.
  qputenv("XDG_CONFIG_DIRS", (home() + QStringLiteral("/etc")).toUtf8());
  qputenv("XDG_DATA_HOME", (home() + QStringLiteral("/share")).toUtf8());
  qputenv("XDG_RUNTIME_DIR", (home() + QStringLiteral("/runtime")).toUtf8());
  // When the variable is unset it reads as an empty string, and programDir becomes just "/".
  programDir = qEnvironmentVariable("VANTARI_PROGRAM_DIR") + QLatin1Char('/');
}

MainWindowFixture::~MainWindowFixture() {
  form.reset();
  form5.reset();
  form3.reset();
  form7.reset();
}

TForm1& MainWindowFixture::create(const QStringList& arguments) {
  AppServices services;
  services.dialogs = &dialogs;
  services.drives = &driveSystem();
  services.arguments = arguments;
  services.programDir = programDir;
  services.dataDir = dataDir();
  services.shell = &shell;
  // Instead of ending the process, each exit code is appended, so a test can check which codes the
  // start-up or shutdown asked for.
  services.terminate = [this](int code) { exitCodes.append(code); };
  services.internetConnected = internetConnected;
  services.createMapWindow = createMapWindow;
  // The secondary windows must exist first, because the main window receives raw pointers to them
  // in SecondaryForms.
  form7 = std::make_unique<TForm7>(state, services);
  form3 = std::make_unique<TForm3>(services);
  form5 = std::make_unique<TForm5>(services);
  SecondaryForms forms{form7.get(), form3.get(), form5.get()};
  form = std::make_unique<TForm1>(state, services, forms);
  return *form;
}

void MainWindowFixture::close() {
  // Only the main window is closed and destroyed here; the secondary windows live on until the
  // destructor. A second call finds form empty and does nothing.
  if (form)
    form->close();
  form.reset();
}

void MainWindowFixture::useSystemDrives(std::unique_ptr<MountTableDrives> drives) {
  // A given object replaces any earlier one. A null argument keeps an earlier object, or else
  // creates a plain MountTableDrives.
  if (drives)
    systemDrives_ = std::move(drives);
  else if (!systemDrives_)
    systemDrives_ = std::make_unique<MountTableDrives>();
}

DriveSystem& MainWindowFixture::driveSystem() {
  if (systemDrives_)
    return *systemDrives_;
  return drives;
}

TRegistryEdit MainWindowFixture::settings() const {
  TRegistryEdit reg;
  // The key is opened under the current user's root, as the program addresses its settings, so a
  // test can read back what the program stored.
  reg.RegKey = settingname::kKeyPath;
  reg.setRootKey(TRootKey::rkCurrentUser);
  return reg;
}

void MainWindowFixture::loadSample() {
  // The answer is queued before the click so that the file dialog opened by the button receives
  // it. clear() then drops both the answer record and any boxes that showed.
  dialogs.answerFile(samplePath("SouthGermany.cup"));
  form->CnButton1->click();
  dialogs.clear();
}

}  // namespace vantari::test
