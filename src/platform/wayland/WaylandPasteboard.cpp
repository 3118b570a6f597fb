/*
 * Reads and offers the clipboard through the wlr data-control protocol. The device listener
 * gathers each announced offer in m_incoming and moves it to m_selection when it becomes the
 * selection; string() and read() then ask that offer for text over a pipe, the first blocking, the
 * second from the event loop. In the other direction write() publishes m_sourceData as a source,
 * and each request for it becomes a Sending that feeds the reader's pipe. Descriptors don't block,
 * so a slow peer is waited for with poll, notifiers and time limits.
 */
#include "platform/wayland/WaylandPasteboard.h"

#include "platform/Logging.h"
#include "platform/wayland/WaylandConnection.h"

#include "wlr-data-control-unstable-v1-client-protocol.h"

#include <QPointer>
#include <QSocketNotifier>
#include <QTimer>

#include <wayland-client.h>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

#include <pthread.h>

namespace zarn {

// Owns the protocol object. The listener is given this struct's address, so it is kept behind a
// unique_ptr and can change hands while type events still come in.
struct WaylandPasteboard::Offer {
    zwlr_data_control_offer_v1* offer = nullptr;
    QStringList types;
    ~Offer()
    {
        if (offer)
            zwlr_data_control_offer_v1_destroy(offer);
    }
};

namespace {

// Writes to a reader that may have gone: its end closed raises SIGPIPE, which would end this
// process; the signal is held for the write, and taken back if it came.
ssize_t writeQuietly(int fd, const char* bytes, size_t size)
{
    sigset_t pipe, previous;
    sigemptyset(&pipe);
    sigaddset(&pipe, SIGPIPE);
    // Blocks the signal for this thread alone; the earlier mask comes back below.
    pthread_sigmask(SIG_BLOCK, &pipe, &previous);
    ssize_t n;
    do
        n = ::write(fd, bytes, size);
    while (n < 0 && errno == EINTR);
    // Saved because the signal calls that follow may overwrite errno, which writeSome() reads to
    // tell a full pipe from a lost reader.
    const int error = errno;
    if (n < 0 && error == EPIPE) {
        // With a zero timeout this takes a pending SIGPIPE and never waits. One left pending would
        // be delivered as soon as the old mask returns.
        const timespec none{0, 0};
        while (sigtimedwait(&pipe, nullptr, &none) == SIGPIPE) {
        }
    }
    pthread_sigmask(SIG_SETMASK, &previous, nullptr);
    errno = error;
    return n;
}

} // namespace

// One copy of ours going to a reader through its pipe, written as the reader takes it.
struct WaylandPasteboard::Sending {
    int fd = -1;
    QByteArray bytes;
    qsizetype written = 0;
    QSocketNotifier* notifier = nullptr;
    QTimer* stalled = nullptr;

    // Writes what the pipe takes now; true once the copy is whole or the reader is gone.
    bool writeSome()
    {
        // An empty copy skips the loop and counts as whole, so the reader just sees the end of the
        // pipe. If 65536 of 100000 bytes fit, the next write gets EAGAIN and false is returned; a
        // later call goes on from 65536.
        while (written < bytes.size()) {
            const ssize_t n = writeQuietly(fd, bytes.constData() + written, size_t(bytes.size() - written));
            if (n < 0 && errno == EAGAIN)
                return false;
            if (n <= 0) {
                qCInfo(lcPlatform) << "a reader of the clipboard left after" << written << "of" << bytes.size() << "bytes";
                return true;
            }
            written += n;
        }
        return true;
    }

    // At the application's end: the pipe is given the time a stalled reader gets, not more.
    void finishNow()
    {
        pollfd waiting{fd, POLLOUT, 0};
        // poll() also returns when the reader has closed its end; writeSome() then fails with
        // EPIPE and ends the loop.
        while (!writeSome() && ::poll(&waiting, 1, WaylandPasteboard::kSendStallMs) > 0) {
        }
    }

