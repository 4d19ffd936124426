/*
 * A list widget that lays out and paints its text lines itself into an off-screen image, then
 * copies that image onto the control. Paint fills FPos with each line's bottom edge, and that
 * table is shared by everything after it: hit tests, item rectangles, keeping the current line in
 * view, and line-by-line scrolling. Vertical scrolling is a pending FScroll that the next Paint
 * adds to FTop. Sideways scrolling is FShift, kept within the widest measured line. Setters either
 * relay out at once through Paint or mark the widget dirty for paintEvent. Key, mouse and wheel
 * handlers move the current line (1-based, 0 for none) and report the change to assistive tools as
 * child events.
 */
#include "controls/boxlist.h"

#include <QAccessible>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>
#include <QWheelEvent>
#include <algorithm>
#include <cstdlib>
#include <limits>

#include "controls/boxlistaccessible.h"
#include "core/codepage.h"

namespace vantari {

namespace {

// Positions are 32-bit; sums of very long lists saturate instead of overflowing.
qint32 saturate(qint64 v) {
  // Clamping in 64 bits: for example, 2147483647 + 10 computed as qint64 is 2147483657, which is
  // clamped back to 2147483647 instead of wrapping to a negative position.
  constexpr qint64 lo = std::numeric_limits<qint32>::min();
  constexpr qint64 hi = std::numeric_limits<qint32>::max();
  return qint32(std::clamp(v, lo, hi));
}

}  // namespace

// FPos starts with kPosTableSize zeros; Paint enlarges it when a list has more lines than that.
TCustomBoxList::TCustomBoxList(QWidget* owner)
    : QWidget(owner), FSelection(Qt::blue), FBackground(Qt::white), FPos(kPosTableSize, 0) {
  resize(140, 150);
  QFont f = font();
  f.setBold(true);
  setFont(f);
  // The control paints its whole area itself.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setAutoFillBackground(false);
  // The text colour is the font's colour whatever the background role.
  setForegroundRole(QPalette::WindowText);
  // Reached with Tab and by a click; the keys move the current line.
  setFocusPolicy(Qt::StrongFocus);
  installBoxListAccessibility();
}

TCustomBoxList::~TCustomBoxList() = default;

QColor TCustomBoxList::Color() const {
  return palette().color(QPalette::Normal, backgroundRole());
}

void TCustomBoxList::setColor(const QColor& Value) {
  QPalette p = palette();
  p.setColor(backgroundRole(), Value);
  setPalette(p);
}

// Indexes outside the table read as 0, and SetPos ignores them.
int TCustomBoxList::GetPos(int Index) const {
  if (Index < 0 || std::size_t(Index) >= FPos.size())
    return 0;
  return FPos[std::size_t(Index)];
}

void TCustomBoxList::SetPos(int Index, int Value) {
  if (Index < 0 || std::size_t(Index) >= FPos.size())
    return;
  FPos[std::size_t(Index)] = Value;
}

// The cap keeps count + 1 within int, so FPos sizing and the `i <= count` loops in Paint cannot
// overflow.
int TCustomBoxList::LineCount() const {
  return int(std::min<qsizetype>(FItems.size(), std::numeric_limits<int>::max() - 1));
}

// Readers of FPos use this count so that lines added since the last Paint are never looked up at
// stale or missing positions; the table's size minus one is the last bottom it can hold.
int TCustomBoxList::LaidOutCount() const {
  return std::min({laidOut_, int(FPos.size()) - 1, LineCount()});
}

// These setters relayout and repaint at once; the alignment and wrap setters below only mark the
// list dirty, and skip equal values.
void TCustomBoxList::setNumbers(bool Value) {
  FNumbers = Value;
  Paint();
}

void TCustomBoxList::setMargin(int Value) {
  FMargin = Value;
  Paint();
}

void TCustomBoxList::setSpacing(int Value) {
  FSpacing = std::max(Value, 0);
  Paint();
}

void TCustomBoxList::setSelection(const QColor& Value) {
  FSelection = Value;
  Paint();
}

void TCustomBoxList::setBackground(const QColor& Value) {
  FBackground = Value;
  Paint();
}

void TCustomBoxList::setSelTransparent(bool Value) {
  FSelTransparent = Value;
  Paint();
}

void TCustomBoxList::setImage(const QImage& Value) {
  FBitMap = Value;
  Paint();
}

// A list passed back as its own FItems is not copied onto itself; assistive tools are told the
// children changed.
void TCustomBoxList::setItems(const QStringList& Value) {
  if (&Value != &FItems)
    FItems = Value;
  Paint();
  NotifyItemsChanged();
}

void TCustomBoxList::setAlignItems(TAlignment Value) {
  if (Value == FAlignment)
    return;
  FAlignment = Value;
  InvalidateLater();
}

void TCustomBoxList::setWordWrap(bool Value) {
  if (Value == FWordWrap)
    return;
  FWordWrap = Value;
  InvalidateLater();
}

// dirty_ makes the next paintEvent run Paint before it draws.
void TCustomBoxList::InvalidateLater() {
  dirty_ = true;
  update();
}

// Back to the first line, no sideways shift and no current line.
void TCustomBoxList::Display() {
  FTop = 0;
  FScroll = 0;
  FShift = 0;
  FCurentItem = 0;
  Paint();
  NotifyItemsChanged();
}

void TCustomBoxList::Paint() {
  dirty_ = false;
  const int w = width();
  const int h = ListHeight();

  // 1. The off-screen picture of the list area.
  const qreal dpr = devicePixelRatioF();
  // The image is sized in device pixels but drawn in logical ones: a 100x50 list at ratio 1.5 gets
  // a 150x75 image.
  QImage bitmap;
  if (w > 0 && h > 0) {
    bitmap = QImage(QSize(qRound(w * dpr), qRound(h * dpr)), QImage::Format_ARGB32_Premultiplied);
    bitmap.setDevicePixelRatio(dpr);
  }
  QPainter canvas;
  if (!bitmap.isNull())
    canvas.begin(&bitmap);

  // 2. Background: the colour, or the lower part of the picture.
  if (canvas.isActive()) {
    canvas.fillRect(QRect(0, 0, w, h), Color());
    if (!FBitMap.isNull()) {
      // The bottom h rows of the picture fill the area from the top. A picture only 30 rows high
      // in a 50-row list gives a source top of -20; its 30 rows are drawn at y 20, so it sits on
      // the bottom edge.
      const QRect source(0, FBitMap.height() - h, w, h);
      const QRect available = source & FBitMap.rect();
      if (!available.isEmpty())
        canvas.drawImage(available.topLeft() - source.topLeft(), FBitMap, available);
    }
    canvas.setFont(font());
  }

  // 3. The line rectangle.
  const int left = FMargin;
  const int right = saturate(qint64(w) - FMargin);
  // The pending scroll is applied once here and cleared.
  FTop = saturate(qint64(FTop) + FScroll);
  FScroll = 0;
  qint32 top = FTop;
  const int count = LineCount();
  if (FPos.size() < std::size_t(count) + 1)
    FPos.resize(std::size_t(count) + 1, 0);
  FPos[0] = top;

  // Without an image (zero width or height), lines are still measured against the widget, so FPos
  // stays usable.
  const QFontMetrics metrics =
      canvas.isActive() ? QFontMetrics(font(), &bitmap) : QFontMetrics(font(), this);
  int align = Qt::AlignTop;
  switch (FAlignment) {
    case taLeftJustify:
      align |= Qt::AlignLeft;
      break;
    case taRightJustify:
      align |= Qt::AlignRight;
      break;
    case taCenter:
      align |= Qt::AlignHCenter;
      break;
  }
  const int wrap = FWordWrap ? int(Qt::TextWordWrap) : 0;
  const int textWidth = saturate(std::max<qint64>(qint64(right) - left, 1));
  const int shift = Sideways() ? FShift : 0;
  qint32 widest = 0;
  const int bandWidth = saturate(qint64(w) - 2 * qint64(FMargin));
  const QColor fontColor = palette().color(QPalette::Normal, foregroundRole());
  const bool highlight = isEnabled();

  // 4. Each line: measure, draw, store its bottom.
  for (int i = 1; i <= count; ++i) {
    QString text = FItems.at(i - 1);
    if (FNumbers)
      text.prepend(QString::number(i) + QStringLiteral(". "));
    // The line number counts towards kMaxLineChars.
    if (text.size() > kMaxLineChars)
      text.truncate(kMaxLineChars);
    text = codepage::toAnsi(text);

    // An empty line is as high as a line with one blank.
    const QRect bounds = metrics.boundingRect(QRect(left, 0, textWidth, 0), align | wrap,
                                              text.isEmpty() ? QStringLiteral(" ") : text);
    const int textHeight = bounds.height();
    widest = std::max(widest, qint32(bounds.width()));
    const qint32 bottom = saturate(qint64(top) + textHeight);

    // Lines wholly outside the picture are laid out but not drawn.
    if (canvas.isActive() && bottom > 0 && top < h) {
      const QRect r(saturate(qint64(left) - shift), top, textWidth, textHeight);
      // The current line is highlighted only while the widget is enabled. Its band spans margin to
      // margin, ignoring the sideways shift.
      if (i == FCurentItem && highlight) {
        if (!FSelTransparent)
          canvas.fillRect(QRect(FMargin, top, bandWidth, textHeight), FBackground);
        canvas.setPen(FSelection);
      } else {
        canvas.setPen(fontColor);
      }
      canvas.drawText(r, align | wrap | Qt::TextDontClip, text);
    }
    // Spacing follows every line, the last included, so FPos[count] lies below the last line's
    // gap.
    FPos[std::size_t(i)] = saturate(qint64(bottom) + FSpacing);
    top = FPos[std::size_t(i)];
  }
  laidOut_ = count;
  FWidest = widest;
  if (canvas.isActive())
    canvas.end();

  // 5. Does the list reach beyond an edge?
  FDown = FPos[std::size_t(count)] > h;
  FUp = FTop < 0;

  // 6. Copy the picture onto the control.
  frame_ = bitmap;
  // Inside paintEvent the new image is drawn directly; calling repaint from there would recurse.
  if (!inPaintEvent_ && isVisible())
    repaint();

  // 7.
  if (FOnChange)
    FOnChange(this);
}

// A dirty list, or one whose image no longer matches the list's size, is laid out again before
// drawing. The FTopPos band above the list is filled with the background colour.
void TCustomBoxList::paintEvent(QPaintEvent*) {
  inPaintEvent_ = true;
  const QSize listSize(width(), std::max(ListHeight(), 0));
  // A new size is laid out anew.
  const QSize frameSize = frame_.isNull() ? QSize(0, 0) : frame_.deviceIndependentSize().toSize();
  if (dirty_ || frameSize != listSize)
    Paint();
  inPaintEvent_ = false;

  QPainter p(this);
  if (FTopPos > 0)
    p.fillRect(QRect(0, 0, width(), FTopPos), Color());
  if (!frame_.isNull())
    p.drawImage(QPoint(0, FTopPos), frame_);
  // Where the keys go: a frame along the edge in the highlight colour.
  if (hasFocus()) {
    p.setPen(QPen(palette().color(QPalette::Highlight), 2));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
  }
}

// FPos values are relative to the list, so FTopPos is added. With height 100, FTopPos 0 and the
// current bottom at 130, FScroll becomes -30. A line above the top is then brought to 0; for a
// line taller than the view, this second rule wins.
void TCustomBoxList::MakeCurrentVisible() {
  const int cur = FCurentItem;
  if (cur >= 1 && cur <= LaidOutCount()) {
    const std::size_t c = std::size_t(cur);
    if (qint64(FPos[c]) + FTopPos > height())
      FScroll = saturate(qint64(height()) - FPos[c] - FTopPos);
    if (FPos[c - 1] < 0)
      FScroll = saturate(-qint64(FPos[c - 1]));
  }
  Paint();
}

// From no current line (0, or negative), the first line becomes current.
void TCustomBoxList::MoveDown() {
  if (!isEnabled())
    return;
  if (FCurentItem >= LineCount())
    return;
  FCurentItem = std::max(FCurentItem, 0) + 1;
  MakeCurrentVisible();
  NotifyCurrent();
}

void TCustomBoxList::MoveUp() {
  if (!isEnabled())
    return;
  if (FCurentItem == 1)
    return;
  const int count = LineCount();
  if (FCurentItem <= 0 || FCurentItem > count)
    FCurentItem = count;
  else
    FCurentItem = FCurentItem - 1;
  MakeCurrentVisible();
  NotifyCurrent();
}

// Scanning from the end finds the lowest boundary above the top edge and puts it at 0. With FPos
// {-40, -20, 0, ...}, FScroll is 20, which reveals one line.
void TCustomBoxList::ScrollUp() {
  if (!FUp)
    return;
  for (int k = LaidOutCount(); k >= 0; --k) {
    if (FPos[std::size_t(k)] < 0) {
      FScroll = saturate(-qint64(FPos[std::size_t(k)]));
      Paint();
      return;
    }
  }
}

// The first boundary below the list's bottom is aligned with that bottom edge, revealing the next
// line.
void TCustomBoxList::ScrollDown() {
  if (!FDown)
    return;
  const int h = ListHeight();
  const int count = LaidOutCount();
  for (int k = 1; k <= count; ++k) {
    if (FPos[std::size_t(k)] > h) {
      FScroll = saturate(qint64(h) - FPos[std::size_t(k)]);
      Paint();
      return;
    }
  }
}

int TCustomBoxList::TextWidth() const {
  return saturate(std::max<qint64>(qint64(width()) - 2 * qint64(FMargin), 1));
}

bool TCustomBoxList::Right() const {
  return Sideways() && qint64(FShift) + TextWidth() < FWidest;
}

// The shift is kept within 0 and widest minus text width: widest 300 and text width 120 allow at
// most 180. When Sideways() is false, it is always 0.
void TCustomBoxList::ShiftTo(qint64 shift) {
  const qint64 most = std::max<qint64>(qint64(FWidest) - TextWidth(), 0);
  FShift = saturate(std::clamp<qint64>(shift, 0, Sideways() ? most : 0));
  Paint();
}

// Each step is eight average character widths.
void TCustomBoxList::ScrollLeft() {
  if (Left())
    ShiftTo(qint64(FShift) - 8 * QFontMetrics(font(), this).averageCharWidth());
}

void TCustomBoxList::ScrollRight() {
  if (Right())
    ShiftTo(qint64(FShift) + 8 * QFontMetrics(font(), this).averageCharWidth());
}

// ItemAt gets the raw Y because it subtracts FTopPos itself; the signal carries y relative to the
// list. A press on no line keeps the current line.
void TCustomBoxList::MouseDown(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y) {
  const int y = Y - FTopPos;
  const int hit = ItemAt(QPoint(X, Y));
  if (hit > 0)
    FCurentItem = hit;
  MakeCurrentVisible();
  if (hit > 0)
    NotifyCurrent();
  Q_EMIT mouseDown(Button, Shift, X, y);
}

// Line i covers FPos[i-1] up to, but not including, FPos[i], so its spacing gap counts as part of
// it. 0 means no line.
int TCustomBoxList::ItemAt(const QPoint& Pos) const {
  const int y = Pos.y() - FTopPos;
  const int count = LaidOutCount();
  for (int i = 1; i <= count; ++i) {
    if (FPos[std::size_t(i) - 1] <= y && y < FPos[std::size_t(i)])
      return i;
  }
  return 0;
}

// Full width, in widget coordinates; an empty rectangle for a line not laid out.
QRect TCustomBoxList::ItemRect(int Item) const {
  if (Item < 1 || Item > LaidOutCount())
    return {};
  const qint64 top = qint64(FPos[std::size_t(Item) - 1]) + FTopPos;
  const qint64 bottom = qint64(FPos[std::size_t(Item)]) + FTopPos;
  return QRect(QPoint(0, saturate(top)), QPoint(width() - 1, saturate(bottom - 1)));
}

void TCustomBoxList::ClickItem(int Item) {
  if (Item < 1 || Item > LineCount())
    return;
  FCurentItem = Item;
  MakeCurrentVisible();
  NotifyCurrent();
  Q_EMIT clicked();
}

// Assistive tools number children from 0, so line i is reported as child i-1.
void TCustomBoxList::NotifyCurrent() {
  if (FCurentItem < 1 || FCurentItem > LineCount())
    return;
  QAccessibleEvent selection(this, QAccessible::Selection);
  selection.setChild(FCurentItem - 1);
  QAccessible::updateAccessibility(&selection);
  if (hasFocus()) {
    QAccessibleEvent focus(this, QAccessible::Focus);
    focus.setChild(FCurentItem - 1);
    QAccessible::updateAccessibility(&focus);
  }
}

void TCustomBoxList::NotifyItemsChanged() {
  QAccessibleEvent reorder(this, QAccessible::ObjectReorder);
  QAccessible::updateAccessibility(&reorder);
}

// Home, End, Enter and Space go through ClickItem, so they also emit clicked; the arrow keys only
// move the current line. Keys not handled here go to the base class and are not accepted.
void TCustomBoxList::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Up:
      MoveUp();
      break;
    case Qt::Key_Down:
      MoveDown();
      break;
    case Qt::Key_Home:
      if (isEnabled())
        ClickItem(1);
      break;
    case Qt::Key_End:
      if (isEnabled())
        ClickItem(LineCount());
      break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
      if (isEnabled())
        ClickItem(FCurentItem >= 1 ? FCurentItem : 1);
      break;
    case Qt::Key_Left:
      ScrollLeft();
      break;
    case Qt::Key_Right:
      ScrollRight();
      break;
    default:
      QWidget::keyPressEvent(event);
      return;
  }
  event->accept();
}

