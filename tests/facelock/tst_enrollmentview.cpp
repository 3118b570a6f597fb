/*
 * Checks the words and buttons chosen for each state of a face enrolment, then the QML view that
 * shows them. The first tests call the text functions directly, with no window. The others load
 * the view in a small host and drive it through a fake controller: enrol() writes a state into the
 * fake and announces it, the view follows, and the tests find its items by object name. Clicks
 * travel the other way and end up as strings in the fake's list of calls. The fake must be
 * injected before a view is built, which init() does for each test.
 */
#include "facelock/FaceEnrollmentText.h"
#include "facelock/FaceFrameSource.h"
#include "facelock/views/FaceLockKey.h"
#include "support/FakeFaceLockController.h"
#include "support/QmlFixture.h"
#include "support/ViewDriving.h"
#include "support/ViewQueries.h"

#include <QDir>
#include <QQuickItem>
#include <QTest>

#include <algorithm>

using namespace zarn;
using namespace zarn::test;

using Status = FaceEnrollmentStatuses::Status;
using Hint = FaceEnrollmentPlan::Hint;

namespace {

// "Réessayer/arrow.clockwise/prominent/retry | Annuler/xmark/plain/dismiss".
QString buttonsLine(const std::vector<FaceEnrollmentButton>& buttons)
{
    // Indexed by the action's integer value, so the order must follow the enum's. An action added
    // there needs its word at the same position, or the lookup reads past the end.
    static const char* const actions[] = {"cancel", "finish", "retry", "dismiss", "addAppearance"};
    QStringList parts;
    for (const FaceEnrollmentButton& b : buttons)
        parts << QStringLiteral("%1/%2/%3/%4").arg(b.title, b.symbol,
            b.isProminent ? QStringLiteral("prominent") : QStringLiteral("plain"),
            QString::fromLatin1(actions[int(b.action)]));
    return parts.join(QStringLiteral(" | "));
}

// These are in the form buttonsLine() writes: title, symbol, prominence and action, with " | "
// between two buttons. A changed symbol or emphasis therefore fails the row as surely as a changed
// title.
const QString kCancel = QStringLiteral("Annuler/xmark/plain/cancel");
const QString kRetryOrDismiss =
    QStringLiteral("Réessayer/arrow.clockwise/prominent/retry | Annuler/xmark/plain/dismiss");
const QString kFinish = QStringLiteral("Terminé/checkmark/prominent/finish");
const QString kNotEnough =
    QStringLiteral("Pas assez d'angles captés. Réessayez, en tournant lentement la tête.");

// The view alone in a panel-sized host.
const QByteArray kEnrollmentHost = R"(
import QtQuick
import Zarn.FaceLockViews
Item {
    width: 560; height: 200
    FaceEnrollmentView { objectName: "enrollment"; anchors.fill: parent }
}
)";

// The same at the settings page's own size, where the enrolment is shown.
const QByteArray kPageSizedHost = R"(
import QtQuick
import Zarn.FaceLockViews
Item {
    width: 460; height: 190
    FaceEnrollmentView { objectName: "enrollment"; anchors.fill: parent }
}
)";

// A failed QVERIFY leaves only this helper, so the calling test continues after a picture that
// could not be kept, though it is marked failed.
void keepPicture(QmlFixture& view, const QString& name)
{
    QVERIFY(keepViewPicture(view, QStringLiteral("facelock-") + name + QStringLiteral(".png")));
}

// The shown buttons' titles, left to right.
QStringList buttonTitles(QmlFixture& view)
{
    // The button that adds an appearance is not gathered here, so an empty result does not rule it
    // out; the tests look for that one by its own name.
    QList<QQuickItem*> buttons;
    for (const char* action : {"enrollmentButton-cancel", "enrollmentButton-finish",
             "enrollmentButton-retry", "enrollmentButton-dismiss"}) {
        buttons << shownItems(view, action);
    }
    // The buttons were collected in the order of the names above, not as they stand on screen:
    // "Annuler" is found first even when "Réessayer" is to its left. x() is relative to the
    // parent, so the order holds for buttons sharing one.
    std::ranges::sort(buttons, {}, [](QQuickItem* b) { return b->x(); });
    QStringList titles;
    for (QQuickItem* button : buttons)
        titles << button->property("title").toString();
    return titles;
}

} // namespace

