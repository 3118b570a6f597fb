// Notes through the real gnote, started by a bus of the test's own on its first call, with its
// windows on an X server of the test's own and its notes in a folder of the test's own: the page
// lists the notes newest first with their previews, a note made through gnote's interface shows up
// without waiting for the next pass, the composer's note lands in gnote (and a title gnote already
// has shows that note instead of a second one), a row shows its note in gnote's window; without
// gnote, the notes of its folder are listed read-only, or the reason is said. Plus the notes
// files' reader against damaged files.
#include "modules/notes/AppleNotesModule.h"
#include "modules/notes/GnoteNotesBridge.h"
#include "platform/GnoteNotes.h"
#include "support/PrivateDisplay.h"
#include "support/PrivateSession.h"
#include "support/QmlFixture.h"
#include "support/ViewDriving.h"
#include "support/ViewQueries.h"
#include "ui/ViewEnvironment.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusReply>
#include <QElapsedTimer>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <QStandardPaths>

using namespace zarn;
using namespace zarn::test;

namespace {

const QUrl kPage(QStringLiteral("qrc:/qt/qml/Zarn/Notes/AppleNotesDetail.qml"));

// A ".note" file as gnote and Tomboy write it.
QByteArray noteFile(const QString& title, const QString& text, const QString& changed, const QString& tags = {})
{
    // Written without a raw string: moc loses its way in one that holds quotes.
    const QString xml = QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
                                       "<note version=\"0.3\" xmlns:link=\"http://beatniksoftware.com/tomboy/link\" "
                                       "xmlns:size=\"http://beatniksoftware.com/tomboy/size\" "
                                       "xmlns=\"http://beatniksoftware.com/tomboy\">\n"
                                       "  <title>%1</title>\n"
                                       "  <text xml:space=\"preserve\"><note-content version=\"0.1\">%2</note-content></text>\n"
                                       "  <last-change-date>%3</last-change-date>\n"
                                       "  <last-metadata-change-date>%3</last-metadata-change-date>\n"
                                       "  <create-date>%3</create-date>%4\n"
                                       "</note>\n");
    return xml.arg(title.toHtmlEscaped(), text, changed, tags)
        .toUtf8();
}

// The user's notes before gnote starts: three of known ages, one of them with markup in its text.
// Their dates are in UTC: gnote 43 moves a date written with another offset the wrong way.
const QList<std::tuple<QString, QString, QString, QString>> kSeeded = {
    {QStringLiteral("11111111-0000-0000-0000-000000000001"), QStringLiteral("Courses"),
     QStringLiteral("Courses\nLait\n\n  Pain <bold>bio</bold> "), QStringLiteral("2026-12-12T09:56:00.0000000+00:00")},
    {QStringLiteral("11111111-0000-0000-0000-000000000002"), QStringLiteral("Été à Lisbonne"),
     QStringLiteral("Été à Lisbonne\nAlfama, Belém"), QStringLiteral("2026-12-09T07:00:00.0000000+00:00")},
    {QStringLiteral("11111111-0000-0000-0000-000000000003"), QStringLiteral("Appeler le garage"),
     QStringLiteral("Appeler le garage\nAvant jeudi"), QStringLiteral("2026-12-12T08:00:00.0000000+00:00")},
};

// gnote's home, its bus and its screen. The bus starts gnote when it is first called, as a
// desktop's does, with gnote's own environment: this display and this home.
struct GnoteWorld {
    enum class Kind { Installed, NoDisplay, NotInstalled };

    QTemporaryDir home;
    PrivateDisplay display{QSize(1024, 768)};
    PrivateSession session;
    QDBusConnection bus{QStringLiteral("unset")};
    SystemClock clock;
    std::unique_ptr<AppleNotesModule> module;
    AppleNotesController* controller = nullptr;

