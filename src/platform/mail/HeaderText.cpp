/*
 * Turns raw header bytes into readable text. decodedHeader reads the whole value as UTF-8 or
 * Latin-1, unfolds it, then walks the encoded words and replaces those whose payload and character
 * set can both be decoded. A payload goes through the Q or base64 step to bytes, then through
 * decodedCharset to text. A failure at either step travels up as an empty optional, and the word
 * is then copied as it stood.
 */
#include "platform/mail/HeaderText.h"

#include <QRegularExpression>
#include <QStringDecoder>

#include <unicode/ucnv.h>

#include <optional>

namespace zarn {

namespace {

QString plainText(QByteArrayView bytes)
{
    // Stateless makes a sequence cut off at the end count as an error instead of being held for a
    // next call, so such bytes fall back to Latin-1 too.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (!utf8.hasError())
        return text;
    return QString::fromLatin1(bytes);
}

// "Q" encoding: "_" is a space, "=XX" a byte.
std::optional<QByteArray> fromQuoted(QByteArrayView text)
{
    QByteArray out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '_') {
            out.append(' ');
        } else if (c == '=') {
            // Both digits must be there: for "=4" at the end, i + 2 equals the size and the whole
            // word is refused.
            if (i + 2 >= text.size())
                return std::nullopt;
            const int high = hexDigitValue(text[i + 1]), low = hexDigitValue(text[i + 2]);
            if (high < 0 || low < 0)
                return std::nullopt;
            // "=C3" gives 12 * 16 + 3 = 195. This is a byte, not yet a character: "=C3=A9" becomes
            // "é" only when the character set is applied.
            out.append(char(high * 16 + low));
            i += 2;
        } else {
            out.append(c);
        }
    }
    return out;
}

std::optional<QByteArray> fromBase64(QByteArrayView text)
{
    auto decoded = QByteArray::fromBase64Encoding(text.toByteArray(), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        return std::nullopt;
    return *decoded;
}

// One encoded word's text, or none when it can't be decoded.
std::optional<QString> decodedWord(QByteArrayView charset, char encoding, QByteArrayView text)
{
    const std::optional<QByteArray> bytes
        = (encoding == 'B' || encoding == 'b') ? fromBase64(text) : fromQuoted(text);
    if (!bytes)
        return std::nullopt;
    // RFC 2231 lets a language follow the character set: "utf-8*fr".
    const qsizetype star = charset.indexOf('*');
    return decodedCharset(*bytes, star < 0 ? charset : charset.first(star));
}

} // namespace

int hexDigitValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

std::optional<QString> decodedCharset(QByteArrayView bytes, QByteArrayView charset)
{
    const QByteArray name = charset.toByteArray().toLower();
    // US-ASCII is a subset of UTF-8, so one decoder serves both. Malformed bytes come out as
    // replacement characters here, not as none.
    if (name == "utf-8" || name == "utf8" || name == "us-ascii") {
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        return utf8.decode(bytes);
    }
    UErrorCode status = U_ZERO_ERROR;
    UConverter* converter = ucnv_open(name.constData(), &status);
    if (U_FAILURE(status) || !converter)
        return std::nullopt;
    // ICU writes UTF-16 units straight into the string; 5 bytes get room for 14. Too little room
    // would be an ICU error, which ends as none below.
    QString out(bytes.size() * 2 + 4, Qt::Uninitialized);
    status = U_ZERO_ERROR;
    const int32_t length = ucnv_toUChars(converter, reinterpret_cast<UChar*>(out.data()), int32_t(out.size()),
                                         bytes.data(), int32_t(bytes.size()), &status);
    // Closed before the status is checked, so the failure path frees the converter as well.
    ucnv_close(converter);
    if (U_FAILURE(status))
        return std::nullopt;
    out.truncate(length);
    return out;
}

QString decodedHeader(QByteArrayView raw)
{
    static const QRegularExpression word(QStringLiteral(R"(=\?([^?\s]+)\?([BbQq])\?([^?\s]*)\?=)"));
    static const QRegularExpression fold(QStringLiteral(R"(\r?\n[ \t]+)"));
    QString text = plainText(raw);
    text.replace(fold, QStringLiteral(" "));
    QString out;
    qsizetype at = 0;
    bool lastWasEncoded = false;
    for (auto it = word.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        const QString between = text.mid(at, match.capturedStart() - at);
        const std::optional<QString> decoded = decodedWord(match.captured(1).toLatin1(),
                                                           match.captured(2).at(0).toLatin1(),
                                                           match.captured(3).toLatin1());
        // The gap is dropped only when it is blank and the words on both sides were decoded: two
        // adjacent words for "a" and "b" give "ab", while a word left as written keeps its spaces.
        if (!(lastWasEncoded && decoded && between.trimmed().isEmpty()))
            out += between;
        out += decoded.value_or(match.captured(0));
        lastWasEncoded = decoded.has_value();
        at = match.capturedEnd();
    }
    out += text.mid(at);
    return out;
}

} // namespace zarn
