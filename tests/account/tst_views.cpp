// The account's views offscreen over a scripted backend: the rules of the sign-in forms, the panel's
// sign-in view driven by keys and clicks, what a sign-in chains after it, the account page's choice
// of content and its sync announcement.
#include "AccountTesting.h"
#include "account/AccountModule.h"
#include "panel/QuickActionCenter.h"
#include "panel/SidebarPresentation.h"
#include "support/QmlFixture.h"
#include "support/ViewDriving.h"
#include "support/ViewQueries.h"

#include <QSignalSpy>
#include <QTest>

#include <tuple>

using namespace zarn;
using namespace zarn::test;

namespace {

const QUrl kPanelSignIn(QStringLiteral("qrc:/qt/qml/Zarn/Account/PanelSignInView.qml"));
const QUrl kAccountPage(QStringLiteral("qrc:/qt/qml/Zarn/Account/AccountDetail.qml"));

// A world that starts signed out, with no stored session and no bootstrap, as the sign-in views
// need it. The presentation is declared after the announcer it points to, so it is destroyed first
// and its pointer stays valid for its whole life.
struct ViewWorld : AccountWorld {
    SyncMachine machine{clock, *defaults, *store, client()};
    QuickActionCenter announcer{clock};
    SidebarPresentation presentation;
    QStringList announced;

    ViewWorld()
    {
        // Announcements made through the presentation reach the announcer, whose callback collects
        // them in announced. Tests compare that list to see what the user was told, and how often.
        presentation.setQuickActions(&announcer);
        announcer.onAnnounce = [this](const QString& text) { announced << text; };
        // The order of the cases matters: a sign-in is a POST too and would get the empty 201 if
        // the general case came first. The token target is matched by its start because it carries
        // a grant_type query. A download finds no row, so a first sync goes on to upload.
        transport->respond = [](const ScriptedRequest& request) -> std::optional<HTTPReply> {
            if (request.target().startsWith(u"/auth/v1/token") || request.target() == u"/auth/v1/signup")
                return tokenAnswer(QStringLiteral("access-1"), QStringLiteral("refresh-1"));
            if (request.target() == u"/auth/v1/health")
                return ScriptedTransport::answer(200, "{}");
            if (request.method == "POST")
                return ScriptedTransport::json(201, QJsonArray());
            return ScriptedTransport::json(200, QJsonArray());
        };
    }

    // Builds the real panel view on this world's objects. The view receives plain pointers to
    // them, so the world has to outlive it; tests declare the world first.
    std::unique_ptr<QmlFixture> panelSignIn()
    {
        auto view = std::make_unique<QmlFixture>(
            kPanelSignIn, QVariantMap{{QStringLiteral("presentation"), QVariant::fromValue(&presentation)},
                                      {QStringLiteral("account"), QVariant::fromValue(store.get())},
                                      {QStringLiteral("sync"), QVariant::fromValue(&machine.sync)},
                                      {QStringLiteral("appVersion"), QStringLiteral("2.1")}});
        resizeView(*view, 560, 220);
        // The rows are laid out at the first frame.
        QQuickItem* lastButton = view->find(QStringLiteral("modeButton"));
        // Waits in real time, up to 2 s, for the last button to get a width, since clicks are
        // aimed by the items' geometry. A missing button ends the wait at once, and the result is
        // dropped because the caller checks isReady() and reports the errors.
        std::ignore = QTest::qWaitFor([&] { return !lastButton || lastButton->width() > 0; }, 2000);
        return view;
    }
    // Call it after isReady() has been checked: the item found is used without a test for null.
    // The model belongs to the view's side, so each view made by panelSignIn() has to be asked for
    // its own.
    SignInModel* model(QmlFixture& view) { return view.find<QQuickItem>(QStringLiteral("panelSignInView"))->property("model").value<SignInModel*>(); }
    // The requests in the order they were sent, as method and path. The query is cut off:
    // "/auth/v1/token?grant_type=password" becomes "POST /auth/v1/token".
    QStringList targets() const
    {
        QStringList list;
        for (const ScriptedRequest& request : transport->requests())
            list << QString::fromLatin1(request.method) + u' ' + request.target().section(u'?', 0, 0);
        return list;
    }
};

// Sends the key to the window and not to an item, so it goes where the active focus is, as with a
// real keyboard.
void pressKey(QmlFixture& view, Qt::Key key)
{
    QTest::keyClick(&view.window(), key);
}

} // namespace

