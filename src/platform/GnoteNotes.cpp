/*
 * Reads, makes and shows Gnote's notes over D-Bus without blocking, and reads the note files
 * themselves when the bus can neither find nor start gnote. A read first asks the bus where gnote
 * stands, then lists the notes, dates them and fetches the text of the newest; a reading without a
 * list means the read failed, an empty list that there is nothing to show now. The coroutines can
 * outlive the object, so they check a QPointer after a wait before they touch a member again. A
 * failed background start is remembered and shapes later reads, and notesChanged() tells when to
 * read again.
 */
#include "platform/GnoteNotes.h"

#include "platform/Logging.h"

#include <QCoreApplication>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QPointer>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QXmlStreamReader>
#include <QtConcurrent/QtConcurrentRun>

#include <qcoro/qcorodbuspendingcall.h>
#include <qcoro/qcorofuture.h>

#include <algorithm>

namespace zarn {

namespace {

// Addresses the bus daemon itself, which answers whether or not gnote runs.
QDBusMessage gnoteBusCall(const QString& method, const QVariantList& arguments = {})
{
    QDBusMessage message = QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.DBus"),
                                                          QStringLiteral("/org/freedesktop/DBus"),
                                                          QStringLiteral("org.freedesktop.DBus"), method);
    message.setArguments(arguments);
    return message;
}

// A read starts nothing: a gnote the user quit stays quit until the page asks for it again. Making
// or showing a note starts it, as the user asked for it.
QDBusMessage gnoteMethodCall(const QString& method, const QVariantList& arguments = {}, bool starts = false)
{
    QDBusMessage message =
        QDBusMessage::createMethodCall(GnoteNotes::kService, GnoteNotes::kPath, GnoteNotes::kInterface, method);
    message.setArguments(arguments);
    // With this off, a call to a gnote that has quit comes back as an error such as ServiceUnknown
    // instead of launching it.
    message.setAutoStartService(starts);
    return message;
}

// A reply without arguments counts as no answer, so callers may take constFirst() once this holds;
// on an empty list that call is invalid.
bool gnoteAnswered(const QDBusMessage& reply) { return reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty(); }

// The errors of a gnote that is still starting: the bus has its name before its object exists,
// and a name just released answers nothing.
bool gnoteIsStarting(const QString& error)
{
    static const QStringList starting = {
        QStringLiteral("org.freedesktop.DBus.Error.ServiceUnknown"),
        QStringLiteral("org.freedesktop.DBus.Error.NameHasNoOwner"),
        QStringLiteral("org.freedesktop.DBus.Error.UnknownObject"),
        QStringLiteral("org.freedesktop.DBus.Error.UnknownInterface"),
        QStringLiteral("org.freedesktop.DBus.Error.UnknownMethod"),
        QStringLiteral("org.freedesktop.DBus.Error.NoReply"),
        QStringLiteral("org.freedesktop.DBus.Error.Timeout"),
        QStringLiteral("org.freedesktop.DBus.Error.TimedOut"),
    };
    return starting.contains(error);
}

QString gnoteAbsentReason()
{
    return QCoreApplication::translate("GnoteNotes",
                                       "Gnote n'est pas installé : Zarn+ lit et écrit vos notes à travers lui.");
}

// Tomboy writes seven digits of a second and an offset ("2026-12-16T11:33:01.1234560+01:00"); Qt
// reads at most three.
QDateTime tomboyChangeDate(QString text)
{
    // Cuts the fraction after its third digit: "33:01.1234560+01:00" becomes "33:01.123+01:00".
    // Three digits or fewer are left alone, since the pattern needs a fourth. A text Qt still
    // cannot read gives an invalid date, which parseNoteFile refuses.
    static const QRegularExpression fraction(QStringLiteral(R"((\.\d{3})\d+)"));
    text.replace(fraction, QStringLiteral("\\1"));
    return QDateTime::fromString(text.trimmed(), Qt::ISODateWithMs);
}

void gnoteNewestFirst(QList<GnoteNote>& notes)
{
    // Stable, so notes with the same date keep the order they came in and do not swap places
    // between reads.
    std::stable_sort(notes.begin(), notes.end(),
                     [](const GnoteNote& a, const GnoteNote& b) { return a.changedAt > b.changedAt; });
}

} // namespace

GnoteNotes::GnoteNotes(QDBusConnection bus, QString folder, QObject* parent)
    : QObject(parent), m_bus(std::move(bus)), m_folder(std::move(folder))
{
    // Each bus signal is passed straight on as notesChanged(), its arguments dropped. The match on
    // kService below matters: without it, every program joining or leaving the bus would set off a
    // new read.
    for (const char* signal : {"NoteAdded", "NoteDeleted", "NoteSaved"})
        m_bus.connect(kService, kPath, kInterface, QString::fromLatin1(signal), this, SIGNAL(notesChanged()));
    // gnote quitting, or started by someone else.
    m_bus.connect(QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
                  QStringLiteral("org.freedesktop.DBus"), QStringLiteral("NameOwnerChanged"),
                  {kService}, QString(), this, SIGNAL(notesChanged()));
}

