/*
 * Opens a system library by name, looks functions up in it and checks what the caller gets back.
 * The first two tests use LoadableFunctions directly: find fills a function pointer, and problem
 * keeps the text of what went wrong. The last test goes through loadableTable, which runs a filler
 * over a table type and returns the table, or null when a function is missing. The rows that
 * expect success need the pulse library on the machine running them.
 */
#include "platform/LoadableLibrary.h"

#include <QTest>

using namespace zarn;

namespace {
void sentinel() {}

struct OneFunction {
    void (*function)() = nullptr;
};
// Same layout as OneFunction but a type of its own, so its failing lookup can't be answered with
// the table already filled for OneFunction.
struct AnotherFunction {
    void (*function)() = nullptr;
};
} // namespace

// A system library opened for a few of its functions: what is found, and what a missing library or
// function says.
class TestLoadableLibrary : public QObject {
    Q_OBJECT
private slots:
    void functionsAreFoundByName_data()
    {
        QTest::addColumn<QString>("library");
        QTest::addColumn<QByteArray>("symbol");
        QTest::addColumn<bool>("found");
        QTest::addColumn<QString>("problemNames"); // a part of the problem's text, or none
        QTest::newRow("present") << "pulse" << QByteArray("pa_context_new") << true << "";
        QTest::newRow("missing function") << "pulse" << QByteArray("pa_no_such_function") << false
                                          << "pa_no_such_function";
        QTest::newRow("missing library") << "zarn-no-such-library" << QByteArray("pa_context_new") << false
                                         << "zarn-no-such-library";
    }
    void functionsAreFoundByName()
    {
        QFETCH(QString, library);
        QFETCH(QByteArray, symbol);
        QFETCH(bool, found);
        QFETCH(QString, problemNames);
        LoadableFunctions functions(library, 0);
        // Starting from a non-null pointer shows that find writes null on failure instead of
        // leaving the slot as it was.
        void (*slot)() = &sentinel; // overwritten, also with nothing
        functions.find(slot, symbol.constData());
        QCOMPARE(slot != nullptr, found);
        // The problem text is empty exactly when the function was found, so callers can test
        // either one.
        QCOMPARE(functions.problem().isEmpty(), found);
        QVERIFY2(functions.problem().contains(problemNames), qPrintable(functions.problem()));
    }

    void theFirstMissingFunctionIsTheOneNamed()
    {
        LoadableFunctions functions(QStringLiteral("pulse"), 0);
        void (*first)() = nullptr;
        void (*second)() = nullptr;
        void (*present)() = nullptr;
        functions.find(first, "pa_first_missing");
        functions.find(second, "pa_second_missing");
        // A later success neither clears the problem nor is blocked by the two failures before it.
        functions.find(present, "pa_context_new");
        QVERIFY(!first && !second && present);
        QVERIFY2(functions.problem().contains(QLatin1String("pa_first_missing")), qPrintable(functions.problem()));
    }

    // A table is filled whole or not at all, once.
    void tablesAreWholeOrNone()
    {
        const OneFunction* present = loadableTable<OneFunction>(
            QStringLiteral("pulse"), 0, [](LoadableFunctions& library, OneFunction& table) {
                library.find(table.function, "pa_context_new");
            }, "nothing");
        QVERIFY(present && present->function);
        // The filler is null here, so the call can only succeed by returning the table filled
        // above; comparing pointers shows it is the same one.
        QCOMPARE(loadableTable<OneFunction>(QStringLiteral("pulse"), 0, nullptr, "nothing"), present);
        const AnotherFunction* missing = loadableTable<AnotherFunction>(
            QStringLiteral("pulse"), 0, [](LoadableFunctions& library, AnotherFunction& table) {
                library.find(table.function, "pa_no_such_function");
            }, "nothing");
        QVERIFY(!missing);
    }
};

QTEST_GUILESS_MAIN(TestLoadableLibrary)
#include "tst_loadablelibrary.moc"
