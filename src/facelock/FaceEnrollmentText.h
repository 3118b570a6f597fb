#pragma once

#include "facelock/FaceEnrollmentPlan.h"
#include "facelock/FaceLockController.h"

#include <QObject>
#include <QString>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <vector>

class QQmlEngine;
class QJSEngine;

namespace zarn {

// One button under the enrolment's message, and what it does.
struct FaceEnrollmentButton {
    enum class Action { Cancel, Finish, Retry, Dismiss, AddAppearance };
    QString title;
    QString symbol;
    bool isProminent = false;
    Action action = Action::Cancel;

    bool operator==(const FaceEnrollmentButton&) const = default;
};

// What the enrolment view shows for one state of the enrolment.
struct FaceEnrollmentContent {
    // The glyph's look kind: "waiting", "enrolling", "success" or "failure".
    QString lookKind;
    QString title;
    QString message;
    // The message in the primary colour: the enrolment failed.
    bool isFailure = false;
    // "Portez ou retirez vos lunettes…" above the message.
    bool showsGlassesLine = false;
    // The captured angles' count below the message.
    bool showsAngles = false;
    // The naming row in place of the buttons.
    bool showsNaming = false;
    std::vector<FaceEnrollmentButton> buttons;
    // Where the camera was refused: how to get access to it, in place of a settings button.
    QString accessAdvice;
    // A new profile saved from thin prints: the offer of another appearance, under the message.
    QString appearanceOffer;

    bool operator==(const FaceEnrollmentContent&) const = default;
};

namespace faceEnrollmentText {

// The enrolment's texts and buttons. `isAppearance`: another appearance of a stored profile;
// `hasNewProfile`: the enrolment is done and its new profile is in the store; `lockIsOn`: the
// lock's stored setting now; `failedForEyes`: a failed plan refused its frames mostly for closed
// eyes; `cameraProblem`: why the camera did not start, as it said ("" when it did not); `isThin`:
// the done enrolment's prints are thin, so the new profile is offered another appearance.
FaceEnrollmentContent content(FaceEnrollmentStatuses::Status status, FaceEnrollmentPlan::Hint hint,
    bool isAppearance, bool hasNewProfile, bool lockIsOn, bool failedForEyes = false,
    const QString& cameraProblem = {}, bool isThin = false);

// "Angles : 3 sur 8", with the locale's digits.
QString anglesLine(int covered, int total = 8);

} // namespace faceEnrollmentText

// The same for the views.
class FaceEnrollmentText : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    explicit FaceEnrollmentText(QObject* parent = nullptr)
        : QObject(parent)
    {
    }
    static FaceEnrollmentText* create(QQmlEngine*, QJSEngine*);

    // { lookKind, title, message, isFailure, showsGlassesLine, showsAngles, showsNaming,
    //   buttons: [{ title, symbol, isProminent,
    //               action: "cancel" | "finish" | "retry" | "dismiss" | "addAppearance" }],
    //   accessAdvice, appearanceOffer }. Status and hint as the controller gives them; out of
    // range reads as the first of each.
    Q_INVOKABLE QVariantMap content(int status, int hint, bool isAppearance, bool hasNewProfile, bool lockIsOn,
        bool failedForEyes = false, const QString& cameraProblem = {}, bool isThin = false) const;
    // The parts of the angles line around the count: { before, after } ("Angles : ", " sur 8").
    Q_INVOKABLE QVariantMap anglesParts(int total = 8) const;
    // A count in the locale's digits.
    Q_INVOKABLE QString digits(int count) const;
};

} // namespace zarn
