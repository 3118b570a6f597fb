#include "platform/X11Connection.h"
#include "platform/XcbReply.h"
#include "platform/tray/TrayMenuWindow.h"
#include "platform/tray/XEmbedTrayIcon.h"
#include "support/RunApart.h"
#include "support/Screenshots.h"

#include <QAbstractNativeEventFilter>
#include <QDir>
#include <QGuiApplication>
#include <QPainter>
#include <QPalette>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QScreen>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QStyleHints>
#include <QTest>
#include <QWindow>

#include <xcb/xcb.h>

#include <cstring>
#include <optional>

using namespace zarn;

namespace {
const QString kNoTray = QStringLiteral("aucune zone de notification sur cet écran");

// The menu the application shows, with the start-up entry disabled as in a copy that is not
// installed. Rows: 0 header (disabled), 1 separator, 2 open, 3 welcome, 4 position ›, 5 language ›,
// 6 start-up (disabled), 7 updates, 8 separator, 9 quit.
QList<TrayMenuItem> appMenu()
{
    QList<TrayMenuItem> languages{
        {.title = QStringLiteral("Automatique (la langue du système)"), .checkable = true},
        TrayMenuItem::separator()};
    for (const char* name : {"Deutsch", "English", "Español", "Français", "Italiano", "Nederlands",
             "Polski", "Português"})
        languages.append({.title = QString::fromUtf8(name),
            .checkable = true,
            .checked = !std::strcmp(name, "Français")});
    return {
        {.title = QStringLiteral("Zarn+"),
            .subtitle = QStringLiteral("Version 1.2"),
            .enabled = false},
        TrayMenuItem::separator(),
        {.title = QStringLiteral("Ouvrir Zarn+"),
            .subtitle = QStringLiteral("Alt+Espace, ou le curseur contre le bord bas")},
        {.title = QStringLiteral("Bienvenue et autorisations…")},
        {.title = QStringLiteral("Position"),
            .children = {{.title = QStringLiteral("En bas"), .checkable = true, .checked = true},
                {.title = QStringLiteral("En haut"), .checkable = true}}},
        {.title = QStringLiteral("Langue"), .children = languages},
        {.title = QStringLiteral("Ouvrir au démarrage"),
            .subtitle = QStringLiteral("Depuis une copie installée seulement"),
            .enabled = false,
            .checkable = true},
        {.title = QStringLiteral("Rechercher les mises à jour…")},
        TrayMenuItem::separator(),
        {.title = QStringLiteral("Quitter Zarn+"), .shortcut = QStringLiteral("Ctrl+Q")},
    };
}

// Entries as text, to compare menus.
QStringList describe(const QList<TrayMenuItem>& items)
{
    QStringList lines;
    for (const TrayMenuItem& item : items)
        lines << (item.kind == TrayMenuItem::Kind::Separator
                ? QStringLiteral("—")
                : item.title + (item.checked ? QStringLiteral(" ✓") : QString())
                    + (item.enabled ? QString() : QStringLiteral(" (off)"))
                    + QStringLiteral(" [%1]").arg(describe(item.children).join(u'|')));
    return lines;
}

xcb_atom_t intern(xcb_connection_t* c, const char* name)
{
    XcbReply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
        c, xcb_intern_atom(c, 0, uint16_t(std::strlen(name)), name), nullptr));
    return reply ? reply->atom : XCB_NONE;
}

bool windowExists(xcb_connection_t* c, xcb_window_t window)
{
    return XcbReply<xcb_get_window_attributes_reply_t>(
               xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, window), nullptr))
        != nullptr;
}

struct DockRequest {
    xcb_window_t addressedTo = XCB_NONE;
    uint32_t opcode = 0;
    xcb_window_t window = XCB_NONE;
};

// A system tray's manager on a connection of its own, doing what panels do: it takes the selection,
// announces itself, answers dock requests by reparenting the icon into a socket of its panel.
class FakeTray {
public:
    FakeTray()
        : m_c(xcb_connect(nullptr, nullptr))
    {
        m_screen = xcb_setup_roots_iterator(xcb_get_setup(m_c)).data;
        m_selection = intern(m_c, "_NET_SYSTEM_TRAY_S0");
        m_opcode = intern(m_c, "_NET_SYSTEM_TRAY_OPCODE");
    }
    ~FakeTray()
    {
        if (m_c)
            xcb_disconnect(m_c);
    }

    // A 32-bit visual of the screen, for a tray that draws its icons with alpha.
    std::optional<xcb_visualid_t> argbVisual() const
    {
        for (auto depths = xcb_screen_allowed_depths_iterator(m_screen); depths.rem;
             xcb_depth_next(&depths))
            if (depths.data->depth == 32 && depths.data->visuals_len > 0)
                return xcb_depth_visuals(depths.data)->visual_id;
        return std::nullopt;
    }

