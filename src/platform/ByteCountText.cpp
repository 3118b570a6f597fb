#include "platform/ByteCountText.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace zarn {

namespace {

// The unit words of the interface languages, as the locale writes them (not the interface's
// translation tables: a byte count follows the locale it is formatted with).
struct ByteUnits {
    QString zero;
    QString byte;
    QString bytes;
    std::array<QString, 6> units; // kilo … exa
};

const ByteUnits& unitsFor(const QLocale& locale)
{
    static const ByteUnits french{u"Zéro Ko"_qs, u"octet"_qs, u"octets"_qs,
        {u"Ko"_qs, u"Mo"_qs, u"Go"_qs, u"To"_qs, u"Po"_qs, u"Eo"_qs}};
    static const std::array<QString, 6> latin{
        u"KB"_qs, u"MB"_qs, u"GB"_qs, u"TB"_qs, u"PB"_qs, u"EB"_qs};
    static const ByteUnits english{u"Zero KB"_qs, u"byte"_qs, u"bytes"_qs, latin};
    static const ByteUnits german{u"Null KB"_qs, u"Byte"_qs, u"Byte"_qs, latin};
    static const ByteUnits spanish{u"Cero KB"_qs, u"byte"_qs, u"bytes"_qs, latin};
    static const ByteUnits chinese{u"零 KB"_qs, u"字节"_qs, u"字节"_qs, latin};
    static const ByteUnits japanese{u"0 KB"_qs, u"バイト"_qs, u"バイト"_qs, latin};
    switch (locale.language()) {
    case QLocale::French:
        return french;
    case QLocale::German:
        return german;
    case QLocale::Spanish:
        return spanish;
    case QLocale::Chinese:
        return chinese;
    case QLocale::Japanese:
        return japanese;
    default:
        return english;
    }
}

// The figure in the locale's digits, without trailing fraction zeros.
QString figure(double value, int fractionDigits, const QLocale& locale)
{
    QString text = locale.toString(value, 'f', fractionDigits);
    if (fractionDigits > 0) {
        const QString point = locale.decimalPoint();
        if (text.contains(point)) {
            while (text.endsWith(locale.zeroDigit()))
                text.chop(locale.zeroDigit().size());
            if (text.endsWith(point))
                text.chop(point.size());
        }
    }
    return text;
}

} // namespace

QString byteCountText(qint64 bytes, ByteCountStyle style, const QLocale& locale)
{
    const ByteUnits& words = unitsFor(locale);
    if (bytes == 0)
        return words.zero;
    const double base = style == ByteCountStyle::Memory ? 1024.0 : 1000.0;
    const bool negative = bytes < 0;
    const double magnitude = std::abs(double(bytes));
    if (magnitude < base) {
        const QString count = locale.toString(bytes);
        return count + QLatin1Char(' ') + (magnitude == 1 ? words.byte : words.bytes);
    }
    int power = 1;
    double value = magnitude / base;
    while (power < 6 && value >= base) {
        value /= base;
        ++power;
    }
    const auto digitsOf = [](int p) { return p == 1 ? 0 : p == 2 ? 1 : 2; };
    // A figure that rounds up to the next unit reads better in that unit (1 Go, not 1 024 Mo).
    const double scale = std::pow(10.0, digitsOf(power));
    if (power < 6 && std::round(value * scale) / scale >= base) {
        value /= base;
        ++power;
    }
    return QStringLiteral("%1%2 %3").arg(negative ? locale.negativeSign() : QString(),
        figure(value, digitsOf(power), locale), words.units[power - 1]);
}

QString byteCountTextInUnits(qint64 bytes, int smallest, int largest, int fractionDigits, const QLocale& locale)
{
    smallest = std::clamp(smallest, 1, 6);
    largest = std::clamp(largest, smallest, 6);
    const ByteUnits& words = unitsFor(locale);
    const bool negative = bytes < 0;
    const double magnitude = std::abs(double(bytes));
    int power = smallest;
    while (power < largest && magnitude / std::pow(1000.0, power + 1) >= 1.0)
        ++power;
    const double value = magnitude / std::pow(1000.0, power);
    return QStringLiteral("%1%2 %3").arg(negative && bytes != 0 ? locale.negativeSign() : QString(),
        figure(value, fractionDigits, locale), words.units[power - 1]);
}

QString percentText(qint64 percent, const QLocale& locale)
{
    const QString number = locale.toString(percent);
    // The percent patterns of the interface languages: a narrow no-break space before the sign in
    // French, a no-break space in German and Spanish, nothing in English, Chinese and Japanese.
    switch (locale.language()) {
    case QLocale::French:
        return number + QChar(0x202F) + locale.percent();
    case QLocale::German:
    case QLocale::Spanish:
        return number + QChar(0x00A0) + locale.percent();
    default:
        return number + locale.percent();
    }
}

} // namespace zarn