// Each test gets its own fake, so the list of calls starts empty. The views are locals of the test
// functions and are gone before cleanup() destroys the controller they read.
class TestEnrollmentView : public QObject {
    Q_OBJECT

    std::unique_ptr<FakeFaceLockController> controller;

    // Every field below is written at each call, so an argument left out puts its default back and
    // nothing lingers from the previous state. The thin flag, the eyes flag and the camera's
    // problem are not touched: a test sets those itself, before calling this.
    void enrol(Status status, Hint hint = Hint::FindFace, QList<int> sectors = {},
        QString appearance = {}, QString profileID = {})
    {
        controller->hasEnrollment = true;
        controller->enrollmentStatus = int(status);
        controller->enrollmentHint = int(hint);
        controller->enrollmentSectors = sectors;
        controller->enrollmentAppearanceProfileID = appearance;
        controller->enrollmentProfileID = profileID;
        // Comes last so that whoever listens reads the whole new state, not a mix of the old and
        // the new.
        controller->enrollmentUpdated();
    }

private slots:
    void init()
    {
        // Set again before every test because anglesLineUsesTheLocaleDigits leaves an Egyptian
        // Arabic default behind.
        QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
        controller = std::make_unique<FakeFaceLockController>();
        // The store holds this one profile. An enrolment for "p1" is found in it, one for "gone"
        // is not, and that decides whether the naming row shows.
        controller->profiles = {QVariantMap{{"id", "p1"}, {"name", "Visage 1"}, {"initials", "V1"}}};
        // Only the raw pointer is handed over; the test object keeps the ownership.
        FaceLockKey::instance().setInjected(controller.get());
    }
    void cleanup()
    {
        // The order matters: the injected pointer is withdrawn while the controller still exists,
        // otherwise the shared instance would point at a destroyed object.
        FaceLockKey::instance().setInjected(nullptr);
        controller.reset();
    }

