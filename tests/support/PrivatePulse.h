#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace zarn::test {

// A PulseAudio server of the test's own, on a socket in a temporary folder, with one null sink
// "ZarnNull" as its default; its files and settings stay in that folder. `isRunning` is false when
// PulseAudio is not installed or did not come up (a test then skips).
class PrivatePulse {
public:
    PrivatePulse();
    ~PrivatePulse();

    bool isRunning() const { return m_running; }
    // "unix:/…/pulse.sock", for PULSE_SERVER.
    QByteArray server() const;
    // Points this process's sound clients at the server.
    void exportServer() const;
    // Runs pactl against the server and gives what it printed, in English ("Mute: yes") whatever
    // language the tests run in.
    QString pactl(const QStringList& arguments) const;

    // The server's events as `pactl subscribe` prints them ("Event 'new' on sink-input #0"), from
    // the moment it is made.
    class Events {
    public:
        explicit Events(const PrivatePulse& pulse);
        ~Events();
        // Whether the watch is listening: it has seen the event of a client made to prove it.
        bool isListening() const { return m_listening; }
        // Every line seen so far.
        QStringList lines();
        // Whether a line holding `text` was seen within `timeoutMs`.
        bool waitFor(const QString& text, int timeoutMs = 5000);

    private:
        QProcess m_watch;
        QStringList m_lines;
        bool m_listening = false;
    };

private:
    QProcessEnvironment toolEnvironment() const;

    QTemporaryDir m_folder;
    QProcess m_server;
    bool m_running = false;
};

} // namespace zarn::test