    explicit GnoteWorld(Kind kind = Kind::Installed, bool seeded = true)
        : session(kind == Kind::NotInstalled ? PrivateSession::Activation::None : PrivateSession::Activation::Installed)
    {
        if (seeded) {
            QDir().mkpath(folder());
            for (const auto& [uuid, title, text, changed] : kSeeded)
                write(uuid, noteFile(title, text, changed));
        }
        if (!session.isValid())
            return;
        bus = QDBusConnection::connectToBus(session.address(), QStringLiteral("gnote-test-%1").arg(quintptr(this)));
        QDBusMessage update = QDBusMessage::createMethodCall(
            QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
            QStringLiteral("org.freedesktop.DBus"), QStringLiteral("UpdateActivationEnvironment"));
        QMap<QString, QString> environment{
            {QStringLiteral("HOME"), home.path()},
            {QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data"))},
            {QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config"))},
            {QStringLiteral("XDG_CACHE_HOME"), home.filePath(QStringLiteral("cache"))},
            {QStringLiteral("GSETTINGS_BACKEND"), QStringLiteral("memory")},
        };
        if (kind != Kind::NoDisplay)
            environment.insert(QStringLiteral("DISPLAY"), display.name());
        qDBusRegisterMetaType<QMap<QString, QString>>();
        update.setArguments({QVariant::fromValue(environment)});
        bus.call(update);

        auto gnote = std::make_unique<GnoteNotes>(bus, folder());
        auto bridge = std::make_unique<GnoteNotesBridge>(std::move(gnote));
        ViewEnvironment::instance().setClock(&clock);
        module = std::make_unique<AppleNotesModule>(std::make_unique<AppleNotesController>(clock, std::move(bridge)), clock);
        module->panelEditing.handler = [](bool, PanelEditingHold) {};
        controller = &module->controller();
    }
    ~GnoteWorld()
    {
        module.reset();
        ViewEnvironment::instance().setClock(nullptr);
        QDBusConnection::disconnectFromBus(bus.name());
    }

    QString folder() const { return home.filePath(QStringLiteral("data/gnote")); }
    void write(const QString& uuid, const QByteArray& xml) const
    {
        QFile file(folder() + u'/' + uuid + QStringLiteral(".note"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(xml);
    }

    // One call of gnote's remote control, as another program makes it.
    QDBusMessage call(const QString& method, const QVariantList& arguments = {})
    {
        QDBusMessage message = QDBusMessage::createMethodCall(GnoteNotes::kService, GnoteNotes::kPath,
                                                              GnoteNotes::kInterface, method);
        message.setArguments(arguments);
        return bus.call(message, QDBus::Block, 10000);
    }
    QString answer(const QString& method, const QVariantList& arguments = {})
    {
        const QDBusMessage reply = call(method, arguments);
        return reply.arguments().value(0).toString();
    }

    // The rows' titles as they stand on screen, top first.
    static QStringList titlesTopDown(QmlFixture& view)
    {
        QList<QQuickItem*> rows = shownItems(view, "rowTitle");
        std::sort(rows.begin(), rows.end(), [](QQuickItem* a, QQuickItem* b) {
            return a->mapToScene(QPointF()).y() < b->mapToScene(QPointF()).y();
        });
        QStringList out;
        for (QQuickItem* row : rows)
            out << row->property("text").toString();
        return out;
    }
    QStringList titles() const
    {
        QStringList out;
        for (const AppleNote& note : controller->notes())
            out << note.displayTitle();
        return out;
    }
    std::unique_ptr<QmlFixture> page()
    {
        auto view = std::make_unique<QmlFixture>(kPage, QVariantMap{{"module", QVariant::fromValue(module.get())}});
        if (view->isReady())
            resizeView(*view, 360, 300);
        return view;
    }
    // Ends gnote as quitting it would, and waits until its name is gone.
    bool quitGnote()
    {
        const QDBusReply<uint> pid = bus.interface()->servicePid(GnoteNotes::kService);
        if (!pid.isValid() || ::kill(pid_t(pid.value()), SIGTERM) != 0)
            return false;
        QElapsedTimer waited;
        waited.start();
        while (bus.interface()->isServiceRegistered(GnoteNotes::kService) && waited.elapsed() < 10000)
            QTest::qWait(50);
        return !bus.interface()->isServiceRegistered(GnoteNotes::kService);
    }
    // gnote's windows shown on its screen (gnote names them all "Gnote", whatever the note).
    QStringList shownWindows() const { return xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--class"), QStringLiteral("gnote")}); }
    // Hides gnote's windows, as a user closing them.
    void hideWindows() const
    {
        xdotool({QStringLiteral("search"), QStringLiteral("--class"), QStringLiteral("gnote"), QStringLiteral("windowunmap"), QStringLiteral("%@")});
    }
    QStringList xdotool(const QStringList& arguments) const
    {
        QProcess search;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("DISPLAY"), display.name());
        search.setProcessEnvironment(environment);
        search.start(QStringLiteral("xdotool"), arguments);
        search.waitForFinished(5000);
        return QString::fromUtf8(search.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    }
};

} // namespace

class TestNotesGnote : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QLocale::setDefault(QLocale(QStringLiteral("fr_FR")));
        if (QStandardPaths::findExecutable(QStringLiteral("gnote")).isEmpty())
            QFAIL("gnote is not installed (tools/packages.txt)");
    }

    // The user's notes newest first, with the previews, once gnote, started by the bus, answers:
    // its object comes some time after its name, and the page waits for it meanwhile.
    void listsTheNotesOfGnote()
    {
        GnoteWorld gnote;
        QVERIFY2(gnote.session.isValid(), qPrintable(gnote.session.errorString()));
        auto view = gnote.page();
        QVERIFY2(view->isReady(), view->errors());
        gnote.module->startPolling();
        QTRY_COMPARE_WITH_TIMEOUT(gnote.controller->availability(), AppleNotesAvailability::Ready, 20000);
        QTRY_COMPARE_WITH_TIMEOUT(gnote.titles(),
                                  (QStringList{"Courses", "Appeler le garage", "Été à Lisbonne"}), 10000);
        const AppleNote courses = gnote.controller->notes().first();
        QCOMPARE(courses.id, QStringLiteral("note://gnote/11111111-0000-0000-0000-000000000001"));
        QCOMPARE(courses.preview, QStringLiteral("Lait · Pain bio"));
        QCOMPARE(courses.modifiedAt, QDateTime(QDate(2026, 12, 12), QTime(9, 56), Qt::UTC));
        QTRY_COMPARE(GnoteWorld::titlesTopDown(*view), (QStringList{"Courses", "Appeler le garage", "Été à Lisbonne"}));
        QVERIFY(shownTexts(*view, "rowPreview").contains(QStringLiteral("Alfama, Belém")));
        QVERIFY(waitUntilStill(view->window()));
        QVERIFY(keepViewPicture(*view, QStringLiteral("notes-gnote-list.png")));

        // Another program adds a note: gnote says so, and the page reads again at once, well before
        // its safety pass.
        QVERIFY(gnote.answer(QStringLiteral("CreateNamedNote"), {QStringLiteral("Idées cadeaux")}).startsWith(QStringLiteral("note://gnote/")));
        QTRY_COMPARE_WITH_TIMEOUT(gnote.titles().value(0), QStringLiteral("Idées cadeaux"), 5000);
        QVERIFY(gnote.controller->isPolling());

        // And deletes one.
        QCOMPARE(gnote.call(QStringLiteral("DeleteNote"), {courses.id}).type(), QDBusMessage::ReplyMessage);
        QTRY_VERIFY_WITH_TIMEOUT(!gnote.titles().contains(QStringLiteral("Courses")), 5000);

        // The user quits gnote: the page waits for it and does not start it again behind the user's
        // back; opening the page again does.
        QVERIFY(gnote.quitGnote());
        QTRY_COMPARE_WITH_TIMEOUT(gnote.controller->availability(), AppleNotesAvailability::NotRunning, 5000);
        QTest::qWait(2500);
        QVERIFY(!gnote.bus.interface()->isServiceRegistered(GnoteNotes::kService));
        QCOMPARE(gnote.controller->availability(), AppleNotesAvailability::NotRunning);
        gnote.module->stopPolling();
        gnote.module->startPolling();
        QTRY_COMPARE_WITH_TIMEOUT(gnote.controller->availability(), AppleNotesAvailability::Ready, 20000);
        // (A gnote ended by a signal may not have saved the note made just before.)
        QTRY_VERIFY_WITH_TIMEOUT(gnote.titles().contains(QStringLiteral("Appeler le garage")), 10000);
    }

    // "Nouvelle note…": the note is gnote's, listed at once; a title gnote has already shows that
    // note in gnote's window instead of making a second one; a row's click shows its note.
    void makesAndShowsNotesInGnote()
    {
        GnoteWorld gnote;
        QVERIFY2(gnote.session.isValid(), qPrintable(gnote.session.errorString()));
        auto view = gnote.page();
        QVERIFY2(view->isReady(), view->errors());
        gnote.module->startPolling();
        QTRY_COMPARE_WITH_TIMEOUT(gnote.titles().size(), 3, 20000);

        QQuickItem* composer = view->find("composer");
        QQuickItem* field = view->find("noteDraft");
        QVERIFY(composer && field);
        // The page settles (the list's entrance, the ready column's fade) before the click.
        QTRY_VERIFY(isShown(composer));
        QVERIFY(waitUntilStill(view->window()));
        QTest::mouseClick(&view->window(), Qt::LeftButton, {},
                          composer->mapToScene(QPointF(composer->width() - 4, composer->height() / 2)).toPoint());
        QTRY_VERIFY(field->hasActiveFocus());
        typeText(*view, QStringLiteral("  Acheter du pain "));
        QVERIFY(waitUntilStill(view->window()));
        QVERIFY(keepViewPicture(*view, QStringLiteral("notes-gnote-composing.png")));
        QTest::keyClick(&view->window(), Qt::Key_Return);
        QTRY_COMPARE_WITH_TIMEOUT(gnote.titles().value(0), QStringLiteral("Acheter du pain"), 10000);
        QCOMPARE(field->property("text").toString(), QString());
        const QString made = gnote.answer(QStringLiteral("FindNote"), {QStringLiteral("Acheter du pain")});
        QVERIFY(made.startsWith(QStringLiteral("note://gnote/")));
        QCOMPARE(gnote.controller->notes().first().id, made);
        QTRY_COMPARE(GnoteWorld::titlesTopDown(*view).value(0), QStringLiteral("Acheter du pain"));
        QVERIFY(waitUntilStill(view->window()));
        QVERIFY(keepViewPicture(*view, QStringLiteral("notes-gnote-made.png")));
        // Made, not shown.
        QVERIFY(gnote.shownWindows().isEmpty());

        // gnote has a "Courses" already: it is shown, and there is still one.
        const QString courses = gnote.answer(QStringLiteral("FindNote"), {QStringLiteral("Courses")});
        gnote.module->submit(QStringLiteral("Courses"));
        QTRY_VERIFY_WITH_TIMEOUT(!gnote.shownWindows().isEmpty(), 10000);
        QCOMPARE(gnote.answer(QStringLiteral("FindNote"), {QStringLiteral("Courses")}), courses);
        QTest::qWait(300);
        QCOMPARE(gnote.titles().count(QStringLiteral("Courses")), 1);
        QCOMPARE(gnote.controller->notes().size(), 4);

        // A row's click.
        QQuickItem* lisbon = nullptr;
        for (QQuickItem* title : shownItems(*view, "rowTitle")) {
            if (title->property("text").toString() == QStringLiteral("Été à Lisbonne"))
                lisbon = title;
        }
        QVERIFY(lisbon);
        gnote.hideWindows();
        QTRY_VERIFY(gnote.shownWindows().isEmpty());
        clickCentre(*view, lisbon);
        QTRY_VERIFY_WITH_TIMEOUT(!gnote.shownWindows().isEmpty(), 10000);
    }

    // Without gnote: the notes it left are listed, read-only (a note can't be made), or, with no
    // folder either, the reason. gnote that can't start (no display) is said too, once.
    void withoutGnote_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("seeded");
        QTest::addColumn<QStringList>("titles");
        QTest::addColumn<QString>("reason");
        QTest::newRow("its notes folder") << int(GnoteWorld::Kind::NotInstalled) << true
                                          << QStringList{"Courses", "Appeler le garage", "Été à Lisbonne"} << "";
        QTest::newRow("nothing at all") << int(GnoteWorld::Kind::NotInstalled) << false << QStringList{}
                                        << "Gnote n'est pas installé : Zarn+ lit et écrit vos notes à travers lui.";
        QTest::newRow("gnote can't start") << int(GnoteWorld::Kind::NoDisplay) << true << QStringList{}
                                           << "Gnote n'a pas pu démarrer.";
    }
    void withoutGnote()
    {
        QFETCH(int, kind);
        QFETCH(bool, seeded);
        QFETCH(QStringList, titles);
        QFETCH(QString, reason);
        GnoteWorld gnote(GnoteWorld::Kind(kind), seeded);
        QVERIFY2(gnote.session.isValid(), qPrintable(gnote.session.errorString()));
        auto view = gnote.page();
        QVERIFY2(view->isReady(), view->errors());
        gnote.module->startPolling();
        QTRY_VERIFY_WITH_TIMEOUT(gnote.controller->hasLoaded(), 10000);
        QTRY_COMPARE_WITH_TIMEOUT(gnote.controller->availability(),
                                  reason.isEmpty() ? AppleNotesAvailability::Ready : AppleNotesAvailability::Unavailable,
                                  10000);
        QCOMPARE(gnote.titles(), titles);
        QCOMPARE(gnote.controller->unavailableReason(), reason);
        if (reason.isEmpty()) {
            QTRY_COMPARE(GnoteWorld::titlesTopDown(*view), titles);
            // Nothing could make it: the field gives the text back, and no file was written.
            QSignalSpy failed(gnote.module.get(), &AppleNotesModule::createFailed);
            gnote.module->submit(QStringLiteral("Acheter du pain"));
            QTRY_COMPARE_WITH_TIMEOUT(failed.size(), 1, 10000);
            QCOMPARE(QDir(gnote.folder()).entryList({QStringLiteral("*.note")}).size(), 3);
            // A note another program writes there is listed.
            gnote.write(QStringLiteral("11111111-0000-0000-0000-000000000009"),
                        noteFile(QStringLiteral("Tomboy"), QStringLiteral("Tomboy\nécrit ici"),
                                 QStringLiteral("2026-12-13T08:00:00.0000000+01:00")));
            QTRY_COMPARE_WITH_TIMEOUT(gnote.titles().value(0), QStringLiteral("Tomboy"), 10000);
            QVERIFY(waitUntilStill(view->window()));
            QVERIFY(keepViewPicture(*view, QStringLiteral("notes-gnote-files.png")));
        } else {
            QTRY_COMPARE(shownTexts(*view, "noticeMessage"), QStringList{reason});
            // No second try until the page comes back.
            QTRY_VERIFY(!gnote.controller->isPolling());
            QVERIFY(waitUntilStill(view->window()));
            QVERIFY(keepViewPicture(*view, QStringLiteral("notes-gnote-%1.png").arg(QTest::currentDataTag()).replace(u' ', u'-')
                                                .remove(u'\'')));
        }
    }

    void readsNoteFiles_data()
    {
        QTest::addColumn<QByteArray>("xml");
        QTest::addColumn<bool>("isNote");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("contents");
        const QString date = QStringLiteral("2026-12-12T10:56:00.1234567+01:00");
        QTest::newRow("markup inside the text") << noteFile(QStringLiteral(" Courses "), QStringLiteral("Courses\n<bold>Lait</bold> <size:large>bio</size:large>"), date)
                                                << true << "Courses" << "Courses\nLait bio";
        QTest::newRow("a template") << noteFile(QStringLiteral("Modèle"), QStringLiteral("x"), date,
                                                QStringLiteral("<tags><tag>system:template</tag></tags>"))
                                    << false << "" << "";
        QTest::newRow("cut short") << noteFile(QStringLiteral("Courses"), QStringLiteral("Lait"), date).left(300) << false
                                   << "" << "";
        QTest::newRow("no date") << noteFile(QStringLiteral("Courses"), QStringLiteral("Lait"), QStringLiteral("hier"))
                                 << false << "" << "";
        QTest::newRow("not a note") << QByteArray("<html><title>Courses</title></html>") << false << "" << "";
        QTest::newRow("garbage") << QByteArray("\x00\xff<<<", 5) << false << "" << "";
    }
    void readsNoteFiles()
    {
        QFETCH(QByteArray, xml);
        QFETCH(bool, isNote);
        QFETCH(QString, title);
        QFETCH(QString, contents);
        const std::optional<GnoteNote> note = GnoteNotes::parseNoteFile(xml, QStringLiteral("note://gnote/x"));
        QCOMPARE(note.has_value(), isNote);
        if (!note)
            return;
        QCOMPARE(note->title, title);
        QCOMPARE(note->contents, contents);
        QCOMPARE(note->changedAt, QDateTime(QDate(2026, 12, 12), QTime(9, 56, 0, 123), Qt::UTC));
    }
};

QTEST_MAIN(TestNotesGnote)
#include "tst_notesgnote.moc"
