#include "modules/github/GitHubModule.h"

#include "platform/GitHubToken.h"
#include "platform/LocaleFormats.h"
#include "platform/Pasteboard.h"

#include <QCoreApplication>

namespace zarn {

namespace {

QString kindName(GitHubRow::Kind kind)
{
    switch (kind) {
    case GitHubRow::Kind::header: return QStringLiteral("header");
    case GitHubRow::Kind::notice: return QStringLiteral("notice");
    case GitHubRow::Kind::line: break;
    }
    return QStringLiteral("line");
}

QVariantMap rowMap(const GitHubRow& row)
{
    return {
        {QStringLiteral("kind"), kindName(row.kind)},
        {QStringLiteral("key"), row.key},
        {QStringLiteral("symbol"), row.symbol},
        {QStringLiteral("title"), row.title},
        {QStringLiteral("subtitle"), row.subtitle},
        {QStringLiteral("count"), row.count.value_or(QString())},
        {QStringLiteral("badges"), GitHubModule::badgeList(row.badges)},
        {QStringLiteral("isDim"), row.isDim},
        {QStringLiteral("action"), GitHubModule::actionMap(row.action)},
        {QStringLiteral("actionTitle"), row.actionTitle.value_or(QString())},
        {QStringLiteral("isSpaced"), row.isSpaced},
        {QStringLiteral("activityRow"), row.activityRow},
    };
}

QVariantMap buttonMap(const GitHubButton& button)
{
    return {{QStringLiteral("title"), button.title},
            {QStringLiteral("symbol"), button.symbol},
            {QStringLiteral("action"), GitHubModule::actionMap(button.action)}};
}

} // namespace

GitHubModule::GitHubModule(std::unique_ptr<GitHubStore> store, QObject* parent)
    : ZarnModule(parent), m_descriptor(makeDescriptor()), m_store(std::move(store))
{
    for (auto changed : {&GitHubStore::loginChanged, &GitHubStore::accessChanged, &GitHubStore::pullsChanged,
                         &GitHubStore::activityChanged, &GitHubStore::repositoriesChanged,
                         &GitHubStore::projectsChanged, &GitHubStore::notificationsChanged,
                         &GitHubStore::problemsChanged, &GitHubStore::updatedChanged, &GitHubStore::partialChanged,
                         &GitHubStore::fetchingChanged, &GitHubStore::tabChanged, &GitHubStore::isVerifyingChanged,
                         &GitHubStore::setupFailureChanged, &GitHubStore::isReplacingTokenChanged,
                         &GitHubStore::acceptedShortfallChanged, &GitHubStore::keychainLockedChanged})
        connect(m_store.get(), changed, this, &GitHubModule::bump);
}

GitHubModule::~GitHubModule() = default;

ModuleDescriptor GitHubModule::makeDescriptor()
{
    return {
        .id = QStringLiteral("github"),
        .title = QStringLiteral("GitHub"), // a name, never translated
        // Titles of the registry's modules share one translation context.
        .subtitle = QCoreApplication::translate("Modules", "Pull requests, activité, projets"),
        .symbolName = QStringLiteral("chevron.left.forwardslash.chevron.right"),
        .shade = ModuleShade::Light,
        .isExpandable = true,
        .placement = ModulePlacement::Card,
        .tile = TileSize::Small,
        .preferredHeight = 168,
        .isDefaultOnHome = false,
    };
}

QUrl GitHubModule::cardView() const { return QUrl(QStringLiteral("qrc:/qt/qml/Zarn/GitHub/GitHubCard.qml")); }

QUrl GitHubModule::pageView() const { return QUrl(QStringLiteral("qrc:/qt/qml/Zarn/GitHub/GitHubPage.qml")); }

QUrl GitHubModule::headerAccessory() const
{
    return QUrl(QStringLiteral("qrc:/qt/qml/Zarn/GitHub/GitHubTabsAccessory.qml"));
}

void GitHubModule::setTab(int tab)
{
    if (tab >= 0 && tab < int(GitHubStore::kTabs.size()))
        m_store->setTab(GitHubStore::Tab(tab));
}

void GitHubModule::bump()
{
    ++m_revision;
    emit revisionChanged();
}

QVariantMap GitHubModule::cardFace(const QDateTime& now) const
{
    const GitHubStore& store = *m_store;
    const std::optional<GitHubProblem> problem = store.cardProblem();
    QVariantMap face;
    QString state;
    if (!store.login())
        state = QStringLiteral("setup");
    else if (store.pulls())
        state = QStringLiteral("counters");
    else if (!problem)
        state = QStringLiteral("loading");
    else
        state = QStringLiteral("problem");
    face[QStringLiteral("state")] = state;
    face[QStringLiteral("problemTitle")] = problem ? GitHubStore::problemTitle(*problem) : QString();
    face[QStringLiteral("problemShortTitle")] = face[QStringLiteral("problemTitle")];
    face[QStringLiteral("problemSymbol")] = problem ? GitHubStore::problemSymbol(*problem) : QString();
    // Nothing read yet, and the keychain holds the token back: that is what the user must act on.
    if (state == u"loading" && store.isKeychainLocked()) {
        face[QStringLiteral("state")] = QStringLiteral("problem");
        face[QStringLiteral("problemTitle")] = GitHubStore::lockedKeychainTitle();
        // The small tile has room for one word beside its lock.
        face[QStringLiteral("problemShortTitle")] = gitHubText(QT_TRANSLATE_NOOP("GitHub", "Verrouillé"));
        face[QStringLiteral("problemSymbol")] = QStringLiteral("lock.fill");
    } else if (state == u"loading" && store.isKeychainAbsent()) {
        face[QStringLiteral("state")] = QStringLiteral("problem");
        face[QStringLiteral("problemTitle")] = GitHubStore::absentKeychainTitle();
        face[QStringLiteral("problemShortTitle")] = gitHubText(QT_TRANSLATE_NOOP("GitHub", "Sans trousseau"));
        face[QStringLiteral("problemSymbol")] = QStringLiteral("key.slash");
    }
    face[QStringLiteral("headerProblemSymbol")] =
        problem && store.pulls() ? GitHubStore::problemSymbol(*problem) : QString();
    face[QStringLiteral("showsShortfall")] = store.shortfall().has_value() && store.pulls().has_value();
    QVariantList counters;
    for (const GitHubCounter& counter : counterModels(store.pulls(), store.notifications()))
        counters << QVariantMap{{QStringLiteral("id"), counter.id},
                                {QStringLiteral("symbol"), counter.symbol},
                                {QStringLiteral("value"), counter.value},
                                {QStringLiteral("valueText"), counter.valueText()},
                                {QStringLiteral("label"), counter.label}};
    face[QStringLiteral("counters")] = counters;
    const std::optional<GitHubActivityRow> push = store.activity() ? store.activity()->lastPush() : std::nullopt;
    face[QStringLiteral("hasLastPush")] = push.has_value();
    if (push) {
        const QString age = gitHubRelativeTime(push->date, now);
        const QString name = shortRepositoryName(push->repository);
        face[QStringLiteral("lastPushAge")] = age;
        face[QStringLiteral("lastPushName")] = name;
        face[QStringLiteral("lastPushLabel")] = gitHubText(QT_TRANSLATE_NOOP("GitHub", "Dernier push : %1, %2")).arg(age, name);
    }
    return face;
}

QVariantMap GitHubModule::tabFace(const QDateTime& now) const
{
    return tabViewMap(buildTab(*m_store, m_store->tab(), now, currentZone()), m_store->links(), *m_store);
}

QVariantMap GitHubModule::tabViewMap(const GitHubTabView& view, const GitHubLinks& links, const GitHubStore& store)
{
    QVariantMap map;
    switch (view.state) {
    case GitHubTabView::State::data: map[QStringLiteral("state")] = QStringLiteral("data"); break;
    case GitHubTabView::State::problem: map[QStringLiteral("state")] = QStringLiteral("problem"); break;
    case GitHubTabView::State::loading: map[QStringLiteral("state")] = QStringLiteral("loading"); break;
    }
    map[QStringLiteral("hasProblem")] = view.problem.has_value();
    if (view.state == GitHubTabView::State::loading && store.isKeychainLocked()) {
        map[QStringLiteral("state")] = QStringLiteral("problem");
        map[QStringLiteral("hasProblem")] = true;
        map[QStringLiteral("problemTitle")] = GitHubStore::lockedKeychainTitle();
        map[QStringLiteral("problemMessage")] = GitHubStore::lockedKeychainMessage();
        map[QStringLiteral("problemSymbol")] = QStringLiteral("lock.fill");
        map[QStringLiteral("problemButton")] = QVariantMap();
    } else if (view.state == GitHubTabView::State::loading && store.isKeychainAbsent()) {
        map[QStringLiteral("state")] = QStringLiteral("problem");
        map[QStringLiteral("hasProblem")] = true;
        map[QStringLiteral("problemTitle")] = GitHubStore::absentKeychainTitle();
        map[QStringLiteral("problemMessage")] = GitHubStore::absentKeychainMessage();
        map[QStringLiteral("problemSymbol")] = QStringLiteral("key.slash");
        map[QStringLiteral("problemButton")] = QVariantMap();
    }
    if (view.problem) {
        map[QStringLiteral("problemTitle")] = GitHubStore::problemTitle(*view.problem);
        map[QStringLiteral("problemMessage")] = GitHubStore::problemMessage(*view.problem);
        map[QStringLiteral("problemSymbol")] = GitHubStore::problemSymbol(*view.problem);
        const std::optional<GitHubButton> button = problemButton(*view.problem, links);
        map[QStringLiteral("problemButton")] = button ? buttonMap(*button) : QVariantMap();
    }
    map[QStringLiteral("showsBanner")] = view.showsBanner;
    map[QStringLiteral("showsSSONote")] = view.showsSSONote;
    map[QStringLiteral("ssoLink")] = links.tokenSettings.toString();
    map[QStringLiteral("hasEmpty")] = view.empty.has_value();
    if (view.empty) {
        QVariantList actions;
        for (const GitHubButton& button : view.empty->actions)
            actions << buttonMap(button);
        map[QStringLiteral("empty")] = QVariantMap{{QStringLiteral("title"), view.empty->title},
                                                   {QStringLiteral("message"), view.empty->message},
                                                   {QStringLiteral("glyph"), view.empty->glyph.value_or(QString())},
                                                   {QStringLiteral("actions"), actions}};
    }
    QVariantList rows;
    for (const GitHubRow& row : view.rows)
        rows << rowMap(row);
    map[QStringLiteral("rows")] = rows;
    Q_UNUSED(store);
    return map;
}

QVariantMap GitHubModule::actionMap(const GitHubAction& action)
{
    QString kind;
    switch (action.kind) {
    case GitHubAction::Kind::none: kind = QStringLiteral("none"); break;
    case GitHubAction::Kind::open: kind = QStringLiteral("open"); break;
    case GitHubAction::Kind::classicToken: kind = QStringLiteral("classicToken"); break;
    case GitHubAction::Kind::changeToken: kind = QStringLiteral("changeToken"); break;
    }
    return {{QStringLiteral("kind"), kind}, {QStringLiteral("url"), action.url.toString()}};
}

QVariantList GitHubModule::badgeList(const QList<GitHubBadge>& badges)
{
    QVariantList list;
    for (const GitHubBadge& badge : badges)
        list << QVariantMap{{QStringLiteral("id"), badge.id},
                            {QStringLiteral("symbol"), badge.symbol},
                            {QStringLiteral("text"), badge.text.value_or(QString())},
                            {QStringLiteral("isStrong"), badge.isStrong},
                            {QStringLiteral("accessibility"), badge.accessibility.value_or(badge.text.value_or(QString()))}};
    return list;
}

QVariantList GitHubModule::tabBarChoices() const
{
    QVariantList bars;
    for (const QList<GitHubTabItem>& bar : tabBars(*m_store)) {
        QVariantList items;
        for (const GitHubTabItem& item : bar)
            items << QVariantMap{{QStringLiteral("tab"), int(item.tab)},
                                 {QStringLiteral("title"), item.title},
                                 {QStringLiteral("count"), item.count.value_or(QString())}};
        bars << QVariant(items);
    }
    return bars;
}

QVariantMap GitHubModule::footer() const
{
    const GitHubStore& store = *m_store;
    const std::optional<QDateTime> updated = store.tabUpdated(store.tab());
    const std::optional<GitHubAccess::Shortfall> shortfall = store.shortfall();
    return {
        {QStringLiteral("login"), store.login().value_or(QString())},
        {QStringLiteral("updatedText"),
         updated ? gitHubText(QT_TRANSLATE_NOOP("GitHub", "· à jour à %1")).arg(formatSkeleton(*updated, QLocale(), "jm", currentZone())) : QString()},
        {QStringLiteral("isFetching"), store.isFetching(store.tab())},
        {QStringLiteral("shortfallText"), shortfall ? shortfallText(*shortfall) : QString()},
    };
}

void GitHubModule::perform(const QVariantMap& action)
{
    const QString kind = action.value(QStringLiteral("kind")).toString();
    if (kind == QLatin1String("open"))
        m_store->openURL(QUrl(action.value(QStringLiteral("url")).toString()));
    else if (kind == QLatin1String("classicToken"))
        m_store->replaceWithClassicToken();
    else if (kind == QLatin1String("changeToken"))
        forgetToken();
}

void GitHubModule::openLink(const QString& which)
{
    const GitHubLinks& links = m_store->links();
    if (which == QLatin1String("classicToken"))
        m_store->openURL(links.classicToken);
    else if (which == QLatin1String("fineGrainedToken"))
        m_store->openURL(links.fineGrainedToken);
    else if (which == QLatin1String("notifications"))
        m_store->openURL(links.notifications);
}

void GitHubModule::forgetToken()
{
    m_store->forgetToken();
    m_store->setSetupFailure(std::nullopt);
}

void GitHubModule::requestComparison(const QString& rowID)
{
    if (!m_store->activity())
        return;
    for (const GitHubActivityRow& row : m_store->activity()->rows)
        if (row.id == rowID) {
            m_store->requestComparison(row);
            return;
        }
}

// --- the token set-up ----------------------------------------------------------------------------

GitHubTokenDraft::GitHubTokenDraft(QObject* parent) : QObject(parent) {}

GitHubTokenDraft::~GitHubTokenDraft() { leave(); }

void GitHubTokenDraft::setModule(GitHubModule* module)
{
    if (m_module == module)
        return;
    if (m_module)
        disconnect(m_module, nullptr, this, nullptr);
    m_module = module;
    if (m_module)
        connect(m_module, &GitHubModule::revisionChanged, this, &GitHubTokenDraft::stateChanged);
    emit moduleChanged();
    emit stateChanged();
}

void GitHubTokenDraft::setDraft(const QString& draft)
{
    if (m_draft == draft)
        return;
    m_draft = draft;
    setPasteRefused(false);
    emit draftChanged();
}

void GitHubTokenDraft::setPasteRefused(bool refused)
{
    if (m_isPasteRefused == refused)
        return;
    m_isPasteRefused = refused;
    emit isPasteRefusedChanged();
    emit stateChanged();
}

void GitHubTokenDraft::setFocused(bool focused)
{
    if (m_isFocused == focused)
        return;
    m_isFocused = focused;
    emit isFocusedChanged();
    if (m_module)
        m_module->panelEditing(focused, PanelEditingHold::WhileFocused);
}

void GitHubTokenDraft::leave()
{
    if (!m_isFocused)
        return;
    m_isFocused = false;
    if (m_module)
        m_module->panelEditing(false, PanelEditingHold::WhileFocused);
}

QString GitHubTokenDraft::statusText() const
{
    if (m_isPasteRefused)
        return gitHubText(QT_TRANSLATE_NOOP("GitHub", "Le presse-papiers ne contient pas de jeton GitHub."));
    if (!m_module || !m_module->store().setupFailure())
        return gitHubText(QT_TRANSLATE_NOOP("GitHub", "Rangé dans le trousseau de cet ordinateur. Envoyé à GitHub, et à personne d'autre."));
    return GitHubStore::setupFailureMessage(*m_module->store().setupFailure());
}

bool GitHubTokenDraft::statusIsStrong() const
{
    return m_isPasteRefused || (m_module && m_module->store().setupFailure());
}

bool GitHubTokenDraft::isVerifying() const { return m_module && m_module->store().isVerifying(); }

bool GitHubTokenDraft::isReplacing() const { return m_module && m_module->store().isReplacingToken(); }

void GitHubTokenDraft::paste()
{
    const std::optional<QString> text =
        m_module && m_module->pasteboard ? m_module->pasteboard->string() : std::optional<QString>();
    if (!text || !isGitHubToken(*text)) {
        setPasteRefused(true);
        return;
    }
    setDraft(text->trimmed());
    setPasteRefused(false);
    verify();
}

void GitHubTokenDraft::verify()
{
    if (m_module)
        runVerification(this, m_module, m_draft).then([] {});
}

QCoro::Task<> GitHubTokenDraft::runVerification(QPointer<GitHubTokenDraft> self, QPointer<GitHubModule> module,
                                               QString text)
{
    co_await module->store().verifyToken(text);
    if (self && module && module->store().login())
        self->setDraft(QString());
}

void GitHubTokenDraft::cancelReplacement()
{
    if (!m_module)
        return;
    m_module->store().setReplacingToken(false);
    m_module->store().setSetupFailure(std::nullopt);
}

} // namespace zarn
