#include "platform/Pasteboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace zarn {

namespace {

// Qt's clipboard, when this is a graphical application.
QClipboard* systemClipboard()
{
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) ? QGuiApplication::clipboard() : nullptr;
}

} // namespace

QtPasteboard::QtPasteboard(QObject* parent) : Pasteboard(parent)
{
    if (QClipboard* clipboard = systemClipboard())
        connect(clipboard, &QClipboard::changed, this, [this](QClipboard::Mode mode) {
            if (mode != QClipboard::Clipboard)
                return;
            ++m_changeCount;
            emit changed();
        });
}

QStringList QtPasteboard::types() const
{
    QClipboard* clipboard = systemClipboard();
    const QMimeData* data = clipboard ? clipboard->mimeData(QClipboard::Clipboard) : nullptr;
    return data ? data->formats() : QStringList();
}

std::optional<QString> QtPasteboard::string() const
{
    QClipboard* clipboard = systemClipboard();
    const QMimeData* data = clipboard ? clipboard->mimeData(QClipboard::Clipboard) : nullptr;
    if (!data || !data->hasText())
        return std::nullopt;
    return data->text();
}

void QtPasteboard::writeString(const QString& text)
{
    if (QClipboard* clipboard = systemClipboard())
        clipboard->setText(text, QClipboard::Clipboard);
}

void QtPasteboard::writeFile(const QUrl& file)
{
    QClipboard* clipboard = systemClipboard();
    if (!clipboard)
        return;
    auto* data = new QMimeData;
    data->setUrls({file});
    data->setText(file.isLocalFile() ? file.toLocalFile() : file.toString());
    // The file managers of GNOME, MATE, Xfce and their kin paste a file only from this target.
    data->setData(QStringLiteral("x-special/gnome-copied-files"), "copy\n" + file.toEncoded());
    clipboard->setMimeData(data, QClipboard::Clipboard);
}

} // namespace zarn