class TestAccountViews : public QObject {
    Q_OBJECT

private slots:
    // The password needs six characters as a reader counts them. A thumb with a skin tone is one
    // character made of two code points, so three of them and "ab" make five characters out of
    // eight code points, and are refused.
    void fieldsReady_data()
    {
        QTest::addColumn<QString>("email");
        QTest::addColumn<QString>("password");
        QTest::addColumn<bool>("ready");
        QTest::newRow("no @") << QStringLiteral("ada.zarnplus.test") << QStringLiteral("secret") << false;
        QTest::newRow("5 characters") << QStringLiteral("ada@zarnplus.test") << QStringLiteral("secre") << false;
        QTest::newRow("6 characters") << QStringLiteral("ada@zarnplus.test") << QStringLiteral("secret") << true;
        QTest::newRow("spaces around the e-mail") << QStringLiteral("  ada@zarnplus.test\t") << QStringLiteral("secret") << true;
        // Five user-perceived characters in eleven UTF-16 units.
        QTest::newRow("five emoji") << QStringLiteral("a@b") << QStringLiteral("👍🏽👍🏽👍🏽ab") << false;
        // The family is three emoji held together by two joiners and counts as one character; with
        // the five letters that makes six.
        QTest::newRow("six with a family") << QStringLiteral("a@b") << QStringLiteral("👨‍👩‍👧abcde") << true;
        // Each accented letter is an e followed by a combining accent: ten code points, but five
        // characters, so still too short.
        QTest::newRow("accent as two code points") << QStringLiteral("a@b") << QStringLiteral("e\u0301e\u0301e\u0301e\u0301e\u0301") << false;
    }
    void fieldsReady()
    {
        QFETCH(QString, email);
        QFETCH(QString, password);
        QFETCH(bool, ready);
        QCOMPARE(SignInModel::fieldsReady(email, password), ready);
    }