    void content_data()
    {
        // QTest matches a row's values to the columns by position and type, so these declarations
        // and the stream in the lambda below must keep the same order.
        QTest::addColumn<Status>("status");
        QTest::addColumn<Hint>("hint");
        QTest::addColumn<bool>("appearance");
        QTest::addColumn<bool>("newProfile");
        QTest::addColumn<bool>("lockOn");
        QTest::addColumn<QString>("look");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("buttons");
        // glasses line, angles, naming row, failure colour, access advice
        QTest::addColumn<QString>("flags");

        // Turns the plain literals into the QString type the columns were declared with, reading
        // the shown texts as UTF-8 for their accents. The flags are words separated by one space,
        // in the order content() collects them: glasses, angles, naming, failure, advice. "glasses
        // failure" matches, "failure glasses" would not.
        const auto row = [](const char* name, Status s, Hint h, bool appearance, bool found, bool on,
                             const char* look, const char* title, const QString& message,
                             const QString& buttons, const char* flags) {
            QTest::newRow(name) << s << h << appearance << found << on << QString::fromUtf8(look)
                                << QString::fromUtf8(title) << message << buttons << QString::fromLatin1(flags);
        };
        const QString newTitle = QStringLiteral("Nouveau profil de visage");
        row("asking for access", Status::RequestingAccess, Hint::FindFace, false, false, true, "waiting",
            "Nouveau profil de visage", "Le système demande l'accès à la caméra.", kCancel, "");
        row("starting", Status::Starting, Hint::FindFace, false, false, true, "waiting",
            "Nouveau profil de visage", "La caméra démarre…", kCancel, "");
        // While running, the hint picks the message and nothing else. Even Done and Failed keep
        // the enrolling look, the cancel button and the angles line, because the status alone ends
        // an enrolment.
        const std::pair<Hint, const char*> hints[] = {
            {Hint::FindFace, "Placez votre visage devant la caméra."},
            {Hint::MoveCloser, "Rapprochez-vous un peu."},
            {Hint::CenterFace, "Centrez votre visage."},
            {Hint::OpenEyes, "Gardez les yeux ouverts."},
            {Hint::HoldStill, "Regardez l'écran, sans bouger…"},
            {Hint::TurnSlowly, "Tournez lentement la tête, en cercle."},
            {Hint::AlmostDone, "Encore un peu…"},
            {Hint::Done, "C'est enregistré. Le verrou est activé."},
            {Hint::Failed, "Pas assez d'angles captés. Réessayez, en tournant lentement la tête."},
        };
        for (const auto& [hint, text] : hints) {
            // The hint's number goes into the name so that each pass of the loop makes a row that
            // can be told apart, and run alone.
            QTest::addRow("running, hint %d", int(hint))
                << Status::Running << hint << false << false << true << QStringLiteral("enrolling")
                << newTitle << QString::fromUtf8(text) << kCancel << QStringLiteral("angles");
        }
        row("appearance running", Status::Running, Hint::TurnSlowly, true, false, true, "enrolling",
            "Ajouter une apparence", QStringLiteral("Tournez lentement la tête, en cercle."), kCancel,
            "glasses angles");
        // No buttons are expected beside the naming row, since the row has its own way to finish.
        row("new profile done, lock on", Status::Done, Hint::Done, false, true, true, "success",
            "Profil ajouté", QStringLiteral("C'est enregistré. Le verrou est activé."), QString(), "naming");
        // Same state with the lock off: only the sentence about the lock goes away.
        row("new profile done, lock off", Status::Done, Hint::Done, false, true, false, "success",
            "Profil ajouté", QStringLiteral("C'est enregistré."), QString(), "naming");
        // With no stored profile to name, the naming row gives way to the "Terminé" button, so the
        // user still has a way out.
        row("done, profile not in the store", Status::Done, Hint::Done, false, false, true, "success",
            "Profil ajouté", QStringLiteral("C'est enregistré. Le verrou est activé."), kFinish, "");
        // Both appearance and newProfile are true here, and the appearance wins: the profile
        // already has its name.
        row("appearance done: no naming even if asked", Status::Done, Hint::Done, true, true, true,
            "success", "Apparence ajoutée",
            QStringLiteral("C'est enregistré. Portez ou retirez vos lunettes pour ajouter l'autre apparence."),
            kFinish, "");
        row("failed", Status::Failed, Hint::Failed, false, false, true, "failure", "Nouveau profil de visage",
            kNotEnough, kRetryOrDismiss, "failure");
        row("appearance failed", Status::Failed, Hint::Failed, true, false, true, "failure",
            "Ajouter une apparence", kNotEnough, kRetryOrDismiss, "glasses failure");
        row("unavailable", Status::Unavailable, Hint::FindFace, false, false, true, "failure",
            "Nouveau profil de visage",
            QStringLiteral("La caméra n'a pas démarré. Elle est peut-être utilisée par une autre app."),
            kRetryOrDismiss, "failure");
        // The plan itself was completed, hence the hint Done, but the status takes precedence and
        // gives a failure's look, message and buttons.
        row("not saved", Status::NotSaved, Hint::Done, false, false, true, "failure",
            "Nouveau profil de visage",
            QStringLiteral("Le visage n'a pas pu être enregistré sur cet ordinateur."), kRetryOrDismiss,
            "failure");
        // The one failure here without a retry: only the dismiss button is left, and the advice
        // takes the place of the other.
        row("denied: the way to access instead of a settings button", Status::Denied, Hint::FindFace,
            false, false, true, "failure", "Nouveau profil de visage",
            QStringLiteral("Zarn+ n'a pas accès à la caméra."),
            QStringLiteral("Annuler/xmark/plain/dismiss"), "failure advice");
    }
    void content()
    {
        QFETCH(Status, status);
        QFETCH(Hint, hint);
        QFETCH(bool, appearance);
        QFETCH(bool, newProfile);
        QFETCH(bool, lockOn);
        const FaceEnrollmentContent c =
            faceEnrollmentText::content(status, hint, appearance, newProfile, lockOn);
        // QTEST compares with the current row's value in the named column, so the expected texts
        // need no local variable.
        QTEST(c.lookKind, "look");
        QTEST(c.title, "title");
        QTEST(c.message, "message");
        QTEST(buttonsLine(c.buttons), "buttons");
        QStringList flags;
        if (c.showsGlassesLine)
            flags << "glasses";
        if (c.showsAngles)
            flags << "angles";
        if (c.showsNaming)
            flags << "naming";
        if (c.isFailure)
            flags << "failure";
        if (!c.accessAdvice.isEmpty())
            flags << "advice";
        QTEST(flags.join(u' '), "flags");
        // Allows just two values, nothing or the full shared advice. Whether there should be any
        // is settled by the "advice" flag above.
        QCOMPARE(c.accessAdvice, c.accessAdvice.isEmpty() ? QString() : cameraAccessAdvice());
    }

