#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

namespace vantari {

// A compiled help file read with chmlib: its pages, the page of a topic number, the default
// page and the title.
class ChmFile {
 public:
  // Nothing when the file cannot be opened as a compiled help file.
  static std::unique_ptr<ChmFile> open(const QString& path);
  ~ChmFile();
  ChmFile(const ChmFile&) = delete;
  ChmFile& operator=(const ChmFile&) = delete;

  QString path() const { return path_; }
  // The content of the page at `page` ("/main.htm"); nothing when there is no such page.
  std::optional<QByteArray> read(const QString& page) const;
  // Every page (plain files, not the internal ones), as "/name.htm".
  QStringList pages() const;
  // The page of topic number `topic` (the [MAP] of the help project); empty when none.
  QString topicPage(int topic) const;
  // The page shown first; empty when the file names none.
  QString defaultPage() const;
  // The title of the help; empty when the file names none.
  QString title() const;

 private:
  struct Handle;
  explicit ChmFile(QString path, std::unique_ptr<Handle> handle);
  // The page a name of the topic table stands for: the page itself, or the page whose path is
  // the longest tail of the name (some compilers store the full source path).
  QString pageForName(const QString& name) const;
  QString systemEntry(int code) const;

  QString path_;
  std::unique_ptr<Handle> handle_;
};

}  // namespace vantari
