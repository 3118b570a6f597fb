/*
 * Compares two menu entries field by field; comparing the children lists calls this operator
 * again, so whole submenu trees count.
 */
#include "platform/tray/TrayIcon.h"

namespace zarn {

bool operator==(const TrayMenuItem& a, const TrayMenuItem& b)
{
    return a.kind == b.kind && a.title == b.title && a.subtitle == b.subtitle && a.enabled == b.enabled
        && a.checkable == b.checkable && a.checked == b.checked && a.shortcut == b.shortcut
        && a.icon == b.icon && a.children == b.children;
}

} // namespace zarn
