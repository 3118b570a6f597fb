#pragma once

#include "account/SupabaseClient.h"
#include "platform/Cancellation.h"
#include "platform/Clock.h"

#include <QDateTime>
#include <QObject>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <qcoro/qcorotask.h>

#include <optional>

namespace zarn {

class AccountStore;
class Defaults;
class NotesStore;
class PanelLayout;
class ShortcutsController;

// One row of "user_settings": the five synced settings of a user.
struct SettingsPayload {
    QString userId;
    QString notes;
    QStringList shortcutsFavorites;
    // The raw value kept under "music.source", carried unchecked.
    QString musicSource = QStringLiteral("spotify");
    QStringList homeOrder;
    // Sorted.
    QStringList homeHidden;
    // Set by the backend on every write; an upload never carries it.
    std::optional<QDateTime> updatedAt;
    // An upload without the note: the row keeps the note it has. Never read from an answer.
    bool leavesNoteOut = false;

    bool operator==(const SettingsPayload&) const = default;
    void encode(RestWriter& writer) const;
    static SettingsPayload decode(RestReader& reader);
};

namespace SyncOutcome {
Q_NAMESPACE
QML_ELEMENT
// What a sync or an upload came to: it reached the backend and agreed with it, it did nothing (no
// session, no token, the throttle, a cancelled upload), or it failed and `lastError` says why.
enum class Kind { Synced, Skipped, Failed };
Q_ENUM_NS(Kind)
} // namespace SyncOutcome

// Keeps the quick note, the favourite shortcuts, the music source and the home layout the same on
// every machine of the account, newer wins: each machine stamps its own local edits (owner and
// time, in the settings) and a sync applies the backend's row when it is newer than the stamp, or
// uploads the local settings when they are newer or the user has no row yet. Local edits go up
// 1.5 s after the last one. Main thread only.
class SettingsSync final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the application")
    // End of the last successful sync or upload; invalid when none.
    Q_PROPERTY(QDateTime lastSync READ lastSyncDate NOTIFY lastSyncChanged)
    // A sync or upload holds a token and runs; for display only.
    Q_PROPERTY(bool isSyncing READ isSyncing NOTIFY isSyncingChanged)
    // The French text of the last failure; empty after a success.
    Q_PROPERTY(QString lastError READ lastErrorText NOTIFY lastErrorChanged)
public:
    using Outcome = SyncOutcome::Kind;
    static inline const QString kOwnerKey = QStringLiteral("settings.owner");
    static inline const QString kStampKey = QStringLiteral("settings.updatedAt");
    static inline const QString kMusicSourceKey = QStringLiteral("music.source");
    static inline const QString kDefaultMusicSource = QStringLiteral("spotify");
    static constexpr Duration kPushDelay = 1500ms;
    // Unforced syncs download at most once in this long.
    static constexpr Duration kThrottle = 30s;
    // The largest upload the account service takes (its request bodies, and the note it keeps, are
    // bounded at 1 MiB). A note that would make the row larger stays on this computer alone.
    static constexpr qsizetype kMaxUploadBytes = 1024 * 1024;

    struct Dependencies {
        Clock& clock;
        AccountStore& account;
        SupabaseClient client;
        NotesStore& notes;
        ShortcutsController& shortcuts;
        PanelLayout& layout;
        Defaults& defaults;
    };

    explicit SettingsSync(Dependencies deps, QObject* parent = nullptr);
    ~SettingsSync() override;

    const std::optional<QDateTime>& lastSync() const { return m_lastSync; }
    QDateTime lastSyncDate() const { return m_lastSync.value_or(QDateTime()); }
    bool isSyncing() const { return m_isSyncing; }
    const std::optional<QString>& lastError() const { return m_lastError; }
    QString lastErrorText() const { return m_lastError.value_or(QString()); }
    bool isApplyingRemote() const { return m_isApplyingRemote; }
    bool hasPendingPush() const { return m_push.has_value() && !m_push->isCancelled(); }

    // The last successful download; a caller that wants a full sync clears it first.
    std::optional<QDateTime> lastPull;

    // Downloads the row and applies it, or uploads, by the newer-wins rule. Unforced, it does
    // nothing within 30 s of the last download.
    QCoro::Task<Outcome> sync(bool force);
    // An unforced sync when a session exists; nothing otherwise.
    Q_INVOKABLE void syncIfSignedIn();
    // Uploads the local settings now. `cancel` ends it quietly.
    QCoro::Task<Outcome> push(CancelToken cancel = {});
    // The debounced upload after a local change.
    void schedulePush();
    // Writes a downloaded row into the stores, in one turn; their change reports are muted.
    void apply(const SettingsPayload& payload);

    // The three change handlers the stores call; the same rule for each.
    // Has the synced settings' owners report each local change here, holding the sync weakly.
    void watchLocalChanges();
    void localTextDidChange();
    void localValueDidChange() { localDidChange(); }
    void localDidChange();

    // The stamp's time when it belongs to the current account (or to no account while signed out).
    std::optional<QDateTime> localStamp() const;
    void writeLocalStamp(const std::optional<QDateTime>& date);
    // Strictly later, at the millisecond; a missing `a` is never newer, a missing `b` always older.
    static bool isNewer(const std::optional<QDateTime>& a, const std::optional<QDateTime>& b);
    // The local settings as the user's row, note included.
    SettingsPayload localPayload(const QString& userId) const;
    // Whether the row, as it would be sent, is within what the service takes.
    static bool fitsUpload(const SettingsPayload& payload);

signals:
    void lastSyncChanged();
    void isSyncingChanged();
    void lastErrorChanged();

private:
    static QCoro::Task<> runPush(QPointer<SettingsSync> self, Clock& clock, CancelToken token);
    QString currentOwner() const;
    // The local settings as an upload: without the note when it does not fit, which the notes
    // store is told either way.
    SettingsPayload uploadPayload(const QString& userId);
    void setLastSync(std::optional<QDateTime> date);
    void setSyncing(bool value);
    void setLastError(std::optional<QString> error);
    void recordFailure(const SupabaseClient::Failure& failure);

    Dependencies m_deps;
    std::optional<QDateTime> m_lastSync;
    bool m_isSyncing = false;
    std::optional<QString> m_lastError;
    bool m_isApplyingRemote = false;
    std::optional<CancelSource> m_push;
};

} // namespace zarn
