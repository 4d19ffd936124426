/*
 * Installs an event filter on the main form that accepts a drag carrying one importable local file
 * or a text that isXctskText accepts. On the drop it imports that file or text through the form.
 * The same two static checks run for DragEnter, DragMove and Drop. The import is deferred by a
 * zero-delay timer and is skipped if the form no longer exists by then.
 */
#include "taskimport/taskfiledrop.h"

#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QPointer>
#include <QTimer>

#include "app/tform1.h"
#include "exchange/exchangereader.h"
#include "exchange/xctskreader.h"

namespace vantari {

TaskFileDrop::TaskFileDrop(TForm1& form) : QObject(&form), form_(form) {
  form.setAcceptDrops(true);
  form.installEventFilter(this);
}

QString TaskFileDrop::droppedFile(const QMimeData* mime) {
  // Exactly one URL, and it must be a local file.
  if (!mime || !mime->hasUrls() || mime->urls().size() != 1 || !mime->urls().first().isLocalFile())
    return {};
  const QString path = mime->urls().first().toLocalFile();
  // A file of the Text kind passes only with a .txt suffix, any other kind passes this test; then
  // the path must name an existing regular file.
  const bool readable =
      exchangeFileKind(path) != ExchangeFileKind::Text ||
      QFileInfo(path).suffix().compare(QLatin1String("txt"), Qt::CaseInsensitive) == 0;
  return readable && QFileInfo(path).isFile() ? path : QString();
}

QString TaskFileDrop::droppedText(const QMimeData* mime) {
  // Text is taken only from drags without URLs, so at most one of droppedFile and droppedText is
  // non-empty.
  if (!mime || mime->hasUrls() || !mime->hasText() || !isXctskText(mime->text()))
    return {};
  return mime->text();
}

bool TaskFileDrop::eventFilter(QObject* watched, QEvent* event) {
  if (watched != &form_)
    return false;
  switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
      auto* drag = static_cast<QDropEvent*>(event);
      // Returning false leaves the event to the form, which then shows the drop as refused.
      if (droppedFile(drag->mimeData()).isEmpty() && droppedText(drag->mimeData()).isEmpty())
        return false;
      drag->acceptProposedAction();
      return true;
    }
    case QEvent::Drop: {
      auto* drop = static_cast<QDropEvent*>(event);
      const QString path = droppedFile(drop->mimeData());
      const QString text = droppedText(drop->mimeData());
      if (path.isEmpty() && text.isEmpty())
        return false;
      drop->acceptProposedAction();
      // Imported once the drop has ended, so the messages of the import do not hold up the
      // program the file came from.
      QTimer::singleShot(0, &form_, [form = QPointer<TForm1>(&form_), path, text] {
        if (!form)
          return;
        form->guarded([&] {
          if (!path.isEmpty())
            form->importTaskFile(path, form);
          else
            form->importTaskText(text, QStringLiteral("Dropped text"), form);
        });
      });
      return true;
    }
    default:
      return false;
  }
}

}  // namespace vantari
