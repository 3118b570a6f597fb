#pragma once

#include "facelock/FaceCamera.h"
#include "facelock/FacePasswordGate.h"

#include <QObject>
#include <QStringList>

#include <qcoro/qcorosignal.h>

#include <functional>
#include <optional>

namespace zarn::test {

// A camera the test scripts: it answers its authorization and access request as told, keeps the
// handlers of the last start, and notes every call in `calls` ("start scan", "start enrolment",
// "stop", "shutdown", "prewarm", "prepare"). A start answers at once when `answerAtStart` holds a
// result; otherwise the test reports it with `reportStart`.
class FakeFaceCamera final : public FaceCapturing {
public:
    FaceCameraAuthorization authorization = FaceCameraAuthorization::Authorized;
    bool grantsAccess = true;
    std::optional<FaceCameraStart> answerAtStart;
    QStringList calls;
    int accessRequests = 0;
    FaceCameraSession session;
    bool running = false;
    // The analyzer's model is still loading.
    bool preparing = false;

    FaceCameraAuthorization authorizationStatus() const override { return authorization; }
    QCoro::Task<bool> requestAccess() override
    {
        ++accessRequests;
        co_return grantsAccess;
    }
    FaceCameraSession* previewSession() const override
    {
        return running ? const_cast<FaceCameraSession*>(&session) : nullptr;
    }
    void prewarm() override { calls << QStringLiteral("prewarm"); }
    void prepareAnalyzer() override { calls << QStringLiteral("prepare"); }
    bool isPreparingAnalyzer() const override { return preparing; }
    void start(bool enrolling, std::function<void(const FaceCameraStart&)> onStart,
               std::function<void(const FaceReading&)> onReading) override
    {
        calls << (enrolling ? QStringLiteral("start enrolment") : QStringLiteral("start scan"));
        m_onStart = std::move(onStart);
        m_onReading = std::move(onReading);
        if (answerAtStart)
            reportStart(*answerAtStart);
    }
    void stop() override
    {
        calls << QStringLiteral("stop");
        running = false;
    }
    void shutdown() override
    {
        calls << QStringLiteral("shutdown");
        running = false;
    }

    // What a start reports, as the real camera does on the main thread (also after a stop: the
    // controller must ignore a report that comes too late).
    void reportStart(const FaceCameraStart& result)
    {
        running = result.has_value();
        if (m_onStart)
            m_onStart(result);
    }
    void read(const FaceReading& reading)
    {
        if (m_onReading)
            m_onReading(reading);
    }
    int count(const QString& call) const { return int(calls.count(call)); }

private:
    std::function<void(const FaceCameraStart&)> m_onStart;
    std::function<void(const FaceReading&)> m_onReading;
};

// A password gate the test answers: every prompt waits until `answer`.
class FakePasswordGate final : public QObject, public FacePasswordGate {
    Q_OBJECT
public:
    QStringList reasons;

    QCoro::Task<bool> authenticate(QString reason) override
    {
        reasons << reason;
        const bool accepted = co_await qCoro(this, &FakePasswordGate::answered);
        co_return accepted;
    }
    void answer(bool accepted) { emit answered(accepted); }

signals:
    void answered(bool accepted);
};

} // namespace zarn::test
