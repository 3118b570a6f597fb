// The views' sizes are those of a 72-dpi design, one point to one logical pixel: a font set in
// points draws 4/3 too large on this desktop's 96 dpi (the drop target's title, the notch's timer).
// Views size their fonts in pixels, through Fonts or `font.pixelSize`.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QTest>

class TestPixelFonts : public QObject {
    Q_OBJECT
private slots:
    void noViewSetsAFontInPoints()
    {
        const QString sources = qEnvironmentVariable("ZARN_SOURCE_DIR") + QStringLiteral("/src");
        QVERIFY(QDir(sources).exists());
        static const QRegularExpression points(QStringLiteral(R"re(\bfont\s*\.\s*pointSize\s*:)re"));
        QStringList found;
        int views = 0;
        QDirIterator it(sources, {QStringLiteral("*.qml")}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString file = it.next();
            QFile qml(file);
            QVERIFY(qml.open(QIODevice::ReadOnly));
            ++views;
            const QStringList lines = QString::fromUtf8(qml.readAll()).split(u'\n');
            for (qsizetype i = 0; i < lines.size(); ++i) {
                if (points.match(lines[i]).hasMatch())
                    found << QStringLiteral("%1:%2").arg(QDir(sources).relativeFilePath(file)).arg(i + 1);
            }
        }
        QVERIFY(views > 100);
        QVERIFY2(found.isEmpty(), qPrintable(found.join(u' ')));
    }
};

QTEST_GUILESS_MAIN(TestPixelFonts)
#include "tst_pixelfonts.moc"
