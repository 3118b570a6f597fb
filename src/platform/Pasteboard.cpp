#include "platform/Pasteboard.h"

#include "platform/X11ClipboardGate.h"
#include "platform/X11PasteboardReader.h"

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

void Pasteboard::read(qsizetype maxUnits, const QSet<QString>& skipTextWith, QObject* context,
                      std::function<void(PasteboardContent)> done)
{
    PasteboardContent content;
    content.types = types();
    const bool skipsText = std::any_of(content.types.begin(), content.types.end(),
                                       [&](const QString& type) { return skipTextWith.contains(type); });
    if (!content.types.isEmpty() && !skipsText) {
        content.text = string();
        content.bytesRead = content.text ? content.text->toUtf8().size() : 0;
        if (content.text && content.text->size() > maxUnits) {
            content.text.reset();
            content.tooLong = true;
        }
    }
    if (context)
        done(std::move(content));
}

QtPasteboard::QtPasteboard(QObject* parent) : Pasteboard(parent)
{
    // Under X11 another application owns what was copied there, and asking it waits for its answer.
    if (QGuiApplication::platformName() == QLatin1String("xcb")) {
        m_reader = std::make_unique<X11PasteboardReader>();
        // Qt's clipboard hears of another owner only once that owner answered; the gate tells of
        // every one at once.
        m_gate = X11ClipboardGate::shared();
        if (m_gate) {
            connect(m_gate.get(), &X11ClipboardGate::ownerChanged, this, [this] {
                ++m_changeCount;
                emit changed();
            });
            connect(m_gate.get(), &X11ClipboardGate::pasteDropped, this, &Pasteboard::pasteDropped);
        }
    }
    if (QClipboard* clipboard = systemClipboard())
        connect(clipboard, &QClipboard::changed, this, [this, clipboard](QClipboard::Mode mode) {
            // Behind the gate, Qt's notices of other owners were counted as they came.
            if (mode != QClipboard::Clipboard || (m_gate && !clipboard->ownsClipboard()))
                return;
            ++m_changeCount;
            emit changed();
        });
}

// The reader's thread ends before the object its answers are posted to goes.
QtPasteboard::~QtPasteboard()
{
    m_gate.reset();
    m_reader.reset();
}

void QtPasteboard::read(qsizetype maxUnits, const QSet<QString>& skipTextWith, QObject* context,
                        std::function<void(PasteboardContent)> done)
{
    // Asked of itself, this process answers at once.
    QClipboard* clipboard = systemClipboard();
    if (!m_reader || (clipboard && clipboard->ownsClipboard())) {
        Pasteboard::read(maxUnits, skipTextWith, context, std::move(done));
        return;
    }
    m_reader->read(maxUnits, skipTextWith,
                   [this, context = QPointer<QObject>(context), done = std::move(done)](PasteboardContent content) {
                       QMetaObject::invokeMethod(
                           this,
                           [context, done, content = std::move(content)] {
                               if (context)
                                   done(content);
                           },
                           Qt::QueuedConnection);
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
    // hasText() also holds for URLs alone: files alone have no plain text.
    if (!data || !data->hasFormat(QStringLiteral("text/plain")))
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
