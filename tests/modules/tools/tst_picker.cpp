// The colour picker on the private X server: the root painted with xsetroot, a click by xdotool
// puts its code on the CLIPBOARD; Escape cancels and leaves the clipboard alone. The grabs are
// released either way.
#include "modules/tools/ScreenToolKit.h"
#include "platform/ColorSampler.h"
#include "platform/Pasteboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>

#include <xcb/xcb.h>

using namespace zarn;

namespace {

// Waits for the program to end; one that can't start or crashes gives a negative code and so
// counts as a failure.
bool run(const QString& program, const QStringList& args)
{
    return QProcess::execute(program, args) == 0;
}

// Whether another client can grab the pointer now, that is, whether the picker let it go.
bool pointerIsFree()
{
    // A connection of its own makes the probe a different X client: a grab asked by the client
    // already holding the pointer would succeed and prove nothing.
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    auto* reply = xcb_grab_pointer_reply(
        c, xcb_grab_pointer(c, false, screen->root, 0, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC, XCB_NONE, XCB_NONE,
                            XCB_CURRENT_TIME),
        nullptr);
    const bool free = reply && reply->status == XCB_GRAB_STATUS_SUCCESS;
    std::free(reply);
    // After a success the probe itself holds the pointer, so it must let go before the test goes
    // on.
    xcb_ungrab_pointer(c, XCB_CURRENT_TIME);
    xcb_disconnect(c);
    return free;
}

} // namespace

class TestPicker : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("xsetroot")).isEmpty()
            || QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
            QSKIP("xsetroot or xdotool missing");
        // With the whole root in one colour, the later click needs no exact spot.
        QVERIFY(run(QStringLiteral("xsetroot"), {QStringLiteral("-solid"), QStringLiteral("#1E90FF")}));
    }

    void aClickCopiesTheColourAndEscapeCancels()
    {
        X11ColorSampler sampler;
        QtPasteboard pasteboard;
        DesktopScreenTools tools({.sampler = sampler, .pasteboard = pasteboard});
        QGuiApplication::clipboard()->setText(QStringLiteral("before"));

        // The outer optional tells whether the callback came, the inner one what it brought: a
        // cancel is an engaged outer holding an empty inner.
        std::optional<std::optional<QString>> answer;
        tools.pickColor([&answer](std::optional<QString> code) { answer = code; });
        // Checked without waiting: sampling and the grab must be in place once pickColor returns,
        // or the keys sent next could go elsewhere.
        QVERIFY(sampler.isSampling());
        QVERIFY(!pointerIsFree());
        QVERIFY(run(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("Escape")}));
        QTRY_VERIFY_WITH_TIMEOUT(answer.has_value(), 5000);
        QCOMPARE(*answer, std::nullopt);
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("before"));
        QVERIFY(pointerIsFree());

        // The cancel left the outer optional engaged; without this reset the next wait would pass
        // at once on the old answer.
        answer.reset();
        tools.pickColor([&answer](std::optional<QString> code) { answer = code; });
        QVERIFY(run(QStringLiteral("xdotool"), {QStringLiteral("mousemove"), QStringLiteral("40"),
                                                QStringLiteral("40"), QStringLiteral("click"), QStringLiteral("1")}));
        QTRY_VERIFY_WITH_TIMEOUT(answer.has_value(), 5000);
        QCOMPARE(*answer, std::optional(QStringLiteral("#1E90FF")));
        QTRY_COMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("#1E90FF"));
        // A finished pick must release the pointer just as the cancelled one did.
        QVERIFY(pointerIsFree());
    }
};

QTEST_MAIN(TestPicker)
#include "tst_picker.moc"
