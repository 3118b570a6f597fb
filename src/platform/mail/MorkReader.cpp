/*
 * Parses Mork text into a Database that can be queried by scope and row id. read() runs a Parser
 * over the text; its methods share one cursor, m_at, and each takes an `end` it must not parse
 * past, which is how a group's content is confined. Dictionaries must come before the cells that
 * refer to them, since references are resolved as they are met. Malformed input throws a Failure,
 * which read() turns into an error text, so the exception never leaves here.
 */
#include "platform/mail/MorkReader.h"

#include "platform/mail/HeaderText.h"

#include <QSet>

#include <algorithm>
#include <optional>

namespace zarn::mork {

namespace {

// The text must begin with exactly these bytes; even a leading blank makes run() refuse it.
const QByteArrayView kHeader = "// <!-- <mdb:mork:z v=\"1.4\"/> -->";
const QByteArrayView kGroupStart = "@$${";
const QByteArrayView kGroupEnd = "@$$}";

// ":" belongs to names, so a scope such as "ns:msg:db" is read as one name. mid() takes the first
// ":" after the id itself, as the separator.
bool isNameStart(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == '?' || c == ':'; }

bool isNameChar(char c) { return isNameStart(c) || (c >= '0' && c <= '9') || c == '+' || c == '-'; }

// Thrown by Parser::fail and caught in read(), the only way a parse error gets out of the nested
// calls.
struct Failure {
    QString why;
};

} // namespace

// One pass over the text; each change is applied to the database as it is read, so a group is
// parsed only once its commit has been found.
class Parser {
public:
    Parser(QByteArrayView text, Database& db) : m_text(text), m_db(db) {}

    void run()
    {
        if (!m_text.startsWith(kHeader))
            fail(QStringLiteral("not a Mork 1.4 file"));
        // The cursor starts right after the header, whose "<" would otherwise be taken for a
        // dictionary.
        m_at = kHeader.size();
        items(m_text.size());
    }

private:
    // An absent scope means none was written and lets the caller choose a default; an empty one
    // means a reference that named nothing.
    struct Mid {
        quint64 id = 0;
        std::optional<QByteArray> scope;
    };

    [[noreturn]] void fail(const QString& why) const
    {
        throw Failure{QStringLiteral("%1 (at byte %2)").arg(why).arg(m_at)};
    }

    bool atEnd(qsizetype end) const { return m_at >= end; }
    // Bounded by the text, not by the caller's `end`. Inside a group the byte at `end` is the "@"
    // of the closing mark, which matches none of the characters peek() is compared with, so the
    // difference does no harm.
    char peek() const { return m_at < m_text.size() ? m_text[m_at] : '\0'; }

    // White space, comments and line continuations between items.
    void skipSpace(qsizetype end)
    {
        while (m_at < end) {
            const char c = m_text[m_at];
            if (c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\b' || c == '\x7f') {
                ++m_at;
            } else if (c == '/' && m_at + 1 < end && m_text[m_at + 1] == '/') {
                // Stops on the line break, which the next turn of the loop skips as white space.
                while (m_at < end && m_text[m_at] != '\n' && m_text[m_at] != '\r')
                    ++m_at;
            } else if (c == '/' && m_at + 1 < end && m_text[m_at + 1] == '*') {
                // The search runs on the text cut at `end`, not from the cursor, so the positions
                // it gives are offsets into the whole text. A comment left open takes everything
                // up to `end`.
                const qsizetype close = m_text.sliced(0, end).indexOf("*/", m_at + 2);
                m_at = close < 0 ? end : close + 2;
            } else if (c == '\\' && m_at + 1 < end && (m_text[m_at + 1] == '\n' || m_text[m_at + 1] == '\r')) {
                // Only one break byte is taken; the "\n" of a "\r\n" pair is then skipped as plain
                // white space.
                m_at += 2;
            } else {
                return;
            }
        }
    }

    void expect(char c, qsizetype end)
    {
        skipSpace(end);
        if (atEnd(end) || m_text[m_at] != c)
            fail(QStringLiteral("expected '%1'").arg(QLatin1Char(c)));
        ++m_at;
    }

