#pragma once

#include "home/HomeDrag.h"
#include "home/HomeGallery.h"
#include "home/HomeGrid.h"
#include "panel/PanelLayout.h"
#include "panel/SidebarPresentation.h"
#include "registry/ModuleRegistry.h"
#include "ui/MotionProfile.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QRectF>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace zarn {

// Everything the home page draws, computed from the registry, the saved layout, the presentation's
// arrange mode, the gallery and the running drag: the modules that may appear on the home, where
// each tile goes, the grid's height, the dock plate, the gallery's slot, the lifted tile. It also
// takes the grid's pointer drags and the tiles' badge clicks, and stores what they change through
// the layout. It stores nothing of its own: every update is recomputed. Main thread only.
class HomeGridModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(zarn::ModuleRegistry* registry READ registry WRITE setRegistry NOTIFY inputsChanged)
    Q_PROPERTY(zarn::SidebarPresentation* presentation READ presentation WRITE setPresentation NOTIFY inputsChanged)
    Q_PROPERTY(zarn::PanelLayout* layout READ layout WRITE setLayout NOTIFY inputsChanged)
    Q_PROPERTY(zarn::HomeGallery* gallery READ gallery WRITE setGallery NOTIFY inputsChanged)
    // The grid's width in points; the tiles are laid out across it.
    Q_PROPERTY(double width READ width WRITE setWidth NOTIFY inputsChanged)
    // The modules that may appear on the home, in registry order: every module but the tools
    // strip ("notes"), which the top row shows.
    Q_PROPERTY(QList<zarn::ZarnModule*> modules READ modules NOTIFY modulesChanged)
    // One entry per module that has a tile now, keyed by its identifier: {x, y, width, height,
    // row, size (TileSize, or -1 for a glyph), isCard, dockIndex, slot (card slot, or -1),
    // isHidden, opensGallery, accepts, isLifted}. Modules without a tile have no entry.
    Q_PROPERTY(QVariantMap places READ places NOTIFY placesChanged)
    // The grid's height in points, from the plan of what it shows.
    Q_PROPERTY(double height READ height NOTIFY heightChanged)
    // The dock row's frame, and its planner row; an empty rectangle and -1 without a dock.
    Q_PROPERTY(QRectF dockFrame READ dockFrame NOTIFY placesChanged)
    Q_PROPERTY(int dockRow READ dockRow NOTIFY placesChanged)
    // The frame of the card slot the gallery is open on; an empty rectangle while it is closed or
    // the plan has no frame for the slot.
    Q_PROPERTY(QRectF gallerySlotFrame READ gallerySlotFrame NOTIFY gallerySlotFrameChanged)
    // The first card slot whose module is hidden (a slot the gallery can fill); -1 when none.
    Q_PROPERTY(int firstFreeSlot READ firstFreeSlot NOTIFY placesChanged)
    // The dragged module's identifier; empty without a drag.
    Q_PROPERTY(QString dragID READ dragID NOTIFY dragChanged)
    // Where the lifted tile's top-left corner goes: the point of the tile where the drag began
    // stays under the pointer.
    Q_PROPERTY(QPointF liftOrigin READ liftOrigin NOTIFY liftChanged)
    // The motion the tiles move to their newest frames with: the dwell's spring, or the motion of
    // the change that moved them (a drop, arrange mode, a layout edit).
    Q_PROPERTY(zarn::MotionCurve frameCurve READ frameCurve NOTIFY frameCurveChanged)
