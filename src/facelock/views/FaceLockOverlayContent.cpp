/*
 * Turns a phase of the lock, as QML holds it, into the texts, glyph look, title and buttons of an
 * overlay. The view model reads the loose value into a FaceLockPhase, falls back to the locked
 * phase when that fails, lets faceLockOverlayContent decide what to show, and flattens the result
 * into a map with names in place of enums. Nothing is kept between calls, so the same input and
 * language give the same output. Sizes follow a separate path from the style's name.
 */
#include "facelock/views/FaceLockOverlayContent.h"

#include <QCoreApplication>
#include <QJSValue>
#include <QMetaProperty>

namespace zarn {

namespace {

// Looks the text up at run time in the "FaceLock" context. Callers wrap their literals in
// QT_TRANSLATE_NOOP with the same context, because the extraction tool cannot see through this
// function.
QString overlayText(const char* text)
{
    return QCoreApplication::translate("FaceLock", text);
}

// A name's position is cast straight to FaceLockPhaseKind, so the order here must stay that of the
// enum.
constexpr const char* kPhaseKindNames[] = {"scanning", "success", "failure", "authenticating", "unlocked", "locked"};
// Indexed both ways: a name's position becomes a FaceScanFailure when a phase is read, and the
// reason's number picks the name when content is written. Order and length must match the enum.
constexpr const char* kFailureNames[] = {"noFace", "noMatch", "camera", "cameraDenied", "notEnrolled", "outdated"};

// A kind given by name or by number; none when it is neither.
template<std::size_t N>
std::optional<int> overlayEnumIndex(const QVariant& value, const char* const (&names)[N])
{
    if (!value.isValid() || value.isNull())
        return std::nullopt;
    // Text is compared as a name only, case included: "success" gives 1 among the phase kinds,
    // while "Success" or the text "1" gives none.
    if (value.typeId() == QMetaType::QString) {
        const QString name = value.toString();
        for (std::size_t i = 0; i < N; ++i) {
            if (name == QLatin1String(names[i]))
                return int(i);
        }
        return std::nullopt;
    }
    // The range check matters because callers cast the index to an enum: with six names, 5 is
    // accepted, 6 and -1 are not.
    bool ok = false;
    const int index = value.toInt(&ok);
    if (!ok || index < 0 || index >= int(N))
        return std::nullopt;
    return index;
}

// Brings the shapes a phase can arrive in down to one map of fields. A script object is unwrapped
// first, then anything Qt converts to a map is taken as it is, and a gadget is read through its
// meta-object. A value that fits none of these gives an empty map, which the phase reader then
// rejects for want of a kind.
QVariantMap overlayFieldsOf(const QVariant& value)
{
    if (value.metaType() == QMetaType::fromType<QJSValue>())
        return value.value<QJSValue>().toVariant().toMap();
    if (value.canConvert<QVariantMap>())
        return value.toMap();
    // A value type of the controller: its properties by name.
    QVariantMap fields;
    if (const QMetaObject* meta = value.metaType().metaObject()) {
        for (int i = 0; i < meta->propertyCount(); ++i) {
            const QMetaProperty property = meta->property(i);
            fields.insert(QString::fromLatin1(property.name()), property.readOnGadget(value.constData()));
        }
    }
    return fields;
}

QString failureStatus(FaceScanFailure reason, const QString& cameraProblem)
{
    switch (reason) {
    case FaceScanFailure::NoFace:
        return overlayText(QT_TRANSLATE_NOOP("FaceLock", "Aucun visage détecté."));
    case FaceScanFailure::NoMatch:
        return overlayText(QT_TRANSLATE_NOOP("FaceLock", "Visage non reconnu."));
    case FaceScanFailure::Camera:
        // The colon and the detail appear only when there is a detail, so an empty problem does
        // not leave a sentence ending in nothing.
        return cameraProblem.isEmpty()
            ? overlayText(QT_TRANSLATE_NOOP("FaceLock", "La caméra n'a pas démarré."))
            : overlayText(QT_TRANSLATE_NOOP("FaceLock", "La caméra n'a pas démarré : %1.")).arg(cameraProblem);
    case FaceScanFailure::CameraDenied:
        return overlayText(QT_TRANSLATE_NOOP("FaceLock", "Zarn+ n'a pas accès à la caméra."));
    case FaceScanFailure::NotEnrolled:
        return overlayText(QT_TRANSLATE_NOOP("FaceLock", "Aucun visage enregistré sur cet ordinateur."));
    case FaceScanFailure::Outdated:
        return overlayText(QT_TRANSLATE_NOOP("FaceLock", "Les visages enregistrés ne peuvent plus être reconnus : enregistrez-les à nouveau."));
    }
    return {};
}

// These strings are what QML compares against; renaming one means changing the views as well.
QString buttonsName(FaceLockOverlayButtons buttons)
{
    switch (buttons) {
    case FaceLockOverlayButtons::None:
        return QStringLiteral("none");
    case FaceLockOverlayButtons::RetryAndPassword:
        return QStringLiteral("retryAndPassword");
    case FaceLockOverlayButtons::Password:
        return QStringLiteral("password");
    case FaceLockOverlayButtons::ScanPassword:
        return QStringLiteral("scanPassword");
    }
    return {};
}

} // namespace

// The match is exact and case-sensitive: "Panel" gives none, which metrics() then turns into the
// page style.
std::optional<FaceLockOverlayStyle> faceLockOverlayStyleFromRaw(QStringView raw)
{
    if (raw == u"panel")
        return FaceLockOverlayStyle::Panel;
    if (raw == u"page")
        return FaceLockOverlayStyle::Page;
    if (raw == u"compact")
        return FaceLockOverlayStyle::Compact;
    return std::nullopt;
}

FaceLockOverlayMetrics faceLockOverlayMetrics(FaceLockOverlayStyle style)
{
    switch (style) {
    case FaceLockOverlayStyle::Panel:
        // Filled by position: glyph size, column width, spacing, title size. Reordering the
        // struct's fields would silently swap the sizes.
        return {108, 250, 22, 15};
    case FaceLockOverlayStyle::Page:
        return {92, 240, 22, 15};
    case FaceLockOverlayStyle::Compact:
        return {76, 230, 16, 13.5};
    }
    return {};
}

FaceLockOverlayContent faceLockOverlayContent(const FaceLockPhase& phase, bool offersPasswordDuringScan,
                                              const QString& subject, const QString& heading,
                                              const QString& cameraProblem)
{
    FaceLockOverlayContent content;
    // Set by the Success and Unlocked phases, and read after the switch to choose between the
    // locked and unlocked titles.
    bool unlocked = false;
    switch (phase.kind) {
    case FaceLockPhaseKind::Scanning:
        content.look = FaceGlyphLook::scanning(phase.progress);
        // The first tenth of the progress counts as still searching: 0.05 shows the search text,
        // while 0.1 already shows the verification text.
        content.status = phase.progress < 0.1 ? overlayText(QT_TRANSLATE_NOOP("FaceLock", "Recherche de votre visage…")) : overlayText(QT_TRANSLATE_NOOP("FaceLock", "Vérification…"));
        if (offersPasswordDuringScan)
            content.buttons = FaceLockOverlayButtons::ScanPassword;
        break;
    case FaceLockPhaseKind::Success:
        content.look = FaceGlyphLook::of(FaceGlyphLook::Kind::Success);
        // A success without a profile name, or with an empty one, falls back to the plain unlocked
        // text.
        content.status = phase.profile && !phase.profile->isEmpty()
            ? overlayText(QT_TRANSLATE_NOOP("FaceLock", "Reconnu : %1")).arg(*phase.profile)
            : overlayText(QT_TRANSLATE_NOOP("FaceLock", "Déverrouillé"));
        unlocked = true;
        break;
    case FaceLockPhaseKind::Failure:
        content.look = FaceGlyphLook::of(FaceGlyphLook::Kind::Failure);
        content.status = failureStatus(phase.reason, cameraProblem);
        content.isFailure = true;
        // Retrying cannot help when the camera is refused or no face can be matched.
        content.buttons = phase.reason == FaceScanFailure::CameraDenied || phase.reason == FaceScanFailure::NotEnrolled
                || phase.reason == FaceScanFailure::Outdated
            ? FaceLockOverlayButtons::Password
            : FaceLockOverlayButtons::RetryAndPassword;
        break;
    case FaceLockPhaseKind::Authenticating:
        content.look = FaceGlyphLook::of(FaceGlyphLook::Kind::Password);
        content.status = overlayText(QT_TRANSLATE_NOOP("FaceLock", "Saisissez le mot de passe de votre session."));
        break;
    case FaceLockPhaseKind::Unlocked:
        content.look = FaceGlyphLook::of(FaceGlyphLook::Kind::Resting);
        content.status = overlayText(QT_TRANSLATE_NOOP("FaceLock", "Déverrouillé"));
        unlocked = true;
        break;
    case FaceLockPhaseKind::Locked:
        content.look = FaceGlyphLook::of(FaceGlyphLook::Kind::Waiting);
        content.status = overlayText(QT_TRANSLATE_NOOP("FaceLock", "Regardez l'écran pour déverrouiller."));
        break;
    }
    // For example, with no heading and the subject "Notes", a failure gives "Notes est verrouillé"
    // and a success "Notes est déverrouillé"; with neither text, the application's name stands in.
    if (!heading.isEmpty())
        content.title = heading;
    else if (!subject.isEmpty())
        content.title = (unlocked ? overlayText(QT_TRANSLATE_NOOP("FaceLock", "%1 est déverrouillé"))
                                  : overlayText(QT_TRANSLATE_NOOP("FaceLock", "%1 est verrouillé"))).arg(subject);
    else
        content.title = unlocked ? overlayText(QT_TRANSLATE_NOOP("FaceLock", "Zarn+ est déverrouillé")) : overlayText(QT_TRANSLATE_NOOP("FaceLock", "Zarn+ est verrouillé"));
    return content;
}

std::optional<FaceLockPhase> faceLockPhaseFromVariant(const QVariant& value)
{
    const QVariantMap fields = overlayFieldsOf(value);
    // The kind is the one field every phase needs; the others have defaults to fall back on.
    const std::optional<int> kind = overlayEnumIndex(fields.value(QStringLiteral("kind")), kPhaseKindNames);
    if (!kind)
        return std::nullopt;
    FaceLockPhase phase;
    phase.kind = FaceLockPhaseKind(*kind);
    // A missing progress converts to 0, and values outside the range are pulled in: 1.4 becomes 1.
    phase.progress = std::clamp(fields.value(QStringLiteral("progress")).toDouble(), 0.0, 1.0);
    // A map names it "profile"; the controller's phase, "profileName".
    const QVariant profile = fields.contains(QStringLiteral("profile")) ? fields.value(QStringLiteral("profile"))
                                                                         : fields.value(QStringLiteral("profileName"));
    // An empty name leaves the profile unset, so it is treated the same as no name at all.
    if (profile.isValid() && !profile.isNull() && !profile.toString().isEmpty())
        phase.profile = profile.toString();
    // A failure must say why, since its text and buttons depend on the reason; without a readable
    // one the whole phase is refused. For other kinds a missing reason just leaves the default.
    if (const auto reason = overlayEnumIndex(fields.value(QStringLiteral("reason")), kFailureNames))
        phase.reason = FaceScanFailure(*reason);
    else if (phase.kind == FaceLockPhaseKind::Failure)
        return std::nullopt;
    return phase;
}

QVariantMap FaceLockViewModel::content(const QVariant& phase, bool offersPasswordDuringScan, const QString& subject,
                                       const QString& heading, const QString& cameraProblem) const
{
    // A failure without a readable reason also ends here, and so shows the waiting glyph and the
    // locked status, with no buttons.
    const FaceLockPhase read = faceLockPhaseFromVariant(phase).value_or(FaceLockPhase::locked());
    const FaceLockOverlayContent c = faceLockOverlayContent(read, offersPasswordDuringScan, subject, heading, cameraProblem);
    // The failure name is written only for a failure, because the reason of any other phase may be
    // just its default.
    return {
        {QStringLiteral("look"), c.look.toVariant()},
        {QStringLiteral("status"), c.status},
        {QStringLiteral("title"), c.title},
        {QStringLiteral("isFailure"), c.isFailure},
        {QStringLiteral("failure"), c.isFailure ? QString::fromLatin1(kFailureNames[int(read.reason)]) : QString()},
        {QStringLiteral("buttons"), buttonsName(c.buttons)},
    };
}

QVariantMap FaceLockViewModel::metrics(const QString& style) const
{
    const FaceLockOverlayMetrics m =
        faceLockOverlayMetrics(faceLockOverlayStyleFromRaw(style).value_or(FaceLockOverlayStyle::Page));
    return {
        {QStringLiteral("glyphSize"), m.glyphSize},
        {QStringLiteral("columnWidth"), m.columnWidth},
        {QStringLiteral("spacing"), m.spacing},
        {QStringLiteral("titleSize"), m.titleSize},
    };
}

} // namespace zarn
