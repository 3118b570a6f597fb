#include "ui/Fonts.h"

#include "platform/Logging.h"

#include <QDirIterator>
#include <QFontDatabase>
#include <QGlyphRun>
#include <QQmlEngine>
#include <QStandardPaths>
#include <QTextLayout>

#include <fontconfig/fontconfig.h>
#include <pthread.h>

#include <future>

namespace zarn {

namespace {
const QString kSystemFamily = QStringLiteral("Inter");
const QString kSymbolFile = QStringLiteral("MaterialIcons-Regular.ttf");

// The symbol font's file, found by the launch's font preload; not valid where no preload ran.
std::shared_future<QString>& preloadedSymbolFont()
{
    static std::shared_future<QString> path;
    return path;
}
} // namespace

Fonts::Fonts()
{
    const std::shared_future<QString>& preloaded = preloadedSymbolFont();
    const QString path = preloaded.valid() ? preloaded.get() : locateSymbolFont();
    // The system's fonts are registered first. Of two files of one family and style, Qt draws from
    // the one registered last, and the system also lists the symbol font's web copies (WOFF2, WOFF):
    // registered before them, this file lost to the WOFF2, which FreeType unpacks whole into the
    // heap (some 350 KB, with the Brotli libraries loaded to do it) where this one is only mapped.
    QFontDatabase::families();
    const int id = path.isEmpty() ? -1 : QFontDatabase::addApplicationFont(path);
    if (id < 0) {
        qCWarning(lcUi) << "symbol font" << kSymbolFile << "not found or unreadable; symbols will be blank";
        return;
    }
    m_symbolFamily = QFontDatabase::applicationFontFamilies(id).value(0);
}

Fonts& Fonts::instance()
{
    static auto* fonts = new Fonts;
    return *fonts;
}

Fonts* Fonts::create(QQmlEngine*, QJSEngine*)
{
    QQmlEngine::setObjectOwnership(&instance(), QQmlEngine::CppOwnership);
    return &instance();
}

QString Fonts::locateSymbolFont()
{
    QStringList roots = QStandardPaths::standardLocations(QStandardPaths::FontsLocation);
    for (const QString& data : QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation))
        roots << data + QStringLiteral("/fonts");
    roots << QStringLiteral("/usr/share/fonts") << QStringLiteral("/usr/local/share/fonts");
    roots.removeDuplicates();
    for (const QString& root : roots) {
        QDirIterator it(root, {kSymbolFile}, QDir::Files, QDirIterator::Subdirectories);
        if (it.hasNext())
            return it.next();
    }
    return {};
}

QFont Fonts::system(double size, int weight, Design design)
{
    QFont font(design == Design::Monospaced ? QStringLiteral("monospace") : kSystemFamily);
    font.setPixelSize(std::max(1, qRound(size)));
    if (size != qRound(size))
        font.setPointSizeF(size * 0.75); // half points (11.5) at the panel's 96 dpi, which pixels would round
    font.setWeight(QFont::Weight(weight));
    font.setKerning(true);
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

QFont Fonts::monospacedDigits(double size, int weight)
{
    // Qt 6.4 cannot switch OpenType features on, so Inter's tabular figures are out of reach; its
    // "Display" cut is not tabular either. The digits keep Inter's proportional widths; views that
    // must not jitter give the text a fixed width.
    return system(size, weight, Design::Default);
}

QFont Fonts::tracked(QFont font, double points)
{
    font.setLetterSpacing(QFont::AbsoluteSpacing, points);
    return font;
}

bool Fonts::drawnInColour(const QString& text, const QFont& font)
{
    QTextLayout layout(text, font);
    layout.beginLayout();
    while (layout.createLine().isValid()) {
    }
    layout.endLayout();
    bool coloured = false;
    for (const QGlyphRun& run : layout.glyphRuns()) {
        const QRawFont raw = run.rawFont();
        for (const quint32 glyph : run.glyphIndexes()) {
            // A colour glyph comes as a picture of its own; a plain one as a mask the text's colour
            // fills. Blanks (spaces) come as neither.
            const QImage image = raw.alphaMapForGlyph(glyph, QRawFont::PixelAntialiasing);
            if (image.isNull())
                continue;
            if (image.format() != QImage::Format_ARGB32_Premultiplied && image.format() != QImage::Format_ARGB32)
                return false;
            coloured = true;
        }
    }
    return coloured;
}

QFont Fonts::symbolFont(double size) const
{
    QFont font(m_symbolFamily);
    font.setPixelSize(std::max(1, qRound(size)));
    return font;
}

FontConfigurationPreload::FontConfigurationPreload()
{
    std::promise<QString> symbolFont;
    preloadedSymbolFont() = symbolFont.get_future().share();
    m_thread = std::thread([symbolFont = std::move(symbolFont)]() mutable {
        pthread_setname_np(pthread_self(), "zarnplus.fonts");
        // The configuration read here becomes fontconfig's current one, which Qt's font database
        // then finds made; a read still running when Qt asks only makes Qt read it too.
        FcInit();
        // The search walks every font folder, a few milliseconds that the first symbol drawn (the
        // tray menu's, at launch) would otherwise spend on the main thread.
        symbolFont.set_value(Fonts::locateSymbolFont());
    });
}

FontConfigurationPreload::~FontConfigurationPreload()
{
    m_thread.join();
}

} // namespace zarn
