/*
 * Keeps modules and pages in two ordered lists and looks them up by a linear search on the
 * descriptor's id. An addition checks the id, makes the module a child of the registry, changes
 * the list and then signals; a refused one goes to release instead.
 */
#include "registry/ModuleRegistry.h"

namespace zarn {

int ModuleRegistry::indexOf(const QList<ZarnModule*>& list, const QString& id)
{
    for (int i = 0; i < list.size(); ++i)
        if (list[i]->descriptor().id == id)
            return i;
    return -1;
}

ZarnModule* ModuleRegistry::moduleWithID(const QString& id) const
{
    if (int i = indexOf(m_modules, id); i >= 0)
        return m_modules[i];
    if (int i = indexOf(m_pages, id); i >= 0)
        return m_pages[i];
    return nullptr;
}

void ModuleRegistry::adopt(ZarnModule* module) { module->setParent(this); }

// A refused or removed module may still be referenced by a view for the rest of this turn.
void ModuleRegistry::release(ZarnModule* module)
{
    // A module that has some other parent is left for that parent to delete.
    if (module->parent() == this || module->parent() == nullptr)
        module->deleteLater();
}

bool ModuleRegistry::registerModule(ZarnModule* module)
{
    // Only modules are checked, so a page may already hold this id; moduleWithID then finds the
    // module first.
    if (indexOf(m_modules, module->descriptor().id) >= 0) {
        release(module);
        return false;
    }
    adopt(module);
    m_modules.append(module);
    emit modulesChanged();
    return true;
}

bool ModuleRegistry::registerPage(ZarnModule* module)
{
    if (moduleWithID(module->descriptor().id)) {
        release(module);
        return false;
    }
    adopt(module);
    m_pages.append(module);
    emit pagesChanged();
    return true;
}

void ModuleRegistry::insertModule(ZarnModule* module, const QString& before)
{
    if (indexOf(m_modules, module->descriptor().id) >= 0) {
        release(module);
        return;
    }
    adopt(module);
    const int at = indexOf(m_modules, before);
    // With ids a, b and `before` b, the new module lands at index 1; an unknown `before` gives -1
    // and so the end.
    m_modules.insert(at >= 0 ? at : m_modules.size(), module);
    emit modulesChanged();
}

void ModuleRegistry::removeModules(const QString& id)
{
    QList<ZarnModule*> removed;
    m_modules.removeIf([&](ZarnModule* m) {
        if (m->descriptor().id != id)
            return false;
        removed.append(m);
        return true;
    });
    if (removed.isEmpty())
        return;
    // Views hear of the change while the removed modules still exist; deletion waits for the event
    // loop.
    emit modulesChanged();
    for (ZarnModule* m : removed)
        release(m);
}

void ModuleRegistry::activateAll()
{
    // Copies: a module's activate may change the registry.
    for (ZarnModule* m : QList(m_modules))
        m->activate();
    // Copied only now, so a page registered by a module's activate is activated too.
    for (ZarnModule* m : QList(m_pages))
        m->activate();
}

void ModuleRegistry::deactivateAll()
{
    for (ZarnModule* m : QList(m_modules))
        m->deactivate();
    for (ZarnModule* m : QList(m_pages))
        m->deactivate();
}

} // namespace zarn
