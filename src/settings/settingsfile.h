#pragma once

#include <QJsonObject>
#include <QString>

namespace vantari {

// The files that hold settings keys. A key path "Software\Vendor\Program\" below a root folder
// is the file <root>/Vendor/Program.json; its values are the members of one JSON object.
namespace settingsfile {

// $XDG_CONFIG_HOME, or ~/.config when unset or not absolute.
QString userRoot();
// The first folder of $XDG_CONFIG_DIRS, or /etc/xdg.
QString machineRoot();

// The file of `keyPath` below `rootFolder`; empty when the path names no key that can live in a
// file: it must start with "Software\" and name at least one more part, and no part may be
// empty, "." or "..", or hold a slash. A leading and a trailing backslash are allowed.
QString keyFile(const QString& rootFolder, const QString& keyPath);
// The folder that holds the files of the keys below `keyPath` (the key file without ".json").
QString subkeyFolder(const QString& keyFile);

enum class LoadStatus {
  Ok,          // read and parsed
  Missing,     // no file: the key does not exist
  Unreadable,  // the file exists but cannot be read
};

struct Loaded {
  LoadStatus status = LoadStatus::Missing;
  QJsonObject values;
  // True when this load found the file damaged and moved it aside.
  bool setAside = false;
};

// Reads a key file. A file that is not a JSON object is moved aside to "<file>.bad" (replacing
// an older one) and then counts as missing.
Loaded load(const QString& file);

// Writes `values` to a temporary file beside `file` and renames it over `file`, creating the
// folders on the way. Returns false and fills `error` on failure; the old file stays as it was.
bool save(const QString& file, const QJsonObject& values, QString* error);

}  // namespace settingsfile
}  // namespace vantari
