#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <optional>
#include <stdexcept>

namespace vantari {

// The roots a settings key can live under.
enum class TRootKey : quint8 {
  rkAllUsers = 0,
  rkCurrentUser = 1,
  rkLocalMachine = 2,
  rkClassesRoot = 3,
  rkCurrentConfig = 4,
  rkDynData = 5,
};

// Error of the settings store: a key that cannot be opened or written, a value that is missing
// where one is needed, or a value of another type.
class RegistryError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Named values under one key path. Every operation opens the key, does one thing and closes it
// again; nothing is cached, so every read sees the store as it is at that moment.
//
// The current user's keys live in $XDG_CONFIG_HOME, the local machine's in /etc/xdg (see
// platform/settingsfile.h); the other roots have no place and cannot be opened. A string value
// is a JSON string, a 32-bit integer a JSON number, a binary value {"binary": "<base64>"}.
class TRegistryEdit {
 public:
  TRootKey RootKey() const { return FRootKey; }
  // Chooses the root; until the first call no key can be opened.
  void setRootKey(TRootKey root);
  // The key path below the root, e.g. "Software\Korvatek\Vantari\".
  QString RegKey;

  // Open or create RegKey and store one value; a failure raises RegistryError.
  void WriteString(const QString& DataName, const QString& DataValue);
  void WriteInteger(const QString& DataName, qint32 DataValue);
  void WriteBoolean(const QString& DataName, bool DataValue);
  // A date-time as a day count; stored as a binary value of its 8 bytes.
  void WriteDateTime(const QString& DataName, double DataValue);

  // Key missing or not openable: `Default`. Value missing: empty text (not `Default`). A value of
  // another type raises RegistryError.
  QString ReadString(const QString& DataName, const QString& Default);
  // Key missing or not openable: `Default`. Value missing or of another type: RegistryError.
  qint32 ReadInteger(const QString& DataName, qint32 Default);
  // As ReadInteger; any value other than 0 is true.
  bool ReadBoolean(const QString& DataName, bool Default);
  // As ReadInteger, from an 8-byte binary value.
  double ReadDateTime(const QString& DataName, double Default);

  // Deletes the key at path `Key` below the root (not below RegKey). A key that still has
  // keys below it is left alone. True on success.
  bool DeleteKey(const QString& Key);
  // Deletes the value `DataValue` of RegKey; true on success.
  bool DeleteDataValue(const QString& DataValue);
  // Whether the key at path `Key` below the root exists.
  bool KeyExists(const QString& Key);
  // False when RegKey cannot be opened, else whether it holds a value of that name.
  bool DataValueExists(const QString& DataValue);
  // When the file of RegKey cannot be parsed, moves it aside and returns where it now is;
  // empty when the file is sound or missing.
  QString setAsideDamagedFile();

 private:
  QString keyFile(const QString& keyPath) const;
  // The values of RegKey, or nothing when the key cannot be opened for reading.
  std::optional<QJsonObject> openForRead() const;
  // The value `name` of RegKey for an integer or binary read: nothing when the key cannot be
  // opened; RegistryError when the value is missing.
  std::optional<QJsonValue> requiredValue(const QString& name) const;
  void writeValue(const QString& name, const QJsonValue& value);

  TRootKey FRootKey = TRootKey::rkAllUsers;
  std::optional<TRootKey> FRegistryKey;  // the root the operations use; none until chosen
};

}  // namespace vantari