GnoteNotes::~GnoteNotes() = default;

QString GnoteNotes::standardFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/gnote");
}

// Asks up to two questions: does gnote own its name, and if not, could the bus start it. A missing
// answer gives Unknown, not Absent, so that a slow bus is not taken for a gnote that isn't
// installed.
QCoro::Task<GnoteNotes::Reach> GnoteNotes::reach()
{
    // The object may be destroyed while the coroutine waits; `this` then dangles, and only this
    // pointer can tell.
    QPointer<GnoteNotes> self(this);
    // Without a bus gnote cannot be asked at all; Absent sends newestNotes to the folder.
    if (!m_bus.isConnected())
        co_return Reach::Absent;
    QDBusPendingCall owning = m_bus.asyncCall(gnoteBusCall(QStringLiteral("NameHasOwner"), {kService}), kCallTimeoutMs);
    const QDBusMessage owner = co_await owning;
    if (!self)
        co_return Reach::Unknown;
    if (!gnoteAnswered(owner))
        co_return Reach::Unknown;
    // An owned name settles it, even for a gnote started by hand that the bus could not start
    // itself.
    if (owner.arguments().constFirst().toBool())
        co_return Reach::Running;
    QDBusPendingCall listing = m_bus.asyncCall(gnoteBusCall(QStringLiteral("ListActivatableNames")), kCallTimeoutMs);
    const QDBusMessage activatable = co_await listing;
    if (!self || !gnoteAnswered(activatable))
        co_return Reach::Unknown;
    co_return activatable.arguments().constFirst().toStringList().contains(kService) ? Reach::Activatable
                                                                                     : Reach::Absent;
}

