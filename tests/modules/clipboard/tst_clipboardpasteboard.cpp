// The pasteboard's reads against owners on the private X server: text, files alone, a marker type,
// a text far past the history's limit and an owner that never answers. Reads happen off the main
// thread: a timer keeps firing while the owner keeps the reader waiting, and Qt's text fields do
// not ask an owner that never answers.
#include "ClipboardOwner.h"
#include "modules/clipboard/ClipboardStore.h"
#include "modules/clipboard/ClipboardWatcher.h"
#include "platform/Pasteboard.h"
#include "platform/X11ClipboardGate.h"
#include "platform/X11PasteboardReader.h"

#include <QClipboard>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <tuple>

using namespace zarn;
using namespace zarn::test;

namespace {

struct Read {
    std::optional<PasteboardContent> content;
    qint64 longestStallMs = 0;
};

// Reads the CLIPBOARD through `pasteboard` once its change count has moved past `before`, the
// main thread's longest stand-still measured meanwhile.
Read readOnce(QtPasteboard& pasteboard)
{
    Read read;
    QElapsedTimer sinceBeat;
    sinceBeat.start();
    QTimer beat;
    beat.setInterval(5);
    QObject::connect(&beat, &QTimer::timeout, [&] { read.longestStallMs = std::max(read.longestStallMs, sinceBeat.restart()); });
    beat.start();
    QObject context;
    pasteboard.read(ClipboardStore::kMaxUtf16, ClipboardWatcher::ignoredTypes(), &context,
                    [&](const PasteboardContent& content) { read.content = content; });
    // A read that never answers leaves `content` empty, which the callers check.
    std::ignore = QTest::qWaitFor([&] { return read.content.has_value(); }, 10000);
    read.longestStallMs = std::max(read.longestStallMs, sinceBeat.elapsed());
    return read;
}

} // namespace

class TestClipboardPasteboard : public QObject {
    Q_OBJECT

    QtPasteboard m_pasteboard;

    // Starts an owner with these arguments and waits until the pasteboard has seen it take over.
    std::unique_ptr<QProcess> owner(const QString& mode, const QStringList& arguments)
    {
        const qint64 before = m_pasteboard.changeCount();
        auto process = std::make_unique<QProcess>();
        process->start(QStringLiteral(CLIPBOARD_OWNER), QStringList{mode} + arguments);
        if (!process->waitForStarted(5000))
            return nullptr;
        if (!QTest::qWaitFor([&] { return process->readAllStandardOutput().contains("owned"); }, 10000))
            return nullptr;
        if (!QTest::qWaitFor([&] { return m_pasteboard.changeCount() > before; }, 5000))
            return nullptr;
        return process;
    }

private slots:
    void initTestCase() { QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb")); }

    void reads_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("tooLong");
        QTest::newRow("text") << "own" << QStringList{"Café crème ✓"} << "Café crème ✓" << false;
        // Files alone used to be recorded as the text "file:///…".
        QTest::newRow("files alone") << "own-files" << QStringList{"/etc/hostname"} << QString() << false;
        QTest::newRow("concealed") << "own" << QStringList{"hunter2", "org.nspasteboard.ConcealedType"} << QString()
                                   << false;
        // A 20 MB copy used to be fetched whole before the history refused it.
        QTest::newRow("20 MB") << "own-large" << QStringList{"20"} << QString() << true;
    }
    void reads()
    {
        QFETCH(QString, mode);
        QFETCH(QStringList, arguments);
        QFETCH(QString, text);
        QFETCH(bool, tooLong);
        auto process = owner(mode, arguments);
        QVERIFY(process);
        const Read read = readOnce(m_pasteboard);
        QVERIFY(read.content);
        QVERIFY2(!read.content->types.isEmpty(), "no types");
        QCOMPARE(read.content->text.value_or(QString()), text);
        QCOMPARE(read.content->text.has_value(), !text.isEmpty());
        QCOMPARE(read.content->tooLong, tooLong);
        // The text's bytes stop at the limit: never more than three bytes a unit the history takes.
        QVERIFY2(read.content->bytesRead <= X11PasteboardReader::byteCap(ClipboardStore::kMaxUtf16),
                 qPrintable(QString::number(read.content->bytesRead)));
        process->kill();
        process->waitForFinished(2000);
    }

