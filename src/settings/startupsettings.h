#pragma once

#include <QString>
#include <optional>

namespace vantari {

// What the start-up took from the settings store, one member per stored value (the names are in
// settings/settingnames.h). A member is present once the start-up step that reads its value
// has completed and holds what that step left; it stays empty when the step failed or did not
// run. The shutdown writes the home field, the glider type file and position and the lock state
// back only where their member is present, so a start-up that failed early never overwrites
// them with empty ones; "CupFile" and "DarkMode" it writes in any case.
struct StartupSettings {
  std::optional<QString> cupFile;      // "CupFile": path of the CUP file
  std::optional<QString> homeField;    // "HomeField": entry text of the home field
  std::optional<QString> gliderTypes;  // "Glidertypes": path of the glider type file
  std::optional<int> glider;           // "Glider": position in the glider type list
  std::optional<QString> sdDrive;      // "SD_Drive": text of the default drive
  std::optional<QString> control;      // "control": the lock password, enciphered
  std::optional<QString> quota;        // "Quota": the lock state, enciphered
  std::optional<bool> darkMode;        // "DarkMode": dark style chosen
};

}  // namespace vantari
