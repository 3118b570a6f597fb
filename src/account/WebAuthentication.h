#pragma once

#include "account/SupabaseError.h"
#include "platform/Clock.h"

#include <QPointer>
#include <QObject>
#include <QString>
#include <QUrl>

#include <qcoro/qcorotask.h>

#include <coroutine>
#include <expected>
#include <functional>
#include <memory>

namespace zarn {

// Why a web sign-in gave no callback URL.
struct WebAuthenticationError {
    enum class Kind {
        // The user gave up (no callback came in time, or a newer sign-in took its place).
        Cancelled,
        // A failure the account backend's wording covers (the browser could not be opened).
        Backend,
        // Anything else; `description` says what, for the log.
        Other,
    };
    Kind kind = Kind::Other;
    SupabaseError backend;
    QString description;

    static WebAuthenticationError cancelled() { return {Kind::Cancelled, {}, {}}; }
    static WebAuthenticationError fromBackend(SupabaseError error) { return {Kind::Backend, std::move(error), {}}; }
    static WebAuthenticationError other(QString description) { return {Kind::Other, {}, std::move(description)}; }
};

using WebAuthenticationResult = std::expected<QUrl, WebAuthenticationError>;

// Runs a web sign-in: opens `url` and resumes with the URL of `callbackScheme` that ends it.
class WebAuthenticating {
public:
    virtual ~WebAuthenticating() = default;
    virtual QCoro::Task<WebAuthenticationResult> authenticate(QUrl url, QString callbackScheme) = 0;
    // The user gave up on the sign-in that waits: it ends as cancelled. Nothing when none waits.
    virtual void cancel() {}
};

// The desktop's web sign-in: the URL opens in the user's browser, and the browser hands the
// callback to the handler of the callback's scheme, which is this application (its desktop entry
// declares the scheme; a second copy started with the URL forwards it here over the session bus).
// A callback counts only while a flow started here waits for it, and only once. A browser never
// says that its window was closed, so a flow without a callback ends as cancelled after kPatience.
class DesktopWebAuthenticator final : public QObject, public WebAuthenticating {
    Q_OBJECT
public:
    static constexpr Duration kPatience = 300s;

    struct Dependencies {
        Clock& clock;
        // Opens the URL in the browser; false when nothing could open it.
        std::function<bool(const QUrl&)> openUrl;
        // Makes the application the handler of the scheme where none is set; run when a flow starts.
        std::function<void(const QString& scheme)> registerScheme = {};
    };

    explicit DesktopWebAuthenticator(Dependencies deps, QObject* parent = nullptr);
    ~DesktopWebAuthenticator() override;

    QCoro::Task<WebAuthenticationResult> authenticate(QUrl url, QString callbackScheme) override;
    void cancel() override;

    // A callback URL that reached the application. True when it ended the waiting flow; false
    // (and nothing happens) when no flow waits or the URL is not of the flow's scheme.
    bool handleCallback(const QUrl& url);
    bool isWaiting() const { return m_flow != nullptr; }

private:
    struct Flow;
    void finish(WebAuthenticationResult result);

    Dependencies m_deps;
    std::shared_ptr<Flow> m_flow;
};

namespace webAuthentication {

inline const QString kCallbackScheme = QStringLiteral("zarnplus");

// The desktop entry that declares the scheme, written to $XDG_DATA_HOME/applications, and the
// scheme's default handler set to it in $XDG_CONFIG_HOME/mimeapps.list unless another is set.
// `executable` is the program the entry starts.
void registerSchemeHandler(const QString& scheme, const QString& executable);
// The program of the entry's Exec line: the path bare when it needs no quotes (generic xdg-open
// runs only that), else quoted and escaped as the desktop entry format says.
QString execProgram(const QString& executable);
// Adds "x-scheme-handler/<scheme>=<entry>" under [Default Applications] of a mimeapps.list text
// when that key is not already there, or names `formerEntry` (an earlier name of ours); the text
// unchanged otherwise.
QByteArray withDefaultHandler(const QByteArray& mimeapps, const QString& scheme, const QString& entry,
                              const QString& formerEntry = {});

} // namespace webAuthentication

} // namespace zarn