    // Reads items until `end`: the whole text for run(), the closing mark for a group. Each
    // handler starts on its opening character and must leave the cursor after its closing one, or
    // the loop would misread what follows.
    void items(qsizetype end)
    {
        for (;;) {
            skipSpace(end);
            if (atEnd(end))
                return;
            switch (m_text[m_at]) {
            case '<': dictionary(end); break;
            case '{': table(end); break;
            case '[': row(end, std::nullopt, nullptr); break;
            case '@': group(end); break;
            default: fail(QStringLiteral("unexpected character"));
            }
        }
    }

    // "@$${id{@ … @$$}id}@" applies its content; "@$$}~~}@" aborts it. A group without its end is
    // being written: it and whatever follows it are not part of the file yet.
    void group(qsizetype end)
    {
        if (!m_text.sliced(m_at, end - m_at).startsWith(kGroupStart))
            fail(QStringLiteral("unexpected '@'"));
        m_at += kGroupStart.size();
        // An unfinished group is not an error: moving the cursor to `end` makes items() return,
        // and what was applied before the group stays.
        const qsizetype open = m_text.sliced(0, end).indexOf("{@", m_at);
        if (open < 0) {
            m_at = end;
            return;
        }
        const QByteArrayView id = m_text.sliced(m_at, open - m_at);
        const qsizetype contentStart = open + 2;
        const qsizetype close = m_text.sliced(0, end).indexOf(kGroupEnd, contentStart);
        if (close < 0) {
            m_at = end;
            return;
        }
        const qsizetype mark = close + kGroupEnd.size();
        const qsizetype closeEnd = m_text.sliced(0, end).indexOf("}@", mark);
        if (closeEnd < 0) {
            m_at = end;
            return;
        }
        // For "@$${1A{@ … @$$}1A}@" the id and the tail are both "1A" and the content is applied.
        // Commit and abort share the same "@$$}" start, so the tail is what tells them apart.
        const QByteArrayView tail = m_text.sliced(mark, closeEnd - mark);
        if (tail == "~~") {
            m_at = closeEnd + 2;
            return;
        }
        if (tail != id)
            fail(QStringLiteral("a group ends with another group's id"));
        m_at = contentStart;
        // The content is parsed only now, bounded by `close`, so no item in it can run into the
        // closing mark.
        items(close);
        m_at = closeEnd + 2;
    }

    quint64 hex(qsizetype end)
    {
        skipSpace(end);
        quint64 value = 0;
        const qsizetype start = m_at;
        while (m_at < end && hexDigitValue(m_text[m_at]) >= 0) {
            // A value with any of its top four bits set has no room for another digit: 16
            // significant digits fit in 64 bits, and a 17th fails here instead of overflowing.
            if (value >> 60)
                fail(QStringLiteral("identifier too long"));
            value = value * 16 + quint64(hexDigitValue(m_text[m_at++]));
        }
        if (m_at == start)
            fail(QStringLiteral("expected a hexadecimal identifier"));
        return value;
    }

    QByteArray name(qsizetype end)
    {
        const qsizetype start = m_at;
        if (m_at < end && isNameStart(m_text[m_at]))
            ++m_at;
        while (m_at < end && isNameChar(m_text[m_at]))
            ++m_at;
        if (m_at == start)
            fail(QStringLiteral("expected a name"));
        return m_text.sliced(start, m_at - start).toByteArray();
    }

    // The column dictionary is asked first. An id of 0x80 or more that it lacks gives an empty
    // name, not a failure.
    QByteArray columnName(quint64 id) const
    {
        const auto found = m_columns.constFind(id);
        if (found != m_columns.cend())
            return *found;
        // Ids below 0x80 stand for the one-byte name they spell ("^72" is "r").
        return id < 0x80 ? QByteArray(1, char(id)) : QByteArray();
    }

    // id, or id:name, or id:^ref (a scope named in the column dictionary).
    Mid mid(qsizetype end)
    {
        Mid result{.id = hex(end)};
        if (m_at < end && m_text[m_at] == ':') {
            ++m_at;
            if (m_at < end && m_text[m_at] == '^') {
                ++m_at;
                // Resolved at once against the columns read so far: in "1:^80" the id is 1 and the
                // scope is the text stored for column 80.
                result.scope = columnName(hex(end));
            } else {
                result.scope = name(end);
            }
        }
        return result;
    }