    bool start(std::optional<xcb_visualid_t> visual = std::nullopt)
    {
        m_manager = xcb_generate_id(m_c);
        xcb_create_window(m_c, XCB_COPY_FROM_PARENT, m_manager, m_screen->root, -1, -1, 1, 1, 0,
            XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
        if (visual)
            xcb_change_property(m_c, XCB_PROP_MODE_REPLACE, m_manager,
                intern(m_c, "_NET_SYSTEM_TRAY_VISUAL"), XCB_ATOM_VISUALID, 32, 1, &*visual);
        xcb_set_selection_owner(m_c, m_manager, m_selection, XCB_CURRENT_TIME);
        XcbReply<xcb_get_selection_owner_reply_t> owner(
            xcb_get_selection_owner_reply(m_c, xcb_get_selection_owner(m_c, m_selection), nullptr));
        if (!owner || owner->owner != m_manager)
            return false;
        xcb_client_message_event_t announce = {};
        announce.response_type = XCB_CLIENT_MESSAGE;
        announce.format = 32;
        announce.window = m_screen->root;
        announce.type = intern(m_c, "MANAGER");
        announce.data.data32[0] = XCB_CURRENT_TIME;
        announce.data.data32[1] = m_selection;
        announce.data.data32[2] = m_manager;
        xcb_send_event(m_c, false, m_screen->root, XCB_EVENT_MASK_STRUCTURE_NOTIFY,
            reinterpret_cast<const char*>(&announce));
        xcb_flush(m_c);
        return true;
    }

    // Reads what has arrived; true once a dock request is waiting.
    bool hasRequest()
    {
        while (xcb_generic_event_t* event = xcb_poll_for_event(m_c)) {
            const auto* message = reinterpret_cast<const xcb_client_message_event_t*>(event);
            if ((event->response_type & 0x7f) == XCB_CLIENT_MESSAGE && message->type == m_opcode)
                m_requests.append(
                    {message->window, message->data.data32[1], message->data.data32[2]});
            std::free(event);
        }
        return !m_requests.isEmpty();
    }
    DockRequest takeRequest() { return m_requests.takeFirst(); }

    // The socket's own colour, a dark blue-grey (the screen's 24-bit true colour).
    static constexpr uint32_t kSocketPixel = 0x283848;

    // Puts the icon into a 24×24 socket of a panel at the bottom-right of the screen.
    void embed(xcb_window_t icon)
    {
        const uint32_t panelValues[] = {m_screen->black_pixel, 1};
        m_panel = xcb_generate_id(m_c);
        xcb_create_window(m_c, XCB_COPY_FROM_PARENT, m_panel, m_screen->root,
            m_screen->width_in_pixels - 100, m_screen->height_in_pixels - 30, 100, 30, 0,
            XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT,
            XCB_CW_BACK_PIXEL | XCB_CW_OVERRIDE_REDIRECT, panelValues);
        m_socket = xcb_generate_id(m_c);
        const uint32_t socketValues[] = {kSocketPixel};
        xcb_create_window(m_c, XCB_COPY_FROM_PARENT, m_socket, m_panel, 70, 3, 24, 24, 0,
            XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT, XCB_CW_BACK_PIXEL, socketValues);
        xcb_map_window(m_c, m_socket);
        xcb_map_window(m_c, m_panel);
        // Given back to the root should the tray's connection close.
        xcb_change_save_set(m_c, XCB_SET_MODE_INSERT, icon);
        xcb_reparent_window(m_c, icon, m_socket, 0, 0);
        const uint32_t size[] = {24, 24};
        xcb_configure_window(m_c, icon, XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT, size);
        xcb_map_window(m_c, icon);
        m_icon = icon;
        xcb_flush(m_c);
    }

    // Returns once the server has handled every request of the tray's.
    void sync() { std::free(xcb_get_input_focus_reply(m_c, xcb_get_input_focus(m_c), nullptr)); }

    QRect socketGeometry() const
    {
        return {m_screen->width_in_pixels - 100 + 70, m_screen->height_in_pixels - 30 + 3, 24, 24};
    }

    enum class Leaving { BeforeEmbedding, GivingBack, TakingTheIcon, Disconnecting };
    void leave(Leaving how)
    {
        switch (how) {
        case Leaving::GivingBack:
            xcb_reparent_window(m_c, m_icon, m_screen->root, 0, 0);
            [[fallthrough]];
        case Leaving::BeforeEmbedding:
        case Leaving::TakingTheIcon:
            // Destroying the panel destroys the socket, and whatever is still in it.
            if (m_panel)
                xcb_destroy_window(m_c, m_panel);
            xcb_destroy_window(m_c, m_manager);
            xcb_flush(m_c);
            break;
        case Leaving::Disconnecting:
            xcb_disconnect(m_c);
            m_c = nullptr;
            break;
        }
    }

    xcb_window_t manager() const { return m_manager; }

private:
    xcb_connection_t* m_c;
    xcb_screen_t* m_screen = nullptr;
    xcb_atom_t m_selection = XCB_NONE, m_opcode = XCB_NONE;
    xcb_window_t m_manager = XCB_NONE, m_panel = XCB_NONE, m_socket = XCB_NONE, m_icon = XCB_NONE;
    QList<DockRequest> m_requests;
};

// Whether Qt's own connection has handled the mapping of a window.
class QtSeesMapping final : public QAbstractNativeEventFilter {
public:
    explicit QtSeesMapping(xcb_window_t window)
        : m_window(window)
    {
        qGuiApp->installNativeEventFilter(this);
    }
    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override
    {
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        if (type == "xcb_generic_event_t" && (event->response_type & 0x7f) == XCB_MAP_NOTIFY
            && reinterpret_cast<const xcb_map_notify_event_t*>(event)->window == m_window)
            mapped = true;
        return false;
    }
    bool mapped = false;

private:
    xcb_window_t m_window;
};

xcb_window_t windowId(XEmbedTrayIcon& icon)
{
    return icon.iconWindow() ? xcb_window_t(icon.iconWindow()->winId()) : XCB_NONE;
}

QImage grabScreen(const QRect& area)
{
    return QGuiApplication::primaryScreen()
        ->grabWindow(0, area.x(), area.y(), area.width(), area.height())
        .toImage();
}

bool near(QColor a, QColor b)
{
    return qAbs(a.red() - b.red()) < 12 && qAbs(a.green() - b.green()) < 12
        && qAbs(a.blue() - b.blue()) < 12;
}
} // namespace

Q_DECLARE_METATYPE(FakeTray::Leaving)