    ~Sending()
    {
        // The notifier goes before its descriptor is closed, and takes the stall timer, its child,
        // with it.
        delete notifier;
        ::close(fd);
    }
};

struct WaylandPasteboard::Listeners {
    static const zwlr_data_control_offer_v1_listener offer;
    static const zwlr_data_control_device_v1_listener device;
    static const zwlr_data_control_source_v1_listener source;
};

const zwlr_data_control_offer_v1_listener WaylandPasteboard::Listeners::offer = {
    .offer =
        [](void* data, zwlr_data_control_offer_v1*, const char* type) {
            auto* offer = static_cast<Offer*>(data);
            const QString name = QString::fromUtf8(type);
            // Keeps the order in which the owner names its types and drops repeats.
            if (!offer->types.contains(name))
                offer->types << name;
        },
};

const zwlr_data_control_device_v1_listener WaylandPasteboard::Listeners::device = {
    .data_offer =
        [](void* data, zwlr_data_control_device_v1*, zwlr_data_control_offer_v1* id) {
            auto* self = static_cast<WaylandPasteboard*>(data);
            // An offer that never became a selection is destroyed as the new one takes its place.
            self->m_incoming = std::make_unique<Offer>();
            self->m_incoming->offer = id;
            zwlr_data_control_offer_v1_add_listener(id, &offer, self->m_incoming.get());
        },
    .selection =
        [](void* data, zwlr_data_control_device_v1*, zwlr_data_control_offer_v1* id) {
            auto* self = static_cast<WaylandPasteboard*>(data);
            std::unique_ptr<Offer> offer;
            if (id && self->m_incoming && self->m_incoming->offer == id)
                offer = std::move(self->m_incoming);
            else if (id) // an offer announced without its data_offer event: keep it typeless
                offer = std::make_unique<Offer>(Offer{id, {}});
            // Drops the previous selection's offer. With a null id the clipboard is empty and
            // types() returns nothing.
            self->m_selection = std::move(offer);
            // What the compositor reports as the device is made is what was there before: no change.
            if (!self->m_watching)
                return;
            // Raised before the signal, so a slot sees the new count. Each selection event counts,
            // whoever owns the selection.
            ++self->m_changeCount;
            emit self->changed();
        },
    .finished =
        [](void* data, zwlr_data_control_device_v1* device) {
            auto* self = static_cast<WaylandPasteboard*>(data);
            qCWarning(lcPlatform) << "the compositor ended the clipboard watch";
            zwlr_data_control_device_v1_destroy(device);
            // From here on write() refuses, and the destructor doesn't destroy the device a second
            // time.
            self->m_device = nullptr;
        },
    .primary_selection =
        [](void* data, zwlr_data_control_device_v1*, zwlr_data_control_offer_v1* id) {
            // The primary selection is not looked at.
            auto* self = static_cast<WaylandPasteboard*>(data);
            // Primary offers are announced by data_offer like the others, so the one in m_incoming
            // is released here and not left for a selection event to find.
            if (id && self->m_incoming && self->m_incoming->offer == id)
                self->m_incoming.reset();
            else if (id)
                zwlr_data_control_offer_v1_destroy(id);
        },
};

const zwlr_data_control_source_v1_listener WaylandPasteboard::Listeners::source = {
    .send =
        [](void* data, zwlr_data_control_source_v1*, const char* type, int32_t fd) {
            auto* self = static_cast<WaylandPasteboard*>(data);
            self->send(fd, self->m_sourceData.value(QString::fromUtf8(type)));
        },
    .cancelled =
        [](void* data, zwlr_data_control_source_v1* source) {
            auto* self = static_cast<WaylandPasteboard*>(data);
            zwlr_data_control_source_v1_destroy(source);
            // Only the source still held may clear the data, or a late cancel would empty a newer
            // copy.
            if (self->m_source == source) {
                self->m_source = nullptr;
                self->m_sourceData.clear();
            }
        },
};

WaylandPasteboard::WaylandPasteboard(WaylandConnection& connection, QObject* parent)
    : Pasteboard(parent), m_connection(connection)
{
    // Without a device the object stays idle: types() is empty, string() has nothing to return and
    // write() only logs.
    if (!connection.dataControl() || !connection.seat())
        return;
    m_device = zwlr_data_control_manager_v1_get_data_device(connection.dataControl(), connection.seat());
    zwlr_data_control_device_v1_add_listener(m_device, &Listeners::device, this);
    // The selection at this moment comes with the device: known now, it is never taken for a copy.
    connection.roundTrip();
    // Set after the round trip, whose events are handled inside it. Set earlier, the existing
    // selection would raise the change count.
    m_watching = true;
}

WaylandPasteboard::~WaylandPasteboard()
{
    // A reader still taking a copy gets what is left of it before the process goes.
    for (Sending* sending : std::as_const(m_sendings)) {
        sending->finishNow();
        delete sending;
    }
    // The offers, source and device are released while the connection is still there, and the
    // flush sends those requests.
    m_incoming.reset();
    m_selection.reset();
    if (m_source)
        zwlr_data_control_source_v1_destroy(m_source);
    if (m_device)
        zwlr_data_control_device_v1_destroy(m_device);
    m_connection.flush();
}

QStringList WaylandPasteboard::types() const { return m_selection ? m_selection->types : QStringList(); }

// Picks by our order of preference and not the owner's: from STRING and text/plain it returns
// text/plain. Empty means that no plain text is offered.
QString WaylandPasteboard::textType(const QStringList& types)
{
    for (const char* type : {"text/plain;charset=utf-8", "UTF8_STRING", "text/plain", "STRING", "TEXT"})
        if (types.contains(QLatin1String(type)))
            return QString::fromLatin1(type);
    return {};
}

// Returns the non-blocking read end of a pipe the owner will write to, which the caller must
// close, or -1 when there is nothing to ask.
int WaylandPasteboard::receive(const QString& type) const
{
    if (!m_selection || !m_selection->offer || !m_connection.isAlive())
        return -1;
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC | O_NONBLOCK) != 0)
        return -1;
    // Our copy of the write end is closed right after the request, otherwise the reader would
    // never see the end of the data. The flush matters too: string() waits without sending
    // anything itself.
    zwlr_data_control_offer_v1_receive(m_selection->offer, type.toUtf8().constData(), fds[1]);
    ::close(fds[1]);
    const_cast<WaylandConnection&>(m_connection).flush();
    return fds[0];
}

