#pragma once

// Icon files as data URLs for the page, read once per path and run.

#include <QHash>
#include <QString>

namespace vantari {

class TIconDataUrlCache {
 public:
  // Input: a single-quoted "file:///" URL. Output: the single-quoted data URL of that file, or
  // the input unchanged when it is no such URL or no file is there.
  QString IconToDataUrl(const QString& icon);
  // Number of files read so far.
  int FilesRead() const { return filesRead_; }

 private:
  QHash<QString, QString> cache_;
  int filesRead_ = 0;
};

}  // namespace vantari
