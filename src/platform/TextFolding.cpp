#include "platform/TextFolding.h"

#include <unicode/brkiter.h>
#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/ustring.h>

#include <algorithm>
#include <limits>
#include <memory>

namespace zarn::text {

namespace {

// A read-only ICU view of the QString's UTF-16, without a copy.
icu::UnicodeString view(const QString& text)
{
    return icu::UnicodeString(false, reinterpret_cast<const UChar*>(text.utf16()), int32_t(text.size()));
}

QString toQString(const icu::UnicodeString& text)
{
    return QString(reinterpret_cast<const QChar*>(text.getBuffer()), text.length());
}

bool isMark(UChar32 c)
{
    const int8_t type = u_charType(c);
    return type == U_NON_SPACING_MARK || type == U_ENCLOSING_MARK;
}

} // namespace

QString fold(const QString& text, const QLocale& locale)
{
    if (text.isEmpty())
        return {};
    const QLocale::Language language = locale.language();
    const uint32_t options =
        language == QLocale::Turkish || language == QLocale::Azerbaijani ? U_FOLD_CASE_EXCLUDE_SPECIAL_I : U_FOLD_CASE_DEFAULT;
    // Case first, so that a Turkish "İ" becomes "i" before its dot is taken off as a mark.
    icu::UnicodeString folded = view(text);
    folded.foldCase(options);
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* nfkd = icu::Normalizer2::getNFKDInstance(status);
    if (U_FAILURE(status))
        return toQString(folded);
    const icu::UnicodeString decomposed = nfkd->normalize(folded, status);
    if (U_FAILURE(status))
        return toQString(folded);
    icu::UnicodeString bare;
    for (int32_t i = 0; i < decomposed.length();) {
        const UChar32 c = decomposed.char32At(i);
        if (!isMark(c))
            bare.append(c);
        i += U16_LENGTH(c);
    }
    // Compatibility forms can decompose to capitals ("Ⅳ" is "IV"): fold once more.
    bare.foldCase(options);
    return toQString(bare);
}

namespace {

// Walks the user-perceived characters of text, at most `limit` of them; gives how many it passed
// and the UTF-16 length they span.
std::pair<qsizetype, qsizetype> walkGraphemes(const QString& text, qsizetype limit)
{
    if (text.isEmpty() || limit <= 0)
        return {0, 0};
    UErrorCode status = U_ZERO_ERROR;
    // One iterator per thread: making one loads the break rules, far dearer than a walk.
    thread_local std::unique_ptr<icu::BreakIterator> iterator(
        icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
    if (!iterator)
        return {std::min(text.size(), limit), std::min(text.size(), limit)};
    const icu::UnicodeString source = view(text);
    iterator->setText(source);
    qsizetype count = 0, end = 0;
    for (int32_t at = iterator->next(); at != icu::BreakIterator::DONE && count < limit; at = iterator->next()) {
        ++count;
        end = at;
    }
    // The iterator must not keep pointing into a text that goes away.
    iterator->setText(icu::UnicodeString());
    return {count, end};
}

} // namespace

qsizetype graphemeCount(const QString& text)
{
    return walkGraphemes(text, std::numeric_limits<qsizetype>::max()).first;
}

QString leadingGraphemes(const QString& text, qsizetype count)
{
    return text.left(walkGraphemes(text, count).second);
}

QString composed(const QString& text)
{
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* nfc = icu::Normalizer2::getNFCInstance(status);
    if (U_FAILURE(status))
        return text;
    const icu::UnicodeString source = view(text);
    if (nfc->isNormalized(source, status) && U_SUCCESS(status))
        return text;
    status = U_ZERO_ERROR;
    const icu::UnicodeString result = nfc->normalize(source, status);
    return U_SUCCESS(status) ? toQString(result) : text;
}

bool canonicallyEqual(const QString& a, const QString& b)
{
    if (a == b)
        return true;
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* nfc = icu::Normalizer2::getNFCInstance(status);
    if (U_FAILURE(status))
        return false;
    const icu::UnicodeString left = view(a);
    const icu::UnicodeString right = view(b);
    // Texts already in composed form are equivalent only when identical, which they are not.
    if (nfc->isNormalized(left, status) && nfc->isNormalized(right, status) && U_SUCCESS(status))
        return false;
    status = U_ZERO_ERROR;
    const icu::UnicodeString composedLeft = nfc->normalize(left, status);
    const icu::UnicodeString composedRight = nfc->normalize(right, status);
    return U_SUCCESS(status) && composedLeft == composedRight;
}

QString trimmedHorizontally(QStringView text)
{
    const auto isHorizontalSpace = [](QChar c) { return c == QLatin1Char('\t') || c.category() == QChar::Separator_Space; };
    qsizetype start = 0;
    qsizetype end = text.size();
    while (start < end && isHorizontalSpace(text[start]))
        ++start;
    while (end > start && isHorizontalSpace(text[end - 1]))
        --end;
    return text.sliced(start, end - start).toString();
}

QString numericCharacters(QStringView text)
{
    QString numbers;
    for (const char32_t character : text.toUcs4()) {
        if (QChar::isNumber(character))
            numbers.append(QString::fromUcs4(&character, 1));
    }
    return numbers;
}

} // namespace zarn::text
