/*
 * A dialog that edits AirspaceSettings. It offers a read-only file path that is set through the
 * Dialogs file picker or cleared, one check box per airspace kind, and a spin box for the highest
 * altitude in metres. The constructor builds these widgets from the given settings and keeps the
 * kind boxes in a map keyed by kind key. settings() reads the current state back in the order of
 * airspaceKinds(). Help comes through the optional callback, from the Help button or F1, and the
 * dialog never opens the file itself.
 */
#include "sheet/airspacedialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QSpinBox>
#include <QVBoxLayout>

#include "airspace/airspacekind.h"
#include "platform/dialogs.h"

namespace vantari {

AirspaceDialog::AirspaceDialog(AirspaceSettings settings, Dialogs* dialogs, QString dataDir,
                               std::function<void()> showHelp, QWidget* parent)
    : QDialog(parent), dialogs_(dialogs), dataDir_(std::move(dataDir)) {
  setObjectName(QStringLiteral("AirspaceDialog"));
  setWindowTitle(QStringLiteral("Airspace"));
  // Removing the title-bar help button leaves the Help button and F1 as the only ways to reach
  // help.
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);

  auto* fileLabel = new QLabel(QStringLiteral("Airspace &file:"));
  fileEdit_ = new QLineEdit(settings.file);
  fileEdit_->setObjectName(QStringLiteral("airspaceFileEdit"));
  fileEdit_->setAccessibleName(QStringLiteral("Airspace file"));
  // Read-only, so the path can only come from the file picker or be emptied with No file, never
  // typed in.
  fileEdit_->setReadOnly(true);
  fileLabel->setBuddy(fileEdit_);
  auto* choose = new QPushButton(QStringLiteral("&Choose..."));
  choose->setObjectName(QStringLiteral("chooseAirspaceButton"));
  choose->setAccessibleName(QStringLiteral("Choose airspace file"));
  // Not auto-default, so Enter pressed while this button has focus does not click it and is left
  // to OK.
  choose->setAutoDefault(false);
  auto* none = new QPushButton(QStringLiteral("&No file"));
  none->setObjectName(QStringLiteral("noAirspaceButton"));
  none->setAccessibleName(QStringLiteral("No airspace file"));
  none->setAutoDefault(false);
  auto* fileRow = new QHBoxLayout;
  fileRow->addWidget(fileLabel);
  fileRow->addWidget(fileEdit_, 1);
  fileRow->addWidget(choose);
  fileRow->addWidget(none);

  auto* kindsBox = new QGroupBox(QStringLiteral("Airspace that counts"));
  auto* grid = new QGridLayout(kindsBox);
  const QList<AirspaceKind>& kinds = airspaceKinds();
  for (qsizetype i = 0; i < kinds.size(); ++i) {
    auto* box = new QCheckBox(kinds[i].label);
    box->setObjectName(QStringLiteral("kind_") + kinds[i].key);
    box->setAccessibleName(kinds[i].label);
    // A kind is checked when its key is in the stored list. Stored keys that no kind knows are
    // dropped when settings() rebuilds the list.
    box->setChecked(settings.kinds.contains(kinds[i].key));
    // Nine rows per column: index 8 is the last row of column 0, and index 9 starts column 1 at
    // row 0.
    grid->addWidget(box, int(i % 9), int(i / 9));
    // Keyed by kind key so that settings() can look each box up; a second kind with the same key
    // would replace the first box in the map.
    kinds_.insert(kinds[i].key, box);
  }

  auto* highestLabel = new QLabel(QStringLiteral("&Highest planned altitude:"));
  highest_ = new QSpinBox;
  highest_->setObjectName(QStringLiteral("highestAltitudeSpin"));
  highest_->setAccessibleName(QStringLiteral("Highest planned altitude in metres above sea level"));
  // From 0 to 20000 metres in steps of 100; the spin box clamps a stored value that lies outside
  // this range.
  highest_->setRange(0, 20000);
  highest_->setSingleStep(100);
  highest_->setSuffix(QStringLiteral(" m MSL"));
  highest_->setValue(settings.highestMetres);
  highestLabel->setBuddy(highest_);
  auto* note = new QLabel(QStringLiteral(
      "An airspace whose floor is above this altitude does not count; FL n counts as n x 100 ft, "
      "a floor above ground counts from the ground."));
  note->setWordWrap(true);
  auto* highestRow = new QHBoxLayout;
  highestRow->addWidget(highestLabel);
  highestRow->addWidget(highest_);
  highestRow->addStretch(1);

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel |
                                       QDialogButtonBox::Help);
  buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("okButton"));
  buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("cancelButton"));
  buttons->button(QDialogButtonBox::Help)->setObjectName(QStringLiteral("helpButton"));
  for (QAbstractButton* b : buttons->buttons())
    b->setAccessibleName(b->text().remove(QLatin1Char('&')));

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(fileRow);
  layout->addWidget(kindsBox);
  layout->addLayout(highestRow);
  layout->addWidget(note);
  layout->addWidget(buttons);

  connect(choose, &QPushButton::clicked, this, &AirspaceDialog::chooseFile);
  // No file empties the path, and settings() then hands back an empty file.
  connect(none, &QPushButton::clicked, fileEdit_, &QLineEdit::clear);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  // showHelp may be empty, so it is tested on each call.
  connect(buttons, &QDialogButtonBox::helpRequested, this, [showHelp] {
    if (showHelp)
      showHelp();
  });
  // F1 as in every window of the program.
  auto* f1 = new QShortcut(QKeySequence(Qt::Key_F1), this);
  connect(f1, &QShortcut::activated, this, [showHelp] {
    if (showHelp)
      showHelp();
  });
  choose->setFocus();
}

AirspaceSettings AirspaceDialog::settings() const {
  AirspaceSettings s;
  s.file = fileEdit_->text();
  for (const AirspaceKind& k : airspaceKinds())
    if (kinds_.value(k.key)->isChecked())
      s.kinds.append(k.key);
  s.highestMetres = highest_->value();
  return s;
}

void AirspaceDialog::chooseFile() {
  const QString start =
      fileEdit_->text().isEmpty() ? dataDir_ : QFileInfo(fileEdit_->text()).absolutePath();
  const QString path = dialogs_->openFile(this, QString::fromLatin1(kAirspaceFileFilter), start);
  // A cancelled picker returns an empty path, and the current file is kept.
  if (!path.isEmpty())
    fileEdit_->setText(path);
}

}  // namespace vantari
