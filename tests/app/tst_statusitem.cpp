#include "app/AppLanguage.h"
#include "app/StatusItemController.h"
#include "app/UpdateCheckWindow.h"
#include "support/Screenshots.h"
#include "ui/Fonts.h"
#include "support/BadgePixels.h"
#include "support/TestDefaults.h"

#include <QDir>
#include <QGuiApplication>
#include <QPainter>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QProcess>
#include <QResource>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>

using namespace zarn;
using Stage = UpdateWatch::Stage;

namespace {

class FakeLoginItem final : public LoginItem {
public:
    Status status() const override { return current; }
    std::expected<void, QString> registerItem() override
    {
        ++registrations;
        if (fail)
            return std::unexpected(QStringLiteral("refusé"));
        current = Status::Enabled;
        return {};
    }
    std::expected<void, QString> unregisterItem() override
    {
        current = Status::NotRegistered;
        return {};
    }
    Status current = Status::NotRegistered;
    bool fail = false;
    int registrations = 0;
};

// The tray as the controller sees it: what was set, and the host's clicks sent by the test.
class FakeTrayIcon final : public TrayIcon {
public:
    void setIcon(const QImage& image) override { icon = image; }
    void setToolTip(const QString& text) override { toolTip = text; }
    void setMenu(const QList<TrayMenuItem>& items) override { menu = items; }
    void show() override { shown = true; }
    void hide() override { shown = false; }
    bool isShown() const override { return shown; }
    QString problem() const override { return {}; }

    QImage icon;
    QString toolTip;
    QList<TrayMenuItem> menu;
    bool shown = false;
};

const StatusMenuEntry* find(const QList<StatusMenuEntry>& menu, const QString& title)
{
    for (const StatusMenuEntry& entry : menu)
        if (entry.title == title)
            return &entry;
    return nullptr;
}

QStringList checkedTitles(const StatusMenuEntry& submenu)
{
    QStringList titles;
    for (const StatusMenuEntry& entry : submenu.children)
        if (entry.checked)
            titles << entry.title;
    return titles;
}

} // namespace

class TestStatusItem : public QObject {
    Q_OBJECT
private:
    test::TestDefaults m_defaults;
    FakeLoginItem m_login;
    std::optional<std::optional<AppLanguage>> m_chosen;
    QPointer<FakeTrayIcon> m_tray;

    StatusItemController::Environment environment(bool installed = true, QStringList system = {"fr-FR"})
    {
        StatusItemController::Environment e{.defaults = m_defaults.get(), .loginItem = &m_login,
                                            .isInstalled = installed, .version = "1.4"};
        e.chooseLanguage = [this](std::optional<AppLanguage> l) { m_chosen = l; };
        e.systemLanguages = system;
        e.makeTrayIcon = [this] {
            auto tray = std::make_unique<FakeTrayIcon>();
            m_tray = tray.get();
            return tray;
        };
        return e;
    }

private slots:
    void init()
    {
        m_defaults->remove("panel.edge");
        m_defaults->remove("AppleLanguages");
        m_defaults->remove("launchAtLogin.offered");
        m_login = FakeLoginItem();
        m_chosen.reset();
    }

    void menuLayout()
    {
        StatusItemController controller(environment());
        const QList<StatusMenuEntry> menu = controller.makeMenu();
        QStringList titles;
        for (const StatusMenuEntry& e : menu)
            titles << (e.kind == StatusMenuEntry::Kind::Separator ? "—" : e.title);
        QCOMPARE(titles, (QStringList{"Zarn+", "—", "Ouvrir Zarn+", "Bienvenue et autorisations…", "Position", "Langue",
                                      "Ouvrir au démarrage", "Rechercher les mises à jour…", "—", "Quitter Zarn+"}));
        QCOMPARE(menu[0].subtitle, "Version 1.4");
        QVERIFY(!menu[0].enabled);
        QCOMPARE(menu[2].subtitle, "Alt+Espace, ou le curseur contre le bord bas");
        QCOMPARE(menu[9].shortcut, "Ctrl+Q");

        // Alt+Space held by another application was only logged, while the menu still promised it.
        StatusItemController::Environment taken = environment();
        taken.hotKeyWorks = [] { return false; };
        QCOMPARE(StatusItemController(taken).makeMenu()[2].subtitle,
                 "Le curseur contre le bord bas · Alt+Espace est pris par une autre application");
    }