// The icon docked in a system tray played by the test on a connection of its own, and its menu
// window driven with the keyboard and the mouse.
class TestXEmbedTrayIcon : public QObject {
    Q_OBJECT
private:
    X11Connection m_x11;
    xcb_connection_t* m_c = nullptr;

    // Shows the icon and docks it into a tray that is already there.
    bool dockInto(FakeTray& tray, XEmbedTrayIcon& icon)
    {
        icon.show();
        if (!QTest::qWaitFor([&] { return tray.hasRequest(); }))
            return false;
        tray.embed(tray.takeRequest().window);
        return QTest::qWaitFor([&] { return icon.isShown(); });
    }

    // Opens the menu with a press on the docked icon.
    TrayMenuWindow* openByClick(XEmbedTrayIcon& icon)
    {
        QWindow* window = icon.iconWindow();
        if (!window || !QTest::qWaitForWindowExposed(window))
            return nullptr;
        QTest::mouseClick(window, Qt::LeftButton, {}, QPoint(12, 12));
        TrayMenuWindow* menu = icon.menuWindow();
        return menu && QTest::qWaitForWindowExposed(menu) ? menu : nullptr;
    }

private slots:
    void initTestCase()
    {
        QVERIFY2(QGuiApplication::platformName() == QLatin1String("xcb"), "runs on an X server");
        QVERIFY(m_x11.isValid());
        m_c = m_x11.get();
    }

    // The icon's window was shown only after the tray had mapped it, and Qt said so each time the
    // icon docked: "QXcbWindow::setNetWmStateOnUnmappedWindow() called on mapped window".
    void init() { QTest::failOnWarning(QRegularExpression(QStringLiteral("called on mapped window"))); }

    // What the tray receives and reads, and what the icon reports before and after it is taken.
    void docksIntoTheTray_data()
    {
        QTest::addColumn<bool>("translucent");
        QTest::newRow("opaque tray") << false;
        QTest::newRow("tray drawing with alpha") << true;
    }
    void docksIntoTheTray()
    {
        QFETCH(bool, translucent);
        FakeTray tray;
        const std::optional<xcb_visualid_t> visual = translucent ? tray.argbVisual() : std::nullopt;
        if (translucent && !visual)
            QSKIP("the X server offers no 32-bit visual");
        QVERIFY(tray.start(visual));

        XEmbedTrayIcon icon(m_x11);
        QImage picture(64, 32, QImage::Format_ARGB32);
        picture.fill(Qt::red);
        icon.setIcon(picture);
        icon.setToolTip(QStringLiteral("Zarn+"));
        QSignalSpy shownChanged(&icon, &XEmbedTrayIcon::shownChanged);
        QVERIFY(!icon.isShown());
        QCOMPARE(icon.problem(), QString());

        icon.show();
        QTRY_VERIFY(tray.hasRequest());
        const DockRequest request = tray.takeRequest();
        QCOMPARE(request.addressedTo, tray.manager());
        QCOMPARE(request.opcode, 0u);
        QCOMPARE(request.window, windowId(icon));
        QCOMPARE(icon.iconWindow()->title(), QStringLiteral("Zarn+"));
        QCOMPARE(icon.iconWindow()->format().alphaBufferSize() > 0, translucent);
        XcbReply<xcb_get_geometry_reply_t> geometry(
            xcb_get_geometry_reply(m_c, xcb_get_geometry(m_c, request.window), nullptr));
        QVERIFY(geometry);
        QCOMPARE(geometry->depth, uint8_t(translucent ? 32 : 24));

        // The tray maps the window according to its XEmbed info: version 0, mapped.
        const xcb_atom_t infoAtom = intern(m_c, "_XEMBED_INFO");
        XcbReply<xcb_get_property_reply_t> info(xcb_get_property_reply(m_c,
            xcb_get_property(m_c, false, request.window, infoAtom, XCB_GET_PROPERTY_TYPE_ANY, 0, 2),
            nullptr));
        QVERIFY(info);
        QCOMPARE(info->format, uint8_t(32));
        QCOMPARE(xcb_get_property_value_length(info.get()), 8);
        const auto* words = static_cast<const uint32_t*>(xcb_get_property_value(info.get()));
        QCOMPARE(words[0], 0u);
        QVERIFY(words[1] & 1u);

        // Asked, not yet taken: not shown, and nothing wrong either.
        QVERIFY(!icon.isShown());
        QCOMPARE(icon.problem(), QString());

        tray.embed(request.window);
        QTRY_VERIFY(icon.isShown());
        QCOMPARE(icon.problem(), QString());
        QCOMPARE(shownChanged.count(), 1);

        // The tray's size, the oblong picture kept in proportion: red across the middle, the
        // tray's background above and below it.
        QTRY_COMPARE(icon.iconWindow()->size(), QSize(24, 24));
        const QRect socket = tray.socketGeometry();
        QTRY_VERIFY(grabScreen(socket).pixelColor(12, 12) == QColor(Qt::red));
        const QImage shot = grabScreen(socket);
        QCOMPARE(shot.pixelColor(12, 2) == QColor(Qt::red), false);
        QCOMPARE(shot.pixelColor(12, 21) == QColor(Qt::red), false);
        QCOMPARE(shot.pixelColor(1, 12), QColor(Qt::red));
        // A window without alpha hides the tray: above and below the picture it shows the tray's
        // own colour, where it showed the desktop's light window colour.
        if (!translucent)
            QTRY_VERIFY2(near(grabScreen(socket).pixelColor(12, 2), QColor::fromRgb(FakeTray::kSocketPixel)),
                qPrintable(grabScreen(socket).pixelColor(12, 2).name()));

        picture.fill(Qt::blue);
        icon.setIcon(picture);
        QTRY_COMPARE(grabScreen(socket).pixelColor(12, 12), QColor(Qt::blue));
    }

