#pragma once

// Our native-messaging host as a browser or Thunderbird starts it: the test plays the browser on the
// program's standard input and output, with a runtime folder of its own for the host's socket.
#include "platform/browsers/CompanionFrames.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

namespace zarn::test {

class HostProcess {
public:
    QTemporaryDir runtime;
    QProcess process;
    companion::FrameReader fromHost{companion::kMaxToBrowser};
    // What the host wrote to the browser, message by message.
    QList<QJsonObject> received;
    // Called for each message the host writes to the browser.
    std::function<void(const QJsonObject&)> onMessage;

    // Firefox names the manifest and the extension; Chromium the extension's origin.
    static QStringList firefoxCaller()
    {
        return {QStringLiteral("/usr/lib/mozilla/native-messaging-hosts/com.zarnplus.companion.json"),
                QStringLiteral("browser@zarnplus.app")};
    }
    static QStringList chromiumCaller() { return {QStringLiteral("chrome-extension://modpiopmedocjclihefibkaeolfbohgd/")}; }
    // Thunderbird names them as Firefox does.
    static QStringList thunderbirdCaller()
    {
        return {QStringLiteral("/usr/lib/mozilla/native-messaging-hosts/com.zarnplus.mail.json"),
                QStringLiteral("mail@zarnplus.app")};
    }

    QString socketFolder() const { return runtime.path() + QStringLiteral("/zarnplus-companion"); }

    bool start(const QStringList& arguments)
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
        process.setProcessEnvironment(environment);
        QObject::connect(&process, &QProcess::readyReadStandardOutput, [this] {
            fromHost.append(process.readAllStandardOutput());
            QJsonObject message;
            while (fromHost.next(&message) == companion::FrameReader::Step::Message) {
                received << message;
                if (onMessage)
                    onMessage(message);
            }
        });
        process.start(QStringLiteral(ZARN_COMPANION_HOST), arguments);
        return process.waitForStarted(10000);
    }
    // The host's socket, once it listens.
    QString socket()
    {
        for (int i = 0; i < 500; ++i) {
            const QStringList found = QDir(socketFolder()).entryList(QDir::System | QDir::Files);
            if (!found.isEmpty())
                return socketFolder() + u'/' + found.first();
            QTest::qWait(20);
        }
        return QString();
    }
    void send(const QJsonObject& message) { process.write(companion::frame(message)); }
    void sendRaw(const QByteArray& bytes) { process.write(bytes); }
    // Its exit status once it ended by itself; -1 when it did not end in time, -2 on a crash.
    int exitStatus(int waitMs = 10000)
    {
        if (!process.waitForFinished(waitMs))
            return -1;
        return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -2;
    }
    ~HostProcess()
    {
        if (process.state() != QProcess::NotRunning) {
            process.kill();
            process.waitForFinished(5000);
        }
    }
};

} // namespace zarn::test
