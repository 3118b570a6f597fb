/*
 * Checks a password prompt in layers: PAM's verdict on a name and password, the gate that repeats
 * the question until PAM agrees or the user gives up, and the window that does the asking. A
 * scripted prompt stands in for the window where only the gate's decisions matter; another test
 * drives gate, PAM and window together. Tests that reach PAM rely on the service and password
 * files written before any of them runs, and are skipped without pam_wrapper. Asking is a
 * coroutine, so the tests start it, act on the window while it is suspended, then let the event
 * loop run until a result appears.
 */
#include "facelock/SessionPassword.h"
#include "support/Screenshots.h"
#include "ui/Fonts.h"

#include <QDir>
#include <QFile>
#include <QQuickItem>
#include <QScreen>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTest>

using namespace zarn;

namespace {

// Calls onRelay for a QML signal that has no C++ type to connect to.
class Relay : public QObject {
    Q_OBJECT
public:
    // Left empty outside the span in which a test listens; what it holds may refer to that test's
    // locals.
    std::function<void()> onRelay;
public slots:
    void relay()
    {
        // The signal stays connected after a test has set onRelay back to null, and calling an
        // empty std::function would throw.
        if (onRelay)
            onRelay();
    }
};

// An absolute path, because it is written as it stands into the PAM service file. initTestCase
// checks that the module exists there.
const QString kPamMatrix = QStringLiteral("/usr/lib/x86_64-linux-gnu/pam_wrapper/pam_matrix.so");

// A prompt that answers as told, without a window: its answers in turn, then a cancellation.
class ScriptedPrompt final : public PasswordPrompt {
public:
    // Used up from the front. An inner nullopt is a cancellation given on purpose; an exhausted
    // list gives the same answer, so a gate that keeps asking still comes to an end.
    QList<std::optional<QByteArray>> answers;
    QStringList asked;
    int refusals = 0;
    int closes = 0;
    QCoro::Task<std::optional<QByteArray>> ask(QString reason, QString user) override
    {
        // Reason and user are joined into one string, so a single comparison covers both arguments
        // of an ask.
        asked << reason + QStringLiteral(" / ") + user;
        co_return answers.isEmpty() ? std::nullopt : answers.takeFirst();
    }
    bool refused() override
    {
        // The gate asks again after this true: the row with two wrong passwords expects two
        // refusals and three asks.
        ++refusals;
        return true;
    }
    void close() override { ++closes; }
};

// Runs a task to its end on this thread's event loop.
template <typename T>
T finish(QCoro::Task<T> task)
{
    // Stays empty until the task ends, which is how the wait below tells a finished task from one
    // that returned false.
    std::optional<T> result;
    // The lambda needs a name: a coroutine reads its captures from the closure object, so the
    // closure must still exist whenever the coroutine resumes. A temporary called on the spot
    // would be gone by then.
    auto run = [&]() -> QCoro::Task<> { result = co_await task; };
    auto running = run();
    // Waiting this way keeps events running, which the task may need in order to resume. The limit
    // is 15 seconds.
    if (!QTest::qWaitFor([&] { return result.has_value(); }, 15000))
        qWarning("the task did not finish");
    // After a timeout this yields a default value, false for a bool, so the caller's comparison
    // decides whether the test fails.
    return result.value_or(T{});
}

// Finds an item by its objectName and aborts the run if there is none, so callers use the result
// without a null check.
QQuickItem* itemNamed(QQuickWindow* window, const char* name)
{
    // findChild follows QObject parents, not the visual tree, so an item missing from the window's
    // own branch is looked for again under the content item.
    QQuickItem* item = window->findChild<QQuickItem*>(QString::fromLatin1(name));
    if (!item)
        item = window->contentItem()->findChild<QQuickItem*>(QString::fromLatin1(name));
    if (!item)
        qFatal("no item named %s in the password window", name);
    return item;
}

} // namespace

// Qt Test runs each private slot as a test, and one with a matching _data slot once per row of it.
// The temporary folder is a member because the PAM files in it must last for the whole run; it is
// deleted with this object.
class TestSessionPassword : public QObject {
    Q_OBJECT

    QTemporaryDir m_services;
    Relay m_relay;