    // QString::trimmed() could not replace this function: it would also take away the line break,
    // which has to stay here.
    void emailsAreTrimmedOfSpacesAndTabsOnly_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("sent");
        QTest::newRow("spaces and tabs") << QStringLiteral(" \tada@zarnplus.test \t") << QStringLiteral("ada@zarnplus.test");
        // The no-break space goes as well, although the two strings look alike on screen.
        QTest::newRow("no-break space") << QStringLiteral("\u00a0ada@zarnplus.test") << QStringLiteral("ada@zarnplus.test");
        QTest::newRow("a line break stays") << QStringLiteral("ada@zarnplus.test\n") << QStringLiteral("ada@zarnplus.test\n");
        // Trimming works on the ends and does not judge the address, so an inner space is passed
        // on as typed.
        QTest::newRow("inner space stays") << QStringLiteral("ada @zarnplus.test") << QStringLiteral("ada @zarnplus.test");
    }
    void emailsAreTrimmedOfSpacesAndTabsOnly()
    {
        QFETCH(QString, typed);
        QFETCH(QString, sent);
        QCOMPARE(SignInModel::trimmedEmail(typed), sent);
    }

    // The second title names the mode that the button leads to, not the current one: in sign-in
    // mode it offers to create an account, in sign-up mode it leads back.
    void buttonTitlesFollowTheMode_data()
    {
        QTest::addColumn<SignInModel::Mode>("mode");
        QTest::addColumn<QString>("submit");
        QTest::addColumn<QString>("other");
        QTest::newRow("sign in") << SignInModel::Mode::SignIn << QStringLiteral("Se connecter") << QStringLiteral("Créer un compte");
        QTest::newRow("sign up") << SignInModel::Mode::SignUp << QStringLiteral("Créer le compte") << QStringLiteral("J'ai déjà un compte");
    }
    void buttonTitlesFollowTheMode()
    {
        QFETCH(SignInModel::Mode, mode);
        QFETCH(QString, submit);
        QFETCH(QString, other);
        QCOMPARE(SignInModel::submitTitle(mode), submit);
        QCOMPARE(SignInModel::switchTitle(mode), other);
    }

    void lastSyncText_data()
    {
        QTest::addColumn<int>("secondsAgo"); // negative: never
        QTest::addColumn<QString>("text");
        QTest::newRow("never") << -1 << QStringLiteral("Jamais synchronisé");
        // The number and its unit are joined by a no-break space, written as an escape here
        // because it cannot be told from a plain one.
        QTest::newRow("a minute ago") << 60 << QStringLiteral("Synchronisé il y a 1\u00a0min");
    }
    void lastSyncText()
    {
        QFETCH(int, secondsAgo);
        QFETCH(QString, text);
        // The time and the locale are passed in, so the text depends neither on the machine's
        // clock nor on its language.
        const QDateTime now(QDate(2026, 3, 1), QTime(9, 0), Qt::UTC);
        // A negative count becomes "no sync yet"; 60 becomes 08:59 against a now of 09:00.
        const std::optional<QDateTime> last = secondsAgo < 0 ? std::nullopt : std::optional(now.addSecs(-secondsAgo));
        QCOMPARE(AccountModule::lastSyncText(last, now, QLocale(QLocale::French)), text);
    }

    // Follows the form by keyboard from the first click to the last request: focus, the refusal of
    // a short password, the sign-in, then the sync and the device registration that come after it.
    void returnMovesToThePasswordThenSignsIn()
    {
        ViewWorld world;
        auto view = world.panelSignIn();
        QVERIFY2(view->isReady(), view->errors());
        SignInModel* form = world.model(*view);
        // Attached before the first click, so that the report of that click is counted.
        QSignalSpy editing(form, &SignInModel::editingReported);

        // A click on the row's background, away from the text, focuses its field.
        QQuickItem* emailRow = view->find(QStringLiteral("emailRow"));
        QTest::mouseClick(&view->window(), Qt::LeftButton, {},
                          emailRow->mapToScene(QPointF(emailRow->width() - 4, 15)).toPoint());
        QCOMPARE(form->focus(), SignInModel::Field::Email);
        QVERIFY(view->find(QStringLiteral("emailInput"))->hasActiveFocus());
        QCOMPARE(editing.size(), 1);
        QCOMPARE(editing.last().first().toBool(), true);

        // The spaces are there on purpose. Further down, the request carries the trimmed address
        // while the field keeps what was typed.
        typeText(*view, QStringLiteral(" ada@zarnplus.test "));
        pressKey(*view, Qt::Key_Return); // not ready: moves on all the same
        QCOMPARE(form->focus(), SignInModel::Field::Password);
        QVERIFY(view->find(QStringLiteral("passwordInput"))->hasActiveFocus());
        typeText(*view, QStringLiteral("secre"));
        pressKey(*view, Qt::Key_Return); // five characters: nothing
        QVERIFY(world.transport->requestsTo(QStringLiteral("/auth/v1/token")).isEmpty());
        // The sixth character makes the form ready, and the same key that did nothing a moment ago
        // now submits.
        typeText(*view, QStringLiteral("t"));
        pressKey(*view, Qt::Key_Return);
        // Submitting gives up the focus and reports the end of the editing without waiting for the
        // backend.
        QCOMPARE(form->focus(), SignInModel::Field::None);
        QCOMPARE(editing.last().first().toBool(), false);
        // Waits for both: the device request is the last of the chain compared below, and the
        // announcement alone does not show that it has been sent.
        QVERIFY(world.settle([&] { return world.announced.size() == 1 && !world.transport->requestsTo(QStringLiteral("/rest/v1/devices")).isEmpty(); }));

        const QList<ScriptedRequest> signIns = world.transport->requestsTo(QStringLiteral("/auth/v1/token"));
        QCOMPARE(signIns.size(), 1);
        QCOMPARE(signIns.first().target(), QStringLiteral("/auth/v1/token?grant_type=password"));
        QCOMPARE(QJsonDocument::fromJson(signIns.first().body)["email"].toString(), QStringLiteral("ada@zarnplus.test"));
        QCOMPARE(form->email(), QStringLiteral(" ada@zarnplus.test "));
        // The password is wiped after a success. After a refused attempt it stays, as
        // anAttemptInFlightDimsTheOtherButton checks.
        QCOMPARE(form->password(), QString());
        QCOMPARE(world.announced, QStringList{QStringLiteral("Connecté")});
        // Sign-in, then the forced sync (its download, then the upload of a first row), then the
        // device, one after the other.
        const QStringList after = world.targets().mid(world.targets().indexOf(QStringLiteral("POST /auth/v1/token")));
        QCOMPARE(after, (QStringList{QStringLiteral("POST /auth/v1/token"), QStringLiteral("GET /rest/v1/profiles"),
                                     QStringLiteral("GET /rest/v1/user_settings"), QStringLiteral("POST /rest/v1/user_settings"),
                                     QStringLiteral("POST /rest/v1/devices")}));
        // The version given to the view as a property in panelSignIn() arrives in the device's
        // row.
        QCOMPARE(QJsonDocument::fromJson(world.transport->requestsTo(QStringLiteral("/rest/v1/devices")).first().body)["app_version"].toString(),
                 QStringLiteral("2.1"));

        // Leaving the screen ends the editing.
        view.reset();
        QCOMPARE(editing.last().first().toBool(), false);
    }

    // Tab and Shift+Tab move between the two fields of the panel's sign-in view and of the account
    // page's form: Tab used to leave the keyboard in the e-mail row, where the password went on in
    // clear text.
    void tabMovesBetweenTheFields_data()
    {
        QTest::addColumn<bool>("onThePage");
        QTest::newRow("panel") << false;
        QTest::newRow("account page") << true;
    }
    void tabMovesBetweenTheFields()
    {
        QFETCH(bool, onThePage);
        ViewWorld world;
        // Built in both cases though the panel does not use it, and declared before the view, so
        // the page's pointer to it stays valid until the view is gone.
        AccountModule module(*world.store, world.machine.sync, QStringLiteral("2.1"));
        std::unique_ptr<QmlFixture> view;
        if (onThePage) {
            view = std::make_unique<QmlFixture>(
                kAccountPage, QVariantMap{{QStringLiteral("module"), QVariant::fromValue(static_cast<ZarnModule*>(&module))}});
            // The clicks are aimed by scene coordinates, so the page gets its size before any item
            // is mapped.
            resizeView(*view, 420, 164);
        } else {
            view = world.panelSignIn();
        }
        QVERIFY2(view->isReady(), view->errors());
        QQuickItem* email = view->find(QStringLiteral("emailInput"));
        QQuickItem* password = view->find(QStringLiteral("passwordInput"));
        QVERIFY(email && password);
        QTest::mouseClick(&view->window(), Qt::LeftButton, {}, email->mapToScene(QPointF(4, email->height() / 2)).toPoint());
        QVERIFY(email->hasActiveFocus());
        typeText(*view, QStringLiteral("ada@zarnplus.test"));
        pressKey(*view, Qt::Key_Tab);
        QVERIFY(password->hasActiveFocus());
        typeText(*view, QStringLiteral("secret"));
        // Checks both texts after typing in both fields: a Tab that left the keyboard in the first
        // one would show as an address with "secret" at its end.
        QCOMPARE(email->property("text").toString(), QStringLiteral("ada@zarnplus.test"));
        QCOMPARE(password->property("text").toString(), QStringLiteral("secret"));
        // Qt reports Shift+Tab as a key of its own, Backtab, with the Shift modifier set;
        // pressKey() sends no modifier and would not do.
        QTest::keyClick(&view->window(), Qt::Key_Backtab, Qt::ShiftModifier);
        QVERIFY(email->hasActiveFocus());
        pressKey(*view, Qt::Key_Tab);
        QVERIFY(password->hasActiveFocus());
        // From the password, Tab comes round to the e-mail again: the form has no other field.
        pressKey(*view, Qt::Key_Tab);
        QVERIFY(email->hasActiveFocus());
        // Address and password are both long enough to submit by now, so this shows that Tab moves
        // the focus without signing in.
        QVERIFY(world.transport->requestsTo(QStringLiteral("/auth/v1/token")).isEmpty());
    }

    // The same Return key as in the sign-in test, but the mode decides the endpoint and the
    // announcement: signup and "Compte créé" in place of token and "Connecté".
    void returnInSignUpModeCreatesTheAccount()
    {
        ViewWorld world;
        auto view = world.panelSignIn();
        QVERIFY2(view->isReady(), view->errors());
        SignInModel* form = world.model(*view);
        clickCentre(*view, view->find(QStringLiteral("modeButton")));
        QCOMPARE(form->mode(), SignInModel::Mode::SignUp);
        form->setEmail(QStringLiteral("new@zarnplus.test"));
        // The focus is set on the model, not by a click. The typing that follows reaches the
        // password if the view passes that focus on to its input.
        form->setFocus(SignInModel::Field::Password);
        typeText(*view, QStringLiteral("secret"));
        pressKey(*view, Qt::Key_Return);
        QVERIFY(world.settle([&] { return !world.announced.isEmpty(); }));
        QCOMPARE(world.transport->requestsTo(QStringLiteral("/auth/v1/signup")).size(), 1);
        QCOMPARE(world.announced, QStringList{QStringLiteral("Compte créé")});
    }

    void anAttemptInFlightDimsTheOtherButton()
    {
        ViewWorld world;
        // Copies the world's script before replacing it. The new one holds back the token request
        // and hands everything else to the copy, so the other requests are still answered.
        const auto respond = world.transport->respond;
        world.transport->respond = [respond](const ScriptedRequest& request) -> std::optional<HTTPReply> {
            if (request.target().startsWith(u"/auth/v1/token"))
                return std::nullopt;
            return respond(request);
        };
        auto view = world.panelSignIn();
        QVERIFY2(view->isReady(), view->errors());
        SignInModel* form = world.model(*view);
        QQuickItem* google = view->find(QStringLiteral("googleButton"));
        QQuickItem* submit = view->find(QStringLiteral("submitButton"));
        // With empty fields the submit button is dimmed and disabled at once, before any attempt
        // has been made.
        QCOMPARE(submit->opacity(), 0.5);
        QCOMPARE(submit->property("actionEnabled").toBool(), false);
        form->setEmail(QStringLiteral("ada@zarnplus.test"));
        form->setPassword(QStringLiteral("secret"));
        QCOMPARE(submit->opacity(), 1.0);
        clickCentre(*view, submit);
        // True straight after the click, before the request is sent. That closes the gap in which
        // a second attempt could start.
        QVERIFY(form->emailInFlight());
        QCOMPARE(google->opacity(), 0.5);
        QCOMPARE(google->property("actionEnabled").toBool(), false);
        QVERIFY(isShown(view->find(QStringLiteral("submitSpinner"))));
        form->startGoogle(); // refused while the e-mail attempt runs
        QCOMPARE(world.webSignIn.runs, 0);

        // The request leaves a little after the click; finishing it earlier would find nothing
        // held.
        QVERIFY(world.settle([&] { return world.transport->held() == 1; }));
        world.transport->finish(errorAnswer(400, {{QStringLiteral("error_code"), QStringLiteral("invalid_credentials")}}));
        QVERIFY(world.settle([&] { return !form->emailInFlight(); }));
        // Polled, because the view may show the text some time after the model has changed.
        QTRY_COMPARE(shownText(*view, "errorText"), QStringLiteral("E-mail ou mot de passe incorrect"));
        QCOMPARE(form->password(), QStringLiteral("secret"));
        QVERIFY(world.announced.isEmpty());
        // The other way in is open again once the attempt has ended, also when it ended in an
        // error.
        QCOMPARE(google->opacity(), 1.0);
    }

    void aClosedGoogleSignInLeavesNoMessage()
    {
        ViewWorld world;
        auto view = world.panelSignIn();
        QVERIFY2(view->isReady(), view->errors());
        SignInModel* form = world.model(*view);
        // The scripted browser step ends as if the user had closed it. That counts as a choice and
        // not as an error: no message, no announcement and no session.
        world.webSignIn.result = std::unexpected(WebAuthenticationError::cancelled());
        clickCentre(*view, view->find(QStringLiteral("googleButton")));
        QVERIFY(world.settle([&] { return world.webSignIn.runs == 1 && !form->googleInFlight(); }));
        QCOMPARE(shownText(*view, "googleLabel"), QStringLiteral("Continuer avec Google"));
        QCOMPARE(form->errorText(), QString());
        QVERIFY(world.announced.isEmpty());
        QVERIFY(!world.store->hasSession());
    }

    // A Google sign-in left waiting in the browser does not hold the e-mail form: choosing a field
    // ends it, with no message.
    void choosingTheEmailFormEndsAWaitingGoogleSignIn()
    {
        ViewWorld world;
        // Keeps the scripted browser step pending until it is cancelled, like a page left open.
        world.webSignIn.waits = true;
        auto view = world.panelSignIn();
        QVERIFY2(view->isReady(), view->errors());
        SignInModel* form = world.model(*view);
        QCOMPARE(view->find(QStringLiteral("googleBorder"))->property("borderWidth").toReal(), 1.0);
        clickCentre(*view, view->find(QStringLiteral("googleButton")));
        QVERIFY(world.settle([&] { return world.webSignIn.runs == 1; }));
        QVERIFY(form->googleInFlight());
        QCOMPARE(shownText(*view, "googleLabel"), QStringLiteral("Connexion…"));

        clickCentre(*view, view->find(QStringLiteral("emailRow")));
        // The click asks for the cancelling, but the attempt ends later, so the flag is waited for
        // before the form is checked.
        QVERIFY(world.settle([&] { return !form->googleInFlight(); }));
        QCOMPARE(world.webSignIn.cancels, 1);
        QCOMPARE(form->focus(), SignInModel::Field::Email);
        QCOMPARE(form->errorText(), QString());
        QCOMPARE(shownText(*view, "googleLabel"), QStringLiteral("Continuer avec Google"));
        form->setEmail(QStringLiteral("ada@zarnplus.test"));
        form->setPassword(QStringLiteral("secret"));
        // Filled fields alone would not prove much here: this also shows that the ended Google
        // attempt no longer blocks the e-mail form.
        QVERIFY(form->canSubmit());
    }

    void theWayOnWithoutAccountShowsOnlyWhenUnreachable_data()
    {
        QTest::addColumn<bool>("reachable");
        QTest::newRow("reachable") << true;
        QTest::newRow("unreachable") << false;
    }
    void theWayOnWithoutAccountShowsOnlyWhenUnreachable()
    {
        QFETCH(bool, reachable);
        ViewWorld world;
        // Replaced before the view is made, because its appearance starts the service check.
        if (!reachable)
            world.transport->respond = [](const ScriptedRequest&) { return ScriptedTransport::failure(URLError::CannotFindHost); };
        auto view = world.panelSignIn();
        QVERIFY2(view->isReady(), view->errors());
        // Three conditions, so that the test does not go on too early: the check is done, no
        // request is held, and at least one was really sent.
        QVERIFY(world.settle([&] { return world.store->didCheckService() && world.transport->held() == 0 && !world.transport->requests().isEmpty(); }));
        QCOMPARE(world.store->isServiceUnreachable(), !reachable);
        QQuickItem* bypass = view->find(QStringLiteral("withoutAccountButton"));
        if (reachable) {
            // An absence cannot be polled for, so the test gives a late button 400 ms of real time
            // to appear before it looks.
            QTest::qWait(400);
            QVERIFY(!isShown(bypass));
            QCOMPARE(shownText(*view, "subtitle"), QStringLiteral("Un compte garde vos réglages d'un ordinateur à l'autre."));
            return;
        }
        QCOMPARE(shownText(*view, "subtitle"), QStringLiteral("Le service de comptes est injoignable."));
        // Waits for full opacity, so that the click meets a button that is completely shown.
        QTRY_COMPARE(bypass->opacity(), 1.0);
        clickCentre(*view, bypass);
        QVERIFY(world.store->isRunningWithoutAccount());
        // A second appearance does not probe again.
        const qsizetype sent = world.transport->requests().size();
        // A new view on the same store. The request count stays as it was: the result of the check
        // is kept in the store and not in the view.
        auto again = world.panelSignIn();
        QCOMPARE(world.transport->requests().size(), sent);
    }

    void theAccountPageChoosesItsContent()
    {
        ViewWorld world;
        AccountModule module(*world.store, world.machine.sync, QStringLiteral("2.1"));
        // Gives the module the announcer, so that the sign-out at the end is recorded in
        // announced.
        module.quickActions = &world.announcer;
        // The page's property is given as the base type. Without the cast the variant would hold
        // an AccountModule pointer instead.
        QmlFixture page(kAccountPage, {{QStringLiteral("module"), QVariant::fromValue(static_cast<ZarnModule*>(&module))}});
        QVERIFY2(page.isReady(), page.errors());
        resizeView(page, 420, 164);
        QCOMPARE(page.root()->property("content").toString(), QStringLiteral("form"));
        // Even with the service unreachable or the user going on without an account.
        world.store->setRunningWithoutAccount(true);
        QCOMPARE(page.root()->property("content").toString(), QStringLiteral("form"));

        // Signs in through the store and not through the form, so the sync that the form chains
        // after a sign-in does not run. That is why the status still says "Jamais synchronisé".
        world.run(world.store->signIn(QStringLiteral("ada@zarnplus.test"), QStringLiteral("secret")));
        QCOMPARE(page.root()->property("content").toString(), QStringLiteral("signedIn"));
        QCOMPARE(shownText(page, "emailText"), QStringLiteral("ada@zarnplus.test"));
        QCOMPARE(shownText(page, "syncStatus"), QStringLiteral("Jamais synchronisé"));
        // Opens the row's own content inside the page and comes back by its back button; the page
        // has to return to the signed-in content and not to the form.
        clickCentre(page, page.find(QStringLiteral("faceLockRow")));
        QCOMPARE(page.root()->property("content").toString(), QStringLiteral("faceLock"));
        clickCentre(page, page.find(QStringLiteral("settingsBack")));
        QCOMPARE(page.root()->property("content").toString(), QStringLiteral("signedIn"));

        clickCentre(page, page.find(QStringLiteral("signOutButton")));
        // Signing out goes on after the click, so its announcement marks the moment when the
        // content can be checked.
        QVERIFY(world.settle([&] { return !world.announced.isEmpty(); }));
        QCOMPARE(world.announced, QStringList{QStringLiteral("Déconnecté")});
        QCOMPARE(page.root()->property("content").toString(), QStringLiteral("form"));
    }

    // "Synchronisé" used to be announced whenever no error was left, also for a sync that returned
    // at once without reaching the backend.
    void syncNowAnnouncesOnlyASync_data()
    {
        QTest::addColumn<bool>("signedIn");
        QTest::addColumn<bool>("fails");
        QTest::addColumn<SyncOutcome::Kind>("outcome");
        QTest::addColumn<QStringList>("announced");
        // Each row ties an outcome to what the user is told: one announcement for a sync that took
        // place, and none for a skipped or a failed one.
        QTest::newRow("synced") << true << false << SyncOutcome::Kind::Synced << QStringList{QStringLiteral("Synchronisé")};
        QTest::newRow("skipped without a session") << false << false << SyncOutcome::Kind::Skipped << QStringList();
        QTest::newRow("failed") << true << true << SyncOutcome::Kind::Failed << QStringList();
    }
    void syncNowAnnouncesOnlyASync()
    {
        QFETCH(bool, signedIn);
        QFETCH(bool, fails);
        QFETCH(SyncOutcome::Kind, outcome);
        QFETCH(QStringList, announced);
        ViewWorld world;
        AccountModule module(*world.store, world.machine.sync, QStringLiteral("2.1"));
        if (signedIn)
            world.run(world.store->signIn(QStringLiteral("ada@zarnplus.test"), QStringLiteral("secret")));
        // Set after the sign-in, which needs its normal answers; from here on, each request fails
        // as if offline.
        if (fails)
            world.transport->respond = [](const ScriptedRequest&) { return ScriptedTransport::failure(URLError::NotConnectedToInternet); };
        // Runs the task directly, without the page, so its outcome can be compared next to the
        // announcements.
        QCOMPARE(world.run(module.syncNowTask(&world.announcer)), outcome);
        QCOMPARE(world.announced, announced);
    }
};

// Unlike the sync tests, these open windows and send them keys and clicks, so they need a full GUI
// application.
QTEST_MAIN(TestAccountViews)
#include "tst_views.moc"
