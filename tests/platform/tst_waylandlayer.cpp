// The Wayland layer against a headless sway of the test's own, this process being a Wayland client
// of it as the application is: a layer surface shows its picture at its place on the output and
// goes with hide(); the strip over a trigger band reports the pointer reaching it, the mouse still
// pushing once the pointer is pinned against the edge, and the pointer leaving it; the clipboard
// through the compositor's data control sees and reads other clients' copies and serves its own.
#include "platform/Screens.h"
#include "platform/wayland/WaylandConnection.h"
#include "platform/wayland/WaylandLayerSurface.h"
#include "platform/wayland/WaylandPasteboard.h"
#include "platform/wayland/WaylandPointerMonitor.h"
#include "support/HeadlessSway.h"
#include "support/PrivateSession.h"

#include <QGuiApplication>
#include <QPainter>
#include <QProcess>
#include <QScopeGuard>
#include <QScreen>
#include <QTest>

#include <cmath>
#include <numeric>
#include <memory>

using namespace zarn;
using namespace zarn::test;

namespace {
// Made before the application, so that Qt's own platform is this compositor too.
HeadlessSway* sway = nullptr;
} // namespace

class TestWaylandLayer : public QObject {
    Q_OBJECT
    std::unique_ptr<WaylandConnection> m_connection;

    QRgb colourAt(QPoint point) const
    {
        const QImage picture = sway->picture();
        return picture.isNull() ? 0 : picture.pixel(point);
    }

private slots:
    void initTestCase()
    {
        QVERIFY2(sway->isValid(), qPrintable(sway->errorString()));
        QString problem;
        m_connection = WaylandConnection::open(&problem);
        QVERIFY2(m_connection, qPrintable(problem));
        QVERIFY(m_connection->layerShell());
        QVERIFY(m_connection->hasRelativePointer());
        QCOMPARE(WaylandConnection::offersLayerShell(), std::optional<bool>(true));
        // Qt's screen and the compositor's output are one, by name.
        QVERIFY(QGuiApplication::primaryScreen());
        QVERIFY(m_connection->output(QGuiApplication::primaryScreen()->name()));
    }

    void aSurfaceShowsAtItsPlaceUntilHidden()
    {
        const QSize output = sway->size();
        const QRect rect(output.width() / 2 - 100, output.height() - 100, 200, 100);
        WaylandLayerSurface surface(*m_connection, QStringLiteral("zarnplus-test"));
        surface.place(rect);
        QImage red(rect.size(), QImage::Format_ARGB32_Premultiplied);
        red.fill(Qt::red);
        surface.present(red);
        const QPoint inside = rect.center();
        const QPoint above(rect.center().x(), rect.top() - 20);
        QTRY_COMPARE(colourAt(inside), qRgb(255, 0, 0));
        QVERIFY(colourAt(above) != qRgb(255, 0, 0));
        surface.hide();
        QTRY_VERIFY(colourAt(inside) != qRgb(255, 0, 0));
    }

    // A picture shown faded, as the panel is while it fades out, is faded on its way into the
    // compositor's copy: the output shows what the same picture faded beforehand shows, partly
    // transparent pixels and a picture in another format included. Beside it on the output, a
    // second surface shows the picture faded beforehand, as the panel's window once made it.
    void aFadedPictureShowsAsThePictureFadedBeforehand_data()
    {
        QTest::addColumn<double>("opacity");
        QTest::addColumn<int>("format");
        QTest::newRow("opaque") << 1.0 << int(QImage::Format_ARGB32_Premultiplied);
        QTest::newRow("fading") << 0.6 << int(QImage::Format_ARGB32_Premultiplied);
        QTest::newRow("nearly gone") << 0.1 << int(QImage::Format_ARGB32_Premultiplied);
        QTest::newRow("fading, not premultiplied") << 0.6 << int(QImage::Format_ARGB32);
    }

