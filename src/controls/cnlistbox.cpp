/*
 * Implements CnListBox, a QListView over its own EntryListModel of strings, with single selection,
 * a row height that scales with the font, a frame around the selected row, a drag the class starts
 * itself, and type-ahead search. Entry edits go straight to the model. When sorting is on,
 * setItems and setSorted sort the whole list and addItem inserts where the order holds, while
 * insertItem and setItem leave the order to the caller. A left press on an entry arms the drag, a
 * move past the platform drag distance starts it, and a release disarms it. Drops are accepted
 * only from a CnListBox and are passed on through the dropped signal, without changing the entries
 * here.
 */
#include "controls/cnlistbox.h"

#include <QApplication>
#include <QDrag>
#include <QDragEnterEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QPainter>
#include <QStyledItemDelegate>

#include "controls/focusselect.h"

namespace vantari {

namespace {

// The dragged entry's text travels as UTF-8 under this format, and drag enter requires it.
const char* const kEntryMime = "application/x-vantari-entry";

// Draws each entry at the fixed height, with a frame of the list's frame colour around the
// selected one.
class EntryDelegate : public QStyledItemDelegate {
 public:
  explicit EntryDelegate(CnListBox* list) : QStyledItemDelegate(list), list_(list) {}

  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QSize s = QStyledItemDelegate::sizeHint(option, index);
    // Only the height is overridden, so every row gets itemHeight while the width stays the
    // style's.
    s.setHeight(list_->itemHeight());
    return s;
  }

  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override {
    QStyleOptionViewItem opt(option);
    // Removing the focus state stops the style from drawing a focus rectangle; the frame below
    // marks the selected row instead.
    opt.state &= ~QStyle::State_HasFocus;
    QStyledItemDelegate::paint(painter, opt, index);
    if ((option.state & QStyle::State_Selected) && list_->itemFrameColor().isValid()) {
      painter->save();
      painter->setPen(QPen(list_->itemFrameColor(), 2));
      // The rectangle is inset by 1 so that the 2-pixel pen, centred on the edge, stays inside the
      // row's rectangle.
      painter->drawRect(option.rect.adjusted(1, 1, -1, -1));
      painter->restore();
    }
  }

 private:
  CnListBox* list_;
};

}  // namespace

CnListBox::CnListBox(QWidget* parent) : QListView(parent), model_(this) {
  setModel(&model_);
  setItemDelegate(new EntryDelegate(this));
  setSelectionMode(QAbstractItemView::SingleSelection);
  setUniformItemSizes(true);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setDragEnabled(false);  // drags are started by this class itself
  setDragDropMode(QAbstractItemView::NoDragDrop);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  QFont f(QStringLiteral("Courier New"));
  f.setPixelSize(kFontPixels);
  f.setStyleHint(QFont::TypeWriter);
  // The TypeWriter hint lets a fixed-pitch family stand in when Courier New is absent.
  setFont(f);
  setBackgroundRole(QPalette::Base);
  selectCurrentOnFocus(this);
}

int CnListBox::itemHeight() const {
  const int px = font().pixelSize();
  // Scales 23 by the font size: at 26 px this gives 23*26/13 = 46. A font sized in points reports
  // pixelSize -1, and then the base height is used. The max keeps a tiny font from giving 0.
  return px > 0 ? std::max(1, qRound(double(kItemHeight) * px / kFontPixels)) : kItemHeight;
}

QString CnListBox::item(int index) const {
  // Out of range, including -1 from itemIndex, gives an empty string.
  if (index < 0 || index >= count())
    return {};
  return model_.texts().at(index);
}

void CnListBox::setItems(const QStringList& texts) {
  model_.setTexts(texts);
  if (sorted_)
    model_.sortTexts();
}

void CnListBox::addItem(const QString& text) {
  if (!sorted_) {
    model_.insertText(count(), text);
    return;
  }
  const auto& t = model_.texts();
  // upper_bound puts a new entry after any entries that compare equal to it. It relies on the list
  // already being sorted.
  const auto pos = std::upper_bound(t.begin(), t.end(), text, entryLess);
  model_.insertText(int(pos - t.begin()), text);
}

void CnListBox::insertItem(int index, const QString& text) {
  model_.insertText(index, text);
}

void CnListBox::removeItem(int index) {
  model_.removeText(index);
}

void CnListBox::setItem(int index, const QString& text) {
  model_.setText(index, text);
}

int CnListBox::itemIndex() const {
  const QModelIndexList rows = selectionModel()->selectedRows();
  return rows.isEmpty() ? -1 : rows.constFirst().row();
}

void CnListBox::setItemIndex(int index) {
  if (index < 0 || index >= count()) {
    // Any out-of-range index, -1 included, clears the selection.
    clearSelection();
    return;
  }
  const QModelIndex i = model_.index(index);
  // ClearAndSelect makes the row both the current row and the only selected one.
  selectionModel()->setCurrentIndex(i, QItemSelectionModel::ClearAndSelect);
  scrollTo(i);
}

