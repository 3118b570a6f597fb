/*
 * Puts the reminders store on the page and carries the page's actions back to it. Any of the
 * store's change signals leads to refreshFace, which makes the face map and the lines again from
 * the store's whole state and passes on only what differs. The line model matches old and new
 * lines by key, so rows survive a refresh. Checking, adding and asking for access go to the store,
 * whose work ends later; what changed comes back through the same signals, while the outcome of an
 * added draft is also announced by the module itself.
 */
#include "modules/reminders/RemindersModule.h"

#include <QCoreApplication>
#include <QHash>
#include <QPointer>
#include <QSet>

#include <algorithm>

namespace zarn {

namespace {

// The page's texts share the items' translation context.
QString localized(const char* text) { return QCoreApplication::translate("Reminders", text); }

// Built from the bucket's number, not its title, so a header keeps its row in any language: Today
// gives "h1". The letter keeps headers apart from reminders, whose keys start with "r".
QString keyOf(ReminderBucket bucket) { return QStringLiteral("h") + QString::number(int(bucket)); }

} // namespace

int ReminderLinesModel::rowCount(const QModelIndex& parent) const
{
    // A flat list: a valid parent is a row, and rows have no children.
    return parent.isValid() ? 0 : int(m_lines.size());
}

QVariant ReminderLinesModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Line& line = m_lines[index.row()];
    switch (role) {
    // Headers and reminders share one row type. A header line carries a default item, so its
    // reminder roles come out empty or false; a reminder line has an empty header, which is what
    // tells them apart here.
    case IsHeaderRole: return !line.header.isEmpty();
    case HeaderRole: return line.header;
    case ReminderIDRole: return line.item.id;
    case TitleRole: return line.item.title;
    case ListNameRole: return line.item.listName;
    // Transparent fills in for a missing colour so that the view still gets a valid one;
    // HasListColorRole says whether it is real.
    case ListColorRole: return line.item.listColor.value_or(QColor(Qt::transparent));
    case HasListColorRole: return line.item.listColor.has_value();
    case HasDueRole: return line.item.due.has_value();
    case DueTextRole: return line.dueText;
    default: return {};
    }
}

QHash<int, QByteArray> ReminderLinesModel::roleNames() const
{
    return {{IsHeaderRole, "isHeader"},      {HeaderRole, "header"},     {ReminderIDRole, "reminderID"},
            {TitleRole, "title"},            {ListNameRole, "listName"}, {ListColorRole, "listColor"},
            {HasListColorRole, "hasListColor"}, {HasDueRole, "hasDue"},   {DueTextRole, "dueText"}};
}

void ReminderLinesModel::update(QList<Line> lines)
{
    // Most of the store's signals can leave the lines as they were; the views then hear nothing.
    if (lines == m_lines)
        return;
    // Lines that went, from the end so that the rows before keep their place.
    QSet<QString> wanted;
    for (const Line& line : std::as_const(lines))
        wanted.insert(line.key);
    // Once this loop is done, every line left has a key that is wanted. Keys must be unique in
    // both lists: the loop below then uses up all the old lines, which is why nothing is trimmed
    // at the end.
    for (qsizetype row = m_lines.size() - 1; row >= 0; --row) {
        if (wanted.contains(m_lines[row].key))
            continue;
        beginRemoveRows({}, int(row), int(row));
        m_lines.removeAt(row);
        endRemoveRows();
    }
    // Then each place in turn: the line already there, one moved up from further down, or a new one.
    for (qsizetype row = 0; row < lines.size(); ++row) {
        Line& next = lines[row];
        if (row < m_lines.size() && m_lines[row].key == next.key) {
            // Same key but other content, such as a due text that went from "Demain" to
            // "Aujourd'hui": the row is kept and only its data is announced.
            if (m_lines[row] != next) {
                m_lines[row] = std::move(next);
                emit dataChanged(index(int(row)), index(int(row)));
            }
            continue;
        }
        qsizetype from = -1;
        for (qsizetype later = row + 1; later < m_lines.size(); ++later) {
            if (m_lines[later].key == next.key) {
                from = later;
                break;
            }
        }
        if (from >= 0) {
            // The destination is the row to insert before, counted before the move. As the line
            // moves up, that is the same number as its final index, which QList::move expects.
            beginMoveRows({}, int(from), int(from), {}, int(row));
            m_lines.move(from, row);
            endMoveRows();
            // A line can move and change in the same update, and a move alone does not make views
            // read its data again.
            if (m_lines[row] != next) {
                m_lines[row] = std::move(next);
                emit dataChanged(index(int(row)), index(int(row)));
            }
            continue;
        }
        beginInsertRows({}, int(row), int(row));
        m_lines.insert(row, std::move(next));
        endInsertRows();
    }
}

