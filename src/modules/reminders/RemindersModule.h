#pragma once

#include "modules/reminders/RemindersStore.h"
#include "panel/PanelTypes.h"
#include "registry/ZarnModule.h"

#include <QAbstractListModel>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

namespace zarn {

// The reminders page's lines: each section's header, then its reminders. Lines keep their place
// when others come and go, so a row stays the same view (and keeps its check) while its reminder
// stays listed.
class ReminderLinesModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the reminders module owns its lines")
public:
    enum Role {
        IsHeaderRole = Qt::UserRole + 1,
        HeaderRole,
        ReminderIDRole,
        TitleRole,
        ListNameRole,
        ListColorRole,
        HasListColorRole,
        HasDueRole,
        DueTextRole,
    };
    using QAbstractListModel::QAbstractListModel;

    // A header ("h" and the bucket) or a reminder ("r" and its id), with what it shows.
    struct Line {
        QString key;
        QString header;
        ReminderItem item;
        QString dueText;
        bool operator==(const Line&) const = default;
    };

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
    // Moves, removes, inserts and changes lines to match.
    void update(QList<Line> lines);
    const QList<Line>& lines() const { return m_lines; }

private:
    QList<Line> m_lines;
};

// The reminders module: a dock glyph and the page of the incomplete reminders by due bucket, with
// their check buttons and the one-line field that adds a reminder. The store observes the task
// lists from the panel's activation to its hiding, so that the universal search finds reminders
// from the first reveal; the page coming on screen only sees its buckets from now again.
class RemindersModule final : public ZarnModule {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the application")
    // See describe().
    Q_PROPERTY(QVariantMap face READ face NOTIFY faceChanged)
    Q_PROPERTY(zarn::ReminderLinesModel* lines READ lines CONSTANT)
    // A submitted draft is being saved: another Return adds nothing until it is done.
    Q_PROPERTY(bool isAdding READ isAdding NOTIFY isAddingChanged)
    // Why the last submitted draft was not saved, and that draft (as typed): the field keeps it and
    // says why while it still holds it. Both empty once a draft was saved.
    Q_PROPERTY(QString addProblem READ addProblem NOTIFY addProblemChanged)
    Q_PROPERTY(QString addProblemDraft READ addProblemDraft NOTIFY addProblemChanged)
public:
    // How long a checked row shows its check before the reminder is completed.
    static constexpr Duration kCheckDelay = 260ms;

    RemindersModule(RemindersStore& store, Clock& clock, QObject* parent = nullptr);

    ModuleDescriptor descriptor() const override;
    QUrl cardView() const override;
    QUrl pageView() const override;
    void activate() override;
    void deactivate() override;

    RemindersStore& store() const { return m_store; }
    QVariantMap face() const { return m_face; }
    ReminderLinesModel* lines() { return &m_lines; }
    bool isAdding() const { return m_isAdding; }
    QString addProblem() const { return m_addProblem; }
    QString addProblemDraft() const { return m_addProblemDraft; }
    // Why a draft that came to `outcome` was not saved, in the page's words; empty once saved.
    static QString additionProblem(TaskAddition outcome);
    // The panel's editing hold, for the quick-add field; the application fills it.
    PanelEditingAction panelEditing;

    // The page came on screen in a revealed panel.
    Q_INVOKABLE void startObserving();
    // The access notice's buttons.
    Q_INVOKABLE void requestAccess();
    Q_INVOKABLE void openPrivacySettings();
    // A row's check button was clicked: the reminder is completed 0.26 s later, whether or not the
    // page is still shown. Nothing for a reminder no longer listed.
    Q_INVOKABLE void check(const QString& id);
    // Return in the quick-add field: false for a blank draft, which is left alone, and while the
    // previous draft is still being saved (a quick second Return would add it twice). Otherwise
    // the reminder is added, and `added` tells the field whether it was saved.
    Q_INVOKABLE bool submit(const QString& draft);
    // The quick-add field gained or lost the keyboard focus.
    Q_INVOKABLE void setEditing(bool editing);
    // Makes the face and the lines again from the store and the current time.
    Q_INVOKABLE void refreshFace();

    // What the page shows of the store, in `locale`:
    //   isAuthorized, hasChecked; pageFace: "access", "empty", "unreachable" (no reminder to show
    //   because the lists could not be read) or "list"; ids: the items' ids in order, joined (the
    //   page animates when they change); problem: what the list shown lacks (lists that could not
    //   be read), empty when nothing;
    //   access: {title, explanation, showsSettings, showsAllow}: the notice's texts and buttons.
    static QVariantMap describe(const RemindersStore& store);
    // The header and reminder lines of the sections, headers upper-cased in `locale`, due texts
    // seen from `now`.
    static QList<ReminderLinesModel::Line> linesOf(const QList<ReminderSection>& sections, const QDateTime& now,
                                                   const QLocale& locale, const QTimeZone& zone);

signals:
    void faceChanged();
    void isAddingChanged();
    void addProblemChanged();
    // What became of a submitted draft (as it was typed).
    void added(const QString& draft, bool saved);

private:
    QCoro::Task<> addDraft(QString draft);

    RemindersStore& m_store;
    Clock& m_clock;
    QVariantMap m_face;
    ReminderLinesModel m_lines;
    bool m_isAdding = false;
    QString m_addProblem;
    QString m_addProblemDraft;
};

} // namespace zarn
