#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>

namespace zarn {

class Defaults;
class KeyedListModel;
class PermissionCenter;
struct PermissionItem;

// The welcome flow: which of the six pages is shown, its footer, and what continuing, going back
// and picking a language do. One flow lives for one showing of the welcome window. Main thread.
class OnboardingFlow : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the welcome window")
    // The current step; the pages are 0 (language) to 5 (ready).
    Q_PROPERTY(int step READ step NOTIFY stepChanged)
    // The page shown for the step: every step outside 0–4 shows the ready page (5).
    Q_PROPERTY(int page READ page NOTIFY stepChanged)
    // Whether the back button is shown (from step 1 on).
    Q_PROPERTY(bool showsBack READ showsBack NOTIFY stepChanged)
    // Whether continuing finishes the flow ("Commencer" with a checkmark): on step 5 only.
    Q_PROPERTY(bool isLast READ isLast NOTIFY stepChanged)
    // The code of the interface language in effect when the flow was made ("fr", "en", …).
    Q_PROPERTY(QString currentLanguage READ currentLanguage CONSTANT)
    // The flow's permission centre, for the permissions page.
    Q_PROPERTY(QObject* permissions READ permissions CONSTANT)
    // The app catalog the presentation page's glyphs read; none until the application has one.
    Q_PROPERTY(QObject* catalog READ catalog CONSTANT)
    // The permissions page's rows, kept in step with the centre: id, title, detail, symbol, prompts,
    // granted, hint (the line under a pending row) and reason (why this desktop cannot grant it:
    // the row then has no button).
    Q_PROPERTY(QObject* permissionRows READ permissionRows CONSTANT)
    // Whether "Tout autoriser" is offered: some pending row can still be asked for by prompt here.
    Q_PROPERTY(bool showsRequestAll READ showsRequestAll NOTIFY permissionRowsChanged)
    // True while a request for every permission runs.
    Q_PROPERTY(bool requestingAll READ requestingAll NOTIFY requestingAllChanged)
    // Whether Alt+Space opens the panel: false while another application holds the key. Follows the
    // key as `refreshHotKey` finds it.
    Q_PROPERTY(bool hotKeyWorks READ hotKeyWorks NOTIFY hotKeyChanged)
    // The ready page's line: the edge, and the key that opens the panel in this session.
    Q_PROPERTY(QString readyWays READ readyWays NOTIFY hotKeyChanged)
    // Whether a thin line marks the edge the panel comes out of; no window of ours can stay above
    // the others in a Wayland session, so none is drawn there.
    Q_PROPERTY(bool showsEdgeLine READ showsEdgeLine CONSTANT)
    // What this session can't do of the gesture and what stands in, said under it; empty: the
    // session is served whole.
    Q_PROPERTY(QString sessionNote READ sessionNote CONSTANT)
public:
    static constexpr int kLastStep = 5;
    // The step written for the next launch after a language relaunch.
    static constexpr int kResumeStep = 1;
    static inline const QString kResumeStepKey = QStringLiteral("welcome.resumeStep");
    // The second launch that toggles the panel where the desktop gives no key.
    static inline const QString kToggleCommand = QStringLiteral("zarnplus --toggle");

    struct Dependencies {
        Defaults& defaults;
        QString currentLanguage;
        PermissionCenter* permissions = nullptr;
        QObject* catalog = nullptr;
        // Stores the language as the interface language and starts the new copy of the application,
        // which opens once this one has quit; false when the new copy could not be started.
        std::function<bool(const QString& code)> relaunchInLanguage;
        // Continuing from the last page.
        std::function<void()> onFinish;
        // Writes one line to the debug trace; the debug trace by default.
        std::function<void(const QString&)> trace;
        // Whether the application holds its hot key, so that the pages may promise it; none: it does.
        std::function<bool()> hotKeyWorks;
        // Where the desktop binds the key itself (a Wayland session): the key as the desktop names
        // it, or kToggleCommand that the compositor's own binding runs. None: Alt+Space, grabbed by
        // the application.
        std::function<QString()> desktopKey;
        bool showsEdgeLine = true;
        QString sessionNote = {};
    };

    OnboardingFlow(Dependencies dependencies, int startStep, QObject* parent = nullptr);
    ~OnboardingFlow() override;

    int step() const { return m_step; }
    int page() const { return pageFor(m_step); }
    bool showsBack() const { return m_step >= 1; }
    bool isLast() const { return m_step == kLastStep; }
    QString currentLanguage() const { return m_deps.currentLanguage; }
    QObject* permissions() const;
    QObject* catalog() const { return m_deps.catalog; }
    QString sessionNote() const { return m_deps.sessionNote; }

    QObject* permissionRows() const;
    bool showsRequestAll() const { return m_showsRequestAll; }
    bool requestingAll() const { return m_requestingAll; }
    bool hotKeyWorks() const { return m_hotKeyWorks; }
    QString readyWays() const { return readyWays(m_hotKeyWorks, m_desktopKey); }
    bool showsEdgeLine() const { return m_deps.showsEdgeLine; }
    // Reads the key's state again: the key may be taken or given back while the window is open.
    void refreshHotKey();

    // The ready page's line for a key held or not, or for the desktop's own key (empty: none).
    static QString readyWays(bool hotKeyWorks, const QString& desktopKey);

    // The line under a pending row: this desktop's reason when it cannot grant the row, the file
    // manager's steps for full disk access, the settings' for a row the system won't ask again;
    // none otherwise and once granted.
    static QString permissionHint(const PermissionItem& item, const QString& unavailableReason);
    // Whether some pending row can be prompted for on this desktop.
    static bool offersRequestAll(const QList<PermissionItem>& items,
                                 const std::function<QString(const QString& id)>& unavailableReason);

    static int pageFor(int step) { return step >= 0 && step <= 4 ? step : kLastStep; }

    // The continue button: past the last page it finishes, otherwise one step on.
    Q_INVOKABLE void advance();
    // The back button: one step back.
    Q_INVOKABLE void goBack();
    // A language of the language page: the one in use moves on; another one is stored and the
    // application relaunched into the next page. A relaunch that cannot start leaves nothing behind
    // and the flow where it was.
    Q_INVOKABLE void pickLanguage(const QString& code);

    // "Tout autoriser": asks for every pending prompt row in turn; `requestingAll` meanwhile.
    Q_INVOKABLE void requestAll();
    // A row's button.
    Q_INVOKABLE void request(const QString& id);

    // The six languages, each {code, flag, label}, in the page's order. Flags and labels are
    // written in their own language and never translated.
    Q_INVOKABLE static QVariantList languages();

signals:
    void stepChanged();
    void permissionRowsChanged();
    void requestingAllChanged();
    void hotKeyChanged();

private:
    void setStep(int step);
    void refreshPermissionRows();
    void setRequestingAll(bool requesting);

    Dependencies m_deps;
    int m_step;
    std::unique_ptr<KeyedListModel> m_permissionRows;
    bool m_showsRequestAll = false;
    bool m_requestingAll = false;
    bool m_hotKeyWorks = true;
    QString m_desktopKey;
};

} // namespace zarn
