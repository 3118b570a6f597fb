#pragma once

#include "registry/ZarnModule.h"

#include <QList>
#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace zarn {

// The modules of the running application in their fixed order: `modules` have a home card or a dock
// glyph, `pages` are reached only as full pages. The registry owns them.
class ModuleRegistry : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the application owns the registry")
    // The modules with a card or a dock glyph, in registry order.
    Q_PROPERTY(QList<zarn::ZarnModule*> modules READ modules NOTIFY modulesChanged)
    // The modules reached only as full pages.
    Q_PROPERTY(QList<zarn::ZarnModule*> pages READ pages NOTIFY pagesChanged)
public:
    using QObject::QObject;

    const QList<ZarnModule*>& modules() const { return m_modules; }
    const QList<ZarnModule*>& pages() const { return m_pages; }

    // The first entry with this id, searching modules before pages; null when none has it.
    Q_INVOKABLE zarn::ZarnModule* moduleWithID(const QString& id) const;
    // Appends unless a module already has the id; returns whether it did. Takes ownership either way.
    bool registerModule(ZarnModule* module);
    // Appends unless the id is a module's or a page's; returns whether it did. Takes ownership.
    bool registerPage(ZarnModule* module);
    // Inserts before the first module with id `before`, or appends when none has it; nothing
    // happens (and the module is dropped) when a module already has the same id.
    void insertModule(ZarnModule* module, const QString& before);
    // Removes and releases every module with the id; the others keep their order.
    void removeModules(const QString& id);

    // Calls activate (deactivate) on every module in order, then on every page in order.
    void activateAll();
    void deactivateAll();

signals:
    void modulesChanged();
    void pagesChanged();

private:
    static int indexOf(const QList<ZarnModule*>& list, const QString& id);
    void adopt(ZarnModule* module);
    void release(ZarnModule* module);

    QList<ZarnModule*> m_modules;
    QList<ZarnModule*> m_pages;
};

} // namespace zarn