int CnListBox::itemAtPos(const QPoint& pos) const {
  const QModelIndex i = indexAt(pos);
  return i.isValid() ? i.row() : -1;
}

void CnListBox::setSorted(bool on) {
  sorted_ = on;
  if (on)
    model_.sortTexts();
}

void CnListBox::setItemFrameColor(const QColor& color) {
  frameColor_ = color;
  viewport()->update();
}

void CnListBox::mousePressEvent(QMouseEvent* event) {
  const QPoint pos = event->position().toPoint();
  pressPos_ = pos;
  // The drag is armed only for a left press that lands on an entry.
  pressOnEntry_ = event->button() == Qt::LeftButton && itemAtPos(pos) >= 0;
  // A right click does not change the selection.
  if (event->button() == Qt::LeftButton)
    QListView::mousePressEvent(event);
  // The signal is emitted for every button, after the view has handled a left press.
  Q_EMIT mousePressed(event->button(), pos);
}

void CnListBox::mouseMoveEvent(QMouseEvent* event) {
  // The distance is Manhattan: with a drag distance of 10, moving 6 right and 4 down starts the
  // drag. The flag is cleared first, so one press starts at most one drag.
  if (pressOnEntry_ && (event->buttons() & Qt::LeftButton) &&
      (event->position().toPoint() - pressPos_).manhattanLength() >=
          QApplication::startDragDistance()) {
    pressOnEntry_ = false;
    startEntryDrag();
    return;
  }
  QListView::mouseMoveEvent(event);
}

void CnListBox::mouseReleaseEvent(QMouseEvent* event) {
  pressOnEntry_ = false;
  QListView::mouseReleaseEvent(event);
}

void CnListBox::startEntryDrag() {
  auto* mime = new QMimeData;
  // With no entry selected, the payload is an empty string.
  mime->setData(QString::fromLatin1(kEntryMime), item(itemIndex()).toUtf8());
  auto* drag = new QDrag(this);
  drag->setMimeData(mime);
  // exec returns when the drag ends. Move is the default when the target accepts either move or
  // copy.
  drag->exec(Qt::MoveAction | Qt::CopyAction, Qt::MoveAction);
}

void CnListBox::dragEnterEvent(QDragEnterEvent* event) {
  // Anything dragged from a list of this kind is accepted.
  if (event->mimeData()->hasFormat(QString::fromLatin1(kEntryMime)) &&
      qobject_cast<CnListBox*>(event->source())) {
    event->acceptProposedAction();
  } else {
    event->ignore();
  }
}

void CnListBox::dragMoveEvent(QDragMoveEvent* event) {
  // The format was already checked on enter; a drag ignored there does not get move events.
  if (qobject_cast<CnListBox*>(event->source())) {
    event->acceptProposedAction();
  } else {
    event->ignore();
  }
}

void CnListBox::dropEvent(QDropEvent* event) {
  auto* source = qobject_cast<CnListBox*>(event->source());
  if (!source) {
    event->ignore();
    return;
  }
  event->acceptProposedAction();
  // The entries are not changed here; the receiver decides what the drop does.
  Q_EMIT dropped(source, event->position().toPoint());
}

void CnListBox::resetTypeAhead() {
  typeAhead_.clear();
  // An invalid timer makes the next keyboardSearch start a new prefix, however little time has
  // passed.
  lastKey_.invalidate();
}

void CnListBox::keyPressEvent(QKeyEvent* event) {
  const QString text = event->text();
  // Shift alone still types, for example a capital A. Ctrl, Alt or Meta make the key a non-typing
  // one.
  const bool types =
      !text.isEmpty() && text.at(0).isPrint() &&
      !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
  if (!types)
    resetTypeAhead();
  // The base handler runs for every key and calls keyboardSearch for typing keys.
  QListView::keyPressEvent(event);
}

void CnListBox::keyboardSearch(const QString& search) {
  if (search.isEmpty())
    return;
  // A gap of more than 2000 ms starts a new prefix: A then B within 2 s searches AB, but waiting 3
  // s before B searches B.
  if (!lastKey_.isValid() || lastKey_.elapsed() > kTypeAheadDelayMs)
    typeAhead_.clear();
  lastKey_.restart();
  typeAhead_ += search;
  const QStringList& t = model_.texts();
  for (int i = 0; i < t.size(); ++i) {
    // The first entry in list order that starts with the prefix, ignoring case, is selected. With
    // no match the selection stays and the prefix keeps growing.
    if (t.at(i).startsWith(typeAhead_, Qt::CaseInsensitive)) {
      setItemIndex(i);
      return;
    }
  }
}

}  // namespace vantari
