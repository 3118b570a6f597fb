// The panel window on a real X server: its root view's body, the page header, the click area that
// follows the visible panel (the window's X input shape), file drops, and screenshots of the panel
// for people to look at (written to <build>/screenshots).
#include "ui/Fonts.h"
#include "PanelFakes.h"
#include "facelock/views/FaceLockKey.h"

#include "panel/PanelLayout.h"
#include "panel/SidebarPanel.h"
#include "panel/SidebarPanelController.h"
#include "panel/SidebarPresentation.h"
#include "platform/Clock.h"
#include "platform/X11Connection.h"
#include "platform/X11InputShape.h"
#include "registry/ModuleRegistry.h"
#include "support/AppDriving.h"
#include "support/FakeFaceLockController.h"
#include "support/TestDefaults.h"
#include "ui/MotionValue.h"
#include "ui/PanelPalette.h"
#include "ui/ViewEnvironment.h"

#include <QDir>
#include <QMimeData>
#include <QQmlEngine>
#include <QPixmapCache>
#include <QQuickItem>
#include <QTemporaryDir>
#include <QTest>

using namespace zarn;
using namespace zarn::test;

namespace {

class PageModule final : public ZarnModule {
public:
    PageModule(QString id, QString title, QUrl page) : m_id(std::move(id)), m_title(std::move(title)), m_page(std::move(page)) {}
    ModuleDescriptor descriptor() const override
    {
        ModuleDescriptor d;
        d.id = m_id;
        d.title = m_title;
        d.symbolName = QStringLiteral("calendar");
        return d;
    }
    QUrl cardView() const override { return {}; }
    QUrl pageView() const override { return m_page; }

private:
    QString m_id;
    QString m_title;
    QUrl m_page;
};

// A store that keeps what the user entered, and the module whose page shows it.
class NoteStore final : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)
public:
    QString text() const { return m_text; }
    void setText(const QString& text)
    {
        if (text == m_text)
            return;
        m_text = text;
        emit textChanged();
    }
signals:
    void textChanged();

private:
    QString m_text;
};

class NoteModule final : public ZarnModule {
    Q_OBJECT
    Q_PROPERTY(QObject* store READ store CONSTANT)
public:
    explicit NoteModule(QUrl page) : m_page(std::move(page)) {}
    ModuleDescriptor descriptor() const override
    {
        ModuleDescriptor d;
        d.id = QStringLiteral("notes");
        d.title = QStringLiteral("Notes");
        d.symbolName = QStringLiteral("note.text");
        return d;
    }
    QUrl cardView() const override { return {}; }
    QUrl pageView() const override { return m_page; }
    QObject* store() { return &notes; }

    NoteStore notes;

private:
    QUrl m_page;
};

// The application catalog as the views see it, its applications arriving when the test says, as
// the real catalog's scan ends after the panel has come up.
class LateCatalog final : public QObject {
    Q_OBJECT
    Q_PROPERTY(QVariantList apps READ apps NOTIFY appsChanged)
public:
    QVariantList apps() const { return m_apps; }
    void arrive(const QVariantMap& app)
    {
        m_apps = {app};
        emit appsChanged();
    }
    Q_INVOKABLE QVariant appForModuleValue(const QString& moduleId) const
    {
        return moduleId == u"calendar" && !m_apps.isEmpty() ? m_apps.first() : QVariant();
    }
signals:
    void appsChanged();

private:
    QVariantList m_apps;
};

struct Rig {
    SystemClock clock;
    FakeScreens screens{{{QRectF(0, 0, 1920, 1080), QRectF(0, 0, 1920, 1080)}}};
    X11Connection x11;
    X11InputShape shape{x11};
    QQmlEngine engine;
    SidebarPresentation presentation;
    ModuleRegistry registry;
    QTemporaryDir folder;
    std::unique_ptr<SidebarPanel> window;

