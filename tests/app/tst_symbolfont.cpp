#include "app/StatusItemController.h"
#include "ui/Fonts.h"

#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QTest>

#include <fontconfig/fontconfig.h>

using namespace zarn;

namespace {

// The files fontconfig lists for `family`, by path.
QStringList filesOf(const QString& family)
{
    QStringList files;
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.toUtf8().constData()));
    FcObjectSet* objects = FcObjectSetBuild(FC_FILE, nullptr);
    if (FcFontSet* fonts = FcFontList(nullptr, pattern, objects)) {
        for (int i = 0; i < fonts->nfont; ++i) {
            FcChar8* file = nullptr;
            if (FcPatternGetString(fonts->fonts[i], FC_FILE, 0, &file) == FcResultMatch)
                files << QFile::decodeName(reinterpret_cast<const char*>(file));
        }
        FcFontSetDestroy(fonts);
    }
    FcObjectSetDestroy(objects);
    FcPatternDestroy(pattern);
    return files;
}

bool mapped(const QString& file)
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains(QFile::encodeName(file));
}

bool inked(const QImage& image)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) > 0)
                return true;
    return false;
}

} // namespace

class TestSymbolFont : public QObject {
    Q_OBJECT

private slots:
    // The launch's first text is the tray menu's symbols, drawn before any other text has asked
    // for a font. The symbol font's package also installs its web copies (WOFF2, WOFF) among the
    // system's fonts, and the symbols were drawn from the WOFF2, which FreeType unpacks whole into
    // the heap (some 350 KB held for the process's life), instead of from the TrueType file, which
    // it maps.
    void launchDrawsSymbolsFromTheMappedFontFile()
    {
        const QString file = QFileInfo(Fonts::locateSymbolFont()).canonicalFilePath();
        QVERIFY2(!file.isEmpty(), "the Material Icons font is not installed");
        const QString family = QStringLiteral("Material Icons");
        const QStringList copies = filesOf(family).filter(QStringLiteral(".woff"));
        if (copies.isEmpty())
            QSKIP("no web copy of the symbol font is installed: the file has no rival");
        QVERIFY(!mapped(file));

        const QImage symbol = StatusItemController::symbolImage(QStringLiteral("gearshape"));
        QCOMPARE(Fonts::instance().symbolFamily(), family);
        QVERIFY2(inked(symbol), "the symbol drew nothing");
        QVERIFY2(mapped(file), qPrintable(QStringLiteral("the symbol was not drawn from %1 but from one of %2")
                                              .arg(file, copies.join(QStringLiteral(", ")))));
    }
};

// In the application's own order: the font preload is made before the application object, and
// nothing has drawn text before the tray menu's symbols.
int main(int argc, char** argv)
{
    const FontConfigurationPreload fontConfiguration;
    QGuiApplication application(argc, argv);
    TestSymbolFont test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_symbolfont.moc"
