/*
 * Opens the two EDS libraries, each at most once per process, and hands out what their exported
 * functions return. Both take the same steps: find the file, load its entry, call it and check the
 * result, with a short text for the step that failed. `library` and `bookReader` keep that
 * outcome, failure included, while `afterOpening` moves a first opening to a worker.
 */
#include "platform/EdsLibrary.h"

#include "platform/LoadableLibrary.h"

#include <QFileInfo>
#include <QPointer>
#include <QtConcurrent/QtConcurrentRun>

#include <qcoro/qcorofuture.h>

namespace zarn::eds {

namespace {

// Set once `library` has an outcome, good or bad, so that `afterOpening` knows asking again loads
// nothing.
std::atomic<bool> g_opened{false};

// One of the libraries, beside the application or where this build made it, and the function it
// exports under `entry`; `what` names it in the error.
struct Loadable {
    const char* file;
    const char* builtPath;
    const char* entry;
    const char* what;

    QString missingText() const { return QString::fromUtf8(what) + QStringLiteral(" introuvable"); }
    QString brokenText() const { return QString::fromUtf8(what) + QStringLiteral(" illisible"); }

    std::expected<QFunctionPointer, QString> open() const
    {
        const QString path = loadableLibraryPath(QLatin1String(file), QString::fromUtf8(builtPath));
        // Told apart from a failed load: no file gives "introuvable", a file that won't load gives
        // "illisible" and the loader's text.
        if (!QFileInfo(path).isFile())
            return std::unexpected(missingText());
        const auto found = openLoadableEntry(path, entry);
        if (!found)
            return std::unexpected(brokenText() + QStringLiteral(" : ") + found.error());
        return found;
    }
};

constexpr Loadable kStores{"libzarn_eds.so", ZARN_EDS_LIBRARY, "zarnEdsFactories", "module des calendriers"};
constexpr Loadable kBooks{"libzarn_edsbook.so", ZARN_EDS_BOOK_LIBRARY, "zarnEdsBookReader",
                          "module des carnets d'adresses"};

std::expected<const Factories*, QString> openStores()
{
    const auto entry = kStores.open();
    if (!entry)
        return std::unexpected(entry.error());
    const Factories* factories = reinterpret_cast<FactoriesEntry>(*entry)();
    if (!factories || !factories->makeCalendars || !factories->makeTaskLists)
        return std::unexpected(kStores.brokenText());
    return factories;
}

std::expected<BookReader, QString> openBooks()
{
    const auto entry = kBooks.open();
    if (!entry)
        return std::unexpected(entry.error());
    if (const BookReader read = reinterpret_cast<BookReaderEntry>(*entry)())
        return read;
    return std::unexpected(kBooks.brokenText());
}

QCoro::Task<> openThen(QPointer<QObject> context, std::function<void()> then)
{
    // The outcome can be dropped because `library` keeps it, and `then` gets it at once by asking
    // again. The parameters are taken by value so that they live in the coroutine across the wait.
    QFuture<void> opening = QtConcurrent::run([] { library(); });
    co_await opening;
    if (context)
        then();
}

} // namespace

std::expected<const Factories*, QString> library()
{
    // A local static is initialised once even when threads race; the others wait here for the same
    // result.
    static const std::expected<const Factories*, QString> opened = openStores();
    g_opened.store(true, std::memory_order_release);
    return opened;
}

std::expected<BookReader, QString> bookReader()
{
    static const std::expected<BookReader, QString> opened = openBooks();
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