    // In a Wayland session no key is grabbed: the open entry names the way the keyboard opens the
    // panel there, and a desktop that can't place the panel at its edge says so once, under the
    // header, without promising the edge.
    void waylandSessionsNameTheWayInForce_data()
    {
        QTest::addColumn<QString>("note");
        QTest::addColumn<QString>("hotKey");
        QTest::addColumn<QString>("ways");
        QTest::newRow("layer shell, no portal") << "" << "zarnplus --toggle"
                                                << "zarnplus --toggle, ou le curseur contre le bord bas";
        QTest::newRow("layer shell, portal key") << "" << "Ctrl+Alt+Z" << "Ctrl+Alt+Z, ou le curseur contre le bord bas";
        // XWayland's edge window catches the push: the edge is named there too. It used to be left
        // out, the note saying pushing did nothing.
        QTest::newRow("no layer shell") << "Sur ce bureau Wayland, Zarn+ passe par XWayland" << "zarnplus --toggle"
                                        << "zarnplus --toggle, ou le curseur contre le bord bas";
    }
    void waylandSessionsNameTheWayInForce()
    {
        QFETCH(QString, note);
        QFETCH(QString, hotKey);
        QFETCH(QString, ways);
        StatusItemController::Environment e = environment();
        e.sessionNote = note;
        e.hotKeyName = [hotKey] { return hotKey; };
        const QList<StatusMenuEntry> menu = StatusItemController(e).makeMenu();
        int notes = 0;
        for (const StatusMenuEntry& entry : menu)
            notes += !note.isEmpty() && entry.title == note;
        QCOMPARE(notes, note.isEmpty() ? 0 : 1);
        if (!note.isEmpty()) {
            QCOMPARE(menu[1].title, note);
            QVERIFY(!menu[1].enabled);
        }
        const StatusMenuEntry* open = find(menu, "Ouvrir Zarn+");
        QVERIFY(open);
        QVERIFY(open->enabled);
        // A line of its own, right under the entry: bars that draw the menu show no description.
        const qsizetype at = open - menu.constData();
        QVERIFY(at + 1 < menu.size());
        QCOMPARE(menu[at + 1].title, ways);
        QVERIFY(!menu[at + 1].enabled);
        QVERIFY(open->subtitle.isEmpty());
    }

