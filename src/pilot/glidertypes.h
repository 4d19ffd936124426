#pragma once

#include <QString>

namespace vantari {

// One line of a glider type file: the glider type before the last TAB, the competition class
// after it. A line without a TAB has an empty type and is all class.
struct GliderTypeLine {
  QString type;
  QString gliderClass;
};

GliderTypeLine splitGliderTypeLine(const QString& line);

// The stored glider type position ("Glider"): a whole number, or -1 when the text is empty or
// not a whole number.
int gliderPositionFromText(const QString& text);

}  // namespace vantari
