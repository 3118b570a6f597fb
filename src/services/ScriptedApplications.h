#pragma once

#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

namespace zarn {

// The applications that the scripted modules drive, known by their reverse-DNS identifier
// ("com.apple.mail"): whether one is installed and running, and starting it. Any thread.
class ScriptedApplications {
public:
    virtual ~ScriptedApplications() = default;

    virtual bool isInstalled(const QString& identifier) const = 0;
    virtual bool isRunning(const QString& identifier) const = 0;
    // Starts the application, or brings it up when it runs; false when it can't be started.
    virtual bool open(const QString& identifier) = 0;
    // Starts the application without bringing it to the front; false when it can't be started.
    virtual bool openHidden(const QString& identifier) = 0;

    // The desktop's applications, made on first use.
    static std::shared_ptr<ScriptedApplications> standard();
};

// The desktop's answer: an application is installed when a desktop entry is named after its
// identifier ("<identifier>.desktop" in an XDG application folder), and running when a process of
// this user runs the program of that entry's command. X11 has no hidden start: starting hidden
// starts it as usual.
class DesktopScriptedApplications final : public ScriptedApplications {
public:
    // The folders searched for entries, the desktop's when none are given; `processes` is where the
    // running processes are listed.
    explicit DesktopScriptedApplications(std::optional<QStringList> folders = std::nullopt,
                                         QString processes = QStringLiteral("/proc"));

    bool isInstalled(const QString& identifier) const override;
    bool isRunning(const QString& identifier) const override;
    bool open(const QString& identifier) override;
    bool openHidden(const QString& identifier) override;

    // The file name of a process's program from its command line (NUL-separated arguments); empty
    // when it has none.
    static QString programOf(const QByteArray& commandLine);

private:
    std::optional<QString> entryOf(const QString& identifier) const;

    std::optional<QStringList> m_folders;
    QString m_processes;
};

} // namespace zarn
