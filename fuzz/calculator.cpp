// What people type into the dictionary's field: arithmetic, unit conversions, anything else. The
// first byte picks the locale the answer is written in.
#include "FuzzSupport.h"
#include "modules/dictionary/DictionaryAnswer.h"

#include <QLocale>

using zarn::DictionaryAnswer;

ZARN_FUZZ_TARGET(data, size)
{
    zarn::fuzz::ensureApplication();
    static const QLocale locales[] = {QLocale(QLocale::French, QLocale::France),
                                      QLocale(QLocale::English, QLocale::UnitedStates),
                                      QLocale(QLocale::German, QLocale::Germany), QLocale(QLocale::Japanese)};
    const auto choice = zarn::fuzz::choose(data, size, std::size(locales));
    const QString query = QString::fromUtf8(choice.rest);
    const QLocale& locale = locales[choice.which];

    // No definitions: only the calculator and the converter answer.
    const auto answer = DictionaryAnswer::resolve(query, nullptr, locale);
    if (answer && answer->kind == DictionaryAnswer::Kind::Definition)
        zarn::fuzz::broken("a word was defined without definitions");
    // The evaluator also meets expressions the normaliser would never hand it.
    if (query.size() <= DictionaryAnswer::kLongestExpression) {
        DictionaryAnswer::evaluate(query);
        DictionaryAnswer::reduceCalls(query);
    }
    return 0;
}
