/*
 * Sorts airspace onto the fixed list of kinds that the pilot ticks, and gives the class text shown
 * on the sheet. kindOf reads a class (AC) or type (AY) text through one table, ignoring case and
 * surrounding blanks. airspaceKind puts the type first wherever the type names a kind of its own,
 * and otherwise falls back to the class. airspaceKinds supplies the check boxes in their display
 * order, and defaultAirspaceKinds takes from that list the keys whose box starts ticked.
 */
#include "airspace/airspacekind.h"

#include <QHash>

namespace vantari {

namespace {

// The kind a class or type names; empty when it names none.
QString kindOf(const QString& text) {
  static const QHash<QString, QString> names{
      {"A", "A"},
      {"B", "B"},
      {"C", "C"},
      {"D", "D"},
      {"E", "E"},
      {"F", "F"},
      {"G", "G"},
      {"CTR", "CTR"},
      {"CTA", "Other"},
      {"TMZ", "TMZ"},
      {"RMZ", "RMZ"},
      {"R", "R"},
      {"RESTRICTED", "R"},
      {"Q", "Q"},
      {"D-AREA", "Q"},
      {"DANGER", "Q"},
      {"P", "P"},
      {"PROHIBITED", "P"},
      {"GP", "GP"},
      {"GLIDER PROHIBITED", "GP"},
      {"GLIDING PROHIBITED", "GP"},
      {"W", "W"},
      {"WAVE", "W"},
      {"WAVE WINDOW", "W"},
      {"FIR", "FIR"},
      {"UIR", "FIR"},
      {"UNC", "Other"},
      {"UNCLASSIFIED", "Other"},
  };
  // QHash::value gives an empty text for a key it lacks. An unknown or blank text therefore reads
  // as "no kind", and " restricted " still matches RESTRICTED.
  return names.value(text.trimmed().toUpper());
}

}  // namespace

const QList<AirspaceKind>& airspaceKinds() {
  static const QList<AirspaceKind> kinds{
      {"A", "Class A", true},
      {"B", "Class B", true},
      {"C", "Class C", true},
      {"D", "Class D", true},
      {"E", "Class E", true},
      {"F", "Class F", false},
      {"G", "Class G", false},
      {"CTR", "Control zone (CTR)", true},
      {"TMZ", "Transponder mandatory zone (TMZ)", true},
      {"RMZ", "Radio mandatory zone (RMZ)", true},
      {"R", "Restricted (R)", true},
      {"Q", "Danger (Q)", true},
      {"P", "Prohibited (P)", true},
      {"GP", "Glider prohibited (GP)", true},
      {"W", "Wave window (W)", true},
      {"FIR", "FIR/UIR", false},
      {"Other", "Other and unclassified", true},
  };
  return kinds;
}

QStringList defaultAirspaceKinds() {
  QStringList keys;
  // The keys keep the check-box order. Only F, G and FIR are left out, because their
  // countsByDefault is false.
  for (const AirspaceKind& k : airspaceKinds())
    if (k.countsByDefault)
      keys.append(k.key);
  return keys;
}

QString airspaceKind(const Airspace& airspace) {
  // A type that is a class letter, a TMA or a control area says no more than the class.
  const QString byType = kindOf(airspace.type);
  // Keys longer than one letter (CTR, TMZ, GP, FIR …) win from the type. "Other", which comes from
  // types such as CTA or UNC, falls through, so AY CTA with AC D gives "D".
  if (byType.size() > 1 && byType != QLatin1String("Other"))
    return byType;
  // Of the one-letter keys, only R, Q, P and W are taken from the type. A class letter given as a
  // type, such as AY C with AC D, falls through to the class and gives "D".
  if (byType == QLatin1String("R") || byType == QLatin1String("Q") ||
      byType == QLatin1String("P") || byType == QLatin1String("W"))
    return byType;
  const QString byClass = kindOf(airspace.airspaceClass);
  // A class the table does not know, say AC XYZ, counts as "Other" and is not dropped.
  return byClass.isEmpty() ? QStringLiteral("Other") : byClass;
}

QString airspaceClassText(const Airspace& airspace) {
  const QString cls = airspace.airspaceClass.trimmed(), type = airspace.type.trimmed();
  // AC R with AY r shows as "R". AC D with AY CTR shows as "D, CTR".
  if (type.isEmpty() || type.compare(cls, Qt::CaseInsensitive) == 0)
    return cls;
  return cls + QStringLiteral(", ") + type;
}

}  // namespace vantari
