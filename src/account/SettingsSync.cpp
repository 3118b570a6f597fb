/*
 * Reconciles a user's local settings with their row on the backend by comparing two times: a stamp
 * kept in the local settings and the row's update time. A local edit moves the stamp and restarts
 * a delayed upload, while a sync downloads the row and then applies it, uploads, or leaves both
 * sides alone. Applying a row, or getting an upload's answer that carries a time, sets the stamp
 * to the backend's time, so the next comparison is a tie. A flag mutes the edit handlers while a
 * row is applied, which keeps a download from coming back as an upload.
 */
#include "account/SettingsSync.h"

#include "account/AccountStore.h"
#include "modules/shortcuts/ShortcutsController.h"
#include "modules/tools/NotesStore.h"
#include "panel/PanelLayout.h"
#include "platform/Defaults.h"

#include <QLoggingCategory>
#include <QPointer>

#include <algorithm>

namespace zarn {

namespace {

Q_LOGGING_CATEGORY(lcSettingsSync, "zarn.account.sync", QtWarningMsg)

const QString kSettingsTable = QStringLiteral("user_settings");

// The selected columns have to match the keys SettingsPayload::decode asks for: a column left out
// here would quietly read as its default, or fail the row in the case of user_id.
QString settingsPath(const QString& userID)
{
    return QStringLiteral("user_settings?select=user_id,notes,shortcuts_favorites,music_source,home_order,"
                          "home_hidden,updated_at&user_id=eq.")
           + AccountStore::filterValue(userID);
}

} // namespace

void SettingsPayload::encode(RestWriter& writer) const
{
    writer.set(u"userId", userId);
    // Leaving the key out differs from sending an empty note, which would replace the one in the
    // row.
    if (!leavesNoteOut)
        writer.set(u"notes", notes);
    writer.set(u"shortcutsFavorites", shortcutsFavorites);
    writer.set(u"musicSource", musicSource);
    writer.set(u"homeOrder", homeOrder);
    writer.set(u"homeHidden", homeHidden);
    // Adds no key for a payload from localPayload, which leaves the time unset.
    writer.set(u"updatedAt", updatedAt);
}

SettingsPayload SettingsPayload::decode(RestReader& reader)
{
    // Only the user is required. The other columns may be absent or null and then take their
    // defaults, but a value of the wrong type still fails the row through the reader.
    SettingsPayload row;
    row.userId = reader.string(u"userId");
    row.notes = reader.optionalString(u"notes").value_or(QString());
    row.shortcutsFavorites = reader.optionalStringList(u"shortcutsFavorites").value_or(QStringList());
    row.musicSource = reader.optionalString(u"musicSource").value_or(SettingsSync::kDefaultMusicSource);
    row.homeOrder = reader.optionalStringList(u"homeOrder").value_or(QStringList());
    row.homeHidden = reader.optionalStringList(u"homeHidden").value_or(QStringList());
    row.updatedAt = reader.optionalDate(u"updatedAt");
    return row;
}

SettingsSync::SettingsSync(Dependencies deps, QObject* parent) : QObject(parent), m_deps(std::move(deps)) {}

SettingsSync::~SettingsSync() = default;

void SettingsSync::setLastSync(std::optional<QDateTime> date)
{
    if (m_lastSync == date)
        return;
    m_lastSync = std::move(date);
    emit lastSyncChanged();
}

void SettingsSync::setSyncing(bool value)
{
    if (m_isSyncing == value)
        return;
    m_isSyncing = value;
    emit isSyncingChanged();
}

void SettingsSync::setLastError(std::optional<QString> error)
{
    if (m_lastError == error)
        return;
    m_lastError = std::move(error);
    emit lastErrorChanged();
}

// A SupabaseError brings its own message for the user. The details of an answer that could not be
// decoded go to the log, and the user gets a general text.
void SettingsSync::recordFailure(const SupabaseClient::Failure& failure)
{
    if (const auto* error = std::get_if<SupabaseError>(&failure)) {
        setLastError(error->message());
    } else {
        qCWarning(lcSettingsSync) << "unreadable settings answer:" << std::get<RestCodingError>(failure).description;
        setLastError(QCoreApplication::translate("Account", "Synchronisation impossible"));
    }
}

// MARK: - The local stamp

QString SettingsSync::currentOwner() const
{
    const std::optional<Session>& session = m_deps.account.session();
    return session ? session->userID : QString();
}

// A stamp left by another account counts as none, so after a change of account a dated row wins
// over the local settings. While signed out the owner is the empty text, which matches only stamps
// written while signed out.
std::optional<QDateTime> SettingsSync::localStamp() const
{
    const std::optional<QString> owner = m_deps.defaults.string(kOwnerKey);
    if (!owner || *owner != currentOwner())
        return std::nullopt;
    return m_deps.defaults.date(kStampKey);
}

void SettingsSync::writeLocalStamp(const std::optional<QDateTime>& date)
{
    // Owner and time change together. Without a date the old time has to go, or it would pass for
    // the new owner's.
    m_deps.defaults.set(kOwnerKey, currentOwner());
    if (date)
        m_deps.defaults.set(kStampKey, *date);
    else
        m_deps.defaults.remove(kStampKey);
}

bool SettingsSync::isNewer(const std::optional<QDateTime>& a, const std::optional<QDateTime>& b)
{
    if (!a)
        return false;
    if (!b)
        return true;
    // The backend and the settings both keep milliseconds: finer parts must not break a tie.
    return a->toMSecsSinceEpoch() > b->toMSecsSinceEpoch();
}

// Measures the encoded JSON, not the characters: an "é" takes two bytes, and quotes and line
// breaks grow when escaped. A body of exactly 1048576 bytes still fits.
bool SettingsSync::fitsUpload(const SettingsPayload& payload)
{
    // A row that cannot be encoded is the upload's own failure to report.
    const std::expected<QByteArray, RestCodingError> body = rest::encode(payload);
    return !body || body->size() <= kMaxUploadBytes;
}

// MARK: - Local changes and the debounced upload

void SettingsSync::watchLocalChanges()
{
    // The handlers may outlive this object, so each holds it through a QPointer and does nothing
    // once it is gone.
    m_deps.notes.onChange = [sync = QPointer(this)](const QString&) {
        if (sync)
            sync->localTextDidChange();
    };
    m_deps.shortcuts.onFavoritesChange = [sync = QPointer(this)](const QStringList&) {
        if (sync)
            sync->localValueDidChange();
    };
    m_deps.layout.onChange = [sync = QPointer(this)] {
        if (sync)
            sync->localDidChange();
    };
}

void SettingsSync::localTextDidChange()
{
    // A note that was left out may fit again (it was cleared): the page stops saying so at once.
    if (m_deps.notes.isLocalOnly() && !m_isApplyingRemote)
        uploadPayload(currentOwner());
    localDidChange();
}

void SettingsSync::localDidChange()
{
    // Without this check, writing a downloaded row into the stores would stamp it as an edit made
    // now and send it back up.
    if (m_isApplyingRemote)
        return;
    // The stamp is written even when no upload can follow. If the application quits during the
    // delay, the next sync of the same account finds the later stamp and uploads then.
    writeLocalStamp(m_deps.clock.wallNow());
    schedulePush();
}

void SettingsSync::schedulePush()
{
    if (!m_deps.account.hasSession())
        return;
    // The debounce rests on the replaced source cancelling the token it gave out: edits at 0 s and
    // 1 s lead to one upload at 2.5 s.
    m_push.emplace();
    runPush(QPointer(this), m_deps.clock, m_push->token()).then([] {});
}

// Static, with a weak pointer, because the object may be destroyed during the sleep. The clock is
// held by reference and has to outlive the wait. The token goes on to push, so a later edit can
// also end an upload already under way.
QCoro::Task<> SettingsSync::runPush(QPointer<SettingsSync> self, Clock& clock, CancelToken token)
{
    co_await clock.sleep(kPushDelay, token);
    if (!self || token.isCancelled())
        co_return;
    co_await self->push(token);
}

SettingsPayload SettingsSync::localPayload(const QString& userId) const
{
    SettingsPayload payload;
    payload.userId = userId;
    payload.notes = m_deps.notes.text();
    payload.shortcutsFavorites = m_deps.shortcuts.favorites();
    payload.musicSource = m_deps.defaults.string(kMusicSourceKey).value_or(kDefaultMusicSource);
    payload.homeOrder = m_deps.layout.order();
    QStringList hidden(m_deps.layout.hidden().cbegin(), m_deps.layout.hidden().cend());
    // A fixed order makes the same hidden entries give equal lists, whatever order the layout
    // hands them out in.
    std::sort(hidden.begin(), hidden.end());
    payload.homeHidden = hidden;
    return payload;
}

SettingsPayload SettingsSync::uploadPayload(const QString& userId)
{
    SettingsPayload payload = localPayload(userId);
    // The size is taken while leavesNoteOut is still false, so the note is counted. An empty note
    // is never left out, which lets a cleared note reach the row.
    payload.leavesNoteOut = !payload.notes.isEmpty() && !fitsUpload(payload);
    if (payload.leavesNoteOut)
        qCWarning(lcSettingsSync) << "the quick note is left out of the settings upload:" << payload.notes.size()
                                  << "characters are more than the service takes";
    m_deps.notes.setLocalOnly(payload.leavesNoteOut);
    return payload;
}

// Both coroutines look at `self` after each wait: the sync may have gone meanwhile (the
// application quitting), and a resumed step must then touch nothing of it.
QCoro::Task<SettingsSync::Outcome> SettingsSync::push(CancelToken cancel)
{
    const QPointer<SettingsSync> self(this);
    const std::optional<QString> token = co_await m_deps.account.validAccessToken();
    if (!self)
        co_return Outcome::Skipped;
    // Read after the wait, since the user may have signed out meanwhile, and copied so that the
    // later waits cannot change which user is uploaded.
    const std::optional<Session> session = m_deps.account.session();
    if (!token || !session || cancel.isCancelled())
        co_return Outcome::Skipped;
    // From here on, each return that still has the object must clear this flag, or the page would
    // show a sync that never ends.
    setSyncing(true);
    SupabaseClient::RestResult<ResponseBody> written
        = co_await m_deps.client.restPost(kSettingsTable, uploadPayload(session->userID), *token, cancel);
    if (!self)
        co_return Outcome::Skipped;
    // A token the backend refused is renewed once, then the upload goes again.
    if (!written && !cancel.isCancelled() && SupabaseClient::refusesToken(written.error())) {
        const std::optional<QString> renewed = co_await m_deps.account.accessTokenRefused(*token);
        if (!self)
            co_return Outcome::Skipped;
        // The payload is built again, so edits made while the token was renewed go up too. Without
        // a renewed token the first refusal stays in `written` and is reported below.
        if (renewed && !cancel.isCancelled())
            written = co_await m_deps.client.restPost(kSettingsTable, uploadPayload(session->userID), *renewed, cancel);
        if (!self)
            co_return Outcome::Skipped;
    }
    if (!written) {
        // A newer edit cancelled this upload; its own upload follows and reports.
        if (cancel.isCancelled()) {
            setSyncing(false);
            co_return Outcome::Skipped;
        }
        recordFailure(written.error());
        setSyncing(false);
        co_return Outcome::Failed;
    }
    // The upload already succeeded, so an answer without a readable time is no failure: the local
    // stamp just stays as it was. Otherwise the backend's time replaces it. An edit stamped
    // 10:00:00 and saved at 10:00:02 is then stamped 10:00:02, and the next sync sees a tie.
    const auto rows = rest::decodeArray<SettingsPayload>(written->data);
    if (rows && !rows->isEmpty() && rows->first().updatedAt)
        writeLocalStamp(rows->first().updatedAt);
    setLastSync(m_deps.clock.wallNow());
    setLastError(std::nullopt);
    setSyncing(false);
    co_return Outcome::Synced;
}

// MARK: - Sync

void SettingsSync::syncIfSignedIn()
{
    if (!m_deps.account.hasSession())
        return;
    // The outcome is dropped; a failure shows through lastError.
    sync(false).then([](Outcome) {});
}

QCoro::Task<SettingsSync::Outcome> SettingsSync::sync(bool force)
{
    if (!m_deps.account.hasSession())
        co_return Outcome::Skipped;
    // With a last download at 10:00:00, a call at 10:00:20 is skipped and one at 10:00:30 goes
    // through. A forced sync ignores the limit.
    if (!force && lastPull && lastPull->msecsTo(m_deps.clock.wallNow()) < std::chrono::duration_cast<std::chrono::milliseconds>(kThrottle).count())
        co_return Outcome::Skipped;
    const QPointer<SettingsSync> self(this);
    const std::optional<QString> token = co_await m_deps.account.validAccessToken();
    if (!self)
        co_return Outcome::Skipped;
    const std::optional<Session> session = m_deps.account.session();
    if (!token || !session)
        co_return Outcome::Skipped;
    setSyncing(true);
    SupabaseClient::RestResult<QList<SettingsPayload>> rows
        = co_await m_deps.client.restGet<SettingsPayload>(settingsPath(session->userID), *token);
    if (!self)
        co_return Outcome::Skipped;
    if (!rows && SupabaseClient::refusesToken(rows.error())) {
        const std::optional<QString> renewed = co_await m_deps.account.accessTokenRefused(*token);
        if (!self)
            co_return Outcome::Skipped;
        if (renewed)
            rows = co_await m_deps.client.restGet<SettingsPayload>(settingsPath(session->userID), *renewed);
        if (!self)
            co_return Outcome::Skipped;
    }
    if (!rows) {
        recordFailure(rows.error());
        setSyncing(false);
        co_return Outcome::Failed;
    }
    // Set only once a download succeeded, so a failed one can be retried at once. It comes before
    // the upload, whose failure therefore does not lift the throttle.
    lastPull = m_deps.clock.wallNow();
    Outcome upload = Outcome::Synced;
    if (rows->isEmpty()) {
        // Runs with a default token, apart from the source schedulePush replaces. On failure push
        // has already recorded the error and cleared the syncing flag.
        upload = co_await push();
        if (!self)
            co_return Outcome::Skipped;
    } else {
        const SettingsPayload& remote = rows->first();
        // A row from 10:00:05 against a stamp of 10:00:02 is applied; the other way round the
        // local settings go up. With no stamp, as on a new machine, a dated row is applied. Equal
        // times, or a row without a time, change neither side.
        if (isNewer(remote.updatedAt, localStamp())) {
            apply(remote);
        } else if (const std::optional<QDateTime> stamp = localStamp();
                   stamp && remote.updatedAt && isNewer(stamp, remote.updatedAt)) {
            upload = co_await push();
            if (!self)
                co_return Outcome::Skipped;
        } else {
            // Nothing goes up, but a note the row could not take still says so.
            uploadPayload(session->userID);
        }
    }
    // A failed upload keeps its error and its earlier sync time: the settings did not go up.
    if (upload == Outcome::Failed)
        co_return Outcome::Failed;
    setLastSync(m_deps.clock.wallNow());
    setLastError(std::nullopt);
    setSyncing(false);
    co_return Outcome::Synced;
}

void SettingsSync::apply(const SettingsPayload& payload)
{
    // Has to be set before the first store is touched and cleared after the last. There is no wait
    // in between, so no user edit can slip in and be muted.
    m_isApplyingRemote = true;
    // A note too large for the row never reached it: the row's note is an older one, and taking it
    // would lose the only copy of this one.
    const bool keepsNote = uploadPayload(payload.userId).leavesNoteOut;
    // Each store is written only when its value differs, which spares needless change reports.
    if (!keepsNote && m_deps.notes.text() != payload.notes)
        m_deps.notes.setText(payload.notes);
    if (m_deps.shortcuts.favorites() != payload.shortcutsFavorites)
        m_deps.shortcuts.setFavorites(payload.shortcutsFavorites);
    if (m_deps.defaults.string(kMusicSourceKey).value_or(kDefaultMusicSource) != payload.musicSource)
        m_deps.defaults.set(kMusicSourceKey, payload.musicSource);
    m_deps.layout.applyRemote(payload.homeOrder, payload.homeHidden);
    // Takes the row's time, not the current one: a stamp of now would look newer than the row and
    // make the next sync upload it again.
    writeLocalStamp(payload.updatedAt);
    m_isApplyingRemote = false;
}

} // namespace zarn
