/*
 * Reads OpenAir airspace text into Airspace records. The bytes are decoded into one text, and the
 * Reader splits that text into lines and dispatches each line by its two-letter key to the current
 * Record. A Record collects the class, the heights and the outline. It ends at the next AC line or
 * at the end of the text, and then becomes either an airspace or a skipped entry carrying its
 * first failure. Whole-file limits refuse files that are too large or hold too many points.
 * looksLikeOpenAir judges a file from its first 64 KiB using the same keys.
 */
#include "airspace/openairreader.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <cmath>
#include <optional>

#include "airspace/geodesy.h"
#include "airspace/openaircoord.h"
#include "core/codepage.h"
#include "core/textfile.h"

namespace vantari {

namespace {

// The text of the file: by its byte-order mark, else UTF-8 when the bytes are valid UTF-8,
// else the 8-bit code page. The rule of decodeTextFile, kept in one piece of text here: splitting
// a national file into lines and joining them again would only add work.
QString openAirText(const QByteArray& bytes) {
  // Only text with a byte-order mark goes through decodeTextFile. Its lines are joined back with
  // '\n', which the Reader splits on again.
  if (bytes.startsWith("\xEF\xBB\xBF") || bytes.startsWith("\xFF\xFE") ||
      bytes.startsWith("\xFE\xFF"))
    return decodeTextFile(bytes).lines.join(QLatin1Char('\n'));
  // hasError is checked after the whole text is converted, so a single invalid sequence anywhere
  // sends the file to the code page.
  QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  QString text = utf8(bytes);
  if (!utf8.hasError())
    return text;
  return codepage::decode(bytes);
}

// The text before a `*` comment, trimmed.
QString withoutComment(QStringView text) {
  // The first star cuts the text. For this reason AN uses its rest as it stands, so a name keeps
  // any star it contains.
  const qsizetype star = text.indexOf(QLatin1Char('*'));
  return (star < 0 ? text : text.first(star)).trimmed().toString();
}

// Accepts any finite number, negatives included. The callers check the range.
std::optional<double> positiveNumber(const QString& text) {
  bool ok = false;
  const double v = text.trimmed().toDouble(&ok);
  if (!ok || !std::isfinite(v))
    return std::nullopt;
  return v;
}

// The record being read.
class Record {
 public:
  explicit Record(int line) { airspace_.line = line; }

  // Only the first reason is kept, so the skipped message names the earliest problem.
  void fail(const QString& reason) {
    if (reason_.isEmpty())
      reason_ = reason;
  }
  bool failed() const { return !reason_.isEmpty(); }
  const QString& reason() const { return reason_; }
  Airspace& airspace() { return airspace_; }

