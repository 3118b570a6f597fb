// The pointer and drag layers against a real X server: xdotool drives the pointer, and a copy of
// this program started with "--drag" plays the application a file or a text is dragged from, the
// drag begun in its window by a press and a move.
#include "panel/EdgeTriggerController.h"
#include "panel/FileDragMonitor.h"
#include "platform/Clock.h"
#include "platform/Screens.h"
#include "platform/X11Connection.h"
#include "platform/X11DragSelection.h"
#include "platform/X11PointerMonitor.h"
#include "support/TestDefaults.h"

#include <QDrag>
#include <QEventLoop>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QMouseEvent>
#include <QProcess>
#include <QStyleHints>
#include <QScopeGuard>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <QWindow>

#include <cstdio>
#include <cstdlib>

using namespace zarn;

namespace {
void xdotool(const QStringList& arguments)
{
    QProcess process;
    process.start(QStringLiteral("xdotool"), arguments);
    QVERIFY(process.waitForFinished(5000));
    QCOMPARE(process.exitCode(), 0);
}

class NoIndicator final : public EdgeIndicatorSurface {
public:
    void setIndicatorState(EdgeIndicatorState) override {}
    void setIndicatorPanelScreen(std::optional<QRectF>) override {}
    void setIndicatorAppeared(bool) override {}
};

// The window a drag is begun in, as a user begins one: the button pressed in it, then the pointer
// moved past the drag distance. The drag's time is then the move's, which the source compares with
// the time of every request for its data.
class DragSourceWindow final : public QWindow {
public:
    explicit DragSourceWindow(QMimeData* data) : m_data(data) {}

protected:
    void mousePressEvent(QMouseEvent* event) override
    {
        m_pressedAt = event->position().toPoint();
        m_pressed = true;
    }
    void mouseMoveEvent(QMouseEvent* event) override
    {
        if (!m_pressed || m_dragging
            || (event->position().toPoint() - m_pressedAt).manhattanLength() < QGuiApplication::styleHints()->startDragDistance())
            return;
        m_dragging = true;
        auto* drag = new QDrag(this);
        drag->setMimeData(m_data);
        std::puts("dragging");
        std::fflush(stdout);
        drag->exec(Qt::CopyAction);
        QCoreApplication::quit();
    }

private:
    QMimeData* m_data;
    QPoint m_pressedAt;
    bool m_pressed = false;
    bool m_dragging = false;
};

// The helper: offers what a drag of `kind` carries through a real drag begun in its window, at
// 250,250 and 100 points wide, until the button is released. Says "shown" once the window is on
// screen. Qt publishes an "XdndTypeList" when a drag offers more than three types, as browsers do.
int runDragHelper(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    auto* data = new QMimeData;
    const QByteArray kind = argv[2];
    const auto asBrowserDoes = [data](const QString& address) {
        data->setUrls({QUrl(address)});
        data->setText(address);
        data->setHtml(QStringLiteral("<a href=\"%1\">lien</a>").arg(address));
        data->setData(QStringLiteral("text/x-moz-url"), address.toUtf8());
        data->setData(QStringLiteral("text/_moz_htmlcontext"), QByteArray());
        data->setData(QStringLiteral("text/_moz_htmlinfo"), QByteArray("0,0"));
    };
    if (kind == "file") {
        data->setUrls({QUrl::fromLocalFile(QStringLiteral("/etc/hostname"))});
    } else if (kind == "listed file") {
        asBrowserDoes(QUrl::fromLocalFile(QStringLiteral("/etc/hostname")).toString());
    } else if (kind == "link") {
        asBrowserDoes(QStringLiteral("https://example.org/page"));
    } else if (kind == "image") {
        asBrowserDoes(QStringLiteral("https://example.org/photo.png"));
        QImage image(4, 4, QImage::Format_RGB32);
        image.fill(Qt::red);
        data->setImageData(image);
    } else {
        data->setText(QStringLiteral("quelques mots"));
    }
    DragSourceWindow window(data);
    window.setFlags(Qt::Window | Qt::FramelessWindowHint);
    window.setGeometry(250, 250, 100, 100);
    window.show();
    QTimer shown;
    QObject::connect(&shown, &QTimer::timeout, &window, [&] {
        if (!window.isExposed())
            return;
        shown.stop();
        std::puts("shown");
        std::fflush(stdout);
    });
    shown.start(20);
    return app.exec();
}

// Waits for the helper to say `line`.
bool helperSays(QProcess& helper, const QByteArray& line)
{
    return QTest::qWaitFor([&] {
        while (helper.canReadLine())
            if (helper.readLine().trimmed() == line)
                return true;
        return false;
    }, 10000);
}
} // namespace

