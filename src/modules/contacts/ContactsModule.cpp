/*
 * Turns the contacts store's state into maps and lists for the views, and the views' clicks into
 * links or clipboard text. A change signal of the store leads to refreshFace, which rebuilds the
 * page's texts and announces them only when they differ; a change of the visible list also leads
 * to refreshRows. Each row carries its buttons and menu entries, whose action and value are meant
 * to come back through perform, so the action words must match in both places. The picture item at
 * the end paints one contact's image cropped to its frame's ellipse.
 */
#include "modules/contacts/ContactsModule.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace zarn {

namespace {

// The symbol and the action are decoded as Latin-1, so they must stay plain ASCII literals; the
// help text and the value may hold any character.
QVariantMap glyph(const char* symbol, const QString& help, const char* action, const QString& value)
{
    return {{QStringLiteral("symbol"), QString::fromLatin1(symbol)},
            {QStringLiteral("help"), help},
            {QStringLiteral("action"), QString::fromLatin1(action)},
            {QStringLiteral("value"), value}};
}

// Carries the same action and value pair as a hover button, so perform handles both alike.
QVariantMap entry(const QString& title, const char* action, const QString& value)
{
    return {{QStringLiteral("title"), title},
            {QStringLiteral("action"), QString::fromLatin1(action)},
            {QStringLiteral("value"), value}};
}

void copyToClipboard(const QString& text)
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    clipboard->setText(text);
}

} // namespace

ContactsModule::ContactsModule(std::unique_ptr<ContactsStore> store, QObject* parent)
    : ZarnModule(parent),
      copyText(&copyToClipboard),
      m_descriptor{
          .id = QStringLiteral("contacts"),
          // Titles of the registry's modules share one translation context.
          .title = QCoreApplication::translate("Modules", "Contacts"),
          .subtitle = QCoreApplication::translate("Modules", "Appeler, écrire, FaceTime"),
          .symbolName = QStringLiteral("person.crop.circle"),
          .shade = ModuleShade::Light,
          .isExpandable = true,
          .placement = ModulePlacement::Dock,
          .tile = TileSize::Small,
          .preferredHeight = 168,
          .isDefaultOnHome = true,
      },
      m_store(std::move(store))
{
    // The unique_ptr stays the owner. As a member it deletes the store before the QObject base
    // class deletes its children, and a deleted child leaves its parent's list, so the store is
    // deleted once.
    m_store->setParent(this);
    // These six signals cover every store value that describe reads: a value added there needs its
    // signal here, or the face goes stale.
    for (auto signal : {&ContactsStore::visibleChanged, &ContactsStore::isAuthorizedChanged,
                        &ContactsStore::hasCheckedChanged, &ContactsStore::isLoadingChanged,
                        &ContactsStore::unavailableReasonChanged, &ContactsStore::readFailedChanged})
        connect(m_store.get(), signal, this, &ContactsModule::refreshFace);
    // Connected after refreshFace, so one change of the list announces the face before the rows.
    connect(m_store.get(), &ContactsStore::visibleChanged, this, &ContactsModule::refreshRows);
    // The signals report changes only, so the store's starting state has to be read once here.
    refreshFace();
    refreshRows();
}

QUrl ContactsModule::cardView() const { return QUrl(QStringLiteral("qrc:/qt/qml/Zarn/Contacts/ContactsCard.qml")); }

QUrl ContactsModule::pageView() const { return QUrl(QStringLiteral("qrc:/qt/qml/Zarn/Contacts/ContactsDetail.qml")); }

void ContactsModule::setEditing(bool editing) { panelEditing(editing, PanelEditingHold::WhileFocused); }

// An unknown action does nothing. Only "open" uses the id; the others work from the value. For
// example, "call" with "+1 (555) 010-0199" opens "tel:+15550100199".
void ContactsModule::perform(const QString& action, const QString& value, const QString& id) const
{
    if (action == u"call")
        // Always the dial string, even for a text with an at sign.
        ContactsStore::openURL(QStringLiteral("tel:") + ContactsStore::dialString(value));
    else if (action == u"faceTime")
        ContactsStore::openFaceTime(value);
    else if (action == u"faceTimeAudio")
        ContactsStore::openFaceTimeAudio(value);
    else if (action == u"message")
        ContactsStore::openMessage(value);
    else if (action == u"mail")
        ContactsStore::openURL(QStringLiteral("mailto:") + value);
    else if (action == u"copy") {
        // The member is public and replaceable, and calling an empty std::function would throw.
        if (copyText)
            copyText(value);
    } else if (action == u"open")
        ContactsStore::openURL(QStringLiteral("addressbook://") + id);
}

