// The messages views: their rules (trouble, preview line, the card's face, the composer's texts,
// the attachments' kinds), the thumbnail cache over image files made by the test, and the card,
// page and thread offscreen over the real controller reading a chat database in a temporary home.
#include "FakeKdeConnect.h"
#include "ThumbnailFixtures.h"
#include "modules/messages/AttachmentThumbnailCache.h"
#include "modules/messages/MessagesController.h"
#include "modules/messages/MessagesModule.h"
#include "modules/messages/WhatsAppReader.h"
#include "platform/Clock.h"
#include "modules/messages/AttachmentThumbnail.h"
#include "support/ChatDatabases.h"
#include "support/FakeAddressBook.h"
#include "support/FakeScriptEngine.h"
#include "support/PrivateSession.h"
#include "support/QmlFixture.h"
#include "support/TestDefaults.h"
#include "support/ViewDriving.h"
#include "ui/ViewEnvironment.h"

#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThreadPool>

#include <atomic>

using namespace zarn;
using namespace zarn::test;
using messages::Conversation;

namespace {

// A second counted in nanoseconds, the unit of the Messages fixtures' dates: `5 * kSecond` is
// 5,000,000,000. The WhatsApp fixtures further down pass small plain numbers instead and must not
// be scaled by this.
constexpr qint64 kSecond = 1'000'000'000;
const QUrl kCard(QStringLiteral("qrc:/qt/qml/Zarn/Messages/MessagesStrip.qml"));
const QUrl kPage(QStringLiteral("qrc:/qt/qml/Zarn/Messages/MessagesView.qml"));

using Loaded = AttachmentThumbnailCache::Loaded;

// Waits for the cache's answer for one file.
Loaded loadThrough(AttachmentThumbnailCache& cache, const QString& path)
{
    // The callback writes into this local by reference, so the context object is declared after it
    // and is destroyed first. The answer may already be there when `image()` returns, as it is for
    // a cached picture; the wait then ends at its first check.
    std::optional<Loaded> answer;
    QObject context;
    cache.image(QUrl::fromLocalFile(path), &context, [&](const Loaded& loaded) { answer = loaded; });
    // A timeout only warns and hands back an empty Loaded, which looks just like a file that could
    // not be decoded. When a test on a null image behaves oddly, this warning tells the two apart.
    if (!QTest::qWaitFor([&] { return answer.has_value(); }, 10000))
        qWarning("no answer for %s", qPrintable(path));
    return answer.value_or(Loaded{});
}

// The real controller and module over a chat database in a temporary home: Alice wrote three
// unread messages, the neighbours' group one unread and the user one, Bob's conversation is read.
struct World {
    // The members' order matters: they are built from the top down and destroyed from the bottom
    // up. The database opens on a path given by the home, the bridge takes the engine, and the
    // controller is handed the clock and the defaults, so each of these must stay above what uses
    // it.
    TestDefaults defaults;
    ManualClock clock;
    ChatHome home;
    IMessageDatabase db{home.iMessagePath()};
    // Shared with the bridge, so a test can queue an answer or make the engine unavailable through
    // this pointer, then read back the scripts that ran.
    std::shared_ptr<FakeScriptEngine> engine = std::make_shared<FakeScriptEngine>();
    MessagesBridge bridge{engine};
    std::shared_ptr<FakeAddressBook> addressBook = std::make_shared<FakeAddressBook>();
    // Left empty until the constructor's body, because the database must be filled first. The
    // module is built on a reference to the controller, so it is declared after it and goes away
    // before it.
    std::unique_ptr<MessagesController> controller;
    std::unique_ptr<MessagesModule> module;
    // The chats' row ids in the Messages database. They stay 0 when the World is built without a
    // database, so tests that look a conversation up by id need the default World.
    qint64 alice = 0, group = 0, bob = 0;
    // Filled by the hooks set in the constructor: the ids of the modules that a view asked to
    // open, and below, each on or off reported by the module about text being edited in the panel.
    QStringList openedModules;
    QList<bool> editing;
    // Whether WhatsApp's desktop entry is there; its database never is.
    std::shared_ptr<std::atomic<bool>> whatsAppInstalled = std::make_shared<std::atomic<bool>>(false);
    // Where Messages has no database: KDE Connect, on no bus unless a test gives one.
    std::shared_ptr<KdeConnectMessages> phone;

    // The phone is settled in the initializer list because `data()`, called from the body, passes
    // it on. A null argument gives a reader on a connection name that nobody has registered, so it
    // is simply not connected.
    explicit World(bool withDatabase = true, bool withWhatsApp = false, std::shared_ptr<KdeConnectMessages> kdeConnect = {})
        : phone(kdeConnect ? std::move(kdeConnect)
                           : std::make_shared<KdeConnectMessages>(QDBusConnection(QStringLiteral("no-bus"))))
    {
        *whatsAppInstalled = withWhatsApp;
        // The dates set the order the views must show, newest first: the group (21 s), Alice (12
        // s), then Bob (5 s). The unread messages add up to 3 + 1 = 4, the number expected on the
        // badges. Changing a date or a read flag here changes what many tests below compare.
        if (withDatabase) {
            bob = db.addChat("iMessage;-;+33622", "+33622");
            db.addMessage(bob, {.text = QStringLiteral("merci"), .date = 5 * kSecond, .isRead = true});
            alice = db.addChat("iMessage;-;+33611", "+33611");
            for (int i = 0; i < 3; ++i)
                db.addMessage(alice, {.text = QStringLiteral("coucou %1").arg(i), .date = (10 + i) * kSecond, .isRead = false});
            group = db.addChat("iMessage;+;chat9", "chat9", QStringLiteral("Les voisins"));
            const qint64 lea = db.addHandle(QStringLiteral("+33633"));
            db.addMessage(group, {.text = QStringLiteral("à table"), .date = 20 * kSecond, .isRead = false, .handle = lea});
            // The group's newest message is the user's own, so its preview line must start with
            // "Vous : " while the unread message before it still counts.
            db.addMessage(group, {.text = QStringLiteral("j'arrive"), .date = 21 * kSecond, .fromMe = true});
        } else {
            // The `db` member was already built on this path before the body runs, so having no
            // database means removing its file here.
            QFile::remove(home.iMessagePath());
        }
        // The locale is given outright rather than taken from the machine, so that texts depending
        // on it come out the same everywhere.
        controller = std::make_unique<MessagesController>(MessagesController::Dependencies{
            .clock = clock,
            .defaults = *defaults,
            .data = data(),
            .addressBook = addressBook,
            .locale = QLocale(QLocale::French)});
        module = std::make_unique<MessagesModule>(*controller);
        // The hook captures `this`, as does the next one, so a World must stay where it was built
        // and must not be moved or copied.
        module->panelEditing.handler = [this](bool on, PanelEditingHold) { editing.append(on); };
        // The view environment is one instance for the whole process. A second World alive at the
        // same time would take this hook over from the first.
        ViewEnvironment::instance().onOpenModule = [this](const QString& id) { openedModules.append(id); };
    }
    // Drops the hook, which captures this World: left in place, a view of a later test could call
    // into an object already destroyed.
    ~World() { ViewEnvironment::instance().onOpenModule = nullptr; }

    // The standard data functions, pointed at the temporary home, with one replaced: whether
    // WhatsApp is installed is answered from the test's flag and not from the machine. The readers
    // of both databases stay the real ones.
    MessagesController::DataFunctions data()
    {
        MessagesController::DataFunctions functions = MessagesController::standardData(bridge, home.path(), phone);
        // Captures the shared pointer by value, not `this`, so the function remains valid if it
        // outlives the World. The flag is atomic so that it can be read from another thread while
        // a test changes it.
        functions.isWhatsAppInstalled = [installed = whatsAppInstalled] { return installed->load(); };
        return functions;
    }

