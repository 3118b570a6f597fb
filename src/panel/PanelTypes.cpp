/*
 * Translates the panel's enums to and from their raw texts, gives their labels and trace words,
 * and derives the working edge, the collapsed outline and the strength of a hold. The text tables
 * are indexed by the enum's numeric value, which fromTable reverses by searching for the text. An
 * edge read from the defaults goes through storedPanelEdge first and triggerEdge second, so an
 * unusable value ends up as bottom.
 */
#include "panel/PanelTypes.h"

#include "platform/Defaults.h"

#include <QCoreApplication>

namespace zarn {

namespace {
// Must follow the order of PanelEdge, with one text per case: toRaw indexes it without a bounds
// check. Changing a text makes an edge stored under the old one read as bottom.
const QString kEdgeRaw[] = {QStringLiteral("bottom"), QStringLiteral("top"), QStringLiteral("left"),
                            QStringLiteral("right")};
const QString kHoldRaw[] = {QStringLiteral("pin"),      QStringLiteral("keyboardShortcut"),
                            QStringLiteral("demo"),     QStringLiteral("faceLock"),
                            QStringLiteral("editing"),  QStringLiteral("arranging"),
                            QStringLiteral("fileDrop")};
// Words for the traces, in the same order as kHoldRaw and PanelHold.
const QString kHoldWords[] = {QStringLiteral("épingle"),       QStringLiteral("raccourci"),
                              QStringLiteral("démonstration"), QStringLiteral("verrou visage"),
                              QStringLiteral("saisie"),        QStringLiteral("rangement"),
                              QStringLiteral("fichier tenu")};
const QString kIndicatorRaw[] = {QStringLiteral("idle"), QStringLiteral("armed"),
                                 QStringLiteral("covered"), QStringLiteral("landing")};

// N is deduced from the table, so the search follows its length; the match is exact and
// case-sensitive, and the index found becomes the enum value.
template<typename E, size_t N>
std::optional<E> fromTable(const QString (&table)[N], const QString& raw)
{
    for (size_t i = 0; i < N; ++i)
        if (table[i] == raw)
            return E(i);
    return std::nullopt;
}
} // namespace

QString toRaw(PanelEdge edge) { return kEdgeRaw[int(edge)]; }
std::optional<PanelEdge> panelEdgeFromRaw(const QString& raw) { return fromTable<PanelEdge>(kEdgeRaw, raw); }
bool isVertical(PanelEdge edge) { return edge == PanelEdge::Left || edge == PanelEdge::Right; }

QString title(PanelEdge edge)
{
    switch (edge) {
    case PanelEdge::Bottom: return QCoreApplication::translate("PanelEdge", "En bas");
    case PanelEdge::Top: return QCoreApplication::translate("PanelEdge", "En haut");
    case PanelEdge::Left: return QCoreApplication::translate("PanelEdge", "À gauche");
    case PanelEdge::Right: return QCoreApplication::translate("PanelEdge", "À droite");
    }
    // Reached only by a value outside the four cases, which gets an empty label.
    return {};
}

PanelEdge storedPanelEdge(const Defaults& defaults)
{
    const auto raw = defaults.string(kPanelEdgeKey);
    return raw ? panelEdgeFromRaw(*raw).value_or(PanelEdge::Bottom) : PanelEdge::Bottom;
}

PanelEdge triggerEdge(PanelEdge edge) { return isVertical(edge) ? PanelEdge::Bottom : edge; }

CollapsedShape collapsedShape(PanelEdge edge, const std::optional<NotchSilhouette>& silhouette)
{
    if (silhouette) {
        // Five extra units of height are added only when there is no wing on either side.
        const bool bare = !silhouette->wings.left && !silhouette->wings.right;
        // A camera 180 wide with left 30 and right 50 gives a width of 180 + 20 + 30 + 50 = 280
        // and an offset of (50 - 30) * 0.5 = 10. The offset moves the shape towards its longer
        // side, which leaves 10 units beyond the camera on both sides before left and right are
        // added.
        return {silhouette->camera.width() + 20 + silhouette->left + silhouette->right,
                silhouette->camera.height() + (bare ? 5 : 0),
                (silhouette->right - silhouette->left) * 0.5, 12};
    }
    // Without a silhouette the shape is a plain centred bar, thinner and shorter at the top edge
    // than elsewhere.
    return edge == PanelEdge::Top ? CollapsedShape{200, 2, 0, 20} : CollapsedShape{300, 6, 0, 20};
}

QString toRaw(PanelHold hold) { return kHoldRaw[int(hold)]; }
std::optional<PanelHold> panelHoldFromRaw(const QString& raw) { return fromTable<PanelHold>(kHoldRaw, raw); }
// Relies on the declaration order: FaceLock is 3 and still strong, Editing is 4 and weak. A new
// hold must be declared on the right side of FaceLock.
bool isStrong(PanelHold hold) { return int(hold) <= int(PanelHold::FaceLock); }
QString description(PanelHold hold) { return kHoldWords[int(hold)]; }

QString description(const PanelHolds& holds)
{
    if (holds.empty())
        return QStringLiteral("aucune");
    QStringList words;
    // PanelHolds is a sorted set, so the words come in case order however the holds were added.
    for (PanelHold hold : holds)
        words << description(hold);
    return words.join(QStringLiteral(", "));
}

QString toRaw(EdgeIndicatorState state) { return kIndicatorRaw[int(state)]; }
std::optional<EdgeIndicatorState> edgeIndicatorStateFromRaw(const QString& raw)
{
    return fromTable<EdgeIndicatorState>(kIndicatorRaw, raw);
}

} // namespace zarn
