#pragma once

#include "panel/EditingPresentation.h"
#include "panel/NotchGeometry.h"
#include "panel/PanelTypes.h"
#include "panel/SearchCenter.h"

#include <QObject>
#include <QSizeF>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>

namespace zarn {

// What the panel shows and which transient modes it is in, shared by the panel controller, its root
// view and every module view. It decides nothing: it stores state, applies a few rules between
// fields and forwards the changes others act on through its callbacks. Assigning a field its
// current value notifies nobody. Main thread only.
class SidebarPresentation : public QObject, public EditingPresentation {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the panel controller owns the presentation")
    // The panel is on screen and wanted.
    Q_PROPERTY(bool isRevealed READ isRevealed WRITE setRevealed NOTIFY isRevealedChanged)
    // The module whose full page is open; empty shows the home page.
    Q_PROPERTY(QString openModuleID READ openModuleID WRITE setOpenModuleID NOTIFY openModuleIDChanged)
    // A file drag is under way near the panel.
    Q_PROPERTY(bool isFileDropActive READ isFileDropActive WRITE setFileDropActive NOTIFY isFileDropActiveChanged)
    // The drag hovers the panel's drop area.
    Q_PROPERTY(bool isDropTargeted READ isDropTargeted WRITE setDropTargeted NOTIFY isDropTargetedChanged)
    // Number of files in the last drop; 0 once the drop has been shown.
    Q_PROPERTY(int droppedCount READ droppedCount WRITE setDroppedCount NOTIFY droppedCountChanged)
    // A panel text field holds the keyboard.
    Q_PROPERTY(bool isEditing READ isEditing WRITE setIsEditing NOTIFY isEditingChanged)
    // The home page is in arrange mode.
    Q_PROPERTY(bool isArranging READ isArranging WRITE setArranging NOTIFY isArrangingChanged)
    // The user pinned the panel open.
    Q_PROPERTY(bool isPinned READ isPinned WRITE setPinned NOTIFY isPinnedChanged)
    // The face lock keeps the panel open.
    Q_PROPERTY(bool isHeldByFaceLock READ isHeldByFaceLock WRITE setHeldByFaceLock NOTIFY isHeldByFaceLockChanged)
    // The universal search field is open.
    Q_PROPERTY(bool isSearchOpen READ isSearchOpen WRITE setSearchOpen NOTIFY isSearchOpenChanged)
    // The panel's interface-language menu is open.
    Q_PROPERTY(bool isLanguageMenuOpen READ isLanguageMenuOpen WRITE setLanguageMenuOpen NOTIFY isLanguageMenuOpenChanged)
    // The panel is shrinking back into the edge after a dismissal.
    Q_PROPERTY(bool isLanding READ isLanding WRITE setLanding NOTIFY isLandingChanged)
    // The height of the camera housing the panel joins; 0 without one.
    Q_PROPERTY(double cameraHeight READ cameraHeight NOTIFY fusedCameraChanged)
    Q_PROPERTY(double cameraWidth READ cameraWidth NOTIFY fusedCameraChanged)
    // The height of the revealed panel's content, in points: the home height, or 228 when the home
    // doesn't set it.
    Q_PROPERTY(double targetHeight READ targetHeight NOTIFY targetHeightChanged)
    // The panel's search centre; null when there is none.
    Q_PROPERTY(zarn::SearchCenter* search READ search CONSTANT)
    // The panel's quick actions: the toast and the picker of conversations; null when there are none.
    Q_PROPERTY(zarn::QuickActionCenter* quickActions READ quickActions CONSTANT)
    // The account's gate, kept in step with the account store by the application: a session exists,
    // or the user chose to go on without an account. Without an account store the panel runs
    // without an account.
    Q_PROPERTY(bool hasSession READ hasSession WRITE setHasSession NOTIFY accountGateChanged)
    Q_PROPERTY(bool isRunningWithoutAccount READ isRunningWithoutAccount WRITE setRunningWithoutAccount
                   NOTIFY accountGateChanged)
    // The sign-in view stands in for the panel's content.
    Q_PROPERTY(bool showsSignIn READ showsSignIn NOTIFY accountGateChanged)
public:
    explicit SidebarPresentation(QObject* parent = nullptr);

