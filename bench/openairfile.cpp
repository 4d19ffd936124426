/*
 * Builds an OpenAir text of `count` airspaces from a fixed-seed generator, so every run produces
 * the same bytes. Each airspace takes one of ten classes, a random floor and ceiling, and a shape
 * chosen by its index: a circle, a half circle closed by two points, or a 75-point ring. angle and
 * point format coordinates as degrees:minutes:seconds with a hemisphere letter.
 */
#include "openairfile.h"

#include <QRandomGenerator>
#include <QString>
#include <cmath>

namespace vantari::bench {

namespace {

QByteArray angle(double value, int degreeDigits, char positive, char negative) {
  const char hemisphere = value < 0 ? negative : positive;
  value = std::abs(value);
  // Rounding to whole seconds before splitting keeps the fields from reaching 60. For example,
  // 47.5 gives 171000 s, which prints as 47:30:00.
  const int totalSeconds = int(std::lround(value * 3600));
  return QString::asprintf("%0*d:%02d:%02d", degreeDigits, totalSeconds / 3600,
                           totalSeconds / 60 % 60, totalSeconds % 60)
             .toLatin1() +
         ' ' + hemisphere;
}

QByteArray point(double lat, double lon) {
  return angle(lat, 2, 'N', 'S') + ' ' + angle(lon, 3, 'E', 'W');
}

}  // namespace

QByteArray generatedOpenAir(int count) {
  QRandomGenerator random(28);
  const char* classes[] = {"C", "D", "E", "R", "Q", "P", "CTR", "TMZ", "RMZ", "G"};
  QByteArray out = "* Generated for the benchmark: not real airspace.\r\n";
  for (int i = 0; i < count; ++i) {
    const double lat = 47 + random.bounded(8.0), lon = 6 + random.bounded(9.0);
    out += "AC " + QByteArray(classes[i % 10]) + "\r\nAN Area " + QByteArray::number(i) +
           "\r\nAL " + QByteArray::number(random.bounded(30) * 500) + "ft MSL\r\nAH FL " +
           QByteArray::number(60 + random.bounded(100)) + "\r\n";
    // Of every six airspaces, one is a circle, one a half circle and four are rings.
    if (i % 6 == 0) {
      // A circle of 5 to 25 NM.
      out += "V X=" + point(lat, lon) + "\r\nDC " + QByteArray::number(5 + random.bounded(20)) +
             "\r\n";
    } else if (i % 6 == 3) {
      // A half circle by DA closed by two points.
      const double r = 4 + random.bounded(12);
      out += "V X=" + point(lat, lon) + "\r\nDA " + QByteArray::number(r) + ",270,90\r\n";
      // r is in nautical miles, so r/60 is degrees of latitude, and 0.01745 converts degrees to
      // radians for the longitude scale. With r = 6 at latitude 48 the points lie 0.1° south and
      // about 0.149° east and west.
      out += "DP " + point(lat - r / 60, lon + r / 60 / std::cos(lat * 0.01745)) + "\r\n";
      out += "DP " + point(lat - r / 60, lon - r / 60 / std::cos(lat * 0.01745)) + "\r\n";
    } else {
      // An outline of 75 points on a wobbly ring of about 10 km.
      const double size = 0.05 + random.bounded(0.1);
      for (int k = 0; k < 75; ++k) {
        const double a = k * 2 * 3.14159265 / 75;
        // The radius varies between 0.8 and 1.2 times size, and longitude is stretched by 1.5 to
        // match the shorter degrees at these latitudes.
        const double r = size * (0.8 + random.bounded(0.4));
        out += "DP " + point(lat + r * std::sin(a), lon + r * 1.5 * std::cos(a)) + "\r\n";
      }
    }
  }
  return out;
}

}  // namespace vantari::bench