    explicit Rig(PanelEdge edge = PanelEdge::Bottom)
    {
        engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
        QFile page(folder.filePath(QStringLiteral("Page.qml")));
        page.open(QIODevice::WriteOnly);
        page.write("import QtQuick\nimport Zarn.Ui\nItem { required property var module\n"
                   "  Text { objectName: \"pageText\"; text: \"Trois rendez-vous aujourd'hui\"; color: PanelPalette.primaryText; font.pixelSize: 13 } }\n");
        page.close();
        const QUrl url = QUrl::fromLocalFile(page.fileName());
        registry.registerModule(new PageModule(QStringLiteral("calendar"), QStringLiteral("Agenda"), url));
        registry.registerModule(new PageModule(QStringLiteral("weather"), QStringLiteral("Météo"), url));
        registry.registerModule(new PageModule(QStringLiteral("focus"), QStringLiteral("Concentration"), url));
        window = std::make_unique<SidebarPanel>(SidebarPanel::Environment{clock, screens, &shape}, edge);
        const QString errors = window->load(engine, presentation, registry);
        if (!errors.isEmpty())
            qFatal("%s", qPrintable(errors));
        window->isInteractive = [this] { return presentation.isRevealed(); };
        window->panelDepth = [] { return 228.0; };
        const double y = edge == PanelEdge::Top ? 1080 - 284 : 0;
        window->setFrame(QRectF(654, y, 612, 284));
        window->orderFront();
    }
    template<typename T = QQuickItem>
    T* find(const char* name) const { return window->rootView()->findChild<T*>(QString::fromLatin1(name)); }
    // Reveals or hides and lets every motion arrive at once.
    void reveal(bool on)
    {
        presentation.setRevealed(on);
        window->updateActiveArea();
        settle();
    }
    void settle()
    {
        // The X server sizes the window asynchronously; lay out only once the view has its size.
        QTRY_VERIFY(window->rootView()->width() > 0 && window->rootView()->height() > 0);
        for (auto* motion : window->rootView()->findChildren<MotionValue*>())
            motion->snap();
        QCoreApplication::processEvents();
    }
    QRectF bodyRect() const
    {
        const QQuickItem* body = find("panelBody");
        return QRectF(body->x(), body->y(), body->width(), body->height());
    }
    void shoot(const QString& name)
    {
        // Once the reveal's sheen has swept past.
        const QQuickItem* sheen = find("revealSheen");
        QVERIFY(sheen);
        QTRY_COMPARE(sheen->property("progress").toDouble(), 1.0);
        settle();
        const QString dir = screenshotFolder();
        const QImage image = window->grabWindow();
        QVERIFY(image.save(dir + QLatin1Char('/') + name));
        qInfo().noquote() << "screenshot:" << dir + QLatin1Char('/') + name;
    }
};

// The controller and its window on the fake clock, as the application makes them.
struct ControllerRig {
    ManualClock clock;
    TestDefaults defaults;
    FakeScreens screens{{{QRectF(0, 0, 1920, 1080), QRectF(0, 0, 1920, 1080)}}};
    X11Connection x11;
    X11InputShape shape{x11};
    QQmlEngine engine;
    ModuleRegistry registry;
    PanelLayout layout{*defaults};
    SidebarPanelController controller{{clock, *defaults, screens, registry, layout,
                                       [this](PanelEdge edge, SidebarPresentation& presentation) {
                                           return SidebarPanel::make({clock, screens, &shape}, engine, edge,
                                                                     presentation, registry);
                                       }}};

    ControllerRig()
    {
        engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
        controller.trace = nullptr;
    }
};

std::unique_ptr<QMimeData> droppedFiles(QStringList paths)
{
    auto data = std::make_unique<QMimeData>();
    QList<QUrl> urls;
    for (const QString& path : paths)
        urls << QUrl::fromLocalFile(path);
    data->setUrls(urls);
    return data;
}

} // namespace

class PanelWindowTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void activeRect_data();
    void activeRect();
    void bodyGrowsOutOfTheEdge_data();
    void bodyGrowsOutOfTheEdge();
    void aBodyJoinedToTheHousingShowsNeitherSheenNorEdgeLight();
    void inputShapeFollowsThePanel();
    void fileDrops();
    void pageHeaderAndBack();
    void screenshots();
    void faceLockGates();
    void presentingAtTheFadesFirstFrameKeepsThePanelOpaque();
    void aHiddenWindowGivesBackOnlyWhatNothingShows();
    void aPageLeftOpenLetsItsViewGoAfterAWhileHidden();
};

void PanelWindowTest::initTestCase()
{
    X11Connection x11;
    QVERIFY2(x11.isValid(), "needs an X server");
}

