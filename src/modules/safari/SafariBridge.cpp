#include "modules/safari/SafariBridge.h"

#include "platform/SerialQueue.h"
#include "services/CachedAppleScript.h"

namespace zarn {

QString SafariTab::id() const
{
    return QString::number(windowID) + u':' + QString::number(tabIndex) + u':' + url;
}

QString SafariTab::host() const
{
    // Read as it stands: an address that needs encoding to be one is not an address.
    const QUrl parsed(url, QUrl::StrictMode);
    if (!parsed.isValid())
        return QString();
    QString host = parsed.host();
    if (host.startsWith(QStringLiteral("www.")))
        host.remove(0, 4);
    return host;
}

QString SafariTab::displayTitle() const
{
    if (!title.isEmpty())
        return title;
    const QString h = host();
    return h.isEmpty() ? url : h;
}

SafariBridge::SafariBridge(Dependencies dependencies)
    : m_d(std::move(dependencies))
    , m_tabList(std::make_shared<CachedAppleScript>(tabListScript(), m_d.engine))
{
}

SafariBridge::~SafariBridge() = default;

QString SafariBridge::tabListScript()
{
    static const char* const lines[] = {
        "set US to (ASCII character 31)",
        "set RS to (ASCII character 30)",
        "set out to \"\"",
        "with timeout of 15 seconds",
        "    tell application \"Safari\"",
        "        repeat with w in windows",
        "            set tabNames to missing value",
        "            try",
        "                set wid to id of w",
        "                set tabNames to name of every tab of w",
        "                set tabURLs to URL of every tab of w",
        "            end try",
        "            if tabNames is not missing value then",
        "                if (count of tabNames) is not (count of tabURLs) then error number 1",
        "                set ct to 0",
        "                try",
        "                    set ct to index of current tab of w",
        "                end try",
        "                repeat with ti from 1 to count of tabNames",
        "                    set tTitle to item ti of tabNames",
        "                    set tURL to item ti of tabURLs",
        "                    if tTitle is missing value then set tTitle to \"\"",
        "                    if tURL is missing value then set tURL to \"\"",
        "                    set isCur to \"0\"",
        "                    if ti = ct then set isCur to \"1\"",
        "                    set out to out & wid & US & ti & US & isCur & US & tTitle & US & tURL & RS",
        "                end repeat",
        "            end if",
        "        end repeat",
        "    end tell",
        "end timeout",
        "return out",
    };
    QStringList out;
    for (const char* line : lines)
        out << QString::fromUtf8(line);
    return out.join(u'\n');
}

QString SafariBridge::tabScript(const SafariTab& tab, bool close)
{
    const QString window = QString::number(tab.windowID);
    const QString index = QString::number(tab.tabIndex);
    const QString url = escapeForScript(tab.url);
    QStringList lines{
        QStringLiteral("tell application \"Safari\""),
        QStringLiteral("    set w to window id ") + window,
        QStringLiteral("    set t to missing value"),
        QStringLiteral("    try"),
        QStringLiteral("        set u to URL of tab ") + index + QStringLiteral(" of w"),
        QStringLiteral("        if u is missing value then set u to \"\""),
        QStringLiteral("        if u is \"") + url + QStringLiteral("\" then set t to tab ") + index + QStringLiteral(" of w"),
        QStringLiteral("    end try"),
        QStringLiteral("    if t is missing value and \"") + url + QStringLiteral("\" is not \"\" then"),
        QStringLiteral("        try"),
        QStringLiteral("            set t to first tab of w whose URL is \"") + url + u'"',
        QStringLiteral("        end try"),
        QStringLiteral("    end if"),
        QStringLiteral("    if t is missing value then return \"moved\""),
    };
    if (close) {
        lines << QStringLiteral("        close t");
    } else {
        lines << QStringLiteral("        set current tab of w to t") << QStringLiteral("        set index of w to 1")
              << QStringLiteral("        activate");
    }
    lines << QStringLiteral("end tell");
    return lines.join(u'\n');
}

QString SafariBridge::readingListScript(const QString& url)
{
    return QStringLiteral("tell application \"Safari\"\n    add reading list item \"") + escapeForScript(url)
        + QStringLiteral("\"\nend tell");
}

QList<SafariTab> SafariBridge::parseTabs(const QString& reply)
{
    QList<SafariTab> tabs;
    for (const QString& record : reply.split(kRecordSeparator, Qt::SkipEmptyParts)) {
        const QStringList fields = record.split(kUnitSeparator, Qt::KeepEmptyParts);
        if (fields.size() < 5)
            continue;
        const std::optional<qint64> window = wholeNumber(fields.at(0));
        const std::optional<qint64> index = wholeNumber(fields.at(1));
        if (!window || !index)
            continue;
        tabs.append({*window, *index, fields.at(3), fields.at(4), fields.at(2) == u"1"});
    }
    return tabs;
}

bool SafariBridge::isInstalled() const
{
    return m_d.applications && m_d.applications->isInstalled(kSafariIdentifier);
}

bool SafariBridge::isRunning() const { return m_d.applications && m_d.applications->isRunning(kSafariIdentifier); }

QCoro::Task<SafariReading> SafariBridge::fetchTabs()
{
    // The checks run on the read queue, just before the script.
    std::function<SafariAvailability()> check = [applications = m_d.applications, engine = m_d.engine] {
        if (!applications || !applications->isInstalled(kSafariIdentifier))
            return SafariAvailability::NotInstalled;
        // Where nothing can run a script, Safari can never answer: its error is not an empty window.
        if (engine->unavailability())
            return SafariAvailability::Unavailable;
        if (!applications->isRunning(kSafariIdentifier))
            return SafariAvailability::NotRunning;
        return SafariAvailability::Ready;
    };
    auto checking = onQueue(m_queues.reads(), std::move(check));
    const SafariAvailability found = co_await checking;
    if (found == SafariAvailability::Unavailable)
        co_return SafariReading{QList<SafariTab>(), found, m_d.engine->unavailability().value_or(ScriptError()).message};
    if (found != SafariAvailability::Ready)
        co_return SafariReading{QList<SafariTab>(), found};

    auto listing = runScript(m_queues.reads(), [script = m_tabList](ScriptErrorInfo* error) {
        return script->execute(error);
    });
    const Result result = co_await listing;
    switch (result.kind) {
    case Result::Kind::Ok: co_return SafariReading{parseTabs(result.text), SafariAvailability::Ready};
    case Result::Kind::Failed: co_return SafariReading{std::nullopt, SafariAvailability::Ready};
    case Result::Kind::NotRunning: co_return SafariReading{QList<SafariTab>(), SafariAvailability::NotRunning};
    case Result::Kind::Denied: co_return SafariReading{QList<SafariTab>(), SafariAvailability::Denied};
    }
    co_return SafariReading{std::nullopt, SafariAvailability::Ready};
}

QCoro::Task<SafariBridge::Result> SafariBridge::runAction(QString source)
{
    auto running = runScript(m_queues.actions(), [engine = m_d.engine, source = std::move(source)](ScriptErrorInfo* error) {
        return CachedAppleScript::executeSource(*engine, source, error);
    });
    const Result result = co_await running;
    co_return result;
}

QCoro::Task<SafariBridge::Result> SafariBridge::select(SafariTab tab) { return runAction(tabScript(tab, false)); }

QCoro::Task<SafariBridge::Result> SafariBridge::close(SafariTab tab) { return runAction(tabScript(tab, true)); }

QCoro::Task<SafariBridge::Result> SafariBridge::addToReadingList(QString url)
{
    return runAction(readingListScript(url));
}

void SafariBridge::openSafari()
{
    if (isInstalled())
        m_d.applications->open(kSafariIdentifier);
}

void SafariBridge::openAutomationSettings()
{
    const QUrl url(kAutomationSettings, QUrl::StrictMode);
    if (url.isValid() && m_d.openUrl)
        m_d.openUrl(url);
}

} // namespace zarn
