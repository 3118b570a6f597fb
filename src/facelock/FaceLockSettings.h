#pragma once

#include "facelock/FaceLockMachine.h"

#include <QByteArray>
#include <QSet>
#include <QString>

#include <optional>
#include <vector>

namespace zarn {

class Defaults;

namespace FaceLockScopes {
Q_NAMESPACE
QML_NAMED_ELEMENT(FaceLockScope)
// What the lock covers: the whole panel, or only the chosen pages.
enum class FaceLockScope { Panel, Pages };
Q_ENUM_NS(FaceLockScope)
} // namespace FaceLockScopes
using FaceLockScopes::FaceLockScope;

// "panel" or "pages".
QString faceLockScopeRaw(FaceLockScope scope);
std::optional<FaceLockScope> faceLockScopeFromRaw(QStringView raw);

// One page that can be locked, and the modules it locks.
struct FaceLockPage {
    QString id;
    QString title; // localised
    QSet<QString> moduleIDs;

    // The four lockable pages in their order: messages, mail, clipboard, notes ("notes" locks
    // both the notes application's module and the quick note). Built once, on first use.
    static const std::vector<FaceLockPage>& all();

    bool operator==(const FaceLockPage&) const = default;
};

// The lock's stored settings: "faceLock.settings" holds them as one compact JSON object.
struct FaceLockSettings {
    bool isEnabled = false;
    FaceLockScope scope = FaceLockScope::Panel;
    // Identifiers of the chosen pages; they count only while the scope is pages.
    QSet<QString> pages{QStringLiteral("messages"), QStringLiteral("mail")};
    FaceRelockDelay relockDelay = FaceRelockDelay::OneMinute;

    static inline const QString kKey = QStringLiteral("faceLock.settings");

    // The stored settings; the complete defaults when the key is absent, holds no data, or the
    // document is not exactly readable (a missing, mistyped or unknown value spoils it whole).
    static FaceLockSettings load(const Defaults& defaults);
    // Replaces the stored value with the whole settings.
    static void save(const FaceLockSettings& settings, Defaults& defaults);

    // {"isEnabled":…,"scope":…,"pages":[…],"relockDelay":…}, pages in sorted order.
    QByteArray encoded() const;
    // None unless the document is one object with the four members, each of its type; members
    // beyond the four are ignored and repeated pages collapse.
    static std::optional<FaceLockSettings> decoded(const QByteArray& json);

    // The modules locked by the chosen pages, whatever the switch and the scope; identifiers that
    // name no lockable page are ignored.
    QSet<QString> lockedModuleIDs() const;

    bool operator==(const FaceLockSettings&) const = default;
};

} // namespace zarn
