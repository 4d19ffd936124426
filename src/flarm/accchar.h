#pragma once

#include <QString>

namespace vantari {

// Replaces accented letters by plain ones for waypoint names: each letter is matched in either
// case and replaced by its plain form as the table writes it (ç → C, ÿ → Y, æ → ae, the others
// by their small base letter). Everything else is left as it is.
QString accChar(const QString& myStr);

}  // namespace vantari
