#pragma once

#include "ui/MotionProfile.h"

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

namespace zarn {

class ReduceMotionSource;

// The motion profile every view reads: the standard one, or the reduced one while the desktop asks
// for reduced motion. It follows the setting live, so every view swaps at its next update.
class MotionEnvironment : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(Motion)
    QML_SINGLETON
    // Whether the desktop asks for reduced motion.
    Q_PROPERTY(bool reduceMotion READ reduceMotion NOTIFY profileChanged)
    // The named motions of the current profile.
    Q_PROPERTY(zarn::MotionCurve reveal READ reveal NOTIFY profileChanged)
    Q_PROPERTY(zarn::MotionCurve dismiss READ dismiss NOTIFY profileChanged)
    Q_PROPERTY(zarn::MotionCurve content READ content NOTIFY profileChanged)
    Q_PROPERTY(zarn::MotionCurve unveil READ unveil NOTIFY profileChanged)
    Q_PROPERTY(zarn::MotionCurve hover READ hover NOTIFY profileChanged)
    Q_PROPERTY(zarn::MotionCurve notch READ notch NOTIFY profileChanged)
    Q_PROPERTY(zarn::MotionCurve toggle READ toggle NOTIFY profileChanged)
    Q_PROPERTY(zarn::MotionCurve expand READ expand NOTIFY profileChanged)
    Q_PROPERTY(zarn::MotionCurve pop READ pop NOTIFY profileChanged)
    Q_PROPERTY(zarn::MotionCurve tick READ tick NOTIFY profileChanged)
    // False: fade instead of moving content.
    Q_PROPERTY(bool usesTranslation READ usesTranslation NOTIFY profileChanged)
public:
    // The process-wide environment. Until a source is set it reads the desktop's setting.
    static MotionEnvironment& instance();
    static MotionEnvironment* create(QQmlEngine*, QJSEngine*);

    // Replaces where the setting comes from (tests hand in a FixedReduceMotion). Not owned.
    void setSource(ReduceMotionSource* source);

    bool reduceMotion() const;
    const MotionProfile& profile() const;
    MotionCurve reveal() const { return profile().reveal; }
    MotionCurve dismiss() const { return profile().dismiss; }
    MotionCurve content() const { return profile().content; }
    MotionCurve unveil() const { return profile().unveil; }
    MotionCurve hover() const { return profile().hover; }
    MotionCurve notch() const { return profile().notch; }
    MotionCurve toggle() const { return profile().toggle; }
    MotionCurve expand() const { return profile().expand; }
    MotionCurve pop() const { return profile().pop; }
    MotionCurve tick() const { return profile().tick; }
    bool usesTranslation() const { return profile().usesTranslation; }

signals:
    void profileChanged();

private:
    MotionEnvironment();
    void ensureSource() const;
    mutable QPointer<ReduceMotionSource> m_source;
    mutable bool m_reduced = false;
};

} // namespace zarn
