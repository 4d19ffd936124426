// The settings cipher. Stored values must stay readable by later versions, so the construction
// is fixed:
//
//   stored text  = Base64(salt[16] || cipher[n] || check[16]), n = bytes of the plain text
//   plain bytes  = the text as UTF-16LE, no terminator
//   salt         = 16 bytes from the operating system's random source, new for every value
//   keys         = HKDF-Whirlpool(secret = pass phrase as UTF-16LE, salt, no info), 64 bytes:
//                  bytes 0..31 the AES-256 key, bytes 32..63 the check value's key
//   chaining     = starts as AES(key, sixteen 0xFF bytes)
//   full blocks  = AES-256-CBC from that chaining value, no padding
//   final part   = shorter than a block: XORed with AES(key, last chaining value), that is the
//                  last cipher block or the start value when there is no full block
//   check value  = HMAC-Whirlpool(check key, salt || cipher), first 16 bytes, compared in
//                  constant time
#include "lock/settingscipher.h"

#include <cryptopp/aes.h>
#include <cryptopp/hkdf.h>
#include <cryptopp/hmac.h>
#include <cryptopp/modes.h>
#include <cryptopp/osrng.h>
#include <cryptopp/secblock.h>
#include <cryptopp/whrlpool.h>

#include <QByteArray>

#include "core/error.h"

namespace vantari {

namespace {

using CryptoPP::byte;
using CryptoPP::SecByteBlock;

constexpr size_t kSaltSize = 16;
constexpr size_t kBlockSize = CryptoPP::AES::BLOCKSIZE;
constexpr size_t kKeySize = 32;
constexpr size_t kCheckSize = 16;

[[noreturn]] void invalidData() {
  throw VantariError(QStringLiteral("Invalid data"));
}

SecByteBlock utf16le(const QString& text) {
  SecByteBlock bytes(size_t(text.size()) * 2);
  for (qsizetype i = 0; i < text.size(); ++i) {
    const char16_t unit = text.at(i).unicode();
    bytes[2 * i] = byte(unit & 0xFF);
    bytes[2 * i + 1] = byte(unit >> 8);
  }
  return bytes;
}

QString fromUtf16le(const byte* bytes, size_t count) {
  QString text(qsizetype(count / 2), Qt::Uninitialized);
  for (size_t i = 0; i < count / 2; ++i)
    text[qsizetype(i)] = QChar(char16_t(bytes[2 * i] | (bytes[2 * i + 1] << 8)));
  return text;
}

struct Keys {
  SecByteBlock cipher{kKeySize};
  SecByteBlock check{kKeySize};
};

Keys deriveKeys(const QString& passPhrase, const byte* salt) {
  const SecByteBlock secret = utf16le(passPhrase);
  SecByteBlock both(2 * kKeySize);
  CryptoPP::HKDF<CryptoPP::Whirlpool>().DeriveKey(both, both.size(), secret, secret.size(), salt,
                                                  kSaltSize, nullptr, 0);
  Keys keys;
  std::copy_n(both.begin(), kKeySize, keys.cipher.begin());
  std::copy_n(both.begin() + kKeySize, kKeySize, keys.check.begin());
  return keys;
}

// The chaining start value: AES(key, sixteen 0xFF bytes).
SecByteBlock startValue(const CryptoPP::AES::Encryption& aes) {
  SecByteBlock iv(kBlockSize);
  std::fill(iv.begin(), iv.end(), byte(0xFF));
  aes.ProcessBlock(iv);
  return iv;
}

// XORs the final part (shorter than a block) with AES(key, last chaining value).
void xorTail(const CryptoPP::AES::Encryption& aes, const byte* lastChain, byte* tail, size_t n) {
  SecByteBlock pad(kBlockSize);
  aes.ProcessBlock(lastChain, pad);
  for (size_t i = 0; i < n; ++i)
    tail[i] ^= pad[i];
}

// Enciphers `bytes` in place; the result has the same length.
void encipher(const SecByteBlock& key, byte* bytes, size_t count) {
  const CryptoPP::AES::Encryption aes(key, key.size());
  const SecByteBlock iv = startValue(aes);
  const size_t full = count - count % kBlockSize;
  if (full > 0) {
    CryptoPP::CBC_Mode<CryptoPP::AES>::Encryption cbc(key, key.size(), iv);
    cbc.ProcessData(bytes, bytes, full);
  }
  xorTail(aes, full > 0 ? bytes + full - kBlockSize : iv.begin(), bytes + full, count - full);
}

// Deciphers `bytes` in place.
void decipher(const SecByteBlock& key, byte* bytes, size_t count) {
  const CryptoPP::AES::Encryption aes(key, key.size());
  const SecByteBlock iv = startValue(aes);
  const size_t full = count - count % kBlockSize;
  // The tail's pad comes from the last cipher block, which the CBC pass overwrites.
  SecByteBlock lastChain(iv);
  if (full > 0)
    std::copy_n(bytes + full - kBlockSize, kBlockSize, lastChain.begin());
  xorTail(aes, lastChain, bytes + full, count - full);
  if (full > 0) {
    CryptoPP::CBC_Mode<CryptoPP::AES>::Decryption cbc(key, key.size(), iv);
    cbc.ProcessData(bytes, bytes, full);
  }
}

CryptoPP::HMAC<CryptoPP::Whirlpool> checkValue(const SecByteBlock& key, const byte* salt,
                                               const byte* cipher, size_t count) {
  CryptoPP::HMAC<CryptoPP::Whirlpool> mac(key, key.size());
  mac.Update(salt, kSaltSize);
  mac.Update(cipher, count);
  return mac;
}

}  // namespace

QString Encrypt(const QString& AText, const QString& APassword) {
  const SecByteBlock plain = utf16le(AText);
  const size_t count = plain.size();
  QByteArray stored(qsizetype(kSaltSize + count + kCheckSize), Qt::Uninitialized);
  byte* salt = reinterpret_cast<byte*>(stored.data());
  byte* cipher = salt + kSaltSize;
  byte* check = cipher + count;

  CryptoPP::OS_GenerateRandomBlock(false, salt, kSaltSize);
  const Keys keys = deriveKeys(APassword, salt);
  std::copy_n(plain.begin(), count, cipher);
  encipher(keys.cipher, cipher, count);
  checkValue(keys.check, salt, cipher, count).TruncatedFinal(check, kCheckSize);
  return QString::fromLatin1(stored.toBase64());
}

QString Decrypt(const QString& AText, const QString& APassword) {
  for (const QChar c : AText) {
    if (c.unicode() > 0x7F)
      invalidData();
  }
  const auto decoded =
      QByteArray::fromBase64Encoding(AText.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
  if (!decoded || decoded.decoded.size() < qsizetype(kSaltSize + kCheckSize))
    invalidData();
  const QByteArray& bytes = decoded.decoded;
  const size_t count = size_t(bytes.size()) - kSaltSize - kCheckSize;
  const byte* salt = reinterpret_cast<const byte*>(bytes.constData());
  const byte* cipher = salt + kSaltSize;
  const byte* check = cipher + count;

  const Keys keys = deriveKeys(APassword, salt);
  if (!checkValue(keys.check, salt, cipher, count).TruncatedVerify(check, kCheckSize))
    invalidData();
  // Only this cipher writes values with a matching check value, and it writes whole UTF-16 units.
  if (count % 2 != 0)
    invalidData();
  SecByteBlock plain(cipher, count);
  decipher(keys.cipher, plain, count);
  return fromUtf16le(plain, count);
}

}  // namespace vantari