    void aFadedPictureShowsAsThePictureFadedBeforehand()
    {
        QFETCH(double, opacity);
        QFETCH(int, format);
        const QSize output = sway->size();
        QVERIFY(sway->pointerTo({output.width() - 10, output.height() / 2}));
        // Every hue across, from opaque at the top to nearly transparent at the bottom.
        QImage picture(160, 120, QImage::Format_ARGB32);
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                picture.setPixelColor(x, y, QColor::fromHsv(x * 359 / picture.width(), 200, 230, 255 - 2 * y));
        picture = picture.convertToFormat(QImage::Format(format));
        QImage faded(picture.size(), QImage::Format_ARGB32_Premultiplied);
        faded.fill(Qt::transparent);
        {
            QPainter painter(&faded);
            painter.setOpacity(opacity);
            painter.drawImage(0, 0, picture);
        }

        const QRect before(QPoint(40, 40), picture.size());
        const QRect on(QPoint(240, 40), picture.size());
        WaylandLayerSurface beforehand(*m_connection, QStringLiteral("zarnplus-test"));
        WaylandLayerSurface onTheWay(*m_connection, QStringLiteral("zarnplus-test"));
        beforehand.place(before);
        onTheWay.place(on);
        beforehand.present(faded);
        onTheWay.present(picture, opacity);
        QImage shown;
        const auto drawn = [&shown](const QRect& rect) {
            const QRgb desktop = shown.pixel(0, 0);
            for (int y = rect.top(); y <= rect.bottom(); ++y)
                if (shown.pixel(rect.left(), y) != desktop)
                    return true;
            return false;
        };
        QTRY_VERIFY((shown = sway->picture(), !shown.isNull() && drawn(before) && drawn(on)));
        QCOMPARE(shown.copy(on), shown.copy(before));
    }

    // The pointer reaches the band, then the mouse keeps pushing down though the pointer can't move
    // further: the strip still reports the movement, which is what the push is made of.
    void theStripSeesThePushPastTheEdge()
    {
        const QSize output = sway->size();
        const QRectF main = QGuiApplication::primaryScreen()->geometry();
        const QRectF band(output.width() / 2 - 100, 0, 200, 6); // y-up: at the bottom edge
        WaylandPointerMonitor monitor(*m_connection, [band] { return QList<QRectF>{band}; }, [main] { return main; });
        QList<PointerEvent> events;
        monitor.start(PointerEventMask(0xff), [&events](const PointerEvent& event) { events << event; });
        QTRY_COMPARE(monitor.strips().size(), 1);
        QCOMPARE(monitor.strips().first(), QRect(output.width() / 2 - 100, output.height() - 6, 200, 6));
        // Mapped once the compositor has its picture.
        QTest::qWait(200);

        QVERIFY(sway->pointerTo({output.width() / 2, output.height() - 3}));
        QTRY_VERIFY(!events.isEmpty());
        QVERIFY(events.last().location);
        QVERIFY(band.contains(*events.last().location));
        events.clear();
        for (int i = 0; i < 4; ++i)
            QVERIFY(sway->pointerMoveBy({0, 4}));
        double pushed = 0;
        QTRY_VERIFY((pushed = std::accumulate(events.begin(), events.end(), 0.0, [](double sum, const PointerEvent& e) {
                         return sum + std::abs(e.deltaY);
                     })) >= 15);
        QVERIFY(band.contains(*monitor.location()));

        // A jump far from the band: nobody tells where the pointer went, and it counts as nowhere
        // near the band. It used to count as 24 px past the side nearest, inside the panel there.
        events.clear();
        QVERIFY(sway->pointerTo({output.width() / 2, output.height() / 2}));
        QTRY_VERIFY(!events.isEmpty());
        QVERIFY(!band.contains(*events.last().location));
        QVERIFY(!main.contains(*events.last().location));
        QVERIFY(!monitor.location());

        // Out of the band in one move of 20 px: judged where it goes, never a push in the band.
        QVERIFY(sway->pointerTo({output.width() / 2, output.height() - 3}));
        QTRY_VERIFY(monitor.location() && band.contains(*monitor.location()));
        events.clear();
        QVERIFY(sway->pointerMoveBy({0, -20}));
        QTRY_VERIFY(!events.isEmpty());
        for (const PointerEvent& event : std::as_const(events))
            QVERIFY2(!band.contains(*event.location) || event.deltaY == 0,
                     qPrintable(QStringLiteral("a move of %1 px judged in the band").arg(event.deltaY)));
        QVERIFY(!band.contains(*monitor.location()));
        monitor.stop();
        QVERIFY(monitor.strips().isEmpty());
    }

