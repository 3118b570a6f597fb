#include "platform/X11PasteboardReader.h"

#include "platform/Logging.h"

#include <QElapsedTimer>

#include <xcb/xcb.h>

#include <poll.h>
#include <pthread.h>

#include <cstdlib>
#include <cstring>
#include <optional>

namespace zarn {

namespace {

// The owner's answer to one conversion.
struct Answer {
    enum class Kind { Data, Refused, TooLong, NoAnswer } kind = Kind::NoAnswer;
    xcb_atom_t type = XCB_NONE;
    QByteArray bytes;
    qint64 bytesRead = 0;
};

// The plain-text targets, best first: UTF-8 under its X and MIME names, then Latin-1.
constexpr const char* kUtf8Targets[] = {"UTF8_STRING", "text/plain;charset=utf-8"};

} // namespace

// One connection and one window that receives the answers. An owner that stops answering may still
// write to the window later, so the window is made anew after one.
class X11PasteboardReader::Session {
public:
    explicit Session(const QByteArray& displayName)
    {
        int screenNumber = 0;
        m_connection = xcb_connect(displayName.isEmpty() ? nullptr : displayName.constData(), &screenNumber);
        if (xcb_connection_has_error(m_connection)) {
            qCWarning(lcPlatform) << "clipboard reader: no X display" << displayName;
            return;
        }
        xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(m_connection));
        for (int i = 0; i < screenNumber && screens.rem > 0; ++i)
            xcb_screen_next(&screens);
        if (screens.rem == 0)
            return;
        m_screen = screens.data;
        m_clipboard = atom("CLIPBOARD");
        m_targets = atom("TARGETS");
        m_incr = atom("INCR");
        m_property = atom("ZARN_CLIPBOARD");
        m_uriList = atom("text/uri-list");
        m_plainText = atom("text/plain");
        for (const char* name : kUtf8Targets)
            m_utf8.append(atom(name));
        makeWindow();
    }
    ~Session()
    {
        if (m_connection)
            xcb_disconnect(m_connection);
    }

    bool isValid() const { return m_window != XCB_NONE && !xcb_connection_has_error(m_connection); }

    PasteboardContent read(qsizetype maxUnits, const QSet<QString>& skipTextWith)
    {
        PasteboardContent content;
        QElapsedTimer started;
        started.start();
        const Answer targets = convert(m_targets, 64 * 1024);
        content.unanswered = targets.kind == Answer::Kind::NoAnswer;
        if (targets.kind != Answer::Kind::Data || targets.type != XCB_ATOM_ATOM)
            return content;
        QList<xcb_atom_t> atoms(targets.bytes.size() / qsizetype(sizeof(xcb_atom_t)));
        std::memcpy(atoms.data(), targets.bytes.constData(), atoms.size() * sizeof(xcb_atom_t));
        content.types = names(atoms);
        if (maxUnits <= 0)
            return content;
        for (const QString& type : std::as_const(content.types)) {
            if (skipTextWith.contains(type))
                return content;
        }
        // The text under the best name on offer. A bare "text/plain" beside a URI list is the list
        // itself, as toolkits offer it for files: files alone have no plain text.
        std::optional<xcb_atom_t> target;
        for (xcb_atom_t utf8 : std::as_const(m_utf8)) {
            if (!target && atoms.contains(utf8))
                target = utf8;
        }
        if (!target && atoms.contains(XCB_ATOM_STRING))
            target = XCB_ATOM_STRING;
        if (!target && atoms.contains(m_plainText) && !atoms.contains(m_uriList))
            target = m_plainText;
        if (!target)
            return content;
        const bool latin1 = *target == XCB_ATOM_STRING;
        const qint64 cap = latin1 ? qint64(maxUnits) : byteCap(maxUnits);
        const Answer text = convert(*target, cap);
        content.bytesRead = text.bytesRead;
        content.unanswered = text.kind == Answer::Kind::NoAnswer;
        if (text.kind == Answer::Kind::TooLong) {
            content.tooLong = true;
        } else if (text.kind == Answer::Kind::Data) {
            QString decoded = latin1 ? QString::fromLatin1(text.bytes) : QString::fromUtf8(text.bytes);
            if (decoded.size() > maxUnits)
                content.tooLong = true;
            else
                content.text = std::move(decoded);
        }
        qCDebug(lcPlatform) << "clipboard read" << content.types.size() << "types," << content.bytesRead << "bytes in"
                            << started.elapsed() << "ms";
        return content;
    }

private:
    xcb_atom_t atom(const char* name)
    {
        xcb_intern_atom_reply_t* reply =
            xcb_intern_atom_reply(m_connection, xcb_intern_atom(m_connection, 0, uint16_t(std::strlen(name)), name), nullptr);
        const xcb_atom_t value = reply ? reply->atom : XCB_NONE;
        std::free(reply);
        return value;
    }

