#pragma once

#include <QColor>
#include <QImage>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <vector>

namespace vantari {

// A list of text lines painted one below the other, with optional line numbers, one
// highlighted current line, an optional background picture, and scrolling by whole lines
// through methods (no scroll bar of its own). Left-aligned lines that are not wrapped scroll
// sideways too, so that a line wider than the list can be read to its end. Each paint lays the
// whole list out into an off-screen picture of the list area and copies it onto the control in
// one step.
class TCustomBoxList : public QWidget {
  Q_OBJECT
 public:
  enum TAlignment { taLeftJustify, taRightJustify, taCenter };
  Q_ENUM(TAlignment)

  using TNotifyEvent = std::function<void(QObject* Sender)>;

  // The position table starts with room for 101 lines and grows for longer lists.
  static constexpr int kPosTableSize = 102;
  // A drawn line, with its number, is cut to this many characters.
  static constexpr int kMaxLineChars = 2000;

  explicit TCustomBoxList(QWidget* owner = nullptr);
  ~TCustomBoxList() override;

  // Shows the list from its first line with nothing highlighted.
  void Display();
  // The next (previous) line becomes current and is scrolled into view.
  void MoveDown();
  void MoveUp();
  // Scroll by one line towards the start (end) of the list.
  void ScrollUp();
  void ScrollDown();
  // Scroll sideways by a few characters towards the start (end) of the lines.
  void ScrollLeft();
  void ScrollRight();
  // Whether the lines can scroll sideways towards their start (end), as of the last paint.
  bool Left() const { return Sideways() && FShift > 0; }
  bool Right() const;
  // How far the lines are scrolled sideways, and the width of the widest line, in pixels.
  int HorizontalShift() const { return FShift; }
  int WidestLine() const { return FWidest; }

  // Makes line `Item` (from 1) current and scrolls it into view, as a click on it does, and
  // reports the click. Out of range: nothing happens.
  void ClickItem(int Item);
  // The line a click would make current for a point of the control; 0 for none.
  int ItemAt(const QPoint& Pos) const;
  // Where line `Item` (from 1) lay in the last paint, in the control's coordinates; empty when it
  // was not laid out.
  QRect ItemRect(int Item) const;

  // Entries of the position table; outside the table reads give 0 and writes are ignored.
  int GetPos(int Index) const;
  void SetPos(int Index, int Value);

  // Setters that store the value and paint at once.
  bool Numbers() const { return FNumbers; }
  void setNumbers(bool Value);
  int Margin() const { return FMargin; }
  void setMargin(int Value);
  int Spacing() const { return FSpacing; }
  void setSpacing(int Value);  // below 0 is stored as 0
  QColor Selection() const { return FSelection; }
  void setSelection(const QColor& Value);
  QColor Background() const { return FBackground; }
  void setBackground(const QColor& Value);
  bool SelTransparent() const { return FSelTransparent; }
  void setSelTransparent(bool Value);
  QImage Image() const { return FBitMap; }
  void setImage(const QImage& Value);
  // The lines. Changing them through this reference does not paint; call Display afterwards.
  QStringList& Items() { return FItems; }
  const QStringList& Items() const { return FItems; }
  void setItems(const QStringList& Value);
  // What is to be said about each line, beside Items: the line's tooltip and accessible
  // description. Missing or empty: nothing.
  QStringList& Descriptions() { return FDescriptions; }
  const QStringList& Descriptions() const { return FDescriptions; }
  QString Description(int Item) const { return FDescriptions.value(Item - 1); }

  // Setters that store a changed value and ask for a repaint later.
  TAlignment AlignItems() const { return FAlignment; }
  void setAlignItems(TAlignment Value);
  bool WordWrap() const { return FWordWrap; }
  void setWordWrap(bool Value);

  // Read and written directly, without painting.
  int CurentItem() const { return FCurentItem; }
  void setCurentItem(int Value) { FCurentItem = Value; }
  bool Up() const { return FUp; }
  void setUp(bool Value) { FUp = Value; }
  bool Down() const { return FDown; }
  void setDown(bool Value) { FDown = Value; }
  int TopPos() const { return FTopPos; }
  void setTopPos(int Value) { FTopPos = Value; }

