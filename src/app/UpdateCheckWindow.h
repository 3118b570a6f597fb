#pragma once

#include "services/Updater.h"

#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>

class QQmlEngine;
class QQuickWindow;

namespace zarn {

// The outcome of an update check the user asked for, in a small window of our own: the check under
// way, then Zarn+ up to date, a newer version with the download page, the feed unreachable or
// unreadable, or no feed (updates come from the download page). Made on first use; a new check
// shows in the same window. Main thread only.
class UpdateCheckWindow final : public QObject {
    Q_OBJECT
public:
    // `openDownloadPage` is what the window's download button does; `version` is this build's.
    UpdateCheckWindow(QString version, std::function<void()> openDownloadPage, QObject* parent = nullptr);
    ~UpdateCheckWindow() override;

    // Shows the window saying that the check runs.
    void showChecking();
    void showOutcome(const UpdateCheckOutcome& outcome);
    QQuickWindow* window() const;

    // The window's title line and its detail line for an outcome; none for a check under way.
    struct Texts {
        QString title;
        QString detail;
        bool offersDownload = false;
        bool operator==(const Texts&) const = default;
    };
    static Texts textsFor(const std::optional<UpdateCheckOutcome>& outcome, const QString& version);

private slots:
    void download();

private:
    void show(const Texts& texts, bool busy);

    QString m_version;
    std::function<void()> m_openDownloadPage;
    std::unique_ptr<QQmlEngine> m_engine;
    QPointer<QQuickWindow> m_window;
};

} // namespace zarn
