#pragma once

#include "modules/contacts/ContactsStore.h"
#include "panel/PanelTypes.h"
#include "registry/ZarnModule.h"

#include <QImage>
#include <QRectF>
#include <QQuickPaintedItem>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>

namespace zarn {

// The contacts module: a dock glyph, and a page to find a contact and call, message or write to
// it. The page alone drives the store: it activates it while it is on screen in a revealed panel.
// The views read `face` (what the page shows, as texts) and `rows` (the listed contacts).
class ContactsModule final : public ZarnModule {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the application")
    Q_PROPERTY(zarn::ContactsStore* store READ storeObject CONSTANT)
    // pageFace ("access", "empty" or "list"), isAuthorized; access: {title, explanation,
    // showsSettings, showsAllow}; empty: {symbol, text}; ids: the listed contacts' ids, joined.
    Q_PROPERTY(QVariantMap face READ face NOTIFY faceChanged)
    // One row per listed contact: id, name, initials, handle ("" without one), picture (a null
    // image without one) and hasPicture, glyphs and menu (see hoverGlyphs and menuEntries).
    Q_PROPERTY(QVariantList rows READ rows NOTIFY rowsChanged)
public:
    explicit ContactsModule(std::unique_ptr<ContactsStore> store, QObject* parent = nullptr);

    ModuleDescriptor descriptor() const override { return m_descriptor; }
    QUrl cardView() const override;
    QUrl pageView() const override;

    ContactsStore& store() const { return *m_store; }
    ContactsStore* storeObject() const { return m_store.get(); }
    QVariantMap face() const { return m_face; }
    QVariantList rows() const { return m_rows; }

    // Tells the panel that the search field gained or lost the keyboard focus.
    PanelEditingAction panelEditing;
    // Puts a text on the general pasteboard as its only content; Qt's clipboard by default.
    std::function<void(const QString&)> copyText;

    Q_INVOKABLE void setEditing(bool editing);
    // Runs a row's action ("call", "faceTime", "faceTimeAudio", "message", "mail", "copy", "open")
    // with its number or address, for the contact with this id.
    Q_INVOKABLE void perform(const QString& action, const QString& value, const QString& id) const;
    // The delay before the row at this place fades in with a new list, in seconds.
    Q_INVOKABLE static double cascadeDelay(int index) { return 0.025 * index; }
    // Where a row's menu of this size goes when it is asked for at `at`, on a page of this size: from
    // the pointer rightwards and downwards, leftwards or upwards where that would pass the page's
    // edge, never closer than kMenuMargin to an edge; a menu larger than the page is cut to it (its
    // entries then scroll).
    Q_INVOKABLE static QRectF menuRect(QPointF at, QSizeF wanted, QSizeF page);
    static constexpr qreal kMenuMargin = 6;

    // The buttons shown over a hovered row: phone, video and message for the first number (video
    // and message for the first address without one), then the envelope for the first address.
    // Each {symbol, help, action, value}.
    static QVariantList hoverGlyphs(const ContactItem& item);
    // The row's context menu: three entries a number, two an address, a divider, then the entry
    // that opens the contact. Each {divider} or {title, action, value}.
    static QVariantList menuEntries(const ContactItem& item);
    // The face the views show for the store as it stands.
    static QVariantMap describe(const ContactsStore& store);

signals:
    void faceChanged();
    void rowsChanged();

private:
    void refreshFace();
    void refreshRows();

    ModuleDescriptor m_descriptor;
    std::unique_ptr<ContactsStore> m_store;
    QVariantMap m_face;
    QVariantList m_rows;
};

// A contact's picture, scaled to fill a circle (its overflow cut off).
class ContactPicture : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QImage image READ image WRITE setImage NOTIFY imageChanged)
public:
    explicit ContactPicture(QQuickItem* parent = nullptr);

    QImage image() const { return m_image; }
    void setImage(const QImage& image);
    void paint(QPainter* painter) override;

signals:
    void imageChanged();

private:
    QImage m_image;
};

} // namespace zarn
