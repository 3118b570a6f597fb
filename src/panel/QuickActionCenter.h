#pragma once

#include "platform/Clock.h"

#include <QObject>
#include <QString>
#include <QUrl>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>
#include <variant>

namespace zarn {

// A text or a file waiting to be shared. A text never equals a file.
struct Shareable {
    struct Text { QString text; bool operator==(const Text&) const = default; };
    struct File { QUrl url; bool operator==(const File&) const = default; };
    std::variant<Text, File> item;
    bool operator==(const Shareable&) const = default;

    static Shareable text(QString text) { return {Text{std::move(text)}}; }
    static Shareable file(QUrl url) { return {File{std::move(url)}}; }
};

// The panel-wide place where actions announce their outcome in one short line, and where an item
// waits for a recipient. One per panel. Main thread only.
class QuickActionCenter final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the panel controller")
    // The announcement on show; null while none is.
    Q_PROPERTY(QVariant lastResult READ lastResultValue NOTIFY lastResultChanged)
    // Whether an item waits for the user to pick a conversation.
    Q_PROPERTY(bool hasPendingShare READ hasPendingShare NOTIFY pendingShareChanged)
public:
    // How long an announcement stays.
    static constexpr Duration kAnnouncementTime = 2500ms;

    explicit QuickActionCenter(Clock& clock, QObject* parent = nullptr);

    // Called with the text of every announcement.
    std::function<void(const QString&)> onAnnounce;

    // Shows the text for 2.5 s, unless a newer announcement replaces it sooner.
    Q_INVOKABLE void announce(const QString& text);

    const std::optional<QString>& lastResult() const { return m_lastResult; }
    QVariant lastResultValue() const { return m_lastResult ? QVariant(*m_lastResult) : QVariant(); }
    void setLastResult(std::optional<QString> result);

    const std::optional<Shareable>& pendingShare() const { return m_pendingShare; }
    bool hasPendingShare() const { return m_pendingShare.has_value(); }
    // Setting none cancels a share.
    void setPendingShare(std::optional<Shareable> share);

    bool isAnnouncing() const { return m_announcement.isPending(); }

signals:
    void lastResultChanged();
    void pendingShareChanged();

private:
    Clock& m_clock;
    std::optional<QString> m_lastResult;
    std::optional<Shareable> m_pendingShare;
    // Clears the announcement; replacing or destroying it cancels the clear.
    Scheduled m_announcement;
};

} // namespace zarn
