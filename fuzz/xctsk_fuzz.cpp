// Fuzz target: any bytes as a .xctsk file (JSON of version 1 or 2, or a QR text) and as a text
// file or clipboard text holding a QR task text.
#include <QByteArray>
#include <cstddef>
#include <cstdint>

#include "exchange/xctskreader.h"
#include "exchangefuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace vantari;
  const QByteArray bytes =
      QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
  checkExchangeRead(readExchangeTask(bytes, ExchangeFileKind::Xctsk, QStringLiteral("f.xctsk")));
  checkExchangeRead(readExchangeTask(bytes, ExchangeFileKind::Text, QStringLiteral("f.txt")));
  checkExchangeRead(readXctskText(QString::fromUtf8(bytes), QStringLiteral("clipboard")));
  return 0;
}
