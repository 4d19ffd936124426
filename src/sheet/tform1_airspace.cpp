// The pilot's airspace file: chosen in the task sheet, kept in the settings.
#include "airspace/airspacekind.h"
#include "airspace/airspacesource.h"
#include "app/tform1.h"
#include "platform/dialogs.h"
#include "settings/registryedit.h"
#include "settings/settingnames.h"

namespace vantari {

namespace {

// The file is read first; kinds and highest replace their defaults only when stored, and highest
// is held within 0 to 20000 metres, so a stored 50000 reads as 20000.
AirspaceSettings storedAirspaceSettings(TRegistryEdit& registry) {
  AirspaceSettings s;
  s.kinds = defaultAirspaceKinds();
  // A RegistryError keeps what was read before it: a bad kinds value leaves the file read and the
  // highest at its default.
  try {
    s.file = registry.ReadString(settingname::kAirspaceFile, QString());
    if (registry.DataValueExists(settingname::kAirspaceKinds))
      s.kinds = registry.ReadString(settingname::kAirspaceKinds, QString())
                    .split(QLatin1Char(','), Qt::SkipEmptyParts);
    if (registry.DataValueExists(settingname::kAirspaceHighest))
      s.highestMetres = qBound(0, registry.ReadInteger(settingname::kAirspaceHighest, 3000), 20000);
  } catch (const RegistryError&) {
    // A value of another type: the defaults hold for it.
  }
  return s;
}

}  // namespace

// Made on the first call and kept in airspaceSource_, so the registry is read once; the callback
// writes all three values back, kinds joined with commas, and shows a failure as an error notice
// instead of throwing.
AirspaceSource* TForm1::airspaceSource() {
  if (airspaceSource_)
    return airspaceSource_;
  airspaceSource_ = new AirspaceSource(
      storedAirspaceSettings(*RegistryEdit1),
      [this](const AirspaceSettings& s) {
        try {
          RegistryEdit1->WriteString(settingname::kAirspaceFile, s.file);
          RegistryEdit1->WriteString(settingname::kAirspaceKinds, s.kinds.join(QLatin1Char(',')));
          RegistryEdit1->WriteInteger(settingname::kAirspaceHighest, s.highestMetres);
        } catch (const RegistryError& e) {
          dialogs().notice(this, MsgKind::Error, QString::fromLocal8Bit(e.what()));
        }
      },
      this);
  airspaceSource_->reload();
  return airspaceSource_;
}

}  // namespace vantari