void PanelWindowTest::activeRect_data()
{
    QTest::addColumn<PanelEdge>("edge");
    QTest::addColumn<double>("depth");
    QTest::addColumn<QRectF>("expected");
    const double inf = std::numeric_limits<double>::infinity();
    QTest::newRow("bottom, 180 deep") << PanelEdge::Bottom << 180.0 << QRectF(56, 0, 500, 180);
    QTest::newRow("top, 180 deep") << PanelEdge::Top << 180.0 << QRectF(56, 104, 500, 180);
    QTest::newRow("never set: the whole content") << PanelEdge::Bottom << inf << QRectF(56, 0, 500, 228);
    QTest::newRow("negative depth") << PanelEdge::Top << -5.0 << QRectF(56, 284, 500, 0);
}

void PanelWindowTest::activeRect()
{
    QFETCH(PanelEdge, edge);
    QFETCH(double, depth);
    QFETCH(QRectF, expected);
    QCOMPARE(panelActiveRect(edge, QSizeF(612, 284), depth), expected);
}

void PanelWindowTest::bodyGrowsOutOfTheEdge_data()
{
    QTest::addColumn<PanelEdge>("edge");
    QTest::addColumn<QRectF>("collapsed");
    QTest::addColumn<QRectF>("revealed");
    QTest::newRow("bottom") << PanelEdge::Bottom << QRectF(156, 278, 300, 6) << QRectF(56, 56, 500, 228);
    QTest::newRow("top") << PanelEdge::Top << QRectF(206, 0, 200, 2) << QRectF(56, 0, 500, 228);
}

void PanelWindowTest::bodyGrowsOutOfTheEdge()
{
    QFETCH(PanelEdge, edge);
    QFETCH(QRectF, collapsed);
    QFETCH(QRectF, revealed);
    Rig rig(edge);
    rig.settle();
    QCOMPARE(rig.bodyRect(), collapsed);
    QCOMPARE(rig.find("contentBlock")->opacity(), 0.0);
    QCOMPARE(rig.find("bodyShape")->property("topLeftRadius").toDouble(), edge == PanelEdge::Top ? 0.0 : 20.0);
    rig.reveal(true);
    QCOMPARE(rig.bodyRect(), revealed);
    QCOMPARE(rig.find("contentBlock")->opacity(), 1.0);
    // Revealed, the body shows the sheen over its black and the whole edge light.
    const auto body = rig.find("bodyShape");
    const auto glow = [&] { return body->property("borderGradient").value<VerticalGradient>(); };
    QCOMPARE(glow(), PanelPalette::shared().panelGlow);
    QCOMPARE(body->property("fillGradient").value<VerticalGradient>().top, PanelPalette::grey(0.075));
    const char* rounded = edge == PanelEdge::Top ? "bottomLeftRadius" : "topLeftRadius";
    const char* square = edge == PanelEdge::Top ? "topLeftRadius" : "bottomLeftRadius";
    QCOMPARE(rig.find("bodyShape")->property(rounded).toDouble(), 20.0);
    QCOMPARE(rig.find("bodyShape")->property(square).toDouble(), 0.0);
    rig.reveal(false);
    QCOMPARE(rig.bodyRect(), collapsed);
    QCOMPARE(glow().top.alpha(), 0);
    QCOMPARE(glow().bottom.alpha(), 0);
    // The content waits against the edge inside the collapsed body; it used to be centred in it,
    // and drifted while the body grew and shrank.
    const QQuickItem* block = rig.find("contentBlock");
    const QRectF placed = block->mapRectToScene(QRectF(0, 0, block->width(), block->height()));
    if (edge == PanelEdge::Top)
        QCOMPARE(placed.top(), collapsed.top());
    else
        QCOMPARE(placed.bottom(), collapsed.bottom());
}

// At the top edge of a screen with a camera housing, the body grows out of the housing and stays
// plain black: the sheen and the edge light are for a body of its own.
void PanelWindowTest::aBodyJoinedToTheHousingShowsNeitherSheenNorEdgeLight()
{
    Rig rig(PanelEdge::Top);
    rig.presentation.setFusedCamera(QSizeF(180, 32));
    rig.settle();
    const auto body = rig.find("bodyShape");
    const auto glow = [&] { return body->property("borderGradient").value<VerticalGradient>(); };
    const auto fill = [&] { return body->property("fillGradient").value<VerticalGradient>(); };
    rig.reveal(true);
    QCOMPARE(rig.bodyRect(), QRectF(56, 0, 500, 228));
    QCOMPARE(fill().top, PanelPalette::shared().black);
    QCOMPARE(fill().bottom, PanelPalette::shared().black);
    QCOMPARE(glow().top.alpha(), 0);
    QCOMPARE(glow().bottom.alpha(), 0);
    QCOMPARE(body->property("bottomLeftRadius").toDouble(), 20.0);
    QCOMPARE(body->property("topLeftRadius").toDouble(), 0.0);
    // Without the housing, the same body shows them.
    rig.presentation.setFusedCamera(std::nullopt);
    rig.settle();
    QCOMPARE(glow(), PanelPalette::shared().panelGlow);
    QCOMPARE(fill().top, PanelPalette::grey(0.075));
}

