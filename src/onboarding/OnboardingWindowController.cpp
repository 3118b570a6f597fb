#include "onboarding/OnboardingWindowController.h"

#include "panel/KeyboardHandBack.h"
#include "platform/Logging.h"
#include "services/PermissionCenter.h"

#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QScreen>

namespace zarn {

OnboardingWindowController::OnboardingWindowController(Dependencies dependencies, QObject* parent)
    : QObject(parent), m_deps(std::move(dependencies))
{
    Q_ASSERT(m_deps.permissions);
}

OnboardingWindowController::~OnboardingWindowController()
{
    // Quitting with the window open is a close too: the mark and the keyboard go with it.
    close();
    delete m_content.data();
    delete m_flow.data();
    m_window.reset();
}

bool OnboardingWindowController::isVisible() const { return m_window && m_window->isVisible(); }

void OnboardingWindowController::makeWindow()
{
    m_engine = std::make_unique<QQmlEngine>();
    m_engine->addImportPath(QStringLiteral("qrc:/qt/qml"));
    m_window = std::make_unique<QQuickWindow>();
    // X11 has no transparent title bar: the window draws its own close button and is dragged by its
    // background.
    m_window->setFlags(Qt::Window | Qt::FramelessWindowHint);
    m_window->setTitle(tr("Bienvenue dans Zarn+"));
    m_window->setColor(Qt::black);
    m_window->resize(kWidth, kHeight);
    m_window->setMinimumSize(QSize(kWidth, kHeight));
    m_window->setMaximumSize(QSize(kWidth, kHeight));
    connect(m_window.get(), &QWindow::visibleChanged, this, [this](bool visible) {
        if (!visible && m_shown)
            windowDidClose();
    });
    centre();
}

void OnboardingWindowController::centre()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    m_window->setPosition(area.center() - QPoint(kWidth / 2, kHeight / 2));
}

void OnboardingWindowController::show(int step)
{
    if (!m_window)
        makeWindow();

    QPointer<OnboardingWindowController> self(this);
    auto* flow = new OnboardingFlow(
        OnboardingFlow::Dependencies{
            .defaults = m_deps.defaults,
            .currentLanguage = m_deps.currentLanguage ? m_deps.currentLanguage() : QStringLiteral("fr"),
            .permissions = m_deps.permissions.get(),
            .catalog = m_deps.catalog,
            .relaunchInLanguage = m_deps.relaunchInLanguage,
            .onFinish =
                [self] {
                    if (self)
                        self->finish();
                },
            .hotKeyWorks = m_deps.hotKeyWorks,
            .desktopKey = m_deps.desktopKey,
            .showsEdgeLine = m_deps.showsEdgeLine,
            .sessionNote = m_deps.sessionNote,
        },
        step);

    QQmlComponent component(m_engine.get(), m_deps.view);
    QObject* made = component.createWithInitialProperties({{QStringLiteral("flow"), QVariant::fromValue(flow)}});
    auto* content = qobject_cast<QQuickItem*>(made);
    if (!content) {
        m_loadErrors = component.errorString();
        qCCritical(lcApp).noquote() << "the welcome window's view did not load:" << m_loadErrors;
        delete made;
        delete flow;
        // Nothing is on screen to hold the music's prompt back for.
        if (!isVisible())
            setOnboardingInProgress(false);
        return;
    }
    m_loadErrors.clear();
    // The previous showing's flow and pages go now; a second show restarts the flow.
    delete m_content.data();
    delete m_flow.data();
    flow->setParent(content);
    m_flow = flow;
    m_content = content;
    content->setParentItem(m_window->contentItem());
    content->setSize(QSizeF(kWidth, kHeight));

    m_deps.permissions->startWatching();
    if (m_deps.handBack)
        m_deps.handBack->rememberFrontmost();
    if (!m_window->isVisible())
        centre();
    m_shown = true;
    m_window->show();
    m_window->raise();
    if (m_deps.handBack)
        m_deps.handBack->take(m_window.get());
    else
        m_window->requestActivate();
}

void OnboardingWindowController::refreshHotKey()
{
    if (m_flow)
        m_flow->refreshHotKey();
}

void OnboardingWindowController::finish()
{
    if (m_deps.offerLaunchAtLogin)
        m_deps.offerLaunchAtLogin();
    close();
}

void OnboardingWindowController::close()
{
    if (m_window && m_window->isVisible())
        m_window->close();
    // A window the window system never mapped reports no change of visibility.
    if (m_shown)
        windowDidClose();
}

void OnboardingWindowController::windowDidClose()
{
    if (!std::exchange(m_shown, false))
        return;
    m_deps.permissions->stopWatching();
    setOnboardingInProgress(false);
    if (m_deps.handBack)
        m_deps.handBack->handBack(m_window.get());
    // The pages and their state are released on the next turn, unless the window is shown again by
    // then (that show has installed its own content).
    QMetaObject::invokeMethod(
        this, [this, content = m_content] { if (!isVisible() && content == m_content) dropContent(); },
        Qt::QueuedConnection);
    emit closed();
}

void OnboardingWindowController::dropContent()
{
    delete m_content.data();
    m_content = nullptr;
    m_flow = nullptr;
}

} // namespace zarn
