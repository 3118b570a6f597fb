/*
 * Draws the tray icon, builds its menu and runs what the user picks. makeMenu() turns the
 * environment, the stored choices and the pending update into a tree of entries; rebuildMenu()
 * keeps that tree in m_entries and hands the tray a converted copy. A pick comes back as a path of
 * row indexes, which performAt() follows through m_entries and perform() turns into a callback or
 * a change of the login entry. The kept tree and the tray's copy must therefore have the same
 * shape. setPending() may come before install(): the value is kept and used once the icon exists.
 */
#include "app/StatusItemController.h"

#include "platform/Defaults.h"
#include "platform/tray/DesktopTrayIcon.h"
#include "services/DebugTrace.h"
#include "ui/Fonts.h"
#include "ui/SymbolTable.h"

#include <QCoreApplication>
#include <QDir>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPalette>

#include <cmath>

namespace zarn {

namespace {

// The menu's texts, in the context its translations are filed under (the class's own tr() would
// look them up under its qualified name and find none).
QString menuText(const char* text) { return QCoreApplication::translate("StatusItemController", text); }

// Several translated sentences below spell the name out themselves, so changing this constant
// alone does not rename the application throughout the menu.
const QString kProduct = QStringLiteral("Zarn+");
// Set by both offerLaunchAtLogin() and toggleLaunchAtLogin(): once the user has used the menu
// entry, the automatic offer no longer registers anything.
const QString kLaunchAtLoginOffered = QStringLiteral("launchAtLogin.offered");

// Halves go away from zero whatever the floating-point rounding mode: 2.5 gives 3 and 9.36 gives
// 9.
long roundHalfAway(double value) { return std::lround(value); }

StatusMenuEntry item(QString title, QString subtitle, QString symbol, StatusMenuAction action)
{
    return {.title = std::move(title), .subtitle = std::move(subtitle), .symbol = std::move(symbol), .action = action};
}

} // namespace

StatusItemController::StatusItemController(Environment environment, QObject* parent)
    : QObject(parent), m_environment(std::move(environment))
{
}

StatusItemController::~StatusItemController() { remove(); }

// The separator sits inside the first translated text but outside the second, so a translation of
// the first has to keep its leading separator.
QString StatusItemController::tooltip(bool hasPending)
{
    if (hasPending)
        return kProduct + menuText(QT_TRANSLATE_NOOP("StatusItemController", " · une mise à jour attend"));
    return kProduct + QStringLiteral(" · ") + menuText(QT_TRANSLATE_NOOP("StatusItemController", "Au bord de l'écran."));
}

void StatusItemController::install()
{
    // A second call while the icon exists changes nothing, which also keeps the signals from being
    // connected twice.
    if (m_statusItem)
        return;
    m_statusItem = m_environment.makeTrayIcon ? m_environment.makeTrayIcon() : makeDesktopTrayIcon();
    m_statusItem->setIcon(statusImage(m_pending.has_value()));
    m_statusItem->setToolTip(tooltip(m_pending.has_value()));
    connect(m_statusItem.get(), &TrayIcon::triggered, this, &StatusItemController::performAt);
    // The login entry is read again each time the menu opens: it may have changed elsewhere.
    connect(m_statusItem.get(), &TrayIcon::aboutToShowMenu, this, &StatusItemController::rebuildMenu);
    // The first menu is built before the icon is shown, so the tray has entries without waiting
    // for aboutToShowMenu.
    rebuildMenu();
    m_statusItem->show();
}

void StatusItemController::remove()
{
    if (m_statusItem)
        m_statusItem->hide();
    m_statusItem.reset();
    // With the entries gone, a path that performAt() still receives matches no row and runs
    // nothing.
    m_entries.clear();
}

void StatusItemController::setPending(const std::optional<UpdateWatch::Pending>& pending)
{
    if (m_pending == pending)
        return;
    // The picture and the tooltip depend on whether an update is pending, not on its stage. Going
    // from Downloading to Ready rebuilds the menu alone; going from nothing to Downloading also
    // redraws the icon.
    const bool presenceChanged = m_pending.has_value() != pending.has_value();
    m_pending = pending;
    // The value is already stored at this point, so a later install() starts with the right icon,
    // tooltip and menu.
    if (!m_statusItem)
        return;
    if (presenceChanged) {
        m_statusItem->setIcon(statusImage(m_pending.has_value()));
        m_statusItem->setToolTip(tooltip(m_pending.has_value()));
    }
    rebuildMenu();
}

QImage StatusItemController::statusImage(bool hasPending, qreal size, qreal pixelRatio)
{
    // The mark, not the name squeezed into a tray's slot: a white Z on a blue tile, which reads on
    // dark and light panels alike (trays draw a picture as it is, without tinting it), 22 points at
    // 13. Trays give an icon a square slot: the badge sits on the tile's top right corner, inside
    // the square. A picture widened for it was shrunk to fit the slot, badge and digit with it
    // (a digit about 4 px high in a 22 px tray).
    const double side = std::round(size * 22 / 13);
    // At size 13 the side is 22, the badge round(9.36) = 9 across and the ring round(1.3) = 1
    // wide. The ring never gets thinner than 1, so it stays visible at small sizes.
    const double badge = hasPending ? double(roundHalfAway(0.72 * size)) : 0;
    const double ring = hasPending ? std::max(1.0, double(roundHalfAway(0.1 * size))) : 0;
    const QSize logical(qRound(side), qRound(side));

    // The buffer is in device pixels while the drawing below stays in logical units: at ratio 2 a
    // side of 22 gives 44 × 44 pixels, and the device pixel ratio makes the painter scale to them.
    QImage image(logical * pixelRatio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(pixelRatio);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // The half-unit inset centres the 1-wide outline on half coordinates, so it covers whole
    // pixels and is not cut off at the image's border.
    const QRectF tile(0.5, 0.5, side - 1, side - 1);
    QLinearGradient fill(tile.topLeft(), tile.bottomLeft());
    fill.setColorAt(0, QColor(66, 112, 240));
    fill.setColorAt(1, QColor(36, 70, 196));
    painter.setPen(QPen(QColor(16, 32, 96, 160), 1));
    painter.setBrush(fill);
    painter.drawRoundedRect(tile, 0.24 * side, 0.24 * side);
    QPainterPath zed;
    zed.moveTo(0.29 * side, 0.3 * side);
    zed.lineTo(0.71 * side, 0.3 * side);
    zed.lineTo(0.29 * side, 0.7 * side);
    zed.lineTo(0.71 * side, 0.7 * side);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(Qt::white, std::max(2.0, 0.13 * side), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPath(zed);
    if (hasPending) {
        // With a badge of 9 on a side of 22 the centre is (17.05, 4.95). The disc, of radius 4.5,
        // then reaches x = 21.55 and y = 0.45, just inside the square.
        const QPointF centre(logical.width() - 0.55 * badge, 0.55 * badge);
        // A transparent ring punched into the mark around the badge.
        painter.setCompositionMode(QPainter::CompositionMode_Clear);
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::black);
        painter.drawEllipse(centre, badge / 2 + ring, badge / 2 + ring);
        // Clear mode erases whatever the brush colour is, so normal painting has to be restored
        // before the red disc and the digit are drawn.
        painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
        painter.setBrush(QColor(255, 59, 48));
        painter.drawEllipse(centre, badge / 2, badge / 2);
        QFont digit = QGuiApplication::font();
        digit.setBold(true);
        // In pixels: points would make it a third larger than the badge holds.
        digit.setPixelSize(int(roundHalfAway(0.74 * badge)));
        painter.setFont(digit);
        painter.setPen(Qt::white);
        // The text box is twice the badge's width and height around the same centre, so the font's
        // line height cannot push the digit off centre; a badge of 9 gives a digit of 7 pixels in
        // a box of 18.
        painter.drawText(QRectF(centre.x() - badge, centre.y() - badge, 2 * badge, 2 * badge), Qt::AlignCenter,
                         QStringLiteral("1"));
    }
    return image;
}

QImage StatusItemController::symbolImage(const QString& name, qreal pixelRatio)
{
    const SymbolEntry* symbol = SymbolTable::find(name);
    const QString family = Fonts::instance().symbolFamily();
    // A name the table lacks, or a symbol font that is not available, gives a null image;
    // trayMenu() passes it on as the icon.
    if (!symbol || family.isEmpty())
        return {};
    constexpr int kSide = 16;
    QImage image(QSize(kSide, kSide) * pixelRatio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(pixelRatio);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QFont font(family);
    font.setPixelSize(kSide);
    painter.setFont(font);
    // In the desktop's text colour for the hosts that draw it as it is; our own menu tints it.
    painter.setPen(QGuiApplication::palette().color(QPalette::WindowText));
    // fromUcs4 reads from a pointer and a length. It also encodes code points above U+FFFF as two
    // UTF-16 units, which a single QChar could not hold.
    const char32_t codepoint = symbol->codepoint;
    painter.drawText(QRectF(0, 0, kSide, kSide), Qt::AlignCenter, QString::fromUcs4(&codepoint, 1));
    return image;
}

// Gives the title and subtitle of the update row. The stages that return inside the switch have
// wording of their own; Failed and Download leave it and are told apart below.
std::pair<QString, QString> StatusItemController::updateItemTexts(const UpdateWatch::Pending& pending,
                                                                  const QString& websiteHost)
{
    const QString& v = pending.version;
    switch (pending.stage) {
    case UpdateWatch::Stage::Downloading:
        return {menuText(QT_TRANSLATE_NOOP("StatusItemController", "Installer la mise à jour %1")).arg(v), menuText(QT_TRANSLATE_NOOP("StatusItemController", "Téléchargement en cours · elle s'installera aussitôt"))};
    case UpdateWatch::Stage::Ready:
        return {menuText(QT_TRANSLATE_NOOP("StatusItemController", "Installer la mise à jour %1")).arg(v), menuText(QT_TRANSLATE_NOOP("StatusItemController", "Zarn+ se relance aussitôt"))};
    case UpdateWatch::Stage::Installing:
        return {menuText(QT_TRANSLATE_NOOP("StatusItemController", "Installation de la mise à jour %1…")).arg(v), menuText(QT_TRANSLATE_NOOP("StatusItemController", "Zarn+ va se relancer"))};
    case UpdateWatch::Stage::NeedsUser:
        return {menuText(QT_TRANSLATE_NOOP("StatusItemController", "Installer la mise à jour %1…")).arg(v), menuText(QT_TRANSLATE_NOOP("StatusItemController", "Dans la fenêtre de mise à jour"))};
    case UpdateWatch::Stage::Failed:
    case UpdateWatch::Stage::Download:
        break;
    }
    // A failed update is offered again while fewer than two failures are counted: with failures =
    // 1 the row says to retry, with 2 it falls through to the download text and names the host, as
    // the Download stage does.
    if (pending.stage == UpdateWatch::Stage::Failed && pending.failures < 2)
        return {menuText(QT_TRANSLATE_NOOP("StatusItemController", "Réessayer la mise à jour %1")).arg(v), menuText(QT_TRANSLATE_NOOP("StatusItemController", "Le premier essai n'a pas abouti"))};
    return {menuText(QT_TRANSLATE_NOOP("StatusItemController", "Télécharger Zarn+ %1")).arg(v), menuText(QT_TRANSLATE_NOOP("StatusItemController", "Depuis %1")).arg(websiteHost)};
}

// Follows the same cases as updateItemTexts(). The limit of two failures appears in both and must
// change in both, or the icon would contradict the text beside it.
static QString updateSymbol(const UpdateWatch::Pending& pending)
{
    switch (pending.stage) {
    case UpdateWatch::Stage::Downloading: return QStringLiteral("arrow.down.circle");
    case UpdateWatch::Stage::Ready:
    case UpdateWatch::Stage::NeedsUser: return QStringLiteral("arrow.down.circle.fill");
    case UpdateWatch::Stage::Installing: return QStringLiteral("arrow.triangle.2.circlepath");
    case UpdateWatch::Stage::Download: return QStringLiteral("safari");
    case UpdateWatch::Stage::Failed: break;
    }
    return pending.failures < 2 ? QStringLiteral("arrow.clockwise.circle") : QStringLiteral("safari");
}

// Tells from the path alone whether the executable sits under a system or per-user install root;
// the disk is not consulted. cleanPath resolves ".." first, so /usr/../tmp/app counts as /tmp/app
// and is refused.
bool StatusItemController::isInstalledPath(const QString& executable, const QString& home)
{
    const QString path = QDir::cleanPath(executable);
    QStringList roots{QStringLiteral("/usr"), QStringLiteral("/opt")};
    // Without this check an empty home would make /.local a root.
    if (!home.isEmpty())
        roots << QDir::cleanPath(home + QStringLiteral("/.local"));
    // The added slash makes the match stop at a whole directory name: /opt/app/bin passes,
    // /optional/app does not.
    for (const QString& root : roots)
        if (path.startsWith(root + u'/'))
            return true;
    return false;
}

// Builds the whole tree afresh from the current state. Row positions are not fixed: the session
// note and the hot key line each add a row when present, so entries are identified by action and
// value, not by index.
QList<StatusMenuEntry> StatusItemController::makeMenu() const
{
    QList<StatusMenuEntry> menu;
    StatusMenuEntry header = item(kProduct, menuText(QT_TRANSLATE_NOOP("StatusItemController", "Version %1")).arg(m_environment.version), {}, StatusMenuAction::None);
    header.enabled = false;
    menu << header;
    if (!m_environment.sessionNote.isEmpty()) {
        StatusMenuEntry note = item(m_environment.sessionNote, {}, QStringLiteral("exclamationmark.triangle"), StatusMenuAction::None);
        note.enabled = false;
        menu << note;
    }
    menu << StatusMenuEntry::separator();
    // A hot key another application holds is not promised: the menu says so instead. Where the
    // desktop gives no global key (a Wayland session), the menu names the way in force. The edge
    // opens the panel in every session: on the layer shell's strip, or on XWayland's edge window.
    const QString byEdge = menuText(QT_TRANSLATE_NOOP("StatusItemController", ", ou le curseur contre le bord bas"));
    // The cases are tried in order: a hotKeyName callback supplies the text itself; otherwise a
    // missing hotKeyWorks counts as working; the warning about the taken key appears when
    // hotKeyWorks returns false.
    const QString ways = m_environment.hotKeyName ? m_environment.hotKeyName() + byEdge
        : !m_environment.hotKeyWorks || m_environment.hotKeyWorks()
        ? menuText(QT_TRANSLATE_NOOP("StatusItemController", "Alt+Espace")) + byEdge
        : menuText(QT_TRANSLATE_NOOP("StatusItemController", "Le curseur contre le bord bas · Alt+Espace est pris par une autre application"));
    if (m_environment.hotKeyName) {
        // Hosts that draw the exported menu show no description: where the way in force is not the
        // usual key, it is a line of its own under the entry.
        menu << item(menuText(QT_TRANSLATE_NOOP("StatusItemController", "Ouvrir %1")).arg(kProduct), {},
                     QStringLiteral("rectangle.bottomthird.inset.filled"), StatusMenuAction::RevealSidebar);
        StatusMenuEntry way = item(ways, {}, {}, StatusMenuAction::None);
        way.enabled = false;
        menu << way;
    } else {
        menu << item(menuText(QT_TRANSLATE_NOOP("StatusItemController", "Ouvrir %1")).arg(kProduct), ways,
                     QStringLiteral("rectangle.bottomthird.inset.filled"), StatusMenuAction::RevealSidebar);
    }
    menu << item(menuText(QT_TRANSLATE_NOOP("StatusItemController", "Bienvenue et autorisations…")), menuText(QT_TRANSLATE_NOOP("StatusItemController", "Ce que le système doit accorder à Zarn+")),
                 QStringLiteral("checkmark.shield"), StatusMenuAction::ShowWelcome);

    // Left and right are stored by older choices but count as bottom.
    const QString stored = m_environment.defaults ? m_environment.defaults->string(QStringLiteral("panel.edge")).value_or(QString()) : QString();
    // No defaults, no stored value and any text other than "top" all tick the bottom entry.
    const QString edge = stored == QLatin1String("top") ? QStringLiteral("top") : QStringLiteral("bottom");
    StatusMenuEntry position = item(menuText(QT_TRANSLATE_NOOP("StatusItemController", "Position")), menuText(QT_TRANSLATE_NOOP("StatusItemController", "Le bord où Zarn+ se pose")),
                                    QStringLiteral("arrow.up.left.and.arrow.down.right"), StatusMenuAction::None);
    // The raw values are what perform() checks before it calls onSetEdge, so a new edge has to be
    // added there too.
    for (const auto& [raw, title, symbol] :
         {std::tuple{QStringLiteral("bottom"), menuText(QT_TRANSLATE_NOOP("StatusItemController", "En bas")), QStringLiteral("rectangle.bottomthird.inset.filled")},
          std::tuple{QStringLiteral("top"), menuText(QT_TRANSLATE_NOOP("StatusItemController", "En haut")), QStringLiteral("rectangle.topthird.inset.filled")}}) {
        StatusMenuEntry choice = item(title, {}, symbol, StatusMenuAction::PickEdge);
        choice.value = raw;
        choice.checked = raw == edge;
        position.children << choice;
    }
    menu << position;

    StatusMenuEntry languages = item(menuText(QT_TRANSLATE_NOOP("StatusItemController", "Langue")), menuText(QT_TRANSLATE_NOOP("StatusItemController", "Zarn+ redémarre dans la langue choisie")),
                                     QStringLiteral("globe"), StatusMenuAction::None);
    const std::optional<AppLanguage> chosen =
        m_environment.defaults ? appLanguage::override(*m_environment.defaults, m_environment.systemLanguages) : std::nullopt;
    StatusMenuEntry automatic = item(menuText(QT_TRANSLATE_NOOP("StatusItemController", "Automatique (la langue du système)")), {}, {}, StatusMenuAction::PickLanguage);
    // This entry carries no value, and perform() turns a missing value into an empty choice. It is
    // ticked exactly when no override is in force; the comparison with each language below is then
    // false.
    automatic.checked = !chosen;
    languages.children << automatic << StatusMenuEntry::separator();
    for (AppLanguage language : appLanguage::allCases()) {
        StatusMenuEntry choice = item(appLanguage::nativeName(language), {}, {}, StatusMenuAction::PickLanguage);
        choice.value = appLanguage::code(language);
        choice.checked = chosen == language;
        languages.children << choice;
    }
    menu << languages;

    menu << loginEntry();
    if (m_pending) {
        // downloadHost is asked at each build and wins over the fixed websiteHost.
        const auto [title, subtitle] = updateItemTexts(
            *m_pending, m_environment.downloadHost ? m_environment.downloadHost() : m_environment.websiteHost);
        // The same action serves all stages and onInstallUpdate receives no argument, so its
        // receiver has to find out the stage itself.
        menu << item(title, subtitle, updateSymbol(*m_pending), StatusMenuAction::InstallUpdate);
    } else {
        menu << item(menuText(QT_TRANSLATE_NOOP("StatusItemController", "Rechercher les mises à jour…")), {}, QStringLiteral("arrow.triangle.2.circlepath"),
                     StatusMenuAction::CheckForUpdates);
    }
    menu << StatusMenuEntry::separator();
    StatusMenuEntry quit = item(menuText(QT_TRANSLATE_NOOP("StatusItemController", "Quitter %1")).arg(kProduct), {}, QStringLiteral("power"), StatusMenuAction::Quit);
    quit.shortcut = QStringLiteral("Ctrl+Q");
    menu << quit;
    return menu;
}

// The status is read at each build, not cached. RequiresApproval leaves the entry unticked but
// enabled, with a subtitle that says where to allow it.
StatusMenuEntry StatusItemController::loginEntry() const
{
    StatusMenuEntry entry = item(menuText(QT_TRANSLATE_NOOP("StatusItemController", "Ouvrir au démarrage")), {}, QStringLiteral("power.circle"),
                                 StatusMenuAction::ToggleLaunchAtLogin);
    if (!m_environment.isInstalled || !m_environment.loginItem) {
        entry.enabled = false;
        entry.subtitle = menuText(QT_TRANSLATE_NOOP("StatusItemController", "Depuis une copie installée seulement"));
        return entry;
    }
    const LoginItem::Status status = m_environment.loginItem->status();
    entry.checked = status == LoginItem::Status::Enabled;
    entry.subtitle = status == LoginItem::Status::RequiresApproval ? menuText(QT_TRANSLATE_NOOP("StatusItemController", "À autoriser dans les Paramètres"))
                                                                   : menuText(QT_TRANSLATE_NOOP("StatusItemController", "Zarn+ revient de lui-même après un redémarrage"));
    return entry;
}

// Runs the entry's action through the public callbacks; one that is not set makes its entry do
// nothing, except Quit, which then ends the application directly.
void StatusItemController::perform(const StatusMenuEntry& entry)
{
    auto call = [](const std::function<void()>& fn) {
        if (fn)
            fn();
    };
    switch (entry.action) {
    case StatusMenuAction::None:
        break;
    case StatusMenuAction::RevealSidebar:
        call(onReveal);
        break;
    case StatusMenuAction::ShowWelcome:
        call(onShowWelcome);
        break;
    case StatusMenuAction::CheckForUpdates:
        call(onCheckForUpdates);
        break;
    case StatusMenuAction::InstallUpdate:
        call(onInstallUpdate);
        break;
    case StatusMenuAction::PickEdge:
        // Values other than the two offered edges are dropped here, before they reach the
        // callback.
        if (entry.value && onSetEdge && (*entry.value == QLatin1String("bottom") || *entry.value == QLatin1String("top")))
            onSetEdge(*entry.value);
        break;
    case StatusMenuAction::PickLanguage: {
        // Also when the choice is already in effect: it is stored and the application relaunches.
        const std::optional<AppLanguage> language = entry.value ? appLanguage::fromCode(*entry.value) : std::nullopt;
        if (m_environment.chooseLanguage)
            m_environment.chooseLanguage(language);
        break;
    }
    case StatusMenuAction::ToggleLaunchAtLogin:
        toggleLaunchAtLogin();
        break;
    case StatusMenuAction::Quit:
        if (onQuit)
            onQuit();
        else
            QCoreApplication::quit();
        break;
    }
}

void StatusItemController::toggleLaunchAtLogin()
{
    if (!m_environment.isInstalled || !m_environment.loginItem)
        return;
    // The choice is recorded before the attempt, so it counts as made even if the login entry
    // cannot be changed.
    if (m_environment.defaults)
        m_environment.defaults->set(kLaunchAtLoginOffered, true);
    LoginItem& login = *m_environment.loginItem;
    // Only Enabled leads to unregistering; picking the entry while approval is still awaited
    // registers again.
    const auto result = login.status() == LoginItem::Status::Enabled ? login.unregisterItem() : login.registerItem();
    if (!result)
        debugLog(QStringLiteral("ouverture au démarrage : ") + result.error());
    // This runs after a failure as well, so the tick shows the status read afresh rather than the
    // one the user asked for.
    if (m_statusItem)
        rebuildMenu();
}

void StatusItemController::offerLaunchAtLogin()
{
    Defaults* defaults = m_environment.defaults;
    if (!defaults || defaults->boolean(kLaunchAtLoginOffered).value_or(false) || !m_environment.isInstalled
        || !m_environment.loginItem)
        return;
    // Stored before registering, so a failed attempt is logged but not repeated at the next call.
    defaults->set(kLaunchAtLoginOffered, true);
    if (const auto result = m_environment.loginItem->registerItem(); !result)
        debugLog(QStringLiteral("ouverture au démarrage : ") + result.error());
}

void StatusItemController::rebuildMenu()
{
    // Counts calls, including those made while no icon is installed.
    ++m_menuBuilds;
    if (!m_statusItem)
        return;
    m_entries = makeMenu();
    m_statusItem->setMenu(trayMenu(m_entries));
}

// Converts entries for the tray, recursing into submenus. It yields one item per entry, separators
// included, in the same order: performAt() relies on that to use the tray's indexes on m_entries.
QList<TrayMenuItem> StatusItemController::trayMenu(const QList<StatusMenuEntry>& entries)
{
    QList<TrayMenuItem> items;
    items.reserve(entries.size());
    for (const StatusMenuEntry& entry : entries) {
        if (entry.kind == StatusMenuEntry::Kind::Separator) {
            items << TrayMenuItem::separator();
            continue;
        }
        TrayMenuItem item{.title = entry.title, .subtitle = entry.subtitle, .enabled = entry.enabled,
                          .shortcut = entry.shortcut, .icon = symbolImage(entry.symbol),
                          .children = trayMenu(entry.children)};
        // A row that opens a submenu never gets a check mark. Toggle, edge and language rows are
        // checkable even when unticked, so the tray can show an empty mark beside the choices not
        // in force.
        item.checkable = entry.children.isEmpty()
            && (entry.checked || entry.action == StatusMenuAction::ToggleLaunchAtLogin
                || entry.action == StatusMenuAction::PickEdge || entry.action == StatusMenuAction::PickLanguage);
        item.checked = item.checkable && entry.checked;
        items << item;
    }
    return items;
}

// Follows one index per level. With neither a session note nor a hot key line, {4, 1} goes to row
// 4, Position, then to its child 1, the top edge. An index out of range stops the walk, and an
// empty path leaves no entry.
void StatusItemController::performAt(const QList<int>& path)
{
    const QList<StatusMenuEntry>* level = &m_entries;
    const StatusMenuEntry* entry = nullptr;
    for (int index : path) {
        if (index < 0 || index >= level->size())
            return;
        entry = &level->at(index);
        level = &entry->children;
    }
    // A submenu, a separator or a disabled entry runs nothing, whatever a tray host sends.
    if (!entry || !entry->children.isEmpty() || entry->kind == StatusMenuEntry::Kind::Separator || !entry->enabled)
        return;
    // A copy is passed because toggling the login entry rebuilds m_entries while perform() is
    // still running, which would leave a reference into the old list dangling.
    perform(StatusMenuEntry(*entry));
}

} // namespace zarn
