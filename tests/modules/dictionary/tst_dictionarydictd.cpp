// Definitions over the DICT protocol: the command line, the reading of a reply, a scripted server
// for the answers no real server gives on demand, and a real dictd with the fixtures' databases.
#include "PrivateDictd.h"
#include "modules/dictionary/DictionaryAnswer.h"
#include "platform/DefinitionSource.h"
#include "platform/TextFolding.h"

#include <QAtomicInt>
#include <QSemaphore>
#include <QElapsedTimer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QThread>

using namespace zarn;
using namespace zarn::test;

namespace {

// A server on its own thread that answers every connection with the same bytes, whatever it is
// asked, then keeps the connection open (or closes it). It counts the connections.
class ScriptedServer : public QThread {
public:
    explicit ScriptedServer(QByteArray script, bool closes = false) : m_script(std::move(script)), m_closes(closes)
    {
        start();
        m_listening.acquire();
    }
    ~ScriptedServer() override
    {
        quit();
        wait();
    }
    DictServerAddress address() const { return {QStringLiteral("127.0.0.1"), m_port}; }
    int connections() const { return m_connections.loadAcquire(); }

protected:
    void run() override
    {
        QTcpServer server;
        server.listen(QHostAddress::LocalHost, 0);
        m_port = server.serverPort();
        QObject::connect(&server, &QTcpServer::newConnection, &server, [this, &server] {
            while (QTcpSocket* socket = server.nextPendingConnection()) {
                m_connections.fetchAndAddRelease(1);
                socket->write(m_script);
                if (m_closes)
                    socket->disconnectFromHost();
            }
        });
        m_listening.release();
        exec();
    }

private:
    QByteArray m_script;
    bool m_closes;
    quint16 m_port = 0;
    QSemaphore m_listening;
    QAtomicInt m_connections;
};

// A server that stuffs every line beginning with a dot, as the protocol says.
const QByteArray kGreeting = "220 test.example DICT <auth.mime> <1.2@test>\r\n";

// A lookup that ran past its deadline by this much is taken as not bounded by it.
constexpr int kSlack = 3000;

} // namespace

Q_DECLARE_METATYPE(std::optional<QByteArray>)

class TestDictionaryDictd : public QObject {
    Q_OBJECT

    std::unique_ptr<PrivateDictd> m_dictd;

private slots:
    void initTestCase()
    {
        m_dictd = std::make_unique<PrivateDictd>();
        QVERIFY2(m_dictd->isValid(), qPrintable(m_dictd->errorString()));
    }

    void defineCommand_data()
    {
        QTest::addColumn<QString>("word");
        QTest::addColumn<std::optional<QByteArray>>("expected");
        const auto is = [](const char* line) { return std::optional<QByteArray>(QByteArray(line)); };
        const std::optional<QByteArray> never;
        QTest::newRow("plain") << "chat" << is("DEFINE * \"chat\"\r\n");
        QTest::newRow("accents in UTF-8") << "été" << is("DEFINE * \"\xc3\xa9t\xc3\xa9\"\r\n");
        QTest::newRow("quote and backslash") << "a\"b\\c" << is("DEFINE * \"a\\\"b\\\\c\"\r\n");
        QTest::newRow("inner spaces") << "pomme de terre" << is("DEFINE * \"pomme de terre\"\r\n");
        QTest::newRow("line feed") << "a\nb" << never;
        QTest::newRow("carriage return") << "a\rDEFINE" << never;
        QTest::newRow("tab") << "a\tb" << never;
        QTest::newRow("next line") << QStringLiteral("a\u0085b") << never;
        QTest::newRow("line separator") << QStringLiteral("a\u2028b") << never;
        QTest::newRow("delete") << QStringLiteral("a\u007Fb") << never;
        QTest::newRow("empty") << "" << never;
        // "DEFINE * \"" and "\"\r\n" take 13 bytes: 1,010 more make the longest line allowed.
        QTest::newRow("1,023 bytes") << QString(1010, u'a') << std::optional<QByteArray>("DEFINE * \"" + QByteArray(1010, 'a') + "\"\r\n");
        QTest::newRow("1,024 bytes") << QString(1011, u'a') << never;
        QTest::newRow("bytes, not characters") << QString(506, QChar(0x00E9)) << never;
    }
    void defineCommand()
    {
        QFETCH(QString, word);
        QFETCH(std::optional<QByteArray>, expected);
        QCOMPARE(DictServer::defineCommand(word), expected);
    }

