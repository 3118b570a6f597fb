#pragma once

#include <QColor>
#include <QDateTime>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class QProcess;

namespace zarn {

class ColorSampler;
class Pasteboard;
class ScreenCapture;

// The screen tools' pure rules. (The namespace also holds the panel's screen geometry.)
namespace ScreenTools {
// "#RRGGBB" of an sRGB colour, each component clamped to 0…1 first and taken to the nearest of
// 0…255, halves away from zero (0.5 gives 80).
QString hexCode(double red, double green, double blue);
QString hexCode(const QColor& color);
// "Capture 2025-03-07 à 14.05.09.png": the date in its own time zone, in the POSIX locale.
QString captureFileName(const QDateTime& date);
// "Zarn+ Captures" in the user's pictures folder, or in the home folder when there is none.
QString capturesFolder();
// The capture's path in folder; when the name is taken, " 2", " 3", … before ".png".
QString uniqueCapturePath(const QString& folder, const QDateTime& date);
} // namespace ScreenTools

// Picks a colour on screen and captures an area of it. Each call stands alone. Main thread.
class ScreenToolKit {
public:
    virtual ~ScreenToolKit() = default;
    // Calls done with the colour's code once it is on the pasteboard, or none when cancelled.
    virtual void pickColor(std::function<void(std::optional<QString>)> done) = 0;
    // Lets the user select an area and saves it as a PNG named for `date`; calls done with the
    // new file's path, or none when cancelled or failed.
    virtual void capture(const QDateTime& date, std::function<void(std::optional<QString>)> done) = 0;
    // Why colours can't be picked on this desktop, as the strip says it in place of the picker;
    // empty while they can.
    virtual QString colorPickerProblem() const { return {}; }
    // Called when colorPickerProblem changes.
    std::function<void()> onColorPickerProblemChanged;
    // Why areas can't be captured on this desktop, as the strip says it in place of the capture;
    // empty while they can.
    virtual QString captureProblem() const { return {}; }
    // Called when captureProblem changes.
    std::function<void()> onCaptureProblemChanged;
};

// The desktop's tools: a sampler for colours, and for captures the desktop's capture where one is
// given, else a command-line tool ("maim -s <path>" by default), which the folder's new file judges.
class DesktopScreenTools final : public ScreenToolKit {
public:
    struct Dependencies {
        ColorSampler& sampler;
        Pasteboard& pasteboard;
        // The capture tool and its arguments before the file's path.
        QStringList captureCommand = {QStringLiteral("maim"), QStringLiteral("-s")};
        // Where captures go; empty: ScreenTools::capturesFolder().
        QString folder = {};
        // The desktop's capture, in place of the command (a Wayland session, where no command
        // reads the screen); none: the command.
        ScreenCapture* screenCapture = nullptr;
    };
    explicit DesktopScreenTools(Dependencies deps);
    ~DesktopScreenTools() override;

    void pickColor(std::function<void(std::optional<QString>)> done) override;
    void capture(const QDateTime& date, std::function<void(std::optional<QString>)> done) override;
    QString colorPickerProblem() const override;
    QString captureProblem() const override;

private:
    Dependencies m_deps;
    QList<QPointer<QProcess>> m_running;
};

} // namespace zarn
