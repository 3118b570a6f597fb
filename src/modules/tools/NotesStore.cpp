/*
 * Holds one text in memory, read from Defaults at construction if there is one. setText replaces
 * it, signals, stores it and then calls onChange, in that order. firstLine works its answer out
 * from the text on each call.
 */
#include "modules/tools/NotesStore.h"

#include "platform/Defaults.h"

namespace zarn {

namespace {

bool isLineBreak(QChar c)
{
    switch (c.unicode()) {
    case 0x0A: case 0x0B: case 0x0C: case 0x0D: case 0x85: case 0x2028: case 0x2029:
        return true;
    default:
        return false;
    }
}

// The separator category includes the no-break space, so that is trimmed too.
bool isHorizontalSpace(QChar c) { return c.category() == QChar::Separator_Space || c == QLatin1Char('\t'); }

} // namespace

NotesStore::NotesStore(Defaults* defaults, QObject* parent) : QObject(parent), m_defaults(defaults)
{
    if (m_defaults)
        m_text = m_defaults->string(kTextKey).value_or(QString());
}

void NotesStore::setText(const QString& text)
{
    if (text == m_text)
        return;
    m_text = text;
    emit textChanged();
    // Stores m_text, not the argument: a slot of textChanged may have set a newer text meanwhile.
    if (m_defaults)
        m_defaults->set(kTextKey, m_text);
    if (onChange)
        onChange(m_text);
}

void NotesStore::setLocalOnly(bool value)
{
    if (m_isLocalOnly == value)
        return;
    m_isLocalOnly = value;
    emit isLocalOnlyChanged();
}

bool NotesStore::isBlank() const { return m_text.trimmed().isEmpty(); }

std::optional<QString> NotesStore::firstLine() const
{
    qsizetype start = 0;
    const qsizetype size = m_text.size();
    // "\n \tabc " first gives an empty line, then the range 1 to 7, trimmed to 3 to 6: "abc".
    while (start <= size) {
        qsizetype end = start;
        while (end < size && !isLineBreak(m_text[end]))
            ++end;
        qsizetype from = start, to = end;
        while (from < to && isHorizontalSpace(m_text[from]))
            ++from;
        while (to > from && isHorizontalSpace(m_text[to - 1]))
            --to;
        if (to > from)
            return m_text.mid(from, to - from);
        start = end + 1;
    }
    return std::nullopt;
}

} // namespace zarn
