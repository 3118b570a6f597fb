/*
 * Recognizes Notes scripts handed to a FakeScriptEngine and answers them from memory. The
 * constructor registers respond(), which sorts a source into one of four kinds by its text,
 * applies the failures set by the test, then reads or changes the lists. A note made by a script
 * joins the others, so later passes return it too. Setters, getters and answers share one mutex,
 * so a test can look in while scripts run on another thread.
 */
#pragma once

// Notes as the fake script engine plays it: the default account's notes the test fills (an
// identifier, a name, a plain text and an age in seconds as the script would write it), the
// notes made and shown, and a failure every Notes script can be made to give. It knows the first
// pass by its exact text, and the second pass, creating and showing by their lines, and answers
// them as the scripts would.
#include "support/FakeScriptEngine.h"

#include <QRegularExpression>

#include <mutex>

namespace zarn::test {

class FakeNotes {
public:
    struct Note {
        QString id;
        QString name;
        QString text;
        // As the first pass writes it ("12", "12,5").
        QString age = QStringLiteral("0");
    };
    // A note made by a script: the name and body it was given.
    struct Made {
        QString name;
        QString body;
        bool operator==(const Made&) const = default;
    };

    explicit FakeNotes(FakeScriptEngine& engine)
    {
        // The responder holds a pointer to this object, so the engine must run no script once the
        // object is gone.
        engine.addResponder([this](const QString& source) { return respond(source); });
    }

    // The first pass, compared whole by respond(), so even its indentation counts. Identifiers and
    // dates come as two lists paired by position, hence the error when their counts differ. The
    // try skips a note whose entry can't be built. With empty delimiters the entries join with
    // nothing between them: notes a and b, 12 and 90 seconds old, give a US 12 RS b US 90 RS.
    static QString stampsScript()
    {
        return QStringLiteral("set US to (ASCII character 31)\n"
                              "set RS to (ASCII character 30)\n"
                              "with timeout of 15 seconds\n"
                              "    tell application \"Notes\"\n"
                              "        set theIDs to id of notes of default account\n"
                              "        set theDates to modification date of notes of default account\n"
                              "    end tell\n"
                              "end timeout\n"
                              "if (count of theIDs) is not (count of theDates) then error number 1\n"
                              "set now to (current date)\n"
                              "set theUnits to {}\n"
                              "repeat with i from 1 to count of theIDs\n"
                              "    try\n"
                              "        set end of theUnits to (item i of my theIDs) & US & (now - (item i of my theDates)) & RS\n"
                              "    end try\n"
                              "end repeat\n"
                              "set AppleScript's text item delimiters to \"\"\n"
                              "return theUnits as text");
    }
    // The second pass around its pairs.
    static QString detailsHead()
    {
        return QStringLiteral("set US to (ASCII character 31)\n"
                              "set RS to (ASCII character 30)\n"
                              "set out to \"\"\n"
                              "with timeout of 15 seconds\n"
                              "    tell application \"Notes\"\n"
                              "        repeat with pair in {");
    }
    static QString detailsTail()
    {
        // The inner try keeps a note whose text can't be read, with an empty text, while the outer
        // one drops a note whose name can't be read. The age is not read again but copied from the
        // pair.
        return QStringLiteral("}\n"
                              "            set nID to item 1 of pair\n"
                              "            try\n"
                              "                set nName to name of note id nID\n"
                              "                if nName is missing value then set nName to \"\"\n"
                              "                set nText to \"\"\n"
                              "                try\n"
                              "                    set nText to plaintext of note id nID\n"
                              "                    if (count of nText) > 120 then set nText to text 1 thru 120 of nText\n"
                              "                end try\n"
                              "                set out to out & nID & US & nName & US & (item 2 of pair) & US & nText & RS\n"
                              "            end try\n"
                              "        end repeat\n"
                              "    end tell\n"
                              "end timeout\n"
                              "return out");
    }
    // The pairs of a second pass, as (id, age), unescaped.
    static QList<std::pair<QString, QString>> pairsOf(const QString& source)
    {
        QList<std::pair<QString, QString>> pairs;
        // Cuts by length alone, so the source must already be known to start with detailsHead()
        // and end with detailsTail(), as respond() checks.
        const QString inner = source.mid(detailsHead().size(), source.size() - detailsHead().size() - detailsTail().size());
        // Within the quotes a backslash takes the next character with it, so an escaped quote
        // doesn't end the string: {"a\"b", "12"} gives the identifier a"b and the age 12.
        static const QRegularExpression pair(QStringLiteral(R"re(\{"((?:[^"\\]|\\.)*)", "((?:[^"\\]|\\.)*)"\})re"));
        for (const QRegularExpressionMatch& match : pair.globalMatch(inner))
            pairs.append({FakeScriptEngine::unescaped(match.captured(1)), FakeScriptEngine::unescaped(match.captured(2))});
        return pairs;
    }

