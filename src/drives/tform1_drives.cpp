// The target drive list, the medium test and the drive notifications of the main window.
#include <QCoreApplication>
#include <QDir>

#include "app/tform1.h"
#include "controls/accessiblefields.h"
#include "core/error.h"
#include "drives/driveentries.h"
#include "drives/driveicons.h"
#include "drives/drivesystem.h"
#include "drives/drivetooltip.h"
#include "drives/shchangenotify.h"
#include "settings/registryedit.h"
#include "settings/settingnames.h"

namespace vantari {

namespace {

QStringList entryTexts(const QComboBox* list) {
  QStringList texts;
  for (int i = 0; i < list->count(); ++i)
    texts.append(list->itemText(i));
  return texts;
}

// Fills the list from the drives present; the selection is left to the caller.
void fillDriveList(QComboBox* list, const QList<Drive>& drives) {
  const QSignalBlocker block(list);
  list->clear();
  for (const Drive& d : drives) {
    list->addItem(driveIcon(d.volume.kind), driveEntryText(d), QString(d.letter));
    list->setItemData(list->count() - 1, driveToolTip(d), Qt::ToolTipRole);
    list->setItemData(list->count() - 1, driveDescription(d), Qt::AccessibleDescriptionRole);
  }
  list->setCurrentIndex(-1);
  list->setToolTip(QString());
}

// Selects the entry equal to `value` without regard to case; none (empty text) when none is.
// Assistive tools see the entry selected as after a pick.
void selectEntry(QComboBox* list, const QString& value) {
  selectAnnouncedEntry(list, findDriveEntry(entryTexts(list), value));
}

}  // namespace

void TForm1::connectDrives() {
  // The closed list tells which volume its chosen entry is, as the open list does per entry.
  connect(DriveComboBox1, &QComboBox::currentIndexChanged, this, [this](int index) {
    DriveComboBox1->setToolTip(DriveComboBox1->itemData(index, Qt::ToolTipRole).toString());
  });
  const QList<Drive> present = drives().drives();
  fillDriveList(DriveComboBox1, present);
  DriveComboBox1->setCurrentIndex(driveOfFolder(present, QDir::currentPath()));

  SHChangeNotify1 = new TSHChangeNotify(this, drives());
  SHChangeNotify1->setHardDriveOnly(false);
  SHChangeNotify1->OnDriveAdd = [this](QObject*, quint32 Flags, const QString& Path1) {
    guarded([&] { SHChangeNotify1DriveAdd(Flags, Path1); });
  };
  SHChangeNotify1->OnDriveRemoved = [this](QObject*, quint32 Flags, const QString& Path1) {
    guarded([&] { SHChangeNotify1DriveRemoved(Flags, Path1); });
  };
}

bool TForm1::DiskInDrive(QChar Drive) {
  const std::optional<QChar> letter = driveLetterOf(Drive);
  if (!letter)
    throw VantariError(QStringLiteral("Not a valid drive ID"));
  // No system dialog can come up here: a drive without a medium just fails the query.
  return drives().hasMedium(*letter);
}

void TForm1::restoreDefaultDrive() {
  try {
    const QString value = RegistryEdit1->ReadString(settingname::kSdDrive, QString());
    atStart_.sdDrive = value;
    QCoreApplication::processEvents();
    selectEntry(DriveComboBox1, value);
  } catch (const RegistryError&) {
    // The list keeps the drive of the current folder.
  }
  SHChangeNotify1->Execute();
  QCoreApplication::processEvents();
}

namespace {

// After a drive came or went: the list as the drives are now, then the default drive selected
// if it is present, else nothing. Pending events run in between, so a later notification may
// be handled before this one ends; the last to end decides the selection.
void driveChanged(TForm1& form, bool added) {
  QComboBox* list = form.DriveComboBox1;
  const QString selected = list->currentText();
  fillDriveList(list, form.drives().drives());
  if (!selected.isEmpty())
    selectAnnouncedEntry(list,
                         list->findText(selected, Qt::MatchFixedString | Qt::MatchCaseSensitive));
  QCoreApplication::processEvents();
  QString value;
  try {
    value = form.RegistryEdit1->ReadString(settingname::kSdDrive, QString());
  } catch (const RegistryError&) {
    value.clear();
  }
  if (added)
    QCoreApplication::processEvents();
  selectEntry(list, value);
}

}  // namespace

void TForm1::SHChangeNotify1DriveAdd(quint32, const QString&) {
  driveChanged(*this, true);
}

void TForm1::SHChangeNotify1DriveRemoved(quint32, const QString&) {
  driveChanged(*this, false);
}

}  // namespace vantari
