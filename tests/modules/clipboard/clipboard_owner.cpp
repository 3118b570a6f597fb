// Another application on the X server's CLIPBOARD, for the tests: "own <text> [type…]" puts the
// text there, with each extra type beside it, says "owned" and keeps the selection until it is
// taken or the process ends; "read" prints the text on the CLIPBOARD now.
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QTextStream>
#include <QTimer>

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
    if (arguments.value(0) != QLatin1String("own") || arguments.size() < 2)
        return 2;
    auto* data = new QMimeData;
    data->setText(arguments[1]);
    for (const QString& type : arguments.mid(2))
        data->setData(type, "1");
    clipboard->setMimeData(data, QClipboard::Clipboard);
    QTimer::singleShot(0, [&out] {
        out << "owned\n";
        out.flush();
    });
    // Another owner ends this one's part.
    QObject::connect(clipboard, &QClipboard::changed, &application, [clipboard](QClipboard::Mode mode) {
        if (mode == QClipboard::Clipboard && !clipboard->ownsClipboard())
            QGuiApplication::quit();
    });
    return application.exec();
}