    // The failures' messages used to be fixed: "not enough angles" after frames refused for the
    // eyes, and "perhaps in use by another app" whatever the camera had said.
    void failureReasons_data()
    {
        QTest::addColumn<Status>("status");
        QTest::addColumn<bool>("forEyes");
        QTest::addColumn<QString>("problem");
        QTest::addColumn<QString>("message");
        QTest::newRow("angles") << Status::Failed << false << QString() << kNotEnough;
        QTest::newRow("eyes") << Status::Failed << true << QString()
                              << QStringLiteral("Vos yeux semblaient fermés sur la plupart des images. Réessayez en les gardant bien ouverts.");
        // The camera's reason is put after the colon and closed with a full stop, so reasons are
        // written without one: "aucune caméra détectée" ends the sentence as "… : aucune caméra
        // détectée."
        QTest::newRow("no device") << Status::Unavailable << false << QStringLiteral("aucune caméra détectée")
                                   << QStringLiteral("La caméra n'a pas démarré : aucune caméra détectée.");
        QTest::newRow("no model") << Status::Unavailable << false << QStringLiteral("modèle introuvable")
                                  << QStringLiteral("La caméra n'a pas démarré : modèle introuvable.");
        QTest::newRow("said nothing") << Status::Unavailable << false << QString()
                                      << QStringLiteral("La caméra n'a pas démarré. Elle est peut-être utilisée par une autre app.");
        // The eyes flag is set but the status is Unavailable, so the general camera message must
        // still come out.
        QTest::newRow("eyes count only for a failed plan") << Status::Unavailable << true << QString()
                                      << QStringLiteral("La caméra n'a pas démarré. Elle est peut-être utilisée par une autre app.");
    }
    void failureReasons()
    {
        QFETCH(Status, status);
        QFETCH(bool, forEyes);
        QFETCH(QString, problem);
        // The hint is Failed for all the rows, the unavailable ones included, which shows that
        // their message comes from the status and the problem.
        QTEST(faceEnrollmentText::content(status, Hint::Failed, false, false, true, forEyes, problem).message, "message");
    }

    void anglesLineUsesTheLocaleDigits()
    {
        QCOMPARE(faceEnrollmentText::anglesLine(3), QStringLiteral("Angles : 3 sur 8"));
        // Affects the whole process and is not undone here; init() restores French before the next
        // test. The digits follow the locale while the words stay French.
        QLocale::setDefault(QLocale(QLocale::Arabic, QLocale::Egypt));
        QCOMPARE(faceEnrollmentText::anglesLine(3), QStringLiteral("Angles : ٣ sur ٨"));
        FaceEnrollmentText text;
        // The text around the number must not depend on the count: the pieces asked for with 8,
        // joined around the digits for 5, have to give exactly the line for 5.
        const QVariantMap parts = text.anglesParts(8);
        QCOMPARE(parts.value("before").toString() + text.digits(5) + parts.value("after").toString(),
            faceEnrollmentText::anglesLine(5));
    }