    // Such an owner used to freeze the application for Qt's five-second clipboard time-out.
    void anOwnerThatNeverAnswersHoldsNothingUp()
    {
        auto process = owner(QStringLiteral("own-silent"), {QStringLiteral("never served")});
        QVERIFY(process);
        const Read read = readOnce(m_pasteboard);
        QVERIFY(read.content);
        QVERIFY(read.content->types.isEmpty());
        QVERIFY(!read.content->text);
        QVERIFY2(read.longestStallMs < 2500,
                 qPrintable(QStringLiteral("the main thread stood still for %1 ms").arg(read.longestStallMs)));
        // The next owner is read as usual.
        process->kill();
        process->waitForFinished(2000);
        auto next = owner(QStringLiteral("own"), {QStringLiteral("after the silence")});
        QVERIFY(next);
        QCOMPARE(readOnce(m_pasteboard).content->text.value_or(QString()), QStringLiteral("after the silence"));
        next->kill();
        next->waitForFinished(2000);
    }

    // Qt's text fields ask the clipboard's owner for its targets on the main thread as it changes,
    // waiting five seconds each for one that never answers: two fields stood the application still
    // for ten. Qt's clipboard now hears of an owner only once it answered, and of every one then.
    void textFieldsAskNothingOfASilentOwner()
    {
        QQmlEngine engine;
        QQmlComponent component(&engine);
        component.setData("import QtQuick\nColumn { TextInput { width: 200; height: 30 } TextInput { width: 200; height: 30 } }",
                          QUrl());
        std::unique_ptr<QQuickItem> column(qobject_cast<QQuickItem*>(component.create()));
        QVERIFY2(column, qPrintable(component.errorString()));
        QQuickWindow fields;
        fields.resize(200, 60);
        column->setParentItem(fields.contentItem());
        fields.show();
        QVERIFY(QTest::qWaitForWindowExposed(&fields));
        QClipboard* clipboard = QGuiApplication::clipboard();
        int heard = 0;
        connect(clipboard, &QClipboard::dataChanged, this, [&heard] { ++heard; });

        QElapsedTimer sinceBeat;
        qint64 longestStall = 0;
        QTimer beat;
        beat.setInterval(5);
        connect(&beat, &QTimer::timeout, [&] { longestStall = std::max(longestStall, sinceBeat.restart()); });
        const auto gate = X11ClipboardGate::shared();
        QVERIFY(gate);
        QSignalSpy probes(gate.get(), &X11ClipboardGate::ownerAnswered);
        sinceBeat.start();
        beat.start();
        auto silent = owner(QStringLiteral("own-silent"), {QStringLiteral("never served")});
        QVERIFY(silent);
        // Past the owner's probe, which has found it silent.
        QTRY_VERIFY_WITH_TIMEOUT(!probes.isEmpty() && !probes.last().first().toBool(), 10000);
        longestStall = std::max(longestStall, sinceBeat.elapsed());
        QVERIFY2(longestStall < 2500, qPrintable(QStringLiteral("the main thread stood still for %1 ms").arg(longestStall)));
        QCOMPARE(heard, 0);

        auto answering = owner(QStringLiteral("own"), {QStringLiteral("servi")});
        QVERIFY(answering);
        QTRY_COMPARE_WITH_TIMEOUT(heard, 1, 5000);
        QCOMPARE(clipboard->text(), QStringLiteral("servi"));
        for (auto* process : {silent.get(), answering.get()}) {
            process->kill();
            process->waitForFinished(2000);
        }
    }
};

int main(int argc, char** argv)
{
    QGuiApplication application(argc, argv);
    TestClipboardPasteboard test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_clipboardpasteboard.moc"
