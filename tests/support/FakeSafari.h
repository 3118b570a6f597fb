#pragma once

// Safari as the fake script engine plays it: windows the test fills, front to back, each with its
// tabs and current tab, what the reading list was given, and a failure every Safari script can be
// made to give. It knows the tab list by its exact text and the tab and reading-list scripts by
// their lines, and carries them out as Safari would: a tab is found by window and position when
// its address still matches, else by address within its window, else the script answers "moved".
#include "support/FakeScriptEngine.h"

#include <QRegularExpression>

#include <mutex>

namespace zarn::test {

class FakeSafari {
public:
    struct Tab {
        QString title;
        QString url;
    };
    struct Window {
        qint64 id = 0;
        QList<Tab> tabs;
        // From 1; 0: no current tab can be read.
        int current = 1;
    };

    explicit FakeSafari(FakeScriptEngine& engine)
    {
        engine.addResponder([this](const QString& source) { return respond(source); });
    }

    static QString tabListScript()
    {
        return QStringLiteral(
            "set US to (ASCII character 31)\n"
            "set RS to (ASCII character 30)\n"
            "set out to \"\"\n"
            "with timeout of 15 seconds\n"
            "    tell application \"Safari\"\n"
            "        repeat with w in windows\n"
            "            set tabNames to missing value\n"
            "            try\n"
            "                set wid to id of w\n"
            "                set tabNames to name of every tab of w\n"
            "                set tabURLs to URL of every tab of w\n"
            "            end try\n"
            "            if tabNames is not missing value then\n"
            "                if (count of tabNames) is not (count of tabURLs) then error number 1\n"
            "                set ct to 0\n"
            "                try\n"
            "                    set ct to index of current tab of w\n"
            "                end try\n"
            "                repeat with ti from 1 to count of tabNames\n"
            "                    set tTitle to item ti of tabNames\n"
            "                    set tURL to item ti of tabURLs\n"
            "                    if tTitle is missing value then set tTitle to \"\"\n"
            "                    if tURL is missing value then set tURL to \"\"\n"
            "                    set isCur to \"0\"\n"
            "                    if ti = ct then set isCur to \"1\"\n"
            "                    set out to out & wid & US & ti & US & isCur & US & tTitle & US & tURL & RS\n"
            "                end repeat\n"
            "            end if\n"
            "        end repeat\n"
            "    end tell\n"
            "end timeout\n"
            "return out");
    }

    void setWindows(QList<Window> windows)
    {
        const std::lock_guard lock(m_mutex);
        m_windows = std::move(windows);
    }
    QList<Window> windows() const
    {
        const std::lock_guard lock(m_mutex);
        return m_windows;
    }
    void failWith(std::optional<ScriptError> error)
    {
        const std::lock_guard lock(m_mutex);
        m_failure = std::move(error);
    }
    // Only adding to the reading list fails with this error.
    void failReadingListWith(std::optional<ScriptError> error)
    {
        const std::lock_guard lock(m_mutex);
        m_readingListFailure = std::move(error);
    }
    QStringList readingList() const
    {
        const std::lock_guard lock(m_mutex);
        return m_readingList;
    }
    int tabReads() const
    {
        const std::lock_guard lock(m_mutex);
        return m_tabReads;
    }

private:
    std::optional<FakeScriptEngine::Answer> respond(const QString& source)
    {
        static const QRegularExpression tabScript(QStringLiteral(
            R"re(^tell application "Safari"\n    set w to window id (-?\d+)\n    set t to missing value\n    try\n        set u to URL of tab (-?\d+) of w\n        if u is missing value then set u to ""\n        if u is "((?:[^"\\]|\\.)*)" then set t to tab \2 of w\n    end try\n    if t is missing value and "\3" is not "" then\n        try\n            set t to first tab of w whose URL is "\3"\n        end try\n    end if\n    if t is missing value then return "moved"\n(        close t|        set current tab of w to t\n        set index of w to 1\n        activate)\nend tell$)re"));
        static const QRegularExpression readingList(QStringLiteral(
            R"re(^tell application "Safari"\n    add reading list item "((?:[^"\\]|\\.)*)"\nend tell$)re"));
        const bool isList = source == tabListScript();
        const QRegularExpressionMatch tab = tabScript.match(source);
        const QRegularExpressionMatch adding = readingList.match(source);
        if (!isList && !tab.hasMatch() && !adding.hasMatch())
            return std::nullopt;
        const std::lock_guard lock(m_mutex);
        if (m_failure)
            return FakeScriptEngine::Answer{std::nullopt, m_failure};
        if (isList) {
            ++m_tabReads;
            const QChar us(31), rs(30);
            QString out;
            for (const Window& window : m_windows) {
                for (qsizetype i = 0; i < window.tabs.size(); ++i)
                    out += QString::number(window.id) + us + QString::number(i + 1) + us
                        + (window.current == i + 1 ? u'1' : u'0') + us + window.tabs.at(i).title + us
                        + window.tabs.at(i).url + rs;
            }
            return FakeScriptEngine::Answer::of(out);
        }
        if (adding.hasMatch()) {
            if (m_readingListFailure)
                return FakeScriptEngine::Answer{std::nullopt, m_readingListFailure};
            m_readingList.append(FakeScriptEngine::unescaped(adding.captured(1)));
            return FakeScriptEngine::Answer::of(QVariant());
        }
        const qint64 windowID = tab.captured(1).toLongLong();
        const int index = tab.captured(2).toInt();
        const QString url = FakeScriptEngine::unescaped(tab.captured(3));
        const bool closing = tab.captured(4).contains(QStringLiteral("close t"));
        qsizetype w = 0;
        while (w < m_windows.size() && m_windows.at(w).id != windowID)
            ++w;
        if (w == m_windows.size())
            return FakeScriptEngine::Answer::failing(-1728, QStringLiteral("Can't get window id %1.").arg(windowID));
        Window& window = m_windows[w];
        int found = 0;
        if (index >= 1 && index <= window.tabs.size() && window.tabs.at(index - 1).url == url)
            found = index;
        for (qsizetype i = 0; !found && !url.isEmpty() && i < window.tabs.size(); ++i) {
            if (window.tabs.at(i).url == url)
                found = int(i + 1);
        }
        if (!found)
            return FakeScriptEngine::Answer::of(QStringLiteral("moved"));
        if (closing) {
            window.tabs.removeAt(found - 1);
            if (window.current > found || (window.current == found && window.current > window.tabs.size()))
                --window.current;
        } else {
            window.current = found;
            m_windows.move(w, 0);
        }
        return FakeScriptEngine::Answer::of(QVariant());
    }

    mutable std::mutex m_mutex;
    QList<Window> m_windows;
    std::optional<ScriptError> m_failure;
    std::optional<ScriptError> m_readingListFailure;
    QStringList m_readingList;
    int m_tabReads = 0;
};

} // namespace zarn::test
