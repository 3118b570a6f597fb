#include "facelock/FileCapture.h"

#include "facelock/VideoFramePicture.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QImageReader>
#include <QMediaPlayer>
#include <QVideoSink>

namespace zarn {

namespace {
constexpr int kStillInterval = 33; // ms: 30 frames a second
constexpr double kStillStep = 1.0 / 30;

// Why the file gives no frame, with its path.
QString fileText(const char* text, const QString& path) { return QCoreApplication::translate("FaceLock", text).arg(path); }
} // namespace

FileCapture::FileCapture(const QString& path, FaceCaptureReports reports) : m_path(path), m_reports(std::move(reports))
{
    m_stillTimer.setTimerType(Qt::PreciseTimer);
    m_stillTimer.setInterval(kStillInterval);
    connect(&m_stillTimer, &QTimer::timeout, this, &FileCapture::emitStill);
}

FileCapture::~FileCapture() { tearDown(); }

bool FileCapture::configure()
{
    tearDown();
    const QFileInfo info(m_path);
    if (m_path.isEmpty() || !info.isFile() || !info.isReadable()) {
        m_problem = fileText(QT_TRANSLATE_NOOP("FaceLock", "fichier introuvable : %1"), m_path);
        return false;
    }
    QImageReader reader(m_path);
    if (reader.canRead()) {
        m_still = reader.read().convertToFormat(QImage::Format_RGB32);
        if (m_still.isNull()) {
            m_problem = fileText(QT_TRANSLATE_NOOP("FaceLock", "image illisible : %1"), m_path);
            return false;
        }
        return true;
    }
    m_player = std::make_unique<QMediaPlayer>();
    m_sink = std::make_unique<QVideoSink>();
    m_player->setVideoSink(m_sink.get());
    // Played once and started again from its end here, rather than looped by the player: GStreamer's
    // own loop seeks back from inside its end of stream, and on a busy machine that seek was seen to
    // leave the pipeline ended for good, the camera running with no frame to come.
    m_player->setLoops(QMediaPlayer::Once);
    connect(m_sink.get(), &QVideoSink::videoFrameChanged, this, &FileCapture::onVideoFrame);
    connect(m_player.get(), &QMediaPlayer::errorOccurred, this, [this](QMediaPlayer::Error error, const QString& text) {
        if (error == QMediaPlayer::NoError)
            return;
        m_problem = text.isEmpty() ? fileText(QT_TRANSLATE_NOOP("FaceLock", "vidéo illisible : %1"), m_path) : text;
        m_running = false;
        if (m_starting) {
            m_starting = false;
            m_reports.started(false);
        }
    });
    // A file that plays but holds no picture would never answer the start.
    connect(m_player.get(), &QMediaPlayer::mediaStatusChanged, this, [this](QMediaPlayer::MediaStatus status) {
        if (!m_player)
            return;
        if (status == QMediaPlayer::EndOfMedia && m_running) {
            // The next loop: a play from the end starts again at the first frame.
            m_player->play();
            return;
        }
        if (!m_starting || m_player->hasVideo())
            return;
        if (status == QMediaPlayer::LoadedMedia || status == QMediaPlayer::BufferedMedia
            || status == QMediaPlayer::EndOfMedia) {
            m_problem = fileText(QT_TRANSLATE_NOOP("FaceLock", "pas d’image dans : %1"), m_path);
            m_starting = false;
            m_reports.started(false);
        }
    });
    m_player->setSource(QUrl::fromLocalFile(info.absoluteFilePath()));
    return true;
}

void FileCapture::startRunning()
{
    if (m_running) {
        QMetaObject::invokeMethod(this, [this] { m_reports.started(true); }, Qt::QueuedConnection);
        return;
    }
    if (!m_still.isNull()) {
        m_running = true;
        m_stillTimer.start();
        QMetaObject::invokeMethod(this, [this] { m_reports.started(m_running); }, Qt::QueuedConnection);
        return;
    }
    if (!m_player) {
        QMetaObject::invokeMethod(this, [this] { m_reports.started(false); }, Qt::QueuedConnection);
        return;
    }
    // The video counts as running from its first frame.
    m_starting = true;
    m_player->play();
}

void FileCapture::stopRunning()
{
    m_running = false;
    m_starting = false;
    m_stillTimer.stop();
    if (m_player)
        m_player->pause();
}

void FileCapture::tearDown()
{
    stopRunning();
    if (m_player) {
        m_player->disconnect(this);
        m_player->stop();
    }
    if (m_sink)
        m_sink->disconnect(this);
    m_player.reset();
    m_sink.reset();
    m_still = {};
    m_loopOffset = 0;
    m_lastVideoTime = -1;
}

void FileCapture::emitStill()
{
    if (!m_running)
        return;
    m_stillTime += kStillStep;
    m_reports.frameArrived(FaceFrame{{}, m_still, m_stillTime});
}

void FileCapture::onVideoFrame(const QVideoFrame& frame)
{
    if (!frame.isValid())
        return;
    if (m_starting) {
        m_starting = false;
        m_running = true;
        m_reports.started(true);
    }
    if (!m_running)
        return;
    FaceFrame face = VideoFramePicture::faceFrame(frame);
    // A loop starts the player's times again from zero; ours keep rising (a restart may show the
    // last frame's time once more).
    if (m_lastVideoTime >= 0 && face.mediaTime + m_loopOffset <= m_lastVideoTime)
        m_loopOffset = m_lastVideoTime - face.mediaTime + kStillStep;
    face.mediaTime += m_loopOffset;
    m_lastVideoTime = face.mediaTime;
    m_reports.frameArrived(face);
}

} // namespace zarn