// On a 300 by 200 page the room runs from 6 to 294 across and from 6 to 194 down. A 120 by 80 menu
// asked for at (250, 50) would end at 370, so it goes left of the pointer and starts at 130;
// downwards it ends at 130, fits, and starts at 50.
QRectF ContactsModule::menuRect(QPointF at, QSizeF wanted, QSizeF page)
{
    // A page 10 wide would leave a width of -2 between the margins; the floor at zero keeps the
    // size from going negative.
    const QRectF room(kMenuMargin, kMenuMargin, std::max(0.0, page.width() - 2 * kMenuMargin),
                      std::max(0.0, page.height() - 2 * kMenuMargin));
    // Cut before it is placed, so the length fits between the margins and the clamp below can keep
    // both ends inside.
    const QSizeF size = wanted.boundedTo(room.size());
    // Along one axis: after the pointer when it fits, else before it, and in any case inside.
    const auto place = [](qreal pointer, qreal length, qreal low, qreal high) {
        // Where neither side has space, the clamp decides: with a room from 6 to 94, a length of
        // 60 and the pointer at 50, the start becomes -10, then 6, and the menu covers the
        // pointer.
        qreal start = pointer + length <= high ? pointer : pointer - length;
        // std::clamp needs an upper bound no lower than the lower one; the inner max guarantees it
        // even when rounding makes high - length fall just under low.
        return std::clamp(start, low, std::max(low, high - length));
    };
    return {place(at.x(), size.width(), room.left(), room.right()),
            place(at.y(), size.height(), room.top(), room.bottom()), size.width(), size.height()};
}

QVariantList ContactsModule::hoverGlyphs(const ContactItem& item)
{
    QVariantList glyphs;
    // A number takes precedence for video and message, so these two appear once even for a contact
    // with both a number and an address.
    if (!item.phones.isEmpty()) {
        const QString& phone = item.phones.first();
        glyphs << glyph("phone.fill", tr("Appeler"), "call", phone)
               << glyph("video.fill", QStringLiteral("FaceTime"), "faceTime", phone)
               << glyph("message.fill", tr("Message"), "message", phone);
    } else if (!item.emails.isEmpty()) {
        const QString& email = item.emails.first();
        glyphs << glyph("video.fill", QStringLiteral("FaceTime"), "faceTime", email)
               << glyph("message.fill", tr("Message"), "message", email);
    }
    // Tested apart from the branches above: a contact with a number and an address gets four
    // buttons, one with either alone gets three.
    if (!item.emails.isEmpty())
        glyphs << glyph("envelope.fill", tr("Écrire un e-mail"), "mail", item.emails.first());
    return glyphs;
}

// A contact with two numbers and one address gets 3 + 3 + 2 entries, the divider and the opening
// entry: ten in all.
QVariantList ContactsModule::menuEntries(const ContactItem& item)
{
    QVariantList entries;
    for (const QString& phone : item.phones)
        entries << entry(tr("Appeler %1").arg(phone), "call", phone)
                << entry(tr("FaceTime audio %1").arg(phone), "faceTimeAudio", phone)
                << entry(tr("Copier %1").arg(phone), "copy", phone);
    for (const QString& email : item.emails)
        entries << entry(tr("Écrire à %1").arg(email), "mail", email) << entry(tr("Copier %1").arg(email), "copy", email);
    entries << QVariantMap{{QStringLiteral("divider"), true}};
    // The value stays empty because perform builds this link from the id it is given.
    entries << entry(tr("Ouvrir dans Contacts"), "open", QString());
    return entries;
}

