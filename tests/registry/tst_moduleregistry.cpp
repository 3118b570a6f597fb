/*
 * Exercises the module registry through fake modules: lookup across modules and pages, refusal of
 * duplicate ids, insertion order, removal with its change signal, and the order of broadcasts. A
 * fake carries just an id and an optional log, so results can be compared as lists of strings. The
 * registry tests build a fresh registry and fill it before acting on it, so no state passes
 * between them. The last tests cover reading a tile size from its raw string and the default of
 * its key.
 */
#include "registry/ModuleRegistry.h"

#include <QPointer>
#include <QSignalSpy>
#include <QTest>

using namespace zarn;

namespace {

// A module that records its activations in a shared log.
class FakeModule : public ZarnModule {
public:
    // The log is borrowed and must outlive the module; with a null log, activations go unrecorded.
    FakeModule(const QString& id, QStringList* log = nullptr) : m_id(id), m_log(log) {}
    ModuleDescriptor descriptor() const override { return {.id = m_id, .title = m_id}; }
    QUrl cardView() const override { return {}; }
    QUrl pageView() const override { return {}; }
    void activate() override { record(QStringLiteral("activate ")); }
    void deactivate() override { record(QStringLiteral("deactivate ")); }

private:
    // Joins the verb and the id, so the trailing space in "activate " matters: the entry reads
    // "activate music".
    void record(const QString& what)
    {
        if (m_log)
            m_log->append(what + m_id);
    }
    QString m_id;
    QStringList* m_log;
};

// Keeps the list's order, so one comparison checks both membership and position.
QStringList ids(const QList<ZarnModule*>& list)
{
    QStringList result;
    for (ZarnModule* m : list)
        result.append(m->descriptor().id);
    return result;
}

} // namespace

// QTest runs the private slots as tests; one with a twin ending in _data runs once per row of that
// twin.
class TestModuleRegistry : public QObject {
    Q_OBJECT
private slots:
    void lookupSearchesModulesBeforePages()
    {
        ModuleRegistry registry;
        QVERIFY(registry.registerModule(new FakeModule("music")));
        QVERIFY(registry.registerPage(new FakeModule("focus")));
        // No module is called "focus" yet, so the lookup falls through to the pages. Pointers are
        // compared because ids could not tell a module from a page of the same name.
        QCOMPARE(registry.moduleWithID("focus"), registry.pages().at(0));
        QCOMPARE(registry.moduleWithID("nothing"), nullptr);

        // Only an insertion can put a page's id among the modules too; the module wins.
        auto* focusModule = new FakeModule("focus");
        registry.insertModule(focusModule, "music");
        QCOMPARE(registry.moduleWithID("focus"), focusModule);
    }

    void duplicatesAreRefused()
    {
        ModuleRegistry registry;
        // The spies are attached before the first registration, so their counts cover accepted and
        // refused calls alike.
        QSignalSpy modulesChanged(&registry, &ModuleRegistry::modulesChanged);
        QSignalSpy pagesChanged(&registry, &ModuleRegistry::pagesChanged);
        QVERIFY(registry.registerModule(new FakeModule("music")));
        QVERIFY(registry.registerPage(new FakeModule("focus")));

        QVERIFY(!registry.registerModule(new FakeModule("music")));
        // A page is checked against both lists: "music" is refused because a module has it,
        // "focus" because a page has it.
        QVERIFY(!registry.registerPage(new FakeModule("music")));
        QVERIFY(!registry.registerPage(new FakeModule("focus")));
        // A module may share a page's id: registering a module only looks at the modules.
        QVERIFY(registry.registerModule(new FakeModule("focus")));

        QCOMPARE(ids(registry.modules()), QStringList({"music", "focus"}));
        QCOMPARE(ids(registry.pages()), QStringList({"focus"}));
        // Two modules and one page were accepted; the three refusals emitted nothing.
        QCOMPARE(modulesChanged.count(), 2);
        QCOMPARE(pagesChanged.count(), 1);
    }

