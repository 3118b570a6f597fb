#pragma once

#include <QDateTime>
#include <QString>
#include <QUuid>

#include <optional>

namespace zarn {

// One entry of the clipboard history: a copied text, whether it is a web link, when it was last
// copied and whether it is pinned. The id survives when the same text is copied again.
struct ClipboardItem {
    enum class Kind { Text, Link };

    QUuid id;
    QString content; // exactly as copied, not trimmed
    Kind kind = Kind::Text;
    QDateTime copiedAt;
    bool isPinned = false;

    bool operator==(const ClipboardItem&) const = default;

    // The first line with something on it, trimmed of horizontal white space; lines end at line
    // feeds that are not part of a CR LF pair.
    QString title() const;
    // The link's host ("lien" without one), else "%lld lignes" for two lines or more, else the
    // number of characters.
    QString subtitle() const;

    // A link is one word, an http or https URL with a host.
    static Kind kindOf(const QString& text);
};

QString toRaw(ClipboardItem::Kind kind);
std::optional<ClipboardItem::Kind> clipboardKindFromRaw(QStringView raw);

} // namespace zarn
