/*
 * Turns the registry's modules, the stored layout, arrange mode, the gallery and a running drag
 * into the places the home grid draws. Changes to these inputs end in refresh(), which picks the
 * arrangement to show, plans it and publishes what differs. A drag runs in the session, whose
 * dragChanged comes back through onSessionDragChanged(). Edits go to the layout or the gallery,
 * whose signals lead back to refresh(). While one of this model's own drag calls runs,
 * m_changeCurve holds the motion those refreshes use.
 */
#include "home/HomeGridModel.h"

#include "home/HomeViewMath.h"
#include "ui/Motion.h"
#include "ui/ViewEnvironment.h"

#include <QTimer>

namespace zarn {

namespace {

// The module with this identifier is left out of the grid; shownCardViews() lists its card view
// ahead of the others.
const QString kToolsModuleID = QStringLiteral("notes");

const MotionProfile& motion()
{
    return MotionEnvironment::instance().profile();
}

// A dwell slides the other tiles with a quick spring, or the content motion without translation.
MotionCurve retargetCurve()
{
    return motion().usesTranslation ? MotionCurve::spring(0.3, 0.86) : motion().content;
}

QVariantMap rectMap(const QRectF& rect)
{
    return {{QStringLiteral("x"), rect.x()},
            {QStringLiteral("y"), rect.y()},
            {QStringLiteral("width"), rect.width()},
            {QStringLiteral("height"), rect.height()}};
}

} // namespace

HomeGridModel::HomeGridModel(QObject* parent) : HomeGridModel(*ViewEnvironment::instance().clock(), parent) {}

HomeGridModel::HomeGridModel(Clock& clock, QObject* parent)
    : QObject(parent), m_clock(clock), m_session(clock), m_frameCurve(motion().content)
{
    connect(&m_session, &HomeDragSession::dragChanged, this, &HomeGridModel::onSessionDragChanged);
    // Forwarded without a refresh: moving the pointer changes where the lifted tile is drawn,
    // while the plan changes with dragChanged.
    connect(&m_session, &HomeDragSession::locationChanged, this, &HomeGridModel::liftChanged);
}

HomeGridModel::~HomeGridModel()
{
    // Disconnected in the body, while the members still exist. QObject's own cleanup comes after
    // they are destroyed, and a signal arriving in between would run a slot on dead members.
    for (const auto& connection : std::as_const(m_connections))
        disconnect(connection);
}

void HomeGridModel::setRegistry(ModuleRegistry* registry)
{
    if (m_registry == registry)
        return;
    m_registry = registry;
    rewire();
}

void HomeGridModel::setPresentation(SidebarPresentation* presentation)
{
    if (m_presentation == presentation)
        return;
    m_presentation = presentation;
    // Taken over before wiring, so that the new presentation's current mode does not count as a
    // change in onArrangingChanged().
    m_wasArranging = isArranging();
    rewire();
}

void HomeGridModel::setLayout(PanelLayout* layout)
{
    if (m_layout == layout)
        return;
    m_layout = layout;
    rewire();
}

void HomeGridModel::setGallery(HomeGallery* gallery)
{
    if (m_gallery == gallery)
        return;
    m_gallery = gallery;
    rewire();
}

void HomeGridModel::setWidth(double width)
{
    if (m_width == width)
        return;
    m_width = width;
    emit inputsChanged();
    // A new width lays the tiles out at once: the panel itself is growing or shrinking.
    refresh(MotionCurve::linear(0));
}

void HomeGridModel::rewire()
{
    // Old connections go first; otherwise a replaced source would keep driving this model and an
    // unchanged one would be connected twice.
    for (const auto& connection : std::as_const(m_connections))
        disconnect(connection);
    m_connections.clear();
    // The curve is chosen when the signal arrives, not when it is connected: m_changeCurve if a
    // drag call has set it, else the expand motion.
    const auto edited = [this] { refresh(m_changeCurve.value_or(motion().expand)); };
    if (m_registry) {
        m_connections << connect(m_registry, &ModuleRegistry::modulesChanged, this, [this, edited] {
            refreshModules();
            edited();
        });
    }
    if (m_layout) {
        m_connections << connect(m_layout, &PanelLayout::orderChanged, this, edited);
        m_connections << connect(m_layout, &PanelLayout::hiddenChanged, this, edited);
    }
    if (m_presentation) {
        m_connections << connect(m_presentation, &SidebarPresentation::isArrangingChanged, this,
                                 &HomeGridModel::onArrangingChanged);
    }
    if (m_gallery)
        m_connections << connect(m_gallery, &HomeGallery::slotChanged, this, edited);
    emit inputsChanged();
    // The module list comes first, because refresh() builds both the arrangement and the places
    // from it.
    refreshModules();
    refresh(MotionCurve::linear(0));
}

QList<ZarnModule*> HomeGridModel::homeModules(const ModuleRegistry& registry)
{
    QList<ZarnModule*> modules;
    for (ZarnModule* module : registry.modules()) {
        if (module->descriptor().id != kToolsModuleID)
            modules.append(module);
    }
    return modules;
}

QList<QUrl> HomeGridModel::shownCardViews(const ModuleRegistry& registry, const PanelLayout& layout)
{
    QList<QUrl> views;
    if (const ZarnModule* tools = registry.moduleWithID(kToolsModuleID))
        views << tools->cardView();
    QList<ModuleDescriptor> descriptors;
    for (const ZarnModule* module : homeModules(registry))
        descriptors << module->descriptor();
    for (const QString& id : layout.arrange(descriptors).cards) {
        if (const ZarnModule* module = layout.isHidden(id) ? nullptr : registry.moduleWithID(id))
            views << module->cardView();
    }
    views.removeAll(QUrl());
    return views;
}

void HomeGridModel::refreshModules()
{
    const QList<ZarnModule*> modules = m_registry ? homeModules(*m_registry) : QList<ZarnModule*>();
    // Compares pointers in order, so a repeated signal with the same modules goes no further.
    if (modules == m_modules)
        return;
    m_modules = modules;
    emit modulesChanged();
}

QList<ModuleDescriptor> HomeGridModel::descriptors() const
{
    QList<ModuleDescriptor> list;
    list.reserve(m_modules.size());
    for (const ZarnModule* module : m_modules)
        list.append(module->descriptor());
    return list;
}

QSet<QString> HomeGridModel::hidden() const
{
    return m_layout ? m_layout->hidden() : QSet<QString>();
}

bool HomeGridModel::isArranging() const
{
    return m_presentation && m_presentation->isArranging();
}

// The arrangement without a drag's preview. firstFreeSlot() and the gallery methods read it, so an
// unfinished drag does not affect them.
HomeArrangement HomeGridModel::base() const
{
    return m_layout ? m_layout->arrange(descriptors()) : HomeArrangement{};
}

void HomeGridModel::refresh(const MotionCurve& curve)
{
    const auto& drag = m_session.drag();
    m_shown = drag ? drag->appliedArrangement() : base();
    // An empty test lays everything out.
    const auto visible = HomeGrid::homeVisibility(hidden(), isArranging());
    const auto& s = m_shown;
    // Width 1 is enough, because the column count decides the wrapping and row heights are fixed.
    // The tile widths of this plan are meaningless, (1 - 12) / 4 = -2.75 for four tiles, and only
    // the height is taken from it.
    const double height =
        HomeGrid::plan(s.cards, s.slotSizes, s.dock, HomeGrid::kColumns, 1, HomeGrid::kGap, visible).height;
    m_plan = HomeGrid::plan(s.cards, s.slotSizes, s.dock, HomeGrid::kColumns, m_width, HomeGrid::kGap, visible);

    QVariantMap places;
    for (const ZarnModule* module : std::as_const(m_modules)) {
        const ModuleDescriptor descriptor = module->descriptor();
        const bool placed = s.cards.contains(descriptor.id) || s.dock.contains(descriptor.id);
        if (placed && (!visible || visible(descriptor.id)))
            places.insert(descriptor.id, placeFor(descriptor));
    }

    // The curve is published before the places, so whoever animates on placesChanged already reads
    // the curve meant for this change.
    if (!(m_frameCurve == curve)) {
        m_frameCurve = curve;
        emit frameCurveChanged();
    }
    if (places != m_places) {
        m_places = places;
        emit placesChanged();
    }
    // value() gives a null rectangle for a slot without a frame, such as a hidden card's slot
    // outside arrange mode.
    const QRectF slotFrame =
        m_gallery && m_gallery->isOpen() ? m_plan.slotFrames.value(m_gallery->slot()) : QRectF();
    if (slotFrame != m_gallerySlotFrame) {
        m_gallerySlotFrame = slotFrame;
        emit gallerySlotFrameChanged();
    }
    if (height != m_height) {
        m_height = height;
        emit heightChanged();
    }
}

QVariantMap HomeGridModel::placeFor(const ModuleDescriptor& descriptor) const
{
    const QString& id = descriptor.id;
    const auto& drag = m_session.drag();
    const bool isCard = descriptor.placement == ModulePlacement::Card;
    const bool isHidden = hidden().contains(id);
    // -1 for a module not among the cards; during a drag, the slot in the preview.
    const qsizetype slot = m_shown.cards.indexOf(id);
    const auto kind = isCard ? HomeDrag::Kind::Card : HomeDrag::Kind::Dock;
    // Missing plan entries fall back to the zero frame, no size and row 0.
    QVariantMap place = rectMap(m_plan.frames.value(id));
    place.insert(QStringLiteral("row"), m_plan.rowIndex.value(id, 0));
    place.insert(QStringLiteral("size"), m_plan.sizes.contains(id) ? int(m_plan.sizes.value(id)) : -1);
    place.insert(QStringLiteral("isCard"), isCard);
    place.insert(QStringLiteral("dockIndex"), int(std::max<qsizetype>(m_shown.dock.indexOf(id), 0)));
    place.insert(QStringLiteral("slot"), int(slot));
    place.insert(QStringLiteral("isHidden"), isHidden);
    place.insert(QStringLiteral("opensGallery"), isCard && slot >= 0 && isHidden && m_gallery);
    // During a drag only tiles of the dragged kind accept: cards for a card, dock glyphs for a
    // dock glyph.
    place.insert(QStringLiteral("accepts"), !drag || drag->kind == kind);
    place.insert(QStringLiteral("isLifted"), drag && drag->id == id);
    return place;
}

QRectF HomeGridModel::dockFrame() const
{
    return m_plan.dockFrame().value_or(QRectF());
}

int HomeGridModel::dockRow() const
{
    // The dock, when present, is the last row of the plan.
    return m_plan.dockFrame() ? int(m_plan.rows.size() - 1) : -1;
}

int HomeGridModel::firstFreeSlot() const
{
    return HomeViews::firstFreeSlot(base(), hidden()).value_or(-1);
}

QPointF HomeGridModel::liftOrigin() const
{
    const auto& drag = m_session.drag();
    if (!drag)
        return {};
    const QRectF slot = m_plan.frames.value(drag->id);
    const QPointF location = m_session.location();
    // grab is a fraction of the tile's size, so the same spot stays under the pointer when the
    // tile's frame changes size. With the pointer at x 300, a grab of 0.25 puts the left edge at
    // 250 for a tile 200 wide and at 200 for one 400 wide.
    return {location.x() - drag->grab.x() * slot.width(), location.y() - drag->grab.y() * slot.height()};
}

void HomeGridModel::onSessionDragChanged()
{
    // A dwell completes on the clock, outside any call of ours: that is the retarget.
    refresh(m_changeCurve.value_or(retargetCurve()));
    // Signalled after the refresh, so listeners read the new plan. liftOrigin() depends on the
    // tile's frame as well as the pointer, so the lift is signalled too.
    emit dragChanged();
    emit liftChanged();
}

void HomeGridModel::onArrangingChanged()
{
    const bool arranging = isArranging();
    if (arranging == m_wasArranging)
        return;
    m_wasArranging = arranging;
    refresh(motion().expand);
    // Leaving arrange mode mid-drag reverts the preview, on the next turn so that the change of
    // mode has settled everywhere first.
    if (!arranging) {
        // The drag is tested when the timer fires, as it may have ended by then. With `this` as
        // context, the call is dropped if the model is gone.
        QTimer::singleShot(0, this, [this] {
            if (m_session.isDragging())
                cancelDrag();
        });
    }
}

bool HomeGridModel::dragTo(QPointF start, QPointF location)
{
    if (!isArranging())
        return false;
    if (!m_session.isDragging()) {
        // The lift: the pressed tile rises where it is; nothing else moves.
        m_changeCurve = motion().pop;
        const bool began = m_session.begin(start, m_plan, m_shown);
        // Cleared before the result is tested, so that a refused lift leaves no curve behind and
        // later dwells use the retarget curve.
        m_changeCurve.reset();
        if (!began)
            return false;
    }
    m_session.move(location, m_plan);
    return true;
}

void HomeGridModel::drop(QPointF location)
{
    // Stays set over both steps, so that the refresh from the session ending its drag and the one
    // from the layout storing the order move with the same curve.
    m_changeCurve = motion().expand;
    const auto stored = m_session.drop(location, m_plan);
    if (stored && m_layout)
        m_layout->storeOrder(stored->cards, stored->dock, stored->reserve);
    m_changeCurve.reset();
}

void HomeGridModel::cancelDrag()
{
    m_changeCurve = motion().expand;
    m_session.cancel();
    m_changeCurve.reset();
}

void HomeGridModel::toggleTile(const QString& id)
{
    if (!m_layout)
        return;
    // A tile without a place reads as slot -1 and falls through to the plain toggle.
    const QVariantMap place = m_places.value(id).toMap();
    const int slot = place.value(QStringLiteral("slot"), -1).toInt();
    // A hidden card in a slot opens the gallery on that slot, and its hidden state stays as it is
    // for now.
    if (m_gallery && place.value(QStringLiteral("opensGallery")).toBool() && slot >= 0) {
        m_gallery->setSlot(slot);
        return;
    }
    m_layout->setHidden(id, !m_layout->isHidden(id));
}

bool HomeGridModel::openGalleryOnFreeSlot()
{
    const int slot = firstFreeSlot();
    if (slot < 0 || !m_gallery)
        return false;
    m_gallery->setSlot(slot);
    return true;
}

QVariantList HomeGridModel::galleryEntries(int slot) const
{
    QVariantList entries;
    if (!m_registry)
        return entries;
    QStringList cardIDs;
    for (const ZarnModule* module : m_modules) {
        if (module->descriptor().placement == ModulePlacement::Card)
            cardIDs.append(module->descriptor().id);
    }
    const HomeArrangement current = base();
    // The card the slot belongs to now, even while hidden; its entry is the one flagged
    // isReturning.
    const QString owner = slot >= 0 && slot < current.cards.size() ? current.cards[slot] : QString();
    for (const QString& id : slotChoices(current, slot, cardIDs, hidden())) {
        const ZarnModule* module = m_registry->moduleWithID(id);
        if (!module)
            continue;
        const ModuleDescriptor d = module->descriptor();
        entries.append(QVariantMap{{QStringLiteral("id"), d.id},
                                   {QStringLiteral("title"), d.title},
                                   {QStringLiteral("subtitle"), d.subtitle},
                                   {QStringLiteral("symbolName"), d.symbolName},
                                   {QStringLiteral("shade"), int(d.shade)},
                                   {QStringLiteral("isReturning"), id == owner}});
    }
    return entries;
}

int HomeGridModel::gallerySlotSize(int slot) const
{
    const HomeArrangement current = base();
    // A slot out of range, -1 included, reads as small.
    return int(slot >= 0 && slot < current.slotSizes.size() ? current.slotSizes[slot] : TileSize::Small);
}

void HomeGridModel::pickFromGallery(const QString& id, int slot)
{
    // A negative slot restores nothing, yet the gallery still closes.
    if (m_layout && slot >= 0)
        m_layout->restoreModule(id, slot, base());
    if (m_gallery)
        m_gallery->close();
}

void HomeGridModel::resetLayout()
{
    if (m_layout)
        m_layout->resetToDefault();
}

} // namespace zarn
