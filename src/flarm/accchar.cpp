#include "flarm/accchar.h"

namespace vantari {

namespace {

struct Replacement {
  char16_t letter;  // small form; the capital is found through QChar::toLower
  const char16_t* plain;
};

constexpr Replacement kReplacements[] = {
    {u'\u00E7', u"C"},                                                            // ç
    {u'\u00FC', u"u"},  {u'\u00FB', u"u"}, {u'\u00FA', u"u"}, {u'\u00F9', u"u"},  // ü û ú ù
    {u'\u00E9', u"e"},  {u'\u00EA', u"e"}, {u'\u00EB', u"e"}, {u'\u00E8', u"e"},  // é ê ë è
    {u'\u00E2', u"a"},  {u'\u00E4', u"a"}, {u'\u00E0', u"a"}, {u'\u00E5', u"a"},  // â ä à å
    {u'\u00E1', u"a"},                                                            // á
    {u'\u00EF', u"i"},  {u'\u00EE', u"i"}, {u'\u00EC', u"i"}, {u'\u00ED', u"i"},  // ï î ì í
    {u'\u00E6', u"ae"},                                                           // æ
    {u'\u00F4', u"o"},  {u'\u00F6', u"o"}, {u'\u00F2', u"o"}, {u'\u00F3', u"o"},  // ô ö ò ó
    {u'\u00FF', u"Y"},                                                            // ÿ
    {u'\u00F1', u"n"},                                                            // ñ
};

const char16_t* plainFor(QChar c) {
  if (c.unicode() < 0xC0)
    return nullptr;
  const char16_t small = c.toLower().unicode();
  for (const Replacement& r : kReplacements) {
    if (r.letter == small)
      return r.plain;
  }
  return nullptr;
}

}  // namespace

QString accChar(const QString& myStr) {
  QString out;
  out.reserve(myStr.size());
  for (QChar c : myStr) {
    if (const char16_t* plain = plainFor(c))
      out.append(QString::fromUtf16(plain));
    else
      out.append(c);
  }
  return out;
}

}  // namespace vantari
