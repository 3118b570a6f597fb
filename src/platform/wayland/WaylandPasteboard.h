#pragma once

#include "platform/Pasteboard.h"

#include <QByteArray>
#include <QHash>
#include <QSet>

#include <memory>

struct zwlr_data_control_device_v1;
struct zwlr_data_control_offer_v1;
struct zwlr_data_control_source_v1;

namespace zarn {

class WaylandConnection;

// The general pasteboard of a Wayland session through the compositor's data control (a clipboard
// manager's view): every new selection of the seat counts, whichever application has the keyboard.
// Texts are read through a pipe without holding up the main thread, each read given at most
// `kAnswerTimeoutMs` and a byte cap checked as the bytes arrive; this process's own copies are
// answered from memory.
class WaylandPasteboard final : public Pasteboard {
    Q_OBJECT
public:
    static constexpr int kAnswerTimeoutMs = 1000;
    // How long a reader of our own copy may take none of it before it is left with what it has.
    static constexpr int kSendStallMs = 5000;

    // The connection must offer data control (`WaylandConnection::dataControl`).
    explicit WaylandPasteboard(WaylandConnection& connection, QObject* parent = nullptr);
    ~WaylandPasteboard() override;

    qint64 changeCount() const override { return m_changeCount; }
    QStringList types() const override;
    std::optional<QString> string() const override;
    void read(qsizetype maxUnits, const QSet<QString>& skipTextWith, QObject* context,
              std::function<void(PasteboardContent)> done) override;
    void writeString(const QString& text) override;
    void writeFile(const QUrl& file) override;

    // The MIME type a text is asked in, among those on offer; empty when none is text.
    static QString textType(const QStringList& types);

private:
    struct Listeners;
    struct Offer;
    struct Sending;
    void send(int fd, const QByteArray& bytes);
    void setSelection(Offer* offer);
    void write(QHash<QString, QByteArray> data);
    int receive(const QString& type) const;
    // Our own copy is the selection until the compositor cancels its source for another's.
    bool ownsSelection() const { return m_source != nullptr; }

    WaylandConnection& m_connection;
    zwlr_data_control_device_v1* m_device = nullptr;
    std::unique_ptr<Offer> m_incoming;
    std::unique_ptr<Offer> m_selection;
    zwlr_data_control_source_v1* m_source = nullptr;
    QHash<QString, QByteArray> m_sourceData;
    QSet<Sending*> m_sendings;
    qint64 m_changeCount = 0;
    bool m_watching = false;
};

} // namespace zarn
