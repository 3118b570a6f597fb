#pragma once

#include "platform/SoundPlayer.h"

#include <QStringList>

namespace zarn::test {

// Keeps the name of every sound asked for, in order.
class RecordingSoundPlayer final : public SoundPlayer {
public:
    void play(const QString& name) override { played.append(name); }

    QStringList played;
};

} // namespace zarn::test
