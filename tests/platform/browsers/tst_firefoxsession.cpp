// Firefox's session file: its LZ4 frame (a magic, a size the file announces, one block) over
// damaged, cut and lying files, the windows and tabs the JSON text holds over small sessions shaped
// as Firefox writes them, and the profile whose session is read when profiles.ini lists several.
// The files are compressed here, with liblz4, from the JSON texts in sessions/, but for one that
// the real Firefox wrote.
#include "platform/browsers/FirefoxSession.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

#include <lz4.h>

using namespace zarn;

namespace {

QByteArray sessionText(const QString& name)
{
    QFile file(QStringLiteral(ZARN_SESSIONS "/") + name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// "mozLz40\0", the size announced (the text's own unless told), the block.
QByteArray sessionFile(const QByteArray& text, std::optional<quint32> announced = std::nullopt)
{
    QByteArray block(LZ4_compressBound(int(text.size())), Qt::Uninitialized);
    block.resize(LZ4_compress_default(text.constData(), block.data(), int(text.size()), int(block.size())));
    QByteArray size(4, Qt::Uninitialized);
    qToLittleEndian<quint32>(announced.value_or(quint32(text.size())), size.data());
    return QByteArray("mozLz40\0", 8) + size + block;
}

// window:position:address|title, then "*" for the current tab and "^" for a pinned one.
QStringList described(const QList<BrowserTab>& tabs)
{
    QStringList out;
    for (const BrowserTab& tab : tabs)
        out << QStringLiteral("%1:%2:%3|%4%5%6")
                   .arg(tab.windowID)
                   .arg(tab.tabIndex)
                   .arg(tab.url, tab.title, tab.isCurrent ? QStringLiteral("*") : QString(),
                        tab.pinned ? QStringLiteral("^") : QString());
    return out;
}

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace

class TestFirefoxSession : public QObject {
    Q_OBJECT

private slots:
    void sessions_data()
    {
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<QStringList>("tabs");
        // The front window first; a hidden tab is left out but keeps its place in the numbering;
        // a tab shows its current history entry; closed windows are not open tabs.
        QTest::newRow("several windows") << "several-windows.json"
                                         << QStringList{"2:1:https://doc.qt.io/qt-6/|Qt 6*",
                                                        "1:1:https://www.debian.org/|Debian",
                                                        "1:2:https://example.org/b|B*^", "1:4:about:blank|"};
        // Out of range, the nearest end of the history; without entries, nothing to show but the
        // tab; a selected tab past the last is no current tab.
        QTest::newRow("entry index") << "entry-index.json"
                                     << QStringList{"1:1:https://one.example/|Un", "1:2:https://two.example/|Deux",
                                                    "1:3:https://two.example/|Deux", "1:4:|",
                                                    "1:5:https://one.example/|Un"};
    }
    void sessions()
    {
        QFETCH(QString, fixture);
        QFETCH(QStringList, tabs);
        const QByteArray text = sessionText(fixture);
        QVERIFY(!text.isEmpty());
        const std::expected<QByteArray, QString> decoded = firefox::decodeSessionFile(sessionFile(text));
        QVERIFY2(decoded, qPrintable(decoded.error()));
        QCOMPARE(*decoded, text);
        const std::expected<QList<BrowserTab>, QString> parsed = firefox::parseSession(*decoded);
        QVERIFY2(parsed, qPrintable(parsed.error()));
        QCOMPARE(described(*parsed), tabs);
    }

    // A file the real Firefox wrote (tools/firefox-sessions): two windows, the second opened last
    // and in front; in the first a pinned tab (which Firefox moves first), a page with three
    // history entries, a hidden tab and the selected one.
    void whatFirefoxWrote()
    {
        const std::expected<BrowserTabList, QString> read =
            firefox::readSessionFile(QStringLiteral(ZARN_SESSIONS "/firefox-several-windows.jsonlz4"));
        QVERIFY2(read, qPrintable(read.error()));
        const QString pages = QStringLiteral("http://127.0.0.1:47615/");
        QCOMPARE(described(read->tabs), (QStringList{"2:1:" + pages + "devant.html|Devant*",
                                                     "1:1:" + pages + "epingle.html|Épinglé^",
                                                     "1:2:" + pages + "deux.html|Deux", "1:4:" + pages + "trois.html|Trois*"}));
    }

    void badFiles_data()
    {
        const QByteArray text = sessionText(QStringLiteral("several-windows.json"));
        const QByteArray good = sessionFile(text);
        QFile written(QStringLiteral(ZARN_SESSIONS "/firefox-several-windows.jsonlz4"));
        QVERIFY(written.open(QIODevice::ReadOnly));
        const QByteArray firefoxFile = written.readAll();
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("error");
        const QString notOne = QStringLiteral("Ce fichier n'est pas une session de Firefox.");
        const QString damaged = QStringLiteral("Le fichier de session de Firefox est endommagé.");
        QTest::newRow("empty") << QByteArray() << notOne;
        QTest::newRow("another format") << QByteArray("mozLz4a\0", 8) + good.mid(8) << notOne;
        QTest::newRow("header cut") << good.left(10) << notOne;
        QTest::newRow("no block") << good.left(12) << damaged;
        QTest::newRow("block cut") << good.left(good.size() - 7) << damaged;
        QTest::newRow("size says more") << sessionFile(text, quint32(text.size() + 1)) << damaged;
        QTest::newRow("size says less") << sessionFile(text, quint32(text.size() - 1)) << damaged;
        // Refused before anything is made room for.
        QTest::newRow("size over the cap") << sessionFile(text, 0xFFFFFFF0u)
                                           << QStringLiteral("La session de Firefox est trop grande pour être lue.");
        QByteArray flipped = good;
        for (qsizetype i = 12; i < flipped.size(); i += 3)
            flipped[i] = char(flipped.at(i) ^ 0x5a);
        QTest::newRow("block scrambled") << flipped << damaged;
        // Firefox's own file, cut as by a copy made while it was being written, and with a size
        // that lies.
        QTest::newRow("Firefox's file cut") << firefoxFile.left(firefoxFile.size() / 2) << damaged;
        QByteArray lying = firefoxFile;
        qToLittleEndian<quint32>(qFromLittleEndian<quint32>(lying.constData() + 8) * 2, lying.data() + 8);
        QTest::newRow("Firefox's file, size doubled") << lying << damaged;
        QTest::newRow("not JSON") << sessionFile("{\"windows\": [") << damaged;
        QTest::newRow("JSON without windows") << sessionFile("{\"version\": 1}") << damaged;
        QTest::newRow("JSON not an object") << sessionFile("[]") << damaged;
    }
    void badFiles()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, error);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("recovery.jsonlz4"));
        QVERIFY(writeFile(path, bytes));
        const std::expected<BrowserTabList, QString> read = firefox::readSessionFile(path);
        QVERIFY(!read);
        QCOMPARE(read.error(), error);
    }

