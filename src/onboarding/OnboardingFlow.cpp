#include "onboarding/OnboardingFlow.h"

#include "platform/Defaults.h"
#include "services/DebugTrace.h"
#include "services/PermissionCenter.h"
#include "ui/KeyedListModel.h"

#include <QCoreApplication>
#include <QPointer>

#include <algorithm>

namespace zarn {

OnboardingFlow::OnboardingFlow(Dependencies dependencies, int startStep, QObject* parent)
    : QObject(parent), m_deps(std::move(dependencies)), m_step(startStep),
      m_permissionRows(std::make_unique<KeyedListModel>(QByteArrayList{"id", "title", "detail", "symbol", "prompts",
                                                                       "granted", "hint", "reason"}))
{
    if (!m_deps.trace)
        m_deps.trace = [](const QString& line) { debugLog(line); };
    if (m_deps.permissions) {
        connect(m_deps.permissions, &PermissionCenter::itemsChanged, this, &OnboardingFlow::refreshPermissionRows);
        refreshPermissionRows();
    }
    refreshHotKey();
}

OnboardingFlow::~OnboardingFlow() = default;

QObject* OnboardingFlow::permissionRows() const { return m_permissionRows.get(); }

void OnboardingFlow::refreshHotKey()
{
    const bool works = !m_deps.hotKeyWorks || m_deps.hotKeyWorks();
    const QString desktopKey = m_deps.desktopKey ? m_deps.desktopKey() : QString();
    if (works == m_hotKeyWorks && desktopKey == m_desktopKey)
        return;
    m_hotKeyWorks = works;
    m_desktopKey = desktopKey;
    emit hotKeyChanged();
}

QString OnboardingFlow::readyWays(bool hotKeyWorks, const QString& desktopKey)
{
    // The page's own texts, kept under its name.
    const QString altSpace = QCoreApplication::translate("ReadyPage", "Alt + Espace");
    QString ways;
    if (desktopKey == kToggleCommand)
        ways = QCoreApplication::translate("ReadyPage", "Poussez le curseur contre le bord, ou lancez « %1 » par un raccourci clavier du bureau")
                   .arg(desktopKey);
    else if (!desktopKey.isEmpty())
        ways = QCoreApplication::translate("ReadyPage", "Poussez le curseur contre le bord, ou frappez %1").arg(desktopKey);
    else if (hotKeyWorks)
        ways = QCoreApplication::translate("ReadyPage", "Poussez le curseur contre le bord, ou frappez %1").arg(altSpace);
    else
        ways = QCoreApplication::translate("ReadyPage", "Poussez le curseur contre le bord (%1 est pris par une autre application)")
                   .arg(altSpace);
    return ways + QCoreApplication::translate("ReadyPage", ". Zarn+ vit dans la zone de notification, sans icône dans la barre des tâches.");
}

QString OnboardingFlow::permissionHint(const PermissionItem& item, const QString& unavailableReason)
{
    if (item.state == PermissionState::Granted)
        return {};
    if (!unavailableReason.isEmpty())
        return unavailableReason;
    if (item.id == QLatin1String("fullDisk"))
        return tr("Dans la fenêtre qui s'ouvre : retirez Zarn+ s'il y figure déjà, puis glissez-y l'application "
                  "révélée dans le gestionnaire de fichiers.");
    if (item.route == PermissionItem::Route::Manual)
        return tr("Le système a déjà répondu à cette question : cochez Zarn+ dans le volet qui s'ouvre.");
    return {};
}

bool OnboardingFlow::offersRequestAll(const QList<PermissionItem>& items,
                                      const std::function<QString(const QString& id)>& unavailableReason)
{
    // A row this desktop cannot grant is no reason to offer a button that would ask for nothing.
    return std::any_of(items.begin(), items.end(), [&](const PermissionItem& item) {
        return item.state == PermissionState::Pending && item.route == PermissionItem::Route::Prompt
               && (!unavailableReason || unavailableReason(item.id).isEmpty());
    });
}

void OnboardingFlow::refreshPermissionRows()
{
    PermissionCenter& center = *m_deps.permissions;
    QList<QVariantMap> rows;
    for (const PermissionItem& item : center.items()) {
        const QString reason = center.unavailableReason(item.id);
        rows << QVariantMap{
            {QStringLiteral("id"), item.id},
            {QStringLiteral("title"), item.title},
            {QStringLiteral("detail"), item.detail},
            {QStringLiteral("symbol"), item.symbol},
            {QStringLiteral("prompts"), item.prompts()},
            {QStringLiteral("granted"), item.granted()},
            {QStringLiteral("hint"), permissionHint(item, reason)},
            {QStringLiteral("reason"), item.granted() ? QString() : reason},
        };
    }
    m_permissionRows->setRows(std::move(rows));
    const bool offers =
        offersRequestAll(center.items(), [&center](const QString& id) { return center.unavailableReason(id); });
    if (offers != m_showsRequestAll) {
        m_showsRequestAll = offers;
        emit permissionRowsChanged();
    }
}

void OnboardingFlow::setRequestingAll(bool requesting)
{
    if (m_requestingAll == requesting)
        return;
    m_requestingAll = requesting;
    emit requestingAllChanged();
}

void OnboardingFlow::requestAll()
{
    if (!m_deps.permissions || m_requestingAll)
        return;
    setRequestingAll(true);
    // The sequence finishes even when the page has gone; the flow hears its end unless it has gone
    // too.
    [](QPointer<OnboardingFlow> self, QPointer<PermissionCenter> center) -> QCoro::Task<> {
        if (center) {
            QCoro::Task<> asking = center->requestAll();
            co_await asking;
        }
        if (self)
            self->setRequestingAll(false);
    }(this, m_deps.permissions).then([] {});
}

void OnboardingFlow::request(const QString& id)
{
    if (m_deps.permissions)
        m_deps.permissions->ask(id);
}

QObject* OnboardingFlow::permissions() const { return m_deps.permissions; }

void OnboardingFlow::setStep(int step)
{
    if (m_step == step)
        return;
    m_step = step;
    emit stepChanged();
    // A desktop's key is bound by an answer that comes when it comes: read where it stands as the
    // pages go by.
    refreshHotKey();
}

void OnboardingFlow::advance()
{
    if (m_step > 4) {
        if (m_deps.onFinish)
            m_deps.onFinish();
        return;
    }
    setStep(m_step + 1);
}

void OnboardingFlow::goBack() { setStep(m_step - 1); }

void OnboardingFlow::pickLanguage(const QString& code)
{
    if (code == m_deps.currentLanguage) {
        advance();
        return;
    }
    Defaults& defaults = m_deps.defaults;
    defaults.set(kResumeStepKey, kResumeStep);
    defaults.sync();
    if (m_deps.relaunchInLanguage && m_deps.relaunchInLanguage(code))
        return;
    // Left behind, the key would reopen the welcome at its second page at some later ordinary
    // launch, in a language the user never saw change.
    defaults.remove(kResumeStepKey);
    defaults.sync();
    m_deps.trace(QStringLiteral("bienvenue : le redémarrage en « %1 » n'a pas pu commencer").arg(code));
}

QVariantList OnboardingFlow::languages()
{
    struct Row {
        const char* code;
        const char* flag;
        const char* label;
    };
    static const Row rows[] = {
        {"fr", "🇫🇷", "Français"}, {"en", "🇬🇧", "English"}, {"es", "🇪🇸", "Español"},
        {"de", "🇩🇪", "Deutsch"},  {"zh-Hans", "🇨🇳", "中文"}, {"ja", "🇯🇵", "日本語"},
    };
    QVariantList list;
    for (const Row& row : rows)
        list << QVariantMap{{QStringLiteral("code"), QString::fromUtf8(row.code)},
                            {QStringLiteral("flag"), QString::fromUtf8(row.flag)},
                            {QStringLiteral("label"), QString::fromUtf8(row.label)}};
    return list;
}

} // namespace zarn
