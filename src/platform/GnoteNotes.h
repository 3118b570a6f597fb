#pragma once

#include <QDBusConnection>
#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>

class QFileSystemWatcher;

namespace zarn {

// One note of gnote: its address ("note://gnote/<uuid>"), its title, its whole text (the title is
// its first line) and when it last changed.
struct GnoteNote {
    QString uri;
    QString title;
    QString contents;
    QDateTime changedAt;
    bool operator==(const GnoteNote&) const = default;
};

// Whether gnote's notes can be read. Starting: gnote is on its way (the bus starts it, and its
// object answers some seconds after its name); Absent: neither gnote nor a notes folder is here.
enum class GnoteState { Ready, Starting, Absent };

struct GnoteReading {
    // None: the read failed, the notes shown stay; a list, even empty, replaces them.
    std::optional<QList<GnoteNote>> notes;
    GnoteState state = GnoteState::Ready;
    // Read from the notes folder: gnote itself can't be reached, so nothing can be made or shown.
    bool fromFiles = false;
    // Why nothing can be read, for Absent.
    QString reason;
};

// gnote, the desktop's note-taking application, through its D-Bus remote control: the newest notes
// in two passes (every note's change date, then the titles and texts of the newest), a note made
// or shown, and a signal when a note is added, deleted or saved. Where gnote is not installed, the
// notes it (or Tomboy) left in its folder are read, read-only. Main thread.
class GnoteNotes : public QObject {
    Q_OBJECT
public:
    static inline const QString kService = QStringLiteral("org.gnome.Gnote");
    static inline const QString kPath = QStringLiteral("/org/gnome/Gnote/RemoteControl");
    static inline const QString kInterface = QStringLiteral("org.gnome.Gnote.RemoteControl");
    static constexpr int kCallTimeoutMs = 5000;
    // A notes file larger than this is no note anyone wrote by hand: it is skipped unread.
    static constexpr qint64 kFileSizeLimit = 4 * 1024 * 1024;

    // `folder` is where gnote keeps its ".note" files ($XDG_DATA_HOME/gnote).
    GnoteNotes(QDBusConnection bus, QString folder, QObject* parent = nullptr);
    ~GnoteNotes() override;

    static QString standardFolder();

    // The `limit` most recently changed notes, newest first.
    QCoro::Task<GnoteReading> newestNotes(int limit);
    // Makes a note of that title; where one of that title exists, shows it instead. The error's
    // text when neither could be done.
    QCoro::Task<std::optional<QString>> createNote(QString title);
    // Shows the note in gnote's window; false when gnote did not.
    QCoro::Task<bool> displayNote(QString uri);
    // Asks the bus to start gnote when nobody runs it; it opens no window. Reads start nothing.
    void startInBackground();

    // One ".note" file (Tomboy's XML); none when it is not a note or a template.
    static std::optional<GnoteNote> parseNoteFile(const QByteArray& xml, const QString& uri);
    // The `limit` newest notes of the folder, newest first. Worker thread.
    static QList<GnoteNote> readFolder(const QString& folder, int limit);

signals:
    // A note was added, deleted or saved, or gnote came or went: read again.
    void notesChanged();

private:
    enum class Reach { Running, Activatable, Absent, Unknown };
    QCoro::Task<Reach> reach();
    void watchFolder();

    QDBusConnection m_bus;
    QString m_folder;
    QFileSystemWatcher* m_watcher = nullptr;
    // Why the bus could not start gnote at the last start; empty when it could or was not asked.
    QString m_startFailure;
};

} // namespace zarn
