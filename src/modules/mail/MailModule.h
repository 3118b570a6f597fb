#pragma once

#include "modules/mail/MailController.h"
#include "registry/ZarnModule.h"

#include <QLocale>
#include <QTimeZone>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

namespace zarn {

// Mail in the registry: the card with the unread count and the first messages (or why there are
// none), and the page with every message and the actions. Both read `face`, the controller's state
// in the texts they show; the panel's showing and hiding start and stop the controller's polling.
class MailModule final : public ZarnModule {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the application")
    // See describe().
    Q_PROPERTY(QVariantMap face READ face NOTIFY faceChanged)
public:
    MailModule(MailController& controller, Clock& clock, QObject* parent = nullptr);

    ModuleDescriptor descriptor() const override;
    QUrl cardView() const override;
    QUrl pageView() const override;
    void activate() override;
    void deactivate() override;

    MailController& controller() const { return m_controller; }
    QVariantMap face() const { return m_face; }

    // The page's actions: a row or its glyph, "Tout lire", "Écrire", "Ouvrir Mail" in the action
    // bar, and "Ouvrir Mail" of the closed-Mail notice (which only starts it).
    Q_INVOKABLE void openMessage(const QString& id) const;
    // "Tout lire": where the mail application can't be asked, the face's actionProblem says why
    // (and nothing is marked) until the next action or the next showing.
    Q_INVOKABLE void markAllRead();
    // "Écrire": without an application for "mailto:" links, the face's actionProblem says so until
    // the next action or the next showing.
    Q_INVOKABLE void compose();
    Q_INVOKABLE void openMail() const;
    Q_INVOKABLE void launchMail() const;
    // Makes the face again from the controller and the current time.
    Q_INVOKABLE void refreshFace();

    // The card's line when it has no message to show, its shorter form for a narrow slot, and its
    // symbol.
    // `application` is the mail application read ("Mail", "Thunderbird"), empty when none of the
    // desktop's clients is installed.
    static QString statusText(bool isLoading, MailAvailability availability,
                              const QString& application = QStringLiteral("Mail"));
    static QString shortStatusText(bool isLoading, MailAvailability availability);
    static QString hintSymbol(MailAvailability availability);
    // The card's unread badge: the count, or "" below 1.
    static QString badgeText(int unread);
    // The page's block: "closed" while Mail does not run, "missing" when Mail is not installed or
    // can't be read on this desktop, else "empty" or "list".
    static QString pageBlock(MailAvailability availability, bool hasMessages);

    // What the views show, times seen from `now` in `locale` and `zone`:
    //   statusText, shortStatusText, hintSymbol, badge; firstID (the card animates when it
    //   changes, "" without); lines: the card's first two messages; first: the first message,
    //   absent without one; block, showsActions (the action bar), showsMarkAll, showsOpenMail
    //   (false without Mail to open); missingTitle, missingText: the "missing" block's notice;
    //   ids: the messages' ids, joined; rows: every message;
    //   application: the mail application's name, as the page's texts say it. The module adds actionProblem: why
    //   "Tout lire" or "Écrire" did nothing, or "".
    // A message: id, subject, sender (its display name), time, initial, isUnread.
    static QVariantMap describe(const MailController& controller, const QDateTime& now, const QLocale& locale,
                                const QTimeZone& zone = QTimeZone::systemTimeZone());

signals:
    void faceChanged();

private:
    MailController& m_controller;
    Clock& m_clock;
    QVariantMap m_face;
    QString m_actionProblem;
};

} // namespace zarn