    // Starts the foreground cadence and waits for the first pass.
    bool load()
    {
        // Rows and files that the first pass must find have to be written before this call; what
        // is added later is seen through `poll()`. The result is false when the pass has not ended
        // within 10 seconds, and callers check it.
        controller->start(MessagesController::Cadence::Foreground);
        return QTest::qWaitFor([this] { return !controller->isLoading(); }, 10000);
    }
    // Lets the 2 s poll run once and its pass come back.
    void poll()
    {
        // Time moves only by this manual clock, so nothing polls behind a test's back and no test
        // waits two real seconds.
        clock.advance(MessagesController::kPollInterval);
        // One step of a pass can start another: work in the thread pool, its result delivered as
        // an event, then something due on the clock. Each round lets all three happen in that
        // order. The fixed number of rounds ends the loop even if work keeps being scheduled.
        for (int i = 0; i < 20; ++i) {
            QThreadPool::globalInstance()->waitForDone();
            QCoreApplication::processEvents();
            clock.runDue();
        }
    }
    // Null when no listed conversation has this id. Callers dereference the result without
    // checking it, so `load()` must have succeeded first.
    const Conversation* conversation(qint64 id) const
    {
        for (const Conversation& each : controller->conversations())
            if (each.id == id)
                return &each;
        return nullptr;
    }
};

// The properties a card or page is created with. The module goes in as a plain pointer still owned
// by the World, so tests declare the World before the fixture, which makes the view die first.
QVariantMap moduleProperty(World& world, std::optional<int> tile = std::nullopt)
{
    QVariantMap properties{{"module", QVariant::fromValue(world.module.get())}};
    // Left out altogether when there is no tile size, rather than set to some neutral value: the
    // card's behaviour without the property is itself tested.
    if (tile)
        properties.insert(QStringLiteral("tileSize"), *tile);
    return properties;
}

// The shown texts of a name, from the top of the window down.
QStringList namesTopDown(QmlFixture& view, const char* name)
{
    // The items may be found in an order that has nothing to do with their place on screen, so
    // they are sorted by their height in the scene. This is what lets a test prove that rows
    // really moved and not only the model behind them.
    QList<QQuickItem*> items = shownItems(view, name);
    std::sort(items.begin(), items.end(), [](QQuickItem* a, QQuickItem* b) {
        return a->mapToScene({0, 0}).y() < b->mapToScene({0, 0}).y();
    });
    QStringList names;
    for (QQuickItem* item : items)
        names.append(item->property("text").toString());
    return names;
}

// Another process holding the database's lock, as its application does while it writes: the
// sqlite3 shell in an exclusive transaction, until release().
class LockHolder {
public:
    // Starting the shell does not wait for the lock: a test must check `isHeld()` before relying
    // on it. The sqlite3 command must be on the PATH; without it no lock is ever taken and
    // `isHeld()` returns false after its timeout.
    explicit LockHolder(const QString& home) : m_home(home)
    {
        m_shell.start(QStringLiteral("sqlite3"), {messages::databasePath(MessageSource::IMessage, home)});
        // The store's own reader may hold the database a moment: the shell waits for it rather
        // than failing to begin, which left no lock at all.
        m_shell.write(".timeout 10000\nBEGIN EXCLUSIVE;\nSELECT 1;\n");
    }
    // Frees the lock when a failed check leaves the test early, so the shell does not go on
    // holding the database.
    ~LockHolder() { release(); }
    // The lock is taken: the readers find the database busy.
    bool isHeld() const
    {
        // Asks through the same probe the application uses, again and again, which covers the time
        // the shell needs to start and to get its turn. A true result therefore means that the
        // readers see the database as locked, not merely that the command was sent.
        return QTest::qWaitFor(
            [this] { return messages::probeSource(MessageSource::IMessage, m_home) == MessagesAvailability::Locked; },
            10000);
    }
    void release()
    {
        // Makes a second call harmless: the test releases the lock itself, then the destructor
        // comes through here again.
        if (m_shell.state() == QProcess::NotRunning)
            return;
        // The transaction wrote nothing and is rolled back, so the database is the same after the
        // lock as before it. The test of a thread opened under a lock rests on this: no change in
        // the data announces that reading is possible again.
        m_shell.write("ROLLBACK;\n.quit\n");
        m_shell.closeWriteChannel();
        // Waits for the process to end, so that the lock is gone when this returns and the next
        // poll can read. A shell that does not leave in 10 seconds is killed.
        if (!m_shell.waitForFinished(10000))
            m_shell.kill();
    }

private:
    QString m_home;
    QProcess m_shell;
};

} // namespace

// Qt Test runs each private slot as a test and feeds it the rows of the slot with the same name
// ending in `_data`, one run a row. The view tests each build their own World, so a database or a
// controller state never passes from one to the next.
class TestMessagesViews : public QObject {
    Q_OBJECT

private slots:
    // Runs once before all the tests. The expected texts are French, so the default locale must
    // not be left to the machine.
    void initTestCase() { QLocale::setDefault(QLocale(QStringLiteral("fr_FR"))); }

    // MARK: Rules

    void trouble_data()
    {
        // Enumerations travel as int in these tables, with -1 for an empty optional, and are cast
        // back in the test. Loading is paired with both a refused and a ready database to show
        // that it decides alone.
        QTest::addColumn<bool>("loading");
        QTest::addColumn<int>("availability");
        QTest::addColumn<int>("trouble"); // -1: none
        QTest::addColumn<QString>("notice");
        QTest::newRow("loading wins over refused access")
            << true << int(MessagesAvailability::PermissionDenied) << int(MessagesTrouble::Reading)
            << "Lecture des conversations…";
        QTest::newRow("loading, ready") << true << int(MessagesAvailability::Ready) << int(MessagesTrouble::Reading)
                                        << "Lecture des conversations…";
        QTest::newRow("no database") << false << int(MessagesAvailability::NoDatabase)
                                     << int(MessagesTrouble::NoDatabase) << "WhatsApp n'a jamais servi sur cet ordinateur.";
        QTest::newRow("refused") << false << int(MessagesAvailability::PermissionDenied)
                                 << int(MessagesTrouble::PermissionDenied) << "Zarn+ n'a pas accès à vos conversations.";
        QTest::newRow("damaged") << false << int(MessagesAvailability::Damaged) << int(MessagesTrouble::Damaged)
                                 << "La base de WhatsApp est endommagée : Zarn+ ne peut pas la lire.";
        // The empty notice is not compared: the text is asked for only when there is a trouble, so
        // in this row and the next the -1 is the whole expectation.
        QTest::newRow("ready") << false << int(MessagesAvailability::Ready) << -1 << "";
        // Busy with its writer: the last list stays, with nothing said.
        QTest::newRow("locked") << false << int(MessagesAvailability::Locked) << -1 << "";
    }
    void trouble()
    {
        QFETCH(bool, loading);
        QFETCH(int, availability);
        QFETCH(int, trouble);
        QFETCH(QString, notice);
        const auto found = messages::troubleOf(loading, MessagesAvailability(availability));
        QCOMPARE(found ? int(*found) : -1, trouble);
        if (found)
            QCOMPARE(messages::noticeText(*found, QStringLiteral("WhatsApp")), notice);
    }

    void previewLine_data()
    {
        QTest::addColumn<QString>("preview");
        QTest::addColumn<bool>("fromMe");
        QTest::addColumn<QString>("line");
        QTest::newRow("theirs") << "à demain" << false << "à demain";
        QTest::newRow("mine") << "à demain" << true << "Vous : à demain";
        // An empty preview stands for a message with nothing but an attachment. The replacement
        // text is chosen first and the prefix added after, hence "Vous : Pièce jointe" in the next
        // row.
        QTest::newRow("their attachment") << "" << false << "Pièce jointe";
        QTest::newRow("my attachment") << "" << true << "Vous : Pièce jointe";
        // The message's own "%1" must come out as typed. Were the text put into a pattern and a
        // further `arg()` applied to the result, that "%1" would be taken for a place to fill.
        QTest::newRow("a percent sign stays") << "100 %1" << true << "Vous : 100 %1";
    }
    void previewLine()
    {
        QFETCH(QString, preview);
        QFETCH(bool, fromMe);
        QFETCH(QString, line);
        Conversation conversation;
        conversation.preview = preview;
        conversation.isFromMe = fromMe;
        QCOMPARE(MessagesModule::previewLine(conversation), line);
    }