    void makeWindow()
    {
        if (m_window != XCB_NONE)
            xcb_destroy_window(m_connection, m_window);
        m_window = xcb_generate_id(m_connection);
        const uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
        xcb_create_window(m_connection, XCB_COPY_FROM_PARENT, m_window, m_screen->root, 0, 0, 1, 1, 0,
                          XCB_WINDOW_CLASS_INPUT_OUTPUT, m_screen->root_visual, XCB_CW_EVENT_MASK, &events);
        xcb_flush(m_connection);
    }

    // The names of the atoms, asked all at once.
    QStringList names(const QList<xcb_atom_t>& atoms)
    {
        QList<xcb_get_atom_name_cookie_t> cookies;
        for (xcb_atom_t atom : atoms)
            cookies.append(xcb_get_atom_name(m_connection, atom));
        QStringList out;
        for (const xcb_get_atom_name_cookie_t& cookie : cookies) {
            xcb_get_atom_name_reply_t* reply = xcb_get_atom_name_reply(m_connection, cookie, nullptr);
            if (reply)
                out.append(QString::fromLatin1(xcb_get_atom_name_name(reply), xcb_get_atom_name_name_length(reply)));
            std::free(reply);
        }
        return out;
    }

    // The next event for the window that `wanted` accepts, waiting until `deadline` at most.
    xcb_generic_event_t* waitFor(const QElapsedTimer& clock, qint64 deadline,
                                 const std::function<bool(const xcb_generic_event_t*)>& wanted)
    {
        xcb_flush(m_connection);
        for (;;) {
            while (xcb_generic_event_t* event = xcb_poll_for_event(m_connection)) {
                if (wanted(event))
                    return event;
                std::free(event);
            }
            if (xcb_connection_has_error(m_connection))
                return nullptr;
            const qint64 left = deadline - clock.elapsed();
            if (left <= 0)
                return nullptr;
            pollfd fd{xcb_get_file_descriptor(m_connection), POLLIN, 0};
            ::poll(&fd, 1, int(left));
        }
    }

    // Asks the owner of the CLIPBOARD for `target`, reading at most `cap` bytes of its answer.
    Answer convert(xcb_atom_t target, qint64 cap)
    {
        Answer answer;
        QElapsedTimer clock;
        clock.start();
        const qint64 deadline = kAnswerTimeoutMs;
        xcb_delete_property(m_connection, m_window, m_property);
        xcb_convert_selection(m_connection, m_window, m_clipboard, target, m_property, XCB_CURRENT_TIME);
        xcb_generic_event_t* event = waitFor(clock, deadline, [this](const xcb_generic_event_t* e) {
            return (e->response_type & 0x7f) == XCB_SELECTION_NOTIFY
                && reinterpret_cast<const xcb_selection_notify_event_t*>(e)->requestor == m_window;
        });
        if (!event) {
            qCInfo(lcPlatform) << "clipboard owner did not answer within" << kAnswerTimeoutMs << "ms";
            makeWindow();
            return answer;
        }
        const xcb_atom_t property = reinterpret_cast<xcb_selection_notify_event_t*>(event)->property;
        std::free(event);
        if (property == XCB_NONE) {
            answer.kind = Answer::Kind::Refused;
            return answer;
        }
        // A first look at one word says how long the answer is: the bytes past the cap are never fetched.
        xcb_get_property_reply_t* reply = xcb_get_property_reply(
            m_connection, xcb_get_property(m_connection, 0, m_window, m_property, XCB_GET_PROPERTY_TYPE_ANY, 0, 1), nullptr);
        if (!reply) {
            answer.kind = Answer::Kind::Refused;
            return answer;
        }
        answer.type = reply->type;
        if (reply->type == m_incr) {
            // The owner sends the answer in parts and waits for each to be taken: once it has begun,
            // the transfer is taken to its end, whatever its length, or the owner waits for good and
            // answers nobody else meanwhile. Its first word is a lower bound of the length: past the
            // cap, the parts are let go unread.
            const qint64 announced = xcb_get_property_value_length(reply) >= 4
                                         ? qint64(*static_cast<const uint32_t*>(xcb_get_property_value(reply)))
                                         : 0;
            std::free(reply);
            return readIncrementally(clock, cap, std::move(answer), announced > cap);
        }
        const qint64 length = xcb_get_property_value_length(reply) + qint64(reply->bytes_after);
        std::free(reply);
        if (length > cap) {
            xcb_delete_property(m_connection, m_window, m_property);
            answer.kind = Answer::Kind::TooLong;
            return answer;
        }
        reply = xcb_get_property_reply(m_connection,
                                       xcb_get_property(m_connection, 1, m_window, m_property, XCB_GET_PROPERTY_TYPE_ANY, 0,
                                                        uint32_t((length + 3) / 4)),
                                       nullptr);
        if (!reply) {
            answer.kind = Answer::Kind::Refused;
            return answer;
        }
        answer.bytesRead = xcb_get_property_value_length(reply);
        answer.bytes = QByteArray(static_cast<const char*>(xcb_get_property_value(reply)), xcb_get_property_value_length(reply));
        std::free(reply);
        answer.kind = Answer::Kind::Data;
        return answer;
    }