    // Each button calls what it says; a retry keeps the enrolment's kind.
    void buttonsCallTheController_data()
    {
        QTest::addColumn<Status>("status");
        QTest::addColumn<QString>("appearance");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("call");
        QTest::newRow("cancel while running") << Status::Running << "" << "cancel" << "cancel";
        QTest::newRow("terminé for an appearance") << Status::Done << "p1" << "finish" << "finish";
        QTest::newRow("retry a new profile") << Status::Failed << "" << "retry" << "start";
        // The fake records the kind of enrolment along with the profile's id, so a retry that
        // forgot the appearance would show up as a plain "start".
        QTest::newRow("retry an appearance") << Status::Failed << "p1" << "retry" << "appearance p1";
        QTest::newRow("retry after not saved") << Status::NotSaved << "" << "retry" << "start";
        // Dismissing clears a finished failure, whereas "cancel" stops an enrolment that is still
        // under way. The two buttons share the title "Annuler", so only the recorded call tells
        // them apart.
        QTest::newRow("dismiss a failure") << Status::Unavailable << "" << "dismiss" << "clear";
        QTest::newRow("dismiss a refusal") << Status::Denied << "" << "dismiss" << "clear";
    }
    void buttonsCallTheController()
    {
        QFETCH(Status, status);
        QFETCH(QString, appearance);
        QFETCH(QString, button);
        // The state is set before the view exists, so these rows also check that the view reads
        // the controller when it is created and does not depend on a later update.
        enrol(status, Hint::FindFace, {}, appearance);
        QmlFixture view(kEnrollmentHost);
        QVERIFY2(view.isReady(), view.errors());
        QQuickItem* target = shownItem(view.window(), qPrintable("enrollmentButton-" + button));
        QVERIFY(target);
        clickCentre(view, target);
        QFETCH(QString, call);
        // Compares the entire list: a click that made a second call besides the right one fails as
        // well.
        QCOMPARE(controller->calls, QStringList{call});
    }

    // The buttons by state as shown, left to right, and what takes their place.
    void bottomByState()
    {
        // Unlike in buttonsCallTheController, the view is built first and then led from one state
        // to the next, so what a state leaves on screen would be noticed.
        QmlFixture view(kEnrollmentHost);
        QVERIFY2(view.isReady(), view.errors());
        enrol(Status::Denied);
        // The view may need a few turns of the event loop to settle, hence the retrying
        // comparison. The checks for absent items come after it, once the new state is known to be
        // shown.
        QTRY_COMPARE(buttonTitles(view), QStringList{QStringLiteral("Annuler")});
        QCOMPARE(shownText(view.window(), "enrollmentAccessAdvice"), cameraAccessAdvice());
        QVERIFY(!shownItem(view.window(), "enrollmentAngles"));

        enrol(Status::Failed, Hint::Failed);
        QTRY_COMPARE(buttonTitles(view), (QStringList{QStringLiteral("Réessayer"), QStringLiteral("Annuler")}));
        QVERIFY(!shownItem(view.window(), "enrollmentAccessAdvice"));
        QCOMPARE(shownText(view.window(), "enrollmentTitle"), QStringLiteral("Nouveau profil de visage"));

        // The controller's reasons reach the message.
        controller->enrollmentFailedForEyes = true;
        // Same status and hint as before; only the eyes flag, set beforehand, differs. The message
        // must change on the update alone.
        enrol(Status::Failed, Hint::Failed);
        QTRY_VERIFY(shownText(view.window(), "enrollmentMessage").startsWith(QStringLiteral("Vos yeux semblaient fermés")));
        // Whether the view came to rest is deliberately ignored: it matters to the picture, not to
        // the checks.
        std::ignore = waitUntilStill(view.window());
        keepPicture(view, QStringLiteral("enrolment-failed-eyes"));
        controller->enrollmentFailedForEyes = false;
        controller->enrollmentCameraProblem = QStringLiteral("fichier introuvable : /tmp/visage.ogv");
        // The eyes flag was lowered first, so the text can only come from the camera's problem,
        // passed through with its path and given a full stop.
        enrol(Status::Unavailable);
        QTRY_COMPARE(shownText(view.window(), "enrollmentMessage"),
                     QStringLiteral("La caméra n'a pas démarré : fichier introuvable : /tmp/visage.ogv."));
        std::ignore = waitUntilStill(view.window());
        keepPicture(view, QStringLiteral("enrolment-unavailable-reason"));
    }