void PanelWindowTest::inputShapeFollowsThePanel()
{
    Rig rig;
    QVERIFY(rig.shape.isAvailable());
    QTRY_VERIFY(rig.window->isExposed());
    const quint32 id = quint32(rig.window->winId());
    // Not revealed: every click passes through.
    rig.window->updateActiveArea();
    QCOMPARE(rig.shape.inputRegion(id), std::optional<QList<QRect>>(QList<QRect>{}));
    rig.reveal(true);
    QCOMPARE(rig.shape.inputRegion(id), std::optional<QList<QRect>>({QRect(56, 56, 500, 228)}));
    // A shallower panel takes clicks only as deep as it is: 170 pt above the edge counts, 200 not.
    rig.window->panelDepth = [] { return 180.0; };
    rig.window->updateActiveArea();
    QCOMPARE(rig.shape.inputRegion(id), std::optional<QList<QRect>>({QRect(56, 104, 500, 180)}));
    rig.reveal(false);
    QCOMPARE(rig.shape.inputRegion(id), std::optional<QList<QRect>>(QList<QRect>{}));
}

void PanelWindowTest::fileDrops()
{
    Rig rig;
    rig.reveal(true);
    QList<bool> targeted;
    QList<QList<QUrl>> dropped;
    rig.window->onDropTargeted = [&](bool on) { targeted << on; };
    rig.window->onDropFiles = [&](const QList<QUrl>& urls) { dropped << urls; };
    const QPointF inside(300, 200), bleed(20, 200);
    const auto send = [&](QEvent::Type type, QPointF at, const QMimeData* data) {
        if (type == QEvent::DragEnter) {
            QDragEnterEvent e(at.toPoint(), Qt::CopyAction, data, Qt::LeftButton, {});
            QCoreApplication::sendEvent(rig.window.get(), &e);
            return e.isAccepted() && e.dropAction() == Qt::CopyAction;
        }
        if (type == QEvent::DragMove) {
            QDragMoveEvent e(at.toPoint(), Qt::CopyAction, data, Qt::LeftButton, {});
            QCoreApplication::sendEvent(rig.window.get(), &e);
            return e.isAccepted();
        }
        QDropEvent e(at, Qt::CopyAction, data, Qt::LeftButton, {});
        QCoreApplication::sendEvent(rig.window.get(), &e);
        return e.isAccepted();
    };

    // A text is refused everywhere and never targets the drop.
    QMimeData text;
    text.setText(QStringLiteral("quelques mots"));
    QVERIFY(!send(QEvent::DragEnter, inside, &text));
    QVERIFY(targeted.isEmpty());

    // A file over the bleed is refused; reaching the panel takes it, leaving it refuses it again.
    const auto three = droppedFiles({"/tmp/a", "/tmp/b", "/tmp/c"});
    QVERIFY(!send(QEvent::DragEnter, bleed, three.get()));
    QVERIFY(targeted.isEmpty());
    QVERIFY(send(QEvent::DragMove, inside, three.get()));
    QVERIFY(!send(QEvent::DragMove, bleed, three.get()));
    QVERIFY(send(QEvent::DragMove, inside, three.get()));
    QCOMPARE(targeted, (QList<bool>{true, false, true}));

    // A drop outside answers no but still resets the target; inside it hands the files over.
    targeted.clear();
    QVERIFY(!send(QEvent::Drop, bleed, three.get()));
    QVERIFY(dropped.isEmpty());
    QVERIFY(send(QEvent::Drop, inside, three.get()));
    QCOMPARE(targeted, (QList<bool>{false, false}));
    QCOMPARE(dropped.size(), 1);
    QCOMPARE(dropped.first().size(), 3);
}