    // A literal up to its ')' (left in place): "\" quotes the next byte, "\" before a line break
    // continues the line, "$" with two hex digits is that byte.
    QByteArray value(qsizetype end)
    {
        QByteArray out;
        while (m_at < end && m_text[m_at] != ')') {
            const char c = m_text[m_at];
            if (c == '\\' && m_at + 1 < end) {
                // A quoted byte is taken whatever it is, so "\)" puts a ")" in the value without
                // ending it.
                const char next = m_text[m_at + 1];
                m_at += 2;
                if (next == '\r' || next == '\n') {
                    // A second, different break byte belongs to the same line end ("\r\n" or
                    // "\n\r"); two equal ones are two lines, and the second stays in the value.
                    if (m_at < end && (m_text[m_at] == '\r' || m_text[m_at] == '\n') && m_text[m_at] != next)
                        ++m_at;
                    continue;
                }
                out.append(next);
            } else if (c == '$' && m_at + 2 < end && hexDigitValue(m_text[m_at + 1]) >= 0 && hexDigitValue(m_text[m_at + 2]) >= 0) {
                // "$C3$A9" gives the two bytes of a UTF-8 "é". Values stay bytes here; no
                // character set is applied.
                out.append(char(hexDigitValue(m_text[m_at + 1]) * 16 + hexDigitValue(m_text[m_at + 2])));
                m_at += 3;
            } else {
                out.append(c);
                ++m_at;
            }
        }
        if (atEnd(end))
            fail(QStringLiteral("a value runs to the end"));
        return out;
    }

    void dictionary(qsizetype end)
    {
        expect('<', end);
        // Entries are atoms, the shared cell values, until the dictionary's own cells say
        // otherwise; the switch holds for the entries after it and ends with this dictionary.
        bool columns = false;
        for (;;) {
            skipSpace(end);
            if (atEnd(end))
                fail(QStringLiteral("a dictionary runs to the end"));
            const char c = m_text[m_at];
            if (c == '>') {
                ++m_at;
                return;
            }
            if (c == '<') {
                // The dictionary's own cells: (a=c) puts its entries among the column names.
                ++m_at;
                for (;;) {
                    skipSpace(end);
                    if (atEnd(end))
                        fail(QStringLiteral("a dictionary runs to the end"));
                    if (m_text[m_at] == '>') {
                        ++m_at;
                        break;
                    }
                    const auto [column, cell] = this->cell(end);
                    if (column == "a")
                        columns = cell == "c";
                }
                continue;
            }
            if (c != '(')
                fail(QStringLiteral("unexpected character in a dictionary"));
            ++m_at;
            const quint64 id = hex(end);
            expect('=', end);
            const QByteArray literal = value(end);
            // value() stops on the ")" or fails, so this step always skips that bracket. An id
            // defined again replaces the earlier text, but cells already read keep theirs, having
            // been given the text itself and not the id.
            ++m_at;
            (columns ? m_columns : m_atoms).insert(id, literal);
        }
    }

    // (column=literal) or (column^atom), the column named or given as ^id.
    std::pair<QByteArray, QByteArray> cell(qsizetype end)
    {
        expect('(', end);
        skipSpace(end);
        QByteArray column;
        if (peek() == '^') {
            ++m_at;
            column = columnName(hex(end));
        } else {
            column = name(end);
        }
        skipSpace(end);
        QByteArray content;
        if (peek() == '=') {
            ++m_at;
            content = value(end);
        } else if (peek() == '^') {
            ++m_at;
            const Mid ref = mid(end);
            // Only the id of the reference counts; a scope after it is read and dropped. An atom
            // not defined yet gives an empty value, not a failure.
            content = m_atoms.value(ref.id);
        } else {
            fail(QStringLiteral("a cell without value"));
        }
        expect(')', end);
        return {column, content};
    }

