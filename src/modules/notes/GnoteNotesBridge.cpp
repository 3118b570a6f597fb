#include "modules/notes/GnoteNotesBridge.h"

#include "platform/GnoteNotes.h"

namespace zarn {

GnoteNotesBridge::GnoteNotesBridge(std::unique_ptr<GnoteNotes> notes)
    : AppleNotesBridge(Dependencies{}), m_notes(std::move(notes))
{
    QObject::connect(m_notes.get(), &GnoteNotes::notesChanged, m_notes.get(), [this] {
        if (onNotesChanged)
            onNotesChanged();
    });
}

GnoteNotesBridge::~GnoteNotesBridge() = default;

QCoro::Task<AppleNotesReading> GnoteNotesBridge::fetchNotes(int limit)
{
    auto reading = m_notes->newestNotes(limit);
    const GnoteReading read = co_await reading;
    switch (read.state) {
    case GnoteState::Starting:
        co_return AppleNotesReading{QList<AppleNote>(), AppleNotesAvailability::NotRunning, {}};
    case GnoteState::Absent:
        co_return AppleNotesReading{QList<AppleNote>(), AppleNotesAvailability::Unavailable, read.reason};
    case GnoteState::Ready: break;
    }
    if (!read.notes)
        co_return AppleNotesReading{std::nullopt, AppleNotesAvailability::Ready, {}};
    QList<AppleNote> notes;
    notes.reserve(read.notes->size());
    for (const GnoteNote& note : *read.notes) {
        const QString title = note.title.trimmed();
        // The preview is built from as much text as it shows, as from Notes.
        notes.append({note.uri, title, preview(note.contents.left(kPreviewLimit), title), note.changedAt});
    }
    co_return AppleNotesReading{std::move(notes), AppleNotesAvailability::Ready, {}};
}

QCoro::Task<AppleNotesBridge::Result> GnoteNotesBridge::createNote(QString title, QString)
{
    auto creating = m_notes->createNote(title);
    const std::optional<QString> error = co_await creating;
    co_return error ? ScriptOutcome::failed(*error) : ScriptOutcome::ok(QString());
}

QCoro::Task<AppleNotesBridge::Result> GnoteNotesBridge::showNote(QString id)
{
    auto displaying = m_notes->displayNote(id);
    const bool shown = co_await displaying;
    co_return shown ? ScriptOutcome::ok(QString())
                    : ScriptOutcome::failed(QStringLiteral("gnote did not show the note"));
}

void GnoteNotesBridge::launchInBackground() { m_notes->startInBackground(); }

} // namespace zarn
