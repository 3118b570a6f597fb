#pragma once

#include "modules/clipboard/ClipboardItem.h"
#include "panel/PanelTypes.h"
#include "platform/Clock.h"
#include "platform/Pasteboard.h"
#include "registry/ZarnModule.h"
#include "ui/KeyedListModel.h"

#include <QAbstractListModel>
#include <QFont>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

#include <functional>

namespace zarn {

class ClipboardStore;

// The rows of the clipboard page: the entries the search shows, with which one was just copied.
// Rows keep their delegates through every change: an entry copied back moves to the top as a move,
// and the others stay where the list shows them. Roles: "itemId"; "text", the content trimmed of
// white space and line breaks; "kind" ("text" or "link"); "subtitle", before " · " and the relative
// date; "copiedAt"; "isPinned"; "justCopied"; "content", the text exactly as copied.
class ClipboardRowsModel : public KeyedListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the clipboard page owns its rows")
public:
    explicit ClipboardRowsModel(QObject* parent = nullptr);

    void update(const QList<ClipboardItem>& items, const QUuid& justCopied);
};

// The state of one open clipboard page: the query, the entry just copied back and the two-click
// clearing, over the module's store. Made by the page's view, which owns it.
class ClipboardPage : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the clipboard module")
    // The search field's text, as typed.
    Q_PROPERTY(QString query READ query WRITE setQuery NOTIFY queryChanged)
    Q_PROPERTY(zarn::ClipboardRowsModel* rows READ rows CONSTANT)
    // The first click of "Effacer l'historique" asks for a second one.
    Q_PROPERTY(bool isConfirmingClear READ isConfirmingClear NOTIFY isConfirmingClearChanged)
    // Whether the whole history (not only what the search shows) has an entry: the clear button.
    Q_PROPERTY(bool hasHistory READ hasHistory NOTIFY hasHistoryChanged)
    // The id text of the entry copied in the last 1.2 s; "" when none.
    Q_PROPERTY(QString justCopied READ justCopied NOTIFY justCopiedChanged)
    // The empty state's message, for an empty history or a query without match.
    Q_PROPERTY(QString emptyMessage READ emptyMessage NOTIFY queryChanged)
public:
    static constexpr Duration kCopiedTime = 1200ms;

    ClipboardPage(ClipboardStore& store, Pasteboard* pasteboard, Clock& clock, QObject* parent = nullptr);

    QString query() const { return m_query; }
    void setQuery(const QString& query);
    ClipboardRowsModel* rows() { return &m_rows; }
    bool isConfirmingClear() const { return m_isConfirmingClear; }
    bool hasHistory() const;
    QString justCopied() const;
    QString emptyMessage() const;

    // A click on a row: its text back on the pasteboard, and "Copié" on that row for 1.2 s.
    Q_INVOKABLE void copy(const QString& itemId);
    Q_INVOKABLE void togglePin(const QString& itemId);
    Q_INVOKABLE void remove(const QString& itemId);
    // The clear button: asks first, clears on the second click.
    Q_INVOKABLE void pressClear();

signals:
    void queryChanged();
    void isConfirmingClearChanged();
    void hasHistoryChanged();
    void justCopiedChanged();

private:
    void refresh();
    void setConfirmingClear(bool on);

    ClipboardStore& m_store;
    QPointer<Pasteboard> m_pasteboard;
    Clock& m_clock;
    QString m_query;
    bool m_isConfirmingClear = false;
    bool m_hadHistory = false;
    QUuid m_justCopied;
    Scheduled m_copiedEnd;
    ClipboardRowsModel m_rows;
};

// The clipboard module: the home card with the latest copied text and the count, and the page of
// the whole history. The watcher, not the module, keeps the history current.
class ClipboardModule final : public ZarnModule {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the application")
    // The number of entries, pinned ones included.
    Q_PROPERTY(int count READ count NOTIFY cardChanged)
    // The titles of the first two entries; "" when there are fewer.
    Q_PROPERTY(QString firstTitle READ firstTitle NOTIFY cardChanged)
    Q_PROPERTY(QString secondTitle READ secondTitle NOTIFY cardChanged)
    // Grows each time the rows' times are to be drawn again: the panel showing, the history
    // changing. Rows drawn at different moments read "il y a 0 s" above "il y a 15 s".
    Q_PROPERTY(int drawing READ drawing NOTIFY drawingChanged)
public:
    ClipboardModule(ClipboardStore& store, Clock& clock, QObject* parent = nullptr);

    ModuleDescriptor descriptor() const override { return m_descriptor; }
    QUrl cardView() const override;
    QUrl pageView() const override;

    ClipboardStore& store() const { return m_store; }
    // Where rows copy their text to; none copies nothing.
    QPointer<Pasteboard> pasteboard;
    // The panel's editing hold, for the search field; the application fills it.
    PanelEditingAction panelEditing;

    int count() const;
    int drawing() const { return m_drawing; }
    void activate() override { redraw(); }
    QString firstTitle() const;
    QString secondTitle() const;

    Q_INVOKABLE zarn::ClipboardPage* makePage(QObject* parent);
    // The search field gained or lost the keyboard.
    Q_INVOKABLE void setEditing(bool editing);
    // "<subtitle> · <how long ago>" for a row, drawn now.
    Q_INVOKABLE QString metaLine(const QString& subtitle, const QDateTime& copiedAt) const;
    // What a row's two lines of `width` in `font` can show of `text`: the whole of a short text, the
    // start of a long one (enough to fill both lines and what the second is elided from) followed by
    // "…", so that a row does not lay out kilobytes to show two lines of them.
    Q_INVOKABLE static QString rowText(const QString& text, const QFont& font, double width);

signals:
    void cardChanged();
    void drawingChanged();

private:
    void redraw()
    {
        ++m_drawing;
        emit drawingChanged();
    }

    ModuleDescriptor m_descriptor;
    ClipboardStore& m_store;
    Clock& m_clock;
    int m_drawing = 0;
};

} // namespace zarn
