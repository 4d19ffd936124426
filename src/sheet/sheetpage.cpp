/*
 * Paints the task sheet with a QPainter onto a paged device, deriving every size from the page
 * width so that print and PDF look alike at any resolution. paintSheetPage lays the sheet out
 * downward, passing a y coordinate through paragraph, TablePainter rows and the airspace lines,
 * and reports how many airspace lines fit. paintSheetPages then opens more pages for the rest.
 * sheetPdf and printSheetPage wrap this for a PDF in memory and for a printer, each giving the
 * page the sheet's margins and painting from the origin of the printable area.
 */
#include "sheet/sheetpage.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <algorithm>

#include "sheet/qrimage.h"

namespace vantari {

namespace {

// Paints rows of cells; columns given as shares of the width, right-aligned where asked.
class TablePainter {
 public:
  // There is one share, a fraction of width, for each column. Cells beyond the shares are not
  // painted, and a column missing from rightAligned is left-aligned because value gives false.
  TablePainter(QPainter& painter, qreal left, qreal width, QList<qreal> shares,
               QList<bool> rightAligned)
      : p_(painter), left_(left), width_(width), shares_(shares), right_(rightAligned) {}

  // Returns the y below the row. The row is 1.25 line heights tall, and each cell is padded on
  // both sides by 0.6 average character widths and elided at the right when too wide. Example:
  // width 600 and share 0.1 give a 60-pixel column. bold holds for this row only, because the font
  // is set back to non-bold at the end.
  qreal row(qreal y, const QStringList& cells, bool bold = false, bool rule = false) {
    QFont font = p_.font();
    font.setBold(bold);
    p_.setFont(font);
    const QFontMetricsF fm(font, p_.device());
    const qreal height = fm.height() * 1.25;
    qreal x = left_;
    const qreal pad = fm.averageCharWidth() * 0.6;
    for (qsizetype i = 0; i < cells.size() && i < shares_.size(); ++i) {
      const qreal w = width_ * shares_.at(i);
      const QRectF cell(x + pad, y, w - 2 * pad, height);
      const QString text = fm.elidedText(cells.at(i), Qt::ElideRight, cell.width());
      p_.drawText(cell, Qt::AlignVCenter | (right_.value(i) ? Qt::AlignRight : Qt::AlignLeft),
                  text);
      x += w;
    }
    if (rule)
      p_.drawLine(QPointF(left_, y + height), QPointF(left_ + width_, y + height));
    font.setBold(false);
    p_.setFont(font);
    return y + height;
  }

