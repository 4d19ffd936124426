#include "settings/registryedit.h"

namespace vantari {

void TRegistryEdit::setRootKey(TRootKey root) {
  FRootKey = root;
  FRegistryKey = true;
}
void TRegistryEdit::WriteString(const QString&, const QString&) {}
void TRegistryEdit::WriteInteger(const QString&, qint32) {}
void TRegistryEdit::WriteBoolean(const QString&, bool) {}
void TRegistryEdit::WriteDateTime(const QString&, double) {}
QString TRegistryEdit::ReadString(const QString&, const QString& Default) {
  return Default;
}
qint32 TRegistryEdit::ReadInteger(const QString&, qint32 Default) {
  return Default;
}
bool TRegistryEdit::ReadBoolean(const QString&, bool Default) {
  return Default;
}
double TRegistryEdit::ReadDateTime(const QString&, double Default) {
  return Default;
}
bool TRegistryEdit::DeleteKey(const QString&) {
  return false;
}
bool TRegistryEdit::DeleteDataValue(const QString&) {
  return false;
}
bool TRegistryEdit::KeyExists(const QString&) {
  return false;
}
bool TRegistryEdit::DataValueExists(const QString&) {
  return false;
}

}  // namespace vantari