QCoro::Task<GnoteReading> GnoteNotes::newestNotes(int limit)
{
    QPointer<GnoteNotes> self(this);
    auto reaching = reach();
    const Reach reached = co_await reaching;
    if (!self)
        co_return GnoteReading{};
    // No list at all, unlike the empty lists below: nothing was learned about the notes.
    if (reached == Reach::Unknown)
        co_return GnoteReading{std::nullopt, GnoteState::Ready, false, {}};
    if (reached == Reach::Absent) {
        if (!QFileInfo(m_folder).isDir())
            co_return GnoteReading{QList<GnoteNote>(), GnoteState::Absent, false, gnoteAbsentReason()};
        // Watched before it is read, so that a change made during the read is still announced.
        watchFolder();
        // Runs on a worker thread with its own copies of the folder and the limit. Nothing after
        // the wait uses a member, so no check of `self` is needed there.
        auto reading = QtConcurrent::run(&GnoteNotes::readFolder, m_folder, limit);
        QList<GnoteNote> notes = co_await reading;
        co_return GnoteReading{std::move(notes), GnoteState::Ready, true, {}};
    }

    if (reached == Reach::Activatable) {
        // Not running: on its way since the page asked for it, or the bus could not start it.
        if (!m_startFailure.isEmpty())
            co_return GnoteReading{QList<GnoteNote>(), GnoteState::Absent, false,
                                   QCoreApplication::translate("GnoteNotes", "Gnote n'a pas pu démarrer.")};
        co_return GnoteReading{QList<GnoteNote>(), GnoteState::Starting, false, {}};
    }

    // First pass: every note's change date, to choose the newest.
    QDBusPendingCall listing = m_bus.asyncCall(gnoteMethodCall(QStringLiteral("ListAllNotes")), kCallTimeoutMs);
    const QDBusMessage list = co_await listing;
    if (!self)
        co_return GnoteReading{};
    if (!gnoteAnswered(list)) {
        // Owning the name is not enough: gnote may not have its object on the bus yet, or may have
        // quit since reach() answered. That is reported as starting; any other error is a failed
        // read.
        if (gnoteIsStarting(list.errorName()))
            co_return GnoteReading{QList<GnoteNote>(), GnoteState::Starting, false, {}};
        qCWarning(lcPlatform) << "gnote did not list its notes:" << list.errorName() << list.errorMessage();
        co_return GnoteReading{std::nullopt, GnoteState::Ready, false, {}};
    }
    const QStringList uris = list.arguments().constFirst().toStringList();
    // All the calls go out before the first is awaited, so many notes cost about one round trip,
    // not one each. dating[i] belongs to uris[i].
    QList<QDBusPendingCall> dating;
    for (const QString& uri : uris)
        dating.append(m_bus.asyncCall(gnoteMethodCall(QStringLiteral("GetNoteChangeDateUnix"), {uri}), kCallTimeoutMs));
    QList<std::pair<qint64, QString>> stamps;
    for (qsizetype i = 0; i < uris.size(); ++i) {
        const QDBusMessage date = co_await dating[i];
        if (!self)
            co_return GnoteReading{};
        // One unanswered date drops that note alone, not the whole reading.
        if (!gnoteAnswered(date))
            continue;
        bool ok = false;
        const qint64 seconds = date.arguments().constFirst().toLongLong(&ok);
        // -1: the note went between the passes.
        if (ok && seconds >= 0)
            stamps.append({seconds, uris.at(i)});
    }
    std::stable_sort(stamps.begin(), stamps.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    // With five stamps and a limit of 3, the first three stay. A limit of -1 also gets here and
    // leaves none, as resize() takes no negative size.
    if (stamps.size() > limit)
        stamps.resize(std::max(limit, 0));

    // Second pass: the titles and texts of the chosen notes.
    QList<std::pair<QDBusPendingCall, QDBusPendingCall>> details;
    // details[i] belongs to stamps[i], so stamps must not change from here on.
    for (const auto& [seconds, uri] : stamps)
        details.append({m_bus.asyncCall(gnoteMethodCall(QStringLiteral("GetNoteTitle"), {uri}), kCallTimeoutMs),
                        m_bus.asyncCall(gnoteMethodCall(QStringLiteral("GetNoteContents"), {uri}), kCallTimeoutMs)});
    QList<GnoteNote> notes;
    for (qsizetype i = 0; i < stamps.size(); ++i) {
        const QDBusMessage title = co_await details[i].first;
        const QDBusMessage contents = co_await details[i].second;
        if (!self)
            co_return GnoteReading{};
        if (!gnoteAnswered(title) || !gnoteAnswered(contents))
            continue;
        const QString name = title.arguments().constFirst().toString();
        const QString text = contents.arguments().constFirst().toString();
        // Both empty: the note was deleted meanwhile.
        if (name.isEmpty() && text.isEmpty())
            continue;
        // The date is the one from the first pass; it is not asked for again.
        notes.append({stamps.at(i).second, name, text, QDateTime::fromSecsSinceEpoch(stamps.at(i).first)});
    }
    gnoteNewestFirst(notes);
    co_return GnoteReading{std::move(notes), GnoteState::Ready, false, {}};
}

// Gives nothing on success and the error's text on failure; nothing too when this object is gone,
// as nobody is left to tell. The title is taken by value so that it lives through the waits.
QCoro::Task<std::optional<QString>> GnoteNotes::createNote(QString title)
{
    QPointer<GnoteNotes> self(this);
    QDBusPendingCall creating = m_bus.asyncCall(gnoteMethodCall(QStringLiteral("CreateNamedNote"), {title}, true), kCallTimeoutMs);
    const QDBusMessage created = co_await creating;
    if (!self)
        co_return std::nullopt;
    if (!gnoteAnswered(created))
        co_return created.errorMessage().isEmpty() ? created.errorName() : created.errorMessage();
    // A non-empty URI is the new note, which is not displayed from here.
    if (!created.arguments().constFirst().toString().isEmpty())
        co_return std::nullopt;
    // gnote makes no second note of a title: show the one there is.
    QDBusPendingCall finding = m_bus.asyncCall(gnoteMethodCall(QStringLiteral("FindNote"), {title}), kCallTimeoutMs);
    const QDBusMessage found = co_await finding;
    if (!self)
        co_return std::nullopt;
    // A failed search and an empty result end alike, in the error below.
    const QString uri = gnoteAnswered(found) ? found.arguments().constFirst().toString() : QString();
    if (uri.isEmpty())
        co_return QStringLiteral("gnote made no note and found none of that title");
    // Whether gnote really showed the note is not passed on: finding it is enough for success.
    auto showing = displayNote(uri);
    co_await showing;
    co_return std::nullopt;
}

QCoro::Task<bool> GnoteNotes::displayNote(QString uri)
{
    QPointer<GnoteNotes> self(this);
    QDBusPendingCall displaying = m_bus.asyncCall(gnoteMethodCall(QStringLiteral("DisplayNote"), {uri}, true), kCallTimeoutMs);
    const QDBusMessage shown = co_await displaying;
    // False covers a destroyed object, a bus error and gnote's own refusal alike.
    co_return self && gnoteAnswered(shown) && shown.arguments().constFirst().toBool();
}

void GnoteNotes::startInBackground()
{
    if (!m_bus.isConnected())
        return;
    // StartServiceByName does nothing for a name already owned; gnote started this way stays in
    // the background. It answers once gnote owns its name, or with why the bus could not start it
    // (no display, a broken install), which the next read says: asking again won't help. Nobody
    // waits for the answer, so it is watched by this object alone: one still pending when the
    // application quits goes with it.
    auto* asking = new QDBusPendingCallWatcher(
        m_bus.asyncCall(gnoteBusCall(QStringLiteral("StartServiceByName"), {kService, 0u}), kCallTimeoutMs * 4), this);
    connect(asking, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* answered) {
        // deleteLater() because the watcher is still emitting; it stays valid for the lines below.
        answered->deleteLater();
        const QDBusMessage reply = QDBusPendingReply<>(*answered).reply();
        // Only a spawn error is kept as a failure. A timeout leaves m_startFailure as it was,
        // since gnote may still come up.
        if (reply.type() == QDBusMessage::ErrorMessage
            && reply.errorName().startsWith(QStringLiteral("org.freedesktop.DBus.Error.Spawn"))) {
            qCWarning(lcPlatform) << "the bus could not start gnote:" << reply.errorMessage();
            m_startFailure = reply.errorMessage();
            emit notesChanged();
        } else if (reply.type() == QDBusMessage::ReplyMessage) {
            // Forgets an earlier failure, so reads stop reporting it. No signal is needed: gnote
            // taking its name already sets off NameOwnerChanged.
            m_startFailure.clear();
        }
    });
}

