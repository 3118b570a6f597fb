/*
 * Turns sampled colours into hex codes, names capture files, and runs both tools for the desktop.
 * pickColor sends the sampler's colour through hexCode to the pasteboard and then to the caller.
 * capture picks an unused path and gives it to ScreenCapture if there is one, or else to an
 * external process; a path is answered only if the file exists afterwards. Processes still running
 * are kept in m_running until they end or the object is destroyed.
 */
#include "modules/tools/ScreenToolKit.h"

#include "platform/ScreenCapture.h"

#include "platform/ColorSampler.h"
#include "platform/Pasteboard.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QProcess>
#include <QStandardPaths>

#include <algorithm>
#include <cmath>

namespace zarn {

namespace ScreenTools {

QString hexCode(double red, double green, double blue)
{
    // std::clamp lets NaN through and lround has no defined result for it, hence the test first.
    const auto byte = [](double component) {
        // NaN counts as 0.
        const double clamped = std::isnan(component) ? 0.0 : std::clamp(component, 0.0, 1.0);
        return unsigned(std::lround(clamped * 255));
    };
    return QString::asprintf("#%02X%02X%02X", byte(red), byte(green), byte(blue));
}

QString hexCode(const QColor& color)
{
    const QColor rgb = color.toRgb();
    return hexCode(rgb.redF(), rgb.greenF(), rgb.blueF());
}

QString captureFileName(const QDateTime& date)
{
    return QStringLiteral("Capture ") + QLocale::c().toString(date, QStringLiteral("yyyy-MM-dd 'à' HH.mm.ss"))
           + QStringLiteral(".png");
}

QString capturesFolder()
{
    QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    if (pictures.isEmpty())
        pictures = QDir::homePath();
    return QDir(pictures).filePath(QStringLiteral("Zarn+ Captures"));
}

QString uniqueCapturePath(const QString& folder, const QDateTime& date)
{
    const QDir dir(folder);
    QString name = captureFileName(date);
    // Drops ".png", so each number is added to the bare name: with the plain name and " 2" taken,
    // the result ends in " 3.png".
    const QString stem = name.chopped(4);
    for (int n = 2; QFileInfo::exists(dir.filePath(name)); ++n)
        name = stem + QLatin1Char(' ') + QString::number(n) + QStringLiteral(".png");
    return dir.filePath(name);
}

} // namespace ScreenTools

DesktopScreenTools::DesktopScreenTools(Dependencies deps) : m_deps(std::move(deps))
{
    // The hook is looked up at each change, so it may be installed or replaced after construction.
    m_deps.sampler.onAvailabilityChanged = [this] {
        if (onColorPickerProblemChanged)
            onColorPickerProblemChanged();
    };
    if (m_deps.screenCapture)
        m_deps.screenCapture->onAvailabilityChanged = [this] {
            if (onCaptureProblemChanged)
                onCaptureProblemChanged();
        };
}

DesktopScreenTools::~DesktopScreenTools()
{
    // These callbacks hold this, so they are cleared before the object goes.
    m_deps.sampler.onAvailabilityChanged = nullptr;
    if (m_deps.screenCapture)
        m_deps.screenCapture->onAvailabilityChanged = nullptr;
    for (const auto& process : m_running)
        if (process) {
            // Disconnected before the kill, so that judge doesn't run: it would change m_running
            // during this loop and call done. A capture cut short here gets no answer.
            process->disconnect();
            process->kill();
            process->waitForFinished(1000);
            delete process;
        }
}

void DesktopScreenTools::pickColor(std::function<void(std::optional<QString>)> done)
{
    m_deps.sampler.sample([this, done = std::move(done)](std::optional<QColor> color) {
        if (!color || !color->isValid()) {
            done(std::nullopt);
            return;
        }
        const QString code = ScreenTools::hexCode(*color);
        m_deps.pasteboard.writeString(code);
        done(code);
    });
}

QString DesktopScreenTools::colorPickerProblem() const { return m_deps.sampler.unavailableReason(); }

QString DesktopScreenTools::captureProblem() const
{
    // The command route reports no problem here; a command that can't start shows up as a capture
    // without a path.
    return m_deps.screenCapture ? m_deps.screenCapture->unavailableReason() : QString();
}

void DesktopScreenTools::capture(const QDateTime& date, std::function<void(std::optional<QString>)> done)
{
    const QString folder = m_deps.folder.isEmpty() ? ScreenTools::capturesFolder() : m_deps.folder;
    QDir().mkpath(folder);
    // A fresh name: success is judged by a file that did not exist before the tool ran, so a
    // cancelled capture never answers with an older one.
    const QString path = ScreenTools::uniqueCapturePath(folder, date);
    if (m_deps.screenCapture) {
        m_deps.screenCapture->capture(path, [path, done = std::move(done)](bool saved) {
            done(saved && QFileInfo::exists(path) ? std::optional<QString>(path) : std::nullopt);
        });
        return;
    }
    if (m_deps.captureCommand.isEmpty()) {
        done(std::nullopt);
        return;
    }
    auto* process = new QProcess;
    process->setProgram(m_deps.captureCommand.first());
    // The path goes last: "maim", "-s" runs maim with the arguments -s and the path.
    process->setArguments(m_deps.captureCommand.mid(1) << path);
    process->setStandardInputFile(QProcess::nullDevice());
    process->setStandardOutputFile(QProcess::nullDevice());
    process->setStandardErrorFile(QProcess::nullDevice());
    m_running << process;
    // Shared by the copies of judge in both connections, so done is called once whichever signal
    // comes first.
    auto finished = std::make_shared<bool>(false);
    const auto judge = [this, process, path, done, finished] {
        if (std::exchange(*finished, true))
            return;
        m_running.removeAll(process);
        // Deferred, because judge runs inside one of the process's own signals.
        process->deleteLater();
        const QFileInfo file(path);
        if (file.exists() && file.size() == 0)
            QFile::remove(path); // a tool that gave up may leave an empty file behind
        // The exit code plays no part: a file left with content counts as a capture.
        done(QFileInfo::exists(path) ? std::optional(path) : std::nullopt);
    };
    QObject::connect(process, &QProcess::finished, process, judge);
    QObject::connect(process, &QProcess::errorOccurred, process, [judge](QProcess::ProcessError error) {
        // A process that fails to start emits no finished signal, so it is judged here. Other
        // errors are left to finished; a crash, for one, is followed by it.
        if (error == QProcess::FailedToStart)
            judge();
    });
    process->start();
}

} // namespace zarn
