/*
 * Tests how a compiled script is cached, dropped and recompiled, using an engine that runs nothing
 * and only keeps records. A script object asks the engine for a fake script, compiles it and runs
 * it; the fakes write their compiles and runs back into the engine, where the tests read them.
 * Errors queued in the engine decide how the next runs end. The last test uses the standard engine
 * instead, which reports scripting as unavailable.
 */
#include "services/CachedAppleScript.h"

#include <QTest>

#include <deque>

using namespace zarn;

namespace {

// An engine that counts compiles and runs. Sources containing "syntax error" don't compile; each run
// takes its outcome from `runErrors` (front first; an empty queue means success).
class FakeEngine final : public ScriptEngine {
public:
    // Holds a plain reference to its engine, which must therefore outlive the script.
    class FakeScript final : public Script {
    public:
        FakeScript(FakeEngine& engine, QString source) : m_engine(engine), m_source(std::move(source)) {}
        bool isCompiled() const override { return m_compiled; }
        bool compile(ScriptErrorInfo* errorInfo) override
        {
            // Recorded before the syntax check, so failed compiles are counted as well.
            m_engine.compiled << m_source;
            // Compiling always happens under the engine's lock (the warm-up excepted).
            if (m_source != u"return 0" && m_engine.compileLock().try_lock()) {
                m_engine.lockHeldWhileCompiling = false;
                m_engine.compileLock().unlock();
            }
            if (m_source.contains(u"syntax error")) {
                // Callers may pass null when they don't want the details; the failure itself is
                // told by the return value.
                if (errorInfo)
                    *errorInfo = ScriptError{-2741, QStringLiteral("Expected end of line")};
                return false;
            }
            m_compiled = true;
            return true;
        }
        std::optional<QVariant> execute(ScriptErrorInfo* errorInfo) override
        {
            // Failed runs count too.
            ++m_engine.runs;
            // A successful run yields the length of the source, a result that tests can work out:
            // "return 12" gives 9.
            if (m_engine.runErrors.empty())
                return QVariant(m_source.size());
            const int number = m_engine.runErrors.front();
            // A queued error is used up by one run, so the run after the last error succeeds.
            m_engine.runErrors.pop_front();
            if (errorInfo)
                *errorInfo = ScriptError{number, {}};
            return std::nullopt;
        }

    private:
        FakeEngine& m_engine;
        QString m_source;
        bool m_compiled = false;
    };

    // An empty source yields no script object at all, a failure that comes before compiling and
    // carries no error information.
    std::unique_ptr<Script> makeScript(const QString& source) override
    {
        if (source.isEmpty())
            return nullptr;
        return std::make_unique<FakeScript>(*this, source);
    }

    QStringList compiled;
    int runs = 0;
    std::deque<int> runErrors;
    bool lockHeldWhileCompiling = true;
};

} // namespace

class TestCachedAppleScript : public QObject {
    Q_OBJECT
private slots:
    void compilesOnceRunsTwice()
    {
        auto engine = std::make_shared<FakeEngine>();
        CachedAppleScript script("tell application \"Mail\" to count messages", engine);
        const QVariant result(int(script.source().size()));
        QCOMPARE(script.execute(), result);
        QCOMPARE(script.execute(), result);
        // The engine's warm-up first, then the source once.
        QCOMPARE(engine->compiled, (QStringList{"return 0", script.source()}));
        // Both executions ran, while the warm-up was compiled but not run.
        QCOMPARE(engine->runs, 2);
        QVERIFY(engine->lockHeldWhileCompiling);
    }

    void runFailures_data()
    {
        QTest::addColumn<int>("error");
        QTest::addColumn<bool>("keepsScript");
        // Of the three errors, just this one makes the cached script unusable; the others lie
        // outside the script, so it is kept for the next call.
        QTest::newRow("invalid id drops the script") << -1751 << false;
        QTest::newRow("automation refused keeps it") << -1743 << true;
        QTest::newRow("application not running keeps it") << -600 << true;
    }
    void runFailures()
    {
        QFETCH(int, error);
        QFETCH(bool, keepsScript);
        auto engine = std::make_shared<FakeEngine>();
        CachedAppleScript script("get name of front window", engine);
        engine->runErrors = {error};
        ScriptErrorInfo info;
        QVERIFY(!script.execute(&info));
        QCOMPARE(info->number, error);
        QCOMPARE(script.hasCompiledScript(), keepsScript);

        // The same decision without error information from the caller.
        engine->runErrors = {error};
        QVERIFY(!script.execute());
        QVERIFY(script.execute().has_value());
        const int compiles = engine->compiled.count(script.source());
        // When the script is dropped, the first two calls each compile and fail, and the third
        // compiles again and succeeds: 3. When it is kept, the first compile serves all three
        // calls: 1.
        QCOMPARE(compiles, keepsScript ? 1 : 3);
    }

    void syntaxErrorIsReportedAndRetried()
    {
        auto engine = std::make_shared<FakeEngine>();
        CachedAppleScript script("syntax error here", engine);
        ScriptErrorInfo info;
        QVERIFY(!script.execute(&info));
        QCOMPARE(info, (ScriptError{-2741, "Expected end of line"}));
        QVERIFY(!script.hasCompiledScript());
        QVERIFY(!script.execute());
        // A failed compile leaves nothing cached, so both calls compile. Neither gets as far as
        // running.
        QCOMPARE(engine->compiled.count("syntax error here"), 2);
        QCOMPARE(engine->runs, 0);
    }

    void sourceThatCannotBecomeAScript()
    {
        auto engine = std::make_shared<FakeEngine>();
        CachedAppleScript script("", engine);
        ScriptErrorInfo info;
        QVERIFY(!script.execute(&info));
        // The call fails but leaves the error empty, so a caller can't rely on an error being
        // present after a failure.
        QVERIFY(!info);
        QVERIFY(!CachedAppleScript::executeSource(*engine, "", &info));
        QVERIFY(!info);
    }

    void oneOffSourcesCompileEveryTime()
    {
        FakeEngine engine;
        QCOMPARE(CachedAppleScript::executeSource(engine, "return 12"), QVariant(9));
        QCOMPARE(CachedAppleScript::executeSource(engine, "return 12"), QVariant(9));
        // The warm-up happens once for the engine although two calls were made; the source appears
        // twice because one-off scripts are not cached.
        QCOMPARE(engine.compiled, (QStringList{"return 0", "return 12", "return 12"}));
    }

    void thisDesktopSaysAppleScriptIsMissing()
    {
        auto engine = ScriptEngine::standard();
        // Repeated calls return the same shared engine.
        QCOMPARE(engine, ScriptEngine::standard());
        CachedAppleScript script("tell application \"Notes\" to count notes", engine);
        ScriptErrorInfo info;
        QVERIFY(!script.execute(&info));
        QCOMPARE(info->number, ScriptError::kUnavailable);
        QVERIFY(!info->message.isEmpty());
        // Cleared so that the next check can't pass on the error left by the first call.
        info.reset();
        QVERIFY(!CachedAppleScript::executeSource(*engine, "return 1", &info));
        QCOMPARE(info->number, ScriptError::kUnavailable);
    }
};

QTEST_GUILESS_MAIN(TestCachedAppleScript)
#include "tst_cachedapplescript.moc"
