// What a continuous shape paints: the border's gradient seen through the stroke only.
#include "ui/ContinuousShape.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTest>

using namespace zarn;

namespace {
QImage painted(ContinuousRect& shape)
{
    QImage image(int(shape.width()), int(shape.height()), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    shape.paint(&painter);
    return image;
}
} // namespace

class TestShapes : public QObject {
    Q_OBJECT
private slots:
    void borderGradientPaintsTheStrokeOnly()
    {
        ContinuousRect shape;
        shape.setSize(QSizeF(200, 100));
        shape.setRadius(20);
        shape.setBorderWidth(1);
        shape.setBorderColor(Qt::red); // the gradient takes its place
        const VerticalGradient glow{QColor(255, 255, 255, 160), QColor(255, 255, 255, 40)};
        shape.setBorderGradient(glow);
        const QImage image = painted(shape);

        const QColor top = image.pixelColor(100, 0);
        const QColor bottom = image.pixelColor(100, 99);
        QCOMPARE(top.red(), 255);
        QCOMPARE(top.green(), 255);
        QVERIFY2(qAbs(top.alpha() - 160) <= 3, qPrintable(QString::number(top.alpha())));
        QVERIFY2(qAbs(bottom.alpha() - 40) <= 3, qPrintable(QString::number(bottom.alpha())));
        // Halfway down the side the gradient is halfway between its ends.
        QVERIFY(qAbs(image.pixelColor(0, 50).alpha() - 100) <= 4);
        QCOMPARE(image.pixelColor(100, 50).alpha(), 0);
        QCOMPARE(image.pixelColor(100, 2).alpha(), 0);
        // The rounded corner stays outside the stroke.
        QCOMPARE(image.pixelColor(0, 0).alpha(), 0);
    }

    void noBorderWithoutWidth()
    {
        ContinuousRect shape;
        shape.setSize(QSizeF(40, 40));
        shape.setBorderGradient({Qt::white, Qt::white});
        const QImage image = painted(shape);
        QCOMPARE(image.pixelColor(20, 0).alpha(), 0);
    }
};

QTEST_MAIN(TestShapes)
#include "tst_shapes.moc"