    // The mouse unplugged and plugged in again (a docking station, a KVM switch): the strip sees
    // the new one. The old pointer used to be kept, and nothing was seen again until a restart.
    void theStripSeesAPointerThatCameBack()
    {
        const QSize output = sway->size();
        const QRectF main = QGuiApplication::primaryScreen()->geometry();
        const QRectF band(output.width() / 2 - 100, 0, 200, 6);
        WaylandPointerMonitor monitor(*m_connection, [band] { return QList<QRectF>{band}; }, [main] { return main; });
        QList<PointerEvent> events;
        monitor.start(PointerEventMask(0xff), [&events](const PointerEvent& event) { events << event; });
        QTRY_COMPARE(monitor.strips().size(), 1);
        QTest::qWait(200);
        QVERIFY(sway->pointerTo({output.width() / 2, output.height() - 3}));
        QTRY_VERIFY(monitor.location() && band.contains(*monitor.location()));

        QVERIFY(sway->removePointer());
        QVERIFY(m_connection->roundTrip());
        QTRY_VERIFY(!monitor.location());
        QVERIFY(sway->pointerMoveBy({0, 0}));
        events.clear();
        QVERIFY(sway->pointerTo({output.width() / 2, output.height() / 2}));
        QVERIFY(sway->pointerTo({output.width() / 2, output.height() - 3}));
        QTRY_VERIFY(monitor.location() && band.contains(*monitor.location()));
        events.clear();
        for (int i = 0; i < 4; ++i)
            QVERIFY(sway->pointerMoveBy({0, 4}));
        QTRY_VERIFY(std::accumulate(events.begin(), events.end(), 0.0,
                                    [](double sum, const PointerEvent& e) { return sum + std::abs(e.deltaY); })
                    >= 15);
        monitor.stop();
    }

