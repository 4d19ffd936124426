/*
 * Gives the default data folder below the user's home folder.
 */
#include "app/appservices.h"

#include <QDir>

namespace vantari {

QString defaultDataDir() {
  return QDir::homePath() + QStringLiteral("/Documents/Vantari/Data");
}

}  // namespace vantari