    void cardFace_data()
    {
        // The rows fix an order of decisions for the body: a trouble first, then an empty list,
        // then the conversations, as rows on a large tile and as a single line on a small one. The
        // row with a trouble and 3 conversations shows that the count does not matter once
        // something is wrong.
        QTest::addColumn<int>("tile"); // -1: none
        QTest::addColumn<int>("sources");
        QTest::addColumn<int>("trouble"); // -1: none
        QTest::addColumn<int>("conversations");
        QTest::addColumn<bool>("large");
        QTest::addColumn<bool>("showsSwitch");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("body");
        const int large = int(TileSize::Large), small = int(TileSize::Small);
        const int reading = int(MessagesTrouble::Reading), denied = int(MessagesTrouble::PermissionDenied);
        QTest::newRow("no tile size: large") << -1 << 1 << -1 << 3 << true << false << "Messages" << "rows";
        QTest::newRow("large, one source") << large << 1 << -1 << 1 << true << false << "Messages" << "rows";
        // With two sources the large title is the chosen source's name. On the small tile the
        // switch is shown and the title is left empty, as the next row expects.
        QTest::newRow("large, two sources") << large << 2 << -1 << 2 << true << true << "WhatsApp" << "rows";
        QTest::newRow("small, two sources: no title") << small << 2 << -1 << 2 << false << true << "" << "line";
        QTest::newRow("small, one source") << small << 1 << -1 << 2 << false << false << "Messages" << "line";
        QTest::newRow("large, empty") << large << 1 << -1 << 0 << true << false << "Messages" << "empty";
        QTest::newRow("small, empty") << small << 1 << -1 << 0 << false << false << "Messages" << "empty";
        QTest::newRow("trouble beats conversations") << large << 1 << reading << 3 << true << false << "Messages" << "notice";
        // Refused access is the one trouble here whose body depends on the size: "settings" on the
        // large tile, a plain "notice" on the small one.
        QTest::newRow("large, refused: the way out") << large << 1 << denied << 0 << true << false << "Messages" << "settings";
        QTest::newRow("small, refused: the notice") << small << 1 << denied << 0 << false << false << "Messages" << "notice";
    }
    void cardFace()
    {
        QFETCH(int, tile);
        QFETCH(int, sources);
        QFETCH(int, trouble);
        QFETCH(int, conversations);
        QFETCH(bool, large);
        QFETCH(bool, showsSwitch);
        QFETCH(QString, title);
        QFETCH(QString, body);
        // WhatsApp is the chosen source in all the rows, so the "Messages" title expected with a
        // single source proves that the source's name is then not used, rather than happening to
        // match it.
        const auto face = MessagesModule::cardFace(
            tile < 0 ? std::nullopt : std::optional(TileSize(tile)), sources, MessageSource::WhatsApp,
            trouble < 0 ? std::nullopt : std::optional(MessagesTrouble(trouble)), conversations);
        QCOMPARE(face, (MessagesModule::CardFace{large, showsSwitch, title, body}));
    }

    void composerTexts_data()
    {
        // Sending changes the symbol and nothing else: the placeholder, help and label of a source
        // are the same in both of its rows.
        QTest::addColumn<bool>("whatsApp");
        QTest::addColumn<bool>("sending");
        QTest::addColumn<QString>("symbol");
        QTest::addColumn<QString>("placeholder");
        QTest::addColumn<QString>("help");
        QTest::addColumn<QString>("label");
        const QString notice = "WhatsApp n'accepte pas d'envoi extérieur : la conversation s'ouvre, le message écrit.";
        QTest::newRow("Messages") << false << false << "arrow.up" << "Répondre…" << "Envoyer" << "Envoyer";
        QTest::newRow("Messages, sending") << false << true << "ellipsis" << "Répondre…" << "Envoyer" << "Envoyer";
        QTest::newRow("WhatsApp") << true << false << "arrow.up.right" << "Écrire, puis ouvrir WhatsApp…" << notice
                                  << "Ouvrir dans WhatsApp";
        QTest::newRow("WhatsApp, sending") << true << true << "ellipsis" << "Écrire, puis ouvrir WhatsApp…" << notice
                                           << "Ouvrir dans WhatsApp";
    }
    void composerTexts()
    {
        QFETCH(bool, whatsApp);
        QFETCH(bool, sending);
        const MessageSource source = whatsApp ? MessageSource::WhatsApp : MessageSource::IMessage;
        // QTEST fetches the expected value from the named column of the current row, which is why
        // these four columns have no QFETCH.
        QTEST(MessagesModule::sendSymbol(sending, source), "symbol");
        QTEST(MessagesModule::composerPlaceholder(source), "placeholder");
        QTEST(MessagesModule::sendHelp(source), "help");
        QTEST(MessagesModule::sendLabel(source), "label");
    }

    void attachmentKind_data()
    {
        // Existence is decided before the type: a missing file is unavailable even as image/png.
        // For a file that is there, the type must begin with "image/" in lower case, so
        // "IMAGE/JPEG" and the bare word "image" both fall back to a plain file.
        QTest::addColumn<bool>("exists");
        QTest::addColumn<QString>("mimeType");
        QTest::addColumn<int>("kind");
        const int picture = int(MessagesModule::AttachmentKind::Picture);
        const int file = int(MessagesModule::AttachmentKind::File);
        const int missing = int(MessagesModule::AttachmentKind::Unavailable);
        QTest::newRow("jpeg") << true << "image/jpeg" << picture;
        QTest::newRow("capitals are a file") << true << "IMAGE/JPEG" << file;
        QTest::newRow("pdf") << true << "application/pdf" << file;
        QTest::newRow("no type") << true << "" << file;
        QTest::newRow("the word alone") << true << "image" << file;
        QTest::newRow("gone") << false << "image/png" << missing;
    }
    void attachmentKind()
    {
        QFETCH(bool, exists);
        QFETCH(QString, mimeType);
        QFETCH(int, kind);
        QCOMPARE(int(MessagesModule::attachmentKind(exists, mimeType)), kind);
    }

    void attachmentNamesAndSenderLabels()
    {
        // With an empty transfer name the name comes from the last part of the file's URL; once a
        // transfer name is set, it wins. The path does not need to exist, since nothing is read
        // from it here.
        messages::MessageAttachment attachment{QUrl::fromLocalFile("/tmp/x/IMG_0001.HEIC"), "image/heic", ""};
        QCOMPARE(MessagesModule::attachmentName(attachment), QStringLiteral("IMG_0001.HEIC"));
        attachment.transferName = QStringLiteral("vacances.heic");
        QCOMPARE(MessagesModule::attachmentName(attachment), QStringLiteral("vacances.heic"));
        // The name is shown in one case out of the three: first flag set, second clear. On screen
        // that is a group's incoming message, as the composer's test checks further down.
        QCOMPARE(MessagesModule::senderLabel(true, false, "Léa"), QStringLiteral("Léa"));
        QCOMPARE(MessagesModule::senderLabel(true, true, "Léa"), QString());
        QCOMPARE(MessagesModule::senderLabel(false, false, "Léa"), QString());
    }

    // MARK: Thumbnails

