/*
 * Turns a route and an airspace index into the text lines of the sheet's airspace section, and
 * shows them in a list that follows an AirspaceSource. airspaceSectionLines runs the
 * along-the-task computation and maps each sheet line's kind onto the heading and indent flags.
 * AirspaceSection keeps the route it was given and recomputes through refresh, once on
 * construction and again on every changed signal of the source. Each refresh emits linesChanged,
 * so holders of lines() can copy them again.
 */
#include "sheet/airspacesection.h"

#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

#include "airspace/airspacealongtext.h"
#include "airspace/airspacesource.h"

namespace vantari {

QList<SheetTextLine> airspaceSectionLines(const AirspaceIndex& index,
                                          const QList<RoutePoint>& route,
                                          const AirspaceFilter& filter) {
  QList<SheetTextLine> lines;
  const AirspaceAlongTask along = airspaceAlongTask(index, route, filter);
  // A Leg line becomes a heading and an Airspace line an indented line; any other kind keeps both
  // flags false.
  for (const AirspaceSheetLine& l : airspaceSheetLines(along, route, index.airspaces()))
    lines.append({l.text, l.kind == AirspaceSheetLine::Kind::Leg,
                  l.kind == AirspaceSheetLine::Kind::Airspace});
  return lines;
}

AirspaceSection::AirspaceSection(AirspaceSource* source, QList<RoutePoint> route, QWidget* parent)
    : QWidget(parent), source_(source), route_(std::move(route)) {
  auto* title = new QLabel(QStringLiteral("Airspace along the &task"));
  QFont bold = title->font();
  bold.setBold(true);
  title->setFont(bold);
  fileLabel_ = new QLabel;
  fileLabel_->setObjectName(QStringLiteral("airspaceFileLabel"));
  fileLabel_->setWordWrap(true);
  list_ = new QListWidget;
  list_->setObjectName(QStringLiteral("airspaceList"));
  list_->setAccessibleName(QString::fromLatin1(kAirspaceSectionTitle));
  list_->setSelectionMode(QAbstractItemView::SingleSelection);
  list_->setWordWrap(true);
  title->setBuddy(list_);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(title);
  layout->addWidget(fileLabel_);
  layout->addWidget(list_, 1);
  // With a null source there are no updates, and refresh shows the no-file text with no lines.
  if (source_)
    connect(source_, &AirspaceSource::changed, this, &AirspaceSection::refresh);
  // Fills the label and the list before any change arrives, so lines() is ready right after
  // construction.
  refresh();
}

void AirspaceSection::refresh() {
  // Cleared first, so every branch without an index leaves lines() empty, as the printed page
  // expects.
  lines_.clear();
  QString fileText;
  // The index is checked below: a chosen file without an index shows the source's message instead
  // of lines.
  const auto index = source_ ? source_->index() : nullptr;
  if (!source_ || source_->settings().file.isEmpty()) {
    fileText = QStringLiteral("No airspace file chosen: Airspace... chooses one.");
  } else if (!index) {
    fileText = source_->message();
  } else {
    fileText = QStringLiteral("From %1").arg(QFileInfo(source_->settings().file).fileName());
    lines_ = airspaceSectionLines(*index, route_, source_->settings().filter());
  }
  fileLabel_->setText(fileText);
  fileLabel_->setAccessibleName(fileText);
  list_->clear();
  for (const SheetTextLine& l : lines_) {
    auto* item = new QListWidgetItem(l.indented ? QStringLiteral("    ") + l.text : l.text);
    // The screen reader reads the text without the indent.
    item->setData(Qt::AccessibleTextRole, l.text);
    if (l.heading) {
      QFont f = list_->font();
      f.setBold(true);
      item->setFont(f);
    }
    list_->addItem(item);
  }
  list_->setAccessibleDescription(fileText);
  // Selects the first line so that keyboard focus lands on content; an empty list keeps no current
  // row.
  if (list_->count() > 0)
    list_->setCurrentRow(0);
  // Emitted on every refresh, also when the lines end up empty, so a holder never keeps a stale
  // copy.
  Q_EMIT linesChanged();
}

}  // namespace vantari
