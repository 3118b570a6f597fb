/*
 * Turns a typed query into a short list of hits from several stores and tracks which one is
 * selected. A new query or a store's change signal leads to invalidate, which drops the cached
 * lists and tells the views; nothing is searched until results or resultsValue is read. The hits
 * are then computed once and kept, first as SearchHit values and then as the maps made from them.
 * Both caches are mutable so that const readers can fill them, and both must be dropped together.
 * The end of the file chooses the name and avatar letter of a conversation.
 */
#include "panel/SearchCenter.h"

#include "platform/ByteCountText.h"
#include "platform/TextFolding.h"

#include <QCoreApplication>
#include <QTextBoundaryFinder>

namespace zarn {

namespace {

// Folding ignores the interface language: a Turkish interface still finds "istanbul" with "I".
QString folded(const QString& text)
{
    return text::fold(text, QLocale::c());
}

bool isAscii(QStringView text)
{
    for (const QChar c : text) {
        if (c.unicode() >= 0x80)
            return false;
    }
    return true;
}

// The first `kPerSource` items for which `keep` holds, each made into a hit.
template <typename Item, typename Keep, typename Make>
void collect(QList<SearchHit>& hits, const QList<Item>& items, Keep keep, Make make)
{
    // Counted per call, because `hits` already holds what earlier stores contributed.
    qsizetype taken = 0;
    for (const Item& item : items) {
        // Checked before `keep`, so no further item is folded and compared once the limit is
        // reached. Items are taken in the source's order.
        if (taken == SearchCenter::kPerSource)
            return;
        if (!keep(item))
            continue;
        hits << make(item);
        ++taken;
    }
}

} // namespace

QString SearchHit::label(Kind kind)
{
    switch (kind) {
    case Kind::Clipboard:
        return QCoreApplication::translate("Search", "Copié");
    case Kind::File:
        return QCoreApplication::translate("Search", "Dépôt");
    case Kind::Conversation:
        return QCoreApplication::translate("Search", "Message");
    case Kind::Appointment:
        return QCoreApplication::translate("Search", "Agenda");
    case Kind::Reminder:
        return QCoreApplication::translate("Search", "Rappel");
    }
    return {};
}

QString SearchHit::moduleID(Kind kind)
{
    switch (kind) {
    case Kind::Clipboard:
        return QStringLiteral("clipboard");
    case Kind::File:
        return QStringLiteral("shelf");
    case Kind::Conversation:
        return QStringLiteral("messages");
    case Kind::Appointment:
        return QStringLiteral("calendar");
    case Kind::Reminder:
        return QStringLiteral("reminders");
    }
    return {};
}

QString SearchHit::symbolName(Kind kind)
{
    switch (kind) {
    case Kind::Clipboard:
        return QStringLiteral("doc.on.clipboard");
    case Kind::File:
        return QStringLiteral("doc");
    case Kind::Conversation:
        return QStringLiteral("message");
    case Kind::Appointment:
        return QStringLiteral("calendar");
    case Kind::Reminder:
        return QStringLiteral("checklist");
    }
    return {};
}

QVariantMap SearchHit::toVariant() const
{
    QVariantMap map{
        {QStringLiteral("id"), id},
        {QStringLiteral("title"), title},
        {QStringLiteral("subtitle"), subtitle},
        {QStringLiteral("label"), label(kind)},
        {QStringLiteral("moduleID"), moduleID(kind)},
        {QStringLiteral("symbolName"), symbolName(kind)},
    };
    // An item that is not a Text is taken to be a File; std::get throws if it holds anything else.
    if (shareable) {
        if (const auto* text = std::get_if<Shareable::Text>(&shareable->item))
            map.insert(QStringLiteral("shareText"), text->text);
        else
            map.insert(QStringLiteral("shareFile"), std::get<Shareable::File>(shareable->item).url);
    }
    return map;
}

SearchCenter::SearchCenter(SearchSources sources, QObject* parent)
    : QObject(parent)
    , m_sources(sources)
{
    // The sources are kept as plain pointers and read again at each computation, so they must stay
    // alive as long as hits can be requested. Null ones are skipped here and in compute.
    for (SearchSource* source : std::initializer_list<SearchSource*>{m_sources.clipboard,
             m_sources.shelf, m_sources.messages, m_sources.calendar, m_sources.reminders}) {
        if (source)
            connect(source, &SearchSource::changed, this, &SearchCenter::invalidate);
    }
}

bool SearchCenter::searches(const QString& query)
{
    return !text::trimmedHorizontally(query).isEmpty();
}

// `foldedQuery` must come from folded(): the comparison for text beyond ASCII is case-sensitive
// and would miss a raw capital. An empty one matches any text, so callers rule it out first.
bool SearchCenter::matches(const QString& text, const QString& foldedQuery)
{
    // Folding plain ASCII only lowers its capitals, so most fields skip the costly fold: such a
    // field holds a folded query exactly when it holds it ignoring case, and never holds one that
    // kept a letter beyond ASCII.
    if (isAscii(text))
        return isAscii(foldedQuery) && text.contains(foldedQuery, Qt::CaseInsensitive);
    return folded(text).contains(foldedQuery, Qt::CaseSensitive);
}

void SearchCenter::setQuery(const QString& query)
{
    if (query == m_query)
        return;
    m_query = query;
    emit queryChanged();
    // The old index belongs to the previous query's hits.
    setSelection(0);
    // Must be settled before invalidate, which branches on m_isSearching. Going from "a" to "ab"
    // changes the query but emits no isSearchingChanged.
    if (const bool searching = searches(query); searching != m_isSearching) {
        m_isSearching = searching;
        emit isSearchingChanged();
    }
    invalidate();
}

void SearchCenter::setSelection(int selection)
{
    if (selection == m_selection)
        return;
    m_selection = selection;
    emit selectionChanged();
}

void SearchCenter::invalidate()
{
    // Dropped in both branches, since resultsValue would otherwise go on returning maps of the old
    // hits.
    m_variants.reset();
    // While nothing is searched there are no hits, whatever the stores do.
    if (!m_isSearching) {
        // An invalid cache counts as having hits, because views may still show an earlier list
        // that was never recomputed. Once the list is valid and empty, later store changes emit
        // nothing.
        const bool hadHits = !m_resultsValid || !m_results.isEmpty();
        m_results.clear();
        m_resultsValid = true;
        if (hadHits)
            emit resultsChanged();
        return;
    }
    // The flag is cleared before the signal, so a view that reads the results from its handler
    // gets fresh hits.
    m_resultsValid = false;
    emit resultsChanged();
}

// The reference is to the cache itself, whose content the next invalidation or computation
// replaces; copy what must outlive that.
const QList<SearchHit>& SearchCenter::results() const
{
    if (!m_resultsValid) {
        m_results = compute();
        m_resultsValid = true;
    }
    return m_results;
}

QVariantList SearchCenter::resultsValue() const
{
    if (!m_variants) {
        QVariantList list;
        for (const SearchHit& hit : results())
            list << hit.toVariant();
        m_variants = std::move(list);
    }
    return *m_variants;
}

QList<SearchHit> SearchCenter::compute() const
{
    // Spaces and tabs around the query do not count, so " tea " searches for "tea". Inner ones
    // stay and must match.
    const QString trimmed = text::trimmedHorizontally(m_query);
    if (trimmed.isEmpty())
        return {};
    const QString needle = folded(trimmed);
    QList<SearchHit> hits;

    // The clipboard does its own matching, so it receives the trimmed text unfolded. The mid()
    // call enforces the limit even if the source returns more than asked.
    if (m_sources.clipboard) {
        for (const ClipboardEntry& entry :
            m_sources.clipboard->search(trimmed, kPerSource).mid(0, kPerSource))
            hits << SearchHit{QStringLiteral("clipboard-") + entry.id, SearchHit::Kind::Clipboard,
                entry.title, entry.subtitle, Shareable::text(entry.content)};
    }
    if (m_sources.shelf) {
        collect(
            hits, m_sources.shelf->shelved(),
            [&](const ShelfEntry& entry) { return matches(entry.name, needle); },
            [](const ShelfEntry& entry) {
                // A shelf entry without a size is a folder, so the word replaces the byte count.
                const QString size = entry.size
                    ? byteCountText(*entry.size, ByteCountStyle::File, QLocale())
                    : QCoreApplication::translate("Search", "Dossier");
                return SearchHit{QStringLiteral("file-") + entry.id, SearchHit::Kind::File,
                    entry.name, size, Shareable::file(entry.url)};
            });
    }
    if (m_sources.calendar) {
        collect(
            hits, m_sources.calendar->appointments(),
            [&](const AppointmentEntry& entry) {
                return matches(entry.title, needle) || matches(entry.location, needle);
            },
            [](const AppointmentEntry& entry) {
                const QString dot = QStringLiteral(" · ");
                const QString subtitle = entry.location.isEmpty()
                    ? entry.timeText
                    : entry.timeText + dot + entry.location;
                return SearchHit{QStringLiteral("event-") + entry.id, SearchHit::Kind::Appointment,
                    entry.title, subtitle, Shareable::text(entry.title + dot + entry.timeText)};
            });
    }
    if (m_sources.reminders) {
        collect(
            hits, m_sources.reminders->reminders(),
            [&](const ReminderEntry& entry) {
                return matches(entry.title, needle) || matches(entry.listName, needle);
            },
            [](const ReminderEntry& entry) {
                return SearchHit{QStringLiteral("reminder-") + entry.id, SearchHit::Kind::Reminder,
                    entry.title, entry.listName, Shareable::text(entry.title)};
            });
    }
    // Matching uses the displayed name, so a hit is found by what its row shows. A named group is
    // not found by its handle unless the name or preview contains it too. Conversations carry
    // nothing to share.
    if (ConversationSource* messages = m_sources.messages) {
        collect(
            hits, messages->conversations(),
            [&](const Conversation& conversation) {
                return matches(messages->displayName(conversation), needle)
                    || matches(conversation.preview, needle);
            },
            [messages](const Conversation& conversation) {
                return SearchHit{QStringLiteral("chat-") + QString::number(conversation.id),
                    SearchHit::Kind::Conversation, messages->displayName(conversation),
                    conversation.preview, std::nullopt};
            });
    }
    return hits;
}

std::optional<SearchHit> SearchCenter::selectedHit() const
{
    const QList<SearchHit>& hits = results();
    // A store change can shorten the list without moving the selection, so the index is checked
    // against the current hits.
    if (m_selection < 0 || m_selection >= hits.size())
        return std::nullopt;
    return hits.at(m_selection);
}

QString SearchCenter::selectedModuleID() const
{
    const auto hit = selectedHit();
    return hit ? SearchHit::moduleID(hit->kind) : QString();
}

void SearchCenter::moveSelection(int delta)
{
    const qsizetype count = results().size();
    if (count == 0)
        return;
    // Summed as qsizetype so that a large delta does not overflow int where that type is wider.
    // The clamp also recovers a stale index: with selection 5, three hits left and a delta of -1,
    // the sum 4 becomes 2.
    const qsizetype sum = qsizetype(m_selection) + delta;
    setSelection(sum <= 0 ? 0 : int(std::min(sum, count - 1)));
}

void SearchCenter::clear()
{
    if (!m_query.isEmpty())
        setQuery(QString());
    // setQuery resets the selection too, but it is skipped when the query is already empty.
    setSelection(0);
}

// MARK: - Conversations

QString ConversationSource::displayName(const Conversation& conversation) const
{
    if (!conversation.groupName.isEmpty())
        return conversation.groupName;
    // The contact is looked up only for conversations without a group name.
    if (auto name = contactName(conversation.handle))
        return *name;
    return conversation.handle;
}

QString ConversationSource::initial(const QString& name)
{
    // Whole user-perceived characters, so that an accent written apart stays on its letter.
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, name);
    qsizetype start = 0;
    // toNextBoundary returns -1 past the end, which also ends the loop at once for an empty name.
    for (qsizetype end = graphemes.toNextBoundary(); end > 0; start = end, end = graphemes.toNextBoundary()) {
        const QString character = name.mid(start, end - start);
        // Only the character's first code point is tested, read as UCS-4 so that letters stored as
        // surrogate pairs count. "1 élan" skips the digit and the space and gives "É".
        if (QChar::isLetter(character.toUcs4().value(0)))
            return character.toUpper();
    }
    return QStringLiteral("#");
}

} // namespace zarn
