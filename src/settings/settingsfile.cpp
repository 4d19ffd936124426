/*
 * Maps settings key paths onto JSON files below the XDG configuration folders, and reads and
 * writes those files. keyFile turns a backslash path beginning with Software into a file path, and
 * subkeyFolder drops the extension to get the folder of the keys below. load tells a missing, an
 * unreadable and a parsed file apart, and moves an unparsable file aside. save creates the folder
 * and replaces the file through writeFileAtomically.
 */
#include "settings/settingsfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>

#include "core/textfile.h"

namespace vantari::settingsfile {

QString userRoot() {
  const QString xdg = qEnvironmentVariable("XDG_CONFIG_HOME");
  if (!xdg.isEmpty() && QDir::isAbsolutePath(xdg))
    return QDir::cleanPath(xdg);
  return QDir::homePath() + QStringLiteral("/.config");
}

QString machineRoot() {
  const QStringList dirs =
      qEnvironmentVariable("XDG_CONFIG_DIRS").split(QLatin1Char(':'), Qt::SkipEmptyParts);
  // Only the first listed folder is used; a relative first entry falls back to /etc/xdg rather
  // than trying the next one.
  if (!dirs.isEmpty() && QDir::isAbsolutePath(dirs.first()))
    return QDir::cleanPath(dirs.first());
  return QStringLiteral("/etc/xdg");
}

QString keyFile(const QString& rootFolder, const QString& keyPath) {
  if (rootFolder.isEmpty())
    return {};
  QString path = keyPath;
  if (path.startsWith(QLatin1Char('\\')))
    path.remove(0, 1);
  if (path.endsWith(QLatin1Char('\\')))
    path.chop(1);
  // With root /r, "\Software\A\B\" is trimmed to the parts Software, A and B and becomes
  // /r/A/B.json. "Software\" alone leaves one part and is refused.
  QStringList parts = path.split(QLatin1Char('\\'));
  if (parts.size() < 2 || parts.first().compare(QLatin1String("Software"), Qt::CaseInsensitive))
    return {};
  parts.removeFirst();
  for (const QString& part : parts) {
    // Empty, dot and slash-bearing parts are refused, so a key path can neither climb out of the
    // root folder nor split into extra folder levels.
    if (part.isEmpty() || part == QLatin1String(".") || part == QLatin1String("..") ||
        part.contains(QLatin1Char('/')) || part.contains(QChar(0)))
      return {};
  }
  return rootFolder + QLatin1Char('/') + parts.join(QLatin1Char('/')) + QStringLiteral(".json");
}

QString subkeyFolder(const QString& keyFile) {
  // Expects a name from keyFile, which always ends in .json: "/r/A/B.json" gives "/r/A/B".
  return keyFile.chopped(5);  // without ".json"
}

Loaded load(const QString& file) {
  Loaded result;
  QFile f(file);
  // A missing file keeps the default status, Missing, with an empty object.
  if (!f.exists())
    return result;
  if (!f.open(QIODevice::ReadOnly)) {
    result.status = LoadStatus::Unreadable;
    return result;
  }
  const QByteArray bytes = f.readAll();
  // A read that fails partway counts as unreadable rather than as a parse error, so a damaged read
  // never moves the file aside.
  const bool readFailed = f.error() != QFileDevice::NoError;
  f.close();
  if (readFailed) {
    result.status = LoadStatus::Unreadable;
    return result;
  }
  QJsonParseError error;
  const QJsonDocument doc = QJsonDocument::fromJson(bytes, &error);
  if (error.error == QJsonParseError::NoError && doc.isObject()) {
    result.status = LoadStatus::Ok;
    result.values = doc.object();
    return result;
  }
  // Kept aside for a look by hand; the settings start afresh.
  const QString bad = file + QStringLiteral(".bad");
  // The older .bad file is removed first because QFile::rename does not overwrite an existing
  // target.
  QFile::remove(bad);
  // After a successful move the status stays Missing, so a writer starts from an empty object.
  // When the move fails, the file is reported unreadable and left where it is.
  if (QFile::rename(file, bad))
    result.setAside = true;
  else
    result.status = LoadStatus::Unreadable;
  return result;
}

bool save(const QString& file, const QJsonObject& values, QString* error) {
  const QString folder = QFileInfo(file).absolutePath();
  if (!QDir().mkpath(folder)) {
    if (error)
      *error = QStringLiteral("Cannot create the folder %1").arg(folder);
    return false;
  }
  return writeFileAtomically(file, QJsonDocument(values).toJson(QJsonDocument::Indented), error);
}

}  // namespace vantari::settingsfile
