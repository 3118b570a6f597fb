#pragma once

#include <QColor>
#include <QObject>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

namespace zarn {

// The monitor views' colours and the arithmetic their figures do, for QML.
class MonitorStyle : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    // The sparkline, the core bars and the memory under normal pressure.
    Q_PROPERTY(QColor warmWhite READ warmWhite CONSTANT)
    // The memory under warning pressure.
    Q_PROPERTY(QColor amber READ amber CONSTANT)
    // The memory under critical pressure.
    Q_PROPERTY(QColor red READ red CONSTANT)
public:
    using QObject::QObject;

    static QColor warmWhite() { return QColor::fromRgbF(0.96f, 0.94f, 0.90f); }
    static QColor amber() { return QColor::fromRgbF(0.97f, 0.78f, 0.45f); }
    static QColor red() { return QColor::fromRgbF(0.97f, 0.52f, 0.44f); }

    // Amber for a warning (1), red for critical (2), warm white otherwise (normal or none).
    Q_INVOKABLE static QColor memoryColor(int pressure);
    // The whole percent of a share 0…1, or undefined without one.
    Q_INVOKABLE static QVariant percentDigits(const QVariant& fraction);
    // The memory bar's segment widths in a bar `width` wide, from the shares of the total.
    Q_INVOKABLE static QVariantList segmentWidths(const QVariantList& shares, double width);
    // The core bars' spacing, width and fill height.
    Q_INVOKABLE static double coreBarSpacing(int count);
    Q_INVOKABLE static double coreBarWidth(int count, int groupCount, double width);
    Q_INVOKABLE static double coreFillHeight(double load, double height);
};

} // namespace zarn
