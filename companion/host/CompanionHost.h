#pragma once

#include "platform/browsers/CompanionFrames.h"

#include <QHash>
#include <QLocalServer>
#include <QObject>
#include <QPointer>
#include <QSocketNotifier>
#include <QStringList>

#include <optional>

class QLocalSocket;

namespace zarn::companion {

// Who started the host: one of our extensions, and the channel its messages belong to.
struct Caller {
    // "browser" for the browser extension, "mail" for Thunderbird's.
    QString channel;
    // "firefox", "chromium" or "thunderbird": how the program names the extension on the command
    // line.
    QString family;
    bool operator==(const Caller&) const = default;
};

// Our extensions and what they may be called: Firefox and Thunderbird pass the manifest's path and
// the extension's id, Chromium and its kin the extension's origin.
inline constexpr char kFirefoxExtension[] = "browser@zarnplus.app";
inline constexpr char kThunderbirdExtension[] = "mail@zarnplus.app";
inline constexpr char kChromiumOrigin[] = "chrome-extension://modpiopmedocjclihefibkaeolfbohgd/";

// The caller the browser named on the command line (without the program's own name); none for
// anything but our extensions.
std::optional<Caller> callerOf(const QStringList& arguments);

// The native-messaging host: the browser talks to it on standard input and output, the
// application on a local socket of the user's own. It relays whole messages both ways and reads
// nothing in them but "id": a request from the application gets an id of the host's, and the
// extension's answer with that id goes back to that connection with the request's own id.
// Messages without an id from the extension go to every connection. It keeps nothing and logs no
// content. It ends when the browser closes its input.
class CompanionHost final : public QObject {
    Q_OBJECT
public:
    CompanionHost(Caller caller, int input, int output, QObject* parent = nullptr);
    ~CompanionHost() override;

    // Listens in the socket folder; false (and why, on standard error) when it can't.
    bool listen(const QString& folder, const QString& starter);
    QString socketPath() const;

signals:
    // The browser ended the exchange: 0 when it closed its side cleanly, 1 when its stream broke.
    void finished(int status);

private:
    struct Pending {
        QPointer<QLocalSocket> connection;
        QJsonValue id;
    };

    void readInput();
    void fromBrowser(QJsonObject message);
    void fromApplication(QLocalSocket* connection);
    bool toBrowser(const QJsonObject& message);
    void end(int status);

    Caller m_caller;
    int m_output;
    QSocketNotifier m_input;
    FrameReader m_fromBrowser{kMaxFromBrowser};
    QLocalServer m_server;
    QHash<QLocalSocket*, FrameReader*> m_readers;
    QHash<qint64, Pending> m_pending;
    qint64 m_nextID = 1;
    bool m_ended = false;
};

} // namespace zarn::companion
