#pragma once

class QWidget;

namespace vantari {

struct AppServices;

// Help topic numbers of the windows' "Help" buttons.
enum HelpTopic : int {
  kHelpMainWindow = 1001,
  kHelpSelectTask = 1006,
  kHelpFlarmData = 1007,
  kHelpTaskMap = 1008,
  kHelpButtonLock = 1009,
  kHelpTaskSheet = 1010,
  kHelpImportTask = 1011,
  kHelpDeviceSettings = 1012,
  kHelpAirspace = 1013,
};

// Opens the help file Vantari.chm of the program's folder at topic number `topic`, in the help
// window that belongs to no program window; it opens over the window of `opener` (`parent` when
// none is given). A missing file is reported to `parent`; the next request looks for it again.
void showHelpTopic(const AppServices& services, QWidget* parent, int topic,
                   const QWidget* opener = nullptr);

}  // namespace vantari