class X11Test : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void eventsReadOutsideDispatchingAreHandedOut_data();
    void eventsReadOutsideDispatchingAreHandedOut();
    void pushAgainstTheBottomEdge();
    void fileDragIsSeenTextDragIsNot_data();
    void fileDragIsSeenTextDragIsNot();

private:
    std::unique_ptr<X11Connection> m_x;
    std::unique_ptr<QtScreenSource> m_screens;
};

void X11Test::initTestCase()
{
    m_x = std::make_unique<X11Connection>();
    QVERIFY2(m_x->isValid(), "needs an X server");
    m_screens = std::make_unique<QtScreenSource>();
}

void X11Test::eventsReadOutsideDispatchingAreHandedOut_data()
{
    QTest::addColumn<bool>("lookAhead");
    // xcb keeps the events that came before an answer in its own queue.
    QTest::newRow("read with an answer") << false;
    // The pointer monitor asks whether the reader is behind before it queries the pointer.
    QTest::newRow("looked ahead at") << true;
}

// An event already off the socket never makes it readable again: it used to wait for the next
// traffic on the connection (with the pointer still, a push against the edge went unseen).
void X11Test::eventsReadOutsideDispatchingAreHandedOut()
{
    QFETCH(bool, lookAhead);
    xcb_connection_t* c = m_x->get();
    const xcb_window_t window = xcb_generate_id(c);
    const uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_create_window(c, XCB_COPY_FROM_PARENT, window, m_x->root(), 0, 0, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY,
                      XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, &mask);
    const auto destroy = qScopeGuard([&] {
        xcb_destroy_window(c, window);
        m_x->flush();
    });
    int changes = 0;
    QEventLoop loop;
    const int subscription = m_x->subscribe([&](const xcb_generic_event_t* event) {
        if ((event->response_type & 0x7f) == XCB_PROPERTY_NOTIFY
            && reinterpret_cast<const xcb_property_notify_event_t*>(event)->window == window) {
            ++changes;
            loop.quit();
        }
    });
    const auto unsubscribe = qScopeGuard([&] { m_x->unsubscribe(subscription); });
    m_x->flush();
    QCoreApplication::processEvents();

    // Another client changes a property; the change's event is written to us before the answer to
    // a request we send after it, so reading that answer takes the event off the socket.
    xcb_connection_t* other = xcb_connect(nullptr, nullptr);
    const auto disconnect = qScopeGuard([&] { xcb_disconnect(other); });
    QVERIFY(!xcb_connection_has_error(other));
    xcb_change_property(other, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8, 4, "name");
    std::free(xcb_get_input_focus_reply(other, xcb_get_input_focus(other), nullptr));
    std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
    if (lookAhead)
        QVERIFY(m_x->moreEventsQueued());
    // A loop that sleeps, as the application's does (processing events by hand never waits).
    QTimer::singleShot(3000, &loop, &QEventLoop::quit);
    loop.exec();
    QCOMPARE(changes, 1);
}