void PanelWindowTest::pageHeaderAndBack()
{
    Rig rig;
    rig.reveal(true);
    auto* header = rig.find("pageHeader");
    QVERIFY(!header->isVisible());
    QVERIFY(rig.find("homePage")->isVisible());
    rig.presentation.setOpenModuleID(QStringLiteral("calendar"));
    rig.settle();
    QVERIFY(header->isVisible());
    QCOMPARE(rig.find("pageHeaderTitle")->property("text").toString(), QStringLiteral("Agenda"));
    // The title fell back to the desktop's default font.
    QCOMPARE(rig.find("pageHeaderTitle")->property("font").value<QFont>().family(), Fonts::system(15).family());
    QVERIFY(!rig.find("homePage")->isVisible());
    QTRY_VERIFY(rig.find("pageText"));

    // The catalog's applications arrive while the page is open, as with a page restored at launch:
    // the header shows the application's icon then.
    LateCatalog catalog;
    ViewEnvironment::instance().setAppCatalog(&catalog);
    QQuickItem* icon = rig.find("pageHeaderIcon");
    QVERIFY(icon && !icon->isVisible());
    catalog.arrive({{QStringLiteral("name"), QStringLiteral("Calendar")},
                    {QStringLiteral("path"), QString()},
                    {QStringLiteral("isInstalled"), false}});
    QTRY_VERIFY(icon->isVisible());
    rig.settle();
    rig.shoot(QStringLiteral("panel-page-header-icon-after-catalog.png"));
    ViewEnvironment::instance().setAppCatalog(nullptr);
    QTRY_VERIFY(!icon->isVisible());

    // Arrange mode shows the home page without forgetting the page.
    rig.presentation.setArranging(true);
    QVERIFY(!header->isVisible());
    rig.presentation.setArranging(false);
    QVERIFY(header->isVisible());

    // An id that names no module shows the home page.
    rig.presentation.setOpenModuleID(QStringLiteral("gone"));
    QVERIFY(!header->isVisible());
    rig.presentation.setOpenModuleID(QStringLiteral("calendar"));

    auto* back = rig.find("backChevron");
    const QPointF centre = back->mapToScene(QPointF(13, 13));
    QTest::mouseClick(rig.window.get(), Qt::LeftButton, {}, centre.toPoint());
    QTRY_COMPARE(rig.presentation.openModuleID(), QString());
    QVERIFY(!header->isVisible());
}

void PanelWindowTest::screenshots()
{
    Rig rig;
    rig.reveal(true);
    rig.shoot(QStringLiteral("panel-home.png"));
    rig.presentation.setOpenModuleID(QStringLiteral("calendar"));
    QTRY_VERIFY(rig.find("pageText"));
    rig.shoot(QStringLiteral("panel-module-page.png"));
}

// The panel's gate covers everything in the panel and counts its overlay while the panel shows; the
// page gate covers an open page by its module's id and title.
void PanelWindowTest::faceLockGates()
{
    test::FakeFaceLockController controller;
    FaceLockKey::instance().setInjected(&controller);
    auto uninject = qScopeGuard([] { FaceLockKey::instance().setInjected(nullptr); });
    Rig rig;
    rig.reveal(true);
    auto* content = rig.find("panelGate")->findChild<QQuickItem*>(QStringLiteral("gatedContent"));
    QCOMPARE(content->opacity(), 0.0);
    QCOMPARE(rig.find("overlayTitle")->property("text").toString(), QStringLiteral("Zarn+ est verrouillé"));
    QCOMPARE(controller.revealedCalls, QList<bool>{true});
    QCOMPARE(controller.viewers, 1);
    rig.shoot(QStringLiteral("panel-facelock.png"));
    rig.reveal(false);
    QCOMPARE(controller.viewers, 0);
    QCOMPARE(controller.revealedCalls, (QList<bool>{true, false}));

    // Pages: the panel opens, the chosen module's page stays covered, another page does not.
    controller.scopeIsPages = true;
    controller.lockedModules = {QStringLiteral("calendar")};
    controller.changed();
    rig.reveal(true);
    QCOMPARE(content->opacity(), 1.0);
    rig.presentation.setOpenModuleID(QStringLiteral("calendar"));
    rig.settle();
    auto* pageGate = rig.find("pageGate");
    QCOMPARE(pageGate->findChild<QQuickItem*>(QStringLiteral("gatedContent"))->opacity(), 0.0);
    QCOMPARE(pageGate->findChild<QQuickItem*>(QStringLiteral("overlayTitle"))->property("text").toString(),
             QStringLiteral("Agenda est verrouillé"));
    QCOMPARE(controller.viewers, 1);
    rig.presentation.setOpenModuleID(QStringLiteral("weather"));
    rig.settle();
    QTRY_VERIFY(pageGate->findChild<QQuickItem*>(QStringLiteral("lockOverlay")) == nullptr);
    QCOMPARE(controller.viewers, 0);
    // Back home, no page gate stands over it, though the lock keeps pages.
    rig.presentation.setOpenModuleID(QString());
    rig.settle();
    QVERIFY(rig.find("homePage")->isVisible());
    QCOMPARE(controller.viewers, 0);
}

