#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace vantari {

// The observation zone lines that follow a CUP task line, one for every point from the start
// (0) to the finish: the start a line across the first leg, the turnpoints cylinders, the
// finish a cylinder, each `radius` (half the line's width) in metres as the other task files
// carry it.
QStringList cupObsZoneLines(const QList<int>& courseRadii);

// An "ObsZone=n,..." line: the number of its point (0 for the start) and its R1 in metres
// (units m, km, nm, ml; no unit is metres), nothing for R1 when the line has none.
struct CupObsZone {
  int point = -1;
  std::optional<double> radius;  // NaN when R1 is there but no number with a known unit
};
// Nothing when the line is no ObsZone line (compared in any letter case) or its point number is
// no whole number.
std::optional<CupObsZone> cupObsZone(const QString& line);

// True for the lines that may follow a task line: "Options..." and "ObsZone=...", in any letter
// case.
bool isCupTaskDetailLine(const QString& line);

}  // namespace vantari
