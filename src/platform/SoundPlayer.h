#pragma once

#include <QString>

#include <memory>

namespace zarn {

// Plays the system's short named sounds ("Glass", "Purr"). Main thread only; playing never waits
// for the sound to end.
class SoundPlayer {
public:
    virtual ~SoundPlayer() = default;

    // Starts the named sound; a name the player does not know plays nothing.
    virtual void play(const QString& name) = 0;
};

// The desktop's sound theme through libcanberra: "Glass" is the freedesktop event "complete",
// "Purr" the event "message". Without a sound server nothing plays, and the first failure is
// logged once.
class CanberraSoundPlayer final : public SoundPlayer {
public:
    CanberraSoundPlayer();
    ~CanberraSoundPlayer() override;

    void play(const QString& name) override;

    // The theme's event behind a name, or an empty text for a name without one.
    static QString eventFor(const QString& name);
    // Whether the last attempt reached a sound server.
    bool lastPlayed() const { return m_lastPlayed; }

    static CanberraSoundPlayer& shared();

private:
    struct Context;
    std::unique_ptr<Context> m_context;
    bool m_loggedFailure = false;
    bool m_lastPlayed = false;
};

} // namespace zarn
