#pragma once

#include "platform/ScriptEngine.h"
#include "services/ScriptOutcome.h"
#include "services/ScriptedApplications.h"

#include <QDateTime>
#include <QList>
#include <QUrl>

#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>
#include <optional>

namespace zarn {

class CachedAppleScript;

// One note as the module shows it.
struct AppleNote {
    // Notes' own identifier, sent back unchanged to address the note again.
    QString id;
    // The note's name without white space at its ends; may be empty.
    QString title;
    // At most one line built from the start of the note's text.
    QString preview;
    // The time of the read minus the note's age.
    QDateTime modifiedAt;

    // The title, or "Nouvelle note" when it is empty.
    QString displayTitle() const;
    // What the share actions send: the display title, then the preview on its own line when there
    // is one.
    QString shareText() const;
    bool operator==(const AppleNote&) const = default;
};

// Whether Notes can be read. Unavailable: this desktop runs no scripts at all (see the reason).
enum class AppleNotesAvailability { Ready, NotRunning, Denied, Unavailable };

// One read of Notes: the notes (none: keep those shown; a list, even empty, replaces them), whether
// Notes could be read, and, when scripts can't run at all, the engine's reason.
struct AppleNotesReading {
    std::optional<QList<AppleNote>> notes;
    AppleNotesAvailability availability = AppleNotesAvailability::Ready;
    QString reason;
    bool operator==(const AppleNotesReading&) const = default;
};

// The only code that talks to Notes. It reads the most recently modified notes of Notes' default
// account in two passes (a light list of identifiers and ages with one compiled script, then the
// names and the beginnings of the chosen notes), creates a note, shows one, starts Notes hidden and
// opens the automation settings. Reads run on Notes' read queue, creating and showing on its action
// queue, so neither waits behind the other. Made and used on the main thread.
class AppleNotesBridge {
public:
    using Result = ScriptOutcome;

    // One entry of the first pass: the note's identifier and its age in seconds as the script
    // wrote it.
    struct NoteStamp {
        QString id;
        QString age;
        bool operator==(const NoteStamp&) const = default;
    };

    static inline const QString kNotesIdentifier = QStringLiteral("com.apple.Notes");
    static inline const QString kScriptQueueLabel = QStringLiteral("com.zarnplus.applenotes.applescript");
    static inline const QString kActionQueueLabel = QStringLiteral("com.zarnplus.applenotes.actions");
    static inline const QString kAutomationSettings =
        QStringLiteral("x-apple.systempreferences:com.apple.preference.security?Privacy_Automation");
    // How much of a note's text the second pass sends back.
    static constexpr int kPreviewLimit = 120;
    // The field and record separators of the replies.
    static constexpr QChar kUnitSeparator = QChar(31);
    static constexpr QChar kRecordSeparator = QChar(30);

    struct Dependencies {
        std::shared_ptr<ScriptEngine> engine = ScriptEngine::standard();
        std::shared_ptr<ScriptedApplications> applications = ScriptedApplications::standard();
        // Hands a URL to the desktop; empty: nothing opens.
        std::function<void(const QUrl&)> openUrl;
        // The time of a read; the wall clock when empty.
        std::function<QDateTime()> now;
    };

    explicit AppleNotesBridge(Dependencies dependencies);
    virtual ~AppleNotesBridge();
    AppleNotesBridge(const AppleNotesBridge&) = delete;
    AppleNotesBridge& operator=(const AppleNotesBridge&) = delete;

    // The `limit` most recently modified notes, newest first. Without Notes running no script is
    // sent. Resumes on the thread that awaits it.
    virtual QCoro::Task<AppleNotesReading> fetchNotes(int limit);
    // Makes a note titled `title` in the folder "Notes" of the default account.
    virtual QCoro::Task<Result> createNote(QString title, QString body);
    // Shows the note in Notes and brings Notes to the front.
    virtual QCoro::Task<Result> showNote(QString id);
    // Starts Notes hidden when it is installed and not running, and scripts can read it.
    virtual void launchInBackground();
    // Opens the automation pane of the privacy settings; whether that worked is not looked at.
    virtual void openAutomationSettings();
    // Whether the notes application says when a note changes (through onNotesChanged), so that it
    // need not be read again every few seconds.
    virtual bool announcesChanges() const { return false; }

    // Told when a note may have been added, deleted or changed; set by the controller.
    std::function<void()> onNotesChanged;

    // The scripts.
    static QString stampsScript();
    static QString detailsScript(const QList<NoteStamp>& stamps);
    static QString createScript(const QString& title, const QString& body);
    static QString showScript(const QString& id);

    // The first pass's reply as stamps; records without an identifier are skipped.
    static QList<NoteStamp> parseStamps(const QString& reply);
    // An age as seconds: the whole trimmed text with commas made full stops, read as a number in
    // the C locale; none when it is not one (or not finite).
    static std::optional<double> ageSeconds(const QString& age);
    // The `limit` youngest stamps, youngest first; an age that is not a number counts as 0, and
    // stamps of equal age keep their order.
    static QList<NoteStamp> newestStamps(QList<NoteStamp> stamps, int limit);
    // One record of the second pass as a note read at `readAt`; none for a malformed record.
    static std::optional<AppleNote> parseNoteRecord(const QString& record, const QDateTime& readAt);
    // The second pass's reply as notes read at `readAt`, newest first.
    static QList<AppleNote> parseNotes(const QString& reply, const QDateTime& readAt);
    // The one line shown under a note's title: the text without a leading copy of the title, its
    // non-blank lines trimmed and joined with " · ".
    static QString preview(const QString& text, const QString& title);
    // "&", "<" and ">" as HTML entities.
    static QString escapeHtml(const QString& text);

private:
    QCoro::Task<Result> runAction(QString source);

    Dependencies m_d;
    std::shared_ptr<CachedAppleScript> m_stamps;
    ScriptQueues m_queues{kScriptQueueLabel, kActionQueueLabel};
};

} // namespace zarn
