// Fuzz target: any bytes as a .tsk task file.
#include <QByteArray>
#include <cstddef>
#include <cstdint>

#include "exchange/tskreader.h"
#include "exchangefuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace vantari;
  const QByteArray bytes =
      QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
  checkExchangeRead(readTsk(bytes, QStringLiteral("f.tsk")));
  return 0;
}