RemindersModule::RemindersModule(RemindersStore& store, Clock& clock, QObject* parent)
    : ZarnModule(parent), m_store(store), m_clock(clock)
{
    // One change in the store may emit several of these in a row. Each makes the face again from
    // the complete state, and the comparisons in refreshFace keep the repeats from reaching the
    // page.
    for (auto signal : {&RemindersStore::itemsChanged, &RemindersStore::isAuthorizedChanged,
                        &RemindersStore::grantChanged, &RemindersStore::hasCheckedChanged,
                        &RemindersStore::unavailableReasonChanged, &RemindersStore::listsUnreachableChanged,
                        &RemindersStore::unsavedCompletionsChanged})
        connect(&m_store, signal, this, &RemindersModule::refreshFace);
    // The store may already hold reminders, and its signals tell only of later changes.
    refreshFace();
}

ModuleDescriptor RemindersModule::descriptor() const
{
    return {
        .id = QStringLiteral("reminders"),
        // Titles of the registry's modules share one translation context.
        .title = QCoreApplication::translate("Modules", "Rappels"),
        .subtitle = QCoreApplication::translate("Modules", "À faire aujourd'hui"),
        .symbolName = QStringLiteral("checklist"),
        .shade = ModuleShade::Light,
        .isExpandable = true,
        .placement = ModulePlacement::Dock,
        .tile = TileSize::Small,
        .preferredHeight = 168,
        .isDefaultOnHome = true,
    };
}

QUrl RemindersModule::cardView() const { return QUrl(QStringLiteral("qrc:/qt/qml/Zarn/Reminders/RemindersCard.qml")); }

QUrl RemindersModule::pageView() const
{
    return QUrl(QStringLiteral("qrc:/qt/qml/Zarn/Reminders/RemindersDetail.qml"));
}

void RemindersModule::activate()
{
    // Shows what the store still holds, seen from now, before the new reading that startObserving
    // begins has an answer.
    refreshFace();
    m_store.startObserving();
}

// The store drops its pending load and retry but keeps its items, so the next activation has
// something to show at once.
void RemindersModule::deactivate() { m_store.stopObserving(); }

void RemindersModule::startObserving()
{
    // The page is back: its buckets and due texts are seen from now. The store already observes
    // when the panel was activated first; otherwise this starts it.
    refreshFace();
    m_store.startObserving();
}

// Returns at once: the answer arrives later through the store's signals.
void RemindersModule::requestAccess() { m_store.requestAccess(); }

void RemindersModule::openPrivacySettings() { m_store.openPrivacySettings(); }

void RemindersModule::check(const QString& id)
{
    const QList<ReminderItem>& items = m_store.items();
    // The item is copied into the delayed call below, since a refresh during the delay may replace
    // the list it was found in.
    const auto found = std::find_if(items.begin(), items.end(), [&](const ReminderItem& item) { return item.id == id; });
    if (found == items.end())
        return;
    // Held weakly and not tied to the row: leaving the page meanwhile does not stop the completion.
    m_clock
        .schedule(kCheckDelay,
                  [store = QPointer<RemindersStore>(&m_store), item = *found] {
                      if (store)
                          store->complete(item);
                  })
        .detach();
}

