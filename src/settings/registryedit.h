#pragma once

#include <QDateTime>
#include <QString>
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

// Error of the settings store (a key that cannot be opened or written, a value of another type).
class RegistryError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Named values under one key path. Every operation opens the store, does one thing and closes
// it again; nothing is cached.
class TRegistryEdit {
 public:
  TRootKey RootKey() const { return FRootKey; }
  void setRootKey(TRootKey root);
  QString RegKey;

  void WriteString(const QString& DataName, const QString& DataValue);
  void WriteInteger(const QString& DataName, qint32 DataValue);
  void WriteBoolean(const QString& DataName, bool DataValue);
  void WriteDateTime(const QString& DataName, double DataValue);
  QString ReadString(const QString& DataName, const QString& Default);
  qint32 ReadInteger(const QString& DataName, qint32 Default);
  bool ReadBoolean(const QString& DataName, bool Default);
  double ReadDateTime(const QString& DataName, double Default);
  bool DeleteKey(const QString& Key);
  bool DeleteDataValue(const QString& DataValue);
  bool KeyExists(const QString& Key);
  bool DataValueExists(const QString& DataValue);

 private:
  TRootKey FRootKey = TRootKey::rkAllUsers;
  bool FRegistryKey = false;  // set once RootKey has been chosen
};

}  // namespace vantari
