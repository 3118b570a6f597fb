#pragma once

#include "facelock/FaceCamera.h"

#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

namespace zarn {

// The camera's picture for the face glyph: the newest frame of a session, grey and mirrored like
// a looking glass, filling the item (cropped to keep its proportions). Frames are converted only
// when drawn. Removing the item leaves the session running.
class FaceCameraPreview : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    // The session whose frames are shown; null shows nothing.
    Q_PROPERTY(zarn::FaceCameraSession* session READ session WRITE setSession NOTIFY sessionChanged)
public:
    explicit FaceCameraPreview(QQuickItem* parent = nullptr);

    FaceCameraSession* session() const { return m_session; }
    void setSession(FaceCameraSession* session);

    // A frame as the preview draws it: grey, mirrored left to right.
    static QImage previewImage(const QImage& frame);
    // The newest frame, as it will be drawn; null before the first.
    QImage currentImage() const;

signals:
    void sessionChanged();

protected:
    QSGNode* updatePaintNode(QSGNode* old, UpdatePaintNodeData*) override;

private:
    void onFrame(const FaceFrame& frame);

    QPointer<FaceCameraSession> m_session;
    QMetaObject::Connection m_connection;
    FaceFrame m_frame;
    bool m_fresh = false;
};

} // namespace zarn
