#pragma once

#include <QByteArray>
#include <QString>

#include "exchange/exchangereader.h"

namespace vantari {

// The prefix of a QR task text, exactly as written (upper case).
inline constexpr const char* kXctskPrefix = "XCTSK:";

// True when the text, blanks and line ends around it removed, begins with "XCTSK:".
bool isXctskText(const QString& text);

// A task file in JSON: version 1 (the file form: "turnpoints" with "waypoint" objects) or
// version 2 (the compact form of the QR text: "t" with "z" codes). The first point is the
// take-off when it is typed TAKEOFF (version 1) or comes before the SSS point (version 2); the
// course runs from the SSS point (the first other point when there is none) to the last point,
// the goal. Points between the take-off and the SSS point are not flown and are passed over.
ExchangeRead readXctskJson(const QByteArray& json, const QString& source);

// A QR task text: "XCTSK:" (exactly) and the compact JSON of version 2; blanks and line ends
// around it are allowed.
ExchangeRead readXctskText(const QString& text, const QString& source);

}  // namespace vantari