void GnoteNotes::watchFolder()
{
    // Called on each read of the folder; one watcher is enough.
    if (m_watcher)
        return;
    m_watcher = new QFileSystemWatcher(this);
    m_watcher->addPath(m_folder);
    // directoryChanged reports names coming and going, which includes a save that renames a new
    // file into place.
    connect(m_watcher, &QFileSystemWatcher::directoryChanged, this, &GnoteNotes::notesChanged);
}

// Reads the XML in one pass and gives nothing for a template, broken XML, or a note lacking its
// content or a valid date. A missing title is accepted.
std::optional<GnoteNote> GnoteNotes::parseNoteFile(const QByteArray& xml, const QString& uri)
{
    QXmlStreamReader reader(xml);
    GnoteNote note{uri, {}, {}, {}};
    bool isNote = false;
    bool hasContent = false;
    // Zero outside note-content, 1 directly in it, one more per nested element. "a<bold>b</bold>c"
    // goes 1, 2, 1 and then 0 at the closing tag, and gathers "abc".
    int contentDepth = 0;
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement()) {
            const QStringView name = reader.name();
            // Tested first, so that an element inside the text is never taken for the note's own
            // title, date or tag.
            if (contentDepth > 0) {
                ++contentDepth;
            } else if (name == u"note" && !isNote) {
                isNote = true;
            } else if (name == u"title") {
                // readElementText() also consumes the end tag, so the depth count never sees it.
                // Markup within a title is read as plain text instead of raising an error.
                note.title = reader.readElementText(QXmlStreamReader::IncludeChildElements);
            } else if (name == u"note-content") {
                contentDepth = 1;
                hasContent = true;
            } else if (name == u"last-change-date") {
                note.changedAt = tomboyChangeDate(reader.readElementText());
            } else if (name == u"tag") {
                // Templates are gnote's own, not the user's notes.
                if (reader.readElementText().startsWith(QStringLiteral("system:template")))
                    return std::nullopt;
            }
        } else if (reader.isEndElement() && contentDepth > 0) {
            --contentDepth;
        } else if (reader.isCharacters() && contentDepth > 0) {
            note.contents += reader.text();
        }
    }
    // A half-written file ends too early and shows up as a reader error. hasContent is separate
    // from the text, so a note with empty content is kept.
    if (reader.hasError() || !isNote || !hasContent || !note.changedAt.isValid())
        return std::nullopt;
    note.title = note.title.trimmed();
    return note;
}

QList<GnoteNote> GnoteNotes::readFolder(const QString& folder, int limit)
{
    QList<GnoteNote> notes;
    const QFileInfoList files = QDir(folder).entryInfoList({QStringLiteral("*.note")}, QDir::Files | QDir::Readable);
    for (const QFileInfo& info : files) {
        if (info.size() > kFileSizeLimit)
            continue;
        QFile file(info.filePath());
        // Read-only: gnote or Tomboy may be writing it; a half-written file is skipped until next time.
        if (!file.open(QIODevice::ReadOnly))
            continue;
        // Bounds the read even if the file grew after the size check; XML cut off here fails to
        // parse and is skipped.
        const QByteArray xml = file.read(kFileSizeLimit + 1);
        if (std::optional<GnoteNote> note = parseNoteFile(xml, QStringLiteral("note://gnote/") + info.completeBaseName()))
            notes.append(std::move(*note));
    }
    // The limit applies only after all files are parsed, because a note's date stands inside its
    // file.
    gnoteNewestFirst(notes);
    if (notes.size() > limit)
        notes.resize(std::max(limit, 0));
    return notes;
}

} // namespace zarn