  void setClass(const QString& text) {
    airspace_.airspaceClass = text;
    hasClass_ = !text.isEmpty();
  }
  // floor set to true reads AL and false reads AH. A failure leaves the earlier value in place.
  void setHeight(bool floor, const QString& text, int line) {
    const auto h = parseAirspaceHeight(text);
    if (!h) {
      fail(QStringLiteral("%1 not understood on line %2")
               .arg(floor ? "floor" : "ceiling")
               .arg(line));
      return;
    }
    (floor ? floor_ : ceiling_) = *h;
  }
  void setCentre(const QString& text, int line) {
    const auto p = parseOpenAirPoints(text);
    if (!p || p->size() != 1)
      return fail(QStringLiteral("centre not understood on line %1").arg(line));
    centre_ = p->first();
  }
  void setDirection(const QString& text, int line) {
    if (text == QLatin1String("+"))
      clockwise_ = true;
    else if (text == QLatin1String("-"))
      clockwise_ = false;
    else
      fail(QStringLiteral("direction not understood on line %1").arg(line));
  }
  void addPoint(const QString& text, int line) {
    const auto p = parseOpenAirPoints(text);
    if (!p || p->size() != 1)
      return fail(QStringLiteral("point not understood on line %1").arg(line));
    // The point is wrapped in a list so that append drops it if it repeats the last one.
    append({p->first()});
  }
  // DA radius, from, to: an arc around the centre between two bearings.
  void addArcByAngles(const QString& text, int line) {
    if (!centre_)
      return fail(QStringLiteral("arc without centre on line %1").arg(line));
    const QStringList parts = text.split(QLatin1Char(','));
    std::optional<double> r, a1, a2;
    if (parts.size() == 3) {
      r = positiveNumber(parts[0]);
      a1 = positiveNumber(parts[1]);
      a2 = positiveNumber(parts[2]);
    }
    // The radius is in nautical miles and must satisfy 0 < r ≤ 1000. The bearings must lie within
    // ±720.
    if (!r || !a1 || !a2 || *r <= 0 || *r > kMaxRadiusNm || std::abs(*a1) > 720 ||
        std::abs(*a2) > 720)
      return fail(QStringLiteral("arc not understood on line %1").arg(line));
    append(arcPoints(*centre_, *r * kNauticalMileMetres, *a1, sweep(*a1, *a2)));
  }
  // DB p1, p2: an arc around the centre from p1 to p2, its radius that of p1.
  void addArcByPoints(const QString& text, int line) {
    if (!centre_)
      return fail(QStringLiteral("arc without centre on line %1").arg(line));
    const auto p = parseOpenAirPoints(text);
    if (!p || p->size() != 2)
      return fail(QStringLiteral("arc not understood on line %1").arg(line));
    const double r = distanceMetres(*centre_, p->at(0));
    if (r <= 0)
      return fail(QStringLiteral("arc of radius 0 on line %1").arg(line));
    // The radius comes from p1 alone, and the arc is swept to p2's bearing.
    const double a1 = bearingDegrees(*centre_, p->at(0)), a2 = bearingDegrees(*centre_, p->at(1));
    QList<GeoPoint> arc = arcPoints(*centre_, r, a1, sweep(a1, a2));
    // The written points replace the computed ends, so the arc joins neighbouring DP points
    // exactly.
    arc.first() = p->at(0);
    arc.last() = p->at(1);  // the end as written
    append(arc);
  }
  // DC radius: a circle around the centre; the last DC of a record holds.
  void setCircle(const QString& text, int line) {
    if (!centre_)
      return fail(QStringLiteral("circle without centre on line %1").arg(line));
    const auto r = positiveNumber(text);
    if (!r || *r > kMaxRadiusNm)
      return fail(QStringLiteral("circle not understood on line %1").arg(line));
    if (*r <= 0)
      return fail(QStringLiteral("circle of radius 0 on line %1").arg(line));
    circle_ = {*centre_, *r * kNauticalMileMetres};
  }

  // The finished airspace, or a reason in reason().
  std::optional<Airspace> finish() {
    // Every check runs, but fail keeps only the first reason. The order below therefore decides
    // which reason is reported: class, floor, ceiling, then shape.
    if (!hasClass_)
      fail(QStringLiteral("no class"));
    if (!floor_)
      fail(QStringLiteral("no floor"));
    if (!ceiling_)
      fail(QStringLiteral("no ceiling"));
    // A DC together with DP, DA or DB points is refused. A circle alone becomes a full turn
    // starting from bearing 0.
    if (circle_) {
      if (!airspace_.outline.isEmpty())
        fail(QStringLiteral("a circle and an outline together"));
      else
        airspace_.outline = arcPoints(circle_->first, circle_->second, 0, 360);
    }
    QList<GeoPoint>& outline = airspace_.outline;
    // Closing points that repeat the first one are removed, so the outline is stored open. The
    // full circle above loses its repeated end this way.
    while (outline.size() > 1 && outline.last() == outline.first())
      outline.removeLast();
    // At least 3 distinct points are required. The count is taken only when no failure came before
    // it.
    if (!failed() && distinctPoints() < 3)
      fail(QStringLiteral("fewer than 3 points"));
    if (failed())
      return std::nullopt;
    airspace_.floor = *floor_;
    airspace_.ceiling = *ceiling_;
    // Unwrapping happens after the checks, so an outline across 180° stays in one piece.
    unwrapLongitudes(outline);
    // This moves the airspace out of the Record. finishRecord discards the Record straight
    // afterwards.
    return std::move(airspace_);
  }
  qsizetype points() const { return airspace_.outline.size(); }

 private:
  static constexpr double kMaxRadiusNm = 1000;

  double sweep(double from, double to) const {
    // DA 1,0,360 with + gives 360, and with - gives -360. Without this case the fmod below would
    // give 0, and there would be no arc.
    if (std::abs(to - from) == 360)
      return clockwise_ ? 360 : -360;  // a whole circle written as an arc
    // The double fmod brings the turn into [0, 360). From 350 to 10 it gives 20 clockwise, or 20 −
    // 360 = -340 counter-clockwise.
    const double cw = std::fmod(std::fmod(to - from, 360.0) + 360.0, 360.0);
    return clockwise_ ? cw : (cw == 0 ? 0 : cw - 360);
  }
  // Skips a point equal to the last one, so that joins between points and arcs do not repeat.
  void append(const QList<GeoPoint>& points) {
    for (const GeoPoint& p : points)
      if (airspace_.outline.isEmpty() || !(airspace_.outline.last() == p))
        airspace_.outline.append(p);
  }
  // The scan stops at 3 points, so a long outline costs only as much as it takes to find three
  // different points.
  int distinctPoints() const {
    QList<GeoPoint> seen;
    for (const GeoPoint& p : airspace_.outline) {
      if (!seen.contains(p))
        seen.append(p);
      if (seen.size() >= 3)
        break;
    }
    return int(seen.size());
  }