void X11Test::pushAgainstTheBottomEdge()
{
    X11PointerMonitor monitor(*m_x, [this] { return m_screens->mainScreenGeometry(); });
    QVERIFY(monitor.isAvailable());
    ManualClock clock;
    test::TestDefaults defaults;
    NoIndicator indicator;
    EdgeTriggerController trigger({clock, *defaults, *m_screens, monitor, indicator,
                                   [&] { return monitor.location().value_or(QPointF(-1, -1)); }});
    trigger.trace = nullptr;
    QStringList events;
    trigger.onPointerEntered = [&](QRectF) { events << "entered"; };
    trigger.onPointerPushed = [&](QRectF) { events << "pushed"; };
    trigger.onPointerExited = [&] { events << "exited"; };
    xdotool({"mousemove", "960", "500"});
    trigger.start();

    // An absolute move warps the pointer and makes no device event; the relative ones are what a
    // mouse sends.
    const QRectF main = m_screens->mainScreenGeometry();
    xdotool({"mousemove", QString::number(int(main.width() / 2)), QString::number(int(main.height()) - 3)});
    xdotool({"mousemove_relative", "0", "2"});
    QTRY_COMPARE(events, QStringList{"entered"});
    const QPointF pinned = *monitor.location();
    // Pinned at the edge, the pointer no longer moves, but raw motion still reports the pushes.
    xdotool({"mousemove_relative", "0", "5"});
    xdotool({"mousemove_relative", "0", "5"});
    QTRY_COMPARE(events, (QStringList{"entered", "pushed"}));
    QCOMPARE(*monitor.location(), pinned);
    xdotool({"mousemove_relative", "--", "0", "-300"});
    QTRY_COMPARE(events, (QStringList{"entered", "pushed", "exited"}));
    trigger.stop();
}

void X11Test::fileDragIsSeenTextDragIsNot_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("file") << "file" << QStringList{"enter", "leave"};
    QTest::newRow("file with a type list") << "listed file" << QStringList{"enter", "leave"};
    // A browser lists "text/uri-list" for a link or an image too: such drags opened the panel for a
    // drop it then refused.
    QTest::newRow("link") << "link" << QStringList{};
    QTest::newRow("image") << "image" << QStringList{};
    QTest::newRow("text") << "text" << QStringList{};
}

void X11Test::fileDragIsSeenTextDragIsNot()
{
    QFETCH(QString, kind);
    QFETCH(QStringList, expected);
    X11PointerMonitor monitor(*m_x, [this] { return m_screens->mainScreenGeometry(); });
    X11DragSelection pasteboard(*m_x);
    QVERIFY(pasteboard.isAvailable());
    SystemClock clock;
    test::TestDefaults defaults;
    FileDragMonitor drags({clock, *defaults, *m_screens, monitor, pasteboard});
    QStringList events;
    drags.onEnterEdge = [&](QRectF) { events << "enter"; };
    drags.onLeaveEdge = [&] { events << "leave"; };
    monitor.start(FileDragMonitor::kMask, [&](const PointerEvent& event) { drags.handleEvent(event); });

    QProcess helper;
    helper.start(QCoreApplication::applicationFilePath(), {"--drag", kind});
    const auto stopHelper = qScopeGuard([&] {
        if (!helper.waitForFinished(5000))
            helper.kill();
    });
    QVERIFY(helperSays(helper, "shown"));
    // Pressed in the helper's window, then moved: the drag begins there.
    xdotool({"mousemove", "300", "300"});
    QTest::qWait(100); // let the move arrive before the press
    const qint64 before = pasteboard.changeCount();
    xdotool({"mousedown", "1"});
    QTest::qWait(100);
    xdotool({"mousemove_relative", "0", "30"});
    QVERIFY(helperSays(helper, "dragging"));
    QTRY_VERIFY(pasteboard.changeCount() > before);
    QTRY_VERIFY(pasteboard.offersFiles().has_value());
    const bool files = kind.endsWith("file");
    QCOMPARE(*pasteboard.offersFiles(), files);

    const QRectF main = m_screens->mainScreenGeometry();
    for (int y = 300; y <= int(main.height()) - 20; y += 150) {
        xdotool({"mousemove_relative", "0", "150"});
        QTest::qWait(30);
    }
    if (files)
        QTRY_COMPARE(events, QStringList{"enter"});
    else
        QTest::qWait(200);
    xdotool({"mouseup", "1"});
    QTRY_COMPARE(events, expected);
    monitor.stop();
}

int main(int argc, char** argv)
{
    if (argc > 2 && qstrcmp(argv[1], "--drag") == 0)
        return runDragHelper(argc, argv);
    QGuiApplication app(argc, argv);
    X11Test test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_x11.moc"
