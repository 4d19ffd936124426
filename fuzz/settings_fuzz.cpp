// Fuzz target: any bytes as the settings file, every stored value read as start-up reads it,
// then one value written and read back. A file that is no JSON object is kept aside as
// "Vantari.json.bad" and reads as a missing key.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <cstddef>
#include <cstdint>

#include "fuzzcheck.h"
#include "fuzzfolder.h"
#include "settings/registryedit.h"
#include "settings/settingnames.h"
#include "settings/settingsfile.h"

namespace {

using namespace vantari;

void readEvery(TRegistryEdit& settings, const QString& name) {
  try {
    settings.ReadString(name, QString());
  } catch (const RegistryError&) {
  }
  try {
    settings.ReadInteger(name, 0);
  } catch (const RegistryError&) {
  }
  try {
    settings.ReadBoolean(name, false);
  } catch (const RegistryError&) {
  }
  try {
    settings.ReadDateTime(name, 0);
  } catch (const RegistryError&) {
  }
  settings.DataValueExists(name);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool homeSet = qputenv("XDG_CONFIG_HOME", fuzzFolder().toUtf8());
  FUZZ_CHECK(homeSet);
  const QString file = fuzzFolder() + QStringLiteral("/Korvatek/Vantari.json");
  const QByteArray bytes =
      QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
  QDir().mkpath(fuzzFolder() + QStringLiteral("/Korvatek"));
  {
    QFile f(file);
    FUZZ_CHECK(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    FUZZ_CHECK(f.write(bytes) == bytes.size());
  }

  TRegistryEdit settings;
  settings.setRootKey(TRootKey::rkCurrentUser);
  settings.RegKey = settingname::kKeyPath;
  QStringList names{settingname::kCupFile, settingname::kHomeField, settingname::kGliderTypes,
                    settingname::kGlider,  settingname::kSdDrive,   settingname::kControl,
                    settingname::kQuota,   settingname::kDarkMode};
  const QJsonDocument doc = QJsonDocument::fromJson(bytes);
  const bool isObject = doc.isObject();
  if (isObject)
    names += doc.object().keys();
  for (const QString& name : names)
    readEvery(settings, name);

  // A damaged file is kept aside whole, never changed.
  if (!isObject) {
    QFile bad(file + QStringLiteral(".bad"));
    FUZZ_CHECK(!QFile::exists(file));
    FUZZ_CHECK(bad.open(QIODevice::ReadOnly) && bad.readAll() == bytes);
  }

  // What is written is read back; the other values stay.
  const QString written = QString::fromUtf8(bytes.left(64));
  settings.WriteString(settingname::kHomeField, written);
  FUZZ_CHECK(settings.ReadString(settingname::kHomeField, QString()) == written);
  if (isObject) {
    for (const QString& name : doc.object().keys()) {
      if (name != settingname::kHomeField)
        FUZZ_CHECK(settings.DataValueExists(name));
    }
  }
  QFile::remove(file);
  QFile::remove(file + QStringLiteral(".bad"));
  return 0;
}
