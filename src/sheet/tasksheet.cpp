/*
 * A dialog that shows the pilot's task sheet and writes it out. It computes SheetContent once from
 * the seam's task, CUP lines and pilot, and shows the legs and points in tables beside a QR code.
 * Saving as XCTrack, XCSoar, CUP or PDF goes through saveAs, which asks for a path, turns away the
 * CUP file in use and writes atomically. PDF and print paint content_, whose airspace lines stay
 * in step with the AirspaceSection through its linesChanged signal. The airspace section and
 * button appear only when the seam gives an airspace source.
 */
#include "sheet/tasksheet.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QPageSize>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "airspace/airspacesource.h"
#include "app/appearance.h"
#include "app/help.h"
#include "core/textfile.h"
#include "exchange/cupwriter.h"
#include "exchange/tskwriter.h"
#include "exchange/xctskwriter.h"
#include "platform/dialogs.h"
#include "platform/fileidentity.h"
#include "sheet/airspacedialog.h"
#include "sheet/airspaceroute.h"
#include "sheet/airspacesection.h"
#include "sheet/qrimage.h"
#include "sheet/sheetpage.h"

namespace vantari {

namespace {

// About this many pixels a side for the QR code on the screen, in whole pixels a module.
constexpr int kQrTargetPixels = 360;

// A read-only table; the `stretched` columns share the width left by the others, which take the
// width of their contents (also after the window's scaling changes the font).
QTableWidget* makeTable(const QString& name, const QString& accessible, const QStringList& headers,
                        const QList<QStringList>& rows, const QList<int>& rightAligned,
                        const QList<int>& stretched) {
  // Created with its row and column counts first, so setItem can fill every cell; a row shorter
  // than the headers gets empty cells through value.
  auto* table = new QTableWidget(int(rows.size()), int(headers.size()));
  table->setObjectName(name);
  table->setAccessibleName(accessible);
  table->setHorizontalHeaderLabels(headers);
  table->verticalHeader()->setVisible(false);
  table->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table->setSelectionBehavior(QAbstractItemView::SelectRows);
  table->setSelectionMode(QAbstractItemView::SingleSelection);
  // Tab leaves the table instead of moving between cells, so the keyboard reaches the buttons.
  table->setTabKeyNavigation(false);
  for (int r = 0; r < rows.size(); ++r) {
    for (int col = 0; col < headers.size(); ++col) {
      auto* item = new QTableWidgetItem(rows.at(r).value(col));
      if (rightAligned.contains(col))
        item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      table->setItem(r, col, item);
    }
  }
  for (int col = 0; col < headers.size(); ++col)
    table->horizontalHeader()->setSectionResizeMode(
        col, stretched.contains(col) ? QHeaderView::Stretch : QHeaderView::ResizeToContents);
  // Makes the first cell current, so the table has a row to read when it gets focus; an empty
  // table has none.
  if (table->rowCount() > 0)
    table->setCurrentCell(0, 0);
  return table;
}

QPushButton* makeButton(const QString& name, const QString& text, const QString& accessible) {
  auto* button = new QPushButton(text);
  button->setObjectName(name);
  button->setAccessibleName(accessible);
  // No button becomes the default when focused, so Enter does not press whichever button last had
  // focus.
  button->setAutoDefault(false);
  return button;
}

QLabel* heading(const QString& text, QWidget* buddy) {
  auto* label = new QLabel(text);
  QFont bold = label->font();
  bold.setBold(true);
  label->setFont(bold);
  // The buddy sends the label's mnemonic on to the table.
  label->setBuddy(buddy);
  return label;
}

}  // namespace

TaskSheet::TaskSheet(TaskSheetSeam seam, QWidget* parent)
    : QDialog(parent), seam_(std::move(seam)) {
  setObjectName(QStringLiteral("TaskSheet"));
  // Made a top-level window; the title bar's help button is removed, and the object deletes itself
  // on close, so no pointer to it may be kept past closing.
  setWindowFlag(Qt::Window);
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QStringLiteral("Task Sheet"));
  // Computed once; afterwards only airspaceLines changes, so the tables show the task as it was
  // when the sheet opened.
  content_ = sheetContent(seam_.task, seam_.cupLines, seam_.pilot);

