#include "platform/EdsLibrary.h"

#include "platform/LoadableLibrary.h"

#include <QFileInfo>
#include <QPointer>
#include <QtConcurrent/QtConcurrentRun>

#include <qcoro/qcorofuture.h>

namespace zarn::eds {

namespace {

constexpr char kLibraryFile[] = "libzarn_eds.so";
constexpr char kEntryName[] = "zarnEdsFactories";

std::atomic<bool> g_opened{false};

QString missingText() { return QStringLiteral("module des calendriers introuvable"); }
QString brokenText() { return QStringLiteral("module des calendriers illisible"); }

// Where the library lies: beside the application, or where this build made it.
QString libraryPath() { return loadableLibraryPath(QLatin1String(kLibraryFile), QStringLiteral(ZARN_EDS_LIBRARY)); }

std::expected<const Factories*, QString> open()
{
    const QString path = libraryPath();
    if (!QFileInfo(path).isFile())
        return std::unexpected(missingText());
    const auto entry = openLoadableEntry(path, kEntryName);
    if (!entry)
        return std::unexpected(brokenText() + QStringLiteral(" : ") + entry.error());
    const Factories* factories = reinterpret_cast<FactoriesEntry>(*entry)();
    if (!factories || !factories->makeCalendars || !factories->makeTaskLists)
        return std::unexpected(brokenText());
    return factories;
}

QCoro::Task<> openThen(QPointer<QObject> context, std::function<void()> then)
{
    QFuture<void> opening = QtConcurrent::run([] { library(); });
    co_await opening;
    if (context)
        then();
}

} // namespace

std::expected<const Factories*, QString> library()
{
    static const std::expected<const Factories*, QString> opened = open();
    g_opened.store(true, std::memory_order_release);
    return opened;
}

void afterOpening(QObject* context, std::function<void()> then)
{
    if (g_opened.load(std::memory_order_acquire)) {
        then();
        return;
    }
    openThen(context, std::move(then));
}

} // namespace zarn::eds
