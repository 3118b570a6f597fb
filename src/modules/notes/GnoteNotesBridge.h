#pragma once

#include "modules/notes/AppleNotesBridge.h"

#include <memory>

namespace zarn {

class GnoteNotes;

// Notes on this desktop: gnote's notes through its remote control. A read lists every note's
// change date and then reads the newest notes' titles and texts; "create" makes a named note (or
// shows the one of that title), "show" opens the note in gnote's window, and the bus starts gnote
// in the background. gnote announces every added, deleted or saved note, so the page reads again
// then instead of every few seconds. gnote asks for no permission: nothing is ever refused, and
// there are no automation settings to open.
class GnoteNotesBridge final : public AppleNotesBridge {
public:
    // `notes` is shared with nobody else; the bridge follows its change signal.
    explicit GnoteNotesBridge(std::unique_ptr<GnoteNotes> notes);
    ~GnoteNotesBridge() override;

    QCoro::Task<AppleNotesReading> fetchNotes(int limit) override;
    QCoro::Task<Result> createNote(QString title, QString body) override;
    QCoro::Task<Result> showNote(QString id) override;
    void launchInBackground() override;
    void openAutomationSettings() override {}
    bool announcesChanges() const override { return true; }

private:
    std::unique_ptr<GnoteNotes> m_notes;
};

} // namespace zarn
