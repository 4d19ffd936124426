#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include "exchange/exchangetask.h"

namespace vantari {

// Times of a task, "HH:MM:SSZ" in UTC; the program's tasks have none, and then neither the
// start nor the goal section carries times.
struct ExchangeTimes {
  QStringList startGates;  // the first is the start's opening
  QString deadline;        // the goal's closing
  bool race = false;       // RACE start; otherwise ELAPSED-TIME
};

// An XCTrack task file, version 1: UTF-8 JSON, one turnpoint a line. The take-off (when there
// is one) comes first as TAKEOFF, the start is SSS (exit cylinder), the finish is ESS and goal
// (a cylinder). The start section is written when there are start gates. A point whose height
// is unknown or outside kMinAltitude..kMaxAltitude goes out without "altSmoothed".
QByteArray xctskFile(const ExchangeTask& task, const ExchangeTimes& times = {});

// The QR task text, version 2: "XCTSK:" and compact JSON. Start, turnpoints and finish; the
// take-off only when asked for (a glide computer would take it for the start). The point code
// requires a height: an unknown one, or one outside kMinAltitude..kMaxAltitude, is written as 0.
QString xctskQrText(const ExchangeTask& task, const ExchangeTimes& times = {},
                    bool withTakeoff = false);

}  // namespace vantari