    // A real tray, trayer, whose GTK socket sizes the icon from the window's own hints: without a
    // minimum size the icon got one pixel of width there.
    void aRealTrayTakesTheIcon()
    {
        const QString trayer = QStandardPaths::findExecutable(QStringLiteral("trayer"));
        QVERIFY2(!trayer.isEmpty(), "trayer, one of the tests' packages, is not installed");
        QProcess tray;
        tray.setProgram(trayer);
        tray.setArguments({QStringLiteral("--edge"), QStringLiteral("top"), QStringLiteral("--align"),
                           QStringLiteral("right"), QStringLiteral("--widthtype"), QStringLiteral("request"),
                           QStringLiteral("--height"), QStringLiteral("24")});
        tray.setStandardOutputFile(QProcess::nullDevice());
        tray.setStandardErrorFile(QProcess::nullDevice());
        tray.start(QIODevice::NotOpen);
        QVERIFY(tray.waitForStarted());
        const auto stop = qScopeGuard([&] { zarn::test::stopProcess(tray); });

        XEmbedTrayIcon icon(m_x11);
        QImage picture(32, 32, QImage::Format_ARGB32);
        picture.fill(Qt::red);
        icon.setIcon(picture);
        // Whether trayer is up already or announces itself later.
        icon.show();
        QTRY_VERIFY_WITH_TIMEOUT(icon.isShown(), 10000);
        const auto size = [&] {
            XcbReply<xcb_get_geometry_reply_t> geometry(
                xcb_get_geometry_reply(m_c, xcb_get_geometry(m_c, windowId(icon)), nullptr));
            return geometry ? QSize(geometry->width, geometry->height) : QSize();
        };
        QTRY_VERIFY2(size().width() >= 22 && size().height() >= 22,
                     qPrintable(QStringLiteral("%1×%2").arg(size().width()).arg(size().height())));
        icon.hide();
        QVERIFY(!icon.isShown());
    }

    // The tray maps the window right after taking it. However late our own connection reads that
    // (here, during a request of its own, after which no notifier sees what it read), the window
    // is shown before Qt's connection handles the mapping: shown after, it drew Qt's warning.
    void showsItsWindowBeforeTheTrayMapsIt()
    {
        FakeTray tray;
        QVERIFY(tray.start());
        XEmbedTrayIcon icon(m_x11);
        icon.show();
        QTRY_VERIFY(tray.hasRequest());
        const xcb_window_t window = tray.takeRequest().window;
        QtSeesMapping qt(window);
        tray.embed(window);
        tray.sync();
        std::free(xcb_get_input_focus_reply(m_c, xcb_get_input_focus(m_c), nullptr));
        QTRY_VERIFY(qt.mapped);
        m_x11.dispatchPending();
        QVERIFY(icon.isShown());
        QVERIFY(icon.iconWindow()->isVisible());
    }

    void waitsForATrayToAppear()
    {
        XEmbedTrayIcon icon(m_x11);
        QSignalSpy shownChanged(&icon, &XEmbedTrayIcon::shownChanged);
        icon.show();
        QVERIFY(!icon.isShown());
        QCOMPARE(icon.problem(), kNoTray);
        QCOMPARE(shownChanged.count(), 1);

        FakeTray tray;
        QVERIFY(tray.start());
        QTRY_VERIFY(tray.hasRequest());
        const DockRequest request = tray.takeRequest();
        QCOMPARE(request.window, windowId(icon));
        QCOMPARE(icon.problem(), QString());
        tray.embed(request.window);
        QTRY_VERIFY(icon.isShown());
        QCOMPARE(icon.problem(), QString());
    }

    // However the tray goes, the icon is no longer shown, leaves no window behind on the desktop,
    // and docks into the next tray.
    void followsTheTrayAway_data()
    {
        QTest::addColumn<FakeTray::Leaving>("how");
        QTest::newRow("before taking the icon") << FakeTray::Leaving::BeforeEmbedding;
        QTest::newRow("giving the icon back") << FakeTray::Leaving::GivingBack;
        QTest::newRow("destroying the icon with its panel") << FakeTray::Leaving::TakingTheIcon;
        QTest::newRow("its connection closing") << FakeTray::Leaving::Disconnecting;
    }
    void followsTheTrayAway()
    {
        QFETCH(FakeTray::Leaving, how);
        XEmbedTrayIcon icon(m_x11);
        auto first = std::make_unique<FakeTray>();
        QVERIFY(first->start());
        icon.show();
        QTRY_VERIFY(first->hasRequest());
        const xcb_window_t firstWindow = first->takeRequest().window;
        if (how != FakeTray::Leaving::BeforeEmbedding) {
            first->embed(firstWindow);
            QTRY_VERIFY(icon.isShown());
        }
        QSignalSpy shownChanged(&icon, &XEmbedTrayIcon::shownChanged);

        first->leave(how);
        QTRY_COMPARE(icon.problem(), kNoTray);
        QVERIFY(!icon.isShown());
        QVERIFY(shownChanged.count() >= 1);
        // A window given back to the root would otherwise sit at the desktop's corner.
        QTRY_VERIFY(!windowExists(m_c, firstWindow));

        FakeTray second;
        QVERIFY(second.start());
        QTRY_VERIFY(second.hasRequest());
        const DockRequest request = second.takeRequest();
        QCOMPARE(request.addressedTo, second.manager());
        QCOMPARE(request.window, windowId(icon));
        second.embed(request.window);
        QTRY_VERIFY(icon.isShown());
        QCOMPARE(icon.problem(), QString());
    }

