/*
 * Keeps the shown music state in step with one chosen player. The poll loop, the bridge's change
 * signals and the commands lead into refresh(), whose result process() turns into state, position,
 * cover and progress. Commands show their effect before the player confirms it, and for playback
 * and volume a hold keeps that value over reads that still carry the old one. Between reads the
 * tick loop moves the position on. The coroutines check a QPointer to the controller after
 * waiting, and where needed a token, source or cover key, because these may have changed
 * meanwhile.
 */
#include "modules/music/MusicController.h"

#include "modules/music/CoverDownload.h"

#include "platform/Defaults.h"
#include "platform/Logging.h"

#include <QBuffer>
#include <QImageReader>
#include <QNetworkAccessManager>
#include <QtConcurrent/QtConcurrentRun>

#include <qcoro/qcorofuture.h>

#include <algorithm>
#include <cmath>

namespace zarn {

// Nothing is read yet: polling begins with start(), and the bridge's change signals are followed
// from observePlayers() on.
MusicController::MusicController(Dependencies d, QObject* parent)
    : QObject(parent)
    , m_clock(d.clock)
    , m_defaults(d.defaults)
    , m_bridge(std::move(d.bridge))
    , m_network(d.network)
    , m_source(musicSource::preferred(d.defaults, d.spotifyInstalled))
{
    connect(m_bridge.get(), &MusicBridge::playerNameChanged, this, &MusicController::sourceNameChanged);
}

// Every loop, load and pending read ends here: their tokens are cancelled before anything else
// goes, and each task checks that the controller lives before it touches it again.
MusicController::~MusicController()
{
    m_poll.reset();
    m_tick.reset();
    m_artworkLoad.reset();
    m_lifetime.cancel();
}

// The poll loop's sleep between two reads. In the foreground it is 900 ms whatever the playback;
// otherwise 30 s while playing and 300 s when not, with change signals bringing news sooner once
// observePlayers() has connected them.
Duration MusicController::pace(Cadence cadence, MusicPlayback playback)
{
    if (cadence == Cadence::Foreground)
        return 900ms;
    return playback == MusicPlayback::Playing ? 30s : 300s;
}

double MusicController::progress() const
{
    // Both tests are written as "not above 0" so that NaN ends here too, and this one also keeps
    // the division from a zero duration. 90 s of 180 s gives 0.5, and a position past the end
    // gives 1.
    if (!(m_state.duration > 0))
        return 0;
    const double fraction = m_displayPosition / m_state.duration;
    if (!(fraction > 0))
        return 0;
    return std::min(fraction, 1.0);
}

void MusicController::setScrubbing(bool scrubbing)
{
    if (scrubbing == m_isScrubbing)
        return;
    // Changed before the refresh below, since process() writes the display position only while
    // this is false.
    m_isScrubbing = scrubbing;
    emit isScrubbingChanged();
    // The display follows the player's real position again.
    if (!scrubbing)
        refresh();
}

// MARK: polling

void MusicController::start(Cadence cadence)
{
    // A repeated call with the same cadence leaves the running loop and its current sleep alone.
    if (m_poll && m_cadence == cadence)
        return;
    stopPolling();
    m_cadence = cadence;
    // The loop sleeps before its first read, so without this one an ambient start could show old
    // state for up to 300 s.
    refresh();
    schedulePolling();
    if (cadence == Cadence::Foreground) {
        m_tick = std::make_unique<CancelSource>();
        tickLoop(m_tick->token());
    }
}

void MusicController::rest()
{
    // While conserving, the cadence is only noted, for setConserving(false) to start with later.
    if (m_isConserving) {
        stopPolling();
        m_cadence = Cadence::Ambient;
        return;
    }
    start(Cadence::Ambient);
}

void MusicController::setConserving(bool conserving)
{
    // Conserving ends the two loops but leaves the observer connected, so a player's change signal
    // still causes a read. Leaving it starts polling at the cadence last noted, unless a loop is
    // already running.
    m_isConserving = conserving;
    if (conserving)
        stopPolling();
    else if (!m_poll)
        start(m_cadence);
}

void MusicController::observePlayers()
{
    // A second connection would call playerDidChange() twice for one signal.
    if (m_observer)
        return;
    m_observer = connect(m_bridge.get(), &MusicBridge::playerDidChange, this, &MusicController::playerDidChange);
}

void MusicController::shutDown()
{
    stopPolling();
    m_artworkLoad.reset();
    disconnect(m_observer);
    // Emptying the handle lets observePlayers() connect again, as it returns early while one is
    // set.
    m_observer = {};
}

void MusicController::playerDidChange(MusicSource source)
{
    if (source != m_source)
        return;
    refresh();
}

void MusicController::stopPolling()
{
    m_poll.reset();
    m_tick.reset();
    m_loopPace.reset();
}

void MusicController::schedulePolling()
{
    // Replacing the source cancels the loop it guarded.
    m_poll = std::make_unique<CancelSource>();
    m_loopPace = pace(m_cadence, m_state.playback);
    pollLoop(m_cadence, m_poll->token());
}

// Cuts a sleep short when the new playback calls for a shorter one: a loop in a 300 s sleep for a
// paused player is replaced by one of 30 s once a read finds it playing. The opposite change needs
// no restart, as the loop takes the longer pace after its current sleep. When the read came from
// the loop itself, its token is cancelled here and it ends at its next check.
void MusicController::repaceIfSooner()
{
    if (!m_poll || !m_loopPace)
        return;
    if (pace(m_cadence, m_state.playback) < *m_loopPace)
        schedulePolling();
}

QCoro::Task<> MusicController::pollLoop(Cadence cadence, CancelToken token)
{
    QPointer<MusicController> self(this);
    while (!token.isCancelled()) {
        // Chosen anew each round from the latest playback, while the cadence stays the one this
        // loop was started with.
        const Duration sleep = pace(cadence, m_state.playback);
        m_loopPace = sleep;
        auto sleeping = m_clock.sleep(sleep, token, sleep / 10);
        co_await sleeping;
        // The token is the coroutine's own copy, so it can be asked even after the controller is
        // gone; members may be touched only once both tests have passed.
        if (token.isCancelled() || !self)
            co_return;
        auto reading = refresh(token);
        co_await reading;
        if (!self)
            co_return;
    }
}

QCoro::Task<> MusicController::tickLoop(CancelToken token)
{
    QPointer<MusicController> self(this);
    while (!token.isCancelled()) {
        auto sleeping = m_clock.sleep(kTick, token);
        co_await sleeping;
        if (token.isCancelled() || !self)
            co_return;
        advance(kTick);
    }
}

// One read runs at a time. A call during it sets m_pollAgain and returns at once, so awaiting such
// a call does not mean that a read has finished. Three calls during one read lead to one further
// read, not three.
QCoro::Task<> MusicController::refresh(CancelToken token)
{
    if (m_isPolling) {
        m_pollAgain = true;
        co_return;
    }
    m_isPolling = true;
    m_pollAgain = false;
    QPointer<MusicController> self(this);
    for (;;) {
        // Kept for this pass, as selectSource() may change m_source during the read. Its own
        // refresh() then sets m_pollAgain, so the old player's result is thrown away below and the
        // next pass reads the new player.
        const MusicSource source = m_source;
        auto reading = m_bridge->readState(source);
        const std::optional<MusicState> result = co_await reading;
        if (!self)
            co_return;
        if (token.isCancelled()) {
            // Cleared first, or the refresh() below would only set m_pollAgain and return.
            m_isPolling = false;
            // A request that came during this read is not lost with it: it gets a read of its own
            // rather than waiting for the next pass, which may be minutes away.
            if (m_pollAgain)
                refresh();
            co_return;
        }
        // A request that came during the read may have seen a change the read missed.
        if (!m_pollAgain) {
            process(result);
            // Once the limit is reached, each further failure asks for the presence again until a
            // read succeeds.
            if (!result && m_failedReads >= kMaxFailedReads) {
                auto resetting = resetAfterFailures(source);
                co_await resetting;
                if (!self)
                    co_return;
            }
        }
        // Tested a second time because a request may also come from a handler of the signals that
        // process() emits, or while the presence is awaited.
        if (!m_pollAgain)
            break;
        m_pollAgain = false;
    }
    m_isPolling = false;
}

void MusicController::process(const std::optional<MusicState>& reading)
{
    setLoading(false);
    if (!reading) {
        // A failed read leaves the last state on screen, so a single hiccup does not blank the
        // track. Only failures in a row add up, as a good read sets the count back to 0.
        ++m_failedReads;
        return;
    }
    m_failedReads = 0;
    MusicState fresh = *reading;
    // Holds go in before the state is compared and shown: with the volume just set to 30, a read
    // that still says 60 is shown as 30 and the slider does not jump back.
    applyHolds(fresh);
    setState(fresh);
    // Comes after setState(), because the pace depends on m_state.playback.
    repaceIfSooner();
    if (!m_isScrubbing)
        setDisplayPosition(fresh.position);
    loadArtwork(fresh);
    reportProgress();
}

QCoro::Task<> MusicController::resetAfterFailures(MusicSource source)
{
    QPointer<MusicController> self(this);
    auto asking = m_bridge->presence(source);
    const MusicAvailability availability = co_await asking;
    // A change of player meanwhile has reset the state already.
    if (!self || source != m_source)
        co_return;
    MusicState idle = MusicState::idle();
    // The idle state drops the old track and keeps just the answer to whether the player is there.
    idle.availability = availability;
    setState(idle);
    reportProgress();
}

// Moves the shown position on between reads. It stops at the duration, so at the end of a track it
// waits there until a read brings the next one, and each read outside scrubbing replaces the
// estimate.
void MusicController::advance(Duration d)
{
    if (m_state.playback != MusicPlayback::Playing || m_isScrubbing || !(m_state.duration > 0))
        return;
    // The interval counts as its nominal length; elapsed time is not measured.
    setDisplayPosition(std::min(m_state.duration, m_displayPosition + toSeconds(d)));
    reportProgress();
}

// Passes no value while nothing plays or the length is unknown, which the receiver can tell from
// 0, the start of a playing track.
void MusicController::reportProgress()
{
    if (!onProgress)
        return;
    if (m_state.playback == MusicPlayback::Playing && m_state.duration > 0)
        onProgress(progress());
    else
        onProgress(std::nullopt);
}

// MARK: commands

QCoro::Task<> MusicController::refreshSoon()
{
    // send() only queues the command, so a read made at once could still find the state from
    // before it; the pause gives the player time to act.
    QPointer<MusicController> self(this);
    auto sleeping = m_clock.sleep(kReadSoon, m_lifetime.token());
    co_await sleeping;
    if (!self)
        co_return;
    auto reading = refresh();
    co_await reading;
}

// Lays a value over the reads until the duration has passed. A new hold on the same key replaces
// the old one, so quick repeated changes keep the last value and start its time again.
void MusicController::hold(ControlKey key, Duration duration, std::function<void(MusicState&)> apply)
{
    // On the continuous clock: a step of the wall clock neither ends a hold early nor keeps it.
    m_holds[key] = Hold{m_clock.now() + duration, std::move(apply)};
}

void MusicController::applyHolds(MusicState& state)
{
    const Instant now = m_clock.now();
    for (auto it = m_holds.begin(); it != m_holds.end();) {
        // Ended holds are removed here and not by a timer: the player's own value returns with the
        // first read at or after the deadline.
        if (now >= it->second.until) {
            it = m_holds.erase(it);
        } else {
            it->second.apply(state);
            ++it;
        }
    }
}

void MusicController::playPause()
{
    // The player gets a bare toggle, so the outcome is foretold from what is shown: Playing
    // becomes Paused, anything else becomes Playing. The hold captures that one value, leaving the
    // track and other fields as read.
    MusicState shown = m_state;
    const MusicPlayback playback =
        shown.playback == MusicPlayback::Playing ? MusicPlayback::Paused : MusicPlayback::Playing;
    shown.playback = playback;
    setState(shown);
    hold(ControlKey::Playback, kHold, [playback](MusicState& state) { state.playback = playback; });
    m_bridge->channel().send(MusicCommand::PlayPause, m_source, false);
    refreshSoon();
}

void MusicController::nextTrack()
{
    m_bridge->channel().send(MusicCommand::Next, m_source, false);
    // The next track is unknown until the read, so only the position is changed ahead of it.
    setDisplayPosition(0);
    refreshSoon();
}

void MusicController::previousTrack()
{
    // Spotify's first "previous" only goes back to the start of the track.
    if (m_source == MusicSource::Spotify) {
        // The first send waits on the queue for the player's reply, so that the second comes after
        // Spotify has dealt with the first and goes on to the track before.
        m_bridge->channel().send(MusicCommand::Previous, m_source, true);
        m_bridge->channel().send(MusicCommand::Previous, m_source, false);
    } else {
        m_bridge->channel().send(MusicCommand::Previous, m_source, false);
    }
    setDisplayPosition(0);
    refreshSoon();
}

void MusicController::setVolume(int volume)
{
    // Limited here as well as in the channel, because this value is shown and held before the
    // channel's own copy is limited.
    const int limited = std::clamp(volume, 0, 100);
    MusicState shown = m_state;
    shown.volume = limited;
    setState(shown);
    hold(ControlKey::Volume, kHold, [limited](MusicState& state) { state.volume = limited; });
    m_bridge->channel().apply(MusicSetting::volume(limited), m_source);
}

void MusicController::toggleMute()
{
    // Mute is simply volume 0. From 70 the first call stores 70 and sets 0, and the next sets 70
    // again; with no stored volume above 0, it goes to 50.
    if (m_state.volume <= 0) {
        setVolume(m_volumeBeforeMute > 0 ? m_volumeBeforeMute : 50);
        return;
    }
    m_volumeBeforeMute = m_state.volume;
    setVolume(0);
}

void MusicController::seek(double seconds)
{
    // The display moves first, as the channel delivers later on its queue.
    setDisplayPosition(seconds);
    m_bridge->channel().apply(MusicSetting::position(seconds), m_source);
}

void MusicController::copyTrackLink()
{
    if (m_state.track.isEmpty() || m_source != MusicSource::Spotify)
        return;
    copyLink();
}

QCoro::Task<> MusicController::copyLink()
{
    QPointer<MusicController> self(this);
    auto copying = m_bridge->copyTrackLink();
    const bool copied = co_await copying;
    if (self && copied)
        emit trackLinkCopied();
}

void MusicController::revealTrack()
{
    if (!m_state.track.isEmpty())
        m_bridge->revealTrack(m_source);
}

void MusicController::openPlayer()
{
    m_bridge->openApp(m_source);
    refreshSoon();
    awaitPlayerLaunch();
}

// Reads at short intervals after a launch, because the ambient loop might sleep up to 300 s before
// it notices the new player. It gives up after kLaunchPasses rounds.
QCoro::Task<> MusicController::awaitPlayerLaunch()
{
    QPointer<MusicController> self(this);
    const CancelToken token = m_lifetime.token();
    for (int pass = 0; pass < kLaunchPasses; ++pass) {
        auto sleeping = m_clock.sleep(kLaunchPass, token);
        co_await sleeping;
        if (token.isCancelled() || !self)
            co_return;
        // Tested after the sleep and before the read, since a change signal may have brought the
        // ready state meanwhile.
        if (m_state.availability == MusicAvailability::Ready)
            co_return;
        auto reading = refresh();
        co_await reading;
        if (!self)
            co_return;
    }
}

void MusicController::selectSource(MusicSource source)
{
    if (source == m_source)
        return;
    m_source = source;
    // Written before anyone hears of the change: the views that follow it read the key (the page's
    // header shows the chosen player's icon).
    m_defaults.set(musicSource::kDefaultsKey, toRaw(source));
    emit sourceChanged();
    emit sourceNameChanged();
    // Emptied before the new player's first read, so that the old track is not shown under the new
    // name; loading stays on until that read is processed.
    setState(MusicState::idle());
    setLoading(true);
    showArtwork(QImage(), std::nullopt);
    // Without this, returning to a player whose track is unchanged could match the old key, and
    // loadArtwork() would leave the cover empty.
    m_loadedArtworkKey.reset();
    // The old player's optimistic values must not be written into the new player's reads.
    m_holds.clear();
    m_failedReads = 0;
    setDisplayPosition(0);
    if (onProgress)
        onProgress(std::nullopt);
    refresh();
}

void MusicController::selectSourceRaw(const QString& raw)
{
    if (const auto source = musicSourceFromRaw(raw))
        selectSource(*source);
}

// MARK: artwork

std::optional<QString> MusicController::artworkKey(const MusicState& state, MusicSource source)
{
    // The bridge delivers this source's cover as bytes, so the key is built from the track, such
    // as "Song|Artist|Album", and each new track loads its cover. For Spotify the key is the
    // cover's address, so tracks that share one do not load it again.
    if (source == MusicSource::AppleMusic) {
        if (state.track.isEmpty())
            return std::nullopt;
        return state.track + u'|' + state.artist + u'|' + state.album;
    }
    if (!state.artworkURL || state.artworkURL->isEmpty())
        return std::nullopt;
    return state.artworkURL->toString(QUrl::FullyEncoded);
}

void MusicController::loadArtwork(const MusicState& fresh)
{
    const std::optional<QString> key = artworkKey(fresh, m_source);
    if (!key) {
        m_loadedArtworkKey.reset();
        m_waitingArtwork.reset();
        showArtwork(QImage(), std::nullopt);
        return;
    }
    if (key == m_loadedArtworkKey)
        return;
    // Noted when the load is requested, not when it succeeds: later reads of the same track do not
    // start it again, and a cover that fails is not retried until the key changes or is reset.
    m_loadedArtworkKey = key;
    // The picture shown stays until the new one arrives. The load running is dropped; its decode,
    // which cannot be stopped, is waited for rather than doubled (a player that first names the
    // track by its file started a second decode of the same large cover).
    m_artworkLoad = std::make_unique<CancelSource>();
    if (m_artworkLoading) {
        // Only the newest state waits. Skipping from A over B to C while A is decoding leaves C
        // here, and B is never fetched.
        m_waitingArtwork = fresh;
        return;
    }
    startArtworkLoad(fresh, *key);
}

void MusicController::startArtworkLoad(const MusicState& fresh, const QString& key)
{
    // Set before the fetch, which without a network manager ends inside this call; setting it
    // afterwards would leave it on and hold back later covers. The key proves that a Spotify state
    // has an address, so it is read below without a test.
    m_artworkLoading = true;
    if (m_source == MusicSource::AppleMusic)
        fetchOtherArtwork(key, m_artworkLoad->token());
    else
        fetchSpotifyArtwork(*fresh.artworkURL, key, m_artworkLoad->token());
}

void MusicController::artworkLoadEnded()
{
    m_artworkLoading = false;
    const std::optional<MusicState> next = std::exchange(m_waitingArtwork, std::nullopt);
    // shutDown() resets m_artworkLoad, so a load that ends after it starts no other.
    if (!next || !m_artworkLoad)
        return;
    // The track or player may have changed since this state was put aside, so its key must still
    // be the wanted one.
    if (const auto key = artworkKey(*next, m_source); key && key == m_loadedArtworkKey)
        startArtworkLoad(*next, *key);
}

bool MusicController::artworkIsCurrent(const QString& key, const CancelToken& token) const
{
    // Both tests are needed: selectSource() and a state without a cover reset the key but leave
    // the token alone, while shutDown() cancels the token and leaves the key.
    return !token.isCancelled() && m_loadedArtworkKey == key;
}

namespace {

// Tells the controller, if it is still there, that its cover load has ended, however it ends.
struct ArtworkLoadEnd {
    QPointer<MusicController> controller;
    std::function<void(MusicController&)> ended;
    ~ArtworkLoadEnd()
    {
        if (controller)
            ended(*controller);
    }
};

} // namespace

QCoro::Task<> MusicController::fetchOtherArtwork(QString key, CancelToken token)
{
    QPointer<MusicController> self(this);
    // Must stay a named local: it reports the end when the coroutine leaves by whichever return,
    // while a temporary would report it at once.
    const ArtworkLoadEnd end{self, [](MusicController& controller) { controller.artworkLoadEnded(); }};
    auto reading = m_bridge->readArtworkData();
    const std::optional<QByteArray> data = co_await reading;
    if (!self || !artworkIsCurrent(key, token))
        co_return;
    if (!data) {
        showArtwork(QImage(), std::nullopt);
        co_return;
    }
    auto decoding = decodeDetached(*data);
    const std::optional<DecodedPixels> decoded = co_await decoding;
    if (!self || !artworkIsCurrent(key, token))
        co_return;
    if (decoded && !decoded->image.isNull())
        showArtwork(decoded->image, decoded->accent);
    else
        showArtwork(QImage(), std::nullopt);
}

QCoro::Task<> MusicController::fetchSpotifyArtwork(QUrl url, QString key, CancelToken token)
{
    QPointer<MusicController> self(this);
    const ArtworkLoadEnd end{self, [](MusicController& controller) { controller.artworkLoadEnded(); }};
    QByteArray body;
    if (m_network) {
        auto downloading = downloadCover(*m_network, url, kMaxArtworkBytes, token);
        // A failed download becomes an empty body, which skips the decoding and ends in the branch
        // that clears the cover.
        body = (co_await downloading).value_or(QByteArray());
    }
    if (!self || !artworkIsCurrent(key, token))
        co_return;
    std::optional<DecodedPixels> decoded;
    if (!body.isEmpty()) {
        auto decoding = decodeDetached(body);
        decoded = co_await decoding;
        if (!self || !artworkIsCurrent(key, token))
            co_return;
    }
    // A failed download or a body that is no picture clears the cover rather than leaving the
    // previous track's under the new one.
    if (decoded && !decoded->image.isNull())
        showArtwork(decoded->image, decoded->accent);
    else
        showArtwork(QImage(), std::nullopt);
}

QCoro::Task<std::optional<MusicController::DecodedPixels>> MusicController::decodeDetached(QByteArray data)
{
    // Decodes on Qt's thread pool, so a large cover does not block the main thread. The lambda
    // holds its own QByteArray and no controller, and so can finish after the controller is gone.
    QFuture<DecodedPixels> decoding = QtConcurrent::run([data] { return decodePixels(data); });
    DecodedPixels decoded = co_await decoding;
    co_return decoded;
}

MusicController::DecodedPixels MusicController::decodePixels(const QByteArray& data)
{
    QBuffer buffer;
    buffer.setData(data);
    if (!buffer.open(QIODevice::ReadOnly))
        return {};
    QImageReader reader(&buffer);
    reader.setAutoTransform(true);
    // The product below is taken in 64 bits: a header claiming 100000 × 100000 would overflow an
    // int and could pass the test.
    const QSize size = reader.size();
    // The header's size decides before any pixel is decoded; one that gives none is held to what
    // the largest accepted cover would take.
    if (size.isValid() && qint64(size.width()) * size.height() > kMaxCoverPixels) {
        qCWarning(lcModules) << "a cover of" << size.width() << "×" << size.height() << "pixels is not decoded";
        return {};
    }
    // The limit is in megabytes, hence four bytes a pixel divided by 1024 × 1024. It is a static
    // setting of QImageReader and so applies to the other readers in the process too.
    reader.setAllocationLimit(int(kMaxCoverPixels * 4 / (1024 * 1024)));
    // Decoders that can (JPEG) decode straight to the smaller size, never the full picture.
    if (size.isValid() && (size.width() > kThumbnailSize || size.height() > kThumbnailSize))
        reader.setScaledSize(size.scaled(kThumbnailSize, kThumbnailSize, Qt::KeepAspectRatio));
    QImage image = reader.read();
    if (image.isNull())
        return {};
    // Reached by a picture whose header gave no size and which was therefore decoded whole.
    if (image.width() > kThumbnailSize || image.height() > kThumbnailSize)
        image = image.scaled(kThumbnailSize, kThumbnailSize, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    // Taken from the reduced picture, which bounds the work of the pixel loop, and before the
    // image is moved out.
    std::optional<QColor> accent = accentColor(image);
    return {std::move(image), accent};
}

std::optional<QColor> MusicController::accentColor(const QImage& image)
{
    if (image.isNull())
        return std::nullopt;
    // The average of the premultiplied pixels, kept in bytes: the picture drawn into one pixel.
    const QImage pixels = image.convertToFormat(QImage::Format_RGBA8888_Premultiplied);
    // In premultiplied form each pixel counts by its opacity, so transparent edges do not darken
    // the colour once the alpha is divided out.
    double sums[4] = {0, 0, 0, 0};
    for (int y = 0; y < pixels.height(); ++y) {
        const uchar* line = pixels.constScanLine(y);
        for (int x = 0; x < pixels.width(); ++x) {
            for (int c = 0; c < 4; ++c)
                sums[c] += line[4 * x + c];
        }
    }
    const double count = double(pixels.width()) * pixels.height();
    double bytes[4];
    for (int c = 0; c < 4; ++c)
        bytes[c] = std::round(sums[c] / count);
    const double a = bytes[3] / 255.0;
    // A picture that averages to fully transparent has no colour, and the division below would be
    // by zero.
    if (!(a > 0))
        return std::nullopt;
    // Undoes the premultiplying: a byte of 64 with an alpha of 128 gives 64 / 128 = 0.5.
    const auto channel = [a](double byte) { return std::clamp(byte / 255.0 / a, 0.0, 1.0); };
    const QColor average = QColor::fromRgbF(float(channel(bytes[0])), float(channel(bytes[1])),
                                            float(channel(bytes[2])), float(a));
    const double saturation = average.hsvSaturationF();
    // The hue of a nearly grey average says little, so such a cover gets no accent.
    if (!(saturation > 0.12))
        return std::nullopt;
    // Keeps the hue but calms and brightens the colour. A dark red of (0.4, 0.2, 0.2) has
    // saturation 0.5 and value 0.4, and comes out as (0.72, 0.36, 0.36). The lower bound of 0 is
    // for the hue of -1 that QColor gives a colour without one.
    return QColor::fromHsvF(std::max(0.0f, average.hsvHueF()), float(std::min(saturation, 0.75)),
                            float(std::max<double>(average.valueF(), 0.72)), 1.0f);
}

void MusicController::showArtwork(const QImage& image, std::optional<QColor> accent)
{
    // Pictures are not compared: anything but empty over empty counts as a new cover. The
    // generation goes up before the signal, so its handlers see the new number.
    if (!(image.isNull() && m_artwork.isNull())) {
        m_artwork = image;
        ++m_artworkGeneration;
        emit artworkChanged();
    }
    if (accent != m_artworkAccent) {
        m_artworkAccent = accent;
        emit artworkAccentChanged();
    }
}

// MARK: setters

void MusicController::setState(const MusicState& state)
{
    // Most polls may find nothing new, and equal states must not wake the views.
    if (state == m_state)
        return;
    m_state = state;
    emit stateChanged();
    // Progress is worked out from the duration in the state and from the display position, so both
    // setters announce it.
    emit progressChanged();
}

void MusicController::setDisplayPosition(double position)
{
    if (position == m_displayPosition)
        return;
    m_displayPosition = position;
    emit displayPositionChanged();
    emit progressChanged();
}

void MusicController::setLoading(bool loading)
{
    if (loading == m_isLoading)
        return;
    m_isLoading = loading;
    emit isLoadingChanged();
}

} // namespace zarn