    void setNotes(QList<Note> notes)
    {
        const std::lock_guard lock(m_mutex);
        m_notes = std::move(notes);
    }
    QList<Note> notes() const
    {
        const std::lock_guard lock(m_mutex);
        return m_notes;
    }
    // Every Notes script fails with this error (none: they answer).
    void failWith(std::optional<ScriptError> error)
    {
        const std::lock_guard lock(m_mutex);
        m_failure = std::move(error);
    }
    // Only the scripts that make a note fail with this error.
    void failCreatingWith(std::optional<ScriptError> error)
    {
        const std::lock_guard lock(m_mutex);
        m_createFailure = std::move(error);
    }
    QList<Made> made() const
    {
        const std::lock_guard lock(m_mutex);
        return m_made;
    }
    QStringList shown() const
    {
        const std::lock_guard lock(m_mutex);
        return m_shown;
    }
    int stampReads() const
    {
        const std::lock_guard lock(m_mutex);
        return m_stampReads;
    }

private:
    std::optional<FakeScriptEngine::Answer> respond(const QString& source)
    {
        static const QString makePrefix = QStringLiteral(
            "tell application \"Notes\"\n    make new note at folder \"Notes\" of default account with properties {name:\"");
        static const QString showPrefix = QStringLiteral("tell application \"Notes\"\n    show note id \"");
        const bool isStamps = source == stampsScript();
        const bool isDetails = source.startsWith(detailsHead()) && source.endsWith(detailsTail());
        const bool isMake = source.startsWith(makePrefix) && source.endsWith(QStringLiteral("\"}\nend tell"));
        const bool isShow = source.startsWith(showPrefix) && source.endsWith(QStringLiteral("\"\n    activate\nend tell"));
        // An empty optional says the script is none of these four; nothing is recorded for it and
        // no failure applies.
        if (!isStamps && !isDetails && !isMake && !isShow)
            return std::nullopt;
        const std::lock_guard lock(m_mutex);
        // Tested before the kind of script, so this failure wins over the one set for creating,
        // and a script that fails here leaves no trace in the records.
        if (m_failure)
            return FakeScriptEngine::Answer{std::nullopt, m_failure};
        const QChar us(31), rs(30);
        if (isStamps) {
            ++m_stampReads;
            QString out;
            for (const Note& note : m_notes)
                out += note.id + us + note.age + rs;
            return FakeScriptEngine::Answer::of(out);
        }
        if (isDetails) {
            QString out;
            // Entries follow the order of the pairs and carry the age the caller sent, not the
            // note's own. An identifier that no note has adds nothing, as when the script's outer
            // try drops it.
            for (const auto& [id, age] : pairsOf(source)) {
                for (const Note& note : m_notes) {
                    if (note.id == id)
                        out += note.id + us + note.name + us + age + us + note.text.left(120) + rs;
                }
            }
            return FakeScriptEngine::Answer::of(out);
        }
        if (isMake) {
            if (m_createFailure)
                return FakeScriptEngine::Answer{std::nullopt, m_createFailure};
            static const QRegularExpression fields(
                QStringLiteral(R"re(\{name:"((?:[^"\\]|\\.)*)", body:"((?:[^"\\]|\\.)*)"\}\nend tell$)re"));
            const QRegularExpressionMatch match = fields.match(source);
            // A quote left unescaped, as in name:"a"b", breaks the pattern. The script then fails
            // as one that doesn't compile would, and no note is made.
            if (!match.hasMatch())
                return FakeScriptEngine::Answer::failing(-2741, QStringLiteral("Syntax error."));
            const Made made{FakeScriptEngine::unescaped(match.captured(1)), FakeScriptEngine::unescaped(match.captured(2))};
            m_made.append(made);
            // m_made already holds the new note, so the first one becomes p101 and the second
            // p102, and the reply below names the same identifier. It goes in front with age 0, as
            // the newest. Its text is just the name; the body is kept in m_made.
            m_notes.prepend({QStringLiteral("x-coredata://notes/p%1").arg(100 + m_made.size()), made.name, made.name,
                             QStringLiteral("0")});
            return FakeScriptEngine::Answer::of(QStringLiteral("note id x-coredata://notes/p%1").arg(100 + m_made.size()));
        }
        // Only the show script is left by now. The identifier is what stands between the prefix
        // and the ending, and it is recorded even when no note has it.
        m_shown.append(FakeScriptEngine::unescaped(source.mid(showPrefix.size(), source.size() - showPrefix.size()
                                                                    - QStringLiteral("\"\n    activate\nend tell").size())));
        return FakeScriptEngine::Answer::of(QVariant());
    }

    mutable std::mutex m_mutex;
    QList<Note> m_notes;
    std::optional<ScriptError> m_failure;
    std::optional<ScriptError> m_createFailure;
    QList<Made> m_made;
    QStringList m_shown;
    int m_stampReads = 0;
};

} // namespace zarn::test