QVariantMap ContactsModule::describe(const ContactsStore& store)
{
    const bool authorized = store.isAuthorized();
    const QString reason = store.unavailableReason();
    // The ids make the map differ whenever the listed contacts or their order change, even if
    // every text stays the same, so refreshFace announces that too. A contact edited under the
    // same id changes only the rows.
    QStringList ids;
    for (const ContactItem& item : store.visible())
        ids << item.id;
    // Missing access wins over an empty list. Before the first check the page therefore shows
    // "access", with the allow button but without the settings one. In the empty face, loading is
    // tested before a failed read, so a new attempt shows its progress instead of the last
    // failure.
    return {
        {QStringLiteral("pageFace"), !authorized                 ? QStringLiteral("access")
                                     : store.visible().isEmpty() ? QStringLiteral("empty")
                                                                 : QStringLiteral("list")},
        {QStringLiteral("isAuthorized"), authorized},
        // Where no address book can be reached at all, a button could not help: the reason says why.
        {QStringLiteral("access"),
         QVariantMap{
             {QStringLiteral("title"), tr("Zarn+ n'a pas accès à vos contacts.")},
             {QStringLiteral("explanation"),
              reason.isEmpty() ? tr("Ils sont lus pour être affichés ici, et nulle part ailleurs.") : reason},
             {QStringLiteral("showsSettings"), reason.isEmpty() && store.hasChecked()},
             {QStringLiteral("showsAllow"), reason.isEmpty()},
         }},
        // A book that could not be read is not a search that found nobody.
        {QStringLiteral("empty"),
         QVariantMap{
             {QStringLiteral("symbol"), store.isLoading()    ? QStringLiteral("person.crop.circle.dashed")
                                        : store.readFailed() ? QStringLiteral("exclamationmark.triangle")
                                                             : QStringLiteral("person.crop.circle.badge.questionmark")},
             {QStringLiteral("text"), store.isLoading()    ? tr("Lecture du carnet…")
                                      : store.readFailed() ? tr("Le carnet d'adresses n'a pas pu être lu.")
                                                           : tr("Personne à ce nom.")},
         }},
        // Shown over a list of contacts kept from before a read that failed.
        {QStringLiteral("problem"),
         store.readFailed() && !store.visible().isEmpty()
             ? tr("Le carnet d'adresses n'a pas pu être lu : voici les derniers contacts lus.")
             : QString()},
        {QStringLiteral("ids"), ids.join(u'\n')},
    };
}

void ContactsModule::refreshFace()
{
    QVariantMap face = describe(*m_store);
    // One refresh of the store can emit several signals in a row; comparing whole maps keeps those
    // that change nothing on the page from reaching the views.
    if (face == m_face)
        return;
    m_face = std::move(face);
    emit faceChanged();
}

// Needs no comparison like the face's: after construction it runs only on visibleChanged, which
// the store emits only for a list that differs.
void ContactsModule::refreshRows()
{
    QVariantList rows;
    rows.reserve(m_store->visible().size());
    for (const ContactItem& item : m_store->visible())
        rows.append(QVariantMap{
            {QStringLiteral("id"), item.id},
            {QStringLiteral("name"), item.displayName()},
            {QStringLiteral("initials"), item.initials()},
            {QStringLiteral("handle"), item.primaryHandle().value_or(QString())},
            {QStringLiteral("picture"), item.picture},
            {QStringLiteral("hasPicture"), !item.picture.isNull()},
            {QStringLiteral("glyphs"), hoverGlyphs(item)},
            {QStringLiteral("menu"), menuEntries(item)},
        });
    // The finished list is in place before the signal goes out, because a view handling
    // rowsChanged reads rows() again.
    m_rows = std::move(rows);
    emit rowsChanged();
}

ContactPicture::ContactPicture(QQuickItem* parent) : QQuickPaintedItem(parent) { setAntialiasing(true); }

void ContactPicture::setImage(const QImage& image)
{
    // Compares the images' content, so setting an equal copy causes neither a signal nor a
    // repaint.
    if (image == m_image)
        return;
    m_image = image;
    emit imageChanged();
    update();
}

void ContactPicture::paint(QPainter* painter)
{
    if (m_image.isNull())
        return;
    const QRectF frame = boundingRect();
    QPainterPath circle;
    circle.addEllipse(frame);
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    // A clip affects only what is drawn after it, so it must be set before drawImage.
    painter->setClipPath(circle);
    // Fills the frame, aspect kept: the longer side overflows and is cut off by the circle.
    const QSizeF filled = QSizeF(m_image.size()).scaled(frame.size(), Qt::KeepAspectRatioByExpanding);
    // Centred on the frame: a 200 by 100 image in a 40 by 40 frame is scaled to 80 by 40 and
    // starts at x = -20, losing 20 on each side.
    const QRectF target(frame.center().x() - filled.width() / 2, frame.center().y() - filled.height() / 2,
                        filled.width(), filled.height());
    painter->drawImage(target, m_image);
}

} // namespace zarn
