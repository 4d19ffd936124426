/*
 * Exposes a TCustomBoxList to Qt's accessibility framework as a list whose children are its lines.
 * A factory, installed once, gives Qt a BoxListAccessible for any object that is a TCustomBoxList.
 * That interface creates a BoxListLine for a line only when Qt first asks for it, registers it
 * with QAccessible, and keeps its id by zero-based index so later requests get the same object.
 * Each line holds a guarded pointer to the list and its number from 1, and reads text, geometry
 * and state from the list on each call. Registered line ids are released when the list's interface
 * is destroyed.
 */
#include "controls/boxlistaccessible.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QHash>
#include <QPointer>
#include <QWidget>
#include <QWindow>

#include "controls/boxlist.h"

namespace vantari {

namespace {

// One line of a box list.
class BoxListLine : public QAccessibleInterface, public QAccessibleActionInterface {
 public:
  BoxListLine(TCustomBoxList* list, int item) : list_(list), item_(item) {}

  // A line stays valid only while the list exists and still has at least item_ lines. Once the
  // list is destroyed the QPointer reads null, and the methods below return empty or invalid
  // answers.
  bool isValid() const override { return list_ && item_ <= list_->Items().size(); }
  QObject* object() const override { return nullptr; }
  QWindow* window() const override { return list_ ? list_->window()->windowHandle() : nullptr; }
  QAccessibleInterface* parent() const override {
    return list_ ? QAccessible::queryAccessibleInterface(list_.data()) : nullptr;
  }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  QAccessibleInterface* focusChild() const override { return nullptr; }

  QString text(QAccessible::Text t) const override {
    if (!isValid())
      return {};
    switch (t) {
      case QAccessible::Name:
        // item_ counts from 1, hence the -1.
        return list_->Items().at(item_ - 1);
      case QAccessible::Description:
        return list_->Description(item_);
      default:
        return {};
    }
  }
  void setText(QAccessible::Text, const QString&) override {}

  QRect rect() const override {
    if (!isValid())
      return {};
    // ItemRect is in the list's coordinates as of the last paint, but Qt wants screen coordinates,
    // so the top-left corner is mapped. A line that was not laid out gives an empty rectangle.
    const QRect r = list_->ItemRect(item_);
    return r.isEmpty() ? QRect() : QRect(list_->mapToGlobal(r.topLeft()), r.size());
  }
  QAccessible::Role role() const override { return QAccessible::ListItem; }
  QAccessible::State state() const override {
    QAccessible::State s;
    if (!isValid()) {
      s.invalid = true;
      return s;
    }
    s.selectable = true;
    s.focusable = true;
    s.readOnly = true;
    const bool current = list_->CurentItem() == item_;
    s.selected = current;
    s.focused = current && list_->hasFocus();
    // A line that was never laid out has an empty rectangle, which intersects nothing, so it
    // counts as offscreen.
    s.offscreen = !list_->rect().intersects(list_->ItemRect(item_));
    s.disabled = !list_->isEnabled();
    return s;
  }

  void* interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::ActionInterface)
      return static_cast<QAccessibleActionInterface*>(this);
    return nullptr;
  }
  QStringList actionNames() const override { return {pressAction(), setFocusAction()}; }
  // Set-focus first gives the list the keyboard and then, like press, makes the line current
  // through ClickItem. On a disabled list neither action does anything.
  void doAction(const QString& name) override {
    if (!isValid() || !list_->isEnabled())
      return;
    if (name == setFocusAction())
      list_->setFocus(Qt::OtherFocusReason);
    if (name == pressAction() || name == setFocusAction())
      list_->ClickItem(item_);
  }
  QStringList keyBindingsForAction(const QString&) const override { return {}; }

 private:
  QPointer<TCustomBoxList> list_;
  int item_;  // from 1
};

// The box list: a list whose children are its lines.
class BoxListAccessible : public QAccessibleWidget {
 public:
  explicit BoxListAccessible(TCustomBoxList* list) : QAccessibleWidget(list, QAccessible::List) {}
  ~BoxListAccessible() override {
    // Registered interfaces are owned by QAccessible's registry, so they are released by id rather
    // than deleted.
    for (QAccessible::Id id : std::as_const(lines_))
      QAccessible::deleteAccessibleInterface(id);
  }

  int childCount() const override { return int(list()->Items().size()); }
  QAccessibleInterface* child(int index) const override {
    if (index < 0 || index >= childCount())
      return nullptr;
    if (const auto it = lines_.constFind(index); it != lines_.cend())
      return QAccessible::accessibleInterface(*it);
    auto* line = new BoxListLine(list(), index + 1);
    lines_.insert(index, QAccessible::registerAccessibleInterface(line));
    return line;
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    for (auto it = lines_.cbegin(); it != lines_.cend(); ++it) {
      if (QAccessible::accessibleInterface(it.value()) == child)
        return it.key() < childCount() ? it.key() : -1;
    }
    return -1;
  }
  QAccessibleInterface* childAt(int x, int y) const override {
    // Qt passes screen coordinates, while ItemAt takes the control's. An ItemAt result of 0 means
    // no line.
    const int item = list()->ItemAt(list()->mapFromGlobal(QPoint(x, y)));
    return item > 0 ? child(item - 1) : nullptr;
  }
  QAccessibleInterface* focusChild() const override {
    // A CurentItem of 0 means no line is current.
    if (list()->hasFocus() && list()->CurentItem() >= 1)
      return child(list()->CurentItem() - 1);
    return nullptr;
  }

 private:
  TCustomBoxList* list() const { return static_cast<TCustomBoxList*>(widget()); }
  mutable QHash<int, QAccessible::Id> lines_;
};

// Qt asks this for objects whose interface it needs. Any object that is not a box list gets null.
QAccessibleInterface* boxListFactory(const QString&, QObject* object) {
  if (auto* list = qobject_cast<TCustomBoxList*>(object))
    return new BoxListAccessible(list);
  return nullptr;
}

}  // namespace

void installBoxListAccessibility() {
  // The static local is initialised once, so later calls do not install the factory again.
  static const bool installed = [] {
    QAccessible::installFactory(boxListFactory);
    return true;
  }();
  (void)installed;
}

}  // namespace vantari
