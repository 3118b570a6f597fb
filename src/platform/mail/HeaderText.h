#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace zarn {

// A mail header's raw value as text: UTF-8 when the bytes are, else Latin-1, with its RFC 2047
// encoded words ("=?charset?B|Q?…?=") decoded in their own character set. Blank space between two
// encoded words goes, as the RFC says; a word that can't be decoded (an unknown character set,
// damaged base64) stays as written. Line folds become single spaces.
QString decodedHeader(QByteArrayView raw);

// The value of a hexadecimal digit; -1 for any other character.
int hexDigitValue(char c);

// `bytes` in the named character set through ICU; none when ICU knows no such set.
std::optional<QString> decodedCharset(QByteArrayView bytes, QByteArrayView charset);

} // namespace zarn
