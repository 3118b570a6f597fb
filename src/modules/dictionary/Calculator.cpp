// The calculation step of the dictionary's answers: the query rewritten as a compact expression,
// its calls reduced, and a small recursive-descent parser for the rest.
#include "modules/dictionary/DictionaryAnswer.h"

#include "modules/dictionary/IcuRegex.h"

#include <charconv>
#include <cmath>
#include <numbers>

namespace zarn {

namespace {

// ASCII digits only, unlike QChar::isDigit, which accepts those of other scripts that
// std::from_chars cannot read.
bool isDigit(QChar c) { return c >= u'0' && c <= u'9'; }

// expression := term (("+" | "-") term)*
// term       := factor (("*" | "/" | "%") factor)*
// factor     := "-" factor | "+" factor | "(" expression ")" | "pi" | "e" | number
// number     := the longest run of digits and points
class Parser {
public:
    // Keeps a view, not a copy: the text has to outlive the parser.
    explicit Parser(QStringView text) : m_text(text) {}

    // Succeeds only if the expression uses up the whole text. "2+3)" reads as 5 but leaves the
    // parenthesis, so it has no value.
    std::optional<double> whole()
    {
        const std::optional<double> value = expression();
        if (!value || m_at != m_text.size())
            return std::nullopt;
        return value;
    }

private:
    // Nesting beyond this fails rather than exhausting the stack; the calculator's 256 characters
    // never come near it.
    static constexpr int kDeepest = 512;

    // False at the end of the text, so callers can test for a character without checking bounds
    // first.
    bool at(char16_t c) const { return m_at < m_text.size() && m_text.at(m_at) == c; }

    // The loop works from left to right, which makes subtraction left-associative: 8-3-2 is
    // (8-3)-2 = 3. An operator without a right operand fails the whole expression.
    std::optional<double> expression()
    {
        std::optional<double> value = term();
        while (value && (at(u'+') || at(u'-'))) {
            const bool adds = at(u'+');
            ++m_at;
            const std::optional<double> right = term();
            if (!right)
                return std::nullopt;
            value = adds ? *value + *right : *value - *right;
        }
        return value;
    }

    // Binds tighter than `expression` because that one asks for whole terms: in 2+3*4 the product
    // 12 is complete before the addition. Equal operators go left to right, so 8/4*2 is 4. A
    // division by zero is not stopped here; `calculate` rejects the non-finite result.
    std::optional<double> term()
    {
        std::optional<double> value = factor();
        while (value && (at(u'*') || at(u'/') || at(u'%'))) {
            const char16_t op = m_text.at(m_at).unicode();
            ++m_at;
            const std::optional<double> right = factor();
            if (!right)
                return std::nullopt;
            // The remainder of truncated division: it keeps the dividend's sign.
            value = op == u'*' ? *value * *right : op == u'/' ? *value / *right : std::fmod(*value, *right);
        }
        return value;
    }

    // All recursion passes through here, since signs and parentheses both come back to `factor`.
    // That makes it the one place where the depth needs counting, and the count goes down again on
    // failure as well as success.
    std::optional<double> factor()
    {
        if (m_at >= m_text.size() || m_depth >= kDeepest)
            return std::nullopt;
        ++m_depth;
        const std::optional<double> value = nestedFactor();
        --m_depth;
        return value;
    }

    std::optional<double> nestedFactor()
    {
        // A sign applies to the next factor only, and signs may follow one another: 2*-3 is -6 and
        // --3 is 3.
        if (at(u'-') || at(u'+')) {
            const bool negates = at(u'-');
            ++m_at;
            const std::optional<double> value = factor();
            if (!value)
                return std::nullopt;
            return negates ? -*value : *value;
        }
        if (at(u'(')) {
            ++m_at;
            const std::optional<double> value = expression();
            // The inner expression stops at the first character it cannot use, which has to be the
            // closing parenthesis.
            if (!value || !at(u')'))
                return std::nullopt;
            ++m_at;
            return value;
        }
        // Both letters are checked before moving on. A lone "p" falls through to `number`, which
        // finds no digit and fails.
        if (at(u'p') && m_at + 1 < m_text.size() && m_text.at(m_at + 1) == u'i') {
            m_at += 2;
            return std::numbers::pi;
        }
        if (at(u'e')) {
            ++m_at;
            return std::numbers::e;
        }
        return number();
    }

    // Takes the longest run first and judges it afterwards, so a malformed number fails as a whole
    // instead of being read in part. std::from_chars ignores the locale and expects a point as the
    // decimal separator.
    std::optional<double> number()
    {
        const qsizetype start = m_at;
        while (m_at < m_text.size() && (isDigit(m_text.at(m_at)) || m_text.at(m_at) == u'.'))
            ++m_at;
        if (m_at == start)
            return std::nullopt;
        const QByteArray run = m_text.sliced(start, m_at - start).toLatin1();
        double value = 0;
        const auto read = std::from_chars(run.constData(), run.constData() + run.size(), value);
        // In "1.2.3" the reading stops at the second point, before the end of the run, so there is
        // no value.
        if (read.ec != std::errc() || read.ptr != run.constData() + run.size())
            return std::nullopt;
        return value;
    }

