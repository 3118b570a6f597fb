#pragma once

#include "panel/EditingPresentation.h"
#include "panel/KeyboardHandBack.h"
#include "panel/PanelTypes.h"
#include "platform/Clock.h"
#include "platform/CurrentEvent.h"

#include <QPointer>
#include <QQuickItem>
#include <QString>

#include <functional>
#include <optional>

class QQuickWindow;

namespace zarn {

// What holds the focus in the panel window.
enum class FirstResponderKind {
    PanelView, // an item of the panel that does not take text
    Elsewhere, // nothing, the window itself, or an item outside the panel
    TextInput, // a text field or text area of the panel
};

// What one audit tick decides about the typing hold.
enum class EditingVerdict {
    Keep,
    FieldLeft, // the user left the field: end editing and drop the focus
    SafetyNet, // the focus is gone or stuck on an item that does not write: end editing
};

struct FirstResponderDescription {
    QString text; // a few words for the traces
    FirstResponderKind kind = FirstResponderKind::Elsewhere;
    bool operator==(const FirstResponderDescription&) const = default;
};

// What has the focus in the window.
FirstResponderDescription describeFirstResponder(const QQuickWindow* window);
// The text field being edited in the window: the focused item when it takes text, else none.
QQuickItem* editedField(const QQuickWindow* window);
// Takes the focus from every item, so that the window itself holds it.
void clearFirstResponder(QQuickWindow* window);

// When the pointer strayed from the panel while a field holds the typing hold, and when the panel
// last had a proper focus during that stray.
struct EditingHoldAudit {
    // A field held until the pointer leaves, or a focus that slipped out of the panel's text.
    static constexpr Duration kLeaveLimit = 400ms;
    // A field held while focused, or a focus on an item that does not write: the keyboard's silence.
    static constexpr Duration kQuietLimit = 4s;

    std::optional<Instant> strayingSince;
    std::optional<Instant> lastHeldAt;

    // One tick's verdict; a verdict other than Keep, and the pointer's return, start afresh.
    EditingVerdict verdict(FirstResponderKind kind, PanelEditingHold hold, bool pointerAway,
                           std::optional<Instant> lastTyping, Instant now);
    void clear() { strayingSince.reset(), lastHeldAt.reset(); }
    bool operator==(const EditingHoldAudit&) const = default;
};

// Follows the panel's editing state: takes the keyboard when a field is used, gives it back when
// it is done, and keeps the panel open meanwhile with the `editing` hold. Its audit lifts the hold
// once the user has clearly left the field. Main thread only.
class PanelEditingLink {
public:
    // Another field may take over the typing within this time after the first one let go.
    static constexpr Duration kHandover = 1s;

    struct Dependencies {
        Clock& clock;
        EditingPresentation& presentation;
        // The panel window, or none.
        std::function<QQuickWindow*()> window;
        PanelKeyboardGrant keyboard;
        // When the user last typed in the panel window; none when never.
        std::function<std::optional<Instant>()> lastTyping = {};
        // The kind of the input event being handled.
        std::function<InputEventKind()> currentEvent = {};
    };
    explicit PanelEditingLink(Dependencies dependencies);
    ~PanelEditingLink();
    PanelEditingLink(const PanelEditingLink&) = delete;
    PanelEditingLink& operator=(const PanelEditingLink&) = delete;

    // The editing hold began or ended; the panel controller forwards it to the reveal coordinator.
    std::function<void(PanelHold, bool)> onHoldChanged;
    // Writes one trace line; the debug trace by default.
    std::function<void(const QString&)> trace;

    // A field asks for the typing hold (through the presentation's onEditingRequested).
    void editingRequested(PanelEditingHold hold);
    // The presentation's isEditing changed.
    void editingChanged(bool editing);
    // Takes or gives back the keyboard as the state asks; also when arranging starts or ends.
    void syncKeyboard();
    // One audit tick of the pointer watch; pointerAway: the pointer is outside the hover rectangle.
    void audit(bool pointerAway);

    bool hasKeyboard() const { return m_hasKeyboard; }
    bool isReleasePending() const { return m_isReleasePending; }
    PanelEditingHold typingHold() const { return m_typingHold; }
    QQuickItem* typingField() const { return m_typingField; }
    const EditingHoldAudit& auditState() const { return m_audit; }

private:
    void settleRelease();
    void finishEditing();
    bool isTypingFieldStillFocused() const;
    bool isKeyWindow(const QQuickWindow* window) const;
    void review(QQuickWindow* window, bool pointerAway);
    QString page() const;
    void write(const QString& line) const;
    void reportHold(bool active) const;

    Dependencies m_deps;
    EditingHoldAudit m_audit;
    bool m_hasKeyboard = false;
    QPointer<QQuickItem> m_typingField;
    PanelEditingHold m_typingHold = PanelEditingHold::WhileFocused;
    std::optional<Instant> m_handoverUntil;
    bool m_isReleasePending = false;
    bool m_isAuditing = false;
    // The release waiting for the current event to be handled; cancelled with the link.
    Scheduled m_release;
};

} // namespace zarn