    // A restarted tray may get the window id of the one before it: that one's destruction, still
    // on its way, used to undock the icon from the new tray.
    void aTrayRestartingUnderTheSameWindowId()
    {
        auto before = std::make_unique<FakeTray>();
        QVERIFY(before->start());
        const xcb_window_t oldManager = before->manager();
        {
            XEmbedTrayIcon watching(m_x11);
            QVERIFY(dockInto(*before, watching));
        }
        before->leave(FakeTray::Leaving::Disconnecting);
        FakeTray restarted;
        QVERIFY(restarted.start());
        if (restarted.manager() != oldManager)
            QSKIP("the X server gave the restarted tray another window id");

        XEmbedTrayIcon icon(m_x11);
        QVERIFY(dockInto(restarted, icon));
        // Let the old destruction arrive.
        QVERIFY(windowExists(m_c, restarted.manager()));
        QCoreApplication::processEvents();
        QVERIFY(icon.isShown());
        QVERIFY(!restarted.hasRequest());
    }

    // An announcement read late, from a tray that had gone since, made the icon leave the tray it
    // had docked in and ask that same tray again: a tray that took only the first request showed
    // nothing.
    void aLateAnnouncementOfAGoneTrayChangesNothing()
    {
        FakeTray tray;
        QVERIFY(tray.start());
        XEmbedTrayIcon icon(m_x11);
        QVERIFY(dockInto(tray, icon));
        const xcb_window_t docked = windowId(icon);

        xcb_client_message_event_t announce = {};
        announce.response_type = XCB_CLIENT_MESSAGE;
        announce.format = 32;
        announce.window = m_x11.root();
        announce.type = intern(m_c, "MANAGER");
        announce.data.data32[0] = XCB_CURRENT_TIME;
        announce.data.data32[1] = intern(m_c, "_NET_SYSTEM_TRAY_S0");
        // A window that holds no selection, as a gone tray's.
        announce.data.data32[2] = xcb_generate_id(m_c);
        xcb_send_event(m_c, false, m_x11.root(), XCB_EVENT_MASK_STRUCTURE_NOTIFY, reinterpret_cast<const char*>(&announce));
        // The announcement comes before the answer, and is handed out with what has arrived.
        std::free(xcb_get_input_focus_reply(m_c, xcb_get_input_focus(m_c), nullptr));
        m_x11.dispatchPending();

        QVERIFY(icon.isShown());
        QCOMPARE(windowId(icon), docked);
        QVERIFY(!tray.hasRequest());
    }

    void hideUndocksAndShowDocksAgain()
    {
        FakeTray tray;
        QVERIFY(tray.start());
        XEmbedTrayIcon icon(m_x11);
        QVERIFY(dockInto(tray, icon));
        const xcb_window_t docked = windowId(icon);
        QSignalSpy shownChanged(&icon, &XEmbedTrayIcon::shownChanged);

        icon.hide();
        QVERIFY(!icon.isShown());
        QCOMPARE(icon.problem(), QString());
        QCOMPARE(shownChanged.count(), 1);
        QTRY_VERIFY(!windowExists(m_c, docked));
        QVERIFY(!tray.hasRequest());

        icon.show();
        QTRY_VERIFY(tray.hasRequest());
        const DockRequest request = tray.takeRequest();
        QCOMPARE(request.window, windowId(icon));
        tray.embed(request.window);
        QTRY_VERIFY(icon.isShown());
        QCOMPARE(shownChanged.count(), 2);
    }

    // A press on the icon announces the menu first, so that a menu set then is the one shown.
    void pressOnTheIconOpensTheMenu()
    {
        FakeTray tray;
        QVERIFY(tray.start());
        XEmbedTrayIcon icon(m_x11);
        icon.setMenu(appMenu());
        QVERIFY(dockInto(tray, icon));

        QList<TrayMenuItem> refreshed = appMenu();
        refreshed[6].enabled = true;
        refreshed[6].checked = true;
        bool openBefore = true;
        connect(&icon, &XEmbedTrayIcon::aboutToShowMenu, this, [&] {
            openBefore = icon.menuWindow() && icon.menuWindow()->isOpen();
            icon.setMenu(refreshed);
        });
        QSignalSpy aboutToShow(&icon, &XEmbedTrayIcon::aboutToShowMenu);
        TrayMenuWindow* menu = openByClick(icon);
        QVERIFY(menu);
        QCOMPARE(aboutToShow.count(), 1);
        QVERIFY(!openBefore);
        QVERIFY(menu->items()[6].enabled && menu->items()[6].checked);
        QCOMPARE(menu->highlightedRow(), -1);
        // Opened where the pointer was, on screen.
        const QRect available = menu->screen()->availableGeometry();
        QVERIFY(available.contains(menu->geometry()));

        // A second press on the icon closes it.
        QTest::mouseClick(icon.iconWindow(), Qt::LeftButton, {}, QPoint(12, 12));
        QVERIFY(!menu->isOpen());
        QCOMPARE(aboutToShow.count(), 1);
    }