    void statedDpi_data()
    {
        // A density of 0 stands for none found. The files are real encodings of a small picture
        // with a chosen header segment put in, so each row isolates one way of stating the
        // resolution, or of failing to.
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<double>("dpi"); // 0: none
        const QImage picture = twoColours(8, 4);
        QTest::newRow("JFIF per inch") << jpegWith(picture, jfifSegment(1, 144)) << 144.0;
        // The unit 2 of a JFIF header means dots per centimetre, so 100 becomes 100 × 2.54 = 254
        // dots per inch. Unit 0, in the next row, gives only the shape of the pixels and must not
        // be read as a density.
        QTest::newRow("JFIF per centimetre") << jpegWith(picture, jfifSegment(2, 100)) << 254.0;
        QTest::newRow("JFIF aspect only") << jpegWith(picture, jfifSegment(0, 1)) << 0.0;
        QTest::newRow("EXIF") << jpegWith(picture, exifSegment(std::nullopt, std::pair{144u, 1u})) << 144.0;
        QTest::newRow("EXIF beats JFIF")
            << jpegWith(picture, jfifSegment(1, 72) + exifSegment(1, std::pair{300u, 1u})) << 300.0;
        QTest::newRow("EXIF without resolution") << jpegWith(picture, exifSegment(6, std::nullopt)) << 0.0;
        // EXIF stores the resolution as a fraction. 144/0 must count as no density at all: an
        // infinite value would bring every display size down to zero.
        QTest::newRow("EXIF divides by zero") << jpegWith(picture, exifSegment(1, std::pair{144u, 0u})) << 0.0;
        QTest::newRow("no density") << jpegWith(picture, {}) << 0.0;
        // PNG counts dots per metre: 5669 × 0.0254 = 143.9926, the nearest whole number to 144
        // dpi. This is why the comparison below allows a difference of 0.01.
        QTest::newRow("PNG pHYs") << pngWith(picture, 5669) << 143.9926;
        QTest::newRow("PNG without pHYs") << pngWith(picture, std::nullopt) << 0.0;
        QByteArray cut = jpegWith(picture, exifSegment(6, std::pair{144u, 1u}));
        QTest::newRow("cut inside the EXIF block") << cut.left(30) << 0.0;
        QByteArray lying = jpegWith(picture, jfifSegment(1, 96));
        // Bytes 0 to 3 are the start of the file and the first segment's marker, so bytes 4 and 5
        // are that segment's length. 0xFFFF claims 65535 bytes in a file far shorter, and the
        // reader must give up rather than follow it.
        lying[4] = char(0xFF), lying[5] = char(0xFF); // a segment longer than the file
        QTest::newRow("a length past the end") << lying << 0.0;
        QTest::newRow("text") << QByteArray("pas une image") << 0.0;
        QTest::newRow("empty") << QByteArray() << 0.0;
    }
    void statedDpi()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(double, dpi);
        const auto found = AttachmentThumbnailCache::statedDpi(bytes);
        // Presence is compared before the value, so a row expecting none fails on any density
        // found, and the optional is not dereferenced when empty.
        QCOMPARE(found.has_value(), dpi > 0);
        if (found)
            QVERIFY2(std::abs(*found - dpi) < 0.01, qPrintable(QString::number(*found)));
    }

    void displaySize_data()
    {
        // The rule under test is pixels × 72 / dpi: 720 × 72 / 144 = 360. A missing density or one
        // of 0 counts as 72, which leaves the pixel size as it is.
        QTest::addColumn<QSize>("pixels"); // invalid: the file does not say
        QTest::addColumn<double>("dpi"); // -1: none
        QTest::addColumn<QSize>("thumbnail");
        QTest::addColumn<QSizeF>("size");
        QTest::newRow("a photo at 72 dpi keeps its size") << QSize(4032, 3024) << 72.0 << QSize(360, 270)
                                                          << QSizeF(4032, 3024);
        QTest::newRow("144 dpi: half") << QSize(720, 360) << 144.0 << QSize(360, 180) << QSizeF(360, 180);
        QTest::newRow("no dpi: 72") << QSize(720, 360) << -1.0 << QSize(360, 180) << QSizeF(720, 360);
        QTest::newRow("dpi 0: 72") << QSize(720, 360) << 0.0 << QSize(360, 180) << QSizeF(720, 360);
        // The file's own pixel size is the one stored, before any rotation. A thumbnail of 180 ×
        // 360 against 400 × 200 pixels shows that the picture was turned, so the sides are swapped
        // to 200 × 400.
        QTest::newRow("portrait, rotated thumbnail") << QSize(400, 200) << 72.0 << QSize(180, 360) << QSizeF(200, 400);
        // Without a usable pixel size the thumbnail's own size is taken as it stands: the 144 dpi
        // here does not halve it. A width of 0, in the next row, counts as unknown too.
        QTest::newRow("no pixel size: the thumbnail's") << QSize() << 144.0 << QSize(300, 200) << QSizeF(300, 200);
        QTest::newRow("no pixel width") << QSize(0, 200) << 72.0 << QSize(300, 200) << QSizeF(300, 200);
    }
    void displaySize()
    {
        QFETCH(QSize, pixels);
        QFETCH(double, dpi);
        QFETCH(QSize, thumbnail);
        QFETCH(QSizeF, size);
        // The table's invalid size and its -1 become empty optionals, while a density of 0 is
        // passed through as a value, so both "not stated" and "stated as 0" are tried.
        const QSizeF found = AttachmentThumbnailCache::displaySize(
            pixels.isValid() ? std::optional(pixels) : std::nullopt, dpi < 0 ? std::nullopt : std::optional(dpi),
            thumbnail);
        QCOMPARE(found, size);
    }

    void decodesFiles()
    {
        QTemporaryDir folder;
        const QImage wide = twoColours(720, 360);
        const QString rotated = folder.filePath("rotated.jpg"), dense = folder.filePath("dense.jpg"),
                      plain = folder.filePath("plain.jpg"), png = folder.filePath("dense.png"),
                      fake = folder.filePath("fake.jpg");
        // Smaller than a thumbnail on purpose: the checks below expect 40 × 80, so a small picture
        // is turned but not enlarged. The 720 × 360 ones must shrink to 360 × 180.
        QVERIFY(writeFile(rotated, jpegWith(twoColours(80, 40), exifSegment(6, std::nullopt))));
        QVERIFY(writeFile(dense, jpegWith(wide, exifSegment(1, std::pair{144u, 1u}))));
        QVERIFY(writeFile(plain, jpegWith(wide, {})));
        QVERIFY(writeFile(png, pngWith(wide, 5669)));
        QVERIFY(writeFile(fake, "ceci n'est pas une image"));

        AttachmentThumbnailCache cache;
        // Orientation 6 turns the landscape picture upright: red on top.
        const Loaded upright = loadThrough(cache, rotated);
        QCOMPARE(upright.image.size(), QSize(40, 80));
        // The point (20, 10) lies in the upper half of the 40 × 80 result. JPEG loses some colour
        // accuracy, so the test asks for mostly red and hardly any blue, not for an exact value.
        QVERIFY(qRed(upright.image.pixel(20, 10)) > 200 && qBlue(upright.image.pixel(20, 10)) < 60);
        QCOMPARE(upright.displaySize, QSizeF(40, 80));

        const Loaded half = loadThrough(cache, dense);
        QCOMPARE(half.image.size(), QSize(360, 180));
        QCOMPARE(half.displaySize, QSizeF(360, 180));
        // The cost is the decoded thumbnail's bytes in memory, line padding included, not the size
        // of the file. The cache's total is measured in the same unit.
        QCOMPARE(half.cost, qint64(half.image.bytesPerLine()) * 180);
        // The same pixels as the dense file but with no density stated: the display size stays 720
        // × 360, where 144 dpi gave half.
        QCOMPARE(loadThrough(cache, plain).displaySize, QSizeF(720, 360));
        // Rounded because 720 × 72 / 143.9926 is about 360.02, a little over the exact half.
        QCOMPARE(qRound(loadThrough(cache, png).displaySize.width()), 360); // 5669 dots a metre: 143.99 dpi

        // Taken after the four good pictures. A file that is not an image and one that does not
        // exist must both answer with a null image and leave the count as it was.
        const int before = cache.count();
        QVERIFY(loadThrough(cache, fake).image.isNull());
        QVERIFY(loadThrough(cache, folder.filePath("absent.png")).image.isNull());
        QCOMPARE(cache.count(), before);
        QVERIFY(!cache.cached(QUrl::fromLocalFile(fake)));
    }

    void aCachedPictureStartsNoDecode()
    {
        QTemporaryDir folder;
        const QString path = folder.filePath("a.png");
        QVERIFY(writeFile(path, pngWith(twoColours(10, 10), std::nullopt)));
        AttachmentThumbnailCache cache;
        QVERIFY(!loadThrough(cache, path).image.isNull());
        QCOMPARE(cache.decodesStarted(), 1);
        bool answered = false;
        QObject context;
        // No event loop runs between this call and the check that follows, so the flag can be true
        // only if the callback was called from inside `image()`.
        cache.image(QUrl::fromLocalFile(path), &context, [&](const Loaded& loaded) { answered = !loaded.image.isNull(); });
        QVERIFY(answered); // at once, before image() returned
        QCOMPARE(cache.decodesStarted(), 1);
        // A file that cannot be read is asked again: nothing of it was kept.
        const QString fake = folder.filePath("b.jpg");
        QVERIFY(writeFile(fake, "rien"));
        loadThrough(cache, fake);
        loadThrough(cache, fake);
        // One decode for the good picture and one for each of the two tries at the bad file. Were
        // failures remembered, this would be 2, and a file that becomes readable later would stay
        // blank.
        QCOMPARE(cache.decodesStarted(), 3);
    }

    void theCacheKeepsItsBounds_data()
    {
        QTest::addColumn<bool>("thumbnailFails");
        QTest::addColumn<QSize>("pixels");
        QTest::addColumn<int>("files");
        QTest::addColumn<int>("kept");
        // 4 × 4 pixels: only the count limit bites.
        QTest::newRow("the 81st evicts the first") << false << QSize(4, 4) << 81 << 80;
        // 2048 × 2048 × 4 bytes = 16 MiB each: three fit in 48 MiB.
        QTest::newRow("bytes over 48 MiB evict") << false << QSize(2048, 2048) << 5 << 3;
        // Whole-file decodes count their real bytes too; counted as nothing, 80 full-size pictures
        // would all stay.
        QTest::newRow("whole-file pictures count their bytes") << true << QSize(2048, 2048) << 5 << 3;
    }
    void theCacheKeepsItsBounds()
    {
        QFETCH(bool, thumbnailFails);
        QFETCH(QSize, pixels);
        QFETCH(int, files);
        QFETCH(int, kept);
        // Stands in for the thumbnail decoder and ignores the path, so the files under /photos
        // need not exist. The size is captured by value, which keeps the function independent of
        // this test's locals.
        const auto picture = [pixels](const QString&) {
            QImage image(pixels, QImage::Format_ARGB32);
            image.fill(Qt::gray);
            return Loaded{image, QSizeF(pixels), qint64(image.bytesPerLine()) * image.height()};
        };
        AttachmentThumbnailCache::Decoders decoders;
        // Both branches are wrapped in the same `std::function` type because two different lambdas
        // share no common type for the conditional operator. The empty Loaded makes the cache turn
        // to the whole-file decoder.
        decoders.thumbnail = thumbnailFails ? std::function<Loaded(const QString&)>([](const QString&) { return Loaded{}; })
                                            : std::function<Loaded(const QString&)>(picture);
        decoders.whole = [pixels](const QString& path) {
            // The real whole-file decode of a full-size picture.
            static QTemporaryDir folder;
            const QString file = folder.filePath(QStringLiteral("%1x%2.png").arg(pixels.width()).arg(pixels.height()));
            if (!QFile::exists(file)) {
                QImage image(pixels, QImage::Format_ARGB32);
                image.fill(QColor(10, 20, 30, 200));
                image.save(file);
            }
            Q_UNUSED(path);
            // Goes through the real decoder, so the cost being tested is the one it reports and
            // not a number made up by the test.
            return AttachmentThumbnailCache::decodeWhole(file);
        };
        AttachmentThumbnailCache cache(decoders);
        // Each load ends before the next begins, so the order of age is certain: /photos/0.jpg is
        // the oldest and the last one the newest. With 5 pictures of 16 MiB, the last three
        // remain.
        for (int i = 0; i < files; ++i)
            QVERIFY(!loadThrough(cache, QStringLiteral("/photos/%1.jpg").arg(i)).image.isNull());
        QCOMPARE(cache.count(), kept);
        QVERIFY(cache.totalCost() <= AttachmentThumbnailCache::kCostLimit);
        // Without this, pictures counted as costing nothing would satisfy the limit above
        // trivially.
        QVERIFY(cache.totalCost() > 0);
        QVERIFY(!cache.cached(QUrl::fromLocalFile("/photos/0.jpg")));
        QVERIFY(cache.cached(QUrl::fromLocalFile(QStringLiteral("/photos/%1.jpg").arg(files - 1))));
    }

    // MARK: Views over the real controller

    void cardTiles_data()
    {
        // Of the three conversations the large tile shows the two newest and the small one just
        // the first. The count is the number of unread messages, 3 from Alice and 1 in the group,
        // and so does not depend on how many rows are shown.
        QTest::addColumn<int>("tile"); // -1: none
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QString>("count");
        QTest::newRow("large") << int(TileSize::Large) << QStringList{"Les voisins", "+33611"} << "4";
        QTest::newRow("no tile size: large") << -1 << QStringList{"Les voisins", "+33611"} << "4";
        QTest::newRow("small") << int(TileSize::Small) << QStringList{"Les voisins"} << "4";
    }
    void cardTiles()
    {
        QFETCH(int, tile);
        QFETCH(QStringList, names);
        QFETCH(QString, count);
        World world;
        QVERIFY(world.load());
        QmlFixture card(kCard, moduleProperty(world, tile < 0 ? std::nullopt : std::optional(tile)));
        QVERIFY2(card.isReady(), card.errors());
        // No tile size (-1) must look like the large tile, so it takes the same branch and the
        // same expectations throughout.
        const bool large = tile != int(TileSize::Small);
        resizeView(card, large ? 300 : 160, large ? 90 : 47);
        QTRY_COMPARE(shownTexts(card, large ? "miniName" : "lineName"), names);
        if (large) {
            QCOMPARE(shownText(card, "badgeText"), count);
            QQuickItem* badge = shownItems(card, "cardBadge").value(0);
            // `value(0)` gives null when no badge is shown, where `at(0)` would assert; the null
            // is checked before the size is read.
            QVERIFY(badge && badge->width() >= 19 && badge->height() >= 19);
            QCOMPARE(shownItems(card, "miniDot").size(), 2);
            QCOMPARE(shownTexts(card, "miniPreview").value(0), QStringLiteral("Vous : j'arrive"));
        } else {
            QCOMPARE(shownText(card, "cardCount"), count);
        }

        // The read conversation's dot keeps its place on the large tile and leaves the small one.
        world.controller->markAllRead();
        // The two tiles show the count under different names, and one sum covers both: whichever
        // was there must be gone.
        QTRY_COMPARE(shownItems(card, "cardBadge").size() + shownItems(card, "cardCount").size(), 0);
        QCOMPARE(shownItems(card, large ? "miniDot" : "lineDot").size(), 0);
        if (large) {
            int kept = 0;
            // `shownItems` has just counted no dots, yet both items still answer `isVisible()`. An
            // item made invisible would be left out of its row's layout and the names would shift
            // sideways when read.
            for (QQuickItem* item : itemsOf(card.window()))
                kept += item->objectName() == QLatin1String("miniDot") && item->isVisible();
            QCOMPARE(kept, 2);
        }

        // A row opens its conversation, then the page.
        if (large) {
            // The second name is Alice's, since the group's newer message puts it first. The page
            // request arrives through the World's hook, and by then the controller must already
            // have her conversation open.
            clickCentre(card, shownItems(card, "miniName").at(1));
            QTRY_COMPARE(world.openedModules, QStringList{"messages"});
            QVERIFY(world.controller->openConversation());
            QCOMPARE(world.controller->openConversation()->id, world.alice);
        }
    }

    // A poll that brings a new order moves the rows on screen, not only in the list.
    void rowsFollowANewOrder()
    {
        World world;
        QVERIFY(world.load());
        QmlFixture card(kCard, moduleProperty(world, int(TileSize::Large)));
        QVERIFY2(card.isReady(), card.errors());
        resizeView(card, 300, 90);
        QTRY_COMPARE(namesTopDown(card, "miniName"), (QStringList{"Les voisins", "+33611"}));
        // At 30 s this is newer than the group's last message at 21 s, so Alice's row must pass
        // above it. It is also unread, which takes the badge from 4 to 5.
        world.db.addMessage(world.alice, {.text = QStringLiteral("tu es là ?"), .date = 30 * kSecond, .isRead = false});
        world.poll();
        QTRY_COMPARE(namesTopDown(card, "miniName"), (QStringList{"+33611", "Les voisins"}));
        QCOMPARE(shownText(card, "badgeText"), QStringLiteral("5"));
    }

    void twoSourcesOfferAChoice()
    {
        // WhatsApp counts as installed here but has no database, so it can be chosen and then
        // shows a notice rather than conversations.
        World world(true, true);
        QVERIFY(world.load());
        QCOMPARE(world.controller->availableSources().size(), 2);
        QVERIFY(!world.module->headerAccessory().isEmpty());

        QmlFixture large(kCard, moduleProperty(world, int(TileSize::Large)));
        QVERIFY2(large.isReady(), large.errors());
        resizeView(large, 300, 90);
        QCOMPARE(shownItems(large, "messageSourceSwitch").size(), 1);
        QCOMPARE(shownText(large, "headerTitle"), QStringLiteral("Messages"));
        QCOMPARE(shownItems(large, "messageSourceSwitch").at(0)->property("label").toString(), QStringLiteral("Messagerie"));
        // Both cards and the picker share one controller: the choice made in the picker is checked
        // further down on the large card, which nobody touched.
        QmlFixture small(kCard, moduleProperty(world, int(TileSize::Small)));
        QVERIFY2(small.isReady(), small.errors());
        resizeView(small, 160, 47);
        QCOMPARE(shownItems(small, "messageSourceSwitch").size(), 1);
        QCOMPARE(shownItems(small, "headerTitle").size(), 0);

        QmlFixture picker(world.module->headerAccessory(), moduleProperty(world));
        QVERIFY2(picker.isReady(), picker.errors());
        QQuickItem* capsule = picker.find("pickerCapsule");
        QQuickItem* whatsApp = shownItems(picker, "pill_whatsapp").value(0);
        QVERIFY(capsule && whatsApp);
        // The capsule starts 3 points in, over the first pill. After the choice it must stand at
        // the same inset plus the chosen pill's position; the comparison is retried because it
        // takes time to get there.
        QCOMPARE(capsule->x(), 3.0);
        clickCentre(picker, whatsApp);
        QTRY_COMPARE(world.controller->source(), MessageSource::WhatsApp);
        // The capsule slides to the chosen pill.
        QTRY_COMPARE(capsule->x(), 3 + whatsApp->x());
        // While WhatsApp is being read the card shows the reading notice, so the text about its
        // missing database can be checked only once loading has ended.
        QTRY_VERIFY(!world.controller->isLoading());
        QCOMPARE(shownText(large, "headerTitle"), QStringLiteral("WhatsApp"));
        QCOMPARE(shownText(large, "largeNotice"), QStringLiteral("WhatsApp n'a jamais servi sur cet ordinateur."));

        // WhatsApp goes away: the page header asks again and gets nothing.
        QSignalSpy asked(world.module.get(), &ZarnModule::descriptorChanged);
        *world.whatsAppInstalled = false;
        world.controller->refreshSources();
        QCOMPARE(asked.size(), 1);
        QVERIFY(world.module->headerAccessory().isEmpty());
    }

    // With no Messages database, as on every desktop here, Messages are the phone's through KDE
    // Connect: where the phone can't be read, that is said, not "Messages has never been used".
    void troubleFaces_data()
    {
        QTest::addColumn<bool>("damaged"); // else: absent
        QTest::addColumn<bool>("running"); // KDE Connect's daemon
        QTest::addColumn<QStringList>("paired");
        QTest::addColumn<QStringList>("reachable");
        QTest::addColumn<QString>("notice");
        QTest::addColumn<QString>("symbol");
        const QStringList phone{FakeKdeConnect::kPhone};
        // The phone is paired and reachable in this row, so the stopped daemon is the sole reason
        // for the notice. In the same way, the damaged row below leaves everything right with the
        // phone.
        QTest::newRow("daemon not running")
            << false << false << phone << phone
            << "KDE Connect ne tourne pas : lancez-le pour lire les SMS de votre téléphone." << "power";
        QTest::newRow("no phone paired") << false << true << QStringList{} << QStringList{}
                                         << "Aucun téléphone n'est associé à KDE Connect." << "questionmark.bubble";
        QTest::newRow("phone out of reach")
            << false << true << phone << QStringList{}
            << "Votre téléphone n'est pas joignable : il est éteint ou hors du réseau." << "wifi.slash";
        // Random bytes used to read as refused access, with its advice. A database there is read,
        // whatever the phone.
        QTest::newRow("damaged database") << true << true << phone << phone
                                          << "La base de Messages est endommagée : Zarn+ ne peut pas la lire."
                                          << "exclamationmark.bubble";
    }
    void troubleFaces()
    {
        QFETCH(bool, damaged);
        QFETCH(bool, running);
        QFETCH(QStringList, paired);
        QFETCH(QStringList, reachable);
        QFETCH(QString, notice);
        QFETCH(QString, symbol);
        // A bus of the test's own, so that the fake daemon neither meets nor disturbs a KDE
        // Connect running in the user's session.
        PrivateSession session(PrivateSession::Activation::None);
        QVERIFY2(session.isValid(), qPrintable(session.errorString()));
        FakeKdeConnect kdeConnect(session.address());
        kdeConnect.daemon.setDevices(paired, reachable);
        if (!running)
            kdeConnect.stop();
        const QDBusConnection bus = QDBusConnection::connectToBus(session.address(), QStringLiteral("views-phone"));
        // Runs however the test ends, and after the World is destroyed, because it is declared
        // before it. Named connections belong to the whole process: left open, the next row would
        // get this one back, tied to a bus that has gone.
        const auto cleanup = qScopeGuard([] { QDBusConnection::disconnectFromBus(QStringLiteral("views-phone")); });
        World world(false, false, std::make_shared<KdeConnectMessages>(bus));
        // Written after the World's constructor has removed the real database and before the first
        // pass reads the path. A file of x's has no SQLite header, so it is present but unreadable
        // as a database.
        if (damaged)
            QVERIFY(writeFile(world.home.iMessagePath(), QByteArray(4096, 'x')));
        QVERIFY(world.load());

        QmlFixture large(kCard, moduleProperty(world, int(TileSize::Large)));
        QVERIFY2(large.isReady(), large.errors());
        resizeView(large, 300, 90);
        QCOMPARE(shownText(large, "largeNotice"), notice);
        QCOMPARE(shownItems(large, "largeSettingsReason").size(), 0);
        QCOMPARE(shownItems(large, "cardBadge").size(), 0);
        QmlFixture small(kCard, moduleProperty(world, int(TileSize::Small)));
        QVERIFY2(small.isReady(), small.errors());
        resizeView(small, 160, 47);
        QCOMPARE(shownText(small, "smallNotice"), notice);

        // The page's notice; a trouble wins over an open conversation.
        world.controller->open(Conversation{.id = 1, .guid = "g", .handle = "+33611"});
        QmlFixture page(kPage, moduleProperty(world));
        QVERIFY2(page.isReady(), page.errors());
        resizeView(page, 360, 300);
        QCOMPARE(shownText(page, "troubleText"), notice);
        QCOMPARE(shownItems(page, "troubleSymbol").at(0)->property("name").toString(), symbol);
        // The hint and the reason belong to refused access, so none of these troubles may show
        // them.
        QCOMPARE(shownItems(page, "troubleHint").size(), 0);
        QCOMPARE(shownItems(page, "troubleReason").size(), 0);
        QCOMPARE(shownItems(page, "threadList").size(), 0);
    }

    // Refused access (which root, running the tests, never meets on a file): the hint says what is
    // true on this desktop, and the reason stands where a settings button would be.
    void refusedAccessSaysWhatIsTrueHere()
    {
        World world(false);
        // The trouble view is created by itself, with the texts and the symbol taken from the
        // functions that decide them, so this case needs no database that truly refuses to be
        // read.
        QmlFixture page(QUrl(QStringLiteral("qrc:/qt/qml/Zarn/Messages/MessagesTroubleView.qml")),
                        {{"trouble", int(MessagesTrouble::PermissionDenied)},
                         {"noticeText", messages::noticeText(MessagesTrouble::PermissionDenied, "Messages")},
                         {"symbol", messages::troubleSymbol(MessagesTrouble::PermissionDenied)},
                         {"settingsReason", messages::fullDiskAccessUnavailableReason()}});
        QVERIFY2(page.isReady(), page.errors());
        resizeView(page, 360, 300);
        const QString hint = shownText(page, "troubleHint");
        QCOMPARE(hint, QStringLiteral("Vos conversations sont dans un fichier que votre compte ne peut pas lire."));
        QVERIFY(!hint.contains(QStringLiteral("Accès complet au disque")));
        QCOMPARE(shownText(page, "troubleReason"), messages::fullDiskAccessUnavailableReason());
    }

    void thePageListsAndMarksAllRead()
    {
        World world;
        QVERIFY(world.load());
        QmlFixture page(kPage, moduleProperty(world));
        QVERIFY2(page.isReady(), page.errors());
        resizeView(page, 360, 300);
        QTRY_COMPARE(shownTexts(page, "rowName"), (QStringList{"Les voisins", "+33611", "+33622"}));
        // The group's avatar is the symbol; the others show their letter.
        QCOMPARE(shownItems(page, "avatarGroup").size(), 1);
        // Both remaining conversations are named by phone numbers, which offer no letter, so "#"
        // takes its place.
        QCOMPARE(shownTexts(page, "avatarInitial"), (QStringList{"#", "#"}));
        QCOMPARE(shownItems(page, "rowDot").size(), 2);
        QQuickItem* markAll = shownItems(page, "markAllButton").value(0);
        QVERIFY(markAll);
        QCOMPARE(markAll->width(), 132.0);
        // The button must disappear along with the last unread dot: with nothing left to mark, it
        // has no purpose.
        clickCentre(page, markAll);
        QTRY_COMPARE(shownItems(page, "markAllButton").size(), 0);
        QCOMPARE(shownItems(page, "rowDot").size(), 0);
        // The rows stayed: marking read changes them in place.
        QCOMPARE(world.module->conversations()->count(), 3);
    }

    void theThreadKeepsToTheNewestMessage()
    {
        World world;
        // Added to Bob's existing message, these make 31 rows, far more than a view 300 points
        // high can show, so reaching the end takes real scrolling.
        for (int i = 0; i < 30; ++i)
            world.db.addMessage(world.bob, {.text = QStringLiteral("ligne %1").arg(i), .date = (40 + i) * kSecond});
        QVERIFY(world.load());
        QmlFixture page(kPage, moduleProperty(world));
        QVERIFY2(page.isReady(), page.errors());
        resizeView(page, 360, 300);
        world.controller->open(*world.conversation(world.bob));
        QTRY_VERIFY(page.find("threadList"));
        auto* list = page.find<QQuickItem>("threadList");
        QTRY_COMPARE(list->property("count").toInt(), 31);
        // Scrolled, and to the end.
        const auto atTheEnd = [list] {
            // A list short enough to fit is at its beginning and its end at once. Asking that it
            // not be at the beginning proves that it scrolled.
            return list->property("atYEnd").toBool() && !list->property("atYBeginning").toBool();
        };
        QTRY_VERIFY(atTheEnd());
        QCOMPARE(shownText(page, "threadName"), QStringLiteral("+33622"));

        world.db.addMessage(world.bob, {.text = QStringLiteral("et la dernière"), .date = 90 * kSecond});
        world.poll();
        QTRY_COMPARE(list->property("count").toInt(), 32);
        QTRY_VERIFY(atTheEnd());
        QTRY_VERIFY(list->property("contentHeight").toDouble() > list->height());
    }

    // A conversation opened while another process held the database stayed empty after the lock
    // ended: nothing was committed, so the passes that followed skipped the thread.
    void aThreadOpenedUnderALockIsReadOnceItEnds()
    {
        World world;
        QVERIFY(world.load());
        QmlFixture page(kPage, moduleProperty(world));
        QVERIFY2(page.isReady(), page.errors());
        resizeView(page, 360, 300);
        // Taken after the first load, so the list of conversations is already there and only the
        // thread has to be read under the lock.
        LockHolder writer(world.home.path());
        QVERIFY(writer.isHeld());
        world.controller->open(*world.conversation(world.alice));
        QTRY_VERIFY(page.find("threadList"));
        auto* list = page.find<QQuickItem>("threadList");
        world.poll();
        // The poll has run and found the database busy, so the thread is open and empty. This is
        // the state from which the later pass must recover.
        QCOMPARE(list->property("count").toInt(), 0);
        QVERIFY(waitUntilStill(page.window()));
        QVERIFY(keepViewPicture(page, QStringLiteral("messages-thread-under-lock.png")));
        writer.release();
        // The first pass after the lock must read the thread although the database has not changed
        // meanwhile; Alice's three messages then appear.
        world.poll();
        QTRY_COMPARE(list->property("count").toInt(), 3);
        // The list and the badge stayed through the lock.
        QCOMPARE(world.controller->conversations().size(), 3);
    }

    void theComposerSendsAndBackClearsTheDraft()
    {
        World world;
        // Queued before anything is sent, so that the one send of this test fails and the way back
        // for the text can be checked.
        world.engine->answer(ScriptError{-1, QStringLiteral("Messages ne répond pas.")});
        QVERIFY(world.load());
        QmlFixture page(kPage, moduleProperty(world));
        QVERIFY2(page.isReady(), page.errors());
        resizeView(page, 360, 300);
        world.controller->open(*world.conversation(world.group));
        QTRY_VERIFY(page.find("composerInput"));
        // The group's incoming message carries its sender; the user's own does not.
        QTRY_COMPARE(shownTexts(page, "senderLabel"), QStringList{"+33633"});
        QCOMPARE(shownText(page, "composerPlaceholder"), QStringLiteral("Répondre…"));
        // The circle is faint at 0.3 while there is nothing to send and nearly opaque at 0.92 once
        // there is text. A small tolerance is left because a colour's channels are stored in steps
        // and not as exact decimals.
        QVERIFY(qAbs(shownItems(page, "sendCircle").value(0)->property("color").value<QColor>().alphaF() - 0.3) < 0.01);

        auto* input = page.find("composerInput");
        input->forceActiveFocus();
        QTRY_COMPARE(world.editing, QList<bool>{true});
        typeText(page, QStringLiteral("on arrive"));
        // The draft lives in the controller and follows the keys as they are typed. That is why
        // leaving the thread can clear it there, and why the field is empty when the same
        // conversation is opened again.
        QCOMPARE(world.controller->draft(), QStringLiteral("on arrive"));
        QVERIFY(qAbs(shownItems(page, "sendCircle").value(0)->property("color").value<QColor>().alphaF() - 0.92) < 0.01);
        QTest::keyClick(&page.window(), Qt::Key_Return);
        QTRY_VERIFY(world.engine->ran().join('\n').contains(QStringLiteral("on arrive")));
        // The engine's failure shows under the thread and the text is given back.
        QTRY_COMPARE(shownText(page, "sendError"), QStringLiteral("Messages ne répond pas."));
        QTRY_COMPARE(input->property("text").toString(), QStringLiteral("on arrive"));

        clickCentre(page, page.find("threadBack"));
        QTRY_VERIFY(!world.controller->openConversation());
        QCOMPARE(world.controller->draft(), QString());
        QTRY_VERIFY(shownItems(page, "listFace").size() == 1);
        // Going back removes the field that had the focus, and the module must report that editing
        // is over; otherwise whoever holds the panel for typing would go on holding it.
        QCOMPARE(world.editing.last(), false);
        world.controller->open(*world.conversation(world.group));
        QTRY_VERIFY(page.find("composerInput"));
        QCOMPARE(page.find("composerInput")->property("text").toString(), QString());
    }

    // A thread of pictures used to open on an empty area: it animated to an end computed before the
    // pictures took their size, past the content (atYEnd is true there too). The newest message is
    // in the viewport.
    void aThreadOfPicturesOpensOnItsNewestMessage()
    {
        World world;
        QTemporaryDir files;
        for (int i = 0; i < 8; ++i) {
            const QString photo = files.filePath(QStringLiteral("photo%1.jpg").arg(i));
            // The widths differ from one picture to the next, 300 to 370 pixels, so the rows do
            // not all take the same height and the content grows unevenly as pictures arrive.
            QVERIFY(writeFile(photo, jpegWith(twoColours(300 + 10 * i, 400), {})));
            const qint64 message = world.db.addMessage(
                world.bob, {.text = QStringLiteral("photo %1").arg(i), .date = (40 + i) * kSecond, .hasAttachments = 1});
            world.db.addAttachment(message, photo, QStringLiteral("image/jpeg"), QStringLiteral("photo.jpg"));
        }
        world.db.addMessage(world.bob, {.text = QStringLiteral("la dernière"), .date = 60 * kSecond});
        QVERIFY(world.load());
        QmlFixture page(kPage, moduleProperty(world));
        QVERIFY2(page.isReady(), page.errors());
        resizeView(page, 360, 400);
        world.controller->open(*world.conversation(world.bob));
        QTRY_VERIFY(page.find("threadList"));
        auto* list = page.find<QQuickItem>("threadList");
        // Bob's first message, eight photos and the last line.
        QTRY_COMPARE(list->property("count").toInt(), 10);
        const auto newestInView = [list] {
            QQuickItem* newest = nullptr;
            QMetaObject::invokeMethod(list, "itemAtIndex", Q_RETURN_ARG(QQuickItem*, newest),
                                      Q_ARG(int, list->property("count").toInt() - 1));
            // The list creates delegates only near its viewport, so a null item means that the
            // newest message is nowhere close. A row with no height has not been laid out yet and
            // does not count as seen.
            if (!newest || !newest->isVisible() || newest->height() <= 0)
                return false;
            // Mapped to the list itself and not to its scrolled content, so 0 to the list's height
            // is what can be seen. Half a point is allowed at either edge for rounding.
            const QRectF box = newest->mapRectToItem(list, QRectF(0, 0, newest->width(), newest->height()));
            return box.top() >= -0.5 && box.bottom() <= list->height() + 0.5;
        };
        // The pictures on screen have come.
        QTRY_VERIFY(!shownItems(page, "thumbnail").isEmpty());
        // `all_of` is true for an empty list, so the check above that at least one thumbnail is
        // shown has to come first.
        QTRY_VERIFY(std::ranges::all_of(shownItems(page, "thumbnail"),
                                        [](QQuickItem* item) { return item->property("hasImage").toBool(); }));
        QTRY_VERIFY(newestInView());
        // Being in view once is not enough: a scroll still under way could carry the message off
        // again, so the position is checked a second time after a pause.
        QTest::qWait(400);
        QVERIFY(newestInView());
        QCOMPARE(namesTopDown(page, "bubbleText").last(), QStringLiteral("la dernière"));
    }

    // The file of a picture shown in a thread is deleted: at the next poll the row says it is gone
    // rather than keeping the picture.
    void aDeletedAttachmentTurnsUnavailable()
    {
        World world;
        QTemporaryDir files;
        const QString photo = files.filePath("gone.jpg");
        QVERIFY(writeFile(photo, jpegWith(twoColours(200, 100), {})));
        const qint64 message = world.db.addMessage(world.bob, {.text = std::nullopt, .date = 30 * kSecond, .hasAttachments = 1});
        world.db.addAttachment(message, photo, QStringLiteral("image/jpeg"), QStringLiteral("gone.jpg"));
        QVERIFY(world.load());
        QmlFixture page(kPage, moduleProperty(world));
        QVERIFY2(page.isReady(), page.errors());
        resizeView(page, 360, 400);
        world.controller->open(*world.conversation(world.bob));
        QTRY_COMPARE(shownItems(page, "attachmentPicture").size(), 1);
        QCOMPARE(shownItems(page, "attachmentMissing").size(), 0);
        // Only the file goes; the database keeps its row and does not change. The poll must
        // therefore look at the files again and not rely on new data to tell it so.
        QVERIFY(QFile::remove(photo));
        world.poll();
        QTRY_COMPARE(shownItems(page, "attachmentMissing").size(), 1);
        QCOMPARE(shownItems(page, "attachmentPicture").size(), 0);
    }

    // A WhatsApp group's members are known by their JIDs; the address book by their numbers. The
    // JID used to be shown whole even for a contact.
    void whatsAppGroupSendersByTheirNumber()
    {
        World world(true, true);
        // The number is written with a plus sign and spaces while the JID holds bare digits: "+33
        // 6 11 22 33 44" must match 33611223344.
        world.addressBook->setContacts({AddressBookContact{.id = "b/1", .givenName = "Léa", .familyName = "Petit",
                                                           .phones = {"+33 6 11 22 33 44"}}});
        {
            // Opened in a block of its own, so that the fixture's database object is gone before
            // the controller starts reading the file.
            WhatsAppDatabase whatsApp(world.home.whatsAppPath());
            const qint64 group = whatsApp.addSession({.jid = "1203@g.us", .partnerName = "Les cousins",
                                                      .lastMessageDate = 50, .type = 1});
            const qint64 lea = whatsApp.addGroupMember(std::nullopt, "33611223344@s.whatsapp.net");
            const qint64 stranger = whatsApp.addGroupMember(std::nullopt, "447700900123@s.whatsapp.net");
            whatsApp.addMessage(group, {.text = "salut", .date = 40, .groupMember = lea}, false);
            whatsApp.addMessage(group, {.text = "hello", .date = 50, .groupMember = stranger});
        }
        QVERIFY(world.load());
        world.controller->selectSource(MessageSource::WhatsApp);
        // The end of loading alone would not do: the list must also have been filled, since its
        // first entry is taken below.
        QTRY_VERIFY(!world.controller->isLoading() && !world.controller->conversations().isEmpty());
        QmlFixture page(kPage, moduleProperty(world));
        QVERIFY2(page.isReady(), page.errors());
        resizeView(page, 360, 300);
        world.controller->open(world.controller->conversations().first());
        // The sender missing from the address book is shown by the digits before the "@", without
        // the server's name.
        QTRY_COMPARE(shownTexts(page, "senderLabel"), (QStringList{"Léa Petit", "447700900123"}));
    }

    // Where Messages can't send from here, the composer says so before anything is typed and offers
    // no send; WhatsApp keeps its link.
    void aComposerThatCannotSendSaysSo()
    {
        World world(true, true);
        // Set before the thread opens, so the composer has its reason from the start and not after
        // a failed attempt.
        world.engine->setUnavailable(UnavailableScriptEngine::error());
        QVERIFY(world.load());
        QmlFixture page(kPage, moduleProperty(world));
        QVERIFY2(page.isReady(), page.errors());
        resizeView(page, 360, 300);
        world.controller->open(*world.conversation(world.bob));
        QTRY_VERIFY(page.find("threadList"));
        QTRY_COMPARE(shownText(page, "composerUnavailable"),
                     QStringLiteral("Messages ne peut pas envoyer de message depuis cet ordinateur."));
        QCOMPARE(shownItems(page, "composerInput").size(), 0);
        QCOMPARE(shownItems(page, "sendButton").size(), 0);
        // The list takes the room down to the notice.
        auto* list = page.find<QQuickItem>("threadList");
        QQuickItem* notice = shownItems(page, "composerUnavailable").value(0);
        // Both positions are taken in the scene, because the two items need not share a parent.
        // The list's lower edge may touch the notice but not run under it.
        QVERIFY(list->mapToScene({0, list->height()}).y() <= notice->mapToScene({0, 0}).y());

        {
            // The file is made only now, well after the first load; choosing the source is what
            // makes the controller read it.
            WhatsAppDatabase whatsApp(world.home.whatsAppPath());
            whatsApp.addSession({.jid = "33611@s.whatsapp.net", .lastMessageDate = 5});
        }
        world.controller->selectSource(MessageSource::WhatsApp);
        QTRY_VERIFY(!world.controller->isLoading());
        world.controller->open(world.controller->conversations().first());
        // The script engine is still unavailable here. WhatsApp opens a conversation by a link and
        // needs no script, so its send button must be back.
        QTRY_COMPARE(shownItems(page, "sendButton").size(), 1);
        QCOMPARE(shownItems(page, "composerUnavailable").size(), 0);
        QCOMPARE(shownText(page, "composerPlaceholder"), QStringLiteral("Écrire, puis ouvrir WhatsApp…"));
    }

    void attachmentsInTheThread()
    {
        World world;
        QTemporaryDir files;
        const QString photo = files.filePath("photo.jpg"), report = files.filePath("rapport.pdf");
        QVERIFY(writeFile(photo, jpegWith(twoColours(400, 200), {})));
        QVERIFY(writeFile(report, "%PDF-1.4"));
        // One message with four attachments, one for each way a row can look: a picture, a
        // document without a transfer name, a file that was never written, and an entry with no
        // path at all. The last two both count as missing.
        const qint64 message = world.db.addMessage(world.bob, {.text = std::nullopt, .date = 30 * kSecond, .hasAttachments = 1});
        world.db.addAttachment(message, photo, QStringLiteral("image/jpeg"), QStringLiteral("photo.jpg"));
        world.db.addAttachment(message, report, QStringLiteral("application/pdf"), QString());
        world.db.addAttachment(message, files.filePath("parti.png"), QStringLiteral("image/png"), QStringLiteral("parti.png"));
        world.db.addAttachment(message, QString(), QStringLiteral("image/png"), QString());
        QVERIFY(world.load());
        QmlFixture page(kPage, moduleProperty(world));
        QVERIFY2(page.isReady(), page.errors());
        resizeView(page, 360, 400);
        world.controller->open(*world.conversation(world.bob));
        QTRY_COMPARE(shownItems(page, "attachmentMissing").size(), 2);
        // With no transfer name stored, the row falls back to the file's own name.
        QCOMPARE(shownTexts(page, "fileName"), QStringList{"rapport.pdf"});
        QQuickItem* picture = shownItems(page, "attachmentPicture").value(0);
        QVERIFY(picture);
        // The placeholder, then the picture fitted into 180 points.
        QTRY_COMPARE(picture->property("width").toDouble(), 180.0);
        QCOMPARE(picture->property("height").toDouble(), 90.0);
        // No empty text bubble for a message without text.
        QCOMPARE(shownItems(page, "bubbleText").size(), 1); // "merci" only
    }
};

// Supplies `main()` with the application object that the windows need. The include after it brings
// in the code moc generates for the test class, needed here because the class is declared in a
// source file and not in a header.
QTEST_MAIN(TestMessagesViews)
#include "tst_messagesviews.moc"
