/*
 * Turns the controller's state into what QML binds to: a map of page-wide facts (the face) and a
 * list model with one row per listed note. Four controller signals lead to refresh(), which
 * computes both afresh instead of patching them. Calls from the page go the other way, to the
 * controller or its bridge, and what a new filter or a new note changes comes back through those
 * signals.
 */
#include "modules/notes/AppleNotesModule.h"

#include "platform/RelativeTime.h"

#include <QCoreApplication>

#include <algorithm>

namespace zarn {

AppleNotesModule::AppleNotesModule(std::unique_ptr<AppleNotesController> controller, Clock& clock, QObject* parent)
    : ZarnModule(parent)
    , m_controller(std::move(controller))
    , m_clock(clock)
    , m_rows({"id", "title", "preview", "date", "shareText"})
{
    // Connected before filterChanged is forwarded below: Qt calls slots in connection order, so
    // the face and rows already match the new filter when QML hears of it.
    for (auto signal : {&AppleNotesController::notesChanged, &AppleNotesController::availabilityChanged,
                        &AppleNotesController::hasLoadedChanged, &AppleNotesController::filterChanged})
        connect(m_controller.get(), signal, this, &AppleNotesModule::refresh);
    connect(m_controller.get(), &AppleNotesController::filterChanged, this, &AppleNotesModule::filterChanged);
    connect(m_controller.get(), &AppleNotesController::created, this,
            [this](const QString& title, const ScriptOutcome& result) {
                if (!result.isOk())
                    emit createFailed(title);
            });
    refresh();
}

ModuleDescriptor AppleNotesModule::descriptor() const
{
    return {
        .id = QStringLiteral("applenotes"),
        .title = QCoreApplication::translate("Modules", "Notes"),
        .subtitle = QCoreApplication::translate("Modules", "Vos notes Apple"),
        .symbolName = QStringLiteral("note.text"),
        .shade = ModuleShade::Light,
        .isExpandable = true,
        .placement = ModulePlacement::Dock,
        .tile = TileSize::Small,
        .preferredHeight = 168,
        .isDefaultOnHome = true,
    };
}

QUrl AppleNotesModule::cardView() const { return QUrl(QStringLiteral("qrc:/qt/qml/Zarn/Notes/AppleNotesCard.qml")); }

QUrl AppleNotesModule::pageView() const
{
    return QUrl(QStringLiteral("qrc:/qt/qml/Zarn/Notes/AppleNotesDetail.qml"));
}

void AppleNotesModule::startPolling()
{
    // The dates are seen from now each time the page comes back.
    refresh();
    m_controller->startPolling();
}

void AppleNotesModule::stopPolling() { m_controller->stopPolling(); }

bool AppleNotesModule::submit(const QString& draft)
{
    // The same test as in the controller's create(), so true means the text was handed over, not
    // that the note exists; a failure is told through createFailed.
    if (draft.trimmed().isEmpty())
        return false;
    m_controller->create(draft);
    return true;
}

void AppleNotesModule::showNote(const QString& id)
{
    // Its outcome is not looked at: Notes shows the note, or nothing happens.
    m_controller->bridge().showNote(id).then([](const ScriptOutcome&) {});
}

void AppleNotesModule::openAutomationSettings() { m_controller->bridge().openAutomationSettings(); }

int AppleNotesModule::entranceDelay(int position)
{
    // Position 3 waits 75 ms, position 12 and those after it 300 ms, and a negative position 0.
    return kEntranceStepMs * std::clamp(position, 0, kEntranceSteps);
}

QString AppleNotesModule::pageBlock(const AppleNotesController& controller)
{
    // Must come before the switch: availability starts as NotRunning, which would show
    // "connecting" before a read had landed.
    if (!controller.hasLoaded())
        return QStringLiteral("loading");
    switch (controller.availability()) {
    case AppleNotesAvailability::NotRunning: return QStringLiteral("connecting");
    case AppleNotesAvailability::Denied: return QStringLiteral("denied");
    case AppleNotesAvailability::Unavailable: return QStringLiteral("unavailable");
    case AppleNotesAvailability::Ready: break;
    }
    return QStringLiteral("ready");
}

QVariantMap AppleNotesModule::describe(const AppleNotesController& controller, int filterThreshold)
{
    const QList<AppleNote> listed = controller.filteredNotes();
    QStringList ids;
    // Taken from all the notes, filtered out or not, so typing in the filter field leaves this
    // value unchanged.
    for (const AppleNote& note : controller.notes())
        ids << note.id;
    const bool hasNotes = !controller.notes().isEmpty();
    // showsFilter also counts all the notes, so the field stays while a filter narrows the list: 7
    // notes cut down to 2 still show it. isEmpty is already true before the first read, so it must
    // be read together with block.
    return {
        {QStringLiteral("block"), pageBlock(controller)},
        {QStringLiteral("reason"), controller.unavailableReason()},
        {QStringLiteral("showsFilter"), controller.notes().size() > filterThreshold},
        {QStringLiteral("isEmpty"), !hasNotes},
        {QStringLiteral("noMatch"), hasNotes && listed.isEmpty() && !controller.filter().isEmpty()},
        {QStringLiteral("ids"), ids.join(u'\n')},
    };
}

QList<QVariantMap> AppleNotesModule::rowsOf(const QList<AppleNote>& notes, const QDateTime& now, const QLocale& locale)
{
    QList<QVariantMap> rows;
    rows.reserve(notes.size());
    for (const AppleNote& note : notes)
        rows.append({{QStringLiteral("id"), note.id},
                     {QStringLiteral("title"), note.displayTitle()},
                     {QStringLiteral("preview"), note.preview},
                     {QStringLiteral("date"), relativeTime(note.modifiedAt, now, locale, RelativeUnits::Short)},
                     {QStringLiteral("shareText"), note.shareText()}});
    return rows;
}

void AppleNotesModule::refresh()
{
    QVariantMap face = describe(*m_controller);
    if (face != m_face) {
        m_face = std::move(face);
        emit faceChanged();
    }
    // Done even when the face is unchanged, because the dates age and a filter can alter the rows
    // alone. Listeners to faceChanged still find the previous rows.
    m_rows.setRows(rowsOf(m_controller->filteredNotes(), m_clock.wallNow(), QLocale()));
}

} // namespace zarn
