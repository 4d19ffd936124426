#pragma once

#include <QString>
#include <QStringList>

namespace vantari {

// The names of the files in `folder` (hidden and system files too, no folders), in name order;
// empty when the folder is empty, missing or cannot be read.
QStringList fileNamesIn(const QString& folder);

}  // namespace vantari