    // Finds the row or creates it empty, so a later mention of the same scope and id changes the
    // same row.
    Row& rowAt(const QByteArray& scope, quint64 id)
    {
        Row& row = m_db.m_rows[scope][id];
        row.scope = scope;
        row.id = id;
        return row;
    }

    // A "-" here, which cuts what follows it: taken when there.
    bool takeCut()
    {
        if (peek() != '-')
            return false;
        ++m_at;
        return true;
    }

    // [id(cells)] or [-id(cells)], whose "-" first empties the row; a "-" before a cell removes
    // that column. The row lands in `table` when one is given.
    void row(qsizetype end, const std::optional<QByteArray>& defaultScope, Database::Table* table)
    {
        expect('[', end);
        skipSpace(end);
        const bool cutAll = takeCut();
        const Mid id = mid(end);
        // Rows in a table belong to its scope unless they name one; a loose row without a scope
        // keeps the one last used.
        const QByteArray scope = id.scope.value_or(defaultScope.value_or(m_lastScope));
        m_lastScope = scope;
        // This reference into the database is held through the loop, which must not add rows
        // meanwhile; cells and skipped brackets don't.
        Row& row = rowAt(scope, id.id);
        // Only the cells go; the row itself and its place in tables stay. Without the "-", new
        // cells are merged: "[5(^80=x)]" replaces column 80 of row 5 and leaves the others.
        if (cutAll)
            row.cells.clear();
        bool cutNext = false;
        for (;;) {
            skipSpace(end);
            if (atEnd(end))
                fail(QStringLiteral("a row runs to the end"));
            const char c = m_text[m_at];
            if (c == ']') {
                ++m_at;
                break;
            }
            if (takeCut()) {
                // Remembered until the next cell, since white space may stand between the "-" and
                // what it cuts.
                cutNext = true;
            } else if (c == '[') {
                skipBalanced('[', ']', end);
            } else if (c == '(') {
                auto [column, content] = cell(end);
                if (cutNext)
                    row.cells.remove(column);
                else
                    row.cells.insert(column, content);
                cutNext = false;
            } else {
                fail(QStringLiteral("unexpected character in a row"));
            }
        }
        // A row mentioned again keeps its first place in the table and is not listed twice.
        if (table && !table->rows.contains(id.id))
            table->rows.append(id.id);
    }

    // Steps over a bracketed part without storing it. The cursor must be on the opening bracket,
    // which brings depth to 1 in the first turn; the loop ends after the bracket that brings it
    // back to 0.
    void skipBalanced(char open, char close, qsizetype end)
    {
        int depth = 0;
        do {
            if (atEnd(end))
                fail(QStringLiteral("unbalanced '%1'").arg(QLatin1Char(open)));
            const char c = m_text[m_at];
            if (c == '(') {
                ++m_at;
                // Literals are skipped as values, so a bracket inside one, as in "(a=])", does not
                // change the depth.
                value(end);
            }
            if (m_text[m_at] == open)
                ++depth;
            else if (m_text[m_at] == close)
                --depth;
            ++m_at;
        } while (depth > 0);
    }

