#pragma once

// The Notes controller over a bridge whose reads and creations the test finishes by hand, on a
// manual clock, with the fake Notes behind the bridge's other calls.
#include "modules/notes/AppleNotesController.h"
#include "support/FakeNotes.h"
#include "support/FakeScriptEngine.h"
#include "support/FakeScriptedApplications.h"
#include "support/GatedCalls.h"

namespace zarn::test {

class GatedNotesBridge final : public AppleNotesBridge {
public:
    using AppleNotesBridge::AppleNotesBridge;

    GatedCalls<AppleNotesReading> reads;
    GatedCalls<Result> creations;
    QStringList createdTitles;
    // Whether it plays an application that announces its changes (through onNotesChanged).
    bool announces = false;

    bool announcesChanges() const override { return announces; }

    QCoro::Task<AppleNotesReading> fetchNotes(int) override { return reads.wait(); }
    QCoro::Task<Result> createNote(QString title, QString) override
    {
        createdTitles << title;
        return creations.wait();
    }
};

inline AppleNote appleNote(const QString& id, const QString& title, const QString& preview = {})
{
    return {id, title, preview, QDateTime(QDate(2026, 12, 12), QTime(11, 0))};
}

inline AppleNotesReading notesReading(QList<AppleNote> notes)
{
    return {std::move(notes), AppleNotesAvailability::Ready, {}};
}

struct NotesWorld {
    ManualClock clock;
    std::shared_ptr<FakeScriptEngine> engine = std::make_shared<FakeScriptEngine>();
    std::shared_ptr<FakeScriptedApplications> applications = std::make_shared<FakeScriptedApplications>();
    FakeNotes notes{*engine};
    QList<QUrl> opened;
    GatedNotesBridge* bridge = new GatedNotesBridge({
        .engine = engine,
        .applications = applications,
        .openUrl = [this](const QUrl& url) { opened.append(url); },
    });
    std::unique_ptr<AppleNotesController> owned =
        std::make_unique<AppleNotesController>(clock, std::unique_ptr<AppleNotesBridge>(bridge));
    AppleNotesController& controller = *owned;

    NotesWorld() { applications->setInstalled(AppleNotesBridge::kNotesIdentifier, true); }
};

} // namespace zarn::test
