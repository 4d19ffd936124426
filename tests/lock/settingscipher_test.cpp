// The settings cipher: the stored form, round trips, fresh salts, and every kind of damaged or
// foreign stored text failing with "Invalid data".
#include <cryptopp/hkdf.h>
#include <cryptopp/hmac.h>
#include <cryptopp/whrlpool.h>

#include <QtTest>
#include <functional>

#include "core/error.h"
#include "lock/settingscipher.h"

using namespace vantari;

namespace {

// The message of the VantariError `f` raises; empty when it raises none.
QString errorOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const VantariError& e) {
    return e.message();
  }
  return {};
}

QString flipBit(const QString& stored, int bit) {
  QByteArray bytes = QByteArray::fromBase64(stored.toLatin1());
  bytes[bit / 8] = char(bytes.at(bit / 8) ^ (1 << (bit % 8)));
  return QString::fromLatin1(bytes.toBase64());
}

// A stored text with `cipher` as its cipher bytes and the check value that fits them, as only
// this cipher could write it: HKDF-Whirlpool of the pass phrase's UTF-16LE bytes and the salt
// gives the check key (bytes 32 to 63), HMAC-Whirlpool of salt and cipher bytes the check value.
QString storedWithValidCheck(const QByteArray& cipher) {
  using CryptoPP::byte;
  const QByteArray salt(16, '\x5A');
  const QByteArray secret(reinterpret_cast<const char*>(kSettingsPassPhrase.utf16()),
                          kSettingsPassPhrase.size() * 2);
  byte keys[64];
  CryptoPP::HKDF<CryptoPP::Whirlpool>().DeriveKey(
      keys, sizeof keys, reinterpret_cast<const byte*>(secret.constData()), size_t(secret.size()),
      reinterpret_cast<const byte*>(salt.constData()), size_t(salt.size()), nullptr, 0);
  CryptoPP::HMAC<CryptoPP::Whirlpool> mac(keys + 32, 32);
  const QByteArray body = salt + cipher;
  mac.Update(reinterpret_cast<const byte*>(body.constData()), size_t(body.size()));
  byte check[16];
  mac.TruncatedFinal(check, sizeof check);
  return QString::fromLatin1(
      (body + QByteArray(reinterpret_cast<const char*>(check), sizeof check)).toBase64());
}

}  // namespace

class SettingsCipherTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void roundTripKeepsTheTextInItsStoredForm_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("storedLength");
    QTest::newRow("empty") << QString() << 44;
    QTest::newRow("default password") << QString("MQPV") << 56;
    QTest::newRow("default lock state") << QString("A19F3DEAA0F3") << 76;
    QTest::newRow("30 characters") << QString("abcdefghijklmnopqrstuvwxyz0123") << 124;
    QTest::newRow("beyond Latin-1") << QString::fromUtf8("Segelflug Ωμέγα 滑翔 🪂") << 100;
    QTest::newRow("one full block") << QString("12345678") << 64;
  }
  void roundTripKeepsTheTextInItsStoredForm() {
    QFETCH(QString, text);
    QFETCH(int, storedLength);
    const QString stored = Encrypt(text, kSettingsPassPhrase);
    QCOMPARE(stored.size(), storedLength);
    QVERIFY(QRegularExpression("^[A-Za-z0-9+/]+=*$").match(stored).hasMatch());
    // Salt, exactly as many cipher bytes as UTF-16LE bytes, check value.
    QCOMPARE(QByteArray::fromBase64(stored.toLatin1()).size(), 32 + 2 * text.size());
    QCOMPARE(Decrypt(stored, kSettingsPassPhrase), text);
  }

  void twoEncipheringsDifferAndBothDecipher() {
    const QString a = Encrypt("A19F3DEAA0F3", kSettingsPassPhrase);
    const QString b = Encrypt("A19F3DEAA0F3", kSettingsPassPhrase);
    QVERIFY(a != b);
    QCOMPARE(Decrypt(a, kSettingsPassPhrase), QString("A19F3DEAA0F3"));
    QCOMPARE(Decrypt(b, kSettingsPassPhrase), QString("A19F3DEAA0F3"));
  }

  // A text shorter than a block and one with a final part both hide the plain bytes.
  void cipherBytesDoNotShowThePlainBytes() {
    for (const QString& text : {QString("MQPV"), QString("A19F3DEAA0F3")}) {
      const QByteArray bytes =
          QByteArray::fromBase64(Encrypt(text, kSettingsPassPhrase).toLatin1());
      const QByteArray plain(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
      QVERIFY2(!bytes.contains(plain), qPrintable(text));
    }
  }

  // A value stored by this version must be read by every later one.
  void valueStoredByThisVersionStaysReadable() {
    QCOMPARE(
        Decrypt(QStringLiteral(
                    "sRyGAgzB6zCdBeqhJ+y5HMMOZjktTlh65mNdsX/dUMLwa2LqEyG8/FIP9HWrzNmH1jGU7cdGetQ="),
                kSettingsPassPhrase),
        QString("A19DEDEADAF3"));
    QCOMPARE(
        Decrypt(QStringLiteral(
                    "Gg/1jFCp357mRpX71GuassU6ElZ6aCRpp93SZkGtX5VEy/2x2MMiVv7tDippV7c7gmi9Vw=="),
                kSettingsPassPhrase),
        QString::fromUtf8("Pässwort 1"));
  }

  void anyFlippedBitFails() {
    const QString stored = Encrypt("A19F3DEAA0F3", kSettingsPassPhrase);
    for (int bit = 0; bit < 56 * 8; ++bit) {
      QVERIFY2(
          errorOf([&] { Decrypt(flipBit(stored, bit), kSettingsPassPhrase); }) == "Invalid data",
          qPrintable(QString("bit %1").arg(bit)));
    }
  }

  void damagedOrForeignTextsFail_data() {
    const QString good = Encrypt("MQPV", kSettingsPassPhrase);
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("passPhrase");
    QTest::newRow("other pass phrase") << good << QString("Marsho Quivel zandroP");
    QTest::newRow("empty") << QString() << kSettingsPassPhrase;
    QTest::newRow("31 bytes") << QString(QByteArray(31, 'x').toBase64()) << kSettingsPassPhrase;
    QTest::newRow("cut by a quarter") << good.left(good.size() - 4) << kSettingsPassPhrase;
    QTest::newRow("cut by one character") << good.chopped(1) << kSettingsPassPhrase;
    QTest::newRow("one byte more")
        << QString(QByteArray::fromBase64(good.toLatin1()).append('\0').toBase64())
        << kSettingsPassPhrase;
    QTest::newRow("not Base64") << QString(good).replace(5, 1, "*") << kSettingsPassPhrase;
    QTest::newRow("blank inside") << QString(good).insert(20, ' ') << kSettingsPassPhrase;
    QTest::newRow("beyond ASCII") << QString(good).replace(5, 1, QChar(0x0141))
                                  << kSettingsPassPhrase;
    QTest::newRow("plain text") << QString("MQPV") << kSettingsPassPhrase;
  }
  void damagedOrForeignTextsFail() {
    QFETCH(QString, stored);
    QFETCH(QString, passPhrase);
    QCOMPARE(errorOf([&] { Decrypt(stored, passPhrase); }), QString("Invalid data"));
  }

  // A value whose check value matches but whose cipher bytes are no whole UTF-16 units: no
  // value this cipher writes, so it is refused rather than read with its last byte dropped.
  void oddNumberOfCipherBytesFailsDespiteItsCheckValue_data() {
    QTest::addColumn<QByteArray>("cipher");
    QTest::addColumn<QString>("error");
    QTest::newRow("even: read") << QByteArray("\x01\x02\x03\x04", 4) << QString();
    QTest::newRow("one byte") << QByteArray("\x01", 1) << QString("Invalid data");
    QTest::newRow("seventeen bytes") << QByteArray(17, '\x33') << QString("Invalid data");
  }
  void oddNumberOfCipherBytesFailsDespiteItsCheckValue() {
    QFETCH(QByteArray, cipher);
    const QString stored = storedWithValidCheck(cipher);
    QFETCH(QString, error);
    QString read;
    QCOMPARE(errorOf([&] { read = Decrypt(stored, kSettingsPassPhrase); }), error);
    // The even value proves the check value built here right: its text is read.
    if (error.isEmpty())
      QCOMPARE(read.size(), cipher.size() / 2);
  }
};

QTEST_GUILESS_MAIN(SettingsCipherTest)
#include "settingscipher_test.moc"
