#include "pilot/glidertypes.h"

namespace vantari {

GliderTypeLine splitGliderTypeLine(const QString& line) {
  const qsizetype tab = line.lastIndexOf(QLatin1Char('\t'));
  if (tab < 0)
    return {QString(), line};
  // The whole class column: "20 METER 2S" has 11 characters and must stay whole to be found.
  return {line.left(tab), line.mid(tab + 1)};
}

int gliderPositionFromText(const QString& text) {
  bool ok = false;
  const int value = text.toInt(&ok);
  return ok ? value : -1;
}

}  // namespace vantari