    // Goes by the text of LD_PRELOAD. initTestCase and the tests that reach PAM use the same
    // check, so the files exist whenever those tests run.
    static bool hasPamWrapper() { return qEnvironmentVariable("LD_PRELOAD").contains(QStringLiteral("libpam_wrapper")); }

private slots:
    void initTestCase()
    {
        // PAM's own files stay untouched: pam_wrapper reads the services from a folder of the
        // test's, where pam_matrix checks passwords against a file of its own.
        if (!hasPamWrapper())
            return;
        // A failed check in initTestCase makes Qt Test leave out the test functions, so a missing
        // module shows up here and not as a row of refused passwords.
        QVERIFY(QFile::exists(kPamMatrix));
        const QString passdb = m_services.filePath(QStringLiteral("passdb"));
        QFile users(passdb);
        QVERIFY(users.open(QIODevice::WriteOnly));
        // Each line is user:password:service. The second entry belongs to whoever runs the test,
        // because the gate asks for the current user; its accented password also takes non-ASCII
        // text through the whole path.
        users.write(QStringLiteral("alice:correct horse:zarnplus\n%1:sésame:zarnplus\n").arg(currentUserName()).toUtf8());
        // Closing flushes the text to disk, where pam_matrix reads it by path.
        users.close();
        QFile service(m_services.filePath(QStringLiteral("zarnplus")));
        QVERIFY(service.open(QIODevice::WriteOnly));
        // The file's name is the service name passed to checkPasswordWithPam. The two-argument
        // arg() replaces both markers in one pass, so a percent sign in a path is not taken for a
        // marker.
        service.write(QStringLiteral("auth required %1 passdb=%2\naccount required %1 passdb=%2\n")
                          .arg(kPamMatrix, passdb)
                          .toUtf8());
        service.close();
        // Has to be set before the first PAM call of the process, since that is when the wrapper
        // needs to know the folder.
        qputenv("PAM_WRAPPER_SERVICE_DIR", m_services.path().toLocal8Bit());
    }