  auto* nameLabel = new QLabel(content_.taskName);
  nameLabel->setObjectName(QStringLiteral("taskNameLabel"));
  nameLabel->setWordWrap(true);
  QFont big = nameLabel->font();
  big.setBold(true);
  // The window takes the main window's font, which may be given in pixels.
  if (big.pixelSize() > 0)
    big.setPixelSize(big.pixelSize() * 13 / 10);
  else
    big.setPointSizeF(big.pointSizeF() * 1.3);
  // Either way the name is 1.3 times the inherited size: 12 pixels become 15 by integer arithmetic
  // (156 / 10), and 10 points become 13.
  nameLabel->setFont(big);
  QStringList facts{QStringLiteral("Date: ") + seam_.date};
  facts += content_.pilotLines;
  auto* factsLabel = new QLabel(facts.join(QStringLiteral("    ")));
  factsLabel->setObjectName(QStringLiteral("pilotLabel"));
  factsLabel->setWordWrap(true);

  QList<QStringList> legRows;
  for (const SheetLeg& leg : content_.legs)
    legRows << QStringList{leg.from, leg.to, leg.km, leg.course + QChar(0xb0)};
  // The km and course columns (2 and 3) are right-aligned; From and To share the width left over.
  QTableWidget* legsTable = makeTable(QStringLiteral("legsTable"), QStringLiteral("Legs"),
                                      {QStringLiteral("From"), QStringLiteral("To"),
                                       QStringLiteral("km"), QStringLiteral("True course")},
                                      legRows, {2, 3}, {0, 1});
  auto* totalLabel = new QLabel(QStringLiteral("Total: %1 km").arg(content_.totalKm));
  totalLabel->setObjectName(QStringLiteral("totalLabel"));
  QFont bold = totalLabel->font();
  bold.setBold(true);
  totalLabel->setFont(bold);
  auto* faiLabel = new QLabel(content_.faiLine);
  faiLabel->setObjectName(QStringLiteral("faiLabel"));
  // Hidden when there is no FAI line, so no empty label takes room.
  faiLabel->setVisible(!content_.faiLine.isEmpty());
  auto* heightLabel = new QLabel(content_.heightNotes.join(QLatin1Char('\n')));
  heightLabel->setObjectName(QStringLiteral("heightLabel"));
  heightLabel->setWordWrap(true);
  heightLabel->setVisible(!content_.heightNotes.isEmpty());

  QList<QStringList> pointRows;
  for (const SheetPoint& p : content_.points)
    pointRows << QStringList{p.role, p.name, p.latitude, p.longitude};
  // Only the name column stretches; role and coordinates take the width of their contents.
  QTableWidget* pointsTable = makeTable(QStringLiteral("pointsTable"), QStringLiteral("Points"),
                                        {QStringLiteral("Point"), QStringLiteral("Name"),
                                         QStringLiteral("Latitude"), QStringLiteral("Longitude")},
                                        pointRows, {}, {1});

  // The QR code in whole pixels a module, so that it stays sharp; black on white in dark mode
  // too, as the scanners want it.
  const int modules = qrModuleCount(content_.qrText);
  const qreal ratio = devicePixelRatioF();
  // Whole pixels a module: the target size times the ratio over the modules plus two quiet zones
  // of four, at least 3. Example: 29 modules at ratio 1 give 360 / 37 = 9, an image of 333 pixels;
  // at ratio 2 they give 720 / 37 = 19. A text that does not fit gives 1 here and a null image
  // below.
  const int moduleSize = modules > 0 ? qMax(3, int(kQrTargetPixels * ratio) / (modules + 8)) : 1;
  qr_ = qrCodeImage(content_.qrText, moduleSize);
  qrLabel_ = new QLabel;
  qrLabel_->setObjectName(QStringLiteral("qrCode"));
  qrLabel_->setAccessibleName(QStringLiteral("QR code of the task"));
  // The scanner text is the accessible description, so a screen reader can read the task that the
  // code holds.
  qrLabel_->setAccessibleDescription(content_.qrText);
  // Tab reaches the code, so its description can be read.
  qrLabel_->setFocusPolicy(Qt::TabFocus);
  qrLabel_->setAlignment(Qt::AlignCenter);
  if (qr_.isNull()) {
    qrLabel_->setText(QStringLiteral("The task is too long for a QR code."));
  } else {
    QPixmap pixmap = QPixmap::fromImage(qr_);
    // Marked with the screen's ratio, so a high-density screen shows the code at about
    // kQrTargetPixels logical pixels rather than at twice that.
    pixmap.setDevicePixelRatio(ratio);
    qrLabel_->setPixmap(pixmap);
  }
  auto* qrCaption = new QLabel(QStringLiteral("Scan with a navigation app: start to finish"));
  qrCaption->setAlignment(Qt::AlignCenter);