    // The release of the press that opened the menu comes to the menu. From a bottom panel the
    // menu opens upwards with its last entry, "Quitter Zarn+", under the pointer: a release there
    // after a slight tremor used to choose it. Dragging onto an entry and releasing still chooses.
    void releaseOfTheOpeningPress_data()
    {
        QTest::addColumn<bool>("dragged");
        QTest::addColumn<QList<int>>("chosen");
        QTest::newRow("after a tremor, over the last entry") << false << QList<int>{};
        QTest::newRow("after dragging onto an entry") << true << QList<int>{7};
    }
    void releaseOfTheOpeningPress()
    {
        QFETCH(bool, dragged);
        QFETCH(QList<int>, chosen);
        XEmbedTrayIcon icon(m_x11);
        icon.setMenu(appMenu());
        QSignalSpy triggered(&icon, &XEmbedTrayIcon::triggered);
        const QPoint pressedAt
            = QGuiApplication::primaryScreen()->availableGeometry().bottomRight();
        icon.openMenu(pressedAt);
        TrayMenuWindow* menu = icon.menuWindow();
        QVERIFY(menu && QTest::qWaitForWindowExposed(menu));

        const QPoint nearby = menu->rowRect(9).bottomRight();
        QVERIFY(menu->mapFromGlobal(pressedAt) - nearby != QPoint());
        QVERIFY((menu->mapFromGlobal(pressedAt) - nearby).manhattanLength()
            < QGuiApplication::styleHints()->startDragDistance());
        // Qt moves the pointer there before the release.
        QTest::mouseRelease(menu, Qt::LeftButton, {}, dragged ? menu->rowRect(7).center() : nearby);
        if (chosen.isEmpty()) {
            QCoreApplication::processEvents();
            QVERIFY(triggered.isEmpty());
            QVERIFY(menu->isOpen());
            menu->closeMenu();
        } else {
            QTRY_COMPARE(triggered.count(), 1);
            QCOMPARE(triggered.first().first().value<QList<int>>(), chosen);
            QVERIFY(!menu->isOpen());
        }
    }

    void keyboard_data()
    {
        QTest::addColumn<QList<int>>("keys");
        QTest::addColumn<QList<int>>("chosen"); // none: nothing chosen, the menu closed
        const int down = Qt::Key_Down, up = Qt::Key_Up, right = Qt::Key_Right, left = Qt::Key_Left,
                  enter = Qt::Key_Return, escape = Qt::Key_Escape;
        QTest::newRow("down skips the disabled header and the separator")
            << QList<int>{down, enter} << QList<int>{2};
        QTest::newRow("down skips a disabled entry")
            << QList<int>{down, down, down, down, down, enter} << QList<int>{7};
        QTest::newRow("up from nothing goes to the last entry")
            << QList<int>{up, enter} << QList<int>{9};
        QTest::newRow("down wraps past the end") << QList<int>{up, down, enter} << QList<int>{2};
        QTest::newRow("space chooses") << QList<int>{down, Qt::Key_Space} << QList<int>{2};
        QTest::newRow("enter chooses") << QList<int>{down, down, Qt::Key_Enter} << QList<int>{3};
        QTest::newRow("right opens a submenu")
            << QList<int>{down, down, down, right, down, enter} << QList<int>{4, 1};
        QTest::newRow("return opens a submenu")
            << QList<int>{down, down, down, enter, enter} << QList<int>{4, 0};
        QTest::newRow("a separator inside a submenu")
            << QList<int>{up, up, up, right, down, enter} << QList<int>{5, 2};
        QTest::newRow("left closes the submenu only")
            << QList<int>{down, down, down, right, left, up, enter} << QList<int>{3};
        QTest::newRow("escape closes the submenu only")
            << QList<int>{down, down, down, right, escape, down, enter, enter} << QList<int>{5, 0};
        QTest::newRow("right on a leaf does nothing")
            << QList<int>{down, right, enter} << QList<int>{2};
        QTest::newRow("escape closes the menu") << QList<int>{down, down, escape} << QList<int>{};
        // "Ctrl+Q" was printed beside the quit entry and did nothing.
        QTest::newRow("the printed key chooses its entry")
            << QList<int>{down, (Qt::ControlModifier | Qt::Key_Q).toCombined()} << QList<int>{9};
        QTest::newRow("the key without its modifier does nothing")
            << QList<int>{Qt::Key_Q, escape} << QList<int>{};
    }
    void keyboard()
    {
        QFETCH(QList<int>, keys);
        QFETCH(QList<int>, chosen);
        XEmbedTrayIcon icon(m_x11);
        icon.setMenu(appMenu());
        QSignalSpy triggered(&icon, &XEmbedTrayIcon::triggered);
        icon.openMenu(QGuiApplication::primaryScreen()->availableGeometry().center());
        TrayMenuWindow* menu = icon.menuWindow();
        QVERIFY(menu && QTest::qWaitForWindowExposed(menu));

        for (int key : keys)
            QTest::keyClick(menu, Qt::Key(key & ~Qt::KeyboardModifierMask),
                            Qt::KeyboardModifiers(key & Qt::KeyboardModifierMask));
        QVERIFY(!menu->isOpen());
        QVERIFY(!menu->submenu());
        if (chosen.isEmpty()) {
            QCoreApplication::processEvents();
            QVERIFY(triggered.isEmpty());
        } else {
            QTRY_COMPARE(triggered.count(), 1);
            QCOMPARE(triggered.first().first().value<QList<int>>(), chosen);
        }
    }

