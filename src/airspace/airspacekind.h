#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "airspace/airspace.h"

namespace vantari {

// The short list of classes and types the pilot ticks: which airspace counts along the task.
struct AirspaceKind {
  QString key;    // kept in the settings: "A" ... "G", "CTR", "TMZ" ...
  QString label;  // the check box's text
  bool countsByDefault = true;
};

// Every kind, in the order of the check boxes. By default everything counts except classes F
// and G and FIR/UIR-type areas.
const QList<AirspaceKind>& airspaceKinds();

// The keys of the kinds that count by default.
QStringList defaultAirspaceKinds();

// The kind an airspace belongs to: its type (AY) where that is one of the kinds (CTR, TMZ, RMZ,
// restricted, danger, prohibited, glider prohibited, wave window, FIR/UIR), else its class (AC)
// read the same way, also in the long names some exporters write ("RESTRICTED", "DANGER"); "UNC"
// and everything else is "Other".
QString airspaceKind(const Airspace& airspace);

// "class or type" as the sheet shows it: the class as written, and the type after a comma when
// the file gives one that differs.
QString airspaceClassText(const Airspace& airspace);

}  // namespace vantari