    // A done new profile found in the store is named on the spot; a click beside the field asks
    // the row to leave it. Without the naming row, a click changes nothing.
    void namingRowAndBackgroundTaps()
    {
        QmlFixture view(kEnrollmentHost);
        QVERIFY2(view.isReady(), view.errors());
        QQuickItem* enrollment = view.find("enrollment");
        // An id the store does not know: the enrolment is done but there is nothing to name.
        enrol(Status::Done, Hint::Done, {}, {}, QStringLiteral("gone"));
        QTRY_VERIFY(shownItem(view.window(), "enrollmentButton-finish"));
        QVERIFY(!shownItem(view.window(), "enrollmentNaming"));
        // A point in the corner, on the view's background and away from its controls.
        QTest::mouseClick(&view.window(), Qt::LeftButton, {}, QPoint(8, 8));
        // The count of requests to leave the field must stay at zero while there is no field to
        // leave.
        QCOMPARE(enrollment->property("namingLeaves").toInt(), 0);

        enrol(Status::Done, Hint::Done, {}, {}, QStringLiteral("p1"));
        QTRY_VERIFY(shownItem(view.window(), "enrollmentNaming"));
        QVERIFY(buttonTitles(view).isEmpty());
        QCOMPARE(shownText(view.window(), "enrollmentTitle"), QStringLiteral("Profil ajouté"));
        // The field starts with the name the store has for "p1", which is also why finishing
        // without typing gives "finish Visage 1" below.
        QCOMPARE(shownItem(view.window(), "namingInput")->property("text").toString(), QStringLiteral("Visage 1"));
        QTest::mouseClick(&view.window(), Qt::LeftButton, {}, QPoint(8, 8));
        // Near the bottom of the 200-pixel host, so together with the first click it shows that
        // the background reacts above and below the row. One request for each makes 2.
        QTest::mouseClick(&view.window(), Qt::LeftButton, {}, QPoint(8, 190));
        QCOMPARE(enrollment->property("namingLeaves").toInt(), 2);

        // The row gives up its field on the request and finishes the enrolment with the name.
        clickCentre(view, shownItem(view.window(), "namingField"));
        // Focus has to be seen arriving first; otherwise the check that it leaves would pass on a
        // field that never had it.
        QTRY_VERIFY(shownItem(view.window(), "namingInput")->hasActiveFocus());
        QTest::mouseClick(&view.window(), Qt::LeftButton, {}, QPoint(8, 8));
        QTRY_VERIFY(!shownItem(view.window(), "namingInput")->hasActiveFocus());
        clickCentre(view, shownItem(view.window(), "namingDone"));
        // The single entry also shows that the clicks on the background never reached the
        // controller.
        QCOMPARE(controller->calls, QStringList{QStringLiteral("finish Visage 1")});
    }

