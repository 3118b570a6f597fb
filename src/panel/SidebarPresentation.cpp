/*
 * Stores the panel's transient state and tells views and the controller when it changes. Property
 * setters go through one helper that compares, stores and emits; where a field bears on the
 * panel's height, `targetHeightChanged` follows, and a callback, where there is one, comes last.
 * The height itself is not kept: a reader who gets that signal calls `targetHeight`, which runs
 * the installed rule again. The callbacks are optional, and each is tested before it is called.
 */
#include "panel/SidebarPresentation.h"

#include "panel/ScreenTools.h"

#include <QVariantMap>

namespace zarn {

namespace {
// Stores `value` and emits `changed` only when it differs; answers whether it did.
template<typename T, typename Signal>
bool assign(SidebarPresentation* self, T& field, const T& value, Signal changed)
{
    if (field == value)
        return false;
    // Stored before the signal goes out, so a slot reading the property gets the new value, and
    // one that sets the same value again stops at the comparison above instead of looping.
    field = value;
    emit(self->*changed)();
    return true;
}
} // namespace

SidebarPresentation::SidebarPresentation(QObject* parent) : QObject(parent) {}

void SidebarPresentation::setRevealed(bool value)
{
    assign(this, m_isRevealed, value, &SidebarPresentation::isRevealedChanged);
}

void SidebarPresentation::setOpenModuleID(const QString& id)
{
    // Empty and null both mean "no page".
    if (id.isEmpty() && m_openModuleID.isEmpty())
        return;
    if (assign(this, m_openModuleID, id, &SidebarPresentation::openModuleIDChanged)) {
        emit targetHeightChanged();
        if (onOpenModuleChanged)
            onOpenModuleChanged(m_openModuleID);
    }
}

void SidebarPresentation::setFileDropActive(bool value)
{
    if (assign(this, m_isFileDropActive, value, &SidebarPresentation::isFileDropActiveChanged))
        emit targetHeightChanged();
}

void SidebarPresentation::setDropTargeted(bool value)
{
    assign(this, m_isDropTargeted, value, &SidebarPresentation::isDropTargetedChanged);
}

void SidebarPresentation::setDroppedCount(int value)
{
    // Two drops of equal size in a row notify once: 3 followed by 3 emits nothing unless the count
    // went through another value, such as 0, in between.
    assign(this, m_droppedCount, value, &SidebarPresentation::droppedCountChanged);
}

void SidebarPresentation::setIsEditing(bool value)
{
    if (!assign(this, m_isEditing, value, &SidebarPresentation::isEditingChanged))
        return;
    // The longer hold lasts for one editing session: it falls back before the callback runs, so a
    // listener told that editing ended already reads `WhileFocused`. Ending when nothing was being
    // edited returns above and leaves the hold as it was.
    if (!value && m_editingHold == PanelEditingHold::UntilPointerLeaves)
        setEditingHold(PanelEditingHold::WhileFocused);
    if (onEditingChanged)
        onEditingChanged(value);
}

void SidebarPresentation::setEditingHold(PanelEditingHold hold)
{
    assign(this, m_editingHold, hold, &SidebarPresentation::editingHoldChanged);
}

void SidebarPresentation::setArranging(bool value)
{
    if (!assign(this, m_isArranging, value, &SidebarPresentation::isArrangingChanged))
        return;
    // If the menu was open, closing it emits `targetHeightChanged` too, so entering arrange mode
    // can announce the height twice; `m_isArranging` is already true at the first.
    if (value)
        setLanguageMenuOpen(false);
    emit targetHeightChanged();
    if (onArrangingChanged)
        onArrangingChanged(value);
}

void SidebarPresentation::setPinned(bool value)
{
    // The callback sits behind `&&`, so pinning an already pinned panel doesn't reach it.
    if (assign(this, m_isPinned, value, &SidebarPresentation::isPinnedChanged) && onPinnedChanged)
        onPinnedChanged(value);
}

void SidebarPresentation::setHeldByFaceLock(bool value)
{
    if (assign(this, m_isHeldByFaceLock, value, &SidebarPresentation::isHeldByFaceLockChanged)
        && onFaceLockHoldChanged)
        onFaceLockHoldChanged(value);
}

void SidebarPresentation::setSearchOpen(bool value)
{
    // Opening the search closes the language menu, even when the search was already open.
    if (value)
        setLanguageMenuOpen(false);
    if (assign(this, m_isSearchOpen, value, &SidebarPresentation::isSearchOpenChanged))
        emit targetHeightChanged();
}

void SidebarPresentation::setLanguageMenuOpen(bool value)
{
    if (assign(this, m_isLanguageMenuOpen, value, &SidebarPresentation::isLanguageMenuOpenChanged))
        emit targetHeightChanged();
}

void SidebarPresentation::setHasSession(bool value)
{
    // The gate decides what fills the panel, and so its height.
    if (assign(this, m_hasSession, value, &SidebarPresentation::accountGateChanged))
        emit targetHeightChanged();
}

void SidebarPresentation::setRunningWithoutAccount(bool value)
{
    // Shares its signal with `setHasSession` because `showsSignIn` is computed from both fields:
    // with no session, going from true to false here turns it on.
    if (assign(this, m_isRunningWithoutAccount, value, &SidebarPresentation::accountGateChanged))
        emit targetHeightChanged();
}

void SidebarPresentation::setLanding(bool value)
{
    assign(this, m_isLanding, value, &SidebarPresentation::isLandingChanged);
}

void SidebarPresentation::setFusedCamera(const std::optional<QSizeF>& camera)
{
    if (assign(this, m_fusedCamera, camera, &SidebarPresentation::fusedCameraChanged))
        emit targetHeightChanged();
}

void SidebarPresentation::setWingRoom(const std::optional<NotchWingRoom>& room)
{
    assign(this, m_wingRoom, room, &SidebarPresentation::wingRoomChanged);
}

void SidebarPresentation::setEditing(bool editing, PanelEditingHold hold)
{
    if (editing) {
        // The hold is stored before the request and before `isEditing` turns true, so listeners to
        // either see the policy in force. A repeated start while already editing still updates the
        // hold and asks again, though `setIsEditing` then notifies nobody. On ending, the `hold`
        // argument is ignored.
        setEditingHold(hold);
        if (onEditingRequested)
            onEditingRequested(hold);
    }
    setIsEditing(editing);
}

void SidebarPresentation::setEditingFromView(bool editing, bool untilPointerLeaves)
{
    setEditing(editing, untilPointerLeaves ? PanelEditingHold::UntilPointerLeaves : PanelEditingHold::WhileFocused);
}

NotchSilhouette SidebarPresentation::silhouette(QSizeF camera) const
{
    // Without a `restingWings` callback the outline is built from default wings.
    return NotchSilhouette::make(camera, restingWings ? restingWings() : NotchWings{}, m_wingRoom);
}

QVariantMap SidebarPresentation::collapsedShape(PanelEdge edge) const
{
    std::optional<NotchSilhouette> outline;
    if (m_fusedCamera)
        outline = silhouette(*m_fusedCamera);
    // With no fused camera `outline` stays empty, which selects the plain bar.
    const CollapsedShape shape = zarn::collapsedShape(edge, outline);
    return {{QStringLiteral("width"), shape.width},
            {QStringLiteral("height"), shape.height},
            {QStringLiteral("offsetX"), shape.offsetX},
            {QStringLiteral("cornerRadius"), shape.cornerRadius}};
}

double SidebarPresentation::targetHeight() const { return homeHeight().value_or(ScreenTools::kPanelBaseHeight); }

} // namespace zarn
