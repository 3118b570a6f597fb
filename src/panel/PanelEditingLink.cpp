#include "panel/PanelEditingLink.h"

#include "services/DebugTrace.h"

#include <QQuickWindow>

#include <algorithm>

namespace zarn {

namespace {

bool takesText(const QQuickItem* item) { return item->flags().testFlag(QQuickItem::ItemAcceptsInputMethod); }

// The item's type as a reader knows it: without generic arguments, and without the suffix that
// QML gives the types it defines ("Pressable_QMLTYPE_3").
QString typeName(const QObject* object)
{
    QString name = QString::fromLatin1(object->metaObject()->className());
    for (const auto cut : {QLatin1String("<"), QLatin1String("_QMLTYPE_"), QLatin1String("_QML_")}) {
        if (const qsizetype at = name.indexOf(cut); at > 0)
            name.truncate(at);
    }
    return name;
}

} // namespace

FirstResponderDescription describeFirstResponder(const QQuickWindow* window)
{
    const QQuickItem* focus = window ? window->activeFocusItem() : nullptr;
    if (!focus)
        return {QStringLiteral("personne"), FirstResponderKind::Elsewhere};
    if (focus->window() == window && takesText(focus))
        return {QString(), FirstResponderKind::TextInput};
    if (focus == window->contentItem())
        return {QStringLiteral("la fenêtre"), FirstResponderKind::Elsewhere};
    if (focus->window() == window)
        return {QStringLiteral("une vue qui n'écrit pas (%1)").arg(typeName(focus)), FirstResponderKind::PanelView};
    return {QStringLiteral("%1, hors du panneau").arg(typeName(focus)), FirstResponderKind::Elsewhere};
}

QQuickItem* editedField(const QQuickWindow* window)
{
    QQuickItem* focus = window ? window->activeFocusItem() : nullptr;
    return focus && focus->window() == window && takesText(focus) ? focus : nullptr;
}

void clearFirstResponder(QQuickWindow* window)
{
    if (!window)
        return;
    // An item that lets go hands the focus to its enclosing scope; climb until the root has it.
    for (QQuickItem* focus = window->activeFocusItem(); focus && focus != window->contentItem();) {
        focus->setFocus(false);
        QQuickItem* next = window->activeFocusItem();
        if (next == focus)
            break;
        focus = next;
    }
}

EditingVerdict EditingHoldAudit::verdict(FirstResponderKind kind, PanelEditingHold hold, bool pointerAway,
                                         std::optional<Instant> lastTyping, Instant now)
{
    if (!pointerAway) {
        clear();
        return EditingVerdict::Keep;
    }
    const Instant straying = strayingSince.value_or(now);
    strayingSince = straying;
    // The later of the moment the pointer left and the last keystroke.
    const Instant latest = std::max(straying, lastTyping.value_or(straying));

    Duration quiet{};
    Duration limit{};
    EditingVerdict answer{};
    switch (kind) {
    case FirstResponderKind::TextInput:
        if (hold == PanelEditingHold::UntilPointerLeaves) {
            quiet = now - straying;
            limit = kLeaveLimit;
        } else {
            quiet = now - latest;
            limit = kQuietLimit;
        }
        lastHeldAt = now;
        answer = EditingVerdict::FieldLeft;
        break;
    case FirstResponderKind::PanelView:
        quiet = now - latest;
        limit = kQuietLimit;
        lastHeldAt = now;
        answer = EditingVerdict::SafetyNet;
        break;
    case FirstResponderKind::Elsewhere:
        quiet = now - std::max(straying, lastHeldAt.value_or(straying));
        limit = kLeaveLimit;
        answer = EditingVerdict::SafetyNet;
        break;
    }
    if (quiet < limit)
        return EditingVerdict::Keep;
    clear();
    return answer;
}

PanelEditingLink::PanelEditingLink(Dependencies dependencies)
    : trace([](const QString& line) { debugLog(line); }), m_deps(std::move(dependencies))
{
    m_deps.presentation.onEditingRequested = [this](PanelEditingHold hold) { editingRequested(hold); };
}

PanelEditingLink::~PanelEditingLink() { m_deps.presentation.onEditingRequested = nullptr; }

void PanelEditingLink::write(const QString& line) const
{
    if (trace)
        trace(line);
}

void PanelEditingLink::reportHold(bool active) const
{
    if (onHoldChanged)
        onHoldChanged(PanelHold::Editing, active);
}

QString PanelEditingLink::page() const
{
    const QString id = m_deps.presentation.openModuleID();
    return id.isEmpty() ? QStringLiteral("accueil") : id;
}

bool PanelEditingLink::isKeyWindow(const QQuickWindow* window) const { return window && window->isActive(); }

void PanelEditingLink::editingRequested(PanelEditingHold hold)
{
    QQuickWindow* window = m_deps.window ? m_deps.window() : nullptr;
    if (!window)
        return;
    QQuickItem* field = editedField(window);
    if (!field)
        return;
    if (m_typingField && m_typingField != field && m_deps.presentation.isEditing() && !m_isReleasePending) {
        m_handoverUntil = m_deps.clock.now() + kHandover;
        write(QStringLiteral("saisie : un autre champ prend le clavier — page « %1 »").arg(page()));
    }
    m_typingField = field;
    m_typingHold = hold;
}

void PanelEditingLink::editingChanged(bool editing)
{
    if (editing) {
        if (m_isReleasePending) {
            // The keyboard and the hold carry over to the field that took it.
            m_isReleasePending = false;
            m_release.cancel();
            write(QStringLiteral("saisie : continue dans le champ qui a pris le clavier — page « %1 »").arg(page()));
            return;
        }
        switch (m_deps.currentEvent ? m_deps.currentEvent() : InputEventKind::None) {
        case InputEventKind::LeftMouseDown:
        case InputEventKind::LeftMouseUp:
        case InputEventKind::RightMouseDown:
        case InputEventKind::KeyDown:
            write(QStringLiteral("saisie : commence — page « %1 »").arg(page()));
            syncKeyboard();
            reportHold(true);
            return;
        default:
            // A field focused without a gesture, such as one a page focuses when it opens.
            write(QStringLiteral("saisie : refusée, aucun geste ne l'a demandée"));
            m_deps.presentation.setEditing(false, PanelEditingHold::WhileFocused);
            return;
        }
    }
    const QQuickWindow* window = m_deps.window ? m_deps.window() : nullptr;
    if (!m_isAuditing && m_deps.presentation.isRevealed() && isKeyWindow(window)) {
        // Wait until the current event has been handled: a click from one field into another
        // must not drop the keyboard.
        m_isReleasePending = true;
        m_release = m_deps.clock.schedule(Duration::zero(), [this] { settleRelease(); });
        return;
    }
    m_isReleasePending = false;
    m_release.cancel();
    finishEditing();
}

void PanelEditingLink::settleRelease()
{
    if (!m_isReleasePending)
        return;
    if (m_handoverUntil && m_deps.clock.now() < *m_handoverUntil && isTypingFieldStillFocused()) {
        m_handoverUntil.reset();
        m_deps.presentation.setEditing(true, m_typingHold);
        return;
    }
    m_isReleasePending = false;
    finishEditing();
}

void PanelEditingLink::finishEditing()
{
    write(QStringLiteral("saisie : finie"));
    m_typingField.clear();
    m_handoverUntil.reset();
    syncKeyboard();
    reportHold(false);
}

bool PanelEditingLink::isTypingFieldStillFocused() const
{
    const QQuickWindow* window = m_deps.window ? m_deps.window() : nullptr;
    return m_deps.presentation.isRevealed() && isKeyWindow(window) && m_typingField
        && editedField(window) == m_typingField;
}

void PanelEditingLink::syncKeyboard()
{
    const auto take = [this] {
        if (m_deps.keyboard.take)
            m_deps.keyboard.take(m_deps.window ? m_deps.window() : nullptr);
    };
    if (m_deps.presentation.isEditing() || m_isReleasePending) {
        if (m_hasKeyboard)
            return;
        m_hasKeyboard = true;
        take();
        return;
    }
    const bool wanted = m_deps.presentation.isArranging();
    if (wanted == m_hasKeyboard)
        return;
    m_hasKeyboard = wanted;
    if (wanted)
        take();
    else if (m_deps.keyboard.give)
        m_deps.keyboard.give();
}

void PanelEditingLink::audit(bool pointerAway)
{
    m_isAuditing = true;
    review(m_deps.window ? m_deps.window() : nullptr, pointerAway);
    m_isAuditing = false;
}

void PanelEditingLink::review(QQuickWindow* window, bool pointerAway)
{
    EditingPresentation& presentation = m_deps.presentation;
    if (!presentation.isEditing() || !window || presentation.isArranging()) {
        m_audit.clear();
        return;
    }
    const FirstResponderDescription focus = describeFirstResponder(window);
    const std::optional<Instant> lastTyping = m_deps.lastTyping ? m_deps.lastTyping() : std::nullopt;
    const PanelEditingHold hold = presentation.editingHold();
    switch (m_audit.verdict(focus.kind, hold, pointerAway, lastTyping, m_deps.clock.now())) {
    case EditingVerdict::Keep: return;
    case EditingVerdict::FieldLeft:
        write(hold == PanelEditingHold::UntilPointerLeaves
                  ? QStringLiteral("saisie : champ quitté au départ du curseur — page « %1 »").arg(page())
                  : QStringLiteral("saisie : champ quitté, curseur parti et clavier muet — page « %1 »").arg(page()));
        clearFirstResponder(window);
        presentation.setEditing(false, PanelEditingHold::WhileFocused);
        return;
    case EditingVerdict::SafetyNet:
        write(QStringLiteral("saisie : levée par le filet — page « %1 », clavier à %2").arg(page(), focus.text));
        presentation.setEditing(false, PanelEditingHold::WhileFocused);
        return;
    }
}

} // namespace zarn