// The controller's timings on the fake clock, the window's fade on the display's: presenting just
// as the fade began, when the window's alpha still read 1, left the fade running, and the panel
// was shown, mapped and taking clicks while fully transparent.
void PanelWindowTest::presentingAtTheFadesFirstFrameKeepsThePanelOpaque()
{
    ControllerRig rig;
    ManualClock& clock = rig.clock;
    SidebarPanelController& controller = rig.controller;
    const QRectF screen(0, 0, 1920, 1080);
    controller.presentPanel(screen);
    clock.runDue();
    clock.advance(1s);
    auto* window = dynamic_cast<SidebarPanel*>(controller.window());
    QVERIFY(window);
    QTRY_VERIFY(window->isExposed());
    controller.dismissPanel();
    clock.advance(SidebarPanelController::kLanding);
    // The fade has begun and not drawn a frame yet.
    QCOMPARE(window->opacity(), 1.0);
    controller.presentPanel(screen);
    clock.runDue();
    QTest::qWait(int(std::chrono::duration_cast<std::chrono::milliseconds>(SidebarPanelController::kFade).count()) * 2);
    QCOMPARE(window->opacity(), 1.0);
    QVERIFY(window->isVisible());
}

// Ordered out, the window lets go of the script heap's garbage and of the types no view uses any
// more. The page left open and the home must come back as they were, and a page closed before the
// release must load again from its file.
void PanelWindowTest::aHiddenWindowGivesBackOnlyWhatNothingShows()
{
    Rig rig;
    rig.reveal(true);
    rig.presentation.setOpenModuleID(QStringLiteral("calendar"));
    QTRY_VERIFY(rig.find("pageText"));
    QPointer<QQuickItem> text = rig.find("pageText");
    // The reveal's sheen sweeps on a timer of its own, which a loaded machine can hold back for
    // longer than the picture's rest: it is waited for by its own progress.
    const auto sheenPassed = [&rig] { return rig.find("revealSheen")->property("progress").toDouble() == 1.0; };
    // Nothing lit under the pointer in either picture: the hide lets go of a hover, so one left
    // over from where the suite last put the pointer would differ from the picture after it. The
    // pointer goes far from the panel, and the last one the window saw to its empty margin.
    pointerTo(QPointF(1900, 1060));
    QTest::mouseMove(rig.window.get(), QPoint(rig.window->width() - 2, 2));
    rig.settle();
    QTRY_VERIFY(sheenPassed());
    const QImage shown = restingPicture(*rig.window);
    // A pixmap cached for drawing, as icons are: the caches that trim themselves on timers are
    // emptied, so nothing wakes the hidden panel.
    QPixmap cached(4, 4);
    cached.fill(Qt::red);
    const QPixmapCache::Key key = QPixmapCache::insert(cached);

    rig.reveal(false);
    rig.window->orderOut();
    QTest::qWait(50);
    QVERIFY(text);
    QCOMPARE(text->property("text").toString(), QStringLiteral("Trois rendez-vous aujourd'hui"));
    QPixmap found;
    QVERIFY(!QPixmapCache::find(key, &found));
    rig.window->orderFront();
    rig.reveal(true);
    QVERIFY(rig.find("pageHeader")->isVisible());
    // The texts that kept their layouts draw as before with the fonts found again.
    rig.settle();
    QTRY_VERIFY(sheenPassed());
    const QImage again = restingPicture(*rig.window);
    if (again != shown) {
        // Both pictures are kept for people to compare.
        const QString folder = screenshotFolder();
        shown.save(folder + QStringLiteral("/panelwindow-before-hiding.png"));
        again.save(folder + QStringLiteral("/panelwindow-after-hiding.png"));
    }
    QVERIFY2(again == shown, "the page draws otherwise after hiding: see screenshots/panelwindow-*-hiding.png");

    rig.presentation.setOpenModuleID(QString());
    QTRY_VERIFY(!text);
    rig.reveal(false);
    rig.window->orderOut();
    QTest::qWait(50);
    rig.window->orderFront();
    rig.reveal(true);
    QVERIFY(rig.find("homePage")->isVisible());
    rig.presentation.setOpenModuleID(QStringLiteral("weather"));
    QTRY_VERIFY(rig.find("pageText"));
    QCOMPARE(rig.find("pageHeaderTitle")->property("text").toString(), QStringLiteral("Météo"));
}