    void aSessionOnDisk()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("recovery.jsonlz4"));
        QVERIFY(writeFile(path, sessionFile(sessionText(QStringLiteral("several-windows.json")))));
        const std::expected<BrowserTabList, QString> read = firefox::readSessionFile(path);
        QVERIFY(read);
        QCOMPARE(read->source, TabSource::SessionFile);
        QCOMPARE(read->tabs.size(), 4);
        QVERIFY(read->writtenAt.isValid());
        QCOMPARE(firefox::readSessionFile(dir.filePath(QStringLiteral("absent"))).error(),
                 QStringLiteral("Firefox n'a pas encore enregistré sa session."));
    }

    void theProfileInUseComesFirst()
    {
        // ~/.mozilla/firefox lists a running profile (its lock held) with an older session, a
        // profile elsewhere by absolute path with a newer one, and one that never wrote a session;
        // ~/.config/mozilla/firefox, where recent versions make new profiles, lists one more.
        QTemporaryDir home;
        const QStringList roots = firefox::profileFolders(home.path());
        const QString running = roots.at(0) + QStringLiteral("/ab12.default-esr");
        const QString elsewhere = home.filePath(QStringLiteral("profils/autre"));
        const QString unused = roots.at(0) + QStringLiteral("/zz99.vide");
        const QString recent = roots.at(1) + QStringLiteral("/cd34.default-release");
        for (const QString& profile : {running, elsewhere, unused, recent})
            QVERIFY(QDir().mkpath(profile + QStringLiteral("/sessionstore-backups")));
        const QByteArray file = sessionFile("{\"windows\": []}");
        const QDateTime now = QDateTime::currentDateTime();
        const QList<std::pair<QString, int>> sessions{{running, -600}, {elsewhere, -60}, {recent, -120}};
        for (const auto& [profile, age] : sessions) {
            const QString path = profile + QStringLiteral("/sessionstore-backups/recovery.jsonlz4");
            QVERIFY(writeFile(path, file));
            QFile session(path);
            QVERIFY(session.open(QIODevice::ReadWrite));
            QVERIFY(session.setFileTime(now.addSecs(age), QFileDevice::FileModificationTime));
        }
        QVERIFY(QFile::link(QStringLiteral("127.0.0.1:+4242"), running + QStringLiteral("/lock")));
        QVERIFY(writeFile(roots.at(0) + QStringLiteral("/profiles.ini"),
                          QStringLiteral("[Install4F96D1932A9F858E]\nDefault=ab12.default-esr\n\n"
                                         "[Profile2]\nName=vide\nIsRelative=1\nPath=zz99.vide\n\n"
                                         "[Profile1]\nName=autre\nIsRelative=0\nPath=%1\n\n"
                                         "[Profile0]\nName=default-esr\nIsRelative=1\nPath=ab12.default-esr\nDefault=1\n\n"
                                         "[General]\nStartWithLastProfile=1\nVersion=2\n")
                              .arg(elsewhere)
                              .toUtf8()));
        QVERIFY(writeFile(roots.at(1) + QStringLiteral("/profiles.ini"),
                          "[Profile0]\nName=default-release\nIsRelative=1\nPath=cd34.default-release\n"));
        const QString tail = QStringLiteral("/sessionstore-backups/recovery.jsonlz4");
        QCOMPARE(firefox::sessionFiles(roots), (QStringList{running + tail, elsewhere + tail, recent + tail}));
        QCOMPARE(firefox::sessionFiles({home.filePath(QStringLiteral("nowhere"))}), QStringList());
    }
};

QTEST_GUILESS_MAIN(TestFirefoxSession)
#include "tst_firefoxsession.moc"
