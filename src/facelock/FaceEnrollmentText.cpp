/*
 * Maps the enrolment's status, hint and flags to what the view displays: title, message, glyph
 * look and buttons. A plain typed function makes the choices, and the QML singleton wraps it,
 * bringing integers into range on the way in and flattening the result into string-keyed maps on
 * the way out. French source texts pass through Qt's translation at each call, and nothing is
 * remembered between calls, so a changed status, hint or flag shows only when the content is asked
 * for again.
 */
#include "facelock/FaceEnrollmentText.h"

#include "facelock/FaceFrameSource.h"

#include <QCoreApplication>
#include <QLocale>

namespace zarn {

namespace {

using EnrollmentStatus = FaceEnrollmentStatuses::Status;
using EnrollmentHint = FaceEnrollmentPlan::Hint;

// The context must match the one in the QT_TRANSLATE_NOOP marks, which only let Qt's tools collect
// the literal; the lookup happens here, and the French text itself comes back when no translation
// is found.
QString enrollmentText(const char* french)
{
    return QCoreApplication::translate("FaceLock", french);
}

// Held as untranslated source text, since a string translated during static initialisation would
// be fixed before a translator could be installed.
const char* const kNotEnoughAngles =
    QT_TRANSLATE_NOOP("FaceLock", "Pas assez d'angles captés. Réessayez, en tournant lentement la tête.");
const char* const kSavedAndOn = QT_TRANSLATE_NOOP("FaceLock", "C'est enregistré. Le verrou est activé.");

// content shows this text only while the status is Running; the other statuses choose their own
// message.
QString hintMessage(EnrollmentHint hint)
{
    switch (hint) {
    case EnrollmentHint::FindFace:
        return enrollmentText(QT_TRANSLATE_NOOP("FaceLock", "Placez votre visage devant la caméra."));
    case EnrollmentHint::MoveCloser:
        return enrollmentText(QT_TRANSLATE_NOOP("FaceLock", "Rapprochez-vous un peu."));
    case EnrollmentHint::CenterFace:
        return enrollmentText(QT_TRANSLATE_NOOP("FaceLock", "Centrez votre visage."));
    case EnrollmentHint::OpenEyes:
        return enrollmentText(QT_TRANSLATE_NOOP("FaceLock", "Gardez les yeux ouverts."));
    case EnrollmentHint::HoldStill:
        return enrollmentText(QT_TRANSLATE_NOOP("FaceLock", "Regardez l'écran, sans bouger…"));
    case EnrollmentHint::TurnSlowly:
        return enrollmentText(QT_TRANSLATE_NOOP("FaceLock", "Tournez lentement la tête, en cercle."));
    case EnrollmentHint::AlmostDone:
        return enrollmentText(QT_TRANSLATE_NOOP("FaceLock", "Encore un peu…"));
    case EnrollmentHint::Done:
        return enrollmentText(kSavedAndOn);
    case EnrollmentHint::Failed:
        return enrollmentText(kNotEnoughAngles);
    }
    return {};
}

FaceEnrollmentButton enrollmentButton(const char* title, const char* symbol, bool prominent,
    FaceEnrollmentButton::Action action)
{
    return {enrollmentText(title), QString::fromLatin1(symbol), prominent, action};
}

// The views receive these words instead of enum numbers, so reordering Action leaves them
// unaffected, whereas a word changed here must be changed wherever it is compared.
QString enrollmentActionName(FaceEnrollmentButton::Action action)
{
    switch (action) {
    case FaceEnrollmentButton::Action::Cancel:
        return QStringLiteral("cancel");
    case FaceEnrollmentButton::Action::Finish:
        return QStringLiteral("finish");
    case FaceEnrollmentButton::Action::Retry:
        return QStringLiteral("retry");
    case FaceEnrollmentButton::Action::Dismiss:
        return QStringLiteral("dismiss");
    case FaceEnrollmentButton::Action::AddAppearance:
        return QStringLiteral("addAppearance");
    }
    return {};
}

} // namespace

namespace faceEnrollmentText {

// Parts that need no case of their own are settled first, then the switch fills in look, message
// and buttons for the status. Fields a case leaves alone keep their defaults, so the advice and
// the offer stay empty outside their own cases.
FaceEnrollmentContent content(EnrollmentStatus status, EnrollmentHint hint, bool isAppearance,
    bool hasNewProfile, bool lockIsOn, bool failedForEyes, const QString& cameraProblem, bool isThin)
{
    using Action = FaceEnrollmentButton::Action;
    // Only a new profile is named; an appearance has no new profile whatever the caller says.
    hasNewProfile = hasNewProfile && !isAppearance && status == EnrollmentStatus::Done;

    FaceEnrollmentContent c;
    // Only Done changes the title; a failed or refused enrolment keeps the one it had while
    // running.
    const bool done = status == EnrollmentStatus::Done;
    if (isAppearance)
        c.title = enrollmentText(done ? QT_TRANSLATE_NOOP("FaceLock", "Apparence ajoutée") : QT_TRANSLATE_NOOP("FaceLock", "Ajouter une apparence"));
    else
        c.title = enrollmentText(done ? QT_TRANSLATE_NOOP("FaceLock", "Profil ajouté") : QT_TRANSLATE_NOOP("FaceLock", "Nouveau profil de visage"));
    c.showsGlassesLine = isAppearance && !done;
    c.showsAngles = status == EnrollmentStatus::Running;
    c.showsNaming = hasNewProfile;

    // Cancel and Dismiss look the same and differ only in the action: the first goes with statuses
    // still under way, the second with those that ended without a saved face.
    const FaceEnrollmentButton cancel = enrollmentButton(QT_TRANSLATE_NOOP("FaceLock", "Annuler"), "xmark", false, Action::Cancel);
    const FaceEnrollmentButton dismiss = enrollmentButton(QT_TRANSLATE_NOOP("FaceLock", "Annuler"), "xmark", false, Action::Dismiss);
    const FaceEnrollmentButton retry = enrollmentButton(QT_TRANSLATE_NOOP("FaceLock", "Réessayer"), "arrow.clockwise", true, Action::Retry);

    switch (status) {
    case EnrollmentStatus::RequestingAccess:
        c.lookKind = QStringLiteral("waiting");
        c.message = enrollmentText(QT_TRANSLATE_NOOP("FaceLock", "Le système demande l'accès à la caméra."));
        c.buttons = {cancel};
        break;
    case EnrollmentStatus::Starting:
        c.lookKind = QStringLiteral("waiting");
        c.message = enrollmentText(QT_TRANSLATE_NOOP("FaceLock", "La caméra démarre…"));
        c.buttons = {cancel};
        break;
    case EnrollmentStatus::Running:
        c.lookKind = QStringLiteral("enrolling");
        c.message = hintMessage(hint);
        c.buttons = {cancel};
        break;
    case EnrollmentStatus::Done:
        c.lookKind = QStringLiteral("success");
        if (isAppearance)
            c.message = enrollmentText(
                QT_TRANSLATE_NOOP("FaceLock", "C'est enregistré. Portez ou retirez vos lunettes pour ajouter l'autre apparence."));
        else
            c.message = lockIsOn ? enrollmentText(kSavedAndOn) : enrollmentText(QT_TRANSLATE_NOOP("FaceLock", "C'est enregistré."));
        // Three endings: without a new profile to name, Finish is the one button; a thin new
        // profile gets the offer and its button; any other new profile gets no button, because the
        // naming row stands in for them. isThin has no effect on an appearance, as hasNewProfile
        // was cleared for it above.
        if (!hasNewProfile) {
            c.buttons = {enrollmentButton(QT_TRANSLATE_NOOP("FaceLock", "Terminé"), "checkmark", true, Action::Finish)};
        } else if (isThin) {
            // Under the naming row, which stays the way to decline: naming the profile ends here.
            c.appearanceOffer = enrollmentText(QT_TRANSLATE_NOOP("FaceLock",
                "Cette capture est un peu mince. Ajoutez une autre apparence (lunettes, autre lumière) pour être mieux reconnu."));
            c.buttons = {enrollmentButton(QT_TRANSLATE_NOOP("FaceLock", "Ajouter une apparence"), "eyeglasses", false,
                Action::AddAppearance)};
        }
        break;
    case EnrollmentStatus::Failed:
        c.lookKind = QStringLiteral("failure");
        c.isFailure = true;
        // Frames refused for the eyes give no angle: the angles are not what to mend.
        c.message = failedForEyes
            ? enrollmentText(QT_TRANSLATE_NOOP("FaceLock",
                  "Vos yeux semblaient fermés sur la plupart des images. Réessayez en les gardant bien ouverts."))
            : enrollmentText(kNotEnoughAngles);
        c.buttons = {retry, dismiss};
        break;
    case EnrollmentStatus::Denied:
        // There is no camera privacy pane to open here: the way to access takes that button's place.
        c.lookKind = QStringLiteral("failure");
        c.isFailure = true;
        c.message = enrollmentText(QT_TRANSLATE_NOOP("FaceLock", "Zarn+ n'a pas accès à la caméra."));
        c.accessAdvice = cameraAccessAdvice();
        c.buttons = {dismiss};
        break;
    case EnrollmentStatus::Unavailable:
        c.lookKind = QStringLiteral("failure");
        c.isFailure = true;
        // The camera's own reason when it gave one (no device, a file that cannot be read, a
        // missing model); the guess about another application only when it did not.
        c.message = cameraProblem.isEmpty()
            ? enrollmentText(QT_TRANSLATE_NOOP("FaceLock", "La caméra n'a pas démarré. Elle est peut-être utilisée par une autre app."))
            : enrollmentText(QT_TRANSLATE_NOOP("FaceLock", "La caméra n'a pas démarré : %1.")).arg(cameraProblem);
        c.buttons = {retry, dismiss};
        break;
    case EnrollmentStatus::NotSaved:
        c.lookKind = QStringLiteral("failure");
        c.isFailure = true;
        c.message = enrollmentText(QT_TRANSLATE_NOOP("FaceLock", "Le visage n'a pas pu être enregistré sur cet ordinateur."));
        c.buttons = {retry, dismiss};
        break;
    }
    return c;
}

QString anglesLine(int covered, int total)
{
    const QLocale locale;
    // Both numbers go into one arg call, which fills the placeholders in a single pass, so a
    // translation may order them freely; 3 and 8 give "Angles : 3 sur 8".
    return enrollmentText(QT_TRANSLATE_NOOP("FaceLock", "Angles : %1 sur %2")).arg(locale.toString(covered), locale.toString(total));
}

} // namespace faceEnrollmentText

// Called by the QML engine, which takes ownership of the object returned; hence no parent and no
// delete here.
FaceEnrollmentText* FaceEnrollmentText::create(QQmlEngine*, QJSEngine*)
{
    // One per engine: it keeps no state.
    return new FaceEnrollmentText;
}

QVariantMap FaceEnrollmentText::content(int status, int hint, bool isAppearance, bool hasNewProfile, bool lockIsOn,
    bool failedForEyes, const QString& cameraProblem, bool isThin) const
{
    // The bounds hold only while NotSaved and Failed are the last values of their enums; a value
    // added after either would be read as 0. As it stands, hint 8 is Failed and hint 9 becomes
    // FindFace.
    const int lastStatus = int(EnrollmentStatus::NotSaved);
    const int lastHint = int(EnrollmentHint::Failed);
    const auto c = faceEnrollmentText::content(
        EnrollmentStatus(status >= 0 && status <= lastStatus ? status : 0),
        EnrollmentHint(hint >= 0 && hint <= lastHint ? hint : 0), isAppearance, hasNewProfile, lockIsOn,
        failedForEyes, cameraProblem, isThin);
    QVariantList buttons;
    for (const FaceEnrollmentButton& button : c.buttons)
        buttons.append(QVariantMap{{QStringLiteral("title"), button.title},
            {QStringLiteral("symbol"), button.symbol}, {QStringLiteral("isProminent"), button.isProminent},
            {QStringLiteral("action"), enrollmentActionName(button.action)}});
    return {{QStringLiteral("lookKind"), c.lookKind}, {QStringLiteral("title"), c.title},
        {QStringLiteral("message"), c.message}, {QStringLiteral("isFailure"), c.isFailure},
        {QStringLiteral("showsGlassesLine"), c.showsGlassesLine},
        {QStringLiteral("showsAngles"), c.showsAngles}, {QStringLiteral("showsNaming"), c.showsNaming},
        {QStringLiteral("buttons"), buttons}, {QStringLiteral("accessAdvice"), c.accessAdvice},
        {QStringLiteral("appearanceOffer"), c.appearanceOffer}};
}

QVariantMap FaceEnrollmentText::anglesParts(int total) const
{
    // The line split round its first number, so the count can roll on its own.
    const QString line = faceEnrollmentText::anglesLine(0, total);
    const QString zero = QLocale().toString(0);
    // With a total of 8 the line "Angles : 0 sur 8" is cut into "Angles : " and " sur 8". The
    // first zero is taken for the count, so the count must precede a total that has a zero of its
    // own, such as 10.
    const qsizetype at = line.indexOf(zero);
    // A translation without the number puts the whole line in before, so no text is lost.
    if (at < 0)
        return {{QStringLiteral("before"), line}, {QStringLiteral("after"), QString()}};
    // The zero's own size is skipped, as some locales' digits take two UTF-16 units.
    return {{QStringLiteral("before"), line.left(at)}, {QStringLiteral("after"), line.mid(at + zero.size())}};
}

// Uses the same default locale as anglesParts, so a count set between the two parts matches the
// total's digits.
QString FaceEnrollmentText::digits(int count) const
{
    return QLocale().toString(count);
}

} // namespace zarn
