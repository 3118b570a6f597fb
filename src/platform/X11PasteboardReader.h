#pragma once

#include "platform/Pasteboard.h"

#include <QByteArray>

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace zarn {

// Reads the X server's CLIPBOARD on a thread of its own, over a connection of its own, so that an
// owner that stops answering or offers megabytes never holds up the main thread. Each read asks
// for the targets, then, unless one of them says to leave the text alone, for the plain text, each
// answer awaited at most `kAnswerTimeout`. The text's bytes are counted as they arrive: a text that
// must be longer than the caller's limit is left unread past that point, though a transfer in parts
// is still taken to its end (its parts let go unread), as its owner waits for that.
class X11PasteboardReader {
public:
    static constexpr int kAnswerTimeoutMs = 1000;
    // The wait for each part of an answer in parts: an owner that has begun to send is alive, and
    // one given up on mid-way waits for good; only a busy machine makes a part late.
    static constexpr int kPartTimeoutMs = 5000;

    // Connects to $DISPLAY, or to `displayName`, on the first read, on a thread that starts then.
    explicit X11PasteboardReader(QByteArray displayName = {});
    ~X11PasteboardReader();
    X11PasteboardReader(const X11PasteboardReader&) = delete;
    X11PasteboardReader& operator=(const X11PasteboardReader&) = delete;

    // Queues a read; `done` is called on the reader's thread, once, in the order of the reads. A read
    // of no units asks for the targets alone.
    void read(qsizetype maxUnits, QSet<QString> skipTextWith, std::function<void(PasteboardContent)> done);

    // The most bytes of text one read may take for `maxUnits` UTF-16 units: UTF-8 spends at most three
    // bytes on a unit, so more bytes than this are surely more units.
    static qint64 byteCap(qsizetype maxUnits) { return 3 * qint64(maxUnits); }

private:
    struct Request {
        qsizetype maxUnits = 0;
        QSet<QString> skipTextWith;
        std::function<void(PasteboardContent)> done;
    };
    class Session;

    void run();

    QByteArray m_displayName;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<Request> m_queue;
    bool m_stopping = false;
    std::thread m_thread;
};

} // namespace zarn