    void edgeSubmenu_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("checked");
        QTest::newRow("absent") << "" << "En bas";
        QTest::newRow("top") << "top" << "En haut";
        QTest::newRow("left") << "left" << "En bas";
        QTest::newRow("right") << "right" << "En bas";
        QTest::newRow("garbage") << "middle" << "En bas";
    }
    void edgeSubmenu()
    {
        QFETCH(QString, stored);
        QFETCH(QString, checked);
        if (!stored.isEmpty())
            m_defaults->set("panel.edge", stored);
        StatusItemController controller(environment());
        const QList<StatusMenuEntry> menu = controller.makeMenu();
        const StatusMenuEntry* position = find(menu, "Position");
        QCOMPARE(position->children.size(), 2);
        QCOMPARE(checkedTitles(*position), QStringList{checked});

        QString picked;
        controller.onSetEdge = [&](const QString& edge) { picked = edge; };
        controller.perform(position->children[1]);
        QCOMPARE(picked, "top");
    }

    void languageSubmenu_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QStringList>("system");
        QTest::addColumn<QString>("checked");
        QTest::newRow("system French answers") << QVariant() << QStringList{"fr-FR"} << "Français";
        QTest::newRow("system Portuguese") << QVariant() << QStringList{"pt-BR"} << "Automatique (la langue du système)";
        QTest::newRow("own list") << QVariant(QStringList{"ja"}) << QStringList{"fr-FR"} << "日本語";
        QTest::newRow("own list of another type") << QVariant(42) << QStringList{"fr-FR"} << "Automatique (la langue du système)";
        QTest::newRow("empty own list") << QVariant(QStringList{}) << QStringList{"de"} << "Automatique (la langue du système)";
    }
    void languageSubmenu()
    {
        QFETCH(QVariant, stored);
        QFETCH(QStringList, system);
        QFETCH(QString, checked);
        if (stored.isValid())
            m_defaults->set("AppleLanguages", stored);
        StatusItemController controller(environment(true, system));
        const QList<StatusMenuEntry> menu = controller.makeMenu();
        const StatusMenuEntry* languages = find(menu, "Langue");
        QCOMPARE(languages->children.size(), 8);
        QCOMPARE(checkedTitles(*languages), QStringList{checked});

        // Choosing, even the language in effect, hands the choice on (store and relaunch).
        controller.perform(languages->children[2]);
        QCOMPARE(m_chosen, std::optional<std::optional<AppLanguage>>(AppLanguage::French));
        controller.perform(languages->children[0]);
        QVERIFY(m_chosen && !m_chosen->has_value()); // automatic
    }

    void updateEntry_data()
    {
        QTest::addColumn<int>("stage");
        QTest::addColumn<int>("failures");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("subtitle");
        QTest::addColumn<QString>("symbol");
        QTest::newRow("downloading") << int(Stage::Downloading) << 0 << "Installer la mise à jour 2.0"
                                     << "Téléchargement en cours · elle s'installera aussitôt" << "arrow.down.circle";
        QTest::newRow("ready") << int(Stage::Ready) << 0 << "Installer la mise à jour 2.0" << "Zarn+ se relance aussitôt"
                               << "arrow.down.circle.fill";
        QTest::newRow("installing") << int(Stage::Installing) << 0 << "Installation de la mise à jour 2.0…"
                                    << "Zarn+ va se relancer" << "arrow.triangle.2.circlepath";
        QTest::newRow("needs user") << int(Stage::NeedsUser) << 0 << "Installer la mise à jour 2.0…"
                                    << "Dans la fenêtre de mise à jour" << "arrow.down.circle.fill";
        QTest::newRow("failed once") << int(Stage::Failed) << 1 << "Réessayer la mise à jour 2.0"
                                     << "Le premier essai n'a pas abouti" << "arrow.clockwise.circle";
        QTest::newRow("failed twice") << int(Stage::Failed) << 2 << "Télécharger Zarn+ 2.0" << "Depuis zarnplus.app"
                                      << "safari";
        // A found update this copy can't install read "Réessayer la mise à jour 2.0 — Le premier
        // essai n'a pas abouti", though nothing had been tried.
        QTest::newRow("offered from its download") << int(Stage::Download) << 0 << "Télécharger Zarn+ 2.0"
                                                   << "Depuis zarnplus.app" << "safari";
    }
    void updateEntry()
    {
        QFETCH(int, stage);
        QFETCH(int, failures);
        QFETCH(QString, title);
        QFETCH(QString, subtitle);
        QFETCH(QString, symbol);
        StatusItemController controller(environment());
        int installs = 0;
        controller.onInstallUpdate = [&] { ++installs; };
        controller.setPending(UpdateWatch::Pending{"2.0", Stage(stage), failures});
        const StatusMenuEntry entry = controller.makeMenu()[7];
        QCOMPARE(entry.title, title);
        QCOMPARE(entry.subtitle, subtitle);
        QCOMPARE(entry.symbol, symbol);
        controller.perform(entry);
        QCOMPARE(installs, 1);
    }

    // The tray shows the menu's data and runs what its host names by position; the host's word is
    // not trusted: a submenu, a disabled entry or a path that leads nowhere runs nothing.
    void trayMenuAndChoices()
    {
        StatusItemController controller(environment());
        QString picked;
        controller.onSetEdge = [&](const QString& edge) { picked = edge; };
        int quits = 0;
        controller.onQuit = [&] { ++quits; };
        controller.install();
        QVERIFY(m_tray && m_tray->shown);
        QCOMPARE(m_tray->toolTip, StatusItemController::tooltip());
        QCOMPARE(m_tray->icon, StatusItemController::statusImage(false));

        const QList<TrayMenuItem>& menu = m_tray->menu;
        QCOMPARE(menu.size(), 10);
        QCOMPARE(menu[1].kind, TrayMenuItem::Kind::Separator);
        QCOMPARE(menu[0].title, "Zarn+");
        QCOMPARE(menu[0].subtitle, "Version 1.4");
        QVERIFY(!menu[0].enabled);
        QCOMPARE(menu[2].subtitle, "Alt+Espace, ou le curseur contre le bord bas");
        const TrayMenuItem& position = menu[4];
        QVERIFY(!position.checkable);
        QCOMPARE(position.children.size(), 2);
        QVERIFY(position.children[0].checkable && position.children[0].checked);
        QVERIFY(position.children[1].checkable && !position.children[1].checked);
        // The login entry can always be checked; a command can't.
        QVERIFY(menu[6].checkable && !menu[6].checked);
        QVERIFY(!menu[7].checkable);
        QCOMPARE(menu[9].shortcut, "Ctrl+Q");

        for (const QList<int>& path : QList<QList<int>>{{0}, {1}, {4}, {4, 2}, {4, -1}, {10}, {}, {2, 0}})
            emit m_tray->triggered(path);
        QCOMPARE(picked, QString());
        QCOMPARE(quits, 0);
        emit m_tray->triggered({4, 1});
        QCOMPARE(picked, "top");
        emit m_tray->triggered({9});
        QCOMPARE(quits, 1);

        // Registered elsewhere meanwhile: the entry shows it when the menu opens.
        m_login.current = LoginItem::Status::Enabled;
        emit m_tray->aboutToShowMenu();
        QVERIFY(m_tray->menu[6].checked);
        // Chosen in the menu: shown at once.
        emit m_tray->triggered({6});
        QCOMPARE(m_login.current, LoginItem::Status::NotRegistered);
        QVERIFY(!m_tray->menu[6].checked);

        controller.setPending(UpdateWatch::Pending{"2.0", Stage::Ready, 0});
        QCOMPARE(m_tray->icon, StatusItemController::statusImage(true));
        QCOMPARE(m_tray->menu[7].title, "Installer la mise à jour 2.0");
        controller.remove();
        QVERIFY(!m_tray);
    }

    void pendingRebuildsOnlyOnChange()
    {
        StatusItemController controller(environment());
        controller.install();
        const int builds = controller.menuBuilds();
        const QImage plain = StatusItemController::statusImage(false);
        controller.setPending(UpdateWatch::Pending{"2.0", Stage::Ready, 0});
        controller.setPending(UpdateWatch::Pending{"2.0", Stage::Ready, 0});
        QCOMPARE(controller.menuBuilds(), builds + 1);
        controller.setPending(UpdateWatch::Pending{"2.0", Stage::Failed, 1});
        QCOMPARE(controller.menuBuilds(), builds + 2);
        controller.install(); // a second install creates nothing
        QCOMPARE(controller.menuBuilds(), builds + 2);

        // The badge sits inside the mark's square: a tray's slot is square, and shrank a wider
        // picture to fit.
        const QImage badged = StatusItemController::statusImage(true);
        QCOMPARE(badged.size(), plain.size());
        QCOMPARE(badged.width(), badged.height());
    }

    // Through a StatusNotifierWatcher every opaque pixel of the icon was black, invisible on a dark
    // panel, and an X11 tray showed the name about 6 px high. Trays draw the picture as it is, fitted
    // into a square slot of their own size: the mark must stand out on dark and light panels alike,
    // from 16 to 24 px, and the update's badge keep its size there (0.72 × 13 of a 22 px mark): a
    // picture widened for it was shrunk to fit, a badge of 6 px with an unreadable digit at 22 px.
    void theIconReadsOnDarkAndLightPanels_data()
    {
        QTest::addColumn<QColor>("panel");
        QTest::addColumn<int>("pixels");
        for (const int pixels : {16, 22, 24}) {
            QTest::addRow("dark, %d px", pixels) << QColor(0x20, 0x20, 0x20) << pixels;
            QTest::addRow("light, %d px", pixels) << QColor(0xf2, 0xf2, 0xf2) << pixels;
        }
    }
    void theIconReadsOnDarkAndLightPanels()
    {
        QFETCH(QColor, panel);
        QFETCH(int, pixels);
        for (const bool pending : {false, true}) {
            const QImage icon = StatusItemController::statusImage(pending);
            QImage shown(pixels, pixels, QImage::Format_RGB32);
            shown.fill(panel);
            QPainter painter(&shown);
            painter.setRenderHint(QPainter::SmoothPixmapTransform);
            const QSizeF fitted = QSizeF(icon.size()).scaled(QSizeF(pixels, pixels), Qt::KeepAspectRatio);
            painter.drawImage(QRectF(QPointF((pixels - fitted.width()) / 2, (pixels - fitted.height()) / 2), fitted), icon);
            painter.end();
            // A good part of the slot differs clearly from the panel, and the mark holds both light
            // and dark pixels of its own, so its shape shows whatever the panel.
            int standingOut = 0, light = 0, dark = 0;
            for (int y = 0; y < shown.height(); ++y)
                for (int x = 0; x < shown.width(); ++x) {
                    const QColor c = shown.pixelColor(x, y);
                    const int distance = qAbs(c.red() - panel.red()) + qAbs(c.green() - panel.green())
                        + qAbs(c.blue() - panel.blue());
                    standingOut += distance > 150;
                    light += c.lightness() > 200;
                    dark += c.lightness() < 160;
                }
            const int area = shown.width() * shown.height();
            QVERIFY2(standingOut > area / 2, qPrintable(QString::number(standingOut)));
            QVERIFY2(light > area / 20 && dark > area / 4, qPrintable(QStringLiteral("%1 %2").arg(light).arg(dark)));
            if (pending) {
                // The badge's red, its widest row and tallest column, and the digit's light pixels
                // inside it.
                const QRect disc = test::badgeRed(shown, shown.rect());
                const int diameter = qRound(pixels * 0.72 * 13 / 22);
                QVERIFY2(disc.width() >= diameter - 1 && disc.height() >= diameter - 1,
                         qPrintable(QStringLiteral("a badge %1 × %2 px").arg(disc.width()).arg(disc.height())));
                const int digit = test::badgeDigitPixels(shown, disc);
                QVERIFY2(digit >= diameter / 2, qPrintable(QString::number(digit)));
            }
            const QString folder = zarn::test::screenshotFolder();
            QVERIFY(shown.scaled(shown.size() * 4).save(
                folder + QStringLiteral("/status-icon-%1-%2%3.png")
                             .arg(panel.lightness() > 128 ? "light" : "dark")
                             .arg(pixels)
                             .arg(pending ? "-pending" : "")));
        }
    }

    // "Rechercher les mises à jour…" showed nothing at all: the check's outcome now shows in a
    // window of its own, with the download page's button where an update waits there.
    void theUpdateWindowShowsEachOutcome_data()
    {
        using Kind = UpdateCheckOutcome::Kind;
        QTest::addColumn<std::optional<UpdateCheckOutcome>>("outcome");
        QTest::addColumn<QString>("headline");
        QTest::addColumn<QString>("detail");
        QTest::addColumn<bool>("offersDownload");
        QTest::newRow("checking") << std::optional<UpdateCheckOutcome>() << "Recherche de mises à jour…" << "" << false;
        QTest::newRow("up to date") << std::optional(UpdateCheckOutcome{.kind = Kind::UpToDate}) << "Zarn+ est à jour."
                                    << "Version 1.4" << false;
        QTest::newRow("newer") << std::optional(UpdateCheckOutcome{.kind = Kind::UpdateAvailable, .version = "2.0"})
                               << "Zarn+ 2.0 est disponible." << "Elle s'installe depuis la page de téléchargement." << true;
        QTest::newRow("unreachable")
            << std::optional(UpdateCheckOutcome{.kind = Kind::FeedUnreachable, .detail = "Connection refused"})
            << "Le serveur des mises à jour ne répond pas." << "Connection refused" << false;
        QTest::newRow("refused")
            << std::optional(UpdateCheckOutcome{.kind = Kind::FeedRefused, .detail = "le serveur a répondu 404"})
            << "Le serveur des mises à jour n'a pas donné la liste." << "le serveur a répondu 404" << false;
        QTest::newRow("unreadable")
            << std::optional(UpdateCheckOutcome{.kind = Kind::FeedUnreadable, .detail = "no channel"})
            << "La liste des mises à jour est illisible." << "no channel" << false;
        QTest::newRow("no feed") << std::optional(UpdateCheckOutcome{.kind = Kind::NoFeed})
                                 << "Les mises à jour s'installent depuis la page de téléchargement." << "" << true;
    }
    void theUpdateWindowShowsEachOutcome()
    {
        QFETCH(std::optional<UpdateCheckOutcome>, outcome);
        QFETCH(QString, headline);
        QFETCH(QString, detail);
        QFETCH(bool, offersDownload);
        int downloads = 0;
        UpdateCheckWindow window(QStringLiteral("1.4"), [&] { ++downloads; });
        if (outcome)
            window.showOutcome(*outcome);
        else
            window.showChecking();
        QQuickWindow* shown = window.window();
        QVERIFY(shown && shown->isVisible());
        // In the middle of the main screen, with no window manager to place it: it was left in the
        // screen's corner.
        const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
        QVERIFY2((shown->geometry().center() - area.center()).manhattanLength() <= 2,
                 qPrintable(QStringLiteral("at %1,%2").arg(shown->x()).arg(shown->y())));
        const auto item = [shown](const char* name) {
            return shown->findChild<QQuickItem*>(QString::fromLatin1(name));
        };
        QCOMPARE(item("updateHeadline")->property("text").toString(), headline);
        QCOMPARE(item("updateDetail")->property("text").toString(), detail);
        // Both lines fell back to the desktop's default font.
        for (const char* line : {"updateHeadline", "updateDetail"})
            QCOMPARE(item(line)->property("font").value<QFont>().family(), Fonts::system(12).family());
        QQuickItem* download = item("updateDownload");
        QCOMPARE(download->isVisible(), offersDownload);
        QTest::qWait(50);
        const QString folder = zarn::test::screenshotFolder();
        QVERIFY(shown->grabWindow().save(folder + QStringLiteral("/update-window-%1.png")
                                                      .arg(QString::fromLatin1(QTest::currentDataTag()).replace(u' ', u'-'))));
        if (offersDownload) {
            QTest::mouseClick(shown, Qt::LeftButton, {}, download->mapToScene(download->boundingRect().center()).toPoint());
            QCOMPARE(downloads, 1);
            QVERIFY(!shown->isVisible());
        }
    }

    // Every entry of the menu but the header has its symbol.
    void menuEntriesCarryTheirSymbols()
    {
        StatusItemController controller(environment());
        controller.install();
        const QList<TrayMenuItem>& menu = m_tray->menu;
        QVERIFY(menu[0].icon.isNull());
        for (int row : {2, 3, 4, 5, 6, 7, 9})
            QVERIFY2(!menu[row].icon.isNull(), qPrintable(menu[row].title));
        QVERIFY(!menu[4].children[0].icon.isNull() && !menu[4].children[1].icon.isNull());
        QVERIFY(menu[2].icon != menu[3].icon);
    }

    void launchAtLogin()
    {
        {
            StatusItemController controller(environment(false));
            const StatusMenuEntry entry = controller.loginEntry();
            QVERIFY(!entry.enabled);
            QVERIFY(!entry.checked);
            QCOMPARE(entry.subtitle, "Depuis une copie installée seulement");
            controller.offerLaunchAtLogin();
            QVERIFY(!m_defaults->contains("launchAtLogin.offered"));
        }
        StatusItemController controller(environment(true));
        controller.perform(controller.loginEntry());
        QCOMPARE(m_login.current, LoginItem::Status::Enabled);
        QCOMPARE(m_defaults->boolean("launchAtLogin.offered"), std::optional(true));
        QVERIFY(controller.loginEntry().checked);
        QCOMPARE(controller.loginEntry().subtitle, "Zarn+ revient de lui-même après un redémarrage");
        controller.perform(controller.loginEntry());
        QCOMPARE(m_login.current, LoginItem::Status::NotRegistered);

        // The first-run offer registers once, also when registering fails.
        m_defaults->remove("launchAtLogin.offered");
        m_login.fail = true;
        controller.offerLaunchAtLogin();
        controller.offerLaunchAtLogin();
        QCOMPARE(m_login.registrations, 2);
        QCOMPARE(m_defaults->boolean("launchAtLogin.offered"), std::optional(true));
    }

    void installedPaths_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("installed");
        QTest::newRow("usr") << "/usr/bin/zarnplus" << true;
        QTest::newRow("usr local") << "/usr/local/bin/zarnplus" << true;
        QTest::newRow("opt subfolder") << "/opt/zarnplus/bin/zarnplus" << true;
        QTest::newRow("user local") << "/home/ana/.local/bin/zarnplus" << true;
        QTest::newRow("sibling of opt") << "/optional/zarnplus" << false;
        QTest::newRow("build folder") << "/home/ana/src/zarn/build/bin/zarnplus" << false;
        QTest::newRow("dot dot out of usr") << "/usr/../tmp/zarnplus" << false;
    }
    void installedPaths()
    {
        QFETCH(QString, path);
        QFETCH(bool, installed);
        QCOMPARE(StatusItemController::isInstalledPath(path, "/home/ana"), installed);
    }

    void languageMatching_data()
    {
        QTest::addColumn<QStringList>("languages");
        QTest::addColumn<QString>("current");
        QTest::addColumn<QString>("locale");
        QTest::newRow("en-GB") << QStringList{"en-GB"} << "en" << "en-GB";
        QTest::newRow("zh") << QStringList{"zh"} << "zh-Hans" << "zh";
        QTest::newRow("zh-Hans-CN") << QStringList{"zh-Hans-CN"} << "zh-Hans" << "zh-Hans-CN";
        QTest::newRow("zh-Hant") << QStringList{"zh-Hant"} << "en" << "zh-Hant";
        QTest::newRow("de-CH") << QStringList{"de-CH"} << "de" << "de-CH";
        QTest::newRow("pt-BR") << QStringList{"pt-BR"} << "en" << "pt-BR";
        QTest::newRow("pt then es") << QStringList{"pt-BR", "es-MX"} << "es" << "es-MX";
        QTest::newRow("none") << QStringList{} << "en" << "en";
    }
    void languageMatching()
    {
        QFETCH(QStringList, languages);
        QFETCH(QString, current);
        QFETCH(QString, locale);
        QCOMPARE(appLanguage::code(appLanguage::current(languages)), current);
        QCOMPARE(appLanguage::preferredLocalization(languages), locale);
    }

    void overrideStorage()
    {
        appLanguage::setOverride(AppLanguage::German, *m_defaults);
        QCOMPARE(m_defaults.reopen()->stringList("AppleLanguages"), std::optional(QStringList{"de"}));
        appLanguage::setOverride(std::nullopt, *m_defaults);
        QVERIFY(!m_defaults.reopen()->contains("AppleLanguages"));
        QCOMPARE(appLanguage::fromCode("zh-Hans"), std::optional(AppLanguage::Chinese));
        QCOMPARE(appLanguage::fromCode("zh"), std::nullopt);
    }

    void relaunchWaitsForTheOldProcess()
    {
        QTemporaryDir dir;
        const QString executable = dir.filePath("zarnplus");
        QFile script(executable);
        QVERIFY(script.open(QIODevice::WriteOnly));
        script.write("#!/bin/sh\ntouch \"$(dirname \"$0\")/started\"\n");
        script.close();
        script.setPermissions(script.permissions() | QFileDevice::ExeOwner);

        QProcess old;
        old.start("sleep", {"30"});
        QVERIFY(old.waitForStarted());
        QVERIFY(appLanguage::startRelaunchHelper(executable, old.processId()));
        // The new copy used to start after a fixed 0.4 s, while the old one could still be
        // writing its files; it now starts only once the old process has gone.
        QTest::qWait(600);
        QVERIFY(!QFile::exists(dir.filePath("started")));
        old.kill();
        old.waitForFinished();
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(dir.filePath("started")), 10000);
    }

    // The translator reads a catalogue stored as it is where it lies in the program; a compressed
    // one it unpacks whole into the heap, where it stayed for the process's life.
    void catalogueIsReadInPlace_data()
    {
        QTest::addColumn<int>("language");
        for (AppLanguage language : appLanguage::allCases())
            if (language != AppLanguage::French)
                QTest::newRow(qPrintable(appLanguage::code(language))) << int(language);
    }
    void catalogueIsReadInPlace()
    {
        QFETCH(int, language);
        QTranslator translator;
        QVERIFY(appLanguage::installTranslator(*QCoreApplication::instance(), translator, AppLanguage(language)));
        const auto removed = qScopeGuard([&translator] { QCoreApplication::removeTranslator(&translator); });
        const QResource catalogue(translator.filePath());
        QVERIFY2(catalogue.isValid(), qPrintable(translator.filePath()));
        QCOMPARE(catalogue.compressionAlgorithm(), QResource::NoCompression);
    }

    void translationsLoad()
    {
        QTranslator translator;
        for (AppLanguage language : appLanguage::allCases())
            QVERIFY2(appLanguage::installTranslator(*QCoreApplication::instance(), translator, language),
                     qPrintable(appLanguage::code(language)));
        QCOMPARE(QCoreApplication::translate("StatusItemController", "Langue"), "言語");
        // The menu itself reads its translations (a class's own tr() would look under another name).
        QCOMPARE(StatusItemController(environment()).makeMenu()[2].title, "Zarn+ を開く");
        appLanguage::installTranslator(*QCoreApplication::instance(), translator, AppLanguage::French);
        QCOMPARE(QCoreApplication::translate("StatusItemController", "Langue"), "Langue");
        QCOMPARE(StatusItemController(environment()).makeMenu()[2].title, "Ouvrir Zarn+");
    }

    // Qt's own texts, which views show as the detail of a failure (the update window's "Connection
    // refused"), read in the interface's language as ours do; they stayed English in every one.
    void qtTextsFollowTheLanguage_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("refused");
        QTest::newRow("fr") << int(AppLanguage::French) << "Connexion refusée";
        QTest::newRow("en") << int(AppLanguage::English) << "Connection refused";
        QTest::newRow("es") << int(AppLanguage::Spanish) << "Conexión rechazada";
        QTest::newRow("de") << int(AppLanguage::German) << "Verbindung verweigert";
        QTest::newRow("zh-Hans") << int(AppLanguage::Chinese) << "连接被拒绝";
        QTest::newRow("ja") << int(AppLanguage::Japanese) << "接続が拒否されました";
    }
    void qtTextsFollowTheLanguage()
    {
        QFETCH(int, language);
        QFETCH(QString, refused);
        QTranslator translator;
        QVERIFY(appLanguage::installQtTranslator(*QCoreApplication::instance(), translator, AppLanguage(language)));
        QCOMPARE(QCoreApplication::translate("QAbstractSocket", "Connection refused"), refused);
        QCoreApplication::removeTranslator(&translator);
    }
};

// In the application's own order: the font preload made before the application object finds the
// symbol font's file, which the menu's symbols are then drawn from (menuEntriesCarryTheirSymbols).
int main(int argc, char** argv)
{
    const FontConfigurationPreload fontConfiguration;
    QGuiApplication application(argc, argv);
    application.setAttribute(Qt::AA_Use96Dpi, true);
    TestStatusItem test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_statusitem.moc"
