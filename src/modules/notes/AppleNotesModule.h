#pragma once

#include "modules/notes/AppleNotesController.h"
#include "panel/PanelTypes.h"
#include "registry/ZarnModule.h"
#include "ui/KeyedListModel.h"

#include <QLocale>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

namespace zarn {

// Notes in the dock: a glyph, and a page that lists the notes, filters them once there are more
// than six, opens one in Notes and creates a note from a one-line field. The page polls Notes
// through the controller only while it is on screen in the revealed panel; the panel's showing
// and hiding alone start nothing.
class AppleNotesModule final : public ZarnModule {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the application")
    // See describe().
    Q_PROPERTY(QVariantMap face READ face NOTIFY faceChanged)
    // The listed notes (the filtered ones), keyed by id: id, title (the display title), preview,
    // date (how long ago it changed) and shareText.
    Q_PROPERTY(zarn::KeyedListModel* rows READ rows CONSTANT)
    // The filter field's text; it lives as long as the application.
    Q_PROPERTY(QString filter READ filter WRITE setFilter NOTIFY filterChanged)
public:
    // The page lists a filter field only with more notes than this.
    static constexpr int kFilterThreshold = 6;
    // Rows entering together start one after the other, this much apart, up to the twelfth.
    static constexpr int kEntranceStepMs = 25;
    static constexpr int kEntranceSteps = 12;

    AppleNotesModule(std::unique_ptr<AppleNotesController> controller, Clock& clock, QObject* parent = nullptr);

    ModuleDescriptor descriptor() const override;
    QUrl cardView() const override;
    QUrl pageView() const override;

    AppleNotesController& controller() const { return *m_controller; }
    QVariantMap face() const { return m_face; }
    KeyedListModel* rows() { return &m_rows; }
    QString filter() const { return m_controller->filter(); }
    void setFilter(const QString& filter) { m_controller->setFilter(filter); }

    // Told whether the composer's field has the keyboard; it keeps the panel open meanwhile.
    PanelEditingAction panelEditing;

    // The page came on screen (or the panel was revealed under it), and left it.
    Q_INVOKABLE void startPolling();
    Q_INVOKABLE void stopPolling();
    // The composer's Return: false (and nothing done) for a blank text.
    Q_INVOKABLE bool submit(const QString& draft);
    Q_INVOKABLE void showNote(const QString& id);
    Q_INVOKABLE void openAutomationSettings();
    Q_INVOKABLE void setEditing(bool editing) { panelEditing(editing, PanelEditingHold::WhileFocused); }
    // The wait before the entrance of the row at `position` of the listed notes, in ms.
    Q_INVOKABLE static int entranceDelay(int position);

    // The page's block: "loading" before the first read, then "connecting", "denied",
    // "unavailable" or "ready".
    static QString pageBlock(const AppleNotesController& controller);
    // What the page shows: block; reason (why no script runs, for "unavailable"); showsFilter;
    // isEmpty (ready without any note); noMatch (a filter lists nothing); ids (the listed notes' ids,
    // joined, which the page animates on).
    static QVariantMap describe(const AppleNotesController& controller, int filterThreshold = kFilterThreshold);
    // The rows of the listed notes, dates seen from `now`.
    static QList<QVariantMap> rowsOf(const QList<AppleNote>& notes, const QDateTime& now, const QLocale& locale);

signals:
    void faceChanged();
    void filterChanged();
    // A note could not be created: the composer may take its text back.
    void createFailed(const QString& text);

private:
    void refresh();

    std::unique_ptr<AppleNotesController> m_controller;
    Clock& m_clock;
    QVariantMap m_face;
    KeyedListModel m_rows;
};

} // namespace zarn
