#include "platform/fileidentity.h"

#include <sys/stat.h>

#include <QFile>
#include <QFileInfo>

namespace vantari {

bool isSameFile(const QString& a, const QString& b) {
  if (a.isEmpty() || b.isEmpty())
    return false;
  // The device and the inode name the file itself, whatever the path; stat follows links.
  struct stat first {};
  struct stat second {};
  if (::stat(QFile::encodeName(a).constData(), &first) == 0 &&
      ::stat(QFile::encodeName(b).constData(), &second) == 0)
    return first.st_dev == second.st_dev && first.st_ino == second.st_ino;
  // Where stat cannot tell, the paths with every link and ".." resolved.
  const QString canonicalA = QFileInfo(a).canonicalFilePath();
  return !canonicalA.isEmpty() && canonicalA == QFileInfo(b).canonicalFilePath();
}

}  // namespace vantari