 private:
  QPainter& p_;
  qreal left_;
  qreal width_;
  QList<qreal> shares_;
  QList<bool> right_;
};

// The pixel size is rounded and kept at least 1, so a tiny base never gives a zero size.
QFont sized(QFont font, qreal pixels, bool bold = false) {
  font.setPixelSize(qMax(1, qRound(pixels)));
  font.setBold(bold);
  return font;
}

// Wraps the text across the full width from y and returns the y below it; the box is a whole page
// tall, so nothing stops the text at the page's bottom.
qreal paragraph(QPainter& p, qreal y, const QRectF& page, const QString& text) {
  const QRectF box(page.left(), y, page.width(), page.height());
  const QRectF used = p.boundingRect(box, Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, text);
  p.drawText(box, Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, text);
  return y + used.height();
}

// The airspace lines from `from` on, as far as `bottom`; returns the first line not painted.
int paintAirspaceLines(QPainter& p, qreal& y, const QRectF& page, qreal bottom, qreal base,
                       const QList<SheetTextLine>& lines, int from) {
  const QFont plain = p.font();
  int i = from;
  // Stops at the first line that would cross bottom and returns its index; y grows by each painted
  // line's wrapped height and reaches the caller through the reference.
  for (; i < lines.size(); ++i) {
    const SheetTextLine& line = lines.at(i);
    QFont font = plain;
    font.setBold(line.heading);
    p.setFont(font);
    const qreal indent = line.indented ? base * 2 : 0.0;
    const QRectF box(page.left() + indent, y, page.width() - indent, page.height());
    const QRectF used =
        p.boundingRect(box, Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, line.text);
    // A leg's heading does not stand alone at the foot of a page.
    const qreal needed = used.height() * (line.heading ? 2 : 1);
    // Example: with y 60 pixels above bottom, a heading 40 pixels tall needs 80 and waits for the
    // next page, while a plain line of 40 still fits.
    if (y + needed > bottom)
      break;
    p.drawText(box, Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, line.text);
    y += used.height();
  }
  // Gives the caller back its font, which bold headings changed.
  p.setFont(plain);
  return i;
}

// Paints a section heading in bold at 1.2 times the base size, then sets the plain font back.
qreal airspaceHeading(QPainter& p, qreal y, const QRectF& page, qreal base, const QFont& plain,
                      const QString& text) {
  p.setFont(sized(plain, base * 1.2, true));
  y = paragraph(p, y, page, text);
  p.setFont(plain);
  return y;
}

}  // namespace

qreal paintSheetPage(QPainter& painter, const QRectF& page, const SheetContent& c,
                     const QString& date, int* airspacePainted) {
  // One base size for the page: about 3 mm on A4, whatever the device's resolution.
  const qreal base = page.width() / 60.0;
  // One family for every size on the page; sized derives the headings from this font.
  const QFont plain = sized(QFont(QStringLiteral("DejaVu Sans")), base);
  // The save and the restore around the whole page keep the caller's pen and font unchanged.
  painter.save();
  painter.setPen(Qt::black);
  qreal y = page.top();

  painter.setFont(sized(plain, base * 1.8, true));
  y = paragraph(painter, y, page, QStringLiteral("Task Sheet"));
  painter.setFont(sized(plain, base * 1.25, true));
  y = paragraph(painter, y, page, c.taskName);
  painter.setFont(plain);
  QStringList facts{QStringLiteral("Date: ") + date};
  facts += c.pilotLines;
  // The date and the pilot lines share one wrapped paragraph, separated by three spaces.
  y = paragraph(painter, y + base * 0.3, page, facts.join(QStringLiteral("   ")));

  y += base;
  painter.setFont(sized(plain, base * 1.2, true));
  y = paragraph(painter, y, page, QStringLiteral("Legs"));
  painter.setFont(plain);
  // The shares add up to 1 across number, from, to, km and course.
  TablePainter legs(painter, page.left(), page.width(), {0.06, 0.37, 0.37, 0.1, 0.1},
                    {true, false, false, true, true});
  y = legs.row(y,
               {QStringLiteral("#"), QStringLiteral("From"), QStringLiteral("To"),
                QStringLiteral("km"), QStringLiteral("Course")},
               true, true);
  for (qsizetype i = 0; i < c.legs.size(); ++i) {
    const SheetLeg& leg = c.legs.at(i);
    y = legs.row(y, {QString::number(i + 1), leg.from, leg.to, leg.km, leg.course + QChar(0xb0)});
  }
  // A bold total row with empty number, to and course cells.
  y = legs.row(y, {QString(), QStringLiteral("Total"), QString(), c.totalKm, QString()}, true);
  if (!c.faiLine.isEmpty()) {
    painter.setFont(sized(plain, base, true));
    y = paragraph(painter, y + base * 0.3, page, c.faiLine);
    painter.setFont(plain);
  }

  y += base;
  painter.setFont(sized(plain, base * 1.2, true));
  y = paragraph(painter, y, page, QStringLiteral("Points"));
  painter.setFont(plain);
  TablePainter points(painter, page.left(), page.width(), {0.14, 0.46, 0.2, 0.2},
                      {false, false, false, false});
  y = points.row(y,
                 {QStringLiteral("Point"), QStringLiteral("Name"), QStringLiteral("Latitude"),
                  QStringLiteral("Longitude")},
                 true, true);
  for (const SheetPoint& p : c.points)
    y = points.row(y, {p.role, p.name, p.latitude, p.longitude});

  // The airspace, with room left below for a QR code of a third of the width; what does not
  // fit continues on the next page.
  int airspaceDone = 0;
  // Without airspace lines the heading is left out too, and airspaceDone stays 0.
  if (!c.airspaceLines.isEmpty()) {
    y = airspaceHeading(painter, y + base, page, base, plain,
                        QStringLiteral("Airspace along the task"));
    // Room kept for the QR code: a third of the width, two base sizes of gap and a caption line.
    // Example: a page 2000 wide gives base 33.3 and keeps about 733 plus the caption.
    const qreal qrRoom =
        page.width() / 3 + base * 2 + QFontMetricsF(plain, painter.device()).height() * 1.3;
    airspaceDone =
        paintAirspaceLines(painter, y, page, page.bottom() - qrRoom, base, c.airspaceLines, 0);
  }
  if (airspacePainted)
    *airspacePainted = airspaceDone;

  // The QR code as large as the rest of the page allows, at most half its width.
  y += base;
  const qreal captionHeight = QFontMetricsF(plain, painter.device()).height() * 1.3;
  // The smaller of half the width and the height left above the caption; this is zero or negative
  // when the page is already full.
  const qreal side = qMin(page.width() * 0.5, page.bottom() - y - captionHeight);
  // A code of at most ten base sizes is skipped; when paintQrCode rejects the text, neither the
  // code nor the caption is painted.
  if (side > base * 10 && paintQrCode(painter, QPointF(page.left(), y), side, c.qrText)) {
    y += side;
    y = paragraph(painter, y, page,
                  QStringLiteral("QR code: the task from start to finish for navigation apps"));
  }
  painter.restore();
  // The bottom of the last thing painted; it can lie below page.bottom() because the table rows
  // never check the bottom.
  return y;
}

qreal paintSheetPages(QPainter& painter, QPagedPaintDevice& device, const QRectF& page,
                      const SheetContent& content, const QString& date) {
  // next receives the number of airspace lines the first page painted; with no lines it is 0 and
  // the loop below does nothing.
  int next = 0;
  const qreal firstBottom = paintSheetPage(painter, page, content, date, &next);
  // The same base and font as paintSheetPage computes, so the continued pages match the first.
  const qreal base = page.width() / 60.0;
  const QFont plain = sized(QFont(QStringLiteral("DejaVu Sans")), base);
  // Each pass adds a page with a continued heading and as many remaining lines as fit down to the
  // page's bottom, keeping no room for a QR code.
  while (next < content.airspaceLines.size()) {
    device.newPage();
    painter.save();
    painter.setPen(Qt::black);
    painter.setFont(plain);
    qreal y = airspaceHeading(painter, page.top(), page, base, plain,
                              QStringLiteral("Airspace along the task (continued)"));
    const int before = next;
    next = paintAirspaceLines(painter, y, page, page.bottom(), base, content.airspaceLines, next);
    // With a bottom a hundred pages down the stuck line is sure to be painted, and next++ passes
    // the old index while moving past it, so the loop always ends.
    if (next == before)  // a line taller than a page: painted cut rather than never
      paintAirspaceLines(painter, y, page, page.bottom() * 100, base, content.airspaceLines,
                         next++);
    painter.restore();
  }
  // Only the first page's bottom is returned; later pages are not measured.
  return firstBottom;
}

QByteArray sheetPdf(const SheetContent& content, const QString& date, QPageSize::PageSizeId size,
                    double* bottom) {
  QByteArray bytes;
  // The PDF goes into bytes through the buffer. The writer and the painter live in the inner
  // scope, so the painter ends and the PDF is complete before bytes is returned.
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  {
    QPdfWriter writer(&buffer);
    writer.setPageSize(QPageSize(size));
    writer.setPageMargins(QMarginsF(kSheetMarginMillimetres, kSheetMarginMillimetres,
                                    kSheetMarginMillimetres, kSheetMarginMillimetres),
                          QPageLayout::Millimeter);
    // 300 dots per inch; the sizes come from the page width, so the resolution changes only the
    // detail.
    writer.setResolution(300);
    writer.setTitle(QStringLiteral("Task Sheet"));
    writer.setCreator(QStringLiteral("Vantari"));
    QPainter painter(&writer);
    // The rectangle starts at 0,0, the painter's origin inside the margins, and has the writer's
    // paintable width and height.
    const QRectF page(QPointF(0, 0), QSizeF(writer.width(), writer.height()));
    const qreal used = paintSheetPages(painter, writer, page, content, date);
    // A share of the page height: 1.0 or more means the first page's content reached or crossed
    // its bottom.
    if (bottom)
      *bottom = used / page.height();
  }
  return bytes;
}

void setSheetMargins(QPrinter& printer) {
  QPageLayout layout = printer.pageLayout();
  layout.setUnits(QPageLayout::Millimeter);
  // The margins are compared in millimetres, so the units are set before they are read.
  const QMarginsF least = layout.minimumMargins();
  const QMarginsF now = layout.margins();
  // Example: sheet 15, printer least 5 and dialog 20 on the left give 20; a least margin of 18
  // with the dialog's 10 would give 18.
  const qreal m = kSheetMarginMillimetres;
  // Wider margins, chosen in the print dialog, stay.
  layout.setMargins(QMarginsF(
      std::max({m, least.left(), now.left()}), std::max({m, least.top(), now.top()}),
      std::max({m, least.right(), now.right()}), std::max({m, least.bottom(), now.bottom()})));
  printer.setPageLayout(layout);
}

PrintOutcome printSheetPage(QPrinter& printer, const SheetContent& content, const QString& date) {
  // Applied before painting, so the paint rectangle below already holds the sheet's margins, while
  // wider ones from the dialog stay.
  setSheetMargins(printer);
  QPainter painter;
  if (!painter.begin(&printer))
    return PrintOutcome::PrinterUnusable;
  // The painter's origin is the top left corner inside the margins.
  const QRect inside = printer.pageLayout().paintRectPixels(printer.resolution());
  paintSheetPages(painter, printer, QRectF(QPointF(0, 0), QSizeF(inside.size())), content, date);
  // A job can fail when the painter ends or leave the printer in its error state; either case
  // counts as refused.
  if (!painter.end() || printer.printerState() == QPrinter::Error)
    return PrintOutcome::JobRefused;
  return PrintOutcome::Printed;
}

}  // namespace vantari
