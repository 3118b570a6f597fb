#pragma once

#include "panel/HomeArrangement.h"

#include <QSet>
#include <QStringList>

namespace zarn {

// The home's edits of an arrangement. Each is pure and answers a new arrangement (or a list), the
// arrangement itself when the request does not apply; the callers decide what to store. They keep
// what the saved layout guarantees: `cards` and `slotSizes` stay the same length (the slots are fixed by
// the set of modules, so a module moved into another slot takes that slot's size), and no
// identifier occurs twice across `cards`, `dock` and `reserve`.

// The two cards trade slots. Unchanged unless both are cards and differ.
HomeArrangement swapCards(const HomeArrangement& arrangement, const QString& a, const QString& b);
// Moves a dock glyph to `destination`, clamped to the dock; the glyphs in between move one place
// towards its old position.
HomeArrangement moveInDock(const HomeArrangement& arrangement, const QString& id,
                           qsizetype destination);
// What may go into slot k: its own module first, then, in `cardModules` order, every module waiting
// in the reserve or whose own slot is hidden. Empty for a slot out of range.
QStringList slotChoices(const HomeArrangement& arrangement, qsizetype slot,
                        const QStringList& cardModules, const QSet<QString>& hidden);

} // namespace zarn
