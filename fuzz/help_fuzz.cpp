// Fuzz target: any bytes as the compiled help file Vantari.chm, opened, its pages listed and
// read, the windows' topic numbers looked up, its default page and title read.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <cstddef>
#include <cstdint>

#include "fuzzcheck.h"
#include "fuzzfolder.h"
#include "platform/chmfile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace vantari;
  const QString path = QDir(fuzzFolder()).filePath(QStringLiteral("Vantari.chm"));
  {
    QFile f(path);
    FUZZ_CHECK(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    FUZZ_CHECK(f.write(reinterpret_cast<const char*>(data), qint64(size)) == qint64(size));
  }
  const std::unique_ptr<ChmFile> chm = ChmFile::open(path);
  if (!chm)
    return 0;
  const QStringList pages = chm->pages();
  for (const QString& page : pages.mid(0, 32))
    chm->read(page);
  for (const int topic : {1001, 1006, 1007, 1009, 0, -1}) {
    const QString page = chm->topicPage(topic);
    FUZZ_CHECK(page.isEmpty() || page.startsWith(QLatin1Char('/')));
  }
  chm->defaultPage();
  chm->title();
  return 0;
}
