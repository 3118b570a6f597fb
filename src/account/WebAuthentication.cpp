#include "account/WebAuthentication.h"

#include "platform/DesktopActivation.h"
#include "services/DebugTrace.h"

#include <QDir>
#include <QFile>
#include <QLoggingCategory>
#include <QPointer>
#include <QSaveFile>
#include <QStandardPaths>

namespace zarn {

namespace {

Q_LOGGING_CATEGORY(lcWebAuth, "zarn.account.web", QtWarningMsg)

// Named as the application is on the session bus, which the desktop's launchers require of an
// entry activated over D-Bus.
const QString kDesktopEntryName = QString::fromLatin1(DesktopActivation::kApplicationId) + QStringLiteral(".desktop");
// What earlier versions wrote: still ours, so replaced rather than kept as the user's choice.
const QString kFormerDesktopEntryName = QStringLiteral("zarnplus-auth.desktop");

} // namespace

// One flow: where its result goes once the callback, the patience or a newer flow ends it.
struct DesktopWebAuthenticator::Flow {
    QString scheme;
    std::optional<WebAuthenticationResult> result;
    std::coroutine_handle<> waiting;
    Scheduled patience;

    struct Wait {
        Flow* flow;
        bool await_ready() const { return flow->result.has_value(); }
        void await_suspend(std::coroutine_handle<> handle) { flow->waiting = handle; }
        void await_resume() const {}
    };
};

DesktopWebAuthenticator::DesktopWebAuthenticator(Dependencies deps, QObject* parent)
    : QObject(parent), m_deps(std::move(deps))
{
}

DesktopWebAuthenticator::~DesktopWebAuthenticator()
{
    // A caller still waiting is resumed now, not into a destroyed object later.
    finish(std::unexpected(WebAuthenticationError::cancelled()));
}

void DesktopWebAuthenticator::finish(WebAuthenticationResult result)
{
    std::shared_ptr<Flow> flow = std::exchange(m_flow, nullptr);
    if (!flow)
        return;
    flow->patience.cancel();
    flow->result = std::move(result);
    if (std::coroutine_handle<> handle = std::exchange(flow->waiting, {}))
        handle.resume();
}

namespace {

// Outside the coroutine: GCC 12 mishandles a conditional with temporaries inside one.
void traceStart(bool opened)
{
    debugLog(QStringLiteral("web: start() = ") + (opened ? QStringLiteral("true") : QStringLiteral("false")));
}

} // namespace

QCoro::Task<WebAuthenticationResult> DesktopWebAuthenticator::authenticate(QUrl url, QString callbackScheme)
{
    // A newer sign-in takes the place of one still waiting.
    finish(std::unexpected(WebAuthenticationError::cancelled()));
    if (m_deps.registerScheme)
        m_deps.registerScheme(callbackScheme);

    auto flow = std::make_shared<Flow>();
    flow->scheme = callbackScheme.toLower();
    m_flow = flow;
    const bool opened = m_deps.openUrl && m_deps.openUrl(url);
    traceStart(opened);
    if (!opened) {
        m_flow.reset();
        co_return std::unexpected(WebAuthenticationError::fromBackend(SupabaseError::network()));
    }
    flow->patience = m_deps.clock.schedule(kPatience, [this, weak = std::weak_ptr<Flow>(flow)] {
        if (weak.lock() != m_flow)
            return;
        debugLog(QStringLiteral("web: annulé par l'utilisateur"));
        finish(std::unexpected(WebAuthenticationError::cancelled()));
    });
    co_await Flow::Wait{flow.get()};
    co_return *flow->result;
}

void DesktopWebAuthenticator::cancel()
{
    if (!m_flow)
        return;
    debugLog(QStringLiteral("web: annulé par l'utilisateur"));
    finish(std::unexpected(WebAuthenticationError::cancelled()));
}

bool DesktopWebAuthenticator::handleCallback(const QUrl& url)
{
    if (!m_flow || !url.isValid() || url.scheme().toLower() != m_flow->scheme) {
        qCInfo(lcWebAuth) << "a sign-in callback came while none was waiting; ignored";
        return false;
    }
    debugLog(QStringLiteral("web: callback reçu"));
    finish(url);
    return true;
}

namespace webAuthentication {

QByteArray withDefaultHandler(const QByteArray& mimeapps, const QString& scheme, const QString& entry,
                              const QString& formerEntry)
{
    const QByteArray key = "x-scheme-handler/" + scheme.toUtf8();
    const QByteArray line = key + '=' + entry.toUtf8();
    QList<QByteArray> lines = mimeapps.split('\n');
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    qsizetype section = -1;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QByteArray trimmed = lines[i].trimmed();
        if (trimmed.startsWith('[')) {
            if (section >= 0)
                break;
            if (trimmed == "[Default Applications]")
                section = i;
            continue;
        }
        if (section >= 0 && trimmed.startsWith(key) && trimmed.mid(key.size()).trimmed().startsWith('=')) {
            const QByteArray chosen = trimmed.mid(trimmed.indexOf('=') + 1).trimmed();
            if (formerEntry.isEmpty() || chosen != formerEntry.toUtf8())
                return mimeapps; // the user's choice stays
            lines[i] = line;
            return lines.join('\n') + '\n';
        }
    }
    if (section < 0) {
        if (!lines.isEmpty())
            lines.append(QByteArray());
        lines.append("[Default Applications]");
        lines.append(line);
    } else {
        lines.insert(section + 1, line);
    }
    return lines.join('\n') + '\n';
}

QString execProgram(const QString& executable)
{
    // xdg-open's generic mode (sway, Hyprland, i3, LXQt…) takes the Exec line's first word as it
    // stands, quotes and all: a quoted path was "Permission denied" there and the sign-in never
    // came back. A path that needs no quotes goes bare, which every launcher reads.
    const bool bare = !executable.isEmpty() && std::all_of(executable.begin(), executable.end(), [](QChar c) {
        return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9')
               || QStringView(u"/._+-,@:_").contains(c);
    });
    if (bare)
        return executable;
    // Spaces or reserved characters: quoted and escaped as the desktop entry format says, for the
    // launchers that follow it (generic xdg-open can't run such a path in any form).
    QString quoted = executable;
    quoted.replace(u'\\', QStringLiteral("\\\\\\\\"))
        .replace(u'"', QStringLiteral("\\\\\""))
        .replace(u'`', QStringLiteral("\\\\`"))
        .replace(u'$', QStringLiteral("\\\\$"))
        .replace(u'%', QStringLiteral("%%"));
    return u'"' + quoted + u'"';
}

void registerSchemeHandler(const QString& scheme, const QString& executable)
{
    const QString applications = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
                                 + QStringLiteral("/applications");
    QDir().mkpath(applications);
    QSaveFile entry(applications + u'/' + kDesktopEntryName);
    if (entry.open(QIODevice::WriteOnly)) {
        // Launchers that follow DBusActivatable call the running copy's Open with the address, which
        // carries the account's tokens; the command line is only for those that do not.
        entry.write(QStringLiteral("[Desktop Entry]\nType=Application\nName=Zarn+\nExec=%1 %u\n"
                                   "DBusActivatable=true\nNoDisplay=true\nMimeType=x-scheme-handler/%2;\n")
                        .arg(execProgram(executable), scheme)
                        .toUtf8());
        if (!entry.commit())
            qCWarning(lcWebAuth) << "could not write" << entry.fileName() << entry.errorString();
    }

    const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    QDir().mkpath(config);
    const QString path = config + QStringLiteral("/mimeapps.list");
    QByteArray current;
    if (QFile file(path); file.exists()) {
        if (!file.open(QIODevice::ReadOnly)) {
            qCWarning(lcWebAuth) << "could not read" << path << "; the sign-in scheme is left unregistered";
            return;
        }
        current = file.readAll();
    }
    QFile::remove(applications + u'/' + kFormerDesktopEntryName);
    const QByteArray updated = withDefaultHandler(current, scheme, kDesktopEntryName, kFormerDesktopEntryName);
    if (updated == current)
        return;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(updated) != updated.size() || !file.commit())
        qCWarning(lcWebAuth) << "could not write" << path << file.errorString();
}

} // namespace webAuthentication

} // namespace zarn
