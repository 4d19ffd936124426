/*
 * ChmBrowser serves every chm: URL from the ChmFile it is given and passes all other URLs to
 * QTextBrowser or the desktop. HelpWindow owns that file through chm_ and hands the browser a raw
 * pointer to it. showTopic opens or reuses the file through openFile, maps the topic number to a
 * page and shows it. It then handles the stays-on-top flag and centring before showing, raising
 * and activating the window. The browser must never keep a pointer to a file that chm_ has already
 * released.
 */
#include "platform/helpwindow.h"

#include <QAction>
#include <QDesktopServices>
#include <QEvent>
#include <QFileInfo>
#include <QStringDecoder>
#include <QToolBar>
#include <QVBoxLayout>

#include "platform/chmfile.h"
#include "platform/focusreturn.h"
#include "platform/windowplacement.h"

namespace vantari {

namespace {

// Marks URLs whose content is read from the open help file.
const QString kScheme = QStringLiteral("chm");

// The leading slash makes the path absolute, so relative links resolve against it and currentPage
// reads "/name.htm"; for example "intro.htm" becomes chm:/intro.htm and "/a.htm" stays as it is.
QUrl pageUrl(const QString& page) {
  QUrl url;
  url.setScheme(kScheme);
  url.setPath(page.startsWith(QLatin1Char('/')) ? page : QLatin1Char('/') + page);
  return url;
}

// What the dark style changes in the pages' style sheet: the maroon heading in a lighter tint,
// the table headings dark with light text, the cell edges visible.
const QString kDarkPageStyle = QStringLiteral(
    "\nh1 { color: #e88080; }"
    "\nth { background-color: #3c444d; color: #e3e7eb; }"
    "\ntd, th { border-color: #8a939c; }\n");

// Lightness runs from 0 to 255, so a base colour of #202020 (lightness 32) counts as dark.
bool darkPalette(const QWidget* w) {
  return w->palette().color(QPalette::Base).lightness() < 128;
}

// The encoding comes from a byte order mark or a charset declaration in the page; when neither is
// recognised, UTF-8 is used.
QString decodeHtml(const QByteArray& bytes) {
  QStringDecoder decoder(QStringConverter::encodingForHtml(bytes).value_or(QStringConverter::Utf8));
  return decoder.decode(bytes);
}

}  // namespace

ChmBrowser::ChmBrowser(QWidget* parent) : QTextBrowser(parent) {
  // Links between the pages stay in the window; links to the web go to the web browser.
  setOpenLinks(false);
  // Relative links resolve against the page shown, so a link "c.htm" clicked on chm:/a/b.htm leads
  // to chm:/a/c.htm and stays in the window.
  connect(this, &QTextBrowser::anchorClicked, this, [this](const QUrl& link) {
    const QUrl url = source().resolved(link);
    if (url.scheme() == kScheme)
      setSource(url);
    else
      QDesktopServices::openUrl(url);
  });
}

// A null QVariant (no file, or no such entry in it) counts as a missing resource. HTML and style
// sheets are returned as text, and anything else, such as pictures, as raw bytes.
QVariant ChmBrowser::loadResource(int type, const QUrl& name) {
  if (name.scheme() != kScheme)
    return QTextBrowser::loadResource(type, name);
  if (!file_)
    return {};
  const std::optional<QByteArray> bytes = file_->read(name.path());
  if (!bytes)
    return {};
  switch (type) {
    case QTextDocument::HtmlResource:
      return decodeHtml(*bytes);
    case QTextDocument::StyleSheetResource:
      // The dark rules come after the file's own rules, so they win over rules of the same
      // specificity.
      return darkPalette(this) ? decodeHtml(*bytes) + kDarkPageStyle : decodeHtml(*bytes);
    default:
      return *bytes;
  }
}

void ChmBrowser::changeEvent(QEvent* event) {
  QTextBrowser::changeEvent(event);
  // The reload runs only when a file is open and a page is shown; it sends the style sheet back
  // through loadResource, which picks its rules by the new palette.
  if (event->type() == QEvent::PaletteChange && file_ && !source().isEmpty()) {
    document()->clear();  // forgets the style sheet read in the other colours
    reload();
  }
}

// Qt::Window keeps the help window top-level even when it has a parent.
HelpWindow::HelpWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
  setObjectName(QStringLiteral("HelpWindow"));
  setWindowTitle(QStringLiteral("Vantari Help"));
  resize(760, 560);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  auto* bar = new QToolBar(this);
  layout->addWidget(bar);
  browser_ = new ChmBrowser(this);
  browser_->setObjectName(QStringLiteral("HelpBrowser"));
  browser_->setAccessibleName(QStringLiteral("Help page"));
  layout->addWidget(browser_);

