/*
 * Builds the small maps that the QML pills draw from, out of the note, the focus timer, the lamp
 * and the stored panel edge, and carries out the clicks made on them. ToolsModule reads those
 * objects afresh on each call and keeps no copy of their state. A paste goes from the pasteboard's
 * callback to insertIntoNote, which cuts it to fit and reports the new cursor. ToolRunner runs the
 * colour picker and the capture behind one busy flag: saysWhyNot comes first, then begin, and the
 * tool's callback must reach end before either tool can start again.
 */
#include "modules/tools/ToolsModule.h"

#include "modules/focus/FocusTimer.h"
#include "modules/shelf/ShelfStore.h"
#include "modules/tools/ScreenToolKit.h"
#include "panel/QuickActionCenter.h"
#include "platform/Clock.h"
#include "platform/Defaults.h"
#include "platform/HapticFeedback.h"
#include "platform/Pasteboard.h"
#include "services/SignalLamp.h"

#include <QCoreApplication>
#include <QUrl>

#include <algorithm>

namespace zarn {

namespace {
// The strings are marked with QT_TRANSLATE_NOOP where they are used, since the extraction tool
// can't follow a variable. The context here must stay the same as in those macros, or the lookup
// misses and the French source text is shown.
QString toolsText(const char* text) { return QCoreApplication::translate("Tools", text); }
} // namespace

ToolsModule::ToolsModule(Dependencies deps, QObject* parent)
    : ZarnModule(parent),
      m_descriptor{
          .id = QStringLiteral("notes"),
          .title = QCoreApplication::translate("Modules", "Notes"),
          .subtitle = QCoreApplication::translate("Modules", "Pipette, capture, focus et bloc-notes"),
          .symbolName = QStringLiteral("note.text"),
          .shade = ModuleShade::Light,
          .isExpandable = true,
          .placement = ModulePlacement::Card,
          .tile = TileSize::Small,
          .preferredHeight = 168,
          .isDefaultOnHome = true,
      },
      m_deps(deps)
{
    // The kit is held by plain pointer and not owned, so its callbacks keep a QPointer and do
    // nothing once the module is gone. Assigning them replaces whatever callback the kit held
    // before.
    if (m_deps.screenTools) {
        m_deps.screenTools->onColorPickerProblemChanged = [self = QPointer(this)] {
            if (self)
                emit self->colourPickerProblemChanged();
        };
        m_deps.screenTools->onCaptureProblemChanged = [self = QPointer(this)] {
            if (self)
                emit self->captureProblemChanged();
        };
    }
}

QString ToolsModule::colourPickerProblem() const
{
    return m_deps.screenTools ? m_deps.screenTools->colorPickerProblem() : QString();
}

QString ToolsModule::captureProblem() const
{
    return m_deps.screenTools ? m_deps.screenTools->captureProblem() : QString();
}

QUrl ToolsModule::cardView() const { return QUrl(QStringLiteral("qrc:/qt/qml/Zarn/Tools/ToolStrip.qml")); }

QUrl ToolsModule::pageView() const { return QUrl(QStringLiteral("qrc:/qt/qml/Zarn/Tools/NotesDetail.qml")); }

// An empty optional is never equal to Top, so with no stored edge the answer is Top, as for a bar
// at the bottom.
PanelEdge ToolsModule::nextEdge(std::optional<PanelEdge> stored)
{
    // The pill only moves the bar between the top and the bottom: a side edge counts as bottom.
    return stored == PanelEdge::Top ? PanelEdge::Bottom : PanelEdge::Top;
}

QVariantMap ToolsModule::barEdgePill() const
{
    std::optional<PanelEdge> stored;
    if (m_deps.defaults)
        if (const auto raw = m_deps.defaults->string(QStringLiteral("panel.edge")))
            stored = panelEdgeFromRaw(*raw);
    const bool toTop = nextEdge(stored) == PanelEdge::Top;
    return {
        {QStringLiteral("edge"), toTop ? QStringLiteral("top") : QStringLiteral("bottom")},
        {QStringLiteral("symbol"), toTop ? QStringLiteral("arrow.up.to.line") : QStringLiteral("arrow.down.to.line")},
        {QStringLiteral("help"), toTop ? toolsText(QT_TRANSLATE_NOOP("Tools", "Passer la barre en haut")) : toolsText(QT_TRANSLATE_NOOP("Tools", "Passer la barre en bas"))},
    };
}

QVariantMap ToolsModule::notePill() const
{
    const bool blank = m_deps.notes.isBlank();
    // The tooltip follows the first line and the symbol follows blankness; the two are asked
    // separately, so the tooltip can fall back to "Bloc-notes" whatever the symbol is.
    const auto line = m_deps.notes.firstLine();
    return {
        {QStringLiteral("symbol"), blank ? QStringLiteral("note.text") : QStringLiteral("note.text.badge.plus")},
        {QStringLiteral("help"), line ? toolsText(QT_TRANSLATE_NOOP("Tools", "Notes · %1")).arg(*line) : toolsText(QT_TRANSLATE_NOOP("Tools", "Bloc-notes"))},
        {QStringLiteral("active"), !blank},
    };
}

QVariantMap ToolsModule::arrangePill(bool arranging)
{
    return {
        {QStringLiteral("symbol"), arranging ? QStringLiteral("checkmark") : QStringLiteral("square.grid.2x2")},
        {QStringLiteral("help"),
         arranging ? toolsText(QT_TRANSLATE_NOOP("Tools", "Terminer la réorganisation")) : toolsText(QT_TRANSLATE_NOOP("Tools", "Réorganiser l'accueil"))},
    };
}

// With 300 remaining of 1500 the ring shows 0.2; with 1600 remaining it stays at 1.
double ToolsModule::ringFraction(bool idle, std::optional<double> remaining, double length)
{
    // Written as a negation so that a NaN length is refused along with zero and negative ones.
    if (idle || !remaining || !(length > 0))
        return 0;
    const double fraction = *remaining / length;
    // Catches a negative remainder and also NaN, which fails every comparison and would otherwise
    // reach std::min.
    if (!(fraction >= 0))
        return 0;
    return std::min(fraction, 1.0);
}

QVariantMap ToolsModule::focusPill() const
{
    const FocusTimer& timer = m_deps.timer;
    const bool idle = timer.isIdle();
    const bool paused = timer.isPaused();
    const auto remaining = timer.remainingTime();
    const QString time = FocusTimer::clockText(remaining.value_or(0));
    QString symbol;
    double size = 7.5;
    // Idle and paused are tested before the phase, so a paused break shows the pause symbol and
    // not its cup or leaf. A running phase that is neither break leaves the symbol empty.
    if (idle) {
        symbol = QStringLiteral("timer");
        size = 11;
    } else if (paused) {
        symbol = QStringLiteral("pause.fill");
    } else if (timer.phase() == FocusPhase::ShortBreak) {
        symbol = QStringLiteral("cup.and.saucer.fill");
    } else if (timer.phase() == FocusPhase::LongBreak) {
        symbol = QStringLiteral("leaf.fill");
    }
    QString label = toolsText(QT_TRANSLATE_NOOP("Tools", "Focus"));
    if (!idle) {
        label = focusPhaseTitle(timer.phase()) + QStringLiteral(", ") + time;
        if (paused)
            label += QStringLiteral(", ") + toolsText(QT_TRANSLATE_NOOP("Tools", "en pause"));
    }
    return {
        {QStringLiteral("active"), !idle},
        {QStringLiteral("paused"), paused},
        {QStringLiteral("fraction"), ringFraction(idle, remaining, timer.currentLength())},
        {QStringLiteral("symbol"), symbol},
        {QStringLiteral("symbolSize"), size},
        {QStringLiteral("time"), time},
        {QStringLiteral("label"), label},
    };
}

QVariantMap ToolsModule::lampPill() const
{
    const SignalLamp& lamp = m_deps.lamp;
    const bool on = lamp.isEnabled();
    const PhareStatus status = lamp.status();
    // Off is decided first, so a lamp that is switched off never asks for attention, whatever its
    // status says.
    const QString situation = !on                     ? QStringLiteral("off")
                              : status.needsWatching() ? QStringLiteral("attention")
                                                       : QStringLiteral("lit");
    QString help = toolsText(QT_TRANSLATE_NOOP("Tools", "Allumer le phare · la LED clignote quand vous tapez"));
    if (situation == QLatin1String("attention"))
        help = toolsText(QT_TRANSLATE_NOOP("Tools", "Le phare attend une autorisation · voir ce qui manque"));
    else if (situation == QLatin1String("lit"))
        help = toolsText(QT_TRANSLATE_NOOP("Tools", "Éteindre le phare"));
    return {
        {QStringLiteral("situation"), situation},
        {QStringLiteral("symbol"), on ? QStringLiteral("light.beacon.max.fill") : QStringLiteral("light.beacon.max")},
        {QStringLiteral("help"), help},
        {QStringLiteral("dimmed"), lamp.probedAvailability() == false},
    };
}

QString ToolsModule::clickLampPill()
{
    tap();
    SignalLamp& lamp = m_deps.lamp;
    // Reads the status anew at each call, because it is used after refresh or setEnabled may have
    // changed it.
    const auto settled = [&lamp] {
        const auto kind = lamp.status().kind;
        return kind == PhareStatus::Kind::Off || lamp.status().isWorking();
    };
    // A lamp that is on goes off only if it is settled. One that still needs something stays on,
    // and the page opens instead, so the click doesn't hide the problem.
    if (lamp.isEnabled()) {
        lamp.refresh(true);
        if (settled()) {
            lamp.setEnabled(false);
            return {};
        }
    } else {
        // The lamp must be enabled before its status can tell whether it works. If it doesn't, it
        // is left on and the page opens.
        lamp.setEnabled(true);
        if (settled()) {
            lamp.flash();
            return {};
        }
    }
    return QStringLiteral("phare");
}

void ToolsModule::tap() const
{
    if (haptics)
        haptics->perform(HapticFeedback::Pattern::Alignment);
}

void ToolsModule::copyNote()
{
    if (m_deps.pasteboard)
        m_deps.pasteboard->writeString(m_deps.notes.text());
    if (quickActions)
        quickActions->announce(toolsText(QT_TRANSLATE_NOOP("Tools", "Note copiée")));
}

void ToolsModule::pasteIntoNote(int start, int end)
{
    if (!m_deps.pasteboard)
        return;
    // Read whole up to a bound far past the note's longest, so that a long text can be cut where the
    // note ends rather than refused; past the bound it is not even read.
    constexpr qsizetype kReadLimit = 64 * NotesStore::kMaxLength;
    // The range is the one selected when the paste was asked for; the note may be shorter when the
    // text arrives, which is why insertIntoNote clamps it. Content with neither text nor the
    // too-long mark ends here, without notePasted.
    m_deps.pasteboard->read(kReadLimit, {}, this, [this, start, end](PasteboardContent content) {
        if (content.text || content.tooLong)
            insertIntoNote(start, end, content.text.value_or(QString()), content.tooLong);
    });
}

// With a longest of 10, pasting "12345" over [6, 8) of "abcdefgh" keeps 6 characters, leaves room
// for 4, gives "abcdef1234", and reports cursor 10 and a cut.
void ToolsModule::insertIntoNote(int start, int end, const QString& text, bool tooLong)
{
    const QString note = m_deps.notes.text();
    // Accepts a selection made backwards and positions outside the note. The end is clamped from
    // the start, so the replaced length is never negative.
    const qsizetype from = std::clamp<qsizetype>(std::min(start, end), 0, note.size());
    const qsizetype to = std::clamp<qsizetype>(std::max(start, end), from, note.size());
    // The replaced characters count as free room. The floor of 0 covers a note already over the
    // limit.
    const qsizetype room = std::max<qsizetype>(0, NotesStore::kMaxLength - (note.size() - (to - from)));
    QString piece = text.left(room);
    // A character is never cut in two.
    if (piece.size() < text.size() && !piece.isEmpty() && piece.back().isHighSurrogate())
        piece.chop(1);
    // An empty text leaves the note and its selection untouched, but the signal below is still
    // sent, so a text too long to read is reported as cut.
    if (!text.isEmpty())
        m_deps.notes.setText(note.left(from) + piece + note.mid(to));
    emit notePasted(int(from + piece.size()), tooLong || piece.size() < text.size());
}

void ToolsModule::setEditing(bool editing) const { panelEditing(editing, PanelEditingHold::WhileFocused); }

// MARK: - Tool runner

void ToolRunner::setModule(ToolsModule* module)
{
    // A run under way isn't stopped by a change of module: its callback looks at the module set
    // when it finishes.
    if (m_module == module)
        return;
    m_module = module;
    emit moduleChanged();
}

// Claims the single slot for both tools. Each true answer must be matched by one end, or both
// pills stay busy.
bool ToolRunner::begin()
{
    if (m_busy || !m_module || !m_module->screenTools())
        return false;
    m_busy = true;
    emit isBusyChanged();
    return true;
}

void ToolRunner::end()
{
    // Clears the flag and tells whether it was set, so a second call emits nothing.
    if (!std::exchange(m_busy, false))
        return;
    emit isBusyChanged();
}

bool ToolRunner::saysWhyNot(const QString& problem)
{
    // Where the tool can't work, the click says why instead.
    if (m_busy || !m_module || problem.isEmpty())
        return false;
    // Without an announcer the reason goes unsaid, but the answer is still true and the tool is
    // not started.
    if (m_module->quickActions)
        m_module->quickActions->announce(problem);
    return true;
}

void ToolRunner::runColorTool()
{
    if (m_module && saysWhyNot(m_module->colourPickerProblem()))
        return;
    if (!begin())
        return;
    // The runner or its module may be gone when the answer comes, so both are checked. No code
    // means nothing is announced, yet end still runs to free the slot.
    m_module->screenTools()->pickColor([self = QPointer(this)](std::optional<QString> code) {
        if (!self)
            return;
        if (code && self->m_module && self->m_module->quickActions)
            self->m_module->quickActions->announce(QCoreApplication::translate("Tools", "%1 copié").arg(*code));
        self->end();
    });
}

void ToolRunner::runCaptureTool()
{
    if (m_module && saysWhyNot(m_module->captureProblem()))
        return;
    if (!begin())
        return;
    // The capture gets the time of the click; the shelf entry below gets the time at which the
    // file arrived.
    const QDateTime date = m_module->clock().wallNow();
    m_module->screenTools()->capture(date, [self = QPointer(this)](std::optional<QString> path) {
        if (!self)
            return;
        if (path && self->m_module) {
            ToolsModule& module = *self->m_module;
            module.shelf().add({QUrl::fromLocalFile(*path)}, module.clock().wallNow());
            if (module.quickActions)
                module.quickActions->announce(QCoreApplication::translate("Tools", "Capture déposée"));
        }
        self->end();
    });
}

} // namespace zarn
