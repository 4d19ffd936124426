#pragma once

#include <QTextBrowser>
#include <QWidget>
#include <memory>

namespace vantari {

class ChmFile;

// Shows the pages of a compiled help file; links, pictures and style sheets come from the file.
class ChmBrowser : public QTextBrowser {
  Q_OBJECT
 public:
  explicit ChmBrowser(QWidget* parent = nullptr);
  void setFile(const ChmFile* file) { file_ = file; }
  QVariant loadResource(int type, const QUrl& name) override;

 protected:
  // A change between the light and the dark style shows the page again in the new colours.
  void changeEvent(QEvent* event) override;

 private:
  const ChmFile* file_ = nullptr;
};

// The help window "Vantari Help": a top-level window of its own with Contents, Back and Forward
// and the page of the topic asked for.
class HelpWindow : public QWidget {
  Q_OBJECT
 public:
  explicit HelpWindow(QWidget* parent = nullptr);
  ~HelpWindow() override;

  // Opens `file` (again, when it changed on disk) at topic number `topic`, shows the window and
  // brings it to the front. False, with a message in `error`, when the file cannot be read or
  // has no such topic; the window then stays as it was. A window that opens stands centred on
  // the window of `opener`; opened from a window that stays on top, it stays on top as well, so
  // it comes in front of that window.
  bool showTopic(const QString& file, int topic, QString* error, const QWidget* opener = nullptr);
  // The page shown, as "/name.htm"; empty before the first topic.
  QString currentPage() const;
  ChmBrowser* browser() const { return browser_; }

 private:
  bool openFile(const QString& file, QString* error);

  std::unique_ptr<ChmFile> chm_;
  qint64 chmStamp_ = 0;
  ChmBrowser* browser_ = nullptr;
};

}  // namespace vantari
