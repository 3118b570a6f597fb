// Another application on the X server's CLIPBOARD, for the tests: "own <text> [type…]" puts the
// text there, with each extra type beside it, says "owned" and keeps the selection until it is
// taken or the process ends; "own-files <path>…" offers files alone; "own-large <megabytes>" a
// text of that size; "own-silent <text>" takes the selection and then never answers;
// "own-slow-once <text>" answers its first request 1.5 s late, then at once; "own-mute-text <text>",
// a plain X client, answers for its types but never sends the text, as a copier hung after the
// copy; "read" prints
// the text on the CLIPBOARD now. "drag <path>…" drags files from a real drag, started while the
// button is held, until it is released, and answers for the files for two seconds after. "take <x>
// <y>" shows a window there that takes a drop of files, prints their addresses and ends.
#include <QClipboard>
#include <QDrag>
#include <QDropEvent>
#include <QGuiApplication>
#include <QMimeData>
#include <QTextStream>
#include <QThread>
#include <QTimer>
#include <QUrl>
#include <QWindow>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>

namespace {

xcb_atom_t internAtom(xcb_connection_t* connection, const char* name)
{
    xcb_intern_atom_reply_t* reply =
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, uint16_t(std::strlen(name)), name), nullptr);
    const xcb_atom_t atom = reply ? reply->atom : XCB_NONE;
    std::free(reply);
    return atom;
}

// Owns the CLIPBOARD over a connection of its own, answers TARGETS with a plain text on offer and
// leaves every request for the text unanswered, until another owner takes the selection.
int muteTextOwner(QTextStream& out)
{
    int screenNumber = 0;
    xcb_connection_t* connection = xcb_connect(nullptr, &screenNumber);
    if (xcb_connection_has_error(connection))
        return 1;
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
    for (int i = 0; i < screenNumber; ++i)
        xcb_screen_next(&screens);
    const xcb_window_t window = xcb_generate_id(connection);
    xcb_create_window(connection, XCB_COPY_FROM_PARENT, window, screens.data->root, 0, 0, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, screens.data->root_visual, 0, nullptr);
    const xcb_atom_t clipboard = internAtom(connection, "CLIPBOARD");
    const xcb_atom_t targets = internAtom(connection, "TARGETS");
    const xcb_atom_t offered[] = {targets, internAtom(connection, "UTF8_STRING")};
    xcb_set_selection_owner(connection, window, clipboard, XCB_CURRENT_TIME);
    xcb_flush(connection);
    out << "owned\n";
    out.flush();
    while (xcb_generic_event_t* event = xcb_wait_for_event(connection)) {
        const int type = event->response_type & 0x7f;
        if (type == XCB_SELECTION_CLEAR) {
            std::free(event);
            break;
        }
        if (type == XCB_SELECTION_REQUEST) {
            const auto* request = reinterpret_cast<const xcb_selection_request_event_t*>(event);
            if (request->target == targets) {
                xcb_change_property(connection, XCB_PROP_MODE_REPLACE, request->requestor, request->property,
                                    XCB_ATOM_ATOM, 32, 2, offered);
                xcb_selection_notify_event_t notify{};
                notify.response_type = XCB_SELECTION_NOTIFY;
                notify.time = request->time;
                notify.requestor = request->requestor;
                notify.selection = request->selection;
                notify.target = request->target;
                notify.property = request->property;
                xcb_send_event(connection, 0, request->requestor, XCB_EVENT_MASK_NO_EVENT,
                               reinterpret_cast<const char*>(&notify));
                xcb_flush(connection);
            }
        }
        std::free(event);
    }
    xcb_disconnect(connection);
    return 0;
}

// Takes file drops and prints them, one address a line, then "taken".
class DropWindow : public QWindow {
public:
    explicit DropWindow(QTextStream& out) : m_out(out) {}

protected:
    bool event(QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::DragEnter:
        case QEvent::DragMove: {
            auto* move = static_cast<QDragMoveEvent*>(event);
            move->setDropAction(Qt::CopyAction);
            move->setAccepted(move->mimeData()->hasUrls());
            return true;
        }
        case QEvent::Drop: {
            auto* drop = static_cast<QDropEvent*>(event);
            for (const QUrl& url : drop->mimeData()->urls())
                m_out << url.toString() << "\n";
            m_out << "taken\n";
            m_out.flush();
            drop->setDropAction(Qt::CopyAction);
            drop->accept();
            QTimer::singleShot(500, &QGuiApplication::quit);
            return true;
        }
        case QEvent::Expose:
            if (!m_ready && isExposed()) {
                m_ready = true;
                m_out << "ready\n";
                m_out.flush();
            }
            break;
        default:
            break;
        }
        return QWindow::event(event);
    }

private:
    QTextStream& m_out;
    bool m_ready = false;
};

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication application(argc, argv);
    const QStringList arguments = application.arguments().mid(1);
    QClipboard* clipboard = QGuiApplication::clipboard();
    QTextStream out(stdout);
    if (arguments.value(0) == QLatin1String("read")) {
        out << clipboard->text(QClipboard::Clipboard);
        out.flush();
        return 0;
    }
    const QString mode = arguments.value(0);
    QList<QUrl> files;
    for (const QString& path : arguments.mid(1))
        files.append(QUrl::fromLocalFile(path));
    if (mode == QLatin1String("drag") && !files.isEmpty()) {
        QWindow window;
        window.resize(50, 50);
        window.show();
        QTimer::singleShot(200, &window, [&] {
            auto* data = new QMimeData;
            data->setUrls(files);
            auto* drag = new QDrag(&window);
            drag->setMimeData(data);
            out << "dragging\n";
            out.flush();
            drag->exec(Qt::CopyAction);
            // The target asks for the files after the release: stay a while to answer, as a file
            // manager does by running on.
            QTimer::singleShot(2000, &window, &QGuiApplication::quit);
        });
        return application.exec();
    }
    if (mode == QLatin1String("take") && arguments.size() == 3) {
        DropWindow window(out);
        window.setFlags(Qt::Window | Qt::BypassWindowManagerHint);
        window.setGeometry(arguments[1].toInt(), arguments[2].toInt(), 200, 120);
        window.show();
        return application.exec();
    }
    if (arguments.size() < 2)
        return 2;
    if (mode == QLatin1String("own-mute-text"))
        return muteTextOwner(out);
    auto* data = new QMimeData;
    if (mode == QLatin1String("own") || mode == QLatin1String("own-silent") || mode == QLatin1String("own-slow-once")) {
        data->setText(arguments[1]);
        for (const QString& type : arguments.mid(2))
            data->setData(type, "1");
    } else if (mode == QLatin1String("own-files")) {
        data->setUrls(files);
    } else if (mode == QLatin1String("own-large")) {
        data->setText(QString(arguments[1].toInt() * 1024 * 1024, QLatin1Char('x')));
    } else {
        return 2;
    }
    clipboard->setMimeData(data, QClipboard::Clipboard);
    QTimer::singleShot(0, [&out, mode] {
        out << "owned\n";
        out.flush();
        // An owner that hangs: requests for the selection are never served.
        if (mode == QLatin1String("own-silent"))
            QThread::sleep(120);
        // A busy one: the first request, come meanwhile, is served late.
        if (mode == QLatin1String("own-slow-once"))
            QThread::msleep(1500);
    });
    // Another owner ends this one's part.
    QObject::connect(clipboard, &QClipboard::changed, &application, [clipboard](QClipboard::Mode mode) {
        if (mode == QClipboard::Clipboard && !clipboard->ownsClipboard())
            QGuiApplication::quit();
    });
    return application.exec();
}
