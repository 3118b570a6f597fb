#pragma once

#include "modules/safari/SafariController.h"
#include "registry/ZarnModule.h"
#include "ui/KeyedListModel.h"

#include <QPointer>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

namespace zarn {

class QuickActionCenter;

// The desktop's web browser in the dock: a glyph, and a page with the current tab in a header (reading list, copy
// and send) above the other tabs, which a click brings to the front and a glyph closes, with a
// filter once there are more than six. The browser is read only while the page is on screen in the
// revealed panel.
class SafariModule final : public ZarnModule {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the application")
    // See describe().
    Q_PROPERTY(QVariantMap face READ face NOTIFY faceChanged)
    // The listed tabs (the other tabs that pass the filter), keyed by id: id, title (the display
    // title) and detail (the host, else the address).
    Q_PROPERTY(zarn::KeyedListModel* rows READ rows CONSTANT)
    // The page's filter text; the page empties it each time it is built.
    Q_PROPERTY(QString filter READ filter WRITE setFilter NOTIFY filterChanged)
public:
    static constexpr int kFilterThreshold = 6;

    explicit SafariModule(std::unique_ptr<SafariController> controller, QObject* parent = nullptr);

    ModuleDescriptor descriptor() const override;
    QUrl cardView() const override;
    QUrl pageView() const override;

    SafariController& controller() const { return *m_controller; }
    QVariantMap face() const { return m_face; }
    KeyedListModel* rows() { return &m_rows; }
    QString filter() const { return m_filter; }
    void setFilter(const QString& filter);

    // Where "Ajouté à la liste de lecture" is announced; none announces nothing.
    QPointer<QuickActionCenter> quickActions;

    Q_INVOKABLE void startPolling() { m_controller->startPolling(); }
    Q_INVOKABLE void stopPolling() { m_controller->stopPolling(); }
    // A row's click and its close glyph, by the row's id; nothing for a tab no longer listed.
    Q_INVOKABLE void select(const QString& id);
    Q_INVOKABLE void close(const QString& id);
    // Adds the current tab's page to the browser's reading list, announced once the browser has
    // done it; where it can't (Firefox has none), the reason is announced.
    Q_INVOKABLE void addCurrentToReadingList();
    Q_INVOKABLE void openSafari() { m_controller->bridge().openSafari(); }

    // The other tabs whose title, or else address, holds the filter trimmed of spaces and tabs,
    // without regard to case; all of them while that is empty.
    static QList<SafariTab> filteredTabs(const QList<SafariTab>& tabs, const QString& filter);
    // The page's block: "loading", "closed", "notInstalled", "needsExtension", "failed" (no tab to
    // show and the read failed), "empty" or "list".
    static QString pageBlock(const SafariController& controller);
    // What the page shows: block; browser (its name); problem (why the read failed, or what the
    // extension would bring); help (how to add the extension); note (for tabs read from the
    // session file: that they are read only, and how old); current (absent without a current
    // tab: title, detail, url);
    // showsFilter; noMatch (the filter lists nothing); ids (every tab's id, joined, which the page
    // animates on).
    static QVariantMap describe(const SafariController& controller, const QString& filter,
                                int filterThreshold = kFilterThreshold);

signals:
    void faceChanged();
    void filterChanged();

private:
    void refresh();
    std::optional<SafariTab> listedTab(const QString& id) const;
    // Whether the tab can be acted on; says why not otherwise.
    bool canAct(const SafariTab& tab);

    std::unique_ptr<SafariController> m_controller;
    QString m_filter;
    QVariantMap m_face;
    KeyedListModel m_rows;
};

} // namespace zarn