    void readReplies_data()
    {
        QTest::addColumn<QByteArrayList>("lines");
        QTest::addColumn<int>("state");
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<bool>("fromDictd"); // only a lone dot stuffed
        const int reading = int(DictDefineReply::State::Reading);
        const int done = int(DictDefineReply::State::Done);
        const int failed = int(DictDefineReply::State::Failed);
        QTest::newRow("two databases")
            << QByteArrayList{"150 2 definitions retrieved", "151 \"chat\" a \"A\"", "chat", "  félin", ".",
                              "151 \"chat\" b \"B\"", "matou", ".", "250 ok"}
            << done << QStringList{"chat\n  félin", "matou"} << false;
        QTest::newRow("dot-stuffing undone")
            << QByteArrayList{"150 1", "151 \"x\" a \"A\"", "..point", "...", "..", ".", "250 ok"} << done
            << QStringList{".point\n..\n."} << false;
        QTest::newRow("an empty text") << QByteArrayList{"150 1", "151 \"x\" a \"A\"", ".", "250 ok"} << done
                                       << QStringList{""} << false;
        QTest::newRow("no match") << QByteArrayList{"552 no match"} << done << QStringList{} << false;
        QTest::newRow("no databases") << QByteArrayList{"554 no databases present"} << done << QStringList{} << false;
        QTest::newRow("cut off in a text") << QByteArrayList{"150 1", "151 \"x\" a \"A\"", "text"} << reading
                                           << QStringList{} << false;
        QTest::newRow("refused") << QByteArrayList{"530 access denied"} << failed << QStringList{} << false;
        QTest::newRow("invalid database") << QByteArrayList{"550 invalid database"} << failed << QStringList{} << false;
        QTest::newRow("not a status") << QByteArrayList{"hello"} << failed << QStringList{} << false;
        QTest::newRow("a status run on") << QByteArrayList{"2500 ok"} << failed << QStringList{} << false;
        QTest::newRow("a text without its count") << QByteArrayList{"151 \"x\" a \"A\"", "t", ".", "250 ok"} << failed
                                                  << QStringList{} << false;
        QTest::newRow("an end without a beginning") << QByteArrayList{"250 ok"} << failed << QStringList{} << false;
        QTest::newRow("failure after texts")
            << QByteArrayList{"150 1", "151 \"x\" a \"A\"", "t", ".", "420 server temporarily unavailable"} << failed
            << QStringList{} << false;
        // dictd sends a lone dot of a text as "..", and every other line as it is: a line that begins
        // with ".." kept its dots, and a lone dot followed by text is text. They used to lose a dot,
        // and the lone dot cut the text.
        QTest::newRow("dictd's stuffing undone")
            << QByteArrayList{"150 1", "151 \"x\" a \"A\"", "...trois", "..", "..deux", ".un", ".", "250 ok"} << done
            << QStringList{"...trois\n.\n..deux\n.un"} << true;
        QTest::newRow("an unstuffed lone dot is text")
            << QByteArrayList{"150 2", "151 \"x\" a \"A\"", "avant", ".", "après", ".", "151 \"x\" b \"B\"", "b", ".",
                              "250 ok"}
            << done << QStringList{"avant\n.\naprès", "b"} << true;
        QTest::newRow("a lone dot that ends the answer")
            << QByteArrayList{"150 1", "151 \"x\" a \"A\"", "t", ".", "."} << reading << QStringList{} << false;
        QTest::newRow("lines after the end are ignored")
            << QByteArrayList{"552 no match", "garbage", "151 \"x\" a \"A\""} << done << QStringList{} << false;
    }
    void readReplies()
    {
        QFETCH(QByteArrayList, lines);
        QFETCH(int, state);
        QFETCH(QStringList, texts);
        QFETCH(bool, fromDictd);
        DictDefineReply reply(fromDictd ? DictDefineReply::Stuffing::LoneDotOnly : DictDefineReply::Stuffing::EveryDotLine);
        for (const QByteArray& line : lines)
            reply.feed(line);
        QCOMPARE(int(reply.state()), state);
        QCOMPARE(reply.texts(), texts);
        QCOMPARE(reply.problem().isEmpty(), state != int(DictDefineReply::State::Failed));
    }

