// Another application on the X server's CLIPBOARD, for the tests: "own <text> [type…]" puts the
// text there, with each extra type beside it, says "owned" and keeps the selection until it is
// taken or the process ends; "own-files <path>…" offers files alone; "own-large <megabytes>" a
// text of that size; "own-silent <text>" takes the selection and then never answers; "read" prints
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

namespace {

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
    auto* data = new QMimeData;
    if (mode == QLatin1String("own") || mode == QLatin1String("own-silent")) {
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
    QTimer::singleShot(0, [&out, silent = mode == QLatin1String("own-silent")] {
        out << "owned\n";
        out.flush();
        // An owner that hangs: requests for the selection are never served.
        if (silent)
            QThread::sleep(120);
    });
    // Another owner ends this one's part.
    QObject::connect(clipboard, &QClipboard::changed, &application, [clipboard](QClipboard::Mode mode) {
        if (mode == QClipboard::Clipboard && !clipboard->ownsClipboard())
            QGuiApplication::quit();
    });
    return application.exec();
}