    void insertBefore_data()
    {
        QTest::addColumn<QString>("inserted");
        QTest::addColumn<QString>("before");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("before an existing id") << "nimboplus" << "safari"
                                               << QStringList{"music", "nimboplus", "safari", "notes"};
        QTest::newRow("before a missing id appends") << "nimboplus" << "nothing"
                                                     << QStringList{"music", "safari", "notes", "nimboplus"};
        // Moving "safari" in front of "music" would give safari, music, notes, so the unchanged
        // order shows that a present id is not moved either.
        QTest::newRow("an id already there changes nothing") << "safari" << "music"
                                                             << QStringList{"music", "safari", "notes"};
    }

    void insertBefore()
    {
        QFETCH(QString, inserted);
        QFETCH(QString, before);
        QFETCH(QStringList, expected);
        ModuleRegistry registry;
        for (const char* id : {"music", "safari", "notes"})
            registry.registerModule(new FakeModule(id));
        registry.insertModule(new FakeModule(inserted), before);
        QCOMPARE(ids(registry.modules()), expected);
    }

    void removal()
    {
        ModuleRegistry registry;
        for (const char* id : {"music", "nimboplus", "safari"})
            registry.registerModule(new FakeModule(id));
        // Attached after the three registrations, so the count starts at zero and covers removals
        // alone.
        QSignalSpy changed(&registry, &ModuleRegistry::modulesChanged);
        // Must be fetched before the removal, while the id can still be found. QPointer turns null
        // when the object is destroyed, and the retrying check at the end runs the event loop, so
        // a deferred deletion passes too.
        QPointer<ZarnModule> removed = registry.moduleWithID("nimboplus");

        registry.removeModules("nimboplus");
        QCOMPARE(ids(registry.modules()), QStringList({"music", "safari"}));
        QCOMPARE(changed.count(), 1);

        // Removing an id that is no longer there changes nothing and emits no second signal.
        registry.removeModules("nimboplus");
        QCOMPARE(ids(registry.modules()), QStringList({"music", "safari"}));
        QCOMPARE(changed.count(), 1);

        // The registry owned it: it is released once views are done with it.
        QTRY_VERIFY(removed.isNull());
    }

    void broadcastsReachModulesThenPagesOnce()
    {
        // Declared before the registry so that it is destroyed after it; the modules keep a
        // pointer to it.
        QStringList log;
        ModuleRegistry registry;
        // Modules and pages are registered alternately on purpose: plain registration order would
        // give music, focus, clocks, phare, which the expected list rules out.
        registry.registerModule(new FakeModule("music", &log));
        registry.registerPage(new FakeModule("focus", &log));
        registry.registerModule(new FakeModule("clocks", &log));
        registry.registerPage(new FakeModule("phare", &log));

        registry.activateAll();
        QCOMPARE(log, QStringList({"activate music", "activate clocks", "activate focus", "activate phare"}));
        log.clear();
        registry.deactivateAll();
        QCOMPARE(log, QStringList({"deactivate music", "deactivate clocks", "deactivate focus",
                                   "deactivate phare"}));
    }

    void tileSizeParsing_data()
    {
        QTest::addColumn<QString>("raw");
        QTest::addColumn<int>("expected"); // -1: none
        QTest::newRow("large") << "large" << int(TileSize::Large);
        QTest::newRow("small") << "small" << int(TileSize::Small);
        // Matching is exact: neither letter case nor surrounding spaces are forgiven.
        QTest::newRow("other letter case") << "Large" << -1;
        QTest::newRow("empty") << "" << -1;
        QTest::newRow("padded") << " small" << -1;
    }

    void tileSizeParsing()
    {
        QFETCH(QString, raw);
        QFETCH(int, expected);
        const auto size = zarn::tileSizeFromRaw(raw);
        QCOMPARE(size ? int(*size) : -1, expected);
        // An accepted string must survive the round trip, so "large" parses to Large and is
        // written back as "large".
        if (size)
            QCOMPARE(toRaw(*size), raw);
    }

    void tileSizeKeyIsAbsentByDefault() { QVERIFY(!TileSizeKey::defaultValue.has_value()); }
};

QTEST_MAIN(TestModuleRegistry)
#include "tst_moduleregistry.moc"
