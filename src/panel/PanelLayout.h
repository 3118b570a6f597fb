#pragma once

#include "registry/ModuleDescriptor.h"
#include "panel/HomeArrangement.h"

#include <QObject>
#include <QSet>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <functional>

namespace zarn {

class Defaults;

inline const QString kLayoutOrderKey = QStringLiteral("panel.layout.order");
inline const QString kLayoutHiddenKey = QStringLiteral("panel.layout.hidden");
// The account module is never hidden from the home page.
inline const QString kAccountModuleID = QStringLiteral("account");

// How the user arranged the home page: the saved order of the placed modules and the set hidden
// from the home page, kept in the defaults. An empty layout stands for the shipped arrangement.
// One instance, made at start-up; main thread only.
class PanelLayout : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the application owns the layout")
    // Saved order of every placed module: cards in slot order, then the reserve, then the dock.
    Q_PROPERTY(QStringList order READ order NOTIFY orderChanged)
    // The hidden module identifiers, sorted.
    Q_PROPERTY(QStringList hidden READ hiddenList NOTIFY hiddenChanged)
    // Whether the order or the hidden set departs from the shipped arrangement.
    Q_PROPERTY(bool isCustomized READ isCustomized NOTIFY customizedChanged)
public:
    // Loads the layout from defaults, writing nothing back.
    explicit PanelLayout(Defaults& defaults, QObject* parent = nullptr);

    const QStringList& order() const { return m_order; }
    const QSet<QString>& hidden() const { return m_hidden; }
    QStringList hiddenList() const;
    Q_INVOKABLE bool isHidden(const QString& id) const { return m_hidden.contains(id); }
    bool isCustomized() const { return !m_order.isEmpty() || !m_hidden.isEmpty(); }

    // Called after every local save (not after a synced layout is applied).
    std::function<void()> onChange;

    // The home arrangement of these modules (registry order; the caller may leave some out). The
    // hidden set plays no part: the home grid skips hidden modules itself.
    HomeArrangement arrange(const QList<ModuleDescriptor>& modules) const;
    // The modules in saved order: placed cards, then cards new to the layout, then the dock.
    QList<ModuleDescriptor> orderedDescriptors(const QList<ModuleDescriptor>& modules) const;

    // Hides or shows one module; "account" is never hidden. Saves when the set changes.
    Q_INVOKABLE void setHidden(const QString& id, bool hidden);
    // Stores the order of a new arrangement (cards, then reserve, then dock) when it differs.
    void storeOrder(const QStringList& cards, const QStringList& dock, const QStringList& reserve);
    // Places a module from the gallery into slot `slot` of the current arrangement and unhides it.
    // Nothing happens when the module can't go there (a dock module, a slot out of range).
    void restoreModule(const QString& id, qsizetype slot, const HomeArrangement& current);
    // Back to the shipped arrangement; only when customized.
    Q_INVOKABLE void resetToDefault();
    // Takes the layout that settings sync received: repeated identifiers keep their first place,
    // "account" is dropped from the hidden set. Writes both keys, but does not call onChange, so
    // the layout is not sent back.
    void applyRemote(const QStringList& order, const QStringList& hidden);
    // Writes both keys (hidden sorted) and calls onChange.
    void save();

signals:
    void orderChanged();
    void hiddenChanged();
    void customizedChanged();

private:
    void write();
    void setOrder(const QStringList& order);
    void setHiddenSet(const QSet<QString>& hidden);

    Defaults& m_defaults;
    QStringList m_order;
    QSet<QString> m_hidden;
};

} // namespace zarn
