#pragma once

#include <QLocale>
#include <QString>

namespace zarn::text {

// Folds text for searching without regard to case or accents, as ICU does it: compatibility
// decomposition, combining marks removed, then full case folding ("Straße" → "strasse", "Ｃａｆé" →
// "cafe"). Turkish and Azerbaijani keep their dotted and dotless i apart.
QString fold(const QString& text, const QLocale& locale = QLocale());

// The number of user-perceived characters (extended grapheme clusters): "é" written as e plus a
// combining accent is one, and so is a carriage return followed by a line feed.
qsizetype graphemeCount(const QString& text);

// The first `count` user-perceived characters of text (all of it when it has fewer): a cut never
// splits an accent from its letter, a surrogate pair or an emoji sequence.
QString leadingGraphemes(const QString& text, qsizetype count);

// The text in its canonical composed form (NFC): canonically equivalent texts compose alike.
QString composed(const QString& text);

// Whether two texts are canonically equivalent: a precomposed "é" equals "e" followed by U+0301.
bool canonicallyEqual(const QString& a, const QString& b);

// The text without the spaces, tabs and other space separators at its ends; line breaks stay.
QString trimmedHorizontally(QStringView text);

// The text's numeric characters alone, in order: any script's digits and every other character
// with the Unicode numeric property ("٣", "²", "½"), those beyond the basic plane included.
QString numericCharacters(QStringView text);

} // namespace zarn::text
