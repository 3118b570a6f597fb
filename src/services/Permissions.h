#pragma once

#include "platform/PermissionProbe.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace zarn::Permissions {

// An application the program drives by script: its bundle identifier and its display name (never
// translated).
struct AutomationTarget {
    QString id;
    QString name;
    bool operator==(const AutomationTarget&) const = default;
};

// Messages, Spotify, Musique, Mail, Safari and Notes, then Nimbo+ when the companion is installed.
QList<AutomationTarget> automationTargets(bool companionInstalled);

// Calendar or reminder access as the permission rows count it: write-only access is not full.
enum class EventAccess { Full, WriteOnly, None };
EventAccess eventAccess(AccessStatus status);
// "full", "writeOnly" or "none", as views name the level.
QString toRaw(EventAccess access);

// The address of a target for the permission check: its identifier's UTF-8 bytes, without a
// terminating zero. None for an empty identifier, which addresses nothing.
std::optional<QByteArray> makeBundleDescriptor(const QString& bundleID);

// The silent check: the targets the user refused, in target order. Never prompts. A target that
// can't be addressed counts as refused, and so does every target where this desktop cannot drive
// applications at all: such a target is not allowed, whatever the reason. A target the user has not
// decided on yet, or that is not running, is not refused. Blocking; any thread.
QList<AutomationTarget> refusedTargets(PermissionProbe& probe, const QList<AutomationTarget>& targets);

// The prompting check: asks for every identifier in turn, letting the system show its dialogs.
// False when a target could not be addressed, was not running or cannot be driven here; a refusal
// alone keeps it true. Every identifier is asked even after the result turned false. Blocking; any
// thread.
bool requestAutomation(PermissionProbe& probe, const QStringList& bundleIDs);

} // namespace zarn::Permissions