  auto* left = new QVBoxLayout;
  left->addWidget(heading(QStringLiteral("&Legs"), legsTable));
  left->addWidget(legsTable, 1);
  left->addWidget(totalLabel);
  left->addWidget(faiLabel);
  left->addWidget(heightLabel);
  left->addWidget(heading(QStringLiteral("P&oints"), pointsTable));
  left->addWidget(pointsTable, 1);
  if (seam_.airspace) {
    airspaceSection_ =
        new AirspaceSection(seam_.airspace, airspaceRoute(seam_.task, seam_.cupLines));
    // Copies the section's first lines into content_ so the PDF and the print include them; the
    // connection keeps the copy current after each refresh.
    content_.airspaceLines = airspaceSection_->lines();
    connect(airspaceSection_, &AirspaceSection::linesChanged, this,
            [this] { content_.airspaceLines = airspaceSection_->lines(); });
    left->addWidget(airspaceSection_, 1);
  }
  auto* right = new QVBoxLayout;
  right->addWidget(qrLabel_, 1);
  right->addWidget(qrCaption);
  auto* middle = new QHBoxLayout;
  middle->addLayout(left, 1);
  middle->addLayout(right);

  QPushButton* xctsk =
      makeButton(QStringLiteral("saveXctskButton"), QStringLiteral("&XCTrack (.xctsk)..."),
                 QStringLiteral("Save as XCTrack task"));
  QPushButton* tsk =
      makeButton(QStringLiteral("saveTskButton"), QStringLiteral("XC&Soar (.tsk)..."),
                 QStringLiteral("Save as XCSoar task"));
  QPushButton* cup = makeButton(QStringLiteral("saveCupButton"), QStringLiteral("&CUP file..."),
                                QStringLiteral("Save as CUP file"));
  QPushButton* printButton = makeButton(QStringLiteral("printButton"), QStringLiteral("&Print..."),
                                        QStringLiteral("Print"));
  QPushButton* pdf = makeButton(QStringLiteral("pdfButton"), QStringLiteral("P&DF..."),
                                QStringLiteral("Save as PDF"));
  QPushButton* help =
      makeButton(QStringLiteral("helpButton"), QStringLiteral("&Help"), QStringLiteral("Help"));
  QPushButton* close =
      makeButton(QStringLiteral("closeButton"), QStringLiteral("Close"), QStringLiteral("Close"));
  auto* buttons = new QHBoxLayout;
  auto* saveLabel = new QLabel(QStringLiteral("Save as:"));
  saveLabel->setBuddy(xctsk);
  buttons->addWidget(saveLabel);
  for (QPushButton* b : {xctsk, tsk, cup, pdf, printButton})
    buttons->addWidget(b);
  buttons->addStretch(1);
  if (seam_.airspace) {
    QPushButton* airspace = makeButton(QStringLiteral("airspaceButton"),
                                       QStringLiteral("&Airspace..."), QStringLiteral("Airspace"));
    connect(airspace, &QPushButton::clicked, this, &TaskSheet::chooseAirspace);
    buttons->addWidget(airspace);
  }
  buttons->addWidget(help);
  buttons->addWidget(close);

