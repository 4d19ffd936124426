#pragma once

#include <QString>

namespace vantari {

// The names of the stored values below the program's settings key, in one place.
namespace settingname {

// The program's key below the current user's root.
inline const QString kKeyPath = QStringLiteral("Software\\Korvatek\\Vantari\\");

inline const QString kCupFile = QStringLiteral("CupFile");          // path of the CUP file
inline const QString kHomeField = QStringLiteral("HomeField");      // entry text of the home field
inline const QString kGliderTypes = QStringLiteral("Glidertypes");  // path of the glider type file
inline const QString kGlider = QStringLiteral("Glider");            // position in the type list
inline const QString kSdDrive = QStringLiteral("SD_Drive");         // text of the default drive
inline const QString kControl = QStringLiteral("control");          // enciphered lock password
inline const QString kQuota = QStringLiteral("Quota");              // enciphered lock state
inline const QString kDarkMode = QStringLiteral("DarkMode");        // dark style chosen
// The airspace file, the kinds of airspace that count (keys joined by commas) and the highest
// planned altitude in metres above mean sea level.
inline const QString kAirspaceFile = QStringLiteral("AirspaceFile");
inline const QString kAirspaceKinds = QStringLiteral("AirspaceKinds");
inline const QString kAirspaceHighest = QStringLiteral("AirspaceHighest");

// The FLARM device's own settings, each the value its line carries on the card; empty: left as
// the device has it.
inline const QString kFlarmAircraftType = QStringLiteral("FlarmDevice_ACFT");
inline const QString kFlarmPrivacy = QStringLiteral("FlarmDevice_PRIV");
inline const QString kFlarmTracking = QStringLiteral("FlarmDevice_NOTRACK");
inline const QString kFlarmLogInterval = QStringLiteral("FlarmDevice_LOGINT");
inline const QString kFlarmRange = QStringLiteral("FlarmDevice_RANGE");
inline const QString kFlarmIcaoAddress = QStringLiteral("FlarmDevice_ID");

}  // namespace settingname
}  // namespace vantari
