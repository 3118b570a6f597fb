#include "panel/KeyboardHandBack.h"

#include "services/DebugTrace.h"

namespace zarn {

KeyboardHandBack::KeyboardHandBack(DesktopApplications& desktop)
    : trace([](const QString& line) { debugLog(line); }), m_desktop(desktop)
{
}

void KeyboardHandBack::write(const QString& line) const
{
    if (trace)
        trace(line);
}

PanelKeyboardGrant KeyboardHandBack::grant()
{
    return {[this](QWindow* window) { take(window); }, [this] { handBack(); }};
}

void KeyboardHandBack::rememberFrontmost()
{
    const auto frontmost = m_desktop.frontmostApplication();
    if (frontmost && frontmost->pid != m_desktop.ownPid())
        m_previous = frontmost;
}

void KeyboardHandBack::take(QWindow* window)
{
    rememberFrontmost();
    m_desktop.activateSelf(window);
}

QList<qint64> KeyboardHandBack::windowOwnerPIDs(const QList<DesktopWindow>& windows, qint64 ownPid)
{
    QList<qint64> owners;
    for (const DesktopWindow& window : windows) {
        if (window.layer != 0 || window.ownerPid == ownPid || window.size.width() <= 1
            || window.size.height() <= 1)
            continue;
        if (!owners.contains(window.ownerPid))
            owners << window.ownerPid;
    }
    return owners;
}

void KeyboardHandBack::handBack(QWindow* closing)
{
    std::optional<RunningApplication> previous = std::exchange(m_previous, std::nullopt);
    if (!m_desktop.isActive())
        return;
    if (QWindow* key = m_desktop.keyWindow();
        key && key != closing && !(isPanelWindow && isPanelWindow(key)))
        return; // another window of ours keeps the keyboard
    if (previous && m_desktop.isTerminated(*previous))
        previous.reset();
    // An application known only by its window gets that window back; the rules below go by
    // process.
    if (previous && previous->pid <= 0) {
        if (m_desktop.activate(*previous)) {
            write(QStringLiteral("clavier : rendu à %1")
                      .arg(previous->name.isEmpty() ? QStringLiteral("la fenêtre %1").arg(previous->window) : previous->name));
            return;
        }
        previous.reset();
    }

    const qint64 own = m_desktop.ownPid();
    const QList<qint64> onScreen = windowOwnerPIDs(m_desktop.windows(true), own);
    const std::optional<RunningApplication> finder =
        onScreen.isEmpty() ? m_desktop.desktopShell() : std::nullopt;
    std::optional<QList<qint64>> everyOwner; // read only when a rule needs it
    const auto ownsNoWindow = [&](qint64 pid) {
        if (!everyOwner)
            everyOwner = windowOwnerPIDs(m_desktop.windows(false), own);
        return !everyOwner->contains(pid);
    };

    // An application whose windows are all off screen (minimised, hidden, on another desktop) is
    // passed over for the owner of the frontmost visible window.
    std::optional<qint64> target;
    if (previous && (onScreen.contains(previous->pid) || ownsNoWindow(previous->pid)))
        target = previous->pid;
    else if (!onScreen.isEmpty())
        target = onScreen.first();
    else if (finder && ownsNoWindow(finder->pid))
        target = finder->pid;

    std::optional<RunningApplication> resolved;
    if (target) {
        if (previous && previous->pid == *target)
            resolved = previous;
        else if (finder && finder->pid == *target)
            resolved = finder;
        else
            resolved = m_desktop.application(*target);
    }
    if (resolved && m_desktop.activate(*resolved)) {
        write(QStringLiteral("clavier : rendu à %1")
                  .arg(resolved->name.isEmpty() ? QStringLiteral("pid %1").arg(resolved->pid) : resolved->name));
        return;
    }
    write(QStringLiteral("clavier : rendu sans application à qui le donner"));
    m_desktop.deactivateSelf();
}

} // namespace zarn