  statusLabel_ = new QLabel;
  statusLabel_->setObjectName(QStringLiteral("statusLabel"));
  statusLabel_->setTextInteractionFlags(Qt::TextSelectableByMouse);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(nameLabel);
  layout->addWidget(factsLabel);
  layout->addLayout(middle, 1);
  layout->addLayout(buttons);
  layout->addWidget(statusLabel_);

  connect(xctsk, &QPushButton::clicked, this, &TaskSheet::saveXctsk);
  connect(tsk, &QPushButton::clicked, this, &TaskSheet::saveTsk);
  connect(cup, &QPushButton::clicked, this, &TaskSheet::saveCup);
  connect(pdf, &QPushButton::clicked, this, &TaskSheet::savePdf);
  connect(printButton, &QPushButton::clicked, this, &TaskSheet::print);
  connect(help, &QPushButton::clicked, this, [this] {
    if (seam_.showHelp)
      seam_.showHelp(kHelpTaskSheet);
  });
  connect(close, &QPushButton::clicked, this, &QDialog::close);

  // Taller with the airspace section, which takes its own share of the height.
  resize(900, seam_.airspace ? 720 : 560);
  if (seam_.scalePercent != 100)
    scaleWindow(this, seam_.scalePercent);
  // Focus starts in the legs table, so the keyboard and the screen reader begin with the legs.
  legsTable->setFocus();
}

QImage TaskSheet::qrImage() const {
  return qr_;
}

void TaskSheet::keyPressEvent(QKeyEvent* event) {
  // F1 opens the help only when the seam gives a help function; otherwise the key goes on to
  // QDialog.
  if (event->key() == Qt::Key_F1 && seam_.showHelp) {
    seam_.showHelp(kHelpTaskSheet);
    return;
  }
  QDialog::keyPressEvent(event);
}

QString TaskSheet::suggestedPath(const QString& extension) const {
  // Example: a date text D with extension .pdf gives task-D.pdf in dataDir.
  QString name = QStringLiteral("task-%1").arg(seam_.date);
  return QDir(seam_.dataDir).filePath(name + extension);
}

void TaskSheet::report(const QString& text) {
  statusLabel_->setText(text);
  statusLabel_->setAccessibleName(text);
}

bool TaskSheet::isCupFileInUse(const QString& path) const {
  // False when the seam gives no cupFile function; otherwise isSameFile compares the chosen path
  // with the CUP file in use.
  return seam_.cupFile && isSameFile(path, seam_.cupFile());
}

void TaskSheet::saveAs(const QString& filter, const QString& extension,
                       const std::function<QByteArray()>& bytes) {
  QString path;
  // Asks again until the path is not the CUP file in use; cancelling the file dialog or answering
  // No ends the save.
  for (;;) {
    // The dialog adds the extension to a name typed without one, before it asks whether to
    // replace a file of that name.
    path = seam_.dialogs->saveFile(this, filter, suggestedPath(extension), extension.mid(1));
    if (path.isEmpty())
      return;
    // The same file under any name: a link, another spelling of the path, a hard link.
    if (!isCupFileInUse(path))
      break;
    const bool again =
        seam_.dialogs->message(
            this, MsgKind::Warning,
            QStringLiteral("%1\r\nis the CUP file in use. Nothing was written: the "
                           "task file would replace its turnpoints and saved "
                           "tasks.\r\n\r\nChoose another name?")
                .arg(QDir::toNativeSeparators(seam_.cupFile())),
            MsgButtons(MsgButton::Yes) | MsgButton::No, MsgButton::Yes) == MsgButton::Yes;
    if (!again)
      return;
  }
  QString error;
  // bytes is called only now, once the path is settled, so no content is built for a cancelled
  // save; on failure error holds the reason.
  if (!writeFileAtomically(path, bytes(), &error)) {
    seam_.dialogs->notice(this, MsgKind::Error,
                          QStringLiteral("The file could not be written:\r\n%1\r\n%2")
                              .arg(QDir::toNativeSeparators(path), error));
    return;
  }
  // Success shows in the status line, which is also its accessible name, rather than in a dialog.
  report(QStringLiteral("Written: %1").arg(QDir::toNativeSeparators(path)));
}

