/*
 * Presents the ShelfStore to the views and passes their actions back to it. The store owns the
 * list; the module keeps a second copy in a ShelfItemsModel, brought up to date on each
 * itemsChanged, while the count and the texts read the store directly. Actions such as drop() and
 * remove() don't touch the model themselves: the change comes back through the store's signal. The
 * store and the clock are held by reference and must outlive the module.
 */
#include "modules/shelf/ShelfModule.h"

#include <QCoreApplication>

#include <algorithm>
#include <climits>

namespace zarn {

int ShelfItemsModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_items.size());
}

QVariant ShelfItemsModel::data(const QModelIndex& index, int role) const
{
    // Turns away an invalid index, a row out of range, an index of another model and one with a
    // parent, so the lookup below stays within the list.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const ShelfItem& item = m_items[index.row()];
    switch (role) {
    case ItemIdRole:
        return item.id.toString(QUuid::WithoutBraces);
    case UrlRole:
        return item.url;
    case NameRole:
    case Qt::DisplayRole:
        return item.name;
    case SizeLabelRole:
        return item.sizeLabel();
    default:
        return {};
    }
}

QHash<int, QByteArray> ShelfItemsModel::roleNames() const
{
    // Replaces the default names, so QML sees these four only; Qt::DisplayRole is still answered
    // in data() for C++ callers.
    return {{ItemIdRole, "itemId"}, {UrlRole, "url"}, {NameRole, "name"}, {SizeLabelRole, "sizeLabel"}};
}

// Rows are the same when the ids match one by one; a different length counts as different. Any
// other change resets the model, so views rebuild their delegates. Dropping a file again gives it
// a new id and therefore also resets.
void ShelfItemsModel::update(const QList<ShelfItem>& items)
{
    const bool sameRows = std::equal(m_items.begin(), m_items.end(), items.begin(), items.end(),
                                     [](const ShelfItem& a, const ShelfItem& b) { return a.id == b.id; });
    if (!sameRows) {
        beginResetModel();
        m_items = items;
        endResetModel();
        return;
    }
    if (m_items == items)
        return;
    m_items = items;
    if (!m_items.isEmpty())
        emit dataChanged(index(0), index(int(m_items.size()) - 1));
}

ShelfModule::ShelfModule(ShelfStore& store, Clock& clock, QObject* parent)
    : ZarnModule(parent),
      m_descriptor{
          .id = QStringLiteral("shelf"),
          .title = QCoreApplication::translate("Modules", "Dépôt"),
          .subtitle = QCoreApplication::translate("Modules", "Fichiers de passage"),
          .symbolName = QStringLiteral("tray.full"),
          .shade = ModuleShade::Light,
          .isExpandable = true,
          .placement = ModulePlacement::Card,
          .tile = TileSize::Small,
          .preferredHeight = 168,
          .isDefaultOnHome = true,
      },
      m_store(store),
      m_clock(clock)
{
    // The store loads its list in its own constructor, before this module can be connected, so the
    // first rows are fetched here.
    m_items.update(m_store.items());
    connect(&m_store, &ShelfStore::itemsChanged, this, [this] {
        // The model goes first, so whoever reacts to itemsChanged finds rows that agree with the
        // count.
        m_items.update(m_store.items());
        emit itemsChanged();
    });
}

QUrl ShelfModule::cardView() const
{
    return QUrl(QStringLiteral("qrc:/qt/qml/Zarn/Shelf/ShelfCard.qml"));
}

QUrl ShelfModule::pageView() const
{
    return QUrl(QStringLiteral("qrc:/qt/qml/Zarn/Shelf/ShelfDetail.qml"));
}

void ShelfModule::activate()
{
    // The test runs in the background; a removal shows up later through itemsChanged.
    m_store.pruneMissing();
}

QString ShelfModule::newestName() const
{
    return m_store.items().isEmpty() ? QString() : m_store.items().first().name;
}

QString ShelfModule::filesText(qsizetype count)
{
    const char* key = QT_TRANSLATE_N_NOOP("Shelf", "^[%lld fichier](inflect: true)");
    // The key has "%lld" where Qt expects "%n", so translate() doesn't insert the number and it is
    // put in by hand below.
    const QString number = QLocale().toString(qlonglong(count));
    // The count picks the translation's plural form; the number itself goes in as the locale writes it.
    const QString translated = QCoreApplication::translate("Shelf", key, nullptr, int(std::min<qsizetype>(count, INT_MAX)));
    // translate() gives the key back when it has no translation; the fallback then writes "0
    // fichier", "1 fichier" or "2 fichiers".
    if (translated != QLatin1String(key))
        return QString(translated).replace(QStringLiteral("%lld"), number);
    // French agreement: the plural from two on.
    return number + (count > 1 ? QStringLiteral(" fichiers") : QStringLiteral(" fichier"));
}

QString ShelfModule::countText() const
{
    return filesText(m_store.items().size());
}

int ShelfModule::drop(const QList<QUrl>& urls)
{
    return m_store.add(urls, m_clock.wallNow());
}

void ShelfModule::remove(const QString& itemId)
{
    // Text that isn't a UUID becomes the null id, which no entry has, so nothing is removed.
    m_store.remove(QUuid::fromString(itemId));
}

void ShelfModule::clear()
{
    m_store.clear();
}

void ShelfModule::open(const QUrl& url) const
{
    // Calling an empty std::function would throw.
    if (openUrl)
        openUrl(url);
}

void ShelfModule::reveal(const QUrl& url) const
{
    if (revealFile)
        revealFile(url);
}

bool ShelfModule::offersFiles(const QList<QUrl>& urls)
{
    return std::any_of(urls.begin(), urls.end(), [](const QUrl& url) { return url.isLocalFile(); });
}

int ShelfModule::chipsShown(int count, int limit, double chipSize, double spacing, double width, double overflowWidth)
{
    // The width of the row with that many chips, plus the "+N" when some entries are left over.
    // The gap before "+N" counts only if a chip precedes it.
    const auto rowWidth = [&](int shown) {
        double total = shown * chipSize + std::max(0, shown - 1) * spacing;
        if (count > shown)
            total += (shown > 0 ? spacing : 0) + overflowWidth;
        return total;
    };
    int shown = std::clamp(std::min(count, limit), 0, std::max(0, count));
    // With 10 entries, a limit of 5, chips of 30 spaced by 6, a "+N" of 24 and a width of 170,
    // five chips need 174 + 30 = 204 and four need 138 + 30 = 168, so 4 is returned. The result is
    // 0 when not even one chip fits.
    while (shown > 0 && rowWidth(shown) > width)
        --shown;
    return shown;
}

} // namespace zarn
