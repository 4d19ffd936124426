#include "controls/accessiblefields.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

namespace vantari {

namespace {

const char* const kRowLabel = "vantariRowLabel";

// A combo box as a screen reader should see it: named by its label, its text as its value.
// Children: the list it opens and, when it can be edited, its text field.
class FieldComboAccessible : public QAccessibleWidget {
 public:
  explicit FieldComboAccessible(QComboBox* box) : QAccessibleWidget(box, QAccessible::ComboBox) {}

  QComboBox* box() const { return static_cast<QComboBox*>(widget()); }

  QString text(QAccessible::Text t) const override {
    switch (t) {
      case QAccessible::Name:
        return QAccessibleWidget::text(t);  // accessible name, else the buddy label's caption
      case QAccessible::Value:
        return box()->isEditable() ? box()->lineEdit()->text() : box()->currentText();
      case QAccessible::Description: {
        const QString own = box()->accessibleDescription();
        return !own.isEmpty() ? own
                              : box()
                                    ->itemData(box()->currentIndex(), Qt::AccessibleDescriptionRole)
                                    .toString();
      }
      default:
        return QAccessibleWidget::text(t);
    }
  }

  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    s.expandable = true;
    s.expanded = box()->view() && box()->view()->isVisible();
    s.editable = box()->isEditable();
    return s;
  }

  int childCount() const override { return box()->isEditable() ? 2 : 1; }
  QAccessibleInterface* child(int index) const override {
    if (index == 0 && box()->view())
      return QAccessible::queryAccessibleInterface(box()->view());
    if (index == 1 && box()->isEditable())
      return QAccessible::queryAccessibleInterface(box()->lineEdit());
    return nullptr;
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    if (!child)
      return -1;
    if (child->object() == box()->view())
      return 0;
    if (box()->isEditable() && child->object() == box()->lineEdit())
      return 1;
    return -1;
  }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }

  QStringList actionNames() const override {
    return {showMenuAction(), pressAction(), setFocusAction()};
  }
  void doAction(const QString& action) override {
    if (action == showMenuAction() || action == pressAction()) {
      if (box()->view() && box()->view()->isVisible())
        box()->hidePopup();
      else
        box()->showPopup();
    } else {
      QAccessibleWidget::doAction(action);
    }
  }
};

// A button that only labels its row.
class RowLabelAccessible : public QAccessibleWidget {
 public:
  explicit RowLabelAccessible(QWidget* w) : QAccessibleWidget(w, QAccessible::StaticText) {}
  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
      return static_cast<QAbstractButton*>(widget())->text();
    return QAccessibleWidget::text(t);
  }
  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    s.focusable = false;
    return s;
  }
  QStringList actionNames() const override { return {}; }
  void doAction(const QString&) override {}
};

QAccessibleInterface* fieldFactory(const QString& className, QObject* object) {
  if (!object || !object->isWidgetType())
    return nullptr;
  if (className == QLatin1String("QComboBox"))
    return new FieldComboAccessible(static_cast<QComboBox*>(object));
  if (object->property(kRowLabel).toBool() && qobject_cast<QAbstractButton*>(object))
    return new RowLabelAccessible(static_cast<QWidget*>(object));
  return nullptr;
}

}  // namespace

void installAccessibleFields() {
  static const bool installed = [] {
    QAccessible::installFactory(fieldFactory);
    return true;
  }();
  Q_UNUSED(installed);
}

void setAnnouncedText(QLabel* label, const QString& text) {
  if (label->text() == text)
    return;
  label->setText(text);  // the toolkit announces the new name itself
  QAccessibleValueChangeEvent changed(label, text);
  QAccessible::updateAccessibility(&changed);
}

void selectAnnouncedEntry(QComboBox* box, int index) {
  box->setCurrentIndex(index);
  // The list keeps its own selection until it opens; a screen reader reads the box's selected
  // item from it. Selecting there announces the item as selected (the list's own events).
  if (QAbstractItemView* view = box->view(); view && view->selectionModel()) {
    const QModelIndex entry =
        box->model()->index(box->currentIndex(), box->modelColumn(), box->rootModelIndex());
    if (entry.isValid())
      view->selectionModel()->setCurrentIndex(entry, QItemSelectionModel::ClearAndSelect);
    else
      view->selectionModel()->clear();
  }
  // The box announces its new value itself, also while its signals are held back.
}

}  // namespace vantari