bool RemindersModule::submit(const QString& draft)
{
    if (draft.trimmed().isEmpty() || m_isAdding)
        return false;
    // Runs up to its first suspension before returning, so m_isAdding is already set when a second
    // Return comes in. The draft goes on untrimmed, because the field compares it with what was
    // typed.
    addDraft(draft);
    return true;
}

QCoro::Task<> RemindersModule::addDraft(QString draft)
{
    // The module may be destroyed while the save is awaited; no member may be touched after that
    // until this has been checked. The draft is taken by value for the same reason: the caller's
    // string may be gone by then.
    QPointer<RemindersModule> self(this);
    m_isAdding = true;
    emit isAddingChanged();
    QCoro::Task<std::optional<TaskAddition>> adding = m_store.add(draft);
    const std::optional<TaskAddition> outcome = co_await adding;
    if (!self)
        co_return;
    m_isAdding = false;
    emit isAddingChanged();
    // An empty outcome, which the store gives for a blank title, counts as not saved but has no
    // problem to tell.
    const bool saved = outcome == TaskAddition::Saved;
    const QString problem = outcome ? additionProblem(*outcome) : QString();
    // The draft is kept only along with a problem, so a successful save clears both, and one
    // signal covers the pair.
    const QString problemDraft = problem.isEmpty() ? QString() : draft;
    if (problem != m_addProblem || problemDraft != m_addProblemDraft) {
        m_addProblem = problem;
        m_addProblemDraft = problemDraft;
        emit addProblemChanged();
    }
    // Comes last, so that a handler finds isAdding and the problem already up to date.
    emit added(draft, saved);
}

QString RemindersModule::additionProblem(TaskAddition outcome)
{
    switch (outcome) {
    case TaskAddition::Saved: return {};
    case TaskAddition::NoDefaultList:
        return localized(QT_TRANSLATE_NOOP("Reminders", "Rappel non enregistré : aucune liste n'accueille les nouveaux rappels."));
    case TaskAddition::Failed:
        return localized(QT_TRANSLATE_NOOP("Reminders", "Rappel non enregistré : la liste des nouveaux rappels ne répond pas."));
    // Worded apart from the failures, because the save may still succeed after the deadline; the
    // store then reads the lists again and the reminder shows up.
    case TaskAddition::NoAnswer:
        return localized(QT_TRANSLATE_NOOP("Reminders", "La liste des nouveaux rappels ne répond pas : ce rappel apparaîtra si elle finit par l'enregistrer."));
    }
    return {};
}

void RemindersModule::setEditing(bool editing) { panelEditing(editing, PanelEditingHold::WhileFocused); }

void RemindersModule::refreshFace()
{
    QVariantMap face = describe(m_store);
    if (face != m_face) {
        m_face = std::move(face);
        emit faceChanged();
    }
    // Done even when the face is unchanged: buckets and due texts depend on the current time, so
    // the same items can give other lines the next day. Without access the lines are emptied.
    m_lines.update(m_store.isAuthorized()
                       ? linesOf(m_store.sections(), m_store.now(), QLocale(), m_store.timeZone())
                       : QList<ReminderLinesModel::Line>());
}