// A page left open when the panel hides keeps its view for a quick return; once the panel has stayed
// hidden a while the view goes, the page stays open and its store keeps what the user entered, and
// the next reveal makes the page again from the store.
void PanelWindowTest::aPageLeftOpenLetsItsViewGoAfterAWhileHidden()
{
    QTemporaryDir folder;
    QFile page(folder.filePath(QStringLiteral("NotePage.qml")));
    QVERIFY(page.open(QIODevice::WriteOnly));
    page.write("import QtQuick\nItem { required property var module\n"
               "  Text { objectName: \"noteText\"; text: module.store.text }\n"
               "  TextInput { objectName: \"noteDraft\"; y: 20; width: 200; height: 20 } }\n");
    page.close();
    ControllerRig rig;
    auto* notes = new NoteModule(QUrl::fromLocalFile(page.fileName()));
    rig.registry.registerModule(notes);
    ManualClock& clock = rig.clock;
    SidebarPanelController& controller = rig.controller;
    const auto present = [&] {
        controller.presentPanel(QRectF(0, 0, 1920, 1080));
        clock.runDue();
        clock.advance(1s);
    };
    const auto dismiss = [&] {
        controller.dismissPanel();
        clock.advance(SidebarPanelController::kLanding + SidebarPanelController::kFade);
    };
    present();
    auto* window = dynamic_cast<SidebarPanel*>(controller.window());
    QVERIFY(window);
    const auto noteText = [window] { return window->rootView()->findChild<QQuickItem*>(QStringLiteral("noteText")); };
    controller.presentation().setOpenModuleID(QStringLiteral("notes"));
    QPointer<QQuickItem> text;
    QTRY_VERIFY((text = noteText()));
    notes->notes.setText(QStringLiteral("Acheter du pain"));
    QCOMPARE(text->property("text").toString(), QStringLiteral("Acheter du pain"));

    // A return within the while finds the same view, and the wait ends with it.
    dismiss();
    QVERIFY(!window->isVisible());
    clock.advance(SidebarPanel::kPageViewKept - 1s);
    present();
    QVERIFY(window->isVisible());
    QCOMPARE(noteText(), text.data());
    clock.advance(SidebarPanel::kPageViewKept * 2);
    QTest::qWait(0);
    QVERIFY(text);

    // Hidden a while: the view goes, the page stays open, the store keeps the text.
    dismiss();
    clock.advance(SidebarPanel::kPageViewKept - 1s);
    QTest::qWait(0);
    QVERIFY(text);
    clock.advance(1s);
    QTRY_VERIFY(!text);
    QVERIFY(!window->rootView()->property("holdsPageView").toBool());
    QCOMPARE(controller.presentation().openModuleID(), QStringLiteral("notes"));
    QCOMPARE(notes->notes.text(), QStringLiteral("Acheter du pain"));

    // The next reveal shows the page again, from the store.
    present();
    QVERIFY(noteText());
    QCOMPARE(noteText()->property("text").toString(), QStringLiteral("Acheter du pain"));
    QVERIFY(window->rootView()->findChild<QQuickItem*>(QStringLiteral("pageHeader"))->isVisible());

    // Hidden on the home, nothing is left to let go: no timer waits to wake the hidden panel.
    controller.presentation().setOpenModuleID(QString());
    QTRY_VERIFY(!noteText());
    dismiss();
    QCOMPARE(clock.pendingCount(), 0);
}

QTEST_MAIN(PanelWindowTest)
#include "tst_panelwindow.moc"