  // The control's colour (the list's background when there is no picture): the palette colour
  // of its background role.
  QColor Color() const;
  void setColor(const QColor& Value);

  // Called at the end of every paint.
  TNotifyEvent OnChange() const { return FOnChange; }
  void setOnChange(TNotifyEvent Value) { FOnChange = std::move(Value); }

  // The off-screen picture of the list area made by the last paint.
  const QImage& lastFrame() const { return frame_; }

 Q_SIGNALS:
  // A mouse button went down; Y is relative to the list area.
  void mouseDown(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y);
  void clicked();
  void doubleClicked();

 protected:
  // Lays the list out, draws it off-screen and copies it onto the control.
  virtual void Paint();
  virtual void MouseDown(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y);
  virtual void CMFontChanged();

  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void changeEvent(QEvent* event) override;
  // Up and Down move the current line, Home and End go to the first and last, Enter and Space
  // do what a click on the current line does (on line 1 when none is current); Left and Right
  // scroll sideways.
  void keyPressEvent(QKeyEvent* event) override;
  // The wheel scrolls by lines, sideways when turned sideways or with Shift held.
  void wheelEvent(QWheelEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  bool event(QEvent* event) override;

 private:
  // Scrolls so that the current line is inside the list area, then paints.
  void MakeCurrentVisible();
  // Tells assistive technology which line is current, and that the lines changed.
  void NotifyCurrent();
  void NotifyItemsChanged();
  // Asks for a paint at the next screen update.
  void InvalidateLater();
  int ListHeight() const { return height() - FTopPos; }
  // The width the lines are laid out in, and whether they may scroll sideways.
  int TextWidth() const;
  bool Sideways() const { return !FWordWrap && FAlignment == taLeftJustify; }
  // Sets the sideways shift within what the widest line allows, then paints.
  void ShiftTo(qint64 shift);
  int LineCount() const;
  // Number of lines whose positions the last paint stored.
  int LaidOutCount() const;

  TNotifyEvent FOnChange;
  QImage FBitMap;
  bool FNumbers = true;
  bool FSelTransparent = false;
  bool FWordWrap = false;
  bool FDown = false;
  bool FUp = false;
  TAlignment FAlignment = taLeftJustify;
  qint32 FTop = 0;
  qint32 FMargin = 0;
  qint32 FTopPos = 0;
  qint32 FScroll = 0;
  qint32 FCurentItem = 0;
  qint32 FSpacing = 0;
  qint32 FShift = 0;   // sideways, in pixels
  qint32 FWidest = 0;  // the widest line of the last paint, in pixels
  QColor FSelection;
  QColor FBackground;
  QStringList FItems;
  QStringList FDescriptions;
  std::vector<qint32> FPos;

  QImage frame_;
  int laidOut_ = 0;
  bool dirty_ = true;
  bool inPaintEvent_ = false;
};

// The box list as placed on a window: the properties of TCustomBoxList for form design.
class TBoxList : public TCustomBoxList {
  Q_OBJECT
  Q_PROPERTY(int CurentItem READ CurentItem WRITE setCurentItem)
  Q_PROPERTY(bool SelTransparent READ SelTransparent WRITE setSelTransparent)
  Q_PROPERTY(int Spacing READ Spacing WRITE setSpacing)
  Q_PROPERTY(bool Numbers READ Numbers WRITE setNumbers)
  Q_PROPERTY(int Margin READ Margin WRITE setMargin)
  Q_PROPERTY(QColor Selection READ Selection WRITE setSelection)
  Q_PROPERTY(QImage Image READ Image WRITE setImage)
  Q_PROPERTY(QColor Background READ Background WRITE setBackground)
  Q_PROPERTY(QStringList Items READ Items WRITE setItems)
  Q_PROPERTY(vantari::TCustomBoxList::TAlignment AlignItems READ AlignItems WRITE setAlignItems)
  Q_PROPERTY(bool WordWrap READ WordWrap WRITE setWordWrap)
  Q_PROPERTY(QColor Color READ Color WRITE setColor)
 public:
  using TCustomBoxList::TCustomBoxList;
};

}  // namespace vantari
