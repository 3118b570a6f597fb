#pragma once

#include "platform/Clock.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <expected>
#include <optional>

namespace zarn {

// Where word definitions come from: the entry text for a word from the dictionaries the user has,
// as one plain text, or none. `define` blocks (the dictionary may be far or slow), so callers ask on
// a worker; it may be called from several threads at once.
class DefinitionSource {
public:
    virtual ~DefinitionSource() = default;
    virtual std::optional<QString> define(const QString& word) const = 0;
    // As define, telling a word the dictionaries don't know (no text) from dictionaries that could
    // not be asked (why, for the log): a server stopped, silent or answering garbage is not a word
    // without a definition.
    virtual std::expected<std::optional<QString>, QString> lookUp(const QString& word) const { return define(word); }
};

// Where the dictionary server listens: a local dictd by default.
struct DictServerAddress {
    QString host = QStringLiteral("127.0.0.1");
    quint16 port = 2628;
    bool operator==(const DictServerAddress&) const = default;
};

// What a DICT server answered to one DEFINE, read line by line (RFC 2229): the texts of every
// database that knows the word, in the server's order, each with its dot-stuffing undone. A server
// that knows no such word answers 552; that is an answer like any other, with no texts.
//
// Servers differ in their stuffing: the RFC doubles the dot of every line that begins with one, but
// dictd only sends a line that is a lone dot as "..", and others send lines as they are. So a line
// is unstuffed only as far as its server stuffs, and a lone dot ends a text only when a status
// line follows it; otherwise it was a line of the text.
class DictDefineReply {
public:
    enum class State { Reading, Done, Failed };
    enum class Stuffing {
        // Every line that begins with a dot got one more.
        EveryDotLine,
        // Only a line that is a lone dot was sent as "..".
        LoneDotOnly,
    };

    explicit DictDefineReply(Stuffing stuffing = Stuffing::EveryDotLine) : m_stuffing(stuffing) {}
    // How the server that sent this greeting stuffs its texts: dictd names itself there.
    static Stuffing stuffingOf(const QByteArray& greeting);

    // Reads one line without its line break. Lines after the end change nothing.
    State feed(const QByteArray& line);
    State state() const { return m_state; }
    // The texts once Done; empty when the server knew no such word.
    const QStringList& texts() const { return m_texts; }
    // Why the reply was refused, for the log.
    const QString& problem() const { return m_problem; }

private:
    State fail(QString problem);
    State readStatus(const QByteArray& line);
    void appendText(const QByteArray& line);
    void endText();

    Stuffing m_stuffing;
    State m_state = State::Reading;
    bool m_inText = false;
    // A lone dot came in a text: its end, if a status line follows.
    bool m_dotPending = false;
    bool m_sawDefinitions = false;
    QByteArray m_text;
    QStringList m_texts;
    QString m_problem;
};

// Definitions from a DICT server (RFC 2229): each lookup opens a connection, sends
// `DEFINE * "<word>"`, joins the texts of every database by a blank line, and closes. Everything
// (connecting, the greeting, the answer) happens within the deadline; a server that is not there, is
// slow or answers something else gives no definition, and lookUp says why; one that knows no such
// word gives no text.
class DictServer final : public DefinitionSource {
public:
    static constexpr Duration kDeadline = 2s;
    // The longest answer read; a server sending more is not believed.
    static constexpr qsizetype kLongestReply = 4 * 1024 * 1024;

    explicit DictServer(DictServerAddress address = {}, Duration deadline = kDeadline);

    std::optional<QString> define(const QString& word) const override;
    std::expected<std::optional<QString>, QString> lookUp(const QString& word) const override;

    // The command line for a word, with its CRLF: the word quoted, with its quotes and backslashes
    // escaped. None for a word that can't be sent: empty, holding a line break or another control
    // character, or making a line of 1,024 bytes or more.
    static std::optional<QByteArray> defineCommand(const QString& word);

private:
    DictServerAddress m_address;
    Duration m_deadline;
};

} // namespace zarn