    // Another client copies while this one has no keyboard focus at all: the data control reports
    // the new selection, and its text is read whole, or flagged too long past the limit.
    void anotherClientsCopyIsSeenAndRead_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("limit");
        QTest::addColumn<bool>("tooLong");
        QTest::newRow("short") << QStringLiteral("Copié ailleurs, façon Wayland") << 100 << false;
        QTest::newRow("past the limit") << QString(5000, u'x') << 1000 << true;
    }
    void anotherClientsCopyIsSeenAndRead()
    {
        QFETCH(QString, text);
        QFETCH(int, limit);
        QFETCH(bool, tooLong);
        WaylandPasteboard pasteboard(*m_connection);
        // The selection as it stands comes first.
        QVERIFY(m_connection->roundTrip());
        const qint64 before = pasteboard.changeCount();
        QProcess copy;
        copy.setProcessEnvironment(sway->clientEnvironment());
        copy.start(QStringLiteral("wl-copy"), {QStringLiteral("--foreground"), text});
        QVERIFY2(copy.waitForStarted(5000), qPrintable(copy.errorString()));
        const auto guard = qScopeGuard([&copy] { stopProcess(copy); });
        QTRY_VERIFY(pasteboard.changeCount() > before);
        QTRY_VERIFY(pasteboard.types().contains(QStringLiteral("text/plain;charset=utf-8")));
        std::optional<PasteboardContent> read;
        pasteboard.read(limit, {}, this, [&read](PasteboardContent content) { read = content; });
        QTRY_VERIFY(read.has_value());
        QCOMPARE(read->tooLong, tooLong);
        QCOMPARE(read->text, tooLong ? std::nullopt : std::optional<QString>(text));
    }

    // What was on the clipboard before the watch began is no copy: only what comes after counts.
    void theSelectionBeforeTheWatchIsNoChange()
    {
        QProcess copy;
        copy.setProcessEnvironment(sway->clientEnvironment());
        copy.start(QStringLiteral("wl-copy"), {QStringLiteral("--foreground"), QStringLiteral("déjà là")});
        QVERIFY2(copy.waitForStarted(5000), qPrintable(copy.errorString()));
        const auto guard = qScopeGuard([&copy] { stopProcess(copy); });
        // Once another client reads it, it is the selection.
        QTRY_COMPARE(pasted(), QByteArray("déjà là"));
        WaylandPasteboard pasteboard(*m_connection);
        QCOMPARE(pasteboard.changeCount(), 0);
        QVERIFY(m_connection->roundTrip());
        QCOMPARE(pasteboard.changeCount(), 0);
        QCOMPARE(pasteboard.string(), std::optional<QString>(QStringLiteral("déjà là")));
        pasteboard.writeString(QStringLiteral("après"));
        QTRY_COMPARE(pasteboard.changeCount(), 1);
    }

    // What this client copies reaches the others.
    void aCopyOfOursReachesOtherClients()
    {
        WaylandPasteboard pasteboard(*m_connection);
        const QString text = QStringLiteral("Depuis Zarn+ — ünïcödé");
        pasteboard.writeString(text);
        QTRY_VERIFY(pasteboard.changeCount() > 0);
        QCOMPARE(pasteboard.string(), std::optional<QString>(text));
        QProcess paste;
        paste.setProcessEnvironment(sway->clientEnvironment());
        paste.start(QStringLiteral("wl-paste"), {QStringLiteral("--no-newline")});
        // The other client reads while this one answers it.
        QTRY_VERIFY_WITH_TIMEOUT(paste.state() == QProcess::NotRunning, 10000);
        QCOMPARE(QString::fromUtf8(paste.readAllStandardOutput()), text);
    }

    // A copy far longer than a pipe holds reaches a reader whole, as it reads, with the event loop
    // free meanwhile. It used to stop at the pipe's 64 KiB, perhaps inside a character.
    void aLongCopyOfOursReachesOtherClientsWhole()
    {
        WaylandPasteboard pasteboard(*m_connection);
        const QString text(60000, u'é');
        pasteboard.writeString(text);
        QTRY_VERIFY(pasteboard.changeCount() > 0);
        const QByteArray read = pasted();
        QCOMPARE(read.size(), 120000);
        QVERIFY(read == text.toUtf8());

        // A reader that leaves early loses its own copy, and this process lives on: a closed pipe
        // raises SIGPIPE, which ends a process by default. The next reader gets the whole copy.
        WaylandPasteboard leaving(*m_connection);
        std::optional<PasteboardContent> cut;
        leaving.read(100, {}, this, [&cut](PasteboardContent content) { cut = content; });
        QTRY_VERIFY(cut.has_value());
        QVERIFY(cut->tooLong);
        QTest::qWait(200);
        QCOMPARE(pasted(), text.toUtf8());
    }

private:
    // What another client pastes, its reading done while this one answers it.
    QByteArray pasted()
    {
        QProcess paste;
        paste.setProcessEnvironment(sway->clientEnvironment());
        paste.start(QStringLiteral("wl-paste"), {QStringLiteral("--no-newline")});
        if (!QTest::qWaitFor([&paste] { return paste.state() == QProcess::NotRunning; }, 10000)) {
            stopProcess(paste);
            return {};
        }
        return paste.readAllStandardOutput();
    }
};

int main(int argc, char** argv)
{
    HeadlessSway compositor;
    sway = &compositor;
    if (compositor.isValid()) {
        qputenv("WAYLAND_DISPLAY", compositor.waylandDisplay().toUtf8());
        qputenv("QT_QPA_PLATFORM", "wayland");
        qunsetenv("DISPLAY");
    }
    QGuiApplication application(argc, argv);
    TestWaylandLayer test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_waylandlayer.moc"
