/*
 * Keeps drive letters stable across mount table reads. update matches the volumes read now to the
 * current drives by Volume::key, keeps the letters of matched drives, drops vanished ones and
 * gives free letters to new volumes, reporting both lists; drive looks one up by letter.
 */
#include "drives/driveletters.h"

#include <QHash>
#include <algorithm>

namespace vantari {

namespace {

bool byLetter(const Drive& a, const Drive& b) {
  return a.letter < b.letter;
}

}  // namespace

DriveLetterTable::Changes DriveLetterTable::update(const QList<Volume>& volumes) {
  Changes changes;
  // The pointers point into `volumes` and live only for this call; of two volumes with the same
  // key, the last one counts.
  QHash<QString, const Volume*> present;
  for (const Volume& v : volumes)
    present.insert(v.key(), &v);

  QList<Drive> kept;
  bool used[26] = {};
  for (const Drive& d : drives_) {
    const auto it = present.constFind(d.volume.key());
    if (it == present.constEnd()) {
      changes.removed.append(d);
      continue;
    }
    // Same volume: it keeps its letter; label and options may have been refreshed.
    kept.append({d.letter, **it});
    used[d.letter.unicode() - u'a'] = true;
    // Erasing the match leaves only new volumes in `present`.
    present.erase(it);
  }

  QList<Volume> fresh;
  for (const Volume& v : volumes) {
    if (present.contains(v.key()))
      fresh.append(v);
  }
  std::stable_sort(fresh.begin(), fresh.end(), [](const Volume& a, const Volume& b) {
    if (a.kind != b.kind)
      return int(a.kind) < int(b.kind);
    return a.mountPoint < b.mountPoint;
  });
  for (const Volume& v : fresh) {
    int slot = -1;
    // "/" takes c: only while c: is free; otherwise it searches from d: like the rest, so a: and
    // b: are never given.
    if (v.mountPoint == QLatin1String("/") && !used['c' - 'a']) {
      slot = 'c' - 'a';
    } else {
      for (int i = 'd' - 'a'; i < 26; ++i) {
        if (!used[i]) {
          slot = i;
          break;
        }
      }
    }
    // With d: to z: all taken, the volume gets no drive and is tried again at the next update.
    if (slot < 0)
      continue;
    used[slot] = true;
    const Drive d{QChar(char16_t(u'a' + slot)), v};
    kept.append(d);
    changes.added.append(d);
  }

  std::sort(kept.begin(), kept.end(), byLetter);
  std::sort(changes.added.begin(), changes.added.end(), byLetter);
  std::sort(changes.removed.begin(), changes.removed.end(), byLetter);
  drives_ = kept;
  return changes;
}

std::optional<Drive> DriveLetterTable::drive(QChar letter) const {
  const QChar lower = letter.toLower();
  for (const Drive& d : drives_) {
    if (d.letter == lower)
      return d;
  }
  return std::nullopt;
}

}  // namespace vantari
