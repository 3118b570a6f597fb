/*
 * Turns a file into a stream of face frames: configure() settles whether the path holds a still
 * image or a video, startRunning() begins delivery, and frames leave through frameArrived. A still
 * is repeated by m_stillTimer through emitStill(); a video goes from the player to its sink and on
 * to onVideoFrame(). startRunning() needs a successful configure() before it, or it answers
 * started(false). For a video, m_starting marks a start still unanswered, so that just one of
 * first frame, player error or missing picture answers it.
 */
#include "facelock/FileFrameSource.h"

#include <QFileInfo>
#include <QImageReader>
#include <QMediaPlayer>
#include <QVideoSink>

namespace zarn {

namespace {
constexpr int kStillInterval = 33; // ms: 30 frames a second
constexpr double kStillStep = 1.0 / 30;
} // namespace

FileFrameSource::FileFrameSource(const QString& path, QObject* parent) : FaceFrameSource(parent), m_path(path)
{
    m_stillTimer.setTimerType(Qt::PreciseTimer);
    m_stillTimer.setInterval(kStillInterval);
    connect(&m_stillTimer, &QTimer::timeout, this, &FileFrameSource::emitStill);
}

FileFrameSource::~FileFrameSource() { tearDown(); }

bool FileFrameSource::configure()
{
    // The old player and its connections go first, so nothing from the previous file can arrive
    // during the new setup.
    tearDown();
    const QFileInfo info(m_path);
    if (m_path.isEmpty() || !info.isFile() || !info.isReadable()) {
        m_problem = QStringLiteral("fichier introuvable : ") + m_path;
        return false;
    }
    // Images are tried first; what the reader does not recognise is left to the media player.
    QImageReader reader(m_path);
    if (reader.canRead()) {
        // Converting a null image gives a null image, so the one test below also catches a failed
        // decode.
        m_still = reader.read().convertToFormat(QImage::Format_RGB32);
        if (m_still.isNull()) {
            m_problem = QStringLiteral("image illisible : ") + m_path;
            return false;
        }
        return true;
    }
    m_player = std::make_unique<QMediaPlayer>();
    m_sink = std::make_unique<QVideoSink>();
    m_player->setVideoSink(m_sink.get());
    m_player->setLoops(QMediaPlayer::Infinite);
    connect(m_sink.get(), &QVideoSink::videoFrameChanged, this, &FileFrameSource::onVideoFrame);
    connect(m_player.get(), &QMediaPlayer::errorOccurred, this, [this](QMediaPlayer::Error error, const QString& text) {
        // After the first frame an error just ends delivery and keeps its text; before it, the
        // error also answers the pending start.
        if (error == QMediaPlayer::NoError)
            return;
        m_problem = text.isEmpty() ? QStringLiteral("vidéo illisible : ") + m_path : text;
        m_running = false;
        if (m_starting) {
            m_starting = false;
            emit started(false);
        }
    });
    // A file that plays but holds no picture would never answer the start.
    connect(m_player.get(), &QMediaPlayer::mediaStatusChanged, this, [this](QMediaPlayer::MediaStatus status) {
        if (!m_starting || !m_player || m_player->hasVideo())
            return;
        if (status == QMediaPlayer::LoadedMedia || status == QMediaPlayer::BufferedMedia
            || status == QMediaPlayer::EndOfMedia) {
            m_problem = QStringLiteral("pas d’image dans : ") + m_path;
            m_starting = false;
            emit started(false);
        }
    });
    m_player->setSource(QUrl::fromLocalFile(info.absoluteFilePath()));
    return true;
}

void FileFrameSource::startRunning()
{
    if (m_running) {
        // Queued, like the other immediate answers here, so started() comes after the caller has
        // returned.
        QMetaObject::invokeMethod(this, [this] { emit started(true); }, Qt::QueuedConnection);
        return;
    }
    if (!m_still.isNull()) {
        m_running = true;
        m_stillTimer.start();
        // m_running is read on delivery: a stop in between turns the answer into false.
        QMetaObject::invokeMethod(this, [this] { emit started(m_running); }, Qt::QueuedConnection);
        return;
    }
    if (!m_player) {
        QMetaObject::invokeMethod(this, [this] { emit started(false); }, Qt::QueuedConnection);
        return;
    }
    // The video counts as running from its first frame.
    m_starting = true;
    m_player->play();
}

void FileFrameSource::stopRunning()
{
    m_running = false;
    m_starting = false;
    m_stillTimer.stop();
    // Pausing keeps the position, so a later start resumes there.
    if (m_player)
        m_player->pause();
}

void FileFrameSource::tearDown()
{
    stopRunning();
    if (m_player) {
        // Disconnected before stop(), whose signals would otherwise reach a half torn down object.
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

void FileFrameSource::emitStill()
{
    if (!m_running)
        return;
    m_stillTime += kStillStep;
    emit frameArrived(FaceFrame{{}, m_still, m_stillTime});
}

void FileFrameSource::onVideoFrame(const QVideoFrame& frame)
{
    if (!frame.isValid())
        return;
    if (m_starting) {
        m_starting = false;
        m_running = true;
        emit started(true);
    }
    if (!m_running)
        return;
    // startTime() is in microseconds: 2500000 becomes 2.5 s.
    double time = frame.startTime() >= 0 ? double(frame.startTime()) / 1e6 : monotonicSeconds();
    // A loop starts the player's times again from zero; ours keep rising.
    if (m_lastVideoTime >= 0 && time + m_loopOffset < m_lastVideoTime)
        m_loopOffset = m_lastVideoTime - time + kStillStep;
    // If the last time was 10.0 and the player restarts at 0, the offset becomes 10.033. It is
    // replaced, not added to, because m_lastVideoTime already contains the earlier offset.
    time += m_loopOffset;
    m_lastVideoTime = time;
    emit frameArrived(FaceFrame{frame, {}, time});
}

} // namespace zarn
