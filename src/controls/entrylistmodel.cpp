/*
 * Keeps list-box texts in one QStringList and tells attached views of each change: a new list or a
 * sort resets the model, an insert or removal reports its one row, and an edit in place reports
 * that row's data as changed. entryLess gives the sort order.
 */
#include "controls/entrylistmodel.h"

#include <algorithm>

namespace vantari {

int EntryListModel::rowCount(const QModelIndex& parent) const {
  // A flat list: only the invisible root has rows.
  return parent.isValid() ? 0 : int(texts_.size());
}

QVariant EntryListModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= texts_.size())
    return {};
  if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole)
    return texts_.at(index.row());
  return {};
}

Qt::ItemFlags EntryListModel::flags(const QModelIndex& index) const {
  if (!index.isValid())
    return Qt::NoItemFlags;
  return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled;
}

void EntryListModel::setTexts(QStringList texts) {
  beginResetModel();
  texts_ = std::move(texts);
  endResetModel();
}

void EntryListModel::insertText(int row, const QString& text) {
  // An out-of-range row is clamped, so -1 inserts at the top and a row past the end appends; in a
  // list of 3, row 7 becomes 3.
  row = std::clamp(row, 0, int(texts_.size()));
  beginInsertRows({}, row, row);
  texts_.insert(row, text);
  endInsertRows();
}

void EntryListModel::removeText(int row) {
  if (row < 0 || row >= texts_.size())
    return;
  beginRemoveRows({}, row, row);
  texts_.removeAt(row);
  endRemoveRows();
}

void EntryListModel::setText(int row, const QString& text) {
  if (row < 0 || row >= texts_.size())
    return;
  texts_[row] = text;
  const QModelIndex i = index(row);
  Q_EMIT dataChanged(i, i);
}

void EntryListModel::sortTexts() {
  beginResetModel();
  // Stable, so texts equal under case folding, such as "abc" and "ABC", keep their earlier order.
  std::stable_sort(texts_.begin(), texts_.end(), entryLess);
  endResetModel();
}

namespace {
inline char16_t foldLetter(QChar c) {
  const char16_t u = c.unicode();
  if (u >= u'A' && u <= u'Z')
    return u + 32;
  if (u < 0x80 || !c.isLetter())
    return u;
  return c.toLower().unicode();
}
}  // namespace

// Folded code units are compared one by one, so "_" (0x5F) sorts before "a" (0x61) but after "Z",
// which folds to "z".
bool entryLess(const QString& a, const QString& b) {
  const qsizetype n = std::min(a.size(), b.size());
  for (qsizetype i = 0; i < n; ++i) {
    const char16_t x = foldLetter(a.at(i));
    const char16_t y = foldLetter(b.at(i));
    if (x != y)
      return x < y;
  }
  return a.size() < b.size();
}

}  // namespace vantari