public:
    explicit HomeGridModel(QObject* parent = nullptr);
    HomeGridModel(Clock& clock, QObject* parent = nullptr);
    ~HomeGridModel() override;

    // The card views an opened home shows: the tools strip's, then the card of every module in a
    // card slot and not hidden, in slot order. For loading them before the home is made.
    static QList<QUrl> shownCardViews(const ModuleRegistry& registry, const PanelLayout& layout);
    // The registry's modules that may appear on the home: all but the tools strip, in registry order.
    static QList<ZarnModule*> homeModules(const ModuleRegistry& registry);

    ModuleRegistry* registry() const { return m_registry; }
    void setRegistry(ModuleRegistry* registry);
    SidebarPresentation* presentation() const { return m_presentation; }
    void setPresentation(SidebarPresentation* presentation);
    PanelLayout* layout() const { return m_layout; }
    void setLayout(PanelLayout* layout);
    HomeGallery* gallery() const { return m_gallery; }
    void setGallery(HomeGallery* gallery);
    double width() const { return m_width; }
    void setWidth(double width);

    const QList<ZarnModule*>& modules() const { return m_modules; }
    const QVariantMap& places() const { return m_places; }
    double height() const { return m_height; }
    QRectF dockFrame() const;
    int dockRow() const;
    QRectF gallerySlotFrame() const { return m_gallerySlotFrame; }
    int firstFreeSlot() const;
    QString dragID() const { return m_session.dragID(); }
    QPointF liftOrigin() const;
    MotionCurve frameCurve() const { return m_frameCurve; }

    // The saved arrangement of the home's modules, and the one shown (the drag's preview).
    HomeArrangement base() const;
    const HomeArrangement& shown() const { return m_shown; }
    // The plan the tiles are drawn from.
    const HomeGrid::Plan& plan() const { return m_plan; }
    HomeDragSession& session() { return m_session; }

    // One move of a pointer drag that began at `start` (the view calls it once the pointer has
    // moved 3 points). The first move lifts what is under `start`; answers whether a drag runs.
    Q_INVOKABLE bool dragTo(QPointF start, QPointF location);
    // The end of the drag at `location`: stores the new order once, when it changed.
    Q_INVOKABLE void drop(QPointF location);
    // Abandons a drag, storing nothing: the tiles return to the saved order.
    Q_INVOKABLE void cancelDrag();
    // A tile's badge: opens the gallery on a hidden card's slot, otherwise hides or shows the module.
    Q_INVOKABLE void toggleTile(const QString& id);
    // The arrange bar's "Ajouter": opens the gallery on the first free slot; false when none.
    Q_INVOKABLE bool openGalleryOnFreeSlot();
    // The gallery's rows for a slot: [{id, title, subtitle, symbolName, shade, isReturning}].
    Q_INVOKABLE QVariantList galleryEntries(int slot) const;
    // The size of a card slot (a TileSize); small for a slot outside the arrangement.
    Q_INVOKABLE int gallerySlotSize(int slot) const;
    // Puts a module into a slot from the gallery and closes it.
    Q_INVOKABLE void pickFromGallery(const QString& id, int slot);
    // Back to the shipped arrangement.
    Q_INVOKABLE void resetLayout();

signals:
    void inputsChanged();
    void modulesChanged();
    void placesChanged();
    void heightChanged();
    void gallerySlotFrameChanged();
    void dragChanged();
    void liftChanged();
    void frameCurveChanged();

private:
    QList<ModuleDescriptor> descriptors() const;
    QSet<QString> hidden() const;
    bool isArranging() const;
    void rewire();
    void refreshModules();
    // Recomputes the shown arrangement, the plans and the places; the tiles move with `curve`.
    void refresh(const MotionCurve& curve);
    void onArrangingChanged();
    void onSessionDragChanged();
    QVariantMap placeFor(const ModuleDescriptor& descriptor) const;

    Clock& m_clock;
    HomeDragSession m_session;
    QPointer<ModuleRegistry> m_registry;
    QPointer<SidebarPresentation> m_presentation;
    QPointer<PanelLayout> m_layout;
    QPointer<HomeGallery> m_gallery;
    double m_width = 0;
    QList<QMetaObject::Connection> m_connections;

    QList<ZarnModule*> m_modules;
    HomeArrangement m_shown;
    HomeGrid::Plan m_plan;
    QVariantMap m_places;
    double m_height = 0;
    QRectF m_gallerySlotFrame;
    MotionCurve m_frameCurve;
    // The motion of the change under way, when a call of ours changes the drag.
    std::optional<MotionCurve> m_changeCurve;
    bool m_wasArranging = false;
};

} // namespace zarn
