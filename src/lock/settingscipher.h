#pragma once

#include <QString>

namespace vantari {

// The pass phrase both stored lock values ("control" and "Quota") are enciphered with.
inline const QString kSettingsPassPhrase = QStringLiteral("Marsho Quivel zandrop");

// Enciphers `AText` under the pass phrase `APassword` into its stored form: Base64 of a fresh
// 16-byte salt, as many cipher bytes as the text has UTF-16LE bytes, and a 16-byte check value.
QString Encrypt(const QString& AText, const QString& APassword);

// The inverse of Encrypt. Raises VantariError "Invalid data" for a text that is not Base64, that
// decodes to fewer than 32 bytes, or whose check value does not match (another pass phrase, a
// changed byte).
QString Decrypt(const QString& AText, const QString& APassword);

}  // namespace vantari
