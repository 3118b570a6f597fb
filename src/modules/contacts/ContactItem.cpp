/*
 * Derives what the contacts list needs from a contact's stored fields: a name to show, initials, a
 * search form, a small picture and a sort order. The display name is the base for the initials and
 * the search form, and for sorting when there is no given name. Prepare does the costly part and
 * has to run again if the names or the thumbnail change, because its results are stored.
 */
#include "modules/contacts/ContactItem.h"

#include "platform/TextFolding.h"

#include <QBuffer>
#include <QCollator>
#include <QImageReader>
#include <QTextBoundaryFinder>

#include <algorithm>
#include <numeric>

namespace zarn {

QString ContactItem::displayName() const
{
    // Trimming also removes the joining space when one of the two names is missing, and leaves
    // nothing when both are.
    const QString names = text::trimmedHorizontally(QString(givenName + u' ' + familyName));
    if (!names.isEmpty())
        return names;
    const QString whole = text::trimmedHorizontally(fullName);
    return whole.isEmpty() ? organization : whole;
}

std::optional<QString> ContactItem::primaryHandle() const
{
    if (!phones.isEmpty())
        return phones.first();
    if (!emails.isEmpty())
        return emails.first();
    return std::nullopt;
}

QString ContactItem::initials() const
{
    // Words are split at every whitespace, line breaks included.
    const QString name = displayName();
    QString initials;
    // User-perceived characters: a letter with its accents, a whole emoji.
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, name);
    int words = 0;
    qsizetype at = 0;
    while (at < name.size() && words < 2) {
        while (at < name.size() && name[at].isSpace())
            ++at;
        if (at == name.size())
            break;
        graphemes.setPosition(at);
        // The maximum moves the position forward by at least one unit even when the finder reports
        // no further boundary (-1), so the loop cannot stall.
        const qsizetype end = std::max(graphemes.toNextBoundary(), at + 1);
        initials += name.mid(at, end - at).toUpper();
        ++words;
        at = end;
        // Skips the rest of the word. In "ab cd ef", A is taken at 0, the scan stops at 2, C is
        // taken at 3, and the second word ends the loop.
        while (at < name.size() && !name[at].isSpace())
            ++at;
    }
    return initials;
}

QString ContactItem::searchForm(const QString& text) { return text::composed(text).toCaseFolded(); }

void ContactItem::prepare(int side)
{
    searchName = searchForm(displayName());
    // Cleared first, so a missing or empty thumbnail also removes a picture decoded earlier.
    picture = {};
    if (!thumbnail || thumbnail->isEmpty())
        return;
    QBuffer bytes;
    bytes.setData(*thumbnail);
    QImageReader reader(&bytes);
    reader.setAutoTransform(true);
    const QSize size = reader.size();
    // Expanding keeps the proportions and brings the shorter side to the limit: with a side of 96,
    // a 400 by 200 picture is read at 192 by 96, enough to fill a square.
    if (size.isValid() && (size.width() > side || size.height() > side))
        reader.setScaledSize(size.scaled(side, side, Qt::KeepAspectRatioByExpanding));
    picture = reader.read();
}

void sortContacts(QList<ContactItem>& items)
{
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    // Keys are made once per contact: the comparisons then only compare bytes.
    struct Keys {
        QCollatorSortKey first;
        QCollatorSortKey family;
    };
    std::vector<Keys> keys;
    keys.reserve(size_t(items.size()));
    for (const ContactItem& item : std::as_const(items))
        keys.push_back({collator.sortKey(item.givenName.isEmpty() ? item.displayName() : item.givenName),
                        collator.sortKey(item.familyName)});
    std::vector<qsizetype> order(size_t(items.size()));
    // Positions are sorted instead of contacts, because the keys are found by original index. The
    // contacts must stay in place until the order is final; then each is moved once.
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&keys](qsizetype a, qsizetype b) {
        const int first = keys[size_t(a)].first.compare(keys[size_t(b)].first);
        if (first != 0)
            return first < 0;
        return keys[size_t(a)].family.compare(keys[size_t(b)].family) < 0;
    });
    QList<ContactItem> sorted;
    sorted.reserve(items.size());
    for (qsizetype index : order)
        sorted.append(std::move(items[index]));
    items = std::move(sorted);
}

} // namespace zarn
