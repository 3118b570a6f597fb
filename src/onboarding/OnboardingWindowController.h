#pragma once

#include "onboarding/OnboardingFlow.h"

#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QUrl>

#include <functional>
#include <memory>
#include <optional>

class QQmlEngine;
class QQuickWindow;

namespace zarn {

class Defaults;
class KeyboardHandBack;
class PermissionCenter;

// The welcome window: a dark, frameless 520 × 560 window centred on the primary screen, made by the
// first `show` and kept afterwards. Each `show` installs a fresh flow at the given step; finishing
// offers launch at login and closes; every close, however it comes (the window's own button, the
// window manager, quitting), stops the permission watch, clears the onboarding mark and hands the
// keyboard back. Main thread.
class OnboardingWindowController : public QObject {
    Q_OBJECT
public:
    static constexpr int kWidth = 520;
    static constexpr int kHeight = 560;

    struct Dependencies {
        Defaults& defaults;
        // The flow's own permission centre; owned.
        std::unique_ptr<PermissionCenter> permissions;
        // The application's catalog, for the app glyphs; none shows their symbols.
        QObject* catalog = nullptr;
        // Remembers who had the keyboard and gives it back; owned. None: the window only asks the
        // window system for the keyboard.
        std::unique_ptr<KeyboardHandBack> handBack;
        // The interface language in effect ("fr", "en", …).
        std::function<QString()> currentLanguage;
        // Stores the language and starts the new copy; false when it could not start.
        std::function<bool(const QString& code)> relaunchInLanguage;
        // The launch-at-login offer made when the flow is finished.
        std::function<void()> offerLaunchAtLogin;
        // Whether the application holds its hot key; none: it is taken to.
        std::function<bool()> hotKeyWorks;
        // The key the desktop binds itself, as the flow takes it; none where the application grabs
        // Alt+Space.
        std::function<QString()> desktopKey;
        // Whether a thin line marks the edge in this session.
        bool showsEdgeLine = true;
        // What the session can't do, said on the gesture's page; empty: nothing to say.
        QString sessionNote = {};
        // The flow view; the module's own unless a test gives another.
        QUrl view = QUrl(QStringLiteral("qrc:/qt/qml/Zarn/Onboarding/OnboardingView.qml"));
    };

    explicit OnboardingWindowController(Dependencies dependencies, QObject* parent = nullptr);
    ~OnboardingWindowController() override;

    // Makes the window once, installs a fresh flow starting at `step`, and brings the window to the
    // front with the keyboard.
    void show(int step);
    // The flow's end: the launch-at-login offer, then the window closes.
    void finish();
    // Closes the window as its close button does; nothing when it is not shown.
    void close();
    // The key was taken or given back: the pages say where it stands now.
    void refreshHotKey();

    // None before the first show.
    QQuickWindow* window() const { return m_window.get(); }
    // The flow of the current showing; none before the first show and once its content is dropped.
    OnboardingFlow* flow() const { return m_flow; }
    QQuickItem* content() const { return m_content; }
    bool isVisible() const;
    PermissionCenter& permissions() const { return *m_deps.permissions; }
    // Problems of the last view load, one a line; empty when it loaded.
    const QString& loadErrors() const { return m_loadErrors; }

signals:
    // The window has closed (the close's work is done).
    void closed();

private:
    void makeWindow();
    void windowDidClose();
    void dropContent();
    void centre();

    Dependencies m_deps;
    std::unique_ptr<QQmlEngine> m_engine;
    std::unique_ptr<QQuickWindow> m_window;
    QPointer<QQuickItem> m_content;
    QPointer<OnboardingFlow> m_flow;
    QString m_loadErrors;
    bool m_shown = false;
};

} // namespace zarn