// With Shift held, vertical turns become sideways. Each wheel event scrolls one step whatever its
// size; a positive x scrolls left.
void TCustomBoxList::wheelEvent(QWheelEvent* event) {
  QPoint delta = event->angleDelta();
  if (event->modifiers() & Qt::ShiftModifier)
    delta = QPoint(delta.y() != 0 ? delta.y() : delta.x(), 0);
  if (delta.x() != 0 && std::abs(delta.x()) >= std::abs(delta.y())) {
    if (delta.x() > 0)
      ScrollLeft();
    else
      ScrollRight();
  } else if (delta.y() > 0) {
    ScrollUp();
  } else if (delta.y() < 0) {
    ScrollDown();
  }
  event->accept();
}

void TCustomBoxList::focusInEvent(QFocusEvent* event) {
  QWidget::focusInEvent(event);
  update();
  NotifyCurrent();
}

void TCustomBoxList::focusOutEvent(QFocusEvent* event) {
  QWidget::focusOutEvent(event);
  update();
}

// The tip belongs to the line's rectangle, so it is hidden once the pointer leaves that line.
// Tooltip events never reach the base class.
bool TCustomBoxList::event(QEvent* event) {
  if (event->type() == QEvent::ToolTip) {
    auto* help = static_cast<QHelpEvent*>(event);
    const int item = ItemAt(help->pos());
    const QString text = Description(item);
    if (item > 0 && !text.isEmpty())
      QToolTip::showText(help->globalPos(), text, this, ItemRect(item));
    else
      QToolTip::hideText();
    return true;
  }
  return QWidget::event(event);
}

void TCustomBoxList::CMFontChanged() {
  InvalidateLater();
}

void TCustomBoxList::mousePressEvent(QMouseEvent* event) {
  const QPoint p = event->position().toPoint();
  MouseDown(event->button(), event->modifiers(), p.x(), p.y());
}

// clicked is emitted on a left release anywhere inside the widget, including below the last line.
void TCustomBoxList::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
    Q_EMIT clicked();
}

// The second press is handled like the first, so it also selects the line under the pointer.
void TCustomBoxList::mouseDoubleClickEvent(QMouseEvent* event) {
  mousePressEvent(event);
  if (event->button() == Qt::LeftButton)
    Q_EMIT doubleClicked();
}

// Colours and the enabled highlight are baked into the image, so these changes require a new
// layout.
void TCustomBoxList::changeEvent(QEvent* event) {
  switch (event->type()) {
    case QEvent::FontChange:
      CMFontChanged();
      break;
    case QEvent::PaletteChange:
    case QEvent::EnabledChange:
      InvalidateLater();
      break;
    default:
      break;
  }
  QWidget::changeEvent(event);
}

}  // namespace vantari