    void mouse_data()
    {
        // Presses on the top level (0) or the open submenu (1), on a row or elsewhere (-1).
        QTest::addColumn<QList<QPair<int, int>>>("clicks");
        QTest::addColumn<QList<int>>("chosen");
        QTest::addColumn<bool>("openAfter");
        using Clicks = QList<QPair<int, int>>;
        QTest::newRow("a leaf") << Clicks{{0, 9}} << QList<int>{9} << false;
        QTest::newRow("a leaf of a submenu") << Clicks{{0, 4}, {1, 1}} << QList<int>{4, 1} << false;
        QTest::newRow("an entry with a submenu") << Clicks{{0, 5}} << QList<int>{} << true;
        QTest::newRow("a disabled entry") << Clicks{{0, 6}} << QList<int>{} << true;
        QTest::newRow("the disabled header") << Clicks{{0, 0}} << QList<int>{} << true;
        QTest::newRow("a separator") << Clicks{{0, 8}} << QList<int>{} << true;
        QTest::newRow("a separator of a submenu") << Clicks{{0, 5}, {1, 1}} << QList<int>{} << true;
        QTest::newRow("outside") << Clicks{{0, -1}} << QList<int>{} << false;
        QTest::newRow("outside, a submenu open")
            << Clicks{{0, 4}, {0, -1}} << QList<int>{} << false;
    }
    void mouse()
    {
        using Clicks = QList<QPair<int, int>>;
        QFETCH(Clicks, clicks);
        QFETCH(QList<int>, chosen);
        QFETCH(bool, openAfter);
        XEmbedTrayIcon icon(m_x11);
        icon.setMenu(appMenu());
        QSignalSpy triggered(&icon, &XEmbedTrayIcon::triggered);
        icon.openMenu(QGuiApplication::primaryScreen()->availableGeometry().center());
        TrayMenuWindow* menu = icon.menuWindow();
        QVERIFY(menu && QTest::qWaitForWindowExposed(menu));

        for (const auto& [level, row] : clicks) {
            TrayMenuWindow* window = level == 0 ? menu : menu->submenu();
            QVERIFY(window && QTest::qWaitForWindowExposed(window));
            const QPoint at = row >= 0 ? window->rowRect(row).center() : QPoint(-30, -30);
            QTest::mouseClick(window, Qt::LeftButton, {}, at);
        }
        QCOMPARE(menu->isOpen(), openAfter);
        if (chosen.isEmpty()) {
            QCoreApplication::processEvents();
            QVERIFY(triggered.isEmpty());
        } else {
            QTRY_COMPARE(triggered.count(), 1);
            QCOMPARE(triggered.first().first().value<QList<int>>(), chosen);
        }
        menu->closeMenu();
    }

    // Resting on an entry with children opens its submenu; moving on to a plain entry closes it.
    void hoverOpensAndClosesSubmenus()
    {
        XEmbedTrayIcon icon(m_x11);
        icon.setMenu(appMenu());
        QSignalSpy triggered(&icon, &XEmbedTrayIcon::triggered);
        icon.openMenu(QGuiApplication::primaryScreen()->availableGeometry().center());
        TrayMenuWindow* menu = icon.menuWindow();
        QVERIFY(menu && QTest::qWaitForWindowExposed(menu));

        QTest::mouseMove(menu, menu->rowRect(5).center());
        QCOMPARE(menu->highlightedRow(), 5);
        QTRY_VERIFY(menu->submenu());
        QCOMPARE(describe(menu->submenu()->items()), describe(appMenu()[5].children));
        // The submenu opens beside its row.
        const QRect row = menu->rowRect(5).translated(menu->geometry().topLeft());
        QVERIFY(menu->submenu()->geometry().left() >= menu->geometry().right()
            || menu->submenu()->geometry().right() <= menu->geometry().left());
        QVERIFY(
            qAbs(menu->submenu()->geometry().top() + menu->submenu()->rowRect(0).top() - row.top())
            <= 1);

        // The disabled entry takes no highlight.
        QTest::mouseMove(menu, menu->rowRect(6).center());
        QCOMPARE(menu->highlightedRow(), 5);
        QTest::mouseMove(menu, menu->rowRect(7).center());
        QCOMPARE(menu->highlightedRow(), 7);
        QTRY_VERIFY(!menu->submenu());
        QVERIFY(menu->isOpen());
        QVERIFY(triggered.isEmpty());
        menu->closeMenu();
    }

    // setMenu() while the menu is open shows at once, the open submenu included.
    void followsMenuChangesWhileOpen()
    {
        XEmbedTrayIcon icon(m_x11);
        icon.setMenu(appMenu());
        icon.openMenu(QGuiApplication::primaryScreen()->availableGeometry().center());
        TrayMenuWindow* menu = icon.menuWindow();
        QVERIFY(menu && QTest::qWaitForWindowExposed(menu));
        for (int key : {Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Right})
            QTest::keyClick(menu, Qt::Key(key));
        QVERIFY(menu->submenu());

        QList<TrayMenuItem> changed = appMenu();
        changed[4].children[0].checked = false;
        changed[4].children[1].checked = true;
        icon.setMenu(changed);
        QVERIFY(menu->submenu());
        QCOMPARE(describe(menu->submenu()->items()), describe(changed[4].children));
        QCOMPARE(menu->highlightedRow(), 4);

        // The entry under the submenu loses its children, then the highlighted entry is disabled.
        changed[4].children.clear();
        icon.setMenu(changed);
        QVERIFY(!menu->submenu());
        QVERIFY(menu->isOpen());
        changed[4].enabled = false;
        icon.setMenu(changed);
        QCOMPARE(menu->highlightedRow(), -1);
        QTest::keyClick(menu, Qt::Key_Return);
        QVERIFY(menu->isOpen());

        // Fewer entries: the window shrinks to them.
        const int tallBefore = menu->height();
        icon.setMenu(changed.mid(0, 4));
        QTRY_VERIFY(menu->height() < tallBefore);
        QCOMPARE(menu->items().size(), 4);
        menu->closeMenu();
    }

