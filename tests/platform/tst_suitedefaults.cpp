// The companion's preferences suite as a JSON file: what each typed read makes of every kind of
// value, writes that re-read the file so the other application's keys survive, and a file that
// doesn't parse set aside rather than written over.
#include "platform/SuiteDefaults.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <QTest>

using namespace zarn;

namespace {

void writeFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

QJsonObject readObject(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(file.readAll()).object();
}

} // namespace

class TestSuiteDefaults : public QObject {
    Q_OBJECT
private slots:
    void typedReads_data()
    {
        QTest::addColumn<QByteArray>("json"); // the value stored under "k"
        QTest::addColumn<bool>("contains");
        QTest::addColumn<qint64>("integer");
        QTest::addColumn<double>("number");
        QTest::addColumn<bool>("boolean");
        QTest::addColumn<QString>("string"); // "<none>" for none
        QTest::newRow("absent") << QByteArray() << false << qint64(0) << 0.0 << false << "<none>";
        QTest::newRow("null") << QByteArray("null") << false << qint64(0) << 0.0 << false << "<none>";
        QTest::newRow("integer") << QByteArray("14") << true << qint64(14) << 14.0 << true << "14";
        QTest::newRow("fraction truncates") << QByteArray("-2.7") << true << qint64(-2) << -2.7 << true << "-2.7";
        QTest::newRow("zero") << QByteArray("0") << true << qint64(0) << 0.0 << false << "0";
        QTest::newRow("true") << QByteArray("true") << true << qint64(1) << 1.0 << true << "<none>";
        QTest::newRow("false") << QByteArray("false") << true << qint64(0) << 0.0 << false << "<none>";
        QTest::newRow("numeric text") << QByteArray("\" 7.5 \"") << true << qint64(7) << 7.5 << true << " 7.5 ";
        QTest::newRow("yes text") << QByteArray("\"YES\"") << true << qint64(0) << 0.0 << true << "YES";
        QTest::newRow("other text") << QByteArray("\"brume\"") << true << qint64(0) << 0.0 << false << "brume";
        QTest::newRow("array") << QByteArray("[1, 2]") << true << qint64(0) << 0.0 << false << "<none>";
        QTest::newRow("object") << QByteArray("{\"a\": 1}") << true << qint64(0) << 0.0 << false << "<none>";
    }

    void typedReads()
    {
        QFETCH(QByteArray, json);
        QTemporaryDir dir;
        const QString path = dir.filePath("suite/defaults.json");
        writeFile(path, json.isEmpty() ? QByteArray("{}") : "{\"k\": " + json + "}");
        const SuiteDefaults suite(path);
        QTEST(suite.contains("k"), "contains");
        QTEST(suite.integer("k"), "integer");
        QTEST(suite.number("k"), "number");
        QTEST(suite.boolean("k"), "boolean");
        QFETCH(QString, string);
        QCOMPARE(suite.string("k").value_or("<none>"), string);
    }

    // A write reads the file again first: a key the other application added meanwhile is kept,
    // and a read after its rewrite sees the new value.
    void writesKeepTheOtherSidesKeys()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("com.skyloom.app/defaults.json");
        SuiteDefaults suite(path);
        QVERIFY(!suite.contains("sceneIndex"));
        QVERIFY(suite.set("sceneIndex", 3));
        QCOMPARE(suite.integer("sceneIndex"), 3);

        writeFile(path, R"({"sceneIndex": 5, "wallpaperMode": "video", "theirs": {"x": [1, 2]}})");
        QCOMPARE(suite.integer("sceneIndex"), 5);
        QVERIFY(suite.set("speed", 1.25));
        const QJsonObject object = readObject(path);
        QCOMPARE(object.value("sceneIndex").toInt(), 5);
        QCOMPARE(object.value("wallpaperMode").toString(), "video");
        QCOMPARE(object.value("theirs").toObject().value("x").toArray().size(), 2);
        QCOMPARE(object.value("speed").toDouble(), 1.25);

        QVERIFY(suite.set("speed", QJsonValue(QJsonValue::Undefined)));
        QVERIFY(!readObject(path).contains("speed"));
    }

    // A file that doesn't hold an object reads as empty, is left alone by reads, and is moved aside
    // whole by the next write.
    void damagedFileIsSetAside_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("truncated") << QByteArray("{\"sceneIndex\": 4, \"pal");
        QTest::newRow("an array") << QByteArray("[1, 2, 3]");
        QTest::newRow("binary") << QByteArray("\x00\xff\xfe", 3);
    }

    void damagedFileIsSetAside()
    {
        QFETCH(QByteArray, bytes);
        QTemporaryDir dir;
        const QString path = dir.filePath("suite/defaults.json");
        writeFile(path, bytes);
        SuiteDefaults suite(path);
        QVERIFY(!suite.contains("sceneIndex"));
        QCOMPARE(QDir(dir.filePath("suite")).entryList(QDir::Files).size(), 1);

        QVERIFY(suite.set("sceneIndex", 2));
        const QStringList files = QDir(dir.filePath("suite")).entryList(QDir::Files);
        QCOMPARE(files.size(), 2);
        const QString aside = files.at(0) == "defaults.json" ? files.at(1) : files.at(0);
        QVERIFY2(aside.startsWith("defaults.json.damaged-"), qPrintable(aside));
        QFile kept(dir.filePath("suite/" + aside));
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QCOMPARE(kept.readAll(), bytes);
        QCOMPARE(readObject(path), (QJsonObject{{"sceneIndex", 2}}));
    }
};

QTEST_GUILESS_MAIN(TestSuiteDefaults)
#include "tst_suitedefaults.moc"
