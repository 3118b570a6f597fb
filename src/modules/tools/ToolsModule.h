#pragma once

#include "modules/focus/FocusTimer.h"
#include "modules/tools/NotesStore.h"
#include "services/SignalLamp.h"
#include "panel/PanelTypes.h"
#include "registry/ZarnModule.h"

#include <QPointer>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>

namespace zarn {

class Clock;
class Defaults;
class HapticFeedback;
class Pasteboard;
class QuickActionCenter;
class ScreenToolKit;
class ShelfStore;

// The tools tile ("notes"): its card is the strip of one-tap pills on the home's top row (colour
// picker, capture, focus, note, lamp, bar edge, arrange), its page the quick note. It starts and
// stops nothing with the panel.
class ToolsModule final : public ZarnModule {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the application")
    Q_PROPERTY(zarn::NotesStore* notes READ notes CONSTANT)
    Q_PROPERTY(zarn::FocusTimer* timer READ timer CONSTANT)
    Q_PROPERTY(zarn::SignalLamp* lamp READ lamp CONSTANT)
    // Why the colour picker can't work on this desktop, shown in its place; empty while it can.
    Q_PROPERTY(QString colourPickerProblem READ colourPickerProblem NOTIFY colourPickerProblemChanged)
    // Why the capture can't work on this desktop, shown in its place; empty while it can.
    Q_PROPERTY(QString captureProblem READ captureProblem NOTIFY captureProblemChanged)
public:
    struct Dependencies {
        NotesStore& notes;
        FocusTimer& timer;
        ShelfStore& shelf;
        SignalLamp& lamp;
        Clock& clock;
        // Where "panel.edge" is read; none: the bar counts as at the bottom.
        Defaults* defaults = nullptr;
        // The colour picker and the capture; none: both do nothing.
        ScreenToolKit* screenTools = nullptr;
        // Where the note's "Copier" goes; none: nothing is copied.
        Pasteboard* pasteboard = nullptr;
    };
    explicit ToolsModule(Dependencies deps, QObject* parent = nullptr);

    ModuleDescriptor descriptor() const override { return m_descriptor; }
    QUrl cardView() const override;
    QUrl pageView() const override;

    NotesStore* notes() const { return &m_deps.notes; }
    FocusTimer* timer() const { return &m_deps.timer; }
    SignalLamp* lamp() const { return &m_deps.lamp; }
    ShelfStore& shelf() const { return m_deps.shelf; }
    Clock& clock() const { return m_deps.clock; }
    ScreenToolKit* screenTools() const { return m_deps.screenTools; }
    QString colourPickerProblem() const;
    QString captureProblem() const;

    // Announcements; none: the tools work silently.
    QPointer<QuickActionCenter> quickActions;
    // The pills' ticks; silent unless set.
    HapticFeedback* haptics = nullptr;
    // The panel's typing hold, for the note's editor.
    PanelEditingAction panelEditing;

    // The bar-edge pill, from the stored edge: {edge (the next one, "top" or "bottom"), symbol, help}.
    Q_INVOKABLE QVariantMap barEdgePill() const;
    static PanelEdge nextEdge(std::optional<PanelEdge> stored);
    // The note pill: {symbol, help, active}.
    Q_INVOKABLE QVariantMap notePill() const;
    // The arrange pill while arranging or not: {symbol, help}.
    Q_INVOKABLE static QVariantMap arrangePill(bool arranging);
    // The focus pill: {active, paused, fraction (0…1), symbol (empty: none), symbolSize, time, label}.
    Q_INVOKABLE QVariantMap focusPill() const;
    // The ring's fraction: remaining over length, capped at 1, 0 when idle or undefined.
    static double ringFraction(bool idle, std::optional<double> remaining, double length);
    // The lamp pill: {situation ("lit", "attention" or "off"), symbol, help, dimmed}.
    Q_INVOKABLE QVariantMap lampPill() const;
    // A click on the lamp pill: switches the lamp, or answers the page to open ("phare") when the
    // lamp needs something from the user; empty otherwise.
    Q_INVOKABLE QString clickLampPill();
    // A tick of the alignment pattern.
    Q_INVOKABLE void tap() const;
    // "Copier" on the note page: the note as typed on the pasteboard, announced.
    Q_INVOKABLE void copyNote();
    Q_INVOKABLE void clearNote() { m_deps.notes.setText(QString()); }
    // A paste into the note's editor over [start, end): the pasteboard's text is read without
    // holding up the panel and put there, cut to the note's longest; then notePasted.
    Q_INVOKABLE void pasteIntoNote(int start, int end);
    // A pasted text put in the note over [start, end), cut to the note's longest; then notePasted.
    // `tooLong`: the text was too long to read whole, and may be absent.
    Q_INVOKABLE void insertIntoNote(int start, int end, const QString& text, bool tooLong);
    Q_INVOKABLE void setEditing(bool editing) const;

signals:
    void colourPickerProblemChanged();
    void captureProblemChanged();
    // A paste reached the note: the cursor after the text put in, and whether the text was cut (or,
    // too long even to read, left out) to keep the note within its longest.
    void notePasted(int cursor, bool cut);

private:
    ModuleDescriptor m_descriptor;
    Dependencies m_deps;
};

// Runs the strip's two tools, one at a time: while one runs, `isBusy` is true and both tool pills
// are dimmed and take no clicks.
class ToolRunner : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(zarn::ToolsModule* module READ module WRITE setModule NOTIFY moduleChanged)
    Q_PROPERTY(bool isBusy READ isBusy NOTIFY isBusyChanged)
public:
    using QObject::QObject;
    ToolsModule* module() const { return m_module; }
    void setModule(ToolsModule* module);
    bool isBusy() const { return m_busy; }

    // The colour picker: the code on the pasteboard, announced "#1E90FF copié"; where colours can't
    // be picked, the reason announced.
    Q_INVOKABLE void runColorTool();
    // The capture: the new file on the shelf, announced "Capture déposée".
    Q_INVOKABLE void runCaptureTool();

signals:
    void moduleChanged();
    void isBusyChanged();

private:
    // Announces why the tool can't work, if it can't; whether it did.
    bool saysWhyNot(const QString& problem);
    bool begin();
    void end();

    QPointer<ToolsModule> m_module;
    bool m_busy = false;
};

} // namespace zarn
