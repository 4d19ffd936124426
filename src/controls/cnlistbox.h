#pragma once

#include <QColor>
#include <QElapsedTimer>
#include <QListView>
#include <QPoint>

#include "controls/entrylistmodel.h"

namespace vantari {

// The program's owner-drawn list box of turnpoint entries: single selection, fixed item height,
// fixed-pitch font, automatic drag start, type-ahead. Used for the turnpoint list, the pilot's
// selection and the home field.
class CnListBox : public QListView {
  Q_OBJECT
 public:
  // Entry height for the 13-pixel font; it follows the font when the windows are scaled.
  static constexpr int kItemHeight = 23;
  static constexpr int kFontPixels = 13;
  static constexpr int kTypeAheadDelayMs = 2000;

  explicit CnListBox(QWidget* parent = nullptr);

  int count() const { return int(model_.texts().size()); }
  // The height of an entry for the list's font.
  int itemHeight() const;
  const QStringList& items() const { return model_.texts(); }
  QString item(int index) const;
  // Replaces every entry at once (sorted when sorting is on).
  void setItems(const QStringList& texts);
  void clear() { setItems({}); }
  void addItem(const QString& text);
  void insertItem(int index, const QString& text);
  void removeItem(int index);
  void setItem(int index, const QString& text);

  // Index of the selected entry, -1 when none.
  int itemIndex() const;
  void setItemIndex(int index);

  // Index of the entry under `pos` (viewport coordinates), -1 when none.
  int itemAtPos(const QPoint& pos) const;

  // "by Code": keeps the entries in the case-ignoring order of their whole text.
  bool sorted() const { return sorted_; }
  void setSorted(bool on);

  // The typed prefix starts afresh with the next character. Every key that types no character
  // (Enter, the arrows, a Ctrl combination) does this; a filter that takes such a key before
  // the list sees it calls it too.
  void resetTypeAhead();

  QColor itemFrameColor() const { return frameColor_; }
  void setItemFrameColor(const QColor& color);

 Q_SIGNALS:
  // Every mouse button press, with the press point in the coordinates of the entries area.
  void mousePressed(Qt::MouseButton button, const QPoint& pos);
  // A list of this kind was dropped on this one at `pos`.
  void dropped(vantari::CnListBox* source, const QPoint& pos);

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void keyboardSearch(const QString& search) override;

 private:
  void startEntryDrag();

  EntryListModel model_;
  bool sorted_ = false;
  QColor frameColor_;
  QPoint pressPos_;
  bool pressOnEntry_ = false;
  QString typeAhead_;
  QElapsedTimer lastKey_;
};

}  // namespace vantari