std::optional<QString> WaylandPasteboard::string() const
{
    // Our own text comes straight from m_sourceData. The loop below handles no Wayland events, so
    // our send handler could not run to fill the pipe.
    if (ownsSelection())
        for (const char* type : {"text/plain;charset=utf-8", "text/plain"})
            if (m_sourceData.contains(QLatin1String(type)))
                return QString::fromUtf8(m_sourceData.value(QLatin1String(type)));
    const QString type = textType(types());
    if (type.isEmpty())
        return std::nullopt;
    const int fd = receive(type);
    if (fd < 0)
        return std::nullopt;
    // Asked to answer at once: the owner is given the same time as a read, then it is left.
    QByteArray bytes;
    pollfd waiting{fd, POLLIN, 0};
    char chunk[4096];
    while (::poll(&waiting, 1, kAnswerTimeoutMs) > 0) {
        const ssize_t n = ::read(fd, chunk, sizeof chunk);
        // Nothing was lost, so it goes back to poll(), which waits without spinning.
        if (n < 0 && (errno == EINTR || errno == EAGAIN))
            continue;
        if (n <= 0)
            break;
        bytes.append(chunk, n);
    }
    ::close(fd);
    // Decoded in one piece, because a character may be split between two chunks.
    return QString::fromUtf8(bytes);
}

void WaylandPasteboard::read(qsizetype maxUnits, const QSet<QString>& skipTextWith, QObject* context,
                             std::function<void(PasteboardContent)> done)
{
    const QStringList offered = types();
    const bool skipsText = std::any_of(offered.begin(), offered.end(),
                                       [&](const QString& type) { return skipTextWith.contains(type); });
    const QString type = textType(offered);
    // Only wanted text from another owner goes through the pipe; the rest is left to the base
    // class.
    if (ownsSelection() || offered.isEmpty() || skipsText || type.isEmpty()) {
        Pasteboard::read(maxUnits, skipTextWith, context, std::move(done));
        return;
    }
    const int fd = receive(type);
    if (fd < 0) {
        Pasteboard::read(maxUnits, skipTextWith, context, std::move(done));
        return;
    }
    // UTF-8 spends at most three bytes on a UTF-16 unit: more bytes than this are surely too many.
    const qint64 cap = 3 * qint64(maxUnits);
    struct Reading {
        QByteArray bytes;
        bool finished = false;
    };
    auto reading = std::make_shared<Reading>();
    auto* notifier = new QSocketNotifier(fd, QSocketNotifier::Read, this);
    auto* timer = new QTimer(notifier);
    timer->setSingleShot(true);
    // Both the timer and the notifier can get here, and the finished flag lets only the first one
    // close fd and report. The caller's context is held weakly: if it is gone, done is not called.
    const auto finish = [=, context = QPointer<QObject>(context)](bool answered, bool tooLong) {
        if (reading->finished)
            return;
        reading->finished = true;
        notifier->setEnabled(false);
        ::close(fd);
        // Deferred, because this runs inside a slot of the notifier or of its child timer, and the
        // lambda being run is tied to them.
        notifier->deleteLater();
        PasteboardContent content;
        content.bytesRead = reading->bytes.size();
        // Without an answer, content carries only the number of bytes that came, not the types or
        // a partial text.
        if (answered) {
            content.types = offered;
            const QString text = QString::fromUtf8(reading->bytes);
            content.tooLong = tooLong || text.size() > maxUnits;
            if (!content.tooLong)
                content.text = text;
        } else {
            qCInfo(lcPlatform) << "the clipboard's owner did not answer within" << kAnswerTimeoutMs << "ms";
        }
        if (context)
            done(content);
    };
    connect(timer, &QTimer::timeout, notifier, [finish] { finish(false, false); });
    connect(notifier, &QSocketNotifier::activated, notifier, [=] {
        char chunk[16384];
        for (;;) {
            const ssize_t n = ::read(fd, chunk, sizeof chunk);
            if (n < 0 && errno == EINTR)
                continue;
            // The pipe is drained for now; the notifier wakes this again when more arrives.
            if (n < 0 && errno == EAGAIN)
                return;
            if (n <= 0)
                break;
            reading->bytes.append(chunk, n);
            // Tested after each chunk, so a huge copy holds at most the cap plus one chunk in
            // memory.
            if (reading->bytes.size() > cap) {
                finish(true, true);
                return;
            }
        }
        finish(true, false);
    });
    // Started once and not renewed by arriving data, so it limits the whole read.
    timer->start(kAnswerTimeoutMs);
}