    // The parts of an incremental answer: each one arrives as a new value of the property, taken
    // by deleting it; an empty part ends the answer. Past the cap (or from the start, when
    // `discarding`), each part is deleted unread: the owner sees its transfer taken to the end.
    Answer readIncrementally(const QElapsedTimer& clock, qint64 cap, Answer answer, bool discarding)
    {
        xcb_delete_property(m_connection, m_window, m_property);
        qint64 deadline = clock.elapsed() + kPartTimeoutMs;
        for (;;) {
            xcb_generic_event_t* event = waitFor(clock, deadline, [this](const xcb_generic_event_t* e) {
                if ((e->response_type & 0x7f) != XCB_PROPERTY_NOTIFY)
                    return false;
                const auto* notify = reinterpret_cast<const xcb_property_notify_event_t*>(e);
                return notify->window == m_window && notify->atom == m_property
                       && notify->state == XCB_PROPERTY_NEW_VALUE;
            });
            if (!event) {
                qCInfo(lcPlatform) << "clipboard owner stopped in the middle of its answer";
                answer.kind = Answer::Kind::NoAnswer;
                answer.bytes.clear();
                makeWindow();
                return answer;
            }
            std::free(event);
            // Discarding, a look at no bytes says how long the part is.
            const uint32_t capWords =
                discarding ? 0 : uint32_t(std::min<qint64>((cap - answer.bytes.size()) / 4 + 1, 1 << 24));
            xcb_get_property_reply_t* reply = xcb_get_property_reply(
                m_connection,
                xcb_get_property(m_connection, discarding ? 0 : 1, m_window, m_property, XCB_GET_PROPERTY_TYPE_ANY,
                                 0, capWords),
                nullptr);
            if (!reply) {
                answer.kind = Answer::Kind::Refused;
                answer.bytes.clear();
                makeWindow();
                return answer;
            }
            const int partLength = xcb_get_property_value_length(reply);
            const qint64 bytesAfter = reply->bytes_after;
            answer.bytesRead += partLength;
            if (partLength == 0 && bytesAfter == 0) {
                std::free(reply);
                // The empty part that ends the answer is taken too.
                if (discarding)
                    xcb_delete_property(m_connection, m_window, m_property);
                answer.kind = discarding ? Answer::Kind::TooLong : Answer::Kind::Data;
                return answer;
            }
            if (!discarding && answer.bytes.size() + partLength + bytesAfter > cap) {
                qCInfo(lcPlatform) << "clipboard answer longer than" << cap << "bytes: the rest is let go unread";
                discarding = true;
                answer.bytes.clear();
                answer.bytes.squeeze();
            }
            if (discarding) {
                // A part read whole was deleted by the read; one left partly unread is deleted here.
                if (bytesAfter > 0)
                    xcb_delete_property(m_connection, m_window, m_property);
            } else {
                answer.type = reply->type;
                answer.bytes.append(static_cast<const char*>(xcb_get_property_value(reply)), partLength);
            }
            std::free(reply);
            // Each part renews the owner's time.
            deadline = clock.elapsed() + kPartTimeoutMs;
        }
    }

    xcb_connection_t* m_connection = nullptr;
    xcb_screen_t* m_screen = nullptr;
    xcb_window_t m_window = XCB_NONE;
    xcb_atom_t m_clipboard = XCB_NONE, m_targets = XCB_NONE, m_incr = XCB_NONE, m_property = XCB_NONE,
               m_uriList = XCB_NONE, m_plainText = XCB_NONE;
    QList<xcb_atom_t> m_utf8;
};

X11PasteboardReader::X11PasteboardReader(QByteArray displayName)
    : m_displayName(std::move(displayName))
{
}

X11PasteboardReader::~X11PasteboardReader()
{
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_one();
    if (m_thread.joinable())
        m_thread.join();
}

void X11PasteboardReader::read(qsizetype maxUnits, QSet<QString> skipTextWith, std::function<void(PasteboardContent)> done)
{
    {
        std::lock_guard lock(m_mutex);
        m_queue.push_back(Request{maxUnits, std::move(skipTextWith), std::move(done)});
        // The thread starts with the first read: a clipboard nobody copies to costs no thread.
        if (!m_thread.joinable()) {
            m_thread = std::thread([this] { run(); });
            pthread_setname_np(m_thread.native_handle(), "zarnplus.pasteb");
        }
    }
    m_wake.notify_one();
}

void X11PasteboardReader::run()
{
    std::unique_ptr<Session> session;
    for (;;) {
        Request request;
        {
            std::unique_lock lock(m_mutex);
            m_wake.wait(lock, [this] { return m_stopping || !m_queue.empty(); });
            if (m_stopping)
                return;
            request = std::move(m_queue.front());
            m_queue.pop_front();
        }
        if (!session || !session->isValid())
            session = std::make_unique<Session>(m_displayName);
        request.done(session->isValid() ? session->read(request.maxUnits, request.skipTextWith) : PasteboardContent{});
    }
}

} // namespace zarn