  Airspace airspace_;
  QString reason_;
  bool hasClass_ = false;
  std::optional<AirspaceHeight> floor_, ceiling_;
  std::optional<GeoPoint> centre_;
  std::optional<std::pair<GeoPoint, double>> circle_;
  // Arcs turn clockwise until a V D line in this record says otherwise. Each AC line starts a new
  // Record with this default.
  bool clockwise_ = true;
};

class Reader {
 public:
  // Lines end at '\n', at '\r', or at the pair "\r\n", which counts as one line. The pass at i ==
  // n reads a last line that has no line end.
  AirspaceRead read(const QString& text, const QString& source) {
    const QChar* p = text.constData();
    const qsizetype n = text.size();
    qsizetype start = 0;
    int line = 0;
    for (qsizetype i = 0; i <= n; ++i) {
      if (i < n && p[i] != QLatin1Char('\n') && p[i] != QLatin1Char('\r'))
        continue;
      ++line;
      readLine(QStringView(p + start, i - start).trimmed(), line);
      // The '\n' of a "\r\n" pair is skipped, so the pair does not count as a second line.
      if (i < n && p[i] == QLatin1Char('\r') && i + 1 < n && p[i + 1] == QLatin1Char('\n'))
        ++i;
      start = i + 1;
      // The total is checked after every line, so reading stops as soon as the limit is passed.
      // Everything read so far is dropped, so no partial list is returned.
      if (points_ > kMaxAirspacePoints) {
        result_.airspaces.clear();
        result_.skipped.clear();
        result_.error = QStringLiteral("\"%1\" holds more than %2 points and was not read.")
                            .arg(source)
                            .arg(kMaxAirspacePoints);
        return result_;
      }
    }
    // The last record has no following AC line to end it, so it is finished here.
    finishRecord();
    if (result_.airspaces.isEmpty())
      result_.error = QStringLiteral("\"%1\" holds no airspace.").arg(source);
    return std::move(result_);
  }

 private:
  void readLine(QStringView l, int line) {
    if (l.isEmpty() || l.startsWith(QLatin1Char('*')))
      return;
    // The key is the first two characters in upper case. A line such as "V X=…" gives the key "V
    // ", which startsWith('V') accepts below.
    const QString key = l.first(std::min<qsizetype>(2, l.size())).toString().toUpper();
    const QStringView rest = l.sliced(std::min<qsizetype>(2, l.size())).trimmed();
    if (key == QLatin1String("AC")) {
      // An AC line closes the previous record and opens a new one.
      finishRecord();
      record_.emplace(line);
      record_->setClass(withoutComment(rest));
      return;
    }
    const bool known = key == QLatin1String("AN") || key == QLatin1String("AY") ||
                       key == QLatin1String("AL") || key == QLatin1String("AH") ||
                       key == QLatin1String("DP") || key == QLatin1String("DA") ||
                       key == QLatin1String("DB") || key == QLatin1String("DC") ||
                       key.startsWith(QLatin1Char('V'));
    // Unknown keys do nothing, even before the first AC line, so they never open a record.
    if (!known)
      return;  // AF, AR, AG, AX, AA, airways and lines of other programs
    if (!record_) {
      // A record without a class later fails with "no class", so its lines still appear among the
      // skipped records.
      record_.emplace(line);  // a record that never had its AC line
      record_->setClass(QString());
    }
    Record& r = *record_;
    if (key == QLatin1String("AN"))
      r.airspace().name = rest.toString();
    else if (key == QLatin1String("AY"))
      r.airspace().type = withoutComment(rest);
    else if (key == QLatin1String("AL"))
      r.setHeight(true, withoutComment(rest), line);
    else if (key == QLatin1String("AH"))
      r.setHeight(false, withoutComment(rest), line);
    else if (key == QLatin1String("DP"))
      r.addPoint(rest.toString(), line);
    else if (key == QLatin1String("DA"))
      r.addArcByAngles(withoutComment(rest), line);
    else if (key == QLatin1String("DB"))
      r.addArcByPoints(rest.toString(), line);
    else if (key == QLatin1String("DC"))
      r.setCircle(withoutComment(rest), line);
    else
      readVariable(l.sliced(1).trimmed(), r, line);
    // Only the growth of the current record is added to the total. If a record holds 10 points and
    // a DA adds 30, the total rises by 30.
    points_ += r.points() - counted_;
    counted_ = r.points();
  }
  // V X=centre, V D=+ or -; other variables (airway width, zoom) are not needed.
  void readVariable(QStringView v, Record& r, int line) {
    const QString text = withoutComment(v);
    const qsizetype eq = text.indexOf(QLatin1Char('='));
    // A variable line without '=' is ignored.
    if (eq < 0)
      return;
    const QString name = text.first(eq).trimmed().toUpper();
    const QString value = text.sliced(eq + 1).trimmed();
    if (name == QLatin1String("X"))
      r.setCentre(value, line);
    else if (name == QLatin1String("D"))
      r.setDirection(value, line);
  }
  void finishRecord() {
    if (!record_)
      return;
    // The line is read before finish moves the airspace out.
    const int line = record_->airspace().line;
    if (auto a = record_->finish())
      result_.airspaces.append(std::move(*a));
    else
      result_.skipped.append({line, record_->reason()});
    record_.reset();
    // The next record starts its count at 0.
    counted_ = 0;
  }