QVariantMap RemindersModule::describe(const RemindersStore& store)
{
    // The access texts are filled in even when access is granted; pageFace decides which part
    // applies.
    const bool authorized = store.isAuthorized();
    QStringList ids;
    for (const ReminderItem& item : store.items())
        ids.append(item.id);
    QVariantMap access;
    if (store.grant() == Permissions::EventAccess::WriteOnly) {
        // Asking again cannot widen write-only access: only the settings can.
        access = {{QStringLiteral("title"), localized(QT_TRANSLATE_NOOP("Reminders", "Zarn+ ne peut qu'ajouter à vos rappels."))},
                  {QStringLiteral("explanation"),
                   localized(QT_TRANSLATE_NOOP("Reminders", "Le système lui a donné « Ajouter seulement ». Passez-le sur « Accès complet » pour les voir "
                      "ici."))},
                  {QStringLiteral("showsSettings"), store.hasChecked()},
                  {QStringLiteral("showsAllow"), false}};
    } else if (!store.unavailableReason().isEmpty()) {
        // No task list can be reached at all: no button could help, the reason says why.
        access = {{QStringLiteral("title"), localized(QT_TRANSLATE_NOOP("Reminders", "Zarn+ n'a pas accès à vos rappels."))},
                  {QStringLiteral("explanation"), store.unavailableReason()},
                  {QStringLiteral("showsSettings"), false},
                  {QStringLiteral("showsAllow"), false}};
    } else {
        // Also the state before the first answer: until the store has checked, the settings button
        // stays hidden and only the allow button shows.
        access = {{QStringLiteral("title"), localized(QT_TRANSLATE_NOOP("Reminders", "Zarn+ n'a pas accès à vos rappels."))},
                  {QStringLiteral("explanation"), localized(QT_TRANSLATE_NOOP("Reminders", "Ils sont lus pour être affichés ici, et nulle part ailleurs."))},
                  {QStringLiteral("showsSettings"), store.hasChecked()},
                  {QStringLiteral("showsAllow"), true}};
    }
    // Lists that could not be read are not lists with nothing to do.
    const bool unreachable = authorized && store.listsUnreachable();
    QStringList problems;
    // With no reminder left to show, the "unreachable" face says it instead, and no problem line
    // is added.
    if (unreachable && !store.items().isEmpty())
        problems.append(localized(QT_TRANSLATE_NOOP("Reminders", "Des listes de rappels ne répondent pas : leurs derniers rappels lus restent affichés.")));
    // A reminder ticked off whose list did not take it is not done: it is named, not dropped.
    QStringList unsaved;
    // Going through the items rather than the set gives the titles to name, in the order of the
    // page.
    for (const ReminderItem& item : store.items()) {
        if (store.unsavedCompletions().contains(item.id))
            unsaved.append(item.title);
    }
    if (!unsaved.isEmpty())
        problems.append(localized(QT_TRANSLATE_NOOP("Reminders", "Pas marqué comme fait, sa liste ne répond pas : %1"))
                            .arg(QLocale().createSeparatedList(unsaved)));
    return {
        {QStringLiteral("isAuthorized"), authorized},
        {QStringLiteral("hasChecked"), store.hasChecked()},
        {QStringLiteral("pageFace"), !authorized               ? QStringLiteral("access")
                                     : !store.items().isEmpty() ? QStringLiteral("list")
                                     : unreachable              ? QStringLiteral("unreachable")
                                                                : QStringLiteral("empty")},
        {QStringLiteral("problem"), problems.join(u'\n')},
        {QStringLiteral("ids"), ids.join(u'\n')},
        {QStringLiteral("access"), access},
    };
}

QList<ReminderLinesModel::Line> RemindersModule::linesOf(const QList<ReminderSection>& sections, const QDateTime& now,
                                                         const QLocale& locale, const QTimeZone& zone)
{
    QList<ReminderLinesModel::Line> lines;
    for (const ReminderSection& section : sections) {
        // An overdue reminder a and an undated b give four lines with the keys h0, ra, h2, rb. The
        // header must not be empty, as data tells a header by its text.
        lines.append({.key = keyOf(section.bucket), .header = locale.toUpper(bucketTitle(section.bucket))});
        for (const ReminderItem& item : section.items)
            lines.append({.key = QStringLiteral("r") + item.id,
                          .item = item,
                          .dueText = item.due ? item.dueText(now, locale, zone) : QString()});
    }
    return lines;
}

} // namespace zarn
