#pragma once

// Mail as the fake script engine plays it: an inbox the test fills, whether Mail runs, refuses
// automation or lets its reads time out, and what the action scripts asked of it. It knows the
// inbox script by its exact text and the action scripts by their lines; it answers the inbox
// script as the script would, subjects and senders with their tabs and line breaks made spaces.
#include "support/FakeScriptEngine.h"

#include <QRegularExpression>

#include <mutex>

namespace zarn::test {

class FakeMail {
public:
    struct Message {
        qint64 id = 0;
        bool isRead = false;
        QString subject;
        QString sender;
        // As the script writes it: "yyyy-MM-dd HH:mm", or "" when Mail can't give the date.
        QString received;
    };

    // Registers its answers with the engine, which must not outlive it.
    explicit FakeMail(FakeScriptEngine& engine)
    {
        engine.addResponder([this](const QString& source) { return respond(source); });
    }

    // The inbox script for a limit of 12, line by line.
    static QString inboxScript()
    {
        static const char* const lines[] = {
        "with timeout of 15 seconds",
        "    tell application \"Mail\"",
        "        set out to (unread count of inbox as text) & linefeed",
        "        set total to count of messages of inbox",
        "        if total > 12 then set total to 12",
        "        if total < 1 then return out",
        "        set theIDs to missing value",
        "        try",
        "            set theIDs to id of messages 1 thru total of inbox",
        "            set theFlags to read status of messages 1 thru total of inbox",
        "            set theSubjects to subject of messages 1 thru total of inbox",
        "            set theSenders to sender of messages 1 thru total of inbox",
        "            set theDates to date received of messages 1 thru total of inbox",
        "            set n to count of theIDs",
        "            if n is not total then error number 1",
        "            if (count of theFlags) is not n or (count of theSubjects) is not n then error number 1",
        "            if (count of theSenders) is not n or (count of theDates) is not n then error number 1",
        "            if (id of messages 1 thru total of inbox) is not theIDs then error number 1",
        "        on error",
        "            set theIDs to missing value",
        "        end try",
        "        if theIDs is not missing value then",
        "            repeat with i from 1 to n",
        "                try",
        "                    set flag to \"read\"",
        "                    if item i of theFlags is false then set flag to \"unread\"",
        "                    set s to my flat(item i of theSubjects)",
        "                    set f to my flat(item i of theSenders)",
        "                    set d to \"\"",
        "                    try",
        "                        set dr to item i of theDates",
        "                        set mo to text -2 thru -1 of (\"0\" & ((month of dr as integer) as text))",
        "                        set dy to text -2 thru -1 of (\"0\" & ((day of dr) as text))",
        "                        set hh to text -2 thru -1 of (\"0\" & ((hours of dr) as text))",
        "                        set mm to text -2 thru -1 of (\"0\" & ((minutes of dr) as text))",
        "                        set d to ((year of dr) as text) & \"-\" & mo & \"-\" & dy & \" \" & hh & \":\" & mm",
        "                    end try",
        "                    set out to out & (item i of theIDs) & tab & flag & tab & s & tab & f & tab & d & linefeed",
        "                end try",
        "            end repeat",
        "            return out",
        "        end if",
        "        set box to messages of inbox",
        "        repeat with i from 1 to total",
        "            try",
        "                set m to item i of box",
        "                set flag to \"read\"",
        "                if read status of m is false then set flag to \"unread\"",
        "                set d to \"\"",
        "                try",
        "                    set dr to date received of m",
        "                    set mo to text -2 thru -1 of (\"0\" & ((month of dr as integer) as text))",
        "                    set dy to text -2 thru -1 of (\"0\" & ((day of dr) as text))",
        "                    set hh to text -2 thru -1 of (\"0\" & ((hours of dr) as text))",
        "                    set mm to text -2 thru -1 of (\"0\" & ((minutes of dr) as text))",
        "                    set d to ((year of dr) as text) & \"-\" & mo & \"-\" & dy & \" \" & hh & \":\" & mm",
        "                end try",
        "                set out to out & (id of m) & tab & flag & tab & my flat(subject of m) & tab & my flat(sender of m) & tab & d & linefeed",
        "            end try",
        "        end repeat",
        "        return out",
        "    end tell",
        "end timeout",
        "on flat(t)",
        "    if t is missing value then return \"\"",
        "    set t to t as text",
        "    set saved to AppleScript's text item delimiters",
        "    repeat with c in {tab, return, linefeed}",
        "        set AppleScript's text item delimiters to (contents of c)",
        "        set parts to text items of t",
        "        set AppleScript's text item delimiters to \" \"",
        "        set t to parts as text",
        "    end repeat",
        "    set AppleScript's text item delimiters to saved",
        "    return t",
        "end flat",
        };
        QStringList text;
        for (const char* line : lines)
            text << QString::fromUtf8(line);
        return text.join(u'\n');
    }

