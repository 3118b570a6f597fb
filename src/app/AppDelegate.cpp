#include "app/AppDelegate.h"

#include "platform/Logging.h"

#include <QApplication>
#include <QMenu>
#include <QPainter>
#include <QSystemTrayIcon>
#include <QTimer>

namespace zarn {

namespace {

QIcon statusImage()
{
    QPixmap pixmap(44, 44);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::white);
    QFont font = painter.font();
    font.setPixelSize(22);
    font.setBold(true);
    painter.setFont(font);
    painter.drawText(pixmap.rect(), Qt::AlignCenter, QStringLiteral("Z+"));
    return QIcon(pixmap);
}

} // namespace

AppDelegate::AppDelegate(QObject* parent) : QObject(parent) {}

AppDelegate::~AppDelegate() { applicationWillTerminate(); }

void AppDelegate::applicationDidFinishLaunching()
{
    m_menu = std::make_unique<QMenu>();
    QAction* quitAction = m_menu->addAction(tr("Quitter ") + QStringLiteral("Zarn+"));
    connect(quitAction, &QAction::triggered, this, &AppDelegate::quit);

    m_statusItem = std::make_unique<QSystemTrayIcon>(statusImage());
    m_statusItem->setToolTip(QStringLiteral("Zarn+"));
    m_statusItem->setContextMenu(m_menu.get());
    m_statusItem->show();

    // Reported from the loop's first turn, so the figure includes reaching the loop.
    QTimer::singleShot(0, this, [this] {
        qCInfo(lcApp) << "launched: event loop running, status item installed";
        emit launched();
    });
}

void AppDelegate::applicationWillTerminate()
{
    if (std::exchange(m_terminated, true))
        return;
    if (m_statusItem)
        m_statusItem->hide();
    m_statusItem.reset();
    m_menu.reset();
}

void AppDelegate::quit() { QCoreApplication::quit(); }

} // namespace zarn
