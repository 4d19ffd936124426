/*
 * Filters drag and drop events on the main form and takes over drops of one local file whose first
 * 64 KiB read as OpenAir. Drag enter and drag move accept only such a file. The verdict is cached
 * per path, so the file is read once per drag. A drop clears the cache and checks the file again.
 * The path then goes to the form's airspace source after the drop event has returned, and other
 * drops are left to the form's own handling.
 */
#include "sheet/airspacefiledrop.h"

#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QMimeData>
#include <QPointer>
#include <QTimer>

#include "airspace/airspacesource.h"
#include "airspace/openairreader.h"
#include "app/tform1.h"
#include "platform/dialogs.h"

namespace vantari {

namespace {

// Enough of a file to tell OpenAir from a task or turnpoint file.
constexpr qint64 kHeadBytes = 64 * 1024;

}  // namespace

// Parented to the form, so it is deleted with the form. The form must accept drops for any drag
// event to reach this filter.
AirspaceFileDrop::AirspaceFileDrop(TForm1& form) : QObject(&form), form_(form) {
  form.setAcceptDrops(true);
  form.installEventFilter(this);
}

QString AirspaceFileDrop::droppedFile(const QMimeData* mime) {
  // Only a single local file qualifies; several files or remote URLs are left to the form.
  if (!mime || !mime->hasUrls() || mime->urls().size() != 1 || !mime->urls().first().isLocalFile())
    return {};
  const QString path = mime->urls().first().toLocalFile();
  if (path != lastPath_) {
    lastPath_ = path;
    QFile f(path);
    // A folder or an unreadable file fails the check and counts as not airspace. Only the head of
    // the file is read, so even a large file is cheap to check.
    lastWasAirspace_ = QFileInfo(path).isFile() && f.open(QIODevice::ReadOnly) &&
                       looksLikeOpenAir(f.read(kHeadBytes));
  }
  return lastWasAirspace_ ? path : QString();
}

bool AirspaceFileDrop::eventFilter(QObject* watched, QEvent* event) {
  // Events of any other object pass through untouched.
  if (watched != &form_)
    return false;
  switch (event->type()) {
    case QEvent::DragEnter:
      lastPath_.clear();  // a new drag: the file may have changed since
      [[fallthrough]];
    case QEvent::DragMove: {
      auto* drag = static_cast<QDropEvent*>(event);
      if (droppedFile(drag->mimeData()).isEmpty())
        return false;
      drag->acceptProposedAction();
      return true;
    }
    case QEvent::Drop: {
      auto* drop = static_cast<QDropEvent*>(event);
      // Clearing the cache makes the drop read the file as it is now.
      lastPath_.clear();
      const QString path = droppedFile(drop->mimeData());
      if (path.isEmpty())
        return false;
      drop->acceptProposedAction();
      // Read once the drop has ended, so that the messages do not hold up the file manager.
      QTimer::singleShot(0, &form_, [form = QPointer<TForm1>(&form_), path] {
        if (!form)
          return;
        form->guarded([&] {
          AirspaceSource* source = form->airspaceSource();
          // A file that is already chosen is reloaded, and any other file becomes the new one.
          // Either call returns a message that is empty on success.
          const QString message =
              source->settings().file == path ? source->reload() : source->setFile(path);
          // A message with no index means the file could not be used, so only a warning is shown.
          // A message with an index is appended after the airspace count.
          if (!message.isEmpty() && !source->index()) {
            form->dialogs().notice(form, MsgKind::Warning, message);
            return;
          }
          QString text = QStringLiteral("Airspace file \"%1\" chosen: %2 airspaces.")
                             .arg(QFileInfo(path).fileName(),
                                  QString::number(source->index()->airspaces().size()));
          if (!message.isEmpty())
            text += QStringLiteral("\r\n\r\n") + message;
          form->dialogs().notice(form, MsgKind::Information, text);
        });
      });
      return true;
    }
    default:
      return false;
  }
}

}  // namespace vantari
