#pragma once

#include "modules/github/GitHubSections.h"
#include "modules/github/GitHubStore.h"
#include "panel/PanelTypes.h"
#include "registry/ZarnModule.h"

#include <QPointer>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <memory>

namespace zarn {

class Pasteboard;

// GitHub in the registry: the home card (three counters and the last push, or an invitation to add
// a token), the page (the token set-up, or the tabs with their footer) and the tab bar beside the
// page's title, all drawn from the one store the module owns. The module only moves the store's
// panel-open flag with the panel; the views' demand trackers count the card and the page.
//
// The views read what they draw from the functions below, which put the store's state into plain
// maps and lists at the `now` of the views' minute clock; `revision` grows at each change of the
// store, so bindings that name it are re-evaluated.
class GitHubModule final : public ZarnModule {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the application")
    // The store, for the views' demand trackers.
    Q_PROPERTY(zarn::WidgetDemandTarget* store READ demandTarget CONSTANT)
    // Grows with every change the views draw.
    Q_PROPERTY(int revision READ revision NOTIFY revisionChanged)
    // The page shows the token set-up: no login yet, or a replacement under way.
    Q_PROPERTY(bool showsSetup READ showsSetup NOTIFY revisionChanged)
    // The selected tab: 0 pulls, 1 activity, 2 projects, 3 notifications.
    Q_PROPERTY(int tab READ tab WRITE setTab NOTIFY revisionChanged)
public:
    explicit GitHubModule(std::unique_ptr<GitHubStore> store, QObject* parent = nullptr);
    ~GitHubModule() override;

    static ModuleDescriptor makeDescriptor();
    ModuleDescriptor descriptor() const override { return m_descriptor; }
    QUrl cardView() const override;
    QUrl pageView() const override;
    QUrl headerAccessory() const override;
    void activate() override { m_store->setPanelOpen(true); }
    void deactivate() override { m_store->setPanelOpen(false); }

    GitHubStore& store() const { return *m_store; }
    WidgetDemandTarget* demandTarget() const { return m_store.get(); }
    int revision() const { return m_revision; }
    bool showsSetup() const { return !m_store->login() || m_store->isReplacingToken(); }
    int tab() const { return int(m_store->tab()); }
    void setTab(int tab);

    // Where the set-up's "Coller" reads; none reads nothing.
    QPointer<Pasteboard> pasteboard;
    // Tells the panel that the token field gained or lost the keyboard.
    PanelEditingAction panelEditing;
    // Where day headers and update times are written; invalid: the system's zone of the moment.
    QTimeZone zone;
    QTimeZone currentZone() const { return zone.isValid() ? zone : QTimeZone::systemTimeZone(); }

    // The card at `now`:
    //   state ("setup", "counters", "loading", "problem"); problemTitle, problemSymbol (no pulls);
    //   headerProblemSymbol (a problem over older counters, else empty); showsShortfall;
    //   counters (maps of id, symbol, valueText, value, label); hasLastPush, lastPushAge,
    //   lastPushName, lastPushLabel (what a screen reader says).
    Q_INVOKABLE QVariantMap cardFace(const QDateTime& now) const;
    // The selected tab at `now` (see tabViewMap()).
    Q_INVOKABLE QVariantMap tabFace(const QDateTime& now) const;
    // The four tab bars, widest first: lists of maps of tab, title, count (empty: none).
    Q_INVOKABLE QVariantList tabBarChoices() const;
    // The footer: login (empty without), updatedText (empty without a time), isFetching, and the
    // shortfall banner's text (empty without a shortfall).
    Q_INVOKABLE QVariantMap footer() const;

    // A line's or a button's action, as the maps give it.
    Q_INVOKABLE void perform(const QVariantMap& action);
    Q_INVOKABLE void openLink(const QString& which);
    // "Oublier le jeton": the set-up that follows starts without a failure.
    Q_INVOKABLE void forgetToken();
    Q_INVOKABLE void replaceWithClassicToken() { m_store->replaceWithClassicToken(); }
    Q_INVOKABLE void acceptShortfall() { m_store->acceptShortfall(); }
    // An activity line came on screen, or left it.
    Q_INVOKABLE void requestComparison(const QString& rowID);
    Q_INVOKABLE void dropComparison(const QString& rowID) { m_store->dropComparison(rowID); }

    static QVariantMap tabViewMap(const GitHubTabView& view, const GitHubLinks& links, const GitHubStore& store);
    static QVariantMap actionMap(const GitHubAction& action);
    static QVariantList badgeList(const QList<GitHubBadge>& badges);

signals:
    void revisionChanged();

private:
    void bump();

    ModuleDescriptor m_descriptor;
    std::unique_ptr<GitHubStore> m_store;
    int m_revision = 0;
};

// The token set-up's own state: the field's text, a refused paste and the field's focus, with the
// paste and verify actions. A new one is made each time the set-up comes on screen.
class GitHubTokenDraft : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(zarn::GitHubModule* module READ module WRITE setModule NOTIFY moduleChanged)
    // The field's text, as typed.
    Q_PROPERTY(QString draft READ draft WRITE setDraft NOTIFY draftChanged)
    // The last paste found no token; until the text changes.
    Q_PROPERTY(bool isPasteRefused READ isPasteRefused NOTIFY isPasteRefusedChanged)
    // The field has the keyboard; each change (not the first value) is told to the panel.
    Q_PROPERTY(bool isFocused READ isFocused WRITE setFocused NOTIFY isFocusedChanged)
    // The status line and whether it is drawn in the primary colour.
    Q_PROPERTY(QString statusText READ statusText NOTIFY stateChanged)
    Q_PROPERTY(bool statusIsStrong READ statusIsStrong NOTIFY stateChanged)
    Q_PROPERTY(bool isVerifying READ isVerifying NOTIFY stateChanged)
    Q_PROPERTY(bool isReplacing READ isReplacing NOTIFY stateChanged)
public:
    explicit GitHubTokenDraft(QObject* parent = nullptr);
    // Leaving the screen with the focus ends the panel's editing hold.
    ~GitHubTokenDraft() override;

    GitHubModule* module() const { return m_module; }
    void setModule(GitHubModule* module);
    QString draft() const { return m_draft; }
    void setDraft(const QString& draft);
    bool isPasteRefused() const { return m_isPasteRefused; }
    bool isFocused() const { return m_isFocused; }
    void setFocused(bool focused);
    QString statusText() const;
    bool statusIsStrong() const;
    bool isVerifying() const;
    bool isReplacing() const;

    // "Coller": a text that is wholly one token goes into the field, trimmed, and is verified at
    // once; anything else is refused and the field keeps its text.
    Q_INVOKABLE void paste();
    // "Enregistrer" and Return: verifies the field's text; a login afterwards empties the field.
    Q_INVOKABLE void verify();
    // "Annuler" during a replacement: back to the token in service, without a failure.
    Q_INVOKABLE void cancelReplacement();
    // The set-up leaves the screen.
    Q_INVOKABLE void leave();

signals:
    void moduleChanged();
    void draftChanged();
    void isPasteRefusedChanged();
    void isFocusedChanged();
    void stateChanged();

private:
    static QCoro::Task<> runVerification(QPointer<GitHubTokenDraft> self, QPointer<GitHubModule> module,
                                         QString text);
    void setPasteRefused(bool refused);

    QPointer<GitHubModule> m_module;
    QString m_draft;
    bool m_isPasteRefused = false;
    bool m_isFocused = false;
};

} // namespace zarn
