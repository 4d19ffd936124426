#pragma once

#include <QAbstractListModel>
#include <QStringList>

namespace vantari {

// The texts of a list box, held as one string list so that a whole list of many thousand
// entries is set in one step.
class EntryListModel : public QAbstractListModel {
  Q_OBJECT
 public:
  using QAbstractListModel::QAbstractListModel;

  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;

  const QStringList& texts() const { return texts_; }
  void setTexts(QStringList texts);
  void insertText(int row, const QString& text);
  void removeText(int row);
  void setText(int row, const QString& text);
  void sortTexts();

 private:
  QStringList texts_;
};

// The list order of "by Code": letters compared without regard to case, every other character
// by its code.
bool entryLess(const QString& a, const QString& b);

}  // namespace vantari