    void pamDecides_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QByteArray>("password");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("right password") << "alice" << QByteArray("correct horse") << true;
        // Differs from the right password by a trailing space alone, so trimming the input
        // anywhere would make this row fail.
        QTest::newRow("wrong password") << "alice" << QByteArray("correct horse ") << false;
        QTest::newRow("empty password") << "alice" << QByteArray() << false;
        QTest::newRow("unknown user") << "mallory" << QByteArray("correct horse") << false;
        QTest::newRow("no user") << "" << QByteArray("correct horse") << false;
    }
    void pamDecides()
    {
        QFETCH(QString, user);
        QFETCH(QByteArray, password);
        QFETCH(bool, accepted);
        if (!hasPamWrapper())
            QSKIP("needs LD_PRELOAD=libpam_wrapper.so and PAM_WRAPPER=1 (ctest sets them; a sanitizer build does not)");
        // QByteArray shares its data between copies, while this constructor copies the bytes. The
        // buffer being emptied is therefore not the one held by the test's row.
        QByteArray given(password.constData(), password.size()); // a buffer of its own
        QCOMPARE(checkPasswordWithPam(QStringLiteral("zarnplus"), user, given), accepted);
        // The password's bytes are gone, whatever the answer.
        QVERIFY(given.isEmpty());
    }

    // A wrong password used to end the prompt (one try); it is asked again, in the same prompt,
    // until it is right or the user cancels.
    void gateAsksUntilRightOrCancelled_data()
    {
        QTest::addColumn<QList<std::optional<QByteArray>>>("typed");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<int>("refusals");
        using Typed = QList<std::optional<QByteArray>>;
        QTest::newRow("right password") << Typed{QByteArray("sésame")} << true << 0;
        // The script holds a single answer: the second ask finds it empty and returns the
        // cancellation.
        QTest::newRow("wrong, then cancelled") << Typed{QByteArray("sesame")} << false << 1;
        // Both wrong answers are close to the right one, one lacking the accent and one with a
        // capital, so only an exact match passes.
        QTest::newRow("wrong twice, then right") << Typed{QByteArray("sesame"), QByteArray("Sésame"), QByteArray("sésame")}
                                                 << true << 2;
        QTest::newRow("cancelled") << Typed{std::nullopt} << false << 0;
    }
    void gateAsksUntilRightOrCancelled()
    {
        QFETCH(QList<std::optional<QByteArray>>, typed);
        QFETCH(bool, accepted);
        QFETCH(int, refusals);
        if (!hasPamWrapper())
            QSKIP("needs LD_PRELOAD=libpam_wrapper.so and PAM_WRAPPER=1 (ctest sets them; a sanitizer build does not)");
        // Declared before the gate that works on it, so it is destroyed after it.
        ScriptedPrompt prompt;
        prompt.answers = typed;
        SessionPasswordGate gate(prompt);
        QCOMPARE(finish(gate.authenticate(QStringLiteral("déverrouiller le panneau"))), accepted);
        // Each refusal leads to one more ask. With two wrong passwords and a right one that makes
        // three asks; a cancellation straight away makes one.
        QCOMPARE(prompt.asked.size(), refusals + 1);
        QCOMPARE(prompt.asked.front(), QStringLiteral("déverrouiller le panneau / ") + currentUserName());
        QCOMPARE(prompt.refusals, refusals);
        // The gate closes the prompt only once a password is accepted. After a cancellation it
        // makes no close call.
        QCOMPARE(prompt.closes, accepted ? 1 : 0);
    }

    // The window through the gate and PAM: a wrong password keeps it up with the failure shown and
    // the field open again; the right one closes it.
    void windowStaysAfterAWrongPassword()
    {
        if (!hasPamWrapper())
            QSKIP("needs LD_PRELOAD=libpam_wrapper.so and PAM_WRAPPER=1 (ctest sets them; a sanitizer build does not)");
        // Records the keyboard callbacks in order, so the last check can tell one take and one
        // hand back from a release and retake between attempts.
        QStringList keyboard;
        SessionPasswordWindow prompt({.take = [&](QWindow*) { keyboard << "take"; },
                                      .handBack = [&](QWindow*) { keyboard << "hand back"; }});
        SessionPasswordGate gate(prompt);
        std::optional<bool> result;
        auto run = [&]() -> QCoro::Task<> { result = co_await gate.authenticate(QStringLiteral("déverrouiller le panneau")); };
        // The task runs at once up to its first suspension, which is why the window can be fetched
        // on the next line without waiting.
        auto running = run();
        QQuickWindow* window = prompt.window();
        QVERIFY(window);
        QQuickItem* field = itemNamed(window, "passwordField");
        QTRY_VERIFY(field->hasActiveFocus());
        // Sends each character as the text of a key event, with no key code, so an accented letter
        // arrives whatever the keyboard layout. Return then submits.
        const auto type = [&](const QString& text) {
            for (const QChar c : text)
                QTest::sendKeyEvent(QTest::Click, window, Qt::Key_unknown, QString(c), Qt::NoModifier);
            QTest::keyClick(window, Qt::Key_Return);
        };
        type(QStringLiteral("sesame"));
        // The verdict comes back through the event loop, so the message is waited for.
        QTRY_COMPARE(itemNamed(window, "passwordStatus")->property("text").toString(),
                     QStringLiteral("Mot de passe incorrect. Réessayez."));
        // The same pointer shows that the window was kept, not closed and opened again; the empty
        // result below shows that the gate is still asking.
        QCOMPARE(prompt.window(), window);
        QVERIFY(!result);
        // A disabled or unfocused field would lose the next keystrokes, so the second password is
        // typed only after this.
        QTRY_VERIFY(field->isEnabled() && field->hasActiveFocus());
        QCOMPARE(field->property("text").toString(), QString());
        const QString pictures = zarn::test::screenshotFolder();
        QVERIFY(window->grabWindow().save(pictures + QStringLiteral("/facelock-password-refused.png")));
        type(QStringLiteral("sésame"));
        QTRY_VERIFY(result.has_value());
        QVERIFY(*result);
        QVERIFY(!prompt.window());
        QCOMPARE(keyboard, (QStringList{"take", "hand back"}));
    }

    // The window comes up over the panel, on its screen, kept inside the screen's area.
    void placement_data()
    {
        QTest::addColumn<QRect>("over");
        QTest::addColumn<QRect>("screen");
        QTest::addColumn<QPoint>("at");
        // The 340 by 222 window is centred in the panel: (600 - 340) / 2 = 130 across and (380 -
        // 222) / 2 = 79 down. The screen starts at x = 1920, so the result must be in desktop
        // coordinates, not relative to the screen.
        QTest::newRow("centred over the panel") << QRect(1920 + 400, 300, 600, 380) << QRect(1920, 0, 1280, 800)
                                                << QPoint(1920 + 400 + 130, 300 + 79);
        // Centring gives y = 700 + (100 - 222) / 2 = 639, whose bottom edge of 861 passes the
        // screen's 800. The window moves up to 578 and x stays centred at 430.
        QTest::newRow("a panel at the bottom edge") << QRect(300, 700, 600, 100) << QRect(0, 0, 1280, 800)
                                                    << QPoint(430, 800 - 222);
        // Centring gives x = (200 - 340) / 2 = -70, which is brought back to 0; y stays centred at
        // 289.
        QTest::newRow("a panel at the left edge") << QRect(0, 200, 200, 400) << QRect(0, 0, 1280, 800)
                                                  << QPoint(0, 200 + 89);
    }
    void placement()
    {
        QFETCH(QRect, over);
        QFETCH(QRect, screen);
        QTEST(SessionPasswordWindow::placement(QSize(340, 222), over, screen), "at");
    }

    void windowComesUpOverThePanel()
    {
        QQuickWindow panel;
        panel.setGeometry(200, 150, 500, 300);
        panel.show();
        QVERIFY(QTest::qWaitForWindowExposed(&panel));
        // Only placeOver is given; the keyboard callbacks are left out, so the window has to work
        // without them.
        SessionPasswordWindow prompt({.placeOver = [&]() -> QWindow* { return &panel; }});
        // The task is held in a variable while the ask is pending; its answer is not looked at
        // here.
        auto asking = prompt.ask(QStringLiteral("déverrouiller le panneau"), QStringLiteral("alice"));
        QQuickWindow* window = prompt.window();
        QVERIFY(window);
        QCOMPARE(window->screen(), panel.screen());
        // The expected position comes from the function tested by placement(), so this checks
        // which rectangles the window feeds it: the panel's geometry and the available area of the
        // panel's screen.
        QCOMPARE(window->position(), SessionPasswordWindow::placement(window->size(), panel.geometry(),
                                                                      panel.screen()->availableGeometry()));
        prompt.close();
        QVERIFY(!prompt.window());
    }

    void windowAnswers_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("action");
        // An empty optional stands for a cancellation, which is distinct from an empty password.
        QTest::addColumn<std::optional<QByteArray>>("answer");
        QTest::newRow("return") << "sésame" << "return" << std::optional<QByteArray>("sésame");
        QTest::newRow("escape") << "sésame" << "escape" << std::optional<QByteArray>();
        QTest::newRow("Annuler") << "sésame" << "cancel" << std::optional<QByteArray>();
        QTest::newRow("Valider") << "sésame" << "submit" << std::optional<QByteArray>("sésame");
        QTest::newRow("closed") << "sésame" << "close" << std::optional<QByteArray>();
    }
    void windowAnswers()
    {
        QFETCH(QString, typed);
        QFETCH(QString, action);
        QFETCH(std::optional<QByteArray>, answer);
        QStringList keyboard;
        SessionPasswordWindow prompt({.take = [&](QWindow*) { keyboard << "take"; },
                                      .handBack = [&](QWindow*) { keyboard << "hand back"; }});
        // The outer optional tells whether the ask has ended, the inner one whether it ended with
        // a password. A cancellation is thus a set outer value holding nullopt.
        std::optional<std::optional<QByteArray>> result;
        auto run = [&]() -> QCoro::Task<> {
            auto asking = prompt.ask(QStringLiteral("déverrouiller le panneau"), QStringLiteral("alice"));
            result = co_await asking;
        };
        auto running = run();
        QQuickWindow* window = prompt.window();
        QVERIFY(window);
        QCOMPARE(keyboard, QStringList{"take"});
        QVERIFY(QTest::qWaitForWindowExposed(window));
        // The reason is a headline of its own, in the application's font.
        QCOMPARE(itemNamed(window, "passwordReason")->property("text").toString(),
                 QStringLiteral("Zarn+ veut déverrouiller le panneau."));
        QCOMPARE(itemNamed(window, "passwordReason")->property("font").value<QFont>().family(), Fonts::system(13).family());
        QCOMPARE(itemNamed(window, "passwordUser")->property("text").toString(), QStringLiteral("alice"));
        // The buttons close the window with the margin the reason opens it with: a fixed height
        // left an empty band under them.
        {
            QQuickItem* reason = itemNamed(window, "passwordReason");
            QQuickItem* submit = itemNamed(window, "passwordSubmit");
            // Scene coordinates put both items in the window's own frame, however deeply they are
            // nested. One pixel of difference is allowed for rounding.
            const double above = reason->mapToScene(QPointF()).y();
            const double below = window->height() - submit->mapToScene(QPointF(0, submit->height())).y();
            QVERIFY2(above > 0 && std::abs(below - above) <= 1, qPrintable(QStringLiteral("%1 above, %2 below").arg(above).arg(below)));
        }
        QQuickItem* field = itemNamed(window, "passwordField");
        QTRY_VERIFY(field->hasActiveFocus());
        // The window goes once it has answered: the field's last text is followed as it changes.
        QString fieldText;
        auto followText = [&] { fieldText = field->property("text").toString(); };
        // The signal is looked up by its signature at run time, and a failed lookup gives -1,
        // hence the check before it is used.
        const int textChanged = field->metaObject()->indexOfSignal("textChanged()");
        QVERIFY(textChanged >= 0);
        QObject::connect(field, field->metaObject()->method(textChanged), &m_relay,
                         m_relay.metaObject()->method(m_relay.metaObject()->indexOfSlot("relay()")));
        m_relay.onRelay = followText;
        for (const QChar c : typed)
            QTest::sendKeyEvent(QTest::Click, window, Qt::Key_unknown, QString(c), Qt::NoModifier);
        // Confirms that the listener works and the whole text arrived; without this, the later
        // check for an empty text could pass on a string that was never filled.
        QCOMPARE(fieldText, typed);
        if (action == "return")
            QTest::keyClick(window, Qt::Key_Return);
        else if (action == "escape")
            QTest::keyClick(window, Qt::Key_Escape);
        else if (action == "cancel")
            QMetaObject::invokeMethod(itemNamed(window, "passwordCancel"), "clicked");
        else if (action == "submit") {
            QQuickItem* submit = itemNamed(window, "passwordSubmit");
            // The click is aimed at the button's centre, so the button must have been laid out
            // first.
            QVERIFY(submit->width() > 0);
            QTest::mouseClick(window, Qt::LeftButton, {}, submit->mapToScene(QPointF(submit->width() / 2, submit->height() / 2)).toPoint());
        }
        else
            window->close();
        // Nothing of the password stays in the field once it is handed over or dropped.
        if (action != "close")
            QCOMPARE(fieldText, QString());
        // The callback refers to locals of this function, while the relay outlives it and serves
        // the next row too.
        m_relay.onRelay = nullptr;
        QTRY_VERIFY(result.has_value());
        QCOMPARE(*result, answer);
        // A password given leaves the window up, waiting to hear how it fared.
        if (answer) {
            // The ask is over but the window remains, with its field disabled, until close() is
            // called. On a cancellation it goes away without that call.
            QCOMPARE(prompt.window(), window);
            QVERIFY(!itemNamed(window, "passwordField")->isEnabled());
            prompt.close();
        }
        // Holds for every row: the keyboard is handed back exactly once, whether the window was
        // closed by the prompt's owner or by the user's cancellation.
        QCOMPARE(keyboard, (QStringList{"take", "hand back"}));
        QVERIFY(!prompt.window());
    }

    // The prompt going while it asks (the application quits) ends the ask with no password, and its
    // window with it.
    void askEndsWhenThePromptGoes()
    {
        // Held by pointer so that it can be destroyed in the middle of an ask, while the coroutine
        // below is still suspended.
        auto prompt = std::make_unique<SessionPasswordWindow>();
        std::optional<std::optional<QByteArray>> result;
        auto run = [&]() -> QCoro::Task<> {
            auto asking = prompt->ask(QStringLiteral("déverrouiller le panneau"), QStringLiteral("alice"));
            result = co_await asking;
        };
        auto running = run();
        // QPointer turns null when the window is destroyed, so it can be checked after its owner
        // has gone.
        const QPointer<QQuickWindow> window = prompt->window();
        QVERIFY(window);
        prompt.reset();
        QTRY_VERIFY(result.has_value());
        QCOMPARE(*result, std::nullopt);
        // Waited for, so the window may also be deleted later from the event loop.
        QTRY_VERIFY(!window);
    }
};

// Supplies main() with the application object that windows need. The moc include after it is
// required because the Q_OBJECT classes are declared in this .cpp and not in a header.
QTEST_MAIN(TestSessionPassword)
#include "tst_sessionpassword.moc"