    void setInbox(QList<Message> inbox)
    {
        const std::lock_guard lock(m_mutex);
        m_inbox = std::move(inbox);
    }
    // The unread count Mail reports; none: the unread messages of the inbox.
    void setUnreadCount(std::optional<int> count)
    {
        const std::lock_guard lock(m_mutex);
        m_unreadCount = count;
    }
    void setRunning(bool running) { const std::lock_guard lock(m_mutex); m_running = running; }
    void setRefused(bool refused) { const std::lock_guard lock(m_mutex); m_refused = refused; }
    void setTimesOut(bool timesOut) { const std::lock_guard lock(m_mutex); m_timesOut = timesOut; }
    QList<Message> inbox() const { const std::lock_guard lock(m_mutex); return m_inbox; }
    // "mark all read", "activate", "open <id>", in the order the scripts ran.
    QStringList actions() const { const std::lock_guard lock(m_mutex); return m_actions; }
    int inboxReads() const { const std::lock_guard lock(m_mutex); return m_reads; }

private:
    static QString flat(QString text)
    {
        return text.replace(u'\t', u' ').replace(u'\r', u' ').replace(u'\n', u' ');
    }

    std::optional<FakeScriptEngine::Answer> respond(const QString& source)
    {
        static const QRegularExpression openScript(QStringLiteral(
            "^tell application \"Mail\"\n    set matches to \\(messages of inbox whose id is (-?\\d+)\\)\n"
            "    if matches is not \\{\\} then\n        open \\(item 1 of matches\\)\n        activate\n    else\n"
            "        activate\n    end if\nend tell$"));
        const std::lock_guard lock(m_mutex);
        QString action;
        if (source == u"tell application \"Mail\" to set read status of (messages of inbox) to true")
            action = QStringLiteral("mark all read");
        else if (source == u"tell application \"Mail\" to activate")
            action = QStringLiteral("activate");
        else if (const QRegularExpressionMatch match = openScript.match(source); match.hasMatch())
            action = QStringLiteral("open ") + match.captured(1);
        else if (source != inboxScript())
            return std::nullopt;

        if (m_refused)
            return FakeScriptEngine::Answer::failing(-1743, QStringLiteral("Not authorized to send Apple events to Mail."));
        if (!m_running)
            return FakeScriptEngine::Answer::failing(-600, QStringLiteral("Application isn't running."));
        if (!action.isEmpty()) {
            m_actions << action;
            if (action == u"mark all read") {
                for (Message& message : m_inbox)
                    message.isRead = true;
            }
            return FakeScriptEngine::Answer::of(QString());
        }
        ++m_reads;
        if (m_timesOut)
            return FakeScriptEngine::Answer::failing(-1712, QStringLiteral("Mail got an error: AppleEvent timed out."));
        int unread = 0;
        for (const Message& message : std::as_const(m_inbox))
            unread += message.isRead ? 0 : 1;
        QString reply = QString::number(m_unreadCount.value_or(unread)) + u'\n';
        for (const Message& message : m_inbox.mid(0, 12))
            reply += QString::number(message.id) + u'\t' + (message.isRead ? QStringLiteral("read") : QStringLiteral("unread")) + u'\t'
                + flat(message.subject) + u'\t' + flat(message.sender) + u'\t' + message.received + u'\n';
        return FakeScriptEngine::Answer::of(reply);
    }

    mutable std::mutex m_mutex;
    QList<Message> m_inbox;
    std::optional<int> m_unreadCount;
    bool m_running = true;
    bool m_refused = false;
    bool m_timesOut = false;
    QStringList m_actions;
    int m_reads = 0;
};

} // namespace zarn::test
