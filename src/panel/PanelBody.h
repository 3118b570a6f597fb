#pragma once

#include "panel/PanelTypes.h"
#include "ui/ContinuousShape.h"

#include <QPointer>
#include <QQuickItem>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace zarn {

// The panel's body between its collapsed shape (a small bar or the camera housing) and the revealed
// panel: it places and sizes itself and sets the corners, the gradient and the edge light of the
// shape it is drawn with, all from `progress`. The body moves at every frame of a reveal and of a
// dismissal, so this is done here at once rather than by a dozen bindings, each run again by the
// script engine at every frame.
class PanelBody : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    // 0 collapsed, 1 revealed; the motion may overshoot a little.
    Q_PROPERTY(double progress READ progress WRITE setProgress NOTIFY progressChanged)
    // The collapsed shape: {width, height, offsetX, cornerRadius} (SidebarPresentation.collapsedShape).
    Q_PROPERTY(QVariantMap collapsed READ collapsedMap WRITE setCollapsed NOTIFY collapsedChanged)
    // The revealed body's width and height, in points.
    Q_PROPERTY(double openWidth READ openWidth WRITE setOpenWidth NOTIFY openWidthChanged)
    Q_PROPERTY(double openHeight READ openHeight WRITE setOpenHeight NOTIFY openHeightChanged)
    // The size of the area the body is centred in and held against the edge of.
    Q_PROPERTY(QSizeF area READ area WRITE setArea NOTIFY areaChanged)
    // Whether the panel hangs from the top edge (its lower corners round) or stands on the bottom.
    Q_PROPERTY(bool atTop READ atTop WRITE setAtTop NOTIFY atTopChanged)
    // The height of the camera housing the body is joined to, 0 without; a joined body shows no
    // gradient and no edge light.
    Q_PROPERTY(double camera READ camera WRITE setCamera NOTIFY cameraChanged)
    // The shape the body is drawn with; its corners and gradients are set from here.
    Q_PROPERTY(zarn::ContinuousRect* shape READ shape WRITE setShape NOTIFY shapeChanged)
public:
    explicit PanelBody(QQuickItem* parent = nullptr);

    // The body's radius at its rounded corners when revealed.
    static constexpr double kOpenRadius = 20;

    double progress() const { return m_progress; }
    void setProgress(double progress);
    QVariantMap collapsedMap() const;
    void setCollapsed(const QVariantMap& shape);
    double openWidth() const { return m_openWidth; }
    void setOpenWidth(double width);
    double openHeight() const { return m_openHeight; }
    void setOpenHeight(double height);
    QSizeF area() const { return m_area; }
    void setArea(QSizeF area);
    bool atTop() const { return m_atTop; }
    void setAtTop(bool atTop);
    double camera() const { return m_camera; }
    void setCamera(double camera);
    ContinuousRect* shape() const { return m_shape; }
    void setShape(ContinuousRect* shape);

signals:
    void progressChanged();
    void collapsedChanged();
    void openWidthChanged();
    void openHeightChanged();
    void areaChanged();
    void atTopChanged();
    void cameraChanged();
    void shapeChanged();

protected:
    void componentComplete() override;
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;

private:
    void follow();
    // Sets a field the body follows, then tells of the change; nothing when it holds that value.
    template <typename T>
    void take(T& field, const T& value, void (PanelBody::*changed)())
    {
        if (field == value)
            return;
        field = value;
        follow();
        emit(this->*changed)();
    }

    double m_progress = 0;
    CollapsedShape m_collapsed;
    double m_openWidth = 0;
    double m_openHeight = 0;
    QSizeF m_area;
    bool m_atTop = false;
    double m_camera = 0;
    QPointer<ContinuousRect> m_shape;
    // While the body takes its new size and place: where it was before, once it has changed.
    std::optional<QRectF> m_heldFrom;
    bool m_holding = false;
};

} // namespace zarn
