#pragma once

// Mail as the fake script engine plays it: an inbox the test fills, whether Mail runs, refuses
// automation or lets its reads time out, and what the action scripts asked of it. It knows the
// reader's inbox script by its exact text and the action scripts by their lines; it answers the inbox
// script as the script would, subjects and senders with their tabs and line breaks made spaces.
#include "modules/mail/MailReader.h"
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
        else if (source != MailReader::inboxScript())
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