// Replaces our previous copy, if any. Transfers already under way keep their own bytes and go on.
void WaylandPasteboard::write(QHash<QString, QByteArray> data)
{
    if (!m_device || !m_connection.isAlive()) {
        qCWarning(lcPlatform) << "no clipboard to copy to: the compositor's data control is gone";
        return;
    }
    if (m_source)
        zwlr_data_control_source_v1_destroy(m_source);
    m_sourceData = std::move(data);
    m_source = zwlr_data_control_manager_v1_create_data_source(m_connection.dataControl());
    zwlr_data_control_source_v1_add_listener(m_source, &Listeners::source, this);
    // All types must be offered before set_selection: the protocol forbids adding any to a source
    // in use.
    for (auto it = m_sourceData.cbegin(); it != m_sourceData.cend(); ++it)
        zwlr_data_control_source_v1_offer(m_source, it.key().toUtf8().constData());
    zwlr_data_control_device_v1_set_selection(m_device, m_source);
    m_connection.flush();
}

void WaylandPasteboard::send(int fd, const QByteArray& bytes)
{
    // The reader is another process: the copy goes as fast as it reads, a long one in many
    // writes, without holding up the main thread; a reader that stops reading for
    // `kSendStallMs` loses the rest of its own copy, nothing else.
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
    // The byte array is shared, not duplicated, and a later write() that replaces m_sourceData
    // leaves this one as it was.
    auto* sending = new Sending{.fd = fd, .bytes = bytes};
    // A copy that fits into the pipe ends here, with no notifier or timer made.
    if (sending->writeSome()) {
        delete sending;
        return;
    }
    // Listed so that the destructor can finish it if the application ends first.
    m_sendings.insert(sending);
    sending->notifier = new QSocketNotifier(fd, QSocketNotifier::Write);
    sending->stalled = new QTimer(sending->notifier);
    sending->stalled->setSingleShot(true);
    // Taken off the list first, so that the destructor won't finish and delete it as well.
    const auto end = [this, sending] {
        m_sendings.remove(sending);
        sending->notifier->setEnabled(false);
        // Not inside the notifier's own signal.
        QTimer::singleShot(0, this, [sending] { delete sending; });
    };
    // Each wake-up that leaves bytes over restarts the timer, so the limit is on the pause between
    // writes and not on the whole transfer.
    connect(sending->notifier, &QSocketNotifier::activated, sending->notifier, [sending, end] {
        if (sending->writeSome())
            end();
        else
            sending->stalled->start(kSendStallMs);
    });
    connect(sending->stalled, &QTimer::timeout, sending->notifier, [sending, end] {
        qCInfo(lcPlatform) << "a reader of the clipboard stopped reading after" << sending->written << "of"
                           << sending->bytes.size() << "bytes";
        end();
    });
    sending->stalled->start(kSendStallMs);
}

// One encoding under three names, since readers ask by exact name. string() looks up our own copy
// by the two text/plain names.
void WaylandPasteboard::writeString(const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    write({{QStringLiteral("text/plain;charset=utf-8"), utf8},
           {QStringLiteral("text/plain"), utf8},
           {QStringLiteral("UTF8_STRING"), utf8}});
}

void WaylandPasteboard::writeFile(const QUrl& file)
{
    const QByteArray uri = file.toEncoded();
    const QByteArray path = file.toLocalFile().toUtf8();
    write({{QStringLiteral("text/uri-list"), uri + "\r\n"},
           {QStringLiteral("x-special/gnome-copied-files"), "copy\n" + uri},
           {QStringLiteral("text/plain;charset=utf-8"), path},
           {QStringLiteral("text/plain"), path}});
}

} // namespace zarn
