// The application's information file, read as a launch reads it (the development override named
// by the environment), and the account server's address and key, the version and the update feed
// taken from it; damaged files leave the built-in values with an error that names the file.
#include "account/SupabaseClient.h"
#include "platform/ApplicationInformation.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace zarn;

// Each data row writes its JSON to one path in a temporary folder the whole class shares, and the
// test compares what the accessors take from it with the row's expected values. The account server
// test goes the way a launch does, through the override variable, path() and load(), while the
// others hand a path straight to read() to look at its result or error. The override belongs to
// the whole process, so it is cleared before the first test and again after every test and data
// row; tests that expect the installed place depend on that.
class TestInformation : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;

    // Gives the path of the written file, or an empty string when opening fails or fewer bytes
    // than asked were written. The file is closed as the function returns, so a caller reads the
    // complete text. Each call replaces the text of the one before.
    QString write(const QByteArray& text)
    {
        const QString path = m_dir.filePath(QStringLiteral("info.json"));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(text) != text.size())
            return {};
        return path;
    }

private slots:
    void initTestCase() { qunsetenv(applicationInformation::kOverrideVariable); }
    void cleanup() { qunsetenv(applicationInformation::kOverrideVariable); }

    void accountServerFromTheFile_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("key");
        // Asked of the client rather than spelled out, so the fallback rows still hold when the
        // built-in values change.
        const QString builtInURL = SupabaseClient::builtInBaseURL();
        const QString builtInKey = SupabaseClient::builtInAnonKey();
        QTest::newRow("as written") << QByteArray("{\"SupabaseURL\": \"https://accounts.example.org\", \"SupabaseAnonKey\": \"pk-1\"}")
                                    << "https://accounts.example.org" << "pk-1";
        // The doubled backslash leaves a JSON escape in the file, so the line break or tab appears
        // only in the parsed value; a raw one inside a JSON string would make the file malformed
        // instead.
        QTest::newRow("spaces and newlines trimmed")
            << QByteArray("{\"SupabaseURL\": \"  http://127.0.0.1:8787\\n\", \"SupabaseAnonKey\": \"\\t pk-2 \\n\"}")
            << "http://127.0.0.1:8787" << "pk-2";
        // The key is absent here: each value falls back on its own, so a good address is kept
        // beside the built-in key.
        QTest::newRow("trailing slash kept") << QByteArray("{\"SupabaseURL\": \"https://a.example.org/base/\"}")
                                             << "https://a.example.org/base/" << builtInKey;
        QTest::newRow("blank values") << QByteArray("{\"SupabaseURL\": \"\", \"SupabaseAnonKey\": \"  \\n \"}") << builtInURL
                                      << builtInKey;
        QTest::newRow("no scheme") << QByteArray("{\"SupabaseURL\": \"accounts.example.org\"}") << builtInURL << builtInKey;
        QTest::newRow("another scheme") << QByteArray("{\"SupabaseURL\": \"ftp://accounts.example.org\"}") << builtInURL
                                        << builtInKey;
        QTest::newRow("not text") << QByteArray("{\"SupabaseURL\": 8787, \"SupabaseAnonKey\": [\"pk\"]}") << builtInURL
                                  << builtInKey;
        QTest::newRow("null") << QByteArray("{\"SupabaseURL\": null, \"SupabaseAnonKey\": null}") << builtInURL << builtInKey;
        QTest::newRow("keys absent") << QByteArray("{\"CFBundleShortVersionString\": \"1.2\"}") << builtInURL << builtInKey;
        // A damaged file is reported and read as empty: nothing of it is taken.
        QTest::newRow("cut short") << QByteArray("{\"SupabaseURL\": \"https://accounts.example.org\", \"Supa") << builtInURL
                                   << builtInKey;
        // Valid JSON, but with no object at the top there are no keys to look up.
        QTest::newRow("top level array") << QByteArray("[\"https://accounts.example.org\"]") << builtInURL << builtInKey;
        QTest::newRow("empty file") << QByteArray() << builtInURL << builtInKey;
        QTest::newRow("not UTF-8 JSON") << QByteArray("\xff\xfe{\0\"\0") << builtInURL << builtInKey;
    }
    void accountServerFromTheFile()
    {
        QFETCH(QByteArray, text);
        QFETCH(QString, url);
        QFETCH(QString, key);
        const QString path = write(text);
        QVERIFY(!path.isEmpty());
        // Set before path() and load(), which are called without a path and must find the file
        // through the variable.
        qputenv(applicationInformation::kOverrideVariable, QFile::encodeName(path));
        QCOMPARE(applicationInformation::path(), path);
        // Announced only for a file that read() refuses, because Qt Test fails a test whose
        // announced message never comes. The path is escaped so that its dots match only dots.
        if (!applicationInformation::read(path))
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QRegularExpression::escape(path)));
        const QVariantMap information = applicationInformation::load();
        QCOMPARE(SupabaseClient::configuredBaseURL(information), url);
        QCOMPARE(SupabaseClient::configuredAnonKey(information), key);
    }

    // Each failure names the file and what is wrong with it.
    void readErrors_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("problem");
        QTest::newRow("missing") << "absent.json" << "no such file";
        QTest::newRow("malformed") << "malformed.json" << "not JSON";
        QTest::newRow("array") << "array.json" << "not a JSON object";
        QTest::newRow("folder") << "folder.json" << "not a regular file";
        QTest::newRow("oversized") << "huge.json" << "more than an information file holds";
    }
    void readErrors()
    {
        QFETCH(QString, name);
        QFETCH(QString, problem);
        QDir dir(m_dir.path());
        // A short write counts as a failure too, so a half-written file cannot stand in for the
        // damage a row means to show.
        const auto put = [&dir](const QString& file, const QByteArray& bytes) {
            QFile out(dir.filePath(file));
            return out.open(QIODevice::WriteOnly) && out.write(bytes) == bytes.size();
        };
        // All of these are made again for every row, which is harmless: files are overwritten and
        // mkpath() accepts a folder that exists. The "missing" row relies on absent.json not being
        // among them.
        QVERIFY(put("malformed.json", "{\"SupabaseURL\": "));
        QVERIFY(put("array.json", "[]"));
        QVERIFY(dir.mkpath("folder.json"));
        // 2 << 20 is 2,097,152 bytes of padding inside well-formed JSON, so size is the only thing
        // wrong with this file.
        QVERIFY(put("huge.json", "{\"pad\": \"" + QByteArray(2 << 20, 'x') + "\"}"));
        const auto result = applicationInformation::read(dir.filePath(name));
        QVERIFY(!result);
        QVERIFY2(result.error().startsWith(dir.filePath(name) + QStringLiteral(": ")), qPrintable(result.error()));
        QVERIFY2(result.error().contains(problem), qPrintable(result.error()));
    }

    // The file lies under the program's prefix, wherever that is; the override wins when set.
    void whereTheFileLies()
    {
        // The last folder of the program's path gives way to share/zarnplus: /usr/bin leads to
        // /usr/share/zarnplus/info.json.
        QCOMPARE(applicationInformation::installedPath(QStringLiteral("/usr/bin")), QStringLiteral("/usr/share/zarnplus/info.json"));
        QCOMPARE(applicationInformation::installedPath(QStringLiteral("/tmp/root/opt/zarnplus/bin")),
                 QStringLiteral("/tmp/root/opt/zarnplus/share/zarnplus/info.json"));
        QCOMPARE(applicationInformation::path(), applicationInformation::installedPath(QCoreApplication::applicationDirPath()));
        // An override that is set but empty counts as none, so path() gives the installed place
        // and not an empty path.
        qputenv(applicationInformation::kOverrideVariable, "");
        QCOMPARE(applicationInformation::path(), applicationInformation::installedPath(QCoreApplication::applicationDirPath()));
    }

    void versionAndFeed_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("version");
        QTest::addColumn<QString>("feed");
        QTest::newRow("both") << QByteArray("{\"CFBundleShortVersionString\": \" 2.4.1 \", \"UpdateFeedURL\": \" https://zarnplus.app/appcast.xml \"}")
                              << "2.4.1" << "https://zarnplus.app/appcast.xml";
        QTest::newRow("blank") << QByteArray("{\"CFBundleShortVersionString\": \"\", \"UpdateFeedURL\": \"\"}") << "0.0" << "";
        QTest::newRow("absent") << QByteArray("{}") << "0.0" << "";
        QTest::newRow("not text") << QByteArray("{\"CFBundleShortVersionString\": 2, \"UpdateFeedURL\": true}") << "0.0" << "";
        // A well-formed address is not enough: a feed with the file scheme is dropped as if the
        // key were absent.
        QTest::newRow("feed of another scheme") << QByteArray("{\"UpdateFeedURL\": \"file:///etc/passwd\"}") << "0.0" << "";
        QTest::newRow("feed without host") << QByteArray("{\"UpdateFeedURL\": \"https://\"}") << "0.0" << "";
    }
    void versionAndFeed()
    {
        QFETCH(QByteArray, text);
        QFETCH(QString, version);
        QFETCH(QString, feed);
        const auto information = applicationInformation::read(write(text));
        QVERIFY(information);
        QCOMPARE(applicationInformation::shortVersion(*information), version);
        // updateFeed() may hold nothing; the empty QUrl then prints as an empty string, so "" in
        // the feed column means no feed.
        QCOMPARE(applicationInformation::updateFeed(*information).value_or(QUrl()).toString(), feed);
    }

    // The file this build wrote beside its program is JSON with every key a deployment may edit, the
    // project's version among them.
    void theBuildsOwnFile()
    {
        const QString path = applicationInformation::installedPath(qEnvironmentVariable("ZARN_BINARY_DIR") + QStringLiteral("/bin"));
        const auto information = applicationInformation::read(path);
        // error() is only there to ask when the read failed, and QFAIL puts its text in the test's
        // report.
        if (!information)
            QFAIL(qPrintable(information.error()));
        // A missing key gives an invalid QVariant, whose type is not QString, so one check covers
        // both an absent key and a value of another type. An empty string passes.
        for (const char* key : {"CFBundleShortVersionString", "SupabaseURL", "SupabaseAnonKey", "UpdateFeedURL"})
            QVERIFY2(information->value(QLatin1String(key)).typeId() == QMetaType::QString, key);
        // Three numbers are required, so the "0.0" given for an absent or blank version cannot
        // pass for the project's own.
        QVERIFY(QRegularExpression(QStringLiteral("^\\d+\\.\\d+\\.\\d+$")).match(applicationInformation::shortVersion(*information)).hasMatch());
    }
};

// Runs with a QCoreApplication and no display; applicationDirPath() needs that application object.
QTEST_GUILESS_MAIN(TestInformation)
#include "tst_information.moc"