void TaskSheet::saveXctsk() {
  // The file is built from the task's exchange form at the moment of saving.
  saveAs(QStringLiteral("XCTrack Task File | *.xctsk"), QStringLiteral(".xctsk"),
         [this] { return xctskFile(seam_.task.exchangeTask()); });
}

void TaskSheet::saveTsk() {
  saveAs(QStringLiteral("XCSoar Task File | *.tsk"), QStringLiteral(".tsk"),
         [this] { return tskFile(seam_.task.exchangeTask()); });
}

void TaskSheet::saveCup() {
  saveAs(QStringLiteral("SeeYou Cup File | *.cup"), QStringLiteral(".cup"), [this] {
    // The CUP lines are built from the CUP text, the task and the selection, and written as UTF-8
    // with a byte order mark.
    return encodeTextFile(standaloneCupLines(seam_.cupLines, seam_.task, seam_.selection),
                          TextEncoding::Utf8Bom);
  });
}

void TaskSheet::savePdf() {
  // Letter where the pilot's locale measures in inches, else A4.
  const QPageSize::PageSizeId size = QLocale().measurementSystem() == QLocale::ImperialUSSystem
                                         ? QPageSize::Letter
                                         : QPageSize::A4;
  // content_ is read through this when the file is written, so the PDF holds the airspace lines
  // current at that moment.
  saveAs(QStringLiteral("PDF File | *.pdf"), QStringLiteral(".pdf"),
         [this, size] { return sheetPdf(content_, seam_.date, size); });
}

void TaskSheet::print() {
  // Paints at the printer's own resolution; the sizes on the sheet come from the page width, so
  // only the detail changes.
  QPrinter printer(QPrinter::HighResolution);
  printer.setDocName(QStringLiteral("Task Sheet"));
  // The margins are set before the dialog so that it shows them; printSheetPage sets them again
  // and keeps wider ones chosen in the dialog.
  setSheetMargins(printer);
  QPrintDialog dialog(&printer, this);
  if (dialog.exec() != QDialog::Accepted)
    return;
  // Printing into a file: never over the CUP file in use.
  if (!printer.outputFileName().isEmpty() && isCupFileInUse(printer.outputFileName())) {
    seam_.dialogs->notice(this, MsgKind::Warning,
                          QStringLiteral("%1\r\nis the CUP file in use. Nothing was printed.")
                              .arg(QDir::toNativeSeparators(seam_.cupFile())));
    return;
  }
  // printSheetPage reports three outcomes, and only Printed reaches the status line.
  switch (printSheetPage(printer, content_, seam_.date)) {
    case PrintOutcome::PrinterUnusable:
      seam_.dialogs->notice(this, MsgKind::Error, QStringLiteral("The printer cannot be used."));
      return;
    case PrintOutcome::JobRefused:
      seam_.dialogs->notice(this, MsgKind::Error,
                            QStringLiteral("The printer did not take the job."));
      return;
    case PrintOutcome::Printed:
      break;
  }
  report(QStringLiteral("Printed."));
}

void TaskSheet::chooseAirspace() {
  if (!seam_.airspace)
    return;
  // The dialog starts from the source's current settings and gets its own help callback for the
  // airspace page.
  AirspaceDialog dialog(
      seam_.airspace->settings(), seam_.dialogs, seam_.dataDir,
      [this] {
        if (seam_.showHelp)
          seam_.showHelp(kHelpAirspace);
      },
      this);
  if (seam_.scalePercent != 100)
    scaleWindow(&dialog, seam_.scalePercent);
  if (dialog.exec() != QDialog::Accepted)
    return;
  // A non-empty message from setSettings is shown as a warning; the section follows the source
  // through its changed signal.
  const QString message = seam_.airspace->setSettings(dialog.settings());
  if (!message.isEmpty())
    seam_.dialogs->notice(this, MsgKind::Warning, message);
}

}  // namespace vantari