    void realServerDefinesFixtureWords()
    {
        const DictServer server(m_dictd->address());
        // Every database that knows the word, in the server's order, a blank line between.
        QCOMPARE(server.define(QStringLiteral("chat")),
                 QStringLiteral("chat\nnom masculin\n  Petit mammifère domestique, au pelage doux.\n\nchat\nmatou, minet, greffier"));

        const std::optional<DictionaryAnswer> answer = DictionaryAnswer::resolve(QStringLiteral(" sérendipité "), &server);
        QVERIFY(answer);
        QCOMPARE(answer->kind, DictionaryAnswer::Kind::Definition);
        QCOMPARE(answer->title, QStringLiteral("sérendipité"));
        QCOMPARE(answer->body, QStringLiteral("sérendipité nom féminin\n"
                                              "1 Capacité de faire par hasard une découverte inattendue et d'en saisir l'utilité.\n"
                                              "2 Cette découverte elle-même."));

        // The 1,200-character entry is cut at its last space within 900 characters.
        const std::optional<QString> long_ = DictionaryAnswer::define(QStringLiteral("lexique"), &server);
        QVERIFY(long_);
        QVERIFY(long_->startsWith(QStringLiteral("lexique nom masculin\n1 Ensemble des mots d'une langue")));
        QVERIFY(long_->endsWith(QStringLiteral("…")));
        QVERIFY(!long_->chopped(1).endsWith(u' '));
        QVERIFY(text::graphemeCount(*long_) <= 901);
        QVERIFY(text::graphemeCount(*long_) > 850);
    }

    // dictd stuffs only a lone dot: its other dotted lines come as they are, and are kept so.
    void realServerLinesBeginningWithDots()
    {
        const DictServer server(m_dictd->address());
        QCOMPARE(server.define(QStringLiteral("pointillés")),
                 QStringLiteral("pointillés\nnom masculin pluriel\n...comme on les trace\n.\nun point seul au-dessus\n"
                                "..deux devant"));
    }

    void stuffingFollowsTheGreeting_data()
    {
        QTest::addColumn<QByteArray>("greeting");
        QTest::addColumn<bool>("loneDotOnly");
        QTest::newRow("dictd") << QByteArray("220 vm dictd 1.13.0/rf on Linux 6.1 <auth.mime> <1.2@vm>") << true;
        QTest::newRow("another server") << QByteArray("220 dict.example dico 2.11 <mime> <1@x>") << false;
        QTest::newRow("dictd named elsewhere") << QByteArray("220 dictd.example ready <mime> <1@x>") << false;
        QTest::newRow("bare") << QByteArray("220") << false;
    }
    void stuffingFollowsTheGreeting()
    {
        QFETCH(QByteArray, greeting);
        QFETCH(bool, loneDotOnly);
        QCOMPARE(DictDefineReply::stuffingOf(greeting) == DictDefineReply::Stuffing::LoneDotOnly, loneDotOnly);
    }

    void realServerKnowsNoSuchWord()
    {
        const DictServer server(m_dictd->address());
        QCOMPARE(server.define(QStringLiteral("zzxqv")), std::nullopt);
        // Quotes and backslashes travel escaped and find nothing either.
        QCOMPARE(server.define(QStringLiteral("a\"b\\c")), std::nullopt);
        bool unreachable = true;
        QCOMPARE(DictionaryAnswer::resolve(QStringLiteral("zzxqv"), &server, QLocale(), &unreachable), std::nullopt);
        // A word it doesn't know is no failure of the server.
        QVERIFY(!unreachable);
        QCOMPARE(server.lookUp(QStringLiteral("zzxqv")), (std::expected<std::optional<QString>, QString>(std::nullopt)));
    }

