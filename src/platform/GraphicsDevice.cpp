/*
 * Decides whether Qt Quick draws the views through the graphics card or with its software
 * renderer. sceneBackendForThisMachine takes the X connection from the application object,
 * probeGraphics turns the environment, the device nodes and the server's extensions into plain
 * facts, and chooseSceneBackend maps those facts to a back-end without touching the machine. The
 * application object has to exist first: without one the answer is Default.
 */
#include "platform/GraphicsDevice.h"

#include "platform/Logging.h"

#include <QDir>
#include <QGuiApplication>
#include <QtGui/qguiapplication_platform.h>

#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

namespace zarn {

namespace {

bool hasExtension(xcb_connection_t* connection, const char* name)
{
    // The reply is null when the query fails, which counts as the extension being absent; free
    // accepts that null too.
    const auto cookie = xcb_query_extension(connection, uint16_t(qstrlen(name)), name);
    xcb_query_extension_reply_t* reply = xcb_query_extension_reply(connection, cookie, nullptr);
    const bool present = reply && reply->present;
    std::free(reply);
    return present;
}

bool canOpenRenderNode()
{
    const QDir dri(QStringLiteral("/dev/dri"));
    // Device nodes are not regular files, so they are listed only with QDir::System.
    for (const QString& node : dri.entryList({QStringLiteral("renderD*")}, QDir::System)) {
        // Opening the node tests this user's permission as well, which its mere presence would not
        // show.
        const int fd = ::open(QFile::encodeName(dri.filePath(node)).constData(), O_RDWR | O_CLOEXEC);
        if (fd >= 0) {
            ::close(fd);
            return true;
        }
    }
    return false;
}

} // namespace

SceneBackend chooseSceneBackend(const GraphicsFacts& facts)
{
    if (!facts.requestedBackend.isEmpty())
        return SceneBackend::Default;
    // One missing condition is enough: a render node that opens on a display without DRI3 or DRI2
    // still gives Software.
    if (facts.softwareForced || !facts.renderNode || !facts.directRendering)
        return SceneBackend::Software;
    return SceneBackend::Default;
}

GraphicsFacts probeGraphics(xcb_connection_t* connection)
{
    GraphicsFacts facts;
    // With both variables set the later one, QSG_RHI_BACKEND, is kept; the choice only looks at
    // whether the text is empty.
    for (const char* name : {"QT_QUICK_BACKEND", "QSG_RHI_BACKEND"}) {
        if (const QString value = qEnvironmentVariable(name); !value.isEmpty())
            facts.requestedBackend = value;
    }
    const QString alwaysSoftware = qEnvironmentVariable("LIBGL_ALWAYS_SOFTWARE");
    const QString gallium = qEnvironmentVariable("GALLIUM_DRIVER");
    // "1" forces software, while "0" and "false" in any case do not.
    facts.softwareForced = (!alwaysSoftware.isEmpty() && alwaysSoftware != QLatin1String("0")
                            && alwaysSoftware.compare(QLatin1String("false"), Qt::CaseInsensitive) != 0)
        || gallium == QLatin1String("llvmpipe") || gallium == QLatin1String("softpipe")
        || gallium == QLatin1String("swr");
    facts.renderNode = canOpenRenderNode();
    // The null test comes first, so no extension is queried without a connection.
    facts.directRendering = !connection || hasExtension(connection, "DRI3") || hasExtension(connection, "DRI2");
    return facts;
}

SceneBackend sceneBackendForThisMachine()
{
    const auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!x11)
        return SceneBackend::Default;
    const GraphicsFacts facts = probeGraphics(x11->connection());
    if (chooseSceneBackend(facts) != SceneBackend::Software) {
        qCInfo(lcPlatform) << "views drawn with the graphics card";
        return SceneBackend::Default;
    }
    qCInfo(lcPlatform).nospace() << "views drawn on the processor: "
                                 << (facts.softwareForced ? "software rendering is forced"
                                     : !facts.renderNode  ? "no graphics card can be opened"
                                                          : "the display offers no direct rendering");
    return SceneBackend::Software;
}

} // namespace zarn
