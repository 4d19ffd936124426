#pragma once

#include <QString>
#include <QStringList>
#include <optional>

#include "task/capacity.h"

namespace vantari {

// A "$PFLAC,S,<KEY>,<VALUE>" line taken apart: views into the line.
struct CardSentence {
  QStringView key;
  QStringView value;
};
// Nothing for a line that is no such sentence (no key ended by a comma).
std::optional<CardSentence> cardSentence(QStringView line);

// The values of FLARMCFG.TXT the device reads: the six declaration values, the task name
// (NEWTASK) and a waypoint's description (ADDWP).
enum class CardValue {
  Pilot,
  Copilot,
  GliderId,
  GliderType,
  CompId,
  CompClass,
  TaskName,
  Waypoint
};

struct CardValueLimit {
  CardValue value;
  const char16_t* key;      // key of its line, "PILOT" for "$PFLAC,S,PILOT,..."
  const char16_t* caption;  // how the pilot knows it: the field's label
  int maxLength;            // characters (bytes on the card)
};

// What the device takes. The numbers come from the configuration document the device maker
// publishes, as open-source flight software quotes it: we have them second-hand, so they live
// here only, and one edit adjusts them.
struct CardLimits {
  CardValueLimit values[8] = {
      {CardValue::Pilot, u"PILOT", u"Pilot Name", 48},
      {CardValue::Copilot, u"COPIL", u"CO Pilot Name", 48},
      {CardValue::GliderId, u"GLIDERID", u"Callsign", 16},
      {CardValue::GliderType, u"GLIDERTYPE", u"Glider Type", 32},
      {CardValue::CompId, u"COMPID", u"Competition ID", 16},
      {CardValue::CompClass, u"COMPCLASS", u"Glider Class", 16},
      {CardValue::TaskName, u"NEWTASK", u"Task name", 50},
      {CardValue::Waypoint, u"ADDWP", u"Waypoint", 50},
  };
  // Waypoints between take-off and landing.
  int waypointsBetween = 10;
  // The whole declaration: base + perWaypoint × ADDWP lines + the lengths of the NEWTASK and
  // ADDWP descriptions (the limit the task lists check, task/capacity.h).
  int declarationBytes = kFlarmCapacityLimit;
  int declarationBase = 7;
  int declarationPerWaypoint = 9;
  // Characters the device reads as structure (field separator, sentence start, checksum
  // start); line breaks and other control characters end or garble a line.
  const char16_t* misread = u",$*";
  // Characters the device does not accept in a value.
  const char16_t* unaccepted = u"!\\^~";
};
inline constexpr CardLimits kCardLimits{};

const CardValueLimit& cardLimit(CardValue value);
// The value whose line has this key; nothing for other keys.
std::optional<CardValue> cardValueOfKey(QStringView key);

// True for a character the device would misread: a comma, "$", "*", a line break or another
// control character.
bool isMisreadOnCard(QChar c);
// How a character is named to the pilot: `a comma ","`, `"$"`, `a line break`.
QString cardCharacterName(QChar c);

// The first character of `text` the device would misread; nothing when there is none.
std::optional<QChar> firstMisreadCharacter(const QString& text);

// The text as the writer puts it on the card, before the code page: a declaration value as the
// field holds it; a waypoint's code as its name (accents replaced, quotes removed, cut).
QString cardWrittenText(CardValue value, const QString& text);

// Every way a value breaks a rule of the device, each in words a pilot understands and begun
// with `label` ("Callsign: 20 characters, the device takes 16"): characters it would misread,
// too long, characters outside printable ASCII once the code page has converted them,
// characters lost in the code page, characters the code page writes as their base letter
// ("Ł" becomes "L"), and characters it does not accept. A character outside the 16-bit range
// (an emoji) is named whole. `written` is the text
// as the writer makes it (cardWrittenText); an empty label takes the value's caption.
QStringList cardValueReasons(CardValue value, const QString& written, const QString& label = {});

// The reason a value is refused before anything is written: the first character the device
// would misread, named with the label; nothing when there is none.
std::optional<QString> cardRefusal(const QString& written, const QString& label);

// The task as a whole: its waypoints between take-off and landing (ADDWP lines less two) and
// the declaration's size. `descriptionLengths` are the lengths of the NEWTASK description and
// of every ADDWP description, `addwpLines` the number of ADDWP lines.
int cardDeclarationBytes(int addwpLines, int descriptionLengths);
QStringList cardTaskReasons(int addwpLines, int descriptionLengths);

// A line that sets one of the device's own settings ("$PFLAC,S,ACFT,2"): why its value is not
// one the device takes (a file edited by hand), named by the setting's caption; nothing for a
// value of the table and for every other line.
std::optional<QString> cardSettingReason(const QString& line);

}  // namespace vantari
