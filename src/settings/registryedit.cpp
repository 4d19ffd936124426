/*
 * Keeps the named values of a key path as the members of one JSON object, in a file per key below
 * a root folder. The root chosen by setRootKey becomes a folder through settingsfile. Each public
 * call resolves RegKey to its file with keyFile and loads it afresh. A write inserts the value and
 * saves the whole object back. Integers are stored as JSON numbers, and date-times as base64 of
 * the double's little-endian bytes. Missing values and values of the wrong type raise
 * RegistryError. Before setRootKey no key can be opened, because FRegistryKey is still empty.
 */
#include "settings/registryedit.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>
#include <cmath>
#include <cstring>
#include <limits>

#include "settings/settingsfile.h"

namespace vantari {

namespace {

const QString kBinary = QStringLiteral("binary");

std::string text(const QString& s) {
  return s.toStdString();
}

[[noreturn]] void invalidType(const QString& name) {
  throw RegistryError(text(QStringLiteral("Invalid data type for '%1'").arg(name)));
}

// Only the current user and local machine roots have a folder. Any other root, or no root, gives
// an empty text, which keyFile turns into an empty path, so every operation treats the key as not
// openable.
QString rootFolder(std::optional<TRootKey> root) {
  if (!root)
    return {};
  switch (*root) {
    case TRootKey::rkCurrentUser:
      return settingsfile::userRoot();
    case TRootKey::rkLocalMachine:
      return settingsfile::machineRoot();
    case TRootKey::rkAllUsers:
    case TRootKey::rkClassesRoot:
    case TRootKey::rkCurrentConfig:
    case TRootKey::rkDynData:
      break;
  }
  return {};
}

// A stored 32-bit integer: a whole JSON number in the signed or unsigned 32-bit range.
std::optional<qint32> asInteger(const QJsonValue& v) {
  if (!v.isDouble())
    return std::nullopt;
  const double d = v.toDouble();
  // NaN fails the floor comparison because it never equals itself, and infinities fail the range
  // tests.
  if (std::floor(d) != d || d < double(std::numeric_limits<qint32>::min()) ||
      d > double(std::numeric_limits<quint32>::max()))
    return std::nullopt;
  // Whole values from -2147483648 up to 4294967295 are accepted, and the cast through quint32
  // wraps the upper half. So 4294967295 reads back as -1, and 2147483648 as -2147483648.
  return qint32(quint32(qint64(d)));
}

std::optional<QByteArray> asBinary(const QJsonValue& v) {
  if (!v.isObject())
    return std::nullopt;
  const QJsonObject o = v.toObject();
  // A binary value has exactly one member, named binary, holding a string; an extra member or a
  // non-string value is not binary.
  if (o.size() != 1 || !o.value(kBinary).isString())
    return std::nullopt;
  // AbortOnBase64DecodingErrors makes malformed base64 give no result at all rather than partly
  // decoded bytes.
  const auto decoded = QByteArray::fromBase64Encoding(o.value(kBinary).toString().toLatin1(),
                                                      QByteArray::AbortOnBase64DecodingErrors);
  if (!decoded)
    return std::nullopt;
  return *decoded;
}

}  // namespace

// Setting FRegistryKey here is what lets keyFile find a folder at all.
void TRegistryEdit::setRootKey(TRootKey root) {
  FRootKey = root;
  FRegistryKey = root;
}

QString TRegistryEdit::keyFile(const QString& keyPath) const {
  return settingsfile::keyFile(rootFolder(FRegistryKey), keyPath);
}

std::optional<QJsonObject> TRegistryEdit::openForRead() const {
  const QString file = keyFile(RegKey);
  if (file.isEmpty())
    return std::nullopt;
  settingsfile::Loaded loaded = settingsfile::load(file);
  if (loaded.status != settingsfile::LoadStatus::Ok)
    return std::nullopt;
  return loaded.values;
}

QString TRegistryEdit::setAsideDamagedFile() {
  const QString file = keyFile(RegKey);
  // Loading the file is what moves a damaged file aside. The name returned is the .bad name that
  // load used; a missing or sound file gives an empty text.
  if (file.isEmpty() || !settingsfile::load(file).setAside)
    return QString();
  return file + QStringLiteral(".bad");
}

std::optional<QJsonValue> TRegistryEdit::requiredValue(const QString& name) const {
  const std::optional<QJsonObject> values = openForRead();
  if (!values)
    return std::nullopt;
  const auto it = values->constFind(name);
  // Unlike ReadString, a missing value is an error here. Integer and date-time reads fall back to
  // Default only when the key cannot be opened.
  if (it == values->constEnd())
    throw RegistryError(text(QStringLiteral("Failed to get data for '%1'").arg(name)));
  return *it;
}

void TRegistryEdit::writeValue(const QString& name, const QJsonValue& value) {
  const QString file = keyFile(RegKey);
  if (file.isEmpty())
    throw RegistryError(text(QStringLiteral("Failed to create key %1").arg(RegKey)));
  // A missing file loads as an empty object, so the first write creates the key. A damaged file
  // has already been moved aside by load, and the value starts a fresh object. Only an unreadable
  // file stops the write.
  settingsfile::Loaded loaded = settingsfile::load(file);
  if (loaded.status == settingsfile::LoadStatus::Unreadable)
    throw RegistryError(text(QStringLiteral("Failed to set data for '%1': cannot read %2")
                                 .arg(name, QDir::toNativeSeparators(file))));
  // insert replaces a member of the same name, so rewriting a value keeps a single entry.
  loaded.values.insert(name, value);
  QString error;
  if (!settingsfile::save(file, loaded.values, &error))
    throw RegistryError(text(QStringLiteral("Failed to set data for '%1': %2").arg(name, error)));
}

void TRegistryEdit::WriteString(const QString& DataName, const QString& DataValue) {
  writeValue(DataName, DataValue);
}

void TRegistryEdit::WriteInteger(const QString& DataName, qint32 DataValue) {
  writeValue(DataName, qint64(DataValue));
}

void TRegistryEdit::WriteBoolean(const QString& DataName, bool DataValue) {
  WriteInteger(DataName, DataValue ? 1 : 0);
}

void TRegistryEdit::WriteDateTime(const QString& DataName, double DataValue) {
  quint64 bits = 0;
  // The double's bit pattern is copied unchanged and written little-endian. Its 8 bytes therefore
  // round-trip exactly through ReadDateTime whatever the host's byte order.
  std::memcpy(&bits, &DataValue, sizeof bits);
  QByteArray bytes(sizeof bits, '\0');
  qToLittleEndian(bits, bytes.data());
  writeValue(DataName, QJsonObject{{kBinary, QString::fromLatin1(bytes.toBase64())}});
}

QString TRegistryEdit::ReadString(const QString& DataName, const QString& Default) {
  const std::optional<QJsonObject> values = openForRead();
  if (!values)
    return Default;
  const auto it = values->constFind(DataName);
  if (it == values->constEnd())
    return QString();
  if (!it->isString())
    invalidType(DataName);
  return it->toString();
}

qint32 TRegistryEdit::ReadInteger(const QString& DataName, qint32 Default) {
  const std::optional<QJsonValue> value = requiredValue(DataName);
  if (!value)
    return Default;
  const std::optional<qint32> n = asInteger(*value);
  if (!n)
    invalidType(DataName);
  return *n;
}

bool TRegistryEdit::ReadBoolean(const QString& DataName, bool Default) {
  // A Default of true is passed down as 1, so a key that cannot be opened reads back as true.
  return ReadInteger(DataName, Default ? 1 : 0) != 0;
}

double TRegistryEdit::ReadDateTime(const QString& DataName, double Default) {
  const std::optional<QJsonValue> value = requiredValue(DataName);
  if (!value)
    return Default;
  const std::optional<QByteArray> bytes = asBinary(*value);
  // Only exactly 8 decoded bytes make a date-time; a binary value of any other length is a type
  // error.
  if (!bytes || bytes->size() != qsizetype(sizeof(quint64)))
    invalidType(DataName);
  const quint64 bits = qFromLittleEndian<quint64>(bytes->constData());
  double result = 0;
  std::memcpy(&result, &bits, sizeof result);
  return result;
}

bool TRegistryEdit::DeleteKey(const QString& Key) {
  const QString file = keyFile(Key);
  if (file.isEmpty())
    return false;
  // The key goes with every key below it: its file and the folder of its subkeys.
  QDir subkeys(settingsfile::subkeyFolder(file));
  const bool hadFile = QFileInfo(file).isFile();
  const bool hadSubkeys = subkeys.exists();
  // A key with neither a file nor a subkey folder has nothing to delete, and that counts as
  // failure.
  if (!hadFile && !hadSubkeys)
    return false;
  // The subkeys are removed before the key's own file, so a failure during their removal leaves
  // that file in place and returns false.
  if (hadSubkeys && !subkeys.removeRecursively())
    return false;
  // When the key has no file of its own, the result is the success of the subkey removal.
  return !hadFile || QFile::remove(file);
}

bool TRegistryEdit::DeleteDataValue(const QString& DataValue) {
  const QString file = keyFile(RegKey);
  if (file.isEmpty())
    return false;
  settingsfile::Loaded loaded = settingsfile::load(file);
  // An unreadable, missing or damaged file, or a name that is not present, leaves the file
  // untouched and returns false.
  if (loaded.status != settingsfile::LoadStatus::Ok || !loaded.values.contains(DataValue))
    return false;
  loaded.values.remove(DataValue);
  return settingsfile::save(file, loaded.values, nullptr);
}

bool TRegistryEdit::KeyExists(const QString& Key) {
  const QString file = keyFile(Key);
  if (file.isEmpty())
    return false;
  // A key exists when it has its own file, or only a folder of subkeys.
  return QFileInfo(file).isFile() || QFileInfo(settingsfile::subkeyFolder(file)).isDir();
}

bool TRegistryEdit::DataValueExists(const QString& DataValue) {
  const std::optional<QJsonObject> values = openForRead();
  return values && values->contains(DataValue);
}

}  // namespace vantari