    // A new profile saved from thin prints is offered another appearance under its naming row:
    // taken, it goes with the name typed so far; naming the profile instead declines it. An
    // appearance, or a profile that is not thin, is offered nothing.
    void aThinNewProfileIsOfferedAnotherAppearance()
    {
        QmlFixture view(kPageSizedHost);
        QVERIFY2(view.isReady(), view.errors());
        // The ordinary case comes first: the same finished enrolment, not thin, must show the
        // naming row without the offer.
        enrol(Status::Done, Hint::Done, {}, {}, QStringLiteral("p1"));
        QTRY_VERIFY(shownItem(view.window(), "enrollmentNaming"));
        QVERIFY(!shownItem(view.window(), "enrollmentAppearanceOffer"));
        QVERIFY(!shownItem(view.window(), "enrollmentButton-addAppearance"));

        // Has to be set before enrol(), whose update is what makes the view look again.
        controller->enrollmentIsThin = true;
        enrol(Status::Done, Hint::Done, {}, {}, QStringLiteral("p1"));
        QTRY_VERIFY(shownItem(view.window(), "enrollmentButton-addAppearance"));
        QVERIFY(shownItem(view.window(), "enrollmentNaming"));
        QCOMPARE(shownText(view.window(), "enrollmentAppearanceOffer"),
                 QStringLiteral("Cette capture est un peu mince. Ajoutez une autre apparence (lunettes, autre lumière) "
                                "pour être mieux reconnu."));
        QQuickItem* offer = shownItem(view.window(), "enrollmentButton-addAppearance");
        QCOMPARE(offer->property("title").toString(), QStringLiteral("Ajouter une apparence"));
        // The offer's button under the name field, and the title above: all within the page.
        QQuickItem* field = shownItem(view.window(), "namingField");
        // Positions are taken to scene coordinates because items with different parents cannot be
        // compared by their own x and y.
        const QRectF fieldBox = field->mapRectToScene(field->boundingRect());
        const QRectF offerBox = offer->mapRectToScene(offer->boundingRect());
        QQuickItem* title = shownItem(view.window(), "enrollmentTitle");
        const QRectF titleBox = title->mapRectToScene(title->boundingRect());
        QVERIFY(offerBox.top() >= fieldBox.bottom());
        // The union runs from the title to the offer's button, so one test covers both ends. The
        // rectangle repeats the size of kPageSizedHost: change one and the other must follow.
        QVERIFY2(QRectF(0, 0, 460, 190).contains(offerBox.united(titleBox)), qPrintable(QStringLiteral("%1 to %2")
                     .arg(titleBox.top()).arg(offerBox.bottom())));
        std::ignore = waitUntilStill(view.window());
        keepPicture(view, QStringLiteral("enrolment-thin-offer"));

        clickCentre(view, field);
        QTRY_VERIFY(shownItem(view.window(), "namingInput")->hasActiveFocus());
        // Selects "Visage 1" so that typing replaces it; without this the new letters would be
        // added to the old name.
        QTest::keySequence(&view.window(), QKeySequence::SelectAll);
        typeText(view, QStringLiteral("Léa"));
        // The offer is taken without confirming the name first, so "Léa" must be picked up from
        // the field as it stands.
        clickCentre(view, offer);
        QCOMPARE(controller->calls, QStringList{QStringLiteral("another appearance Léa")});

        // The thin flag is still on and "p1" is in the store, so the appearance alone accounts for
        // the offer being gone.
        enrol(Status::Done, Hint::Done, {}, QStringLiteral("p1"), QStringLiteral("p1"));
        QTRY_VERIFY(shownItem(view.window(), "enrollmentButton-finish"));
        QVERIFY(!shownItem(view.window(), "enrollmentAppearanceOffer"));
        QVERIFY(!shownItem(view.window(), "enrollmentButton-addAppearance"));
    }

    // The angles line shows only while running and rolls to each new count.
    void anglesWhileRunning()
    {
        QmlFixture view(kEnrollmentHost);
        QVERIFY2(view.isReady(), view.errors());
        enrol(Status::Starting);
        QVERIFY(!shownItem(view.window(), "enrollmentAngles"));
        // None, one, some and all of the eight angles. The sectors are numbered from 0, so 5 gives
        // 0 to 4, and the number shown is how many there are.
        for (int covered : {0, 1, 5, 8}) {
            QList<int> sectors;
            for (int s = 0; s < covered; ++s)
                sectors << s;
            enrol(Status::Running, Hint::TurnSlowly, sectors);
            QTRY_VERIFY(shownItem(view.window(), "enrollmentAngles"));
            QTRY_COMPARE(shownText(view.window(), "rollingCurrent"), QString::number(covered));
            // Waits for the roll to end before the next count, so each step starts from a number
            // at rest.
            QTRY_COMPARE(view.find<QQuickItem>("enrollmentAnglesCount")->property("progress").toDouble(), 1.0);
        }
        // The last pass covered eight sectors, and the glyph must have received them all, not only
        // the number in the text.
        QCOMPARE(view.find<QQuickItem>("enrollmentGlyph")->property("look").toMap().value("sectors").toList().size(), 8);
        enrol(Status::Done, Hint::Done);
        QTRY_VERIFY(!shownItem(view.window(), "enrollmentAngles"));
    }

