#pragma once

#include <QString>
#include <QStringList>
#include <vector>

#include "task/taskcoord.h"

namespace vantari {

inline constexpr double kPi = 3.141592653589793;
inline constexpr double kEarthRadiusKm = 6371.0;

// A CUP latitude (DDMM.mmm and N or S) or longitude (DDDMM.mmm and E or W) in radians. The value
// is negative when the text ends with the capital `negativeLetter` ('S' or 'W'). Minutes are the
// last six characters once N, S, E and W are removed, degrees the integer part of the last nine
// divided by 100. Throws VantariError when a part is not a number.
double cupAngle(const QString& field, QChar negativeLetter);

// Fields 4 and 5 of a turnpoint line as a written slot. Throws VantariError naming the turnpoint
// when either field is missing or not a valid CUP coordinate (isCupLatitude, isCupLongitude).
TaskCoord cupLineCoord(const QString& line);

// Great-circle distance on a sphere of 6371 km by the spherical law of cosines, the arccos taken
// as atan2(sqrt((1 + x)(1 - x)), x). Rounding can push x just past 1 (two identical points); x
// is held within [-1, 1], so such a leg is 0.
double legDistanceKm(const TaskCoord& a, const TaskCoord& b);

// The legs from point 2 (the start) to point count - 1 (the finish) of `coords` (slot i is
// point i). A point whose slot was not written is passed over: the leg runs from the previous
// written point to the next one.
double taskDistanceKm(const std::vector<TaskCoord>& coords, int count);

// taskDistanceKm with one decimal, or an empty text for fewer than two points.
QString taskDistanceText(const std::vector<TaskCoord>& coords, int count);

// The fields of a saved-task line as the task selection dialog shows it: every text ended by a
// comma outside quotes (a quoted name keeps its commas); what follows the last such comma is
// not a field.
QStringList savedTaskFields(const QString& line);

}  // namespace vantari
