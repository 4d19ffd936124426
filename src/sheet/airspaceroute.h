#pragma once

#include <QList>
#include <QStringList>

#include "airspace/airspacealong.h"
#include "exchange/selectiontask.h"

namespace vantari {

// The points the task flies for the airspace check: the take-off when it is a turnpoint, the
// start, the turnpoints, the finish, and the landing when it is a turnpoint with readable
// coordinates; each labelled with its role and name ("Start Hahnweide", "TP 1 Aalen").
QList<RoutePoint> airspaceRoute(const SelectionTask& task, const QStringList& cupLines);

}  // namespace vantari