    // A new hint fades the old text out over the new one rather than replacing it in place.
    void messagesFadeIntoEachOther()
    {
        // The hand-over of one message to the next used the signal's injected parameter, which
        // the engine warned about at every change.
        QTest::failOnWarning(QRegularExpression(QStringLiteral("Parameter .* is not declared")));
        // Built after the call above so that warnings given while the view loads count too.
        QmlFixture view(kEnrollmentHost);
        QVERIFY2(view.isReady(), view.errors());
        enrol(Status::Running, Hint::FindFace);
        // Follows the first update with no turn of the event loop between them, so the fade is
        // caught at its very start. The comparisons below are immediate for the same reason:
        // waiting would let it finish.
        enrol(Status::Running, Hint::HoldStill);
        QQuickItem* fading = view.find<QQuickItem>("enrollmentFadingMessage");
        QCOMPARE(fading->property("text").toString(), QStringLiteral("Placez votre visage devant la caméra."));
        QQuickItem* message = view.find<QQuickItem>("enrollmentMessage");
        QCOMPARE(message->property("text").toString(), QStringLiteral("Regardez l'écran, sans bouger…"));
        // The new text must start nearly invisible; at full opacity it would simply have replaced
        // the old one.
        QVERIFY(message->opacity() < 0.5);
        QTRY_COMPARE(fading->property("opacity").toDouble(), 0.0);
        // Checked once the old text has gone: both must end together, leaving the new message
        // fully shown.
        QCOMPARE(message->opacity(), 1.0);
    }

    void appearanceShowsTheGlassesLine()
    {
        QmlFixture view(kEnrollmentHost);
        QVERIFY2(view.isReady(), view.errors());
        enrol(Status::Running, Hint::TurnSlowly, {0, 1, 2}, QStringLiteral("p1"));
        QVERIFY(shownItem(view.window(), "enrollmentGlassesLine"));
        QCOMPARE(shownText(view.window(), "enrollmentTitle"), QStringLiteral("Ajouter une apparence"));
        // This wait and the next let the message's fade and the number's roll finish, so the
        // picture does not show them halfway.
        QTRY_COMPARE(view.find<QQuickItem>("enrollmentFadingMessage")->opacity(), 0.0);
        QTRY_COMPARE(view.find<QQuickItem>("enrollmentAnglesCount")->property("progress").toDouble(), 1.0);
        keepPicture(view, QStringLiteral("enrollment-running"));
        // The profile is in the store, which would bring the naming row for a new profile; for an
        // appearance the view offers "Terminé" instead.
        enrol(Status::Done, Hint::Done, {}, QStringLiteral("p1"), QStringLiteral("p1"));
        QTRY_VERIFY(!shownItem(view.window(), "enrollmentGlassesLine"));
        QVERIFY(!shownItem(view.window(), "enrollmentNaming"));
        QVERIFY(shownItem(view.window(), "enrollmentButton-finish"));
        // Called without an appearance, which also takes the enrolment back to a new profile's.
        enrol(Status::Denied);
        QTRY_VERIFY(shownItem(view.window(), "enrollmentAccessAdvice"));
        QTRY_COMPARE(view.find<QQuickItem>("enrollmentFadingMessage")->opacity(), 0.0);
        // A fixed pause for the picture's sake; none of the checks depend on it.
        QTest::qWait(400);
        keepPicture(view, QStringLiteral("enrollment-denied"));
    }
};

// The views need a window and input events, so this test runs with a GUI application.
QTEST_MAIN(TestEnrollmentView)
#include "tst_enrollmentview.moc"