  QAction* contents = bar->addAction(QStringLiteral("Contents"));
  contents->setObjectName(QStringLiteral("HelpContents"));
  // Does nothing until a file is open, or when the file names no default page.
  connect(contents, &QAction::triggered, this, [this] {
    if (chm_ && !chm_->defaultPage().isEmpty())
      browser_->setSource(pageUrl(chm_->defaultPage()));
  });
  QAction* back = bar->addAction(QStringLiteral("Back"));
  back->setObjectName(QStringLiteral("HelpBack"));
  back->setEnabled(false);
  connect(back, &QAction::triggered, browser_, &QTextBrowser::backward);
  // Back and Forward follow the browser's history; both start disabled because there is no history
  // yet.
  connect(browser_, &QTextBrowser::backwardAvailable, back, &QAction::setEnabled);
  QAction* forward = bar->addAction(QStringLiteral("Forward"));
  forward->setObjectName(QStringLiteral("HelpForward"));
  forward->setEnabled(false);
  connect(forward, &QAction::triggered, browser_, &QTextBrowser::forward);
  connect(browser_, &QTextBrowser::forwardAvailable, forward, &QAction::setEnabled);
  // The bar's buttons are reached with Tab like the page.
  for (QAction* action : {contents, back, forward}) {
    // widgetForAction can return null, so such actions are skipped.
    if (QWidget* button = bar->widgetForAction(action))
      button->setFocusPolicy(Qt::TabFocus);
  }
  setTabOrder(bar->widgetForAction(contents), bar->widgetForAction(back));
  setTabOrder(bar->widgetForAction(back), bar->widgetForAction(forward));
  setTabOrder(bar->widgetForAction(forward), browser_);

  auto* close = new QAction(QStringLiteral("Close"), this);
  close->setObjectName(QStringLiteral("HelpClose"));
  // With WindowShortcut, Esc or Ctrl+W anywhere in this window closes it. close() only hides the
  // widget, so the window, its file and its history remain.
  close->setShortcuts({QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_W)});
  close->setShortcutContext(Qt::WindowShortcut);
  connect(close, &QAction::triggered, this, &QWidget::close);
  addAction(close);
  returnFocusOnHide(this);
}

// QWidget deletes the child browser only after chm_ is destroyed, so the browser's pointer is
// cleared here first.
HelpWindow::~HelpWindow() {
  browser_->setFile(nullptr);
}

// The stamp is the modification time in milliseconds XOR the size; 1000 ms and 24 bytes give 1008.
// With the same path and stamp, the open file and its history are kept.
bool HelpWindow::openFile(const QString& file, QString* error) {
  const QFileInfo info(file);
  const qint64 stamp = info.lastModified().toMSecsSinceEpoch() ^ info.size();
  if (chm_ && chm_->path() == file && chmStamp_ == stamp)
    return true;
  std::unique_ptr<ChmFile> opened = ChmFile::open(file);
  if (!opened) {
    if (error)
      *error = QStringLiteral("The help file %1 cannot be read.").arg(info.fileName());
    return false;
  }
  // The browser switches to the new file before the move frees the old one, and the history is
  // cleared so Back cannot reach pages of the old file.
  browser_->setFile(opened.get());
  browser_->clearHistory();
  browser_->clear();
  chm_ = std::move(opened);
  chmStamp_ = stamp;
  return true;
}

bool HelpWindow::showTopic(const QString& file, int topic, QString* error, const QWidget* opener) {
  if (!openFile(file, error))
    return false;
  // An empty page means the file has no such topic; the file stays open anyway.
  const QString page = chm_->topicPage(topic);
  if (page.isEmpty()) {
    if (error)
      *error = QStringLiteral("The help topic %1 is not in %2.")
                   .arg(topic)
                   .arg(QFileInfo(file).fileName());
    return false;
  }
  browser_->setSource(pageUrl(page));
  // Restores a minimised window before it is raised.
  setWindowState(windowState() & ~Qt::WindowMinimized);
  // Read before setWindowFlag, which hides the window, so centring only happens for a window that
  // was closed.
  const bool open = isVisible();
  const bool onTop = staysOnTop(opener);
  if (onTop != windowFlags().testFlag(Qt::WindowStaysOnTopHint))
    setWindowFlag(Qt::WindowStaysOnTopHint, onTop);  // hides the window until it is shown again
  if (!open)
    centreOnOpener(this, opener);
  show();
  raise();
  activateWindow();
  return true;
}

// The source is empty before the first topic, so the path is empty too.
QString HelpWindow::currentPage() const {
  return browser_->source().path();
}

}  // namespace vantari
