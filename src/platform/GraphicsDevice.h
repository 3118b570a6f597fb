#pragma once

#include <QString>

#include <xcb/xcb.h>

namespace zarn {

// What the machine offers for drawing the views, read once at start before the first window.
struct GraphicsFacts {
    // A scene-graph back-end or graphics API the user asked Qt for (QT_QUICK_BACKEND,
    // QSG_RHI_BACKEND); empty when none.
    QString requestedBackend;
    // Mesa told to rasterize on the processor (LIBGL_ALWAYS_SOFTWARE, GALLIUM_DRIVER=llvmpipe…).
    bool softwareForced = false;
    // A DRM render node (/dev/dri/renderD*) this user can open: a graphics card with a driver.
    bool renderNode = false;
    // The display server lets clients render directly on its card (DRI3 or DRI2). Without it, as
    // on Xvfb or a plain framebuffer, OpenGL falls back to Mesa's software rasterizer.
    bool directRendering = false;

    bool operator==(const GraphicsFacts&) const = default;
};

enum class SceneBackend {
    // Qt's own choice: OpenGL (or what the user asked for) on a graphics card.
    Default,
    // Qt Quick's software renderer: a software rasterizer behind OpenGL is no graphics card, and
    // drawing our few shapes on the processor costs a fraction of emulating a GPU there.
    Software,
};

// The back-end the views are drawn with. A user's explicit request always stands.
SceneBackend chooseSceneBackend(const GraphicsFacts& facts);

// Reads the environment, /dev/dri and the display server's extensions. `connection` is the
// display's X connection; without one (another platform), direct rendering counts as present so
// that the choice is left to Qt.
GraphicsFacts probeGraphics(xcb_connection_t* connection);

// The back-end for this machine's display, with its reason logged; Default on another platform
// than X11 (offscreen, Wayland), where Qt chooses.
SceneBackend sceneBackendForThisMachine();

} // namespace zarn
