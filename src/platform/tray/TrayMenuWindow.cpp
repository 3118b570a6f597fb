/*
 * Draws and runs a popup menu with nested submenus, one window per level, each owned by the level
 * it opens from. popup() lays out, places and shows the top level and takes the keyboard and
 * pointer; input is then passed to that level, which finds the level under the pointer or the
 * deepest open one and acts on it. A choice closes the whole menu before triggered() is emitted
 * with the entry's path. When m_elsewhere is set, no window is shown or grabbed: a flag stands for
 * visibility and the callback is told of changes.
 */
#include "platform/tray/TrayMenuWindow.h"

#include <QKeySequence>

#include "platform/Logging.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPalette>
#include <QScreen>
#include <QStyleHints>

#include <algorithm>

namespace zarn {

namespace {
// Sizes in device-independent pixels, close to what desktop menus use.
constexpr int kMenuFrame = 1;
constexpr int kMenuVerticalPadding = 4;
constexpr int kMenuSidePadding = 10;
constexpr int kMenuCheckGutter = 20;
constexpr int kMenuIconSize = 16;
constexpr int kMenuIconGutter = 24;
constexpr int kMenuRowPadding = 5;
constexpr int kMenuSeparatorHeight = 9;
constexpr int kMenuShortcutGap = 28;
constexpr int kMenuArrowWidth = 14;
constexpr int kMenuHighlightInset = 4;
constexpr int kMenuMinimumWidth = 180;
constexpr int kMenuHoverDelayMs = 250;

// A QFont has its size in points or in pixels, and the unset one reads as -1, so both are tried:
// 10 pt gives 8.5 pt, 13 px gives 11 px. The lower bound of 1 keeps a tiny pixel size from
// rounding down to an invalid 0.
QFont menuSubtitleFont()
{
    QFont font = QGuiApplication::font();
    if (font.pointSizeF() > 0)
        font.setPointSizeF(font.pointSizeF() * 0.85);
    else if (font.pixelSize() > 0)
        font.setPixelSize(std::max(1, font.pixelSize() * 85 / 100));
    return font;
}

// A palette whose placeholder colour is missing or equal to the text colour would not set
// secondary text apart; the text colour at 55% opacity is used then.
QColor menuMutedColor(const QPalette& palette)
{
    const QColor placeholder = palette.color(QPalette::PlaceholderText);
    if (placeholder.isValid() && placeholder != palette.color(QPalette::WindowText))
        return placeholder;
    QColor text = palette.color(QPalette::WindowText);
    text.setAlphaF(0.55f);
    return text;
}

bool menuRowSelectable(const TrayMenuItem& item)
{
    return item.kind == TrayMenuItem::Kind::Item && item.enabled;
}

} // namespace

TrayMenuWindow::TrayMenuWindow(const QList<TrayMenuItem>& items)
    : TrayMenuWindow(items, nullptr, -1)
{
}

TrayMenuWindow::TrayMenuWindow(
    const QList<TrayMenuItem>& items, TrayMenuWindow* parentMenu, int parentRow)
    : m_items(items)
    , m_parentMenu(parentMenu)
    , m_parentRow(parentRow)
{
    // A popup is override-redirect on X11: the window manager neither decorates nor moves it.
    setFlags(Qt::Popup | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint);
    setTitle(QStringLiteral("Zarn+"));
    m_hoverTimer.setSingleShot(true);
    m_hoverTimer.setInterval(kMenuHoverDelayMs);
    // The timer acts on the row highlighted when it fires, not on the one that started it. A row
    // without children closes the submenu left open by another row.
    connect(&m_hoverTimer, &QTimer::timeout, this, [this] {
        if (m_highlight >= 0 && hasChildren(m_highlight))
            openSubmenu(m_highlight, false);
        else
            closeSubmenu();
    });
    layout();
}

TrayMenuWindow::~TrayMenuWindow()
{
    // Only the top level takes the grabs, and closeSubmenu() clears the parent of a window it has
    // already hidden, so the visibility test keeps a dying submenu from releasing the grabs of the
    // menu still open.
    if (!m_parentMenu && isVisible()) {
        setMouseGrabEnabled(false);
        setKeyboardGrabEnabled(false);
    }
}

// Replaces the entries, also while the menu is open. The highlight and the open submenu are kept
// by row index, not by entry.
void TrayMenuWindow::setItems(const QList<TrayMenuItem>& items)
{
    if (items == m_items)
        return;
    m_items = items;
    // The highlight must stay -1 or a row that exists and can be chosen; the new list may be
    // shorter or have a separator there.
    if (m_highlight >= m_items.size()
        || (m_highlight >= 0 && !menuRowSelectable(m_items[m_highlight])))
        m_highlight = -1;
    if (m_submenu) {
        if (hasChildren(m_submenuRow))
            m_submenu->setItems(m_items[m_submenuRow].children);
        else
            closeSubmenu();
    }
    layout();
    // A hidden menu needs no position, as popup() places it. For a shown one this also moves the
    // open submenu, whose parent row may have shifted in layout().
    if (levelShown())
        place();
    changed();
}

// Also moves a menu that is already open: its submenu is closed and its state starts afresh. Does
// nothing on a submenu, which is placed by its parent.
void TrayMenuWindow::popup(const QPoint& globalPos)
{
    if (m_parentMenu)
        return;
    closeSubmenu();
    m_highlight = -1;
    // The release of the press that opened the menu may land on an entry; until the pointer moves
    // far enough or presses again, pointerReleased() ignores it.
    m_armed = false;
    m_anchor = globalPos;
    layout();
    if (QScreen* screen = QGuiApplication::screenAt(globalPos); screen && screen != this->screen())
        setScreen(screen);
    // Placed before it is shown, with the sizes layout() has just computed, so that it appears at
    // its final position.
    place();
    showLevel();
    if (!m_elsewhere) {
        requestActivate();
        // Keys and presses anywhere come to the menu while it is open, so that a press elsewhere
        // closes it and the keyboard works without the window manager giving it the focus.
        if (!setKeyboardGrabEnabled(true))
            qCInfo(lcPlatform) << "the tray menu could not take the keyboard";
        // A refused grab is only logged: the menu stays open and works with the events its windows
        // receive.
        if (!setMouseGrabEnabled(true))
            qCInfo(lcPlatform) << "the tray menu could not take the pointer";
    }
    changed();
}

// Closes every level, whichever one it is called on. closed() is emitted only if the menu was
// open, so a second call is silent.
void TrayMenuWindow::closeMenu()
{
    if (m_parentMenu) {
        topLevel()->closeMenu();
        return;
    }
    // Read before anything is hidden, since hideLevel() changes the answer that decides on the
    // grabs and the signal.
    const bool wasOpen = levelShown();
    m_hoverTimer.stop();
    closeSubmenu();
    if (wasOpen) {
        if (!m_elsewhere) {
            setMouseGrabEnabled(false);
            setKeyboardGrabEnabled(false);
        }
        hideLevel();
    }
    m_highlight = -1;
    m_armed = false;
    if (wasOpen)
        emit closed();
}

QRect TrayMenuWindow::rowRect(int row) const
{
    return row >= 0 && row < m_rows.size() ? m_rows[row].rect : QRect();
}

// From this level down to the deepest one shown; empty when this level is not shown.
QList<const TrayMenuWindow*> TrayMenuWindow::openLevels() const
{
    QList<const TrayMenuWindow*> levels;
    for (const TrayMenuWindow* level = this; level && level->levelShown(); level = level->m_submenu.get())
        levels << level;
    return levels;
}

QImage TrayMenuWindow::renderImage() const
{
    const qreal ratio = devicePixelRatio();
    // The picture is allocated in device pixels and painted in logical ones: a 180 x 100 menu at a
    // ratio of 1.5 gives 270 x 150 pixels.
    QImage image((QSizeF(m_contentSize) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    paint(painter);
    return image;
}

// Opens right and down from the point, and flips to the other side of it on each axis that
// overflows. On a 1920 x 1080 area, a 200 x 300 menu at (1850, 1060) would end at x 2049 and y
// 1359; it is moved to end at 1849 and 1059, so its corner is (1650, 760).
QRect TrayMenuWindow::placeAt(QSize size, QPoint at, const QRect& available)
{
    QRect rect(at, size);
    if (rect.right() > available.right())
        rect.moveRight(at.x() - 1);
    if (rect.bottom() > available.bottom())
        rect.moveBottom(at.y() - 1);
    // Neither way fits: stay inside, the top-left corner first for a menu larger than the screen.
    rect.moveRight(std::min(rect.right(), available.right()));
    // The left and top limits come last so that they win when the menu is larger than the area.
    rect.moveBottom(std::min(rect.bottom(), available.bottom()));
    rect.moveLeft(std::max(rect.left(), available.left()));
    rect.moveTop(std::max(rect.top(), available.top()));
    return rect;
}

QRect TrayMenuWindow::placeBeside(
    QSize size, const QRect& parent, const QRect& row, const QRect& available)
{
    // Raised by the frame and the padding, 5 pixels, so that the submenu's first row lines up with
    // the parent row it belongs to.
    QRect rect(QPoint(parent.right() + 1, row.top() - kMenuFrame - kMenuVerticalPadding), size);
    // Goes to the left only if it fits there whole: a submenu 180 wide beside a parent spanning
    // 1700 to 1899 on a 1920-wide screen lands at 1520 to 1699. Otherwise the limits below push it
    // back over its parent.
    if (rect.right() > available.right() && parent.left() - size.width() >= available.left())
        rect.moveRight(parent.left() - 1);
    rect.moveRight(std::min(rect.right(), available.right()));
    rect.moveBottom(std::min(rect.bottom(), available.bottom()));
    rect.moveLeft(std::max(rect.left(), available.left()));
    rect.moveTop(std::max(rect.top(), available.top()));
    return rect;
}

void TrayMenuWindow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    paint(painter);
}

void TrayMenuWindow::keyPressEvent(QKeyEvent* event)
{
    event->accept();
    // The key printed beside an entry chooses it while the menu has the keyboard ("Ctrl+Q" was
    // shown beside the quit entry and did nothing).
    TrayMenuWindow* top = topLevel();
    // Compared with modifiers included, and before the navigation keys, so an entry's shortcut
    // wins over them.
    const QKeySequence pressed(event->keyCombination());
    for (int row = 0; row < top->m_items.size(); ++row) {
        const TrayMenuItem& item = top->m_items[row];
        if (!item.shortcut.isEmpty() && item.enabled && item.children.isEmpty()
            && QKeySequence(item.shortcut, QKeySequence::PortableText).matches(pressed) == QKeySequence::ExactMatch) {
            top->choose(top->pathTo(row));
            return;
        }
    }
    // With the keyboard grabbed by the top level, keys for a submenu arrive there too: they act
    // on the deepest open level.
    top->deepestLevel()->handleKey(event->key());
}

void TrayMenuWindow::mouseMoveEvent(QMouseEvent* event)
{
    // With the pointer grabbed, events from anywhere arrive at one window; desktop coordinates let
    // the top level find the right one among all levels.
    topLevel()->pointerMoved(event->globalPosition().toPoint());
}

void TrayMenuWindow::mousePressEvent(QMouseEvent* event)
{
    topLevel()->pointerPressed(event->globalPosition().toPoint());
    event->accept();
}

void TrayMenuWindow::mouseReleaseEvent(QMouseEvent* event)
{
    topLevel()->pointerReleased(event->globalPosition().toPoint());
    event->accept();
}

TrayMenuWindow* TrayMenuWindow::topLevel()
{
    TrayMenuWindow* level = this;
    while (level->m_parentMenu)
        level = level->m_parentMenu;
    return level;
}

const TrayMenuWindow* TrayMenuWindow::topLevel() const
{
    const TrayMenuWindow* level = this;
    while (level->m_parentMenu)
        level = level->m_parentMenu;
    return level;
}

// Stands for isVisible() throughout, as a menu drawn elsewhere never shows its window.
bool TrayMenuWindow::levelShown() const
{
    return m_shownElsewhere || isVisible();
}

void TrayMenuWindow::showLevel()
{
    if (topLevel()->m_elsewhere) {
        m_shownElsewhere = true;
        changed();
        return;
    }
    show();
    raise();
}

void TrayMenuWindow::hideLevel()
{
    if (m_shownElsewhere) {
        m_shownElsewhere = false;
        changed();
        return;
    }
    hide();
}

// The callback belongs to the top level and covers all levels; without one, only this level's
// window is repainted.
void TrayMenuWindow::changed()
{
    if (const auto& host = topLevel()->m_elsewhere)
        host();
    else
        update();
}

// Built from the top down through the parents: row 0 in the submenu of row 2, itself in the
// submenu of row 4, gives {4, 2, 0}.
QList<int> TrayMenuWindow::pathTo(int row) const
{
    QList<int> path = m_parentMenu ? m_parentMenu->pathTo(m_parentRow) : QList<int>();
    path.append(row);
    return path;
}

// Computes m_rows, the column positions and the content size from the entries and the current
// application font. It must run after each change of m_items: painting and hit testing use the
// same index in both lists.
void TrayMenuWindow::layout()
{
    const QFontMetrics titleMetrics(QGuiApplication::font());
    const QFontMetrics subtitleMetrics(menuSubtitleFont());
    bool checkable = false, hasIcons = false;
    int textWidth = 0, shortcutWidth = 0;
    m_hasChildren = false;
    for (const TrayMenuItem& item : std::as_const(m_items)) {
        // Separators have no text and must not widen the menu or reserve a column.
        if (item.kind != TrayMenuItem::Kind::Item)
            continue;
        checkable = checkable || item.checkable;
        hasIcons = hasIcons || !item.icon.isNull();
        m_hasChildren = m_hasChildren || !item.children.isEmpty();
        textWidth = std::max(textWidth, titleMetrics.horizontalAdvance(item.title));
        if (!item.subtitle.isEmpty())
            textWidth = std::max(textWidth, subtitleMetrics.horizontalAdvance(item.subtitle));
        if (!item.shortcut.isEmpty())
            shortcutWidth = std::max(shortcutWidth, titleMetrics.horizontalAdvance(item.shortcut));
    }
    m_hasShortcuts = shortcutWidth > 0;
    // A column exists for all rows as soon as one row needs it, so titles stay aligned: with a
    // check box and an icon somewhere, icons start at 1 + 10 + 20 = 31 and text at 55; with
    // neither, text starts at 11.
    m_iconLeft = kMenuFrame + kMenuSidePadding + (checkable ? kMenuCheckGutter : 0);
    m_textLeft = m_iconLeft + (hasIcons ? kMenuIconGutter : 0);
    const int width = std::max(kMenuMinimumWidth,
        m_textLeft + textWidth + (m_hasShortcuts ? kMenuShortcutGap + shortcutWidth : 0)
            + (m_hasChildren ? kMenuArrowWidth : 0) + kMenuSidePadding + kMenuFrame);

    m_rows.clear();
    int y = kMenuFrame + kMenuVerticalPadding;
    for (const TrayMenuItem& item : std::as_const(m_items)) {
        int height = kMenuSeparatorHeight;
        if (item.kind == TrayMenuItem::Kind::Item) {
            height = 2 * kMenuRowPadding + titleMetrics.height();
            if (!item.subtitle.isEmpty())
                height += subtitleMetrics.height();
        }
        m_rows.append(
            {QRect(kMenuFrame, y, width - 2 * kMenuFrame, height), menuRowSelectable(item)});
        y += height;
    }
    // Without entries y is still 5, which leaves an empty menu of 180 x 10 pixels.
    m_contentSize = QSize(width, y + kMenuVerticalPadding + kMenuFrame);
}

void TrayMenuWindow::paint(QPainter& painter) const
{
    const QPalette palette = QGuiApplication::palette();
    const QColor background = palette.color(QPalette::Window);
    const QColor text = palette.color(QPalette::WindowText);
    const QColor muted = menuMutedColor(palette);
    const QColor highlight = palette.color(QPalette::Highlight);
    const QColor highlightedText = palette.color(QPalette::HighlightedText);
    const QFont titleFont = QGuiApplication::font();
    const QFont smallFont = menuSubtitleFont();
    const QFontMetrics titleMetrics(titleFont);
    const QRect area(QPoint(0, 0), m_contentSize);

    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(area, background);
    QColor frame = text;
    frame.setAlphaF(0.25f);
    painter.setPen(frame);
    // The half-pixel inset centres the one-pixel pen on the outermost pixels; on the edge itself,
    // antialiasing would spread it over two.
    painter.drawRect(QRectF(area).adjusted(0.5, 0.5, -0.5, -0.5));

    for (int row = 0; row < m_rows.size(); ++row) {
        const TrayMenuItem& item = m_items[row];
        const QRect rect = m_rows[row].rect;
        if (item.kind == TrayMenuItem::Kind::Separator) {
            QColor line = text;
            line.setAlphaF(0.18f);
            painter.setPen(QPen(line, 1));
            const qreal y = rect.center().y() + 0.5;
            // QRect::right() is the last pixel inside, hence the + 1 to reach the true edge and
            // keep both margins equal.
            painter.drawLine(QPointF(rect.left() + kMenuSidePadding, y),
                QPointF(rect.right() - kMenuSidePadding + 1, y));
            continue;
        }
        const bool highlighted = row == m_highlight;
        if (highlighted) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(highlight);
            painter.drawRoundedRect(
                QRectF(rect.adjusted(kMenuHighlightInset, 0, -kMenuHighlightInset, 0)), 4, 4);
            painter.setBrush(Qt::NoBrush);
        }
        const QColor titleColor = highlighted ? highlightedText : item.enabled ? text : muted;
        QColor subtitleColor = highlighted ? highlightedText : muted;
        if (highlighted)
            subtitleColor.setAlphaF(0.8f);

        const QRect titleLine(
            rect.left(), rect.top() + kMenuRowPadding, rect.width(), titleMetrics.height());
        if (item.checkable && item.checked) {
            // A tick drawn rather than a glyph: fonts lack one or draw it in colour.
            const qreal size = std::min<qreal>(titleMetrics.height(), 14) * 0.7;
            const QPointF centre(kMenuFrame + kMenuSidePadding + kMenuCheckGutter / 2.0 - 2,
                titleLine.center().y() + 0.5);
            QPainterPath tick;
            tick.moveTo(centre + QPointF(-size / 2, 0));
            tick.lineTo(centre + QPointF(-size / 8, size * 0.38));
            tick.lineTo(centre + QPointF(size / 2, -size * 0.42));
            painter.setPen(QPen(titleColor, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            painter.drawPath(tick);
        }
        if (!item.icon.isNull()) {
            // The symbol takes the title's colour: its picture gives only the shape.
            const QSize size(kMenuIconSize, kMenuIconSize);
            // Scaled to device pixels and then given the ratio, so at a ratio of 2 the symbol has
            // 32 pixels and is drawn 16 wide, still sharp.
            QImage tinted = item.icon.scaled(size * devicePixelRatio(), Qt::KeepAspectRatio, Qt::SmoothTransformation)
                                .convertToFormat(QImage::Format_ARGB32_Premultiplied);
            QPainter tint(&tinted);
            // SourceIn keeps the picture's alpha and replaces its colour, which needs the alpha
            // format converted to above.
            tint.setCompositionMode(QPainter::CompositionMode_SourceIn);
            tint.fillRect(tinted.rect(), titleColor);
            tint.end();
            tinted.setDevicePixelRatio(devicePixelRatio());
            painter.drawImage(QPointF(m_iconLeft, titleLine.center().y() + 1 - kMenuIconSize / 2.0), tinted);
        }
        painter.setFont(titleFont);
        painter.setPen(titleColor);
        const int rightEdge = rect.right() + 1 - kMenuSidePadding;
        // The arrow's width is left free on all rows once one has a submenu, so that the shortcuts
        // share one right edge.
        const int textRight = rightEdge - (m_hasChildren ? kMenuArrowWidth : 0);
        painter.drawText(
            QRect(m_textLeft, titleLine.top(), textRight - m_textLeft, titleLine.height()),
            Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, item.title);
        if (!item.shortcut.isEmpty()) {
            painter.setPen(highlighted ? highlightedText : muted);
            painter.drawText(
                QRect(m_textLeft, titleLine.top(), textRight - m_textLeft, titleLine.height()),
                Qt::AlignRight | Qt::AlignVCenter | Qt::TextSingleLine, item.shortcut);
        }
        if (!item.children.isEmpty()) {
            painter.setPen(titleColor);
            painter.drawText(
                QRect(textRight, titleLine.top(), rightEdge - textRight, titleLine.height()),
                Qt::AlignRight | Qt::AlignVCenter | Qt::TextSingleLine, QStringLiteral("›"));
        }
        if (!item.subtitle.isEmpty()) {
            painter.setFont(smallFont);
            painter.setPen(subtitleColor);
            // The height left below the title: a row at 5 with a 17-pixel title and a 14-pixel
            // subtitle is 41 high and ends at 45; the title ends at 26, leaving 45 - 5 - 26 = 14.
            painter.drawText(QRect(m_textLeft, titleLine.bottom() + 1, textRight - m_textLeft,
                                 rect.bottom() - kMenuRowPadding - titleLine.bottom()),
                Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, item.subtitle);
        }
    }
}

void TrayMenuWindow::setHighlight(int row)
{
    if (row == m_highlight)
        return;
    m_highlight = row;
    changed();
}

// Goes to the next row that can be chosen, wrapping at the ends and skipping separators and
// disabled entries. At most one full turn: with no such row the highlight stays as it was.
void TrayMenuWindow::moveHighlight(int step)
{
    const int count = int(m_rows.size());
    int row = m_highlight;
    // Starts just outside the list, so the first step lands on an end: with 5 rows, down gives (-1
    // + 1 + 5) % 5 = 0 and up gives (5 - 1 + 5) % 5 = 4.
    if (row < 0)
        row = step > 0 ? -1 : count;
    for (int tried = 0; tried < count; ++tried) {
        row = (row + step + count) % count;
        if (m_rows[row].selectable) {
            setHighlight(row);
            return;
        }
    }
}

// False for any row out of range, so callers can pass a highlight of -1 unchecked.
bool TrayMenuWindow::hasChildren(int row) const
{
    return row >= 0 && row < m_items.size() && m_items[row].kind == TrayMenuItem::Kind::Item
        && !m_items[row].children.isEmpty();
}

// The position is relative to this level's window. The padding and the frame belong to no row and
// give -1.
int TrayMenuWindow::rowAt(const QPoint& pos) const
{
    for (int row = 0; row < m_rows.size(); ++row)
        if (m_rows[row].rect.contains(pos))
            return row;
    return -1;
}

TrayMenuWindow* TrayMenuWindow::levelAt(const QPoint& globalPos)
{
    // Submenus may overlap their parent: the deepest level wins.
    TrayMenuWindow* found = nullptr;
    for (TrayMenuWindow* level = this; level; level = level->m_submenu.get())
        if (level->levelShown() && level->geometry().contains(globalPos))
            found = level;
    return found;
}

TrayMenuWindow* TrayMenuWindow::deepestLevel()
{
    TrayMenuWindow* level = this;
    while (level->m_submenu)
        level = level->m_submenu.get();
    return level;
}

// Taken from the point the top level was opened at, so that all levels stay on the same screen.
// With no screen at all, the content's own size at the origin serves as the area.
QRect TrayMenuWindow::availableArea() const
{
    const TrayMenuWindow* top = this;
    while (top->m_parentMenu)
        top = top->m_parentMenu;
    QScreen* screen = QGuiApplication::screenAt(top->m_anchor);
    if (!screen)
        screen = top->screen() ? top->screen() : QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect(QPoint(0, 0), m_contentSize);
}

void TrayMenuWindow::place()
{
    if (m_parentMenu) {
        const QRect parent = m_parentMenu->geometry();
        // rowRect() is relative to the parent window, while placeBeside() works in desktop
        // coordinates.
        setGeometry(placeBeside(m_contentSize, parent,
            m_parentMenu->rowRect(m_parentRow).translated(parent.topLeft()), availableArea()));
    } else {
        setGeometry(placeAt(m_contentSize, m_anchor, availableArea()));
    }
    // A submenu's position derives from its parent's geometry, so it follows after it, level by
    // level.
    if (m_submenu)
        m_submenu->place();
    if (m_shownElsewhere)
        changed();
}

void TrayMenuWindow::openSubmenu(int row, bool highlightFirst)
{
    if (!hasChildren(row) || !m_rows[row].selectable)
        return;
    m_hoverTimer.stop();
    setHighlight(row);
    // The submenu already open for this row is kept, so a click after a hover does not rebuild it
    // and lose its highlight.
    if (!m_submenu || m_submenuRow != row) {
        closeSubmenu();
        m_submenu.reset(new TrayMenuWindow(m_items[row].children, this, row));
        m_submenuRow = row;
        if (screen())
            m_submenu->setScreen(screen());
        m_submenu->place();
        m_submenu->showLevel();
    }
    // Opened from the keyboard, the submenu needs a highlighted row for the arrows and Return to
    // act on; one already there is left alone.
    if (highlightFirst && m_submenu->m_highlight < 0)
        m_submenu->moveHighlight(1);
}

// Closes the levels below first, then this level's submenu. Its row keeps the highlight, which
// lets the keyboard go on from there.
void TrayMenuWindow::closeSubmenu()
{
    if (!m_submenu)
        return;
    m_submenu->closeSubmenu();
    // The window lives on until its deferred deletion, and a pending timer could otherwise open a
    // submenu of a closed level.
    m_submenu->m_hoverTimer.stop();
    // Hidden while it still has its parent: hideLevel() reaches the callback through the top
    // level.
    m_submenu->hideLevel();
    // The submenu may be the window whose event led here: it goes once that event is done.
    TrayMenuWindow* closing = m_submenu.release();
    // Detached, as the parent may be destroyed before the deferred deletion runs.
    closing->m_parentMenu = nullptr;
    closing->deleteLater();
    m_submenuRow = -1;
    changed();
}

// Does what Return, Enter or Space asks of a row; a missing highlight (-1) or a row that cannot be
// chosen does nothing.
void TrayMenuWindow::activate(int row)
{
    if (row < 0 || row >= m_rows.size() || !m_rows[row].selectable)
        return;
    if (hasChildren(row))
        openSubmenu(row, true);
    else
        choose(pathTo(row));
}

void TrayMenuWindow::choose(const QList<int>& path)
{
    // Found first: closing detaches the submenus, and from a detached one topLevel() would return
    // the submenu itself.
    TrayMenuWindow* top = topLevel();
    top->closeMenu();
    // Emitted after closed(), so a handler finds the menu hidden and the grabs released.
    emit top->triggered(path);
}

void TrayMenuWindow::pointerMoved(const QPoint& globalPos)
{
    TrayMenuWindow* level = levelAt(globalPos);
    if (!level)
        return;
    // A hand's tremor while the opening press is held does not count: a menu opened upwards
    // from a bottom panel has its last entry right under the pointer.
    if ((globalPos - m_anchor).manhattanLength()
        >= QGuiApplication::styleHints()->startDragDistance())
        m_armed = true;
    if (TrayMenuWindow* parent = level->m_parentMenu) {
        // On its way into the submenu the pointer may cross other rows of the parent: those
        // must not replace the submenu it is heading to.
        parent->m_hoverTimer.stop();
        // The parent's highlight may have wandered on the way; it returns to the row this submenu
        // belongs to.
        parent->setHighlight(level->m_parentRow);
    }
    const int row = level->rowAt(globalPos - level->geometry().topLeft());
    // Over padding, a separator or a disabled entry, the last highlight stays.
    if (row < 0 || !level->m_rows[row].selectable || row == level->m_highlight)
        return;
    level->setHighlight(row);
    // Back on the row whose submenu is open: a pending timer is stopped. Elsewhere it starts only
    // if there is a submenu to open or close, and each new row restarts the wait.
    if (row == level->m_submenuRow)
        level->m_hoverTimer.stop();
    else if (level->hasChildren(row) || level->m_submenu)
        level->m_hoverTimer.start();
}

// A press outside all levels closes the menu. Inside, a row with children opens at once without
// the hover delay, while other entries wait for the release.
void TrayMenuWindow::pointerPressed(const QPoint& globalPos)
{
    TrayMenuWindow* level = levelAt(globalPos);
    if (!level) {
        closeMenu();
        return;
    }
    m_armed = true;
    const int row = level->rowAt(globalPos - level->geometry().topLeft());
    if (row >= 0 && level->hasChildren(row))
        level->openSubmenu(row, false);
}

void TrayMenuWindow::pointerReleased(const QPoint& globalPos)
{
    if (!m_armed)
        return;
    TrayMenuWindow* level = levelAt(globalPos);
    // Released outside the menu, after a drag out of it, nothing is chosen and the menu stays
    // open.
    if (!level)
        return;
    const int row = level->rowAt(globalPos - level->geometry().topLeft());
    if (row >= 0 && level->m_rows[row].selectable && !level->hasChildren(row))
        level->choose(level->pathTo(row));
}

// Called on the deepest open level, so Left and Escape close one level at a time; at the top, Left
// does nothing and Escape closes the menu.
void TrayMenuWindow::handleKey(int key)
{
    switch (key) {
    case Qt::Key_Up:
        moveHighlight(-1);
        break;
    case Qt::Key_Down:
        moveHighlight(1);
        break;
    case Qt::Key_Right:
        if (hasChildren(m_highlight))
            openSubmenu(m_highlight, true);
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        activate(m_highlight);
        break;
    case Qt::Key_Left:
        if (m_parentMenu)
            m_parentMenu->closeSubmenu();
        break;
    case Qt::Key_Escape:
        if (m_parentMenu)
            m_parentMenu->closeSubmenu();
        else
            closeMenu();
        break;
    default:
        break;
    }
}

} // namespace zarn
