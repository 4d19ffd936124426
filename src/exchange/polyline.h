#pragma once

#include <QList>
#include <QString>
#include <QStringView>
#include <optional>

namespace vantari {

// Whole numbers in the polyline number code of QR task texts: each value zig-zagged, cut into
// 5-bit groups lowest first, 0x20 added to all groups but the last, 63 added to every group.
// No deltas between values.
QString encodePolyline(const QList<qint64>& values);

// The values of a polyline text, or nothing when a character lies outside '?'..'~', the text
// ends inside a value, or a value takes more than 60 bits.
std::optional<QList<qint64>> decodePolyline(QStringView text);

// x rounded as the reference encoder rounds: floor(x + 0.5), so -0.5 gives 0 and 0.5 gives 1.
qint64 roundHalfUp(double x);

}  // namespace vantari
