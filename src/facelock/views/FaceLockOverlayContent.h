#pragma once

#include "facelock/FaceLockMachine.h"
#include "facelock/views/FaceGlyph.h"

#include <QObject>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace zarn {

// Where a lock overlay stands: over the whole panel, over one page, or over the settings page.
enum class FaceLockOverlayStyle { Panel, Page, Compact };
std::optional<FaceLockOverlayStyle> faceLockOverlayStyleFromRaw(QStringView raw);

// The sizes of a style, in points.
struct FaceLockOverlayMetrics {
    double glyphSize = 0;
    double columnWidth = 0;
    double spacing = 0;
    double titleSize = 0;
    bool operator==(const FaceLockOverlayMetrics&) const = default;
};
FaceLockOverlayMetrics faceLockOverlayMetrics(FaceLockOverlayStyle style);

// The buttons under the status line: retry and password (a retryable failure), the password alone
// and prominent (a failure retrying cannot mend), the password offered during a scan, or none.
enum class FaceLockOverlayButtons { None, RetryAndPassword, Password, ScanPassword };

// What an overlay shows for one phase of the lock.
struct FaceLockOverlayContent {
    FaceGlyphLook look;
    QString status;
    QString title;
    bool isFailure = false;
    FaceLockOverlayButtons buttons = FaceLockOverlayButtons::None;
    bool operator==(const FaceLockOverlayContent&) const = default;
};

// `heading` replaces the title in every phase; otherwise `subject` (a module's title) or the
// application's name is said locked or unlocked. `cameraProblem`: why the camera did not start, as
// it said, shown with a camera failure. Empty texts count as absent.
FaceLockOverlayContent faceLockOverlayContent(const FaceLockPhase& phase, bool offersPasswordDuringScan,
                                              const QString& subject = {}, const QString& heading = {},
                                              const QString& cameraProblem = {});

// The phase as a controller hands it to QML: a map or a value type with `kind` ("scanning"…, or the
// kind's number), `progress`, `profile` and `reason` ("noMatch"…, or its number). None when the
// value holds no phase.
std::optional<FaceLockPhase> faceLockPhaseFromVariant(const QVariant& value);

// A veil's face takes its tall form from this height up, in points.
inline constexpr double kFaceLockVeilTallHeight = 47;
inline bool faceLockVeilIsTall(double height) { return height >= kFaceLockVeilTallHeight; }

// The lock views' arithmetic and texts, for QML.
class FaceLockViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    using QObject::QObject;

    // { look, status, title, isFailure, failure ("" or the reason's name), buttons ("none",
    // "retryAndPassword", "password", "scanPassword") } for a controller's phase; a phase that
    // cannot be read shows as locked. `cameraProblem`: the controller's scanCameraProblem.
    Q_INVOKABLE QVariantMap content(const QVariant& phase, bool offersPasswordDuringScan, const QString& subject,
                                    const QString& heading, const QString& cameraProblem = {}) const;
    // { glyphSize, columnWidth, spacing, titleSize } of "panel", "page" or "compact" (anything else
    // reads as "page").
    Q_INVOKABLE QVariantMap metrics(const QString& style) const;
    Q_INVOKABLE bool veilIsTall(double height) const { return faceLockVeilIsTall(height); }
};

} // namespace zarn