  AirspaceRead result_;
  std::optional<Record> record_;
  qint64 points_ = 0;
  qsizetype counted_ = 0;
};

}  // namespace

AirspaceRead readOpenAir(const QByteArray& bytes, const QString& source) {
  return Reader().read(openAirText(bytes), source);
}

AirspaceRead readOpenAirFile(const QString& path) {
  const QString name = QFileInfo(path).fileName();
  AirspaceRead refused;
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) {
    refused.error = QStringLiteral("\"%1\" cannot be read: %2").arg(name, f.errorString());
    return refused;
  }
  // The reported size is checked before anything is read, so a large file costs no reading.
  if (f.size() > kMaxAirspaceFileBytes) {
    refused.error = QStringLiteral("\"%1\" is larger than 50 MB and was not read.").arg(name);
    return refused;
  }
  // At most one byte past the limit is read. A file that grew after the size check is still caught
  // by the second check below.
  const QByteArray bytes = f.read(kMaxAirspaceFileBytes + 1);
  if (f.error() != QFileDevice::NoError) {
    refused.error = QStringLiteral("\"%1\" cannot be read: %2").arg(name, f.errorString());
    return refused;
  }
  if (bytes.size() > kMaxAirspaceFileBytes) {
    refused.error = QStringLiteral("\"%1\" is larger than 50 MB and was not read.").arg(name);
    return refused;
  }
  return readOpenAir(bytes, name);
}

QString skippedAirspaceMessage(const QString& source, const QList<SkippedAirspace>& skipped) {
  if (skipped.isEmpty())
    return QString();
  QStringList items;
  for (const SkippedAirspace& s : skipped)
    items.append(QStringLiteral("line %1 (%2)").arg(s.line).arg(s.reason));
  return QStringLiteral("Airspace file \"%1\": %2 broken record%3 skipped: %4.")
      .arg(source)
      .arg(skipped.size())
      .arg(skipped.size() == 1 ? "" : "s")
      .arg(items.join(QStringLiteral(", ")));
}

bool looksLikeOpenAir(const QByteArray& head) {
  // Only the first 64 KiB are decoded, so a large file is judged from its head alone.
  const QString text = openAirText(head.left(64 * 1024));
  bool sawClass = false;
  int records = 0;
  for (QStringView l : QStringView(text).split(QLatin1Char('\n'))) {
    l = l.trimmed();
    if (l.isEmpty() || l.startsWith(QLatin1Char('*')))
      continue;
    const QString key = l.first(std::min<qsizetype>(2, l.size())).toString().toUpper();
    // AC must be followed by a blank or the end of the line, so a word such as "ACME" is not taken
    // as a class line.
    if (key == QLatin1String("AC") && (l.size() == 2 || l[2].isSpace())) {
      sawClass = true;
      continue;
    }
    static const QStringList recordKeys{"AN", "AY", "AL", "AH", "AF", "AR", "AG", "AX",
                                        "AA", "DP", "DA", "DB", "DC", "DY", "V "};
    // The key "V " already holds its blank, so it passes the blank check without one.
    const bool recordLine =
        recordKeys.contains(key) && (l.size() == 2 || l[2].isSpace() || key == "V ");
    // The first line that is neither a comment nor a known key, or a record line before any AC,
    // rejects the file.
    if (!recordLine || !sawClass)
      return false;
    if (++records >= 3)
      return true;
  }
  // A short head with an AC line and at least one record line is still accepted.
  return sawClass && records > 0;
}

}  // namespace vantari
