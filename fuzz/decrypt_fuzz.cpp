// Fuzz target: any text as the stored lock values "control" and "Quota", deciphered and read as
// the start-up reads them; and any text enciphered as the shutdown stores it, deciphered back,
// and refused once one byte of it is changed.
#include <QByteArray>
#include <cstddef>
#include <cstdint>

#include "core/error.h"
#include "fuzzcheck.h"
#include "lock/lockstate.h"
#include "lock/lockstore.h"
#include "lock/settingscipher.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace vantari;
  const QByteArray bytes =
      QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
  const QString text = QString::fromUtf8(bytes);
  try {
    Decrypt(text, kSettingsPassPhrase);
  } catch (const VantariError&) {
  }
  lockPasswordFromStored(text);
  if (std::optional<QString> state = lockStateFromStored(text)) {
    FUZZ_CHECK(state->size() <= 255);
    // Each command's lock read from the state, and set and read back.
    for (const LockedCommand command : kLockedCommands) {
      isLocked(*state, command);
      setLocked(*state, command, true);
      FUZZ_CHECK(isLocked(*state, command));
      setLocked(*state, command, false);
      FUZZ_CHECK(!isLocked(*state, command));
    }
  }

  const QString stored = storedLockValue(text);
  FUZZ_CHECK(Decrypt(stored, kSettingsPassPhrase) == text);
  if (!text.isEmpty())
    FUZZ_CHECK(lockPasswordFromStored(stored) == text);
  // One byte changed anywhere, chosen by the input: never deciphered.
  QByteArray raw = QByteArray::fromBase64(stored.toLatin1());
  const qsizetype at = qsizetype(size ? data[0] : 0) % raw.size();
  raw[at] = char(raw[at] ^ (size > 1 && data[1] ? data[1] : 1));
  bool refused = false;
  try {
    Decrypt(QString::fromLatin1(raw.toBase64()), kSettingsPassPhrase);
  } catch (const VantariError&) {
    refused = true;
  }
  FUZZ_CHECK(refused);
  return 0;
}
