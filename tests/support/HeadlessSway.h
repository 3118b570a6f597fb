#pragma once

#include <QImage>
#include <QProcess>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>
#include <optional>

namespace zarn::test {

// How high above the bottom edge the picture holds something other than the empty desktop's
// colour without a break, in the screen's middle: the height of what sits at the bottom edge, 0
// for nothing. The pointer, drawn into the picture elsewhere, does not count.
inline int heightAtBottomEdge(const QImage& picture)
{
    if (picture.isNull())
        return -1;
    const QRgb desktop = picture.pixel(0, 0);
    const int middle = picture.width() / 2;
    int height = 0;
    for (int y = picture.height() - 1; y >= 0; --y, ++height) {
        bool covered = false;
        for (int x = middle - 150; x <= middle + 150 && !covered; ++x)
            covered = picture.pixel(x, y) != desktop;
        if (!covered)
            break;
    }
    return height;
}

// Whether the picture shows something other than the desktop just below and right of a point,
// where a menu opened there lies.
inline bool menuDrawnAt(const QImage& picture, QPoint at)
{
    if (picture.isNull())
        return false;
    const QRgb desktop = picture.pixel(picture.width() - 1, 0);
    int covered = 0;
    for (int y = at.y() + 6; y < at.y() + 60; y += 6)
        for (int x = at.x() + 10; x < at.x() + 170; x += 10)
            covered += picture.pixel(x, y) != desktop;
    return covered > 100;
}


// A Wayland compositor of the test's own: sway on its headless backend with the software renderer,
// one output of the given size and no XWayland. Sway refuses to run as root: when the test runs
// as root, sway runs as an unprivileged user the support makes once ("zarn-sway"), with a
// runtime folder of its own; clients of the test connect to its socket by its full path. It needs
// nothing of the tests' own, so that a benchmark can build it in.
class HeadlessSway {
public:
    static constexpr const char* kUser = "zarn-sway";

    explicit HeadlessSway(QSize size = {1280, 800});
    ~HeadlessSway();
    HeadlessSway(const HeadlessSway&) = delete;
    HeadlessSway& operator=(const HeadlessSway&) = delete;

    bool isValid() const { return !m_socket.isEmpty(); }
    QString errorString() const { return m_error; }
    QSize size() const { return m_size; }
    // The compositor's socket, a full path, as WAYLAND_DISPLAY takes it.
    QString waylandDisplay() const { return m_socket; }

    // The environment of a client of this compositor: the system's, less any X display, with
    // WAYLAND_DISPLAY pointing here and Qt on its Wayland platform.
    QProcessEnvironment clientEnvironment() const;

    // Runs swaymsg with these arguments; its output, none when it failed.
    std::optional<QString> swaymsg(const QStringList& arguments) const;
    // Puts the seat's pointer at a desktop position (y-down pixels).
    bool pointerTo(QPoint position) const;
    // Moves the pointer by a device's movement, as a mouse does: through a virtual pointer, so that
    // clients with relative motion see the movement even where the pointer is pinned at an edge.
    bool pointerMoveBy(QPoint delta);
    // The pointer reaches the bottom edge, then the mouse keeps pushing down against it: only the
    // device's movement says so, the pointer itself no longer moves.
    bool pushAgainstTheBottomEdge()
    {
        if (!pointerTo({m_size.width() / 2, m_size.height() - 3}))
            return false;
        for (int i = 0; i < 6; ++i)
            if (!pointerMoveBy({0, 4}))
                return false;
        return true;
    }
    // Takes the seat's only pointer away, as a mouse unplugged: the seat has no pointer until the
    // next movement or click brings a new one.
    bool removePointer();
    // Presses and releases the left button where the pointer is.
    bool click();
    // Puts a keyboard on the seat, for as long as the compositor lasts or until unplugKeyboard(); an
    // empty text when it is there. A client that types only while it runs brings the seat's keyboard
    // and takes it away with its keys, before a client told of the keyboard's return has one to
    // hear them on: a person's keyboard is there all along.
    QString plugKeyboard();
    // Takes that keyboard away, as one unplugged: the seat has none until the next is plugged.
    void unplugKeyboard();
    // Presses and releases these keys (xkb names: "Escape", "Down"), one after the other; an empty
    // text when they went.
    QString pressKeys(const QStringList& keys) const;
    // Types a text, as a person does on a keyboard; an empty text when it went.
    QString typeText(const QString& text) const;
    // A picture of the whole output (grim); null when it could not be taken.
    QImage picture() const;
    // sway's own messages, for a failure's report.
    QByteArray log() const;

private:
    struct VirtualPointer;
    bool ensurePointer();
    QString runWtype(const QStringList& arguments) const;

    std::unique_ptr<VirtualPointer> m_pointer;
    QSize m_size;
    QTemporaryDir m_folder;
    QString m_runtime;
    QProcess m_sway;
    QProcess m_keyboard;
    QString m_socket;
    QString m_ipc;
    QString m_error;
};

} // namespace zarn::test
