#include "modules/clipboard/ClipboardModule.h"

#include "modules/clipboard/ClipboardStore.h"
#include "panel/ScreenTools.h"
#include "platform/Pasteboard.h"
#include "platform/RelativeTime.h"

#include <QCoreApplication>
#include <QFontMetricsF>

namespace zarn {

namespace {

QString idText(const QUuid& id)
{
    return id.isNull() ? QString() : id.toString(QUuid::WithoutBraces);
}

} // namespace

// The rows

ClipboardRowsModel::ClipboardRowsModel(QObject* parent)
    : KeyedListModel({"itemId", "text", "kind", "subtitle", "copiedAt", "isPinned", "justCopied", "content"}, "itemId",
                     parent)
{
}

void ClipboardRowsModel::update(const QList<ClipboardItem>& items, const QUuid& justCopied)
{
    QList<QVariantMap> rows;
    rows.reserve(items.size());
    for (const ClipboardItem& item : items) {
        rows.append({
            {QStringLiteral("itemId"), idText(item.id)},
            {QStringLiteral("text"), item.content.trimmed()},
            {QStringLiteral("kind"), toRaw(item.kind)},
            {QStringLiteral("subtitle"), item.subtitle()},
            {QStringLiteral("copiedAt"), item.copiedAt},
            {QStringLiteral("isPinned"), item.isPinned},
            {QStringLiteral("justCopied"), !justCopied.isNull() && item.id == justCopied},
            {QStringLiteral("content"), item.content},
        });
    }
    setRows(std::move(rows));
}

// The page

ClipboardPage::ClipboardPage(ClipboardStore& store, Pasteboard* pasteboard, Clock& clock, QObject* parent)
    : QObject(parent), m_store(store), m_pasteboard(pasteboard), m_clock(clock)
{
    connect(&m_store, &ClipboardStore::itemsChanged, this, &ClipboardPage::refresh);
    m_hadHistory = hasHistory();
    refresh();
}

void ClipboardPage::setQuery(const QString& query)
{
    if (query == m_query)
        return;
    m_query = query;
    // Typing between the two clicks asks again.
    setConfirmingClear(false);
    emit queryChanged();
    refresh();
}

bool ClipboardPage::hasHistory() const
{
    return !m_store.items().isEmpty();
}

QString ClipboardPage::justCopied() const
{
    return idText(m_justCopied);
}

QString ClipboardPage::emptyMessage() const
{
    if (m_query.isEmpty())
        return QCoreApplication::translate("Clipboard", "Copiez quelque chose : ça apparaîtra ici.");
    return QCoreApplication::translate("Clipboard", "Rien ne correspond à « %@ »").replace(QStringLiteral("%@"), m_query);
}

void ClipboardPage::refresh()
{
    m_rows.update(m_store.search(m_query), m_justCopied);
    const bool has = hasHistory();
    if (has != m_hadHistory) {
        m_hadHistory = has;
        emit hasHistoryChanged();
    }
}

void ClipboardPage::setConfirmingClear(bool on)
{
    if (on == m_isConfirmingClear)
        return;
    m_isConfirmingClear = on;
    emit isConfirmingClearChanged();
}

void ClipboardPage::copy(const QString& itemId)
{
    const QUuid id = QUuid::fromString(itemId);
    const auto& items = m_store.items();
    const auto found = std::find_if(items.begin(), items.end(), [&id](const ClipboardItem& item) { return item.id == id; });
    if (found == items.end())
        return;
    // The watcher sees the change and moves the entry up like any other copy.
    if (m_pasteboard)
        m_pasteboard->writeString(found->content);
    m_justCopied = id;
    emit justCopiedChanged();
    refresh();
    m_copiedEnd = m_clock.schedule(kCopiedTime, [this, id] {
        // A later copy of another entry is left alone.
        if (m_justCopied != id)
            return;
        m_justCopied = QUuid();
        emit justCopiedChanged();
        refresh();
    });
}

void ClipboardPage::togglePin(const QString& itemId)
{
    m_store.togglePin(QUuid::fromString(itemId));
}

void ClipboardPage::remove(const QString& itemId)
{
    m_store.remove(QUuid::fromString(itemId));
}

void ClipboardPage::pressClear()
{
    if (!m_isConfirmingClear) {
        setConfirmingClear(true);
        return;
    }
    m_store.clear();
    setConfirmingClear(false);
}

// The module

ClipboardModule::ClipboardModule(ClipboardStore& store, Clock& clock, QObject* parent)
    : ZarnModule(parent),
      m_descriptor{
          .id = QStringLiteral("clipboard"),
          .title = QCoreApplication::translate("Modules", "Presse-papiers"),
          .subtitle = QCoreApplication::translate("Modules", "Tout ce que vous avez copié"),
          .symbolName = QStringLiteral("doc.on.clipboard"),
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
    connect(&m_store, &ClipboardStore::itemsChanged, this, &ClipboardModule::cardChanged);
    connect(&m_store, &ClipboardStore::itemsChanged, this, &ClipboardModule::redraw);
}

QUrl ClipboardModule::cardView() const
{
    return QUrl(QStringLiteral("qrc:/qt/qml/Zarn/Clipboard/ClipboardSummary.qml"));
}

QUrl ClipboardModule::pageView() const
{
    return QUrl(QStringLiteral("qrc:/qt/qml/Zarn/Clipboard/ClipboardDetail.qml"));
}

int ClipboardModule::count() const
{
    return int(m_store.items().size());
}

QString ClipboardModule::firstTitle() const
{
    return m_store.items().isEmpty() ? QString() : m_store.items().at(0).title();
}

QString ClipboardModule::secondTitle() const
{
    return m_store.items().size() < 2 ? QString() : m_store.items().at(1).title();
}

ClipboardPage* ClipboardModule::makePage(QObject* parent)
{
    return new ClipboardPage(m_store, pasteboard, m_clock, parent);
}

void ClipboardModule::setEditing(bool editing)
{
    panelEditing(editing, PanelEditingHold::WhileFocused);
}

QString ClipboardModule::metaLine(const QString& subtitle, const QDateTime& copiedAt) const
{
    return subtitle + QStringLiteral(" · ") + relativeTime(copiedAt, m_clock.wallNow());
}

QString ClipboardModule::rowText(const QString& text, const QFont& font, double width)
{
    // Two lines and the stretch after the second that its elision reads, with a line to spare for
    // kerning and ligatures. Counted from the characters' own advances: spaces and marks count for
    // nothing (a line's trailing spaces hang past its end), a line break for a whole line.
    const double line = width > 0 ? width : ScreenTools::kPanelWidth;
    const double enough = 4 * line;
    const QFontMetricsF metrics(font);
    double used = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == u'\n' || c == QChar::LineSeparator || c == QChar::ParagraphSeparator) {
            used += line;
            continue;
        }
        const bool pair = c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate();
        if (!pair && (c.isSpace() || c.isMark() || c.isSurrogate()))
            continue;
        if (used >= enough)
            return text.left(i) + QChar(0x2026);
        used += pair ? metrics.horizontalAdvance(text.mid(i, 2)) : metrics.horizontalAdvance(c);
        i += pair ? 1 : 0;
    }
    return text;
}

} // namespace zarn
