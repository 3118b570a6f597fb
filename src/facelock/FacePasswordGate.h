#pragma once

#include <QString>

#include <qcoro/qcorotask.h>

namespace zarn {

// The face lock's fallback: the owner of the session proves who they are another way. Answers true
// only when they did; every error and every cancellation answers false.
class FacePasswordGate {
public:
    virtual ~FacePasswordGate() = default;
    virtual QCoro::Task<bool> authenticate(QString reason) = 0;
};

} // namespace zarn
