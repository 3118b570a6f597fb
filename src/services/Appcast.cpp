/*
 * Reads an update feed into items and picks the newest one above the running build. parseAppcast
 * walks the XML once, filling one open item at a time, and gives either the whole list or an error
 * text. newestUpdate then ranks the items by compareVersions, on their version and not the
 * displayed one.
 */
#include "services/Appcast.h"

#include <QCoreApplication>
#include <QXmlStreamReader>

namespace zarn {

namespace {

constexpr QStringView kAppcastNamespace = u"http://www.andymatuschak.org/xml-namespaces/sparkle";

} // namespace

std::expected<QList<AppcastItem>, QString> parseAppcast(const QByteArray& document)
{
    QXmlStreamReader xml(document);
    QList<AppcastItem> items;
    std::optional<AppcastItem> item;
    bool sawRss = false;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            const QStringView name = xml.name();
            const bool appcast = xml.namespaceUri() == kAppcastNamespace;
            if (!sawRss) {
                if (name != u"rss")
                    return std::unexpected(QCoreApplication::translate("Appcast", "ce n'est pas un flux RSS"));
                sawRss = true;
            } else if (name == u"item" && !appcast) {
                item = AppcastItem{};
            } else if (!item) {
                // Skips what lies outside an item, such as the channel's own title.
                continue;
            } else if (name == u"title" && !appcast) {
                // readElementText also consumes the end tag. A child element inside is an XML
                // error, which ends the loop and refuses the document.
                item->title = xml.readElementText().trimmed();
            } else if (appcast && name == u"version") {
                item->version = xml.readElementText().trimmed();
            } else if (appcast && name == u"shortVersionString") {
                item->displayVersion = xml.readElementText().trimmed();
            } else if (name == u"enclosure") {
                const QXmlStreamAttributes attributes = xml.attributes();
                item->download = QUrl(attributes.value(QLatin1String("url")).toString());
                // The attributes only fill gaps. A version element with text wins on either side
                // of the enclosure: one before it makes this test fail, one after it overwrites
                // the attribute.
                if (item->version.isEmpty())
                    item->version = attributes.value(kAppcastNamespace.toString(), QLatin1String("version")).toString().trimmed();
                if (item->displayVersion.isEmpty())
                    item->displayVersion =
                        attributes.value(kAppcastNamespace.toString(), QLatin1String("shortVersionString")).toString().trimmed();
            }
        } else if (xml.isEndElement() && xml.name() == u"item" && item) {
            // An item without a version could not be ranked, so it is dropped.
            if (!item->version.isEmpty())
                items.append(*item);
            item.reset();
        }
    }
    // An error also ends the loop, so the items read before it are discarded here.
    if (xml.hasError())
        return std::unexpected(
            QCoreApplication::translate("Appcast", "ligne %1 : %2").arg(xml.lineNumber()).arg(xml.errorString()));
    if (!sawRss)
        return std::unexpected(QCoreApplication::translate("Appcast", "document vide"));
    return items;
}

std::strong_ordering compareVersions(const QString& a, const QString& b)
{
    const QStringList left = a.split(u'.');
    const QStringList right = b.split(u'.');
    for (qsizetype i = 0; i < std::max(left.size(), right.size()); ++i) {
        // A missing part counts as 0, so 1.2 equals 1.2.0.
        const QString x = left.value(i, QStringLiteral("0"));
        const QString y = right.value(i, QStringLiteral("0"));
        bool xNumber = false, yNumber = false;
        const qulonglong xValue = x.toULongLong(&xNumber);
        const qulonglong yValue = y.toULongLong(&yNumber);
        // Numbers compare by value, so 1.10 is above 1.9. A number ranks above text, which puts
        // 1.2 above 1.2.beta, and two texts compare case-sensitively. A part too large for 64 bits
        // counts as text.
        const std::strong_ordering part = xNumber && yNumber ? xValue <=> yValue
            : xNumber != yNumber ? (xNumber ? std::strong_ordering::greater : std::strong_ordering::less)
                                 : QString::compare(x, y) <=> 0;
        if (part != 0)
            return part;
    }
    return std::strong_ordering::equal;
}

std::optional<AppcastItem> newestUpdate(const QList<AppcastItem>& items, const QString& currentBuild)
{
    std::optional<AppcastItem> newest;
    // Strictly greater both times: for build 5 and versions 4, 7, 7 the first 7 is kept, and a
    // feed with nothing above 5 gives none.
    for (const AppcastItem& item : items)
        if (compareVersions(item.version, currentBuild) > 0
            && (!newest || compareVersions(item.version, newest->version) > 0))
            newest = item;
    return newest;
}

} // namespace zarn