    QStringView m_text;
    qsizetype m_at = 0;
    int m_depth = 0;
};

// Judges what is left once the function and constant names are removed. The comma belongs here
// because `normalizeExpression` puts one between the arguments of pow.
bool isAllowed(char32_t c)
{
    static constexpr std::u32string_view kAllowed = U"0123456789.,+-*/()% ";
    return kAllowed.find(c) != std::u32string_view::npos;
}

} // namespace

// Rewrites the typed query step by step into what the parser and `reduceCalls` understand. The
// steps depend on their order: each pattern expects the text as the previous ones left it. The
// patterns are static, so they are built once, at the first call.
std::optional<QString> DictionaryAnswer::normalizeExpression(const QString& query)
{
    static const IcuRegex thousands(QStringLiteral("(?<=\\d) (?=\\d{3}\\b)"));
    static const IcuRegex percentOf(QStringLiteral("([\\d.]+)\\s*%\\s*(de|of)\\s*([\\d.]+)"));
    static const IcuRegex percent(QStringLiteral("([\\d.]+)\\s*%"));
    static const IcuRegex power(QStringLiteral("([\\d.]+|\\([^()]*\\))\\s*\\^\\s*([\\d.]+|\\([^()]*\\))"));
    static const IcuRegex whiteSpace(QStringLiteral("\\s+"));

    // Lower case comes first so that "X", "PI" and "DE" match the replacements and patterns below.
    QString expression = query.toLower().trimmed();
    if (expression.isEmpty())
        return std::nullopt;
    expression.replace(QChar(0x00D7), u'*')
        .replace(QChar(0x00F7), u'/')
        .replace(QChar(0x2212), u'-')
        .replace(QChar(0x221A), QStringLiteral("sqrt"))
        .replace(QChar(0x03C0), QStringLiteral("pi"))
        .replace(u'x', u'*')
        .replace(u',', u'.');
    // Joins digit groups before the other patterns run. In "20 % de 1 500" the percentage would
    // otherwise take only the 1; joined, it becomes (20/100)*(1500) = 300.
    expression = thousands.replaceAll(expression, QString());
    // Has to precede the plain percentage, which would consume the "%" and leave the "de" or "of"
    // unmatched.
    expression = percentOf.replaceAll(expression, QStringLiteral("($1/100)*($3)"));
    // A percentage is just a hundredth, not a share of what stands before it: 200+10% becomes
    // 200+(10/100) = 200.1.
    expression = percent.replaceAll(expression, QStringLiteral("($1/100)"));
    // Comes after decimal commas have become points, so the comma added here can only separate
    // arguments: 2,5^2 becomes pow(2.5,2). A leading minus stays outside the call, so -2^2 is -4.
    expression = power.replaceAll(expression, QStringLiteral("pow($1,$2)"));
    // Last, because the grouping pattern needs the spaces to recognise thousands.
    expression = whiteSpace.replaceAll(expression, QString());
    if (expression.isEmpty())
        return std::nullopt;
    return expression;
}

bool DictionaryAnswer::hasBalancedParentheses(const QString& expression)
{
    qsizetype depth = 0;
    for (const QChar c : expression) {
        if (c == u'(')
            ++depth;
        else if (c == u')' && --depth < 0)
            return false;
    }
    return depth == 0;
}

std::optional<double> DictionaryAnswer::evaluate(const QString& expression) { return Parser(expression).whole(); }

// Replaces calls by their values in the text until none matches, then evaluates what is left:
// 1+pow(2,3) becomes 1+(8), which is 9. The pattern takes a call only when its arguments contain
// no parentheses.
std::optional<double> DictionaryAnswer::reduceCalls(const QString& expression)
{
    static const IcuRegex call(QStringLiteral("(sqrt|pow)\\(([^()]*)\\)"));
    QString reduced = expression;
    // Each turn replaces one call by its value, so the turns end with the calls.
    while (const std::optional<IcuRegex::Match> match = call.firstMatch(reduced)) {
        const bool isRoot = match->groups.at(1) == u"sqrt";
        QList<double> values;
        for (const QString& piece : match->groups.at(2).split(u',', Qt::SkipEmptyParts)) {
            // A piece that does not read is left out; the count of what is left decides.
            if (const std::optional<double> value = evaluate(piece))
                values.append(*value);
        }
        double value = 0;
        if (isRoot && values.size() == 1)
            value = std::sqrt(values.first());
        else if (!isRoot && values.size() == 2)
            value = std::pow(values.at(0), values.at(1));
        else
            return std::nullopt;
        // The parentheses keep the value apart from its neighbours. In 2sqrt(9) the result is
        // 2(3), which the parser refuses, where a bare 3 would read as 23.
        reduced.replace(match->start, match->end - match->start, u'(' + shortestText(value) + u')');
    }
    return evaluate(reduced);
}

// Returns nothing for whatever is not a calculation, so ordinary words can be passed in. The cheap
// checks on characters, digits and parentheses come before any evaluation.
std::optional<QString> DictionaryAnswer::calculate(const QString& query, const QLocale& locale)
{
    const std::optional<QString> expression = normalizeExpression(query);
    // The limit applies to the rewritten expression, which can be longer than the query: each "^"
    // grows into a pow call.
    if (!expression || expression->size() > kLongestExpression)
        return std::nullopt;
    QString rest = *expression;
    // The longer names go before the single "e". Letters that remain, such as the "d" of "de",
    // then fail the character check.
    for (const char* name : {"sqrt", "pow", "pi", "e"})
        rest.remove(QLatin1String(name));
    for (const char32_t c : rest.toUcs4()) {
        if (!isAllowed(c))
            return std::nullopt;
    }
    // At least one digit is required, so "pi", "e" or a word made only of such names gets no
    // result.
    if (std::none_of(expression->cbegin(), expression->cend(), isDigit) || !hasBalancedParentheses(*expression))
        return std::nullopt;
    const bool hasCalls = expression->contains(QLatin1String("pow(")) || expression->contains(QLatin1String("sqrt("));
    const std::optional<double> value = hasCalls ? reduceCalls(*expression) : evaluate(*expression);
    // Catches what arithmetic lets through, such as the infinity of 1/0 or the NaN of 0/0.
    if (!value || !std::isfinite(*value))
        return std::nullopt;
    return formatNumber(*value, 6, locale);
}

} // namespace zarn