    // {id:scope {meta} rows…}: "{-" empties the table first; "-" before a row or a reference
    // takes that row out of the table.
    void table(qsizetype end)
    {
        expect('{', end);
        skipSpace(end);
        const bool cutAll = takeCut();
        const Mid id = mid(end);
        const QByteArray scope = id.scope.value_or(m_lastScope);
        m_lastScope = scope;
        auto& tables = m_db.m_tables[scope];
        // Must come before tables[id.id], which creates the entry. The order in which tables first
        // appear is what rowsOfScope() follows.
        if (!tables.contains(id.id))
            m_db.m_tableOrder.append({scope, id.id});
        Database::Table& table = tables[id.id];
        table.scope = scope;
        if (cutAll)
            table.rows.clear();
        bool cutNext = false;
        for (;;) {
            skipSpace(end);
            if (atEnd(end))
                fail(QStringLiteral("a table runs to the end"));
            const char c = m_text[m_at];
            if (c == '}') {
                ++m_at;
                break;
            }
            if (takeCut()) {
                cutNext = true;
            } else if (c == '{') {
                metaTable(end, scope);
            } else if (c == '[') {
                if (cutNext) {
                    // The row still has to be parsed, and its cells still go into the database;
                    // the scratch table only collects its id so that it can be taken out of this
                    // one.
                    Database::Table scratch;
                    row(end, scope, &scratch);
                    for (quint64 rowId : std::as_const(scratch.rows))
                        table.rows.removeAll(rowId);
                } else {
                    row(end, scope, &table);
                }
                cutNext = false;
            } else if (hexDigitValue(c) >= 0) {
                // A bare id refers to a row that may be defined elsewhere, earlier or later, so
                // only the id is recorded and rowsOfScope() looks the row up. For "1A!3" the row
                // is 1A, and the number after "!" is read and dropped.
                const Mid ref = mid(end);
                if (m_at < end && m_text[m_at] == '!') {
                    ++m_at;
                    hex(end);
                }
                if (cutNext)
                    table.rows.removeAll(ref.id);
                else if (!table.rows.contains(ref.id))
                    table.rows.append(ref.id);
                cutNext = false;
            } else {
                fail(QStringLiteral("unexpected character in a table"));
            }
        }
    }

    // A table's own cells, which say nothing the reader needs, and rows kept apart from it.
    void metaTable(qsizetype end, const QByteArray& scope)
    {
        expect('{', end);
        for (;;) {
            skipSpace(end);
            if (atEnd(end))
                fail(QStringLiteral("a table runs to the end"));
            const char c = m_text[m_at];
            if (c == '}') {
                ++m_at;
                return;
            }
            // Cells and references are parsed just to move the cursor past them. A row found here
            // is stored in the database but not added to the table.
            if (c == '(')
                cell(end);
            else if (c == '[')
                row(end, scope, nullptr);
            else if (hexDigitValue(c) >= 0)
                mid(end);
            else
                fail(QStringLiteral("unexpected character in a table's cells"));
        }
    }

    QByteArrayView m_text;
    Database& m_db;
    // An offset into the whole text, also inside groups; every parsing method moves it.
    qsizetype m_at = 0;
    // Columns and atoms are numbered apart: 80 may name a column and also, independently, an atom.
    QHash<quint64, QByteArray> m_columns;
    QHash<quint64, QByteArray> m_atoms;
    // Carried from one item to the next for those that name no scope; empty until the first table
    // or row sets it.
    QByteArray m_lastScope;
};

// Gives the rows in table order, and within a table in the order they were added, each once even
// when several tables list it. Rows that are in no table are left out, as are ids whose row was
// never defined. The pointers lead into this Database, so they hold only while it lives unchanged.
QList<const Row*> Database::rowsOfScope(QByteArrayView scope) const
{
    QList<const Row*> out;
    const auto rows = m_rows.constFind(scope.toByteArray());
    if (rows == m_rows.cend())
        return out;
    QSet<quint64> seen;
    for (const auto& [tableScope, tableId] : m_tableOrder) {
        if (tableScope != scope)
            continue;
        for (quint64 id : m_tables.value(tableScope).value(tableId).rows) {
            const auto found = rows->constFind(id);
            if (found != rows->cend() && !seen.contains(id)) {
                seen.insert(id);
                out.append(&*found);
            }
        }
    }
    return out;
}

// Looks the row up directly, so it also finds rows that no table lists; null when the scope or the
// id is unknown.
const Row* Database::row(QByteArrayView scope, quint64 id) const
{
    const auto rows = m_rows.constFind(scope.toByteArray());
    if (rows == m_rows.cend())
        return nullptr;
    const auto found = rows->constFind(id);
    return found != rows->cend() ? &*found : nullptr;
}

std::expected<Database, QString> read(QByteArrayView text)
{
    Database db;
    try {
        // The parser copies names and values out of `text`, so the caller may release it once this
        // returns.
        Parser(text, db).run();
    } catch (const Failure& failure) {
        // What had been read before the failure is discarded with `db`: the caller gets a complete
        // database or only the reason.
        return std::unexpected(failure.why);
    }
    return db;
}

} // namespace zarn::mork
