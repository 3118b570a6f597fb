#pragma once

#include "facelock/FaceFrameSource.h"

#include <QTimer>

#include <memory>

class QMediaPlayer;
class QVideoSink;

namespace zarn {

// Frames from a file, for a machine without a camera: a video played in a loop, or a still image
// repeated 30 times a second with media times of its own. The file is opened anew at every
// configuration, so a changed file shows at the next start. Media times keep rising across loops.
class FileFrameSource final : public FaceFrameSource {
    Q_OBJECT
public:
    explicit FileFrameSource(const QString& path, QObject* parent = nullptr);
    ~FileFrameSource() override;

    bool configure() override;
    QString problem() const override { return m_problem; }
    bool isRunning() const override { return m_running; }
    void startRunning() override;
    void stopRunning() override;
    void tearDown() override;

    QString path() const { return m_path; }

private:
    void onVideoFrame(const QVideoFrame& frame);
    void emitStill();

    const QString m_path;
    QString m_problem;
    QImage m_still;
    QTimer m_stillTimer;
    double m_stillTime = 0;
    std::unique_ptr<QMediaPlayer> m_player;
    std::unique_ptr<QVideoSink> m_sink;
    double m_loopOffset = 0;   // seconds added to the player's times, raised at each loop
    double m_lastVideoTime = -1;
    bool m_running = false;
    bool m_starting = false;
};

} // namespace zarn
