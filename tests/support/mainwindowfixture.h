#pragma once

#include <QList>
#include <QSize>
#include <QTemporaryDir>
#include <memory>
#include <optional>

#include "app/programstate.h"
#include "app/tform1.h"
#include "flarm/tform5.h"
#include "library/tform7.h"
#include "lock/tform3.h"
#include "platform/mounttable.h"
#include "platform/scripteddialogs.h"
#include "platform/shellplatform.h"
#include "settings/registryedit.h"
#include "support/fakedrives.h"

namespace vantari::test {

// A desktop with answers set by the test: screen size, the portal's colour scheme, and a help
// viewer that records what it was asked to show.
class FakeShell : public ShellPlatform {
 public:
  struct HelpCall {
    QString file;
    int topic = 0;
    const QWidget* opener = nullptr;
  };

  QSize screen{1280, 1024};       // no scaling
  std::optional<quint32> scheme;  // no portal
  bool helpShows = true;
  QList<HelpCall> helpCalls;

  QSize screenPixels() override { return screen; }
  std::optional<quint32> colorScheme() override { return scheme; }
  bool showHelp(const QString& file, int topic, const QWidget* opener, QString* error) override {
    helpCalls.append({file, topic, opener});
    if (!helpShows && error)
      *error = QStringLiteral("cannot show");
    return helpShows;
  }
};

// The windows as the entry point makes them, on the offscreen platform: scripted dialogs, fake
// drives, a fake desktop, a recorded process end, and their own empty settings, data and
// runtime folders.
class MainWindowFixture {
 public:
  MainWindowFixture();
  ~MainWindowFixture();

  // Creates the windows; the main window's start-up runs with `arguments` as command line.
  // Boxes shown during the start-up are recorded; call dialogs.clear() to forget them.
  TForm1& create(const QStringList& arguments = {});
  // Closes the main window (its shutdown runs) and destroys the windows.
  void close();
  // Opens the sample CUP file through "Set CUP file" and forgets the boxes that showed.
  void loadSample();

  QString home() const { return home_.path(); }
  QString dataDir() const { return home_.path() + QStringLiteral("/Data"); }
  QString configDir() const { return home_.path() + QStringLiteral("/config"); }
  QString storeFile() const { return configDir() + QStringLiteral("/Korvatek/Vantari.json"); }
  // The settings key as the program addresses it.
  TRegistryEdit settings() const;

  // The windows see the machine's mounted volumes instead of `drives` (tests that mount cards).
  // Call before create(). `drives` may be a subclass of the machine's drives that injects faults.
  void useSystemDrives(std::unique_ptr<MountTableDrives> drives = nullptr);
  // The drive system create() hands to the windows.
  DriveSystem& driveSystem();

  ScriptedDialogs dialogs;
  FakeDrives drives;  // no drives until the test sets some
  FakeShell shell;
  ProgramState state;
  QString programDir;  // with a trailing slash; the build's program folder by default
  QList<int> exitCodes;
  // Handed to the main window as its connectivity query and map window factory (empty: the
  // program's own).
  std::function<bool()> internetConnected;
  MapWindowFactory createMapWindow;
  std::unique_ptr<TForm7> form7;
  std::unique_ptr<TForm3> form3;
  std::unique_ptr<TForm5> form5;
  std::unique_ptr<TForm1> form;

 private:
  QTemporaryDir home_;
  std::unique_ptr<MountTableDrives> systemDrives_;
};

}  // namespace vantari::test
