/*
 * Draws a session's newest frame as a textured scene graph node. A frame's arrival only stores it,
 * marks it fresh and asks for a repaint; updatePaintNode then converts it and uploads a texture,
 * once per fresh frame. Repaints without a new frame, such as after a resize, reuse the texture
 * and recompute the crop.
 */
#include "facelock/FaceCameraPreview.h"

#include <QQuickWindow>
#include <QSGImageNode>

namespace zarn {

FaceCameraPreview::FaceCameraPreview(QQuickItem* parent) : QQuickItem(parent)
{
    setFlag(ItemHasContents, true);
}

void FaceCameraPreview::setSession(FaceCameraSession* session)
{
    if (m_session == session)
        return;
    disconnect(m_connection);
    m_session = session;
    m_frame = {};
    // With the frame now empty, this makes the next paint delete the node, so the old session's
    // last picture goes.
    m_fresh = true;
    if (session)
        m_connection = connect(session, &FaceCameraSession::frameArrived, this, &FaceCameraPreview::onFrame);
    emit sessionChanged();
    update();
}

void FaceCameraPreview::onFrame(const FaceFrame& frame)
{
    m_frame = frame;
    m_fresh = true;
    update();
}

QImage FaceCameraPreview::previewImage(const QImage& frame)
{
    if (frame.isNull())
        return {};
    return frame.convertToFormat(QImage::Format_Grayscale8).mirrored(true, false).convertToFormat(QImage::Format_RGB32);
}

QImage FaceCameraPreview::currentImage() const { return previewImage(m_frame.toImage()); }

QSGNode* FaceCameraPreview::updatePaintNode(QSGNode* old, UpdatePaintNodeData*)
{
    auto* node = static_cast<QSGImageNode*>(old);
    if (m_fresh) {
        m_fresh = false;
        const QImage image = currentImage();
        if (image.isNull()) {
            delete node;
            return nullptr;
        }
        if (!node) {
            node = window()->createImageNode();
            node->setOwnsTexture(true);
            node->setFiltering(QSGTexture::Linear);
        }
        // The node owns its texture, so setting a new one frees the one before.
        node->setTexture(window()->createTextureFromImage(image));
    }
    if (!node)
        return nullptr;
    // Fill the item, keeping the frame's proportions: the overflow is cut evenly on both sides.
    const QSizeF source = node->texture()->textureSize();
    // The larger ratio covers the item: a 640 × 480 frame in a 100 × 100 item shows 480 × 480
    // source pixels, starting at x = 80.
    const double scale = std::max(width() / source.width(), height() / source.height());
    const QSizeF shown(width() / scale, height() / scale);
    node->setSourceRect(QRectF(QPointF((source.width() - shown.width()) / 2, (source.height() - shown.height()) / 2), shown));
    node->setRect(boundingRect());
    return node;
}

} // namespace zarn
