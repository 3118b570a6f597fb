#include "support/TestDefaults.h"

#include "platform/Files.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

using namespace zarn;

class TestDefaults : public QObject {
    Q_OBJECT
private slots:
    // Each value is written, read back by a second instance on the same file, and read with every
    // typed getter: only the getter of its own type answers.
    void typedReadsSurviveTheFile_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("type");
        QTest::newRow("string") << QVariant("bottom") << "string";
        QTest::newRow("numeric string") << QVariant("12") << "string";
        QTest::newRow("bool") << QVariant(true) << "boolean";
        QTest::newRow("integer") << QVariant(42) << "integer";
        QTest::newRow("double") << QVariant(2.5) << "number";
        QTest::newRow("string list") << QVariant(QStringList{"music", "todo"}) << "stringList";
        QTest::newRow("one-item list") << QVariant(QStringList{"music"}) << "stringList";
        QTest::newRow("empty list") << QVariant(QStringList{}) << "stringList";
        QTest::newRow("mixed list") << QVariant(QVariantList{"a", 1}) << "list";
        QTest::newRow("map") << QVariant(QVariantMap{{"minutes", 25}}) << "dictionary";
        QTest::newRow("bytes") << QVariant(QByteArray("\x00\xff{", 3)) << "data";
        QTest::newRow("date") << QVariant(QDateTime(QDate(2026, 12, 24), QTime(18, 30), Qt::UTC)) << "date";
    }

    void typedReadsSurviveTheFile()
    {
        QFETCH(QVariant, value);
        QFETCH(QString, type);
        zarn::test::TestDefaults defaults;
        defaults->set("key", value);
        auto reopened = defaults.reopen();
        Defaults& d = *reopened;
        QVERIFY(d.contains("key"));

        QCOMPARE(d.string("key").has_value(), type == "string");
        QCOMPARE(d.boolean("key").has_value(), type == "boolean");
        QCOMPARE(d.integer("key").has_value(), type == "integer");
        // Every integer is a number too.
        QCOMPARE(d.number("key").has_value(), type == "number" || type == "integer");
        QCOMPARE(d.stringList("key").has_value(), type == "stringList");
        QCOMPARE(d.list("key").has_value(), type == "stringList" || type == "list");
        QCOMPARE(d.dictionary("key").has_value(), type == "dictionary");
        QCOMPARE(d.data("key").has_value(), type == "data");
        QCOMPARE(d.date("key").has_value(), type == "date");

        if (type == "string")
            QCOMPARE(*d.string("key"), value.toString());
        else if (type == "integer")
            QCOMPARE(*d.integer("key"), value.toLongLong());
        else if (type == "stringList")
            QCOMPARE(*d.stringList("key"), value.toStringList());
        else if (type == "dictionary")
            QCOMPARE(d.dictionary("key")->value("minutes").toInt(), 25);
        else if (type == "data")
            QCOMPARE(*d.data("key"), value.toByteArray());
        else if (type == "date")
            QCOMPARE(*d.date("key"), value.toDateTime());
    }

    void absentKeysReadAsAbsent()
    {
        zarn::test::TestDefaults defaults;
        QVERIFY(!defaults->contains("panel.edge"));
        QVERIFY(!defaults->string("panel.edge"));
        QVERIFY(!defaults->stringList("panel.layout.hidden"));
    }

    void changedIsEmittedOnlyForRealChanges()
    {
        zarn::test::TestDefaults defaults;
        QSignalSpy changed(defaults.get(), &Defaults::changed);
        defaults->set("panel.edge", "top");
        defaults->set("panel.edge", "top");
        defaults->set("count", 3);
        defaults->set("count", 3.0); // the same number once stored
        defaults->remove("missing");
        defaults->remove("panel.edge");
        defaults->set("count", QVariant()); // an invalid value removes
        QCOMPARE(changed.count(), 4);
        QVERIFY(!defaults->contains("count"));
    }

    void aDamagedFileIsSetAsideNotOverwritten()
    {
        QTemporaryDir folder;
        const QString path = folder.filePath("Zarn+.json");
        const QByteArray damaged = "{\"panel.edge\": \"top\", oops";
        {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(damaged);
        }
        {
            Defaults defaults(path);
            QVERIFY(!defaults.contains("panel.edge"));
            defaults.set("panel.edge", "bottom");
        }
        const QStringList names = QDir(folder.path()).entryList({"Zarn+.json.damaged-*"}, QDir::Files);
        QCOMPARE(names.size(), 1);
        QFile aside(folder.filePath(names.first()));
        QVERIFY(aside.open(QIODevice::ReadOnly));
        QCOMPARE(aside.readAll(), damaged);
        QCOMPARE(Defaults(path).string("panel.edge"), std::optional<QString>("bottom"));
    }

    // Each write first looks at the file. A file damaged while the application ran was written
    // over with the one key just changed: every other setting was lost on disk and in memory.
    void whatIsOnDiskIsReadBeforeEachWrite_data()
    {
        QTest::addColumn<QByteArray>("onDisk"); // what lies on disk before the next write; "-" for nothing
        QTest::addColumn<QVariantMap>("expected");
        QTest::addColumn<QString>("setAside"); // the tag of the copy set aside; none when empty
        const QVariantMap mine{{"panel.edge", "bottom"}, {"focus.settings", QVariantMap{{"minutes", 25}}},
                               {"music.source", "mpv"}};
        QTest::newRow("as this object left it") << QByteArray() << mine << QString();
        QTest::newRow("removed") << QByteArray("-") << mine << QString();
        QTest::newRow("touched with the same bytes") << QByteArray("=") << mine << QString();
        QVariantMap merged = mine;
        merged.insert("music.source", "spotify"); // the other writer's change to a key left alone here
        merged.insert("weather.city", "Lyon");
        QTest::newRow("changed by another writer")
            << QByteArray(R"({"panel.edge": "top", "gone": 1, "focus.settings": {"minutes": 25},
                              "music.source": "spotify", "weather.city": "Lyon"})")
            << merged << QString();
        QTest::newRow("damaged") << QByteArray(R"({"panel.edge": "top", oops)") << mine << QString("damaged");
        QTest::newRow("not an object") << QByteArray("[1, 2]") << mine << QString("damaged");
        // A file that had settings and holds none while this object holds them was emptied (a
        // truncated write, a full disk), not cleared by the user: read as valid, only the keys
        // changed since were written and every other setting was lost.
        QTest::newRow("emptied to nothing") << QByteArray("0") << mine << QString("emptied");
        QTest::newRow("emptied to blanks") << QByteArray(" \n\n") << mine << QString("emptied");
        QTest::newRow("emptied to {}") << QByteArray("{}") << mine << QString("emptied");
    }

    void whatIsOnDiskIsReadBeforeEachWrite()
    {
        QFETCH(QByteArray, onDisk);
        QFETCH(QVariantMap, expected);
        QFETCH(QString, setAside);
        QTemporaryDir folder;
        const QString path = folder.filePath("Zarn+.json");
        Defaults defaults(path);
        defaults.set("panel.edge", "top");
        defaults.set("focus.settings", QVariantMap{{"minutes", 25}});
        defaults.set("music.source", "mpv");
        defaults.set("gone", 1);
        QVERIFY(defaults.sync());

        if (onDisk == "-") {
            QVERIFY(QFile::remove(path));
        } else if (onDisk == "=") {
            const QByteArray same = files::readRegular(path)->bytes;
            QVERIFY(QFile::remove(path));
            QVERIFY(files::writeAtomically(path, same).has_value());
        } else if (onDisk == "0") {
            QVERIFY(QFile::resize(path, 0));
        } else if (!onDisk.isEmpty()) {
            QVERIFY(files::writeAtomically(path, onDisk).has_value());
        }
        defaults.set("panel.edge", "bottom");
        defaults.remove("gone");
        QVERIFY(defaults.sync());

        const auto valuesOf = [](const Defaults& d) {
            QVariantMap values;
            for (const QString key : {"panel.edge", "focus.settings", "music.source", "weather.city", "gone"}) {
                if (d.contains(key))
                    values.insert(key, d.value(key));
            }
            return values;
        };
        QCOMPARE(valuesOf(defaults), expected);
        QCOMPARE(valuesOf(Defaults(path)), expected);
        const QStringList aside = QDir(folder.path()).entryList({"Zarn+.json.*-*"}, QDir::Files);
        QCOMPARE(aside.size(), setAside.isEmpty() ? 0 : 1);
        if (!setAside.isEmpty()) {
            QVERIFY2(aside.first().startsWith("Zarn+.json." + setAside + '-'), qPrintable(aside.first()));
            QCOMPARE(files::readRegular(folder.filePath(aside.first()))->bytes, onDisk == "0" ? QByteArray() : onDisk);
        }
    }

    // The settings hold the user's text (the quick note): the file was left readable by everyone.
    // One written before is made private as soon as it is read, and every write keeps it so.
    void theFileIsTheUsersAlone()
    {
        const mode_t mask = ::umask(022);
        QTemporaryDir folder;
        const QString path = folder.filePath("Zarn+.json");
        const auto modeOf = [&] {
            struct stat info{};
            return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? (info.st_mode & 07777) : mode_t(-1);
        };
        {
            Defaults fresh(path);
            fresh.set("panel.edge", "top");
            QVERIFY(fresh.sync());
            QCOMPARE(modeOf(), mode_t(0600));
        }
        QCOMPARE(::chmod(QFile::encodeName(path).constData(), 0644), 0);
        Defaults reopened(path);
        QCOMPARE(modeOf(), mode_t(0600));
        QCOMPARE(::chmod(QFile::encodeName(path).constData(), 0644), 0);
        reopened.set("panel.edge", "left");
        QVERIFY(reopened.sync());
        QCOMPARE(modeOf(), mode_t(0600));
        ::umask(mask);
    }

    // A file that can't be written is said once in the log, not at each change, and the settings
    // stay in memory until it can be written again (before, nothing was said).
    void anUnwritableFileIsSaidOnceAndKeptInMemory_data()
    {
        QTest::addColumn<QString>("obstacle");
        QTest::newRow("a folder in its place") << "folder";
        QTest::newRow("its folder is a file") << "file";
        QTest::newRow("a read-only folder") << "read-only";
    }

    void anUnwritableFileIsSaidOnceAndKeptInMemory()
    {
        QFETCH(QString, obstacle);
        if (obstacle == "read-only" && ::geteuid() == 0)
            QSKIP("the superuser writes in a read-only folder");
        QTemporaryDir folder;
        const QString parent = folder.filePath("Zarn+");
        const QString path = parent + "/Zarn+.json";
        QVERIFY(QDir().mkpath(parent));
        if (obstacle == "folder")
            QVERIFY(QDir().mkpath(path));
        else if (obstacle == "file")
            QVERIFY(QDir(parent).removeRecursively() && files::writeAtomically(parent, "not a folder").has_value());
        else
            QVERIFY(QFile::setPermissions(parent, QFile::ReadOwner | QFile::ExeOwner));

        static QStringList said;
        said.clear();
        const QtMessageHandler previous = qInstallMessageHandler(
            [](QtMsgType, const QMessageLogContext&, const QString& message) { said << message; });
        {
            Defaults defaults(path);
            defaults.set("panel.edge", "top");
            QVERIFY(!defaults.sync());
            defaults.set("music.source", "mpv");
            QVERIFY(!defaults.sync());
            QCOMPARE(defaults.string("panel.edge"), std::optional<QString>("top"));
            QCOMPARE(defaults.string("music.source"), std::optional<QString>("mpv"));
            QCOMPARE(said.filter(path).size(), 1);

            // Once the way is clear, the next write takes everything.
            if (obstacle == "folder")
                QVERIFY(QDir().rmdir(path));
            else if (obstacle == "file")
                QVERIFY(QFile::remove(parent) && QDir().mkpath(parent));
            else
                QVERIFY(QFile::setPermissions(parent, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
            defaults.set("weather.city", "Lyon");
            QVERIFY(defaults.sync());
        }
        qInstallMessageHandler(previous);
        QCOMPARE(said.filter(path).size(), 1);
        Defaults reopened(path);
        QCOMPARE(reopened.string("panel.edge"), std::optional<QString>("top"));
        QCOMPARE(reopened.string("music.source"), std::optional<QString>("mpv"));
        QCOMPARE(reopened.string("weather.city"), std::optional<QString>("Lyon"));
    }
};

class TestFiles : public QObject {
    Q_OBJECT
private slots:
    void writeAtomicallyReplacesOrReports()
    {
        QTemporaryDir folder;
        const QString path = folder.filePath("todo.json");
        QVERIFY(files::writeAtomically(path, "one").has_value());
        QVERIFY(files::writeAtomically(path, "two").has_value());
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("two"));

        // A parent that is a regular file can't hold the new file; the error says so.
        const auto failed = files::writeAtomically(path + "/inside.json", "three");
        QVERIFY(!failed.has_value());
        QVERIFY(!failed.error().isEmpty());
    }

    void writtenFilesGetTheirPermissionsBeforeTheyAppear()
    {
        const mode_t mask = ::umask(0); // the widest mask: the modes must not come from it
        QTemporaryDir folder;
        const QString path = folder.filePath("private.plist");
        const auto modeOf = [](const QString& p) {
            struct stat info{};
            return ::stat(QFile::encodeName(p).constData(), &info) == 0 ? (info.st_mode & 07777) : mode_t(-1);
        };
        const auto privately = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
        QVERIFY(files::writeAtomically(path, "one", privately).has_value());
        QCOMPARE(modeOf(path), mode_t(0600));
        // A file others could read is replaced by a private one...
        ::chmod(QFile::encodeName(path).constData(), 0644);
        QVERIFY(files::writeAtomically(path, "two", privately).has_value());
        QCOMPARE(modeOf(path), mode_t(0600));
        // ...while a write without permissions keeps the file's own.
        ::chmod(QFile::encodeName(path).constData(), 0640);
        QVERIFY(files::writeAtomically(path, "three").has_value());
        QCOMPARE(modeOf(path), mode_t(0640));
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList({"private.plist"}));

        // Folders: each missing one gets the mode, existing ones keep theirs.
        const QString nested = folder.filePath("a/b/c");
        QVERIFY(QDir().mkdir(folder.filePath("a")));
        ::chmod(QFile::encodeName(folder.filePath("a")).constData(), 0755);
        QVERIFY(files::makeFolders(nested, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
        QCOMPARE(modeOf(folder.filePath("a")), mode_t(0755));
        QCOMPARE(modeOf(folder.filePath("a/b")), mode_t(0700));
        QCOMPARE(modeOf(nested), mode_t(0700));
        QVERIFY(files::makeFolders(nested, QFileDevice::ReadOwner)); // already there
        // A regular file on the way is an error.
        QVERIFY(!files::makeFolders(path + "/inside", QFileDevice::ReadOwner | QFileDevice::WriteOwner));
        ::umask(mask);
    }

    void setAsideKeepsEveryEarlierCopy()
    {
        QTemporaryDir folder;
        const QString path = folder.filePath("todo.json");
        QStringList moved;
        for (const char* content : {"first", "second", "third"}) {
            QVERIFY(files::writeAtomically(path, content).has_value());
            const auto aside = files::setAside(path, "unreadable");
            QVERIFY2(aside.has_value(), qPrintable(aside.error()));
            moved << *aside;
        }
        QCOMPARE(QSet<QString>(moved.begin(), moved.end()).size(), 3);
        QStringList contents;
        for (const QString& p : moved) {
            QFile file(p);
            QVERIFY(file.open(QIODevice::ReadOnly));
            contents << QString::fromUtf8(file.readAll());
        }
        QCOMPARE(contents, QStringList({"first", "second", "third"}));
        QVERIFY(!QFile::exists(path));
        QVERIFY(!files::setAside(path, "unreadable").has_value());
    }
};

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    int status = 0;
    TestDefaults defaults;
    status |= QTest::qExec(&defaults, argc, argv);
    TestFiles files;
    status |= QTest::qExec(&files, argc, argv);
    return status;
}
#include "tst_defaults.moc"
