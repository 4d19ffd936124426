#pragma once

#include <QTemporaryDir>
#include <memory>

#include "app/programstate.h"
#include "app/tform1.h"
#include "flarm/tform5.h"
#include "library/tform7.h"
#include "lock/tform3.h"
#include "platform/scripteddialogs.h"

namespace vantari::test {

// A main window as the entry point makes it, on the offscreen platform, with scripted dialogs
// and its own empty settings, data and runtime folders.
class MainWindowFixture {
 public:
  MainWindowFixture();
  ~MainWindowFixture();

  // Creates the windows; the main window's start-up runs with `arguments` as command line.
  // Boxes shown during the start-up are recorded; call dialogs.clear() to forget them.
  TForm1& create(const QStringList& arguments = {});
  // Closes the main window (its shutdown runs) and destroys the windows.
  void close();

  QString home() const { return home_.path(); }
  QString dataDir() const { return home_.path() + QStringLiteral("/Data"); }
  QString configDir() const { return home_.path() + QStringLiteral("/config"); }

  ScriptedDialogs dialogs;
  ProgramState state;
  std::unique_ptr<TForm7> form7;
  std::unique_ptr<TForm3> form3;
  std::unique_ptr<TForm5> form5;
  std::unique_ptr<TForm1> form;

 private:
  QTemporaryDir home_;
};

}  // namespace vantari::test