    void aWordWithALineBreakIsNeverSent()
    {
        ScriptedServer recorder(kGreeting + "552 no match\r\n");
        const DictServer server(recorder.address());
        QCOMPARE(server.define(QStringLiteral("chat\nQUIT")), std::nullopt);
        QCOMPARE(server.define(QStringLiteral("chat\u0000")), std::nullopt);
        QCOMPARE(recorder.connections(), 0);
        QCOMPARE(server.define(QStringLiteral("chat")), std::nullopt);
        QTRY_COMPARE(recorder.connections(), 1);
    }

    void scriptedAnswers_data()
    {
        QTest::addColumn<QByteArray>("script");
        QTest::addColumn<bool>("closes");
        QTest::addColumn<std::optional<QString>>("expected");
        // The server could not be asked: said apart from a word it doesn't know (it used to read
        // "Rien dans le dictionnaire" either way).
        QTest::addColumn<bool>("unreachable");
        const std::optional<QString> none;
        QTest::newRow("never greets") << QByteArray() << false << none << true;
        QTest::newRow("greets, then silence") << kGreeting << false << none << true;
        QTest::newRow("a text that never ends") << kGreeting + "150 1\r\n151 \"w\" a \"A\"\r\nmore\r\n" << false << none << true;
        QTest::newRow("closes mid-answer") << kGreeting + "150 1\r\n151 \"w\" a \"A\"\r\nmore\r\n" << true << none << true;
        QTest::newRow("access denied") << QByteArray("530 access denied\r\n") << true << none << true;
        QTest::newRow("refuses the command") << kGreeting + "500 syntax error\r\n" << false << none << true;
        QTest::newRow("garbage") << QByteArray("\x16\x03\x01 hello?\r\n") << false << none << true;
        QTest::newRow("no such word") << kGreeting + "552 no match\r\n" << false << none << false;
        QTest::newRow("bare line feeds and a stuffed dot")
            << kGreeting + "150 1\n151 \"w\" a \"A\"\n..net\nsens\n.\n250 ok\n" << false
            << std::optional<QString>(QStringLiteral(".net\nsens")) << false;
        QTest::newRow("more than anyone would believe")
            << kGreeting + "150 1\r\n151 \"w\" a \"A\"\r\n" + QByteArray(DictServer::kLongestReply + 10, 'x') + "\r\n.\r\n250 ok\r\n"
            << false << none << true;
    }
    void scriptedAnswers()
    {
        QFETCH(QByteArray, script);
        QFETCH(bool, closes);
        QFETCH(std::optional<QString>, expected);
        QFETCH(bool, unreachable);
        ScriptedServer scripted(script, closes);
        const DictServer server(scripted.address(), 400ms);
        QElapsedTimer took;
        took.start();
        QCOMPARE(server.define(QStringLiteral("w")), expected);
        QVERIFY2(took.elapsed() < 400 + kSlack, qPrintable(QString::number(took.elapsed())));
        const auto looked = server.lookUp(QStringLiteral("w"));
        QCOMPARE(!looked.has_value(), unreachable);
        if (looked)
            QCOMPARE(*looked, expected);
    }

    // Last: it stops the server.
    void aStoppedServerAnswersNone()
    {
        const DictServer server(m_dictd->address());
        QVERIFY(server.define(QStringLiteral("chat")));
        m_dictd->stop();
        QElapsedTimer took;
        took.start();
        QCOMPARE(server.define(QStringLiteral("chat")), std::nullopt);
        bool unreachable = false;
        QCOMPARE(DictionaryAnswer::resolve(QStringLiteral("chat"), &server, QLocale(), &unreachable), std::nullopt);
        QVERIFY(unreachable);
        QVERIFY(took.elapsed() < 3 * 2000 + kSlack);
    }
};

QTEST_GUILESS_MAIN(TestDictionaryDictd)
#include "tst_dictionarydictd.moc"
