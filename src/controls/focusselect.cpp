/*
 * Installs a filter owned by the view that selects its current entry when the view gains focus
 * other than by a mouse click or a popup, only if nothing is selected yet and the model has rows.
 */
#include "controls/focusselect.h"

#include <QAbstractItemView>
#include <QFocusEvent>

namespace vantari {

namespace {

class FocusSelect : public QObject {
 public:
  explicit FocusSelect(QAbstractItemView* view) : QObject(view), view_(view) {}

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == view_ && event->type() == QEvent::FocusIn) {
      const auto reason = static_cast<QFocusEvent*>(event)->reason();
      if (reason != Qt::MouseFocusReason && reason != Qt::PopupFocusReason)
        selectCurrent();
    }
    // Never consumes the event, so the view still handles the focus change itself.
    return false;
  }

 private:
  void selectCurrent() {
    QItemSelectionModel* selection = view_->selectionModel();
    const QAbstractItemModel* model = view_->model();
    if (!selection || !model || selection->hasSelection() || model->rowCount() == 0)
      return;
    QModelIndex current = selection->currentIndex();
    // With no current entry, the first row under the view's root becomes current.
    if (!current.isValid())
      current = model->index(0, 0, view_->rootIndex());
    selection->setCurrentIndex(current, QItemSelectionModel::ClearAndSelect);
    view_->scrollTo(current);
  }

  QAbstractItemView* view_;
};

}  // namespace

void selectCurrentOnFocus(QAbstractItemView* view) {
  view->installEventFilter(new FocusSelect(view));
}

}  // namespace vantari
