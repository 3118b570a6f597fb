#pragma once

#include "facelock/FaceCameraLibrary.h"

#include <QObject>
#include <QTimer>

#include <memory>

class QMediaPlayer;
class QVideoFrame;
class QVideoSink;

namespace zarn {

// The capture of FileFrameSource: a video played in a loop through Qt Multimedia, or a still image
// repeated 30 times a second with media times of its own. The file is opened anew at every
// configuration; media times keep rising across loops.
class FileCapture final : public QObject, public FaceCapture {
    Q_OBJECT
public:
    FileCapture(const QString& path, FaceCaptureReports reports);
    ~FileCapture() override;

    bool configure() override;
    QString problem() const override { return m_problem; }
    bool isRunning() const override { return m_running; }
    void startRunning() override;
    void stopRunning() override;
    void tearDown() override;

private:
    void onVideoFrame(const QVideoFrame& frame);
    void emitStill();

    const QString m_path;
    const FaceCaptureReports m_reports;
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