    void placement_data()
    {
        QTest::addColumn<QPoint>("at");
        QTest::addColumn<QRect>("expected");
        // A 200×300 menu on a 1000×800 area.
        QTest::newRow("room below and right") << QPoint(100, 100) << QRect(100, 100, 200, 300);
        QTest::newRow("near the right edge") << QPoint(900, 100) << QRect(700, 100, 200, 300);
        QTest::newRow("near the bottom") << QPoint(100, 700) << QRect(100, 400, 200, 300);
        QTest::newRow("bottom-right corner") << QPoint(999, 799) << QRect(799, 499, 200, 300);
        QTest::newRow("on the last pixel row") << QPoint(500, 799) << QRect(500, 499, 200, 300);
        QTest::newRow("outside the area") << QPoint(1200, 900) << QRect(800, 500, 200, 300);
    }
    void placement()
    {
        QFETCH(QPoint, at);
        QFETCH(QRect, expected);
        QCOMPARE(TrayMenuWindow::placeAt(QSize(200, 300), at, QRect(0, 0, 1000, 800)), expected);
    }

    void placementOfSubmenusAndOversizedMenus()
    {
        const QRect area(0, 0, 1000, 800);
        // Beside the parent's right edge, or its left when the right lacks room.
        const QRect right = TrayMenuWindow::placeBeside(
            QSize(200, 100), QRect(100, 100, 200, 300), QRect(101, 150, 198, 30), area);
        QCOMPARE(right.left(), 300);
        QVERIFY(qAbs(right.top() - 150) <= 5);
        const QRect left = TrayMenuWindow::placeBeside(
            QSize(200, 100), QRect(700, 100, 200, 300), QRect(701, 150, 198, 30), area);
        QCOMPARE(left.right(), 699);
        // A row near the bottom: the submenu rises to stay on screen.
        const QRect low = TrayMenuWindow::placeBeside(
            QSize(200, 300), QRect(100, 400, 200, 400), QRect(101, 760, 198, 30), area);
        QCOMPARE(low.bottom(), 799);
        // Larger than the screen: its top-left corner stays visible.
        QCOMPARE(TrayMenuWindow::placeAt(QSize(300, 900), QPoint(500, 700), area).topLeft(),
            QPoint(500, 0));
    }

    // Opened from the bottom-right corner, as from a tray in a bottom panel, the menu and its
    // submenu stay on screen.
    void staysOnScreenFromACorner()
    {
        XEmbedTrayIcon icon(m_x11);
        icon.setMenu(appMenu());
        const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
        icon.openMenu(available.bottomRight());
        TrayMenuWindow* menu = icon.menuWindow();
        QVERIFY(menu && QTest::qWaitForWindowExposed(menu));
        QVERIFY(available.contains(menu->geometry()));
        QCOMPARE(menu->geometry().bottomRight(), available.bottomRight() - QPoint(1, 1));
        for (int key : {Qt::Key_Up, Qt::Key_Up, Qt::Key_Up, Qt::Key_Right})
            QTest::keyClick(menu, Qt::Key(key));
        QVERIFY(menu->submenu());
        QVERIFY(available.contains(menu->submenu()->geometry()));
        QVERIFY(menu->submenu()->geometry().right() < menu->geometry().left());
        menu->closeMenu();
    }

    // The open menu with a submenu, kept for people to look at; what shows is checked by colour:
    // the highlighted rows, the background elsewhere, and text on the rows.
    void picture()
    {
        XEmbedTrayIcon icon(m_x11);
        icon.setMenu(appMenu());
        icon.openMenu(QPoint(200, 150));
        TrayMenuWindow* menu = icon.menuWindow();
        QVERIFY(menu && QTest::qWaitForWindowExposed(menu));
        for (int key : {Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Right})
            QTest::keyClick(menu, Qt::Key(key));
        TrayMenuWindow* submenu = menu->submenu();
        QVERIFY(submenu && QTest::qWaitForWindowExposed(submenu));
        QCOMPARE(submenu->highlightedRow(), 0);

        const QRect area = menu->geometry().united(submenu->geometry()).adjusted(-8, -8, 8, 8);
        const QPalette palette = QGuiApplication::palette();
        const QColor highlight = palette.color(QPalette::Highlight);
        const QColor background = palette.color(QPalette::Window);
        // A point at the left of a row, inside the highlight but before any text.
        const auto rowPoint = [&](TrayMenuWindow* level, int row) {
            return level->geometry().topLeft() - area.topLeft()
                + QPoint(8, level->rowRect(row).center().y());
        };
        QImage shot;
        QTRY_VERIFY((shot = grabScreen(area),
            near(shot.pixelColor(rowPoint(menu, 4)), highlight)
                && near(shot.pixelColor(rowPoint(submenu, 0)), highlight)));
        QVERIFY(near(shot.pixelColor(rowPoint(menu, 3)), background));
        QVERIFY(near(shot.pixelColor(rowPoint(submenu, 1)), background));
        // Text on the first plain row: some pixels there differ from the background.
        const QRect titleArea
            = menu->rowRect(2).translated(menu->geometry().topLeft() - area.topLeft());
        int inked = 0;
        for (int y = titleArea.top(); y <= titleArea.bottom(); ++y)
            for (int x = titleArea.left() + 20; x < titleArea.left() + 120; ++x)
                inked += !near(shot.pixelColor(x, y), background);
        QVERIFY(inked > 20);
        // The same level drawn off screen matches what the screen shows.
        const QImage rendered = menu->renderImage();
        QCOMPARE(rendered.size(), menu->size() * menu->devicePixelRatio());
        QVERIFY(near(rendered.pixelColor(8, menu->rowRect(4).center().y()), highlight));

        const QString folder = zarn::test::screenshotFolder();
        QVERIFY(shot.save(folder + QStringLiteral("/tray-menu.png")));
        menu->closeMenu();
    }
};

int main(int argc, char** argv)
{
    return zarn::test::runApart<QGuiApplication, TestXEmbedTrayIcon>(argc, argv, {.display = true});
}

#include "tst_xembedtrayicon.moc"