    bool isRevealed() const override { return m_isRevealed; }
    void setRevealed(bool value);
    QString openModuleID() const override { return m_openModuleID; }
    void setOpenModuleID(const QString& id);
    bool isFileDropActive() const { return m_isFileDropActive; }
    void setFileDropActive(bool value);
    bool isDropTargeted() const { return m_isDropTargeted; }
    void setDropTargeted(bool value);
    int droppedCount() const { return m_droppedCount; }
    void setDroppedCount(int value);
    bool isEditing() const override { return m_isEditing; }
    void setIsEditing(bool value);
    PanelEditingHold editingHold() const override { return m_editingHold; }
    void setEditingHold(PanelEditingHold hold);
    bool isArranging() const override { return m_isArranging; }
    void setArranging(bool value);
    bool isPinned() const { return m_isPinned; }
    void setPinned(bool value);
    bool isHeldByFaceLock() const { return m_isHeldByFaceLock; }
    void setHeldByFaceLock(bool value);
    bool isSearchOpen() const { return m_isSearchOpen; }
    void setSearchOpen(bool value);
    bool isLanguageMenuOpen() const { return m_isLanguageMenuOpen; }
    void setLanguageMenuOpen(bool value);
    bool isLanding() const { return m_isLanding; }
    void setLanding(bool value);
    const std::optional<QSizeF>& fusedCamera() const { return m_fusedCamera; }
    void setFusedCamera(const std::optional<QSizeF>& camera);
    double cameraHeight() const { return m_fusedCamera ? m_fusedCamera->height() : 0; }
    double cameraWidth() const { return m_fusedCamera ? m_fusedCamera->width() : 0; }
    bool hasSession() const { return m_hasSession; }
    void setHasSession(bool value);
    bool isRunningWithoutAccount() const { return m_isRunningWithoutAccount; }
    void setRunningWithoutAccount(bool value);
    bool showsSignIn() const { return !m_hasSession && !m_isRunningWithoutAccount; }
    const std::optional<NotchWingRoom>& wingRoom() const { return m_wingRoom; }
    void setWingRoom(const std::optional<NotchWingRoom>& room);

    // Starts (with the policy `hold`) or ends the typing hold of a panel text field. Starting asks
    // `onEditingRequested` first; ending leaves the policy alone.
    void setEditing(bool editing, PanelEditingHold hold) override;
    // For views: `untilPointerLeaves` picks that policy, else the field holds while focused.
    Q_INVOKABLE void setEditingFromView(bool editing, bool untilPointerLeaves);
    // The environment's move-edge action: the user asked to move the panel to `edge`.
    Q_INVOKABLE void moveEdge(zarn::PanelEdges::PanelEdge edge) const
    {
        if (onMoveEdge)
            onMoveEdge(edge);
    }
    // The closed panel's outline around a camera housing, with the wings the notch shows now.
    NotchSilhouette silhouette(QSizeF camera) const;
    // The collapsed shape at `edge` (bottom or top): a bar, or the outline around the housing.
    Q_INVOKABLE QVariantMap collapsedShape(zarn::PanelEdges::PanelEdge edge) const;

    SearchCenter* search() const { return m_search; }
    // Set once by the panel controller, before any view reads it.
    void setSearch(SearchCenter* search) { m_search = search; }
    QuickActionCenter* quickActions() const { return m_quickActions; }
    // Set once by the panel controller, before any view reads it.
    void setQuickActions(QuickActionCenter* actions) { m_quickActions = actions; }

    std::optional<double> homeHeight() const { return homeHeightRule ? homeHeightRule() : std::nullopt; }
    double targetHeight() const;
    // Something the home height reads has changed: views ask for it again.
    void homeHeightInputsChanged() { emit targetHeightChanged(); }

    // Callbacks the panel controller installs; each is called after the new value is stored.
    std::function<void(const QString&)> onOpenModuleChanged;
    std::function<void(bool)> onEditingChanged;
    std::function<void(bool)> onArrangingChanged;
    std::function<void(bool)> onPinnedChanged;
    std::function<void(bool)> onFaceLockHoldChanged;
    // Carries out the move-edge action; without it the action does nothing.
    std::function<void(PanelEdge)> onMoveEdge;
    // The home height rule; not observed (targetHeightChanged says when to ask again).
    std::function<std::optional<double>()> homeHeightRule;
    // The wings the notch presentation shows now; not observed.
    std::function<NotchWings()> restingWings;

signals:
    void accountGateChanged();
    void isRevealedChanged();
    void openModuleIDChanged();
    void isFileDropActiveChanged();
    void isDropTargetedChanged();
    void droppedCountChanged();
    void isEditingChanged();
    void editingHoldChanged();
    void isArrangingChanged();
    void isPinnedChanged();
    void isHeldByFaceLockChanged();
    void isSearchOpenChanged();
    void isLanguageMenuOpenChanged();
    void isLandingChanged();
    void fusedCameraChanged();
    void wingRoomChanged();
    void targetHeightChanged();

private:
    bool m_isRevealed = false;
    bool m_hasSession = false;
    bool m_isRunningWithoutAccount = true;
    QString m_openModuleID;
    bool m_isFileDropActive = false;
    bool m_isDropTargeted = false;
    int m_droppedCount = 0;
    bool m_isEditing = false;
    PanelEditingHold m_editingHold = PanelEditingHold::WhileFocused;
    bool m_isArranging = false;
    bool m_isPinned = false;
    bool m_isHeldByFaceLock = false;
    bool m_isSearchOpen = false;
    bool m_isLanguageMenuOpen = false;
    bool m_isLanding = false;
    std::optional<QSizeF> m_fusedCamera;
    std::optional<NotchWingRoom> m_wingRoom;
    SearchCenter* m_search = nullptr;
    QuickActionCenter* m_quickActions = nullptr;
};

} // namespace zarn
