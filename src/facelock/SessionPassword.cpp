/*
 * Asks for the session password in a QML window, checks it through PAM on a worker thread and asks
 * again until it is right or the user cancels. SessionPasswordGate::authenticate() drives the
 * loop: ask() suspends on a promise, a submit or a cancel resolves it through answer(), and the
 * bytes then move to the worker, which overwrites them after the check. The window then hears
 * refused() or close(). Slots and coroutine meet in m_answer and m_nextAnswer, and the answer must
 * be stored before the promise is finished.
 */
#include "facelock/SessionPassword.h"

#include "platform/LoadableLibrary.h"
#include "ui/Fonts.h"

#include <QCoreApplication>
#include <QCursor>
#include <QFuture>
#include <QGuiApplication>
#include <QScreen>
#include <QLoggingCategory>
#include <QPromise>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QThread>

#include <qcoro/qcorofuture.h>

#include <security/pam_appl.h>

#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace zarn {

// At this default level the debug line about a refusal stays hidden, while a PAM start failure is
// logged.
Q_LOGGING_CATEGORY(lcSessionPassword, "zarn.facelock.password", QtWarningMsg)

namespace {

// Overwrites the bytes in place; the compiler may not drop it as a dead store.
void wipePassword(QByteArray& bytes)
{
    if (bytes.isEmpty())
        return;
    // A shared buffer would be copied by data(): the caller hands the only reference over.
    volatile char* p = bytes.data();
    for (qsizetype i = 0; i < bytes.size(); ++i)
        p[i] = 0;
    bytes.clear();
}

// PAM's conversation: only prompts that hide what is typed get the password; a prompt that would
// show it (a user name, a one-time code) fails the conversation; messages get empty answers.
int answerPamPrompts(int count, const struct pam_message** messages, struct pam_response** responses, void* data)
{
    if (count <= 0 || !messages || !responses)
        return PAM_CONV_ERR;
    // This is the array whose address checkPasswordWithPam() put in pam_conv; it must stay unwiped
    // until authentication is over.
    const QByteArray& password = *static_cast<const QByteArray*>(data);
    // Zeroed memory matters: messages leave resp null, and discard() relies on that to skip them.
    // PAM releases the array with free(), so it can't come from new.
    auto* answers = static_cast<pam_response*>(std::calloc(size_t(count), sizeof(pam_response)));
    if (!answers)
        return PAM_BUF_ERR;
    // Undoes the first `filled` answers. For a message, a hidden prompt and then a visible one,
    // the loop fails at i = 2: discard(2) skips the null answer 0, wipes and frees answer 1, then
    // frees the array.
    auto discard = [&](int filled) {
        for (int j = 0; j < filled; ++j) {
            if (answers[j].resp) {
                explicit_bzero(answers[j].resp, std::strlen(answers[j].resp));
                std::free(answers[j].resp);
            }
        }
        std::free(answers);
    };
    for (int i = 0; i < count; ++i) {
        switch (messages[i]->msg_style) {
        case PAM_PROMPT_ECHO_OFF:
            // PAM frees it with free(): made with malloc, the module's to wipe.
            answers[i].resp = strndup(password.constData(), size_t(password.size()));
            if (!answers[i].resp) {
                discard(i);
                return PAM_BUF_ERR;
            }
            break;
        case PAM_ERROR_MSG:
        case PAM_TEXT_INFO:
            break;
        default:
            discard(i);
            return PAM_CONV_ERR;
        }
    }
    *responses = answers;
    // From here PAM owns the array and its strings; on the failure paths *responses is left
    // untouched.
    return PAM_SUCCESS;
}

// The authentication library, opened at the first password check: a launch maps none of it.
struct Pam {
    // decltype takes each signature from PAM's header without using the function itself, so the
    // table needs no link to the library.
    decltype(&pam_start) start = nullptr;
    decltype(&pam_authenticate) authenticate = nullptr;
    decltype(&pam_acct_mgmt) acct_mgmt = nullptr;
    decltype(&pam_strerror) strerror = nullptr;
    decltype(&pam_end) end = nullptr;
};

// The library's functions, or null when it can't be opened (said once in the log). Any thread.
const Pam* pam()
{
    return loadableTable<Pam>(QStringLiteral("pam"), 0, [](LoadableFunctions& library, Pam& p) {
        library.find(p.start, "pam_start");
        library.find(p.authenticate, "pam_authenticate");
        library.find(p.acct_mgmt, "pam_acct_mgmt");
        library.find(p.strerror, "pam_strerror");
        library.find(p.end, "pam_end");
    }, "no password can be checked");
}

} // namespace

// Each path reaches the wipe at the end. Without the library, or with an empty service or user,
// the result stays false and PAM is not asked.
bool checkPasswordWithPam(const QString& service, const QString& user, QByteArray& password)
{
    bool accepted = false;
    const Pam* pa = pam();
    if (pa && !user.isEmpty() && !service.isEmpty()) {
        const QByteArray serviceName = service.toUtf8();
        const QByteArray userName = user.toUtf8();
        pam_conv conversation{&answerPamPrompts, &password};
        pam_handle_t* handle = nullptr;
        int status = pa->start(serviceName.constData(), userName.constData(), &conversation, &handle);
        if (status == PAM_SUCCESS) {
            // The flag makes PAM refuse an account that has no password, instead of letting an
            // empty one through.
            status = pa->authenticate(handle, PAM_DISALLOW_NULL_AUTHTOK);
            // A right password is not enough: the account step can still refuse, for instance when
            // the account has expired.
            if (status == PAM_SUCCESS)
                status = pa->acct_mgmt(handle, PAM_DISALLOW_NULL_AUTHTOK);
            accepted = status == PAM_SUCCESS;
            if (!accepted)
                qCDebug(lcSessionPassword).noquote() << "PAM refused:" << pa->strerror(handle, status);
        } else {
            qCWarning(lcSessionPassword).noquote() << "PAM did not start for" << service;
        }
        // The handle is ended last, since strerror() above still takes it, and with the final
        // status, which PAM passes to its modules' cleanup.
        if (handle)
            pa->end(handle, status);
    }
    wipePassword(password);
    return accepted;
}

QString currentUserName()
{
    const uid_t uid = getuid();
    // sysconf() gives -1 when there is no fixed limit; 16384 bytes are then used.
    long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(size_t(size > 0 ? size : 16384));
    passwd entry{};
    passwd* found = nullptr;
    // An unknown uid returns 0 with found null, so both are tested. pw_name points into the buffer
    // and is copied into the QString before the buffer goes.
    if (getpwuid_r(uid, &entry, buffer.data(), buffer.size(), &found) != 0 || !found || !found->pw_name)
        return {};
    return QString::fromLocal8Bit(found->pw_name);
}

SessionPasswordWindow::SessionPasswordWindow(Keyboard keyboard, QObject* parent)
    : QObject(parent), m_keyboard(std::move(keyboard))
{
}

SessionPasswordWindow::~SessionPasswordWindow()
{
    // finish() also ends a pending wait; the answer(false) after it then does nothing, and serves
    // the case where a wait is left without a window.
    if (m_window)
        finish(std::nullopt);
    answer(false);
}

QFuture<bool> SessionPasswordWindow::nextAnswer()
{
    // One wait at a time: an earlier one ends unanswered.
    answer(false);
    m_nextAnswer = std::make_shared<QPromise<bool>>();
    m_nextAnswer->start();
    return m_nextAnswer->future();
}

// The promise is taken out of m_nextAnswer before it is finished, so a second call finds null and
// no promise is finished twice.
void SessionPasswordWindow::answer(bool submitted)
{
    // The waiting task resumes on a later turn: this may be the destructor.
    if (const std::shared_ptr<QPromise<bool>> waiting = std::exchange(m_nextAnswer, nullptr)) {
        waiting->addResult(submitted);
        waiting->finish();
    }
}

QPoint SessionPasswordWindow::placement(QSize size, const QRect& over, const QRect& screen)
{
    QPoint at(over.x() + (over.width() - size.width()) / 2, over.y() + (over.height() - size.height()) / 2);
    if (screen.isValid()) {
        // A 300x200 window over a 200x100 panel at (1000, 700) centres at (950, 650); on a
        // 1280x800 screen at the origin y is limited to 600, giving (950, 600). The inner max
        // keeps clamp's bounds in order when the window is larger than the screen, which then puts
        // it at the left or top edge.
        at.setX(std::clamp(at.x(), screen.left(), std::max(screen.left(), screen.right() + 1 - size.width())));
        at.setY(std::clamp(at.y(), screen.top(), std::max(screen.top(), screen.bottom() + 1 - size.height())));
    }
    return at;
}

void SessionPasswordWindow::place(QQuickWindow* window) const
{
    QWindow* over = m_keyboard.placeOver ? m_keyboard.placeOver() : nullptr;
    // A hidden window counts as none: the screen is then the one under the pointer, and the window
    // is centred in its available area.
    QScreen* screen = over && over->isVisible() ? over->screen() : QGuiApplication::screenAt(QCursor::pos());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    window->setScreen(screen);
    window->setPosition(placement(window->size(), over && over->isVisible() ? over->geometry() : area, area));
}

QCoro::Task<std::optional<QByteArray>> SessionPasswordWindow::ask(QString reason, QString user)
{
    // The object may be destroyed while the coroutine is suspended, so after each co_await `self`
    // is tested before a member is touched.
    QPointer<SessionPasswordWindow> self(this);
    // Another try after a refusal: the same window, waiting again.
    if (m_window) {
        // The status text is left alone, so the refusal stays readable during the new try.
        m_window->setProperty("checking", false);
        const bool given = co_await nextAnswer();
        if (!self || !given)
            co_return std::nullopt;
        // Moves the bytes out, so m_answer keeps no second reference that would make the later
        // wipe work on a copy.
        co_return std::exchange(self->m_answer, std::nullopt);
    }
    // Made at the first ask and kept for later windows.
    if (!m_engine) {
        m_engine = std::make_unique<QQmlEngine>();
        m_engine->addImportPath(QStringLiteral("qrc:/qt/qml"));
    }
    QQmlComponent component(m_engine.get(), QUrl(QStringLiteral("qrc:/qt/qml/Zarn/FaceLock/SessionPasswordWindow.qml")));
    QObject* made = component.createWithInitialProperties(
        {{QStringLiteral("reason"), reason},
         {QStringLiteral("userName"), user},
         {QStringLiteral("fontFamily"), Fonts::system(13).family()}});
    auto* window = qobject_cast<QQuickWindow*>(made);
    if (!window) {
        qCCritical(lcSessionPassword).noquote() << "the password window did not load:" << component.errorString();
        delete made;
        co_return std::nullopt;
    }
    // Set before the connections, because the handlers below test m_window.
    m_window = window;
    m_answer.reset();
    // A window closed by other means than its buttons hides too, and that counts as a cancel.
    QObject::connect(window, &QQuickWindow::visibleChanged, this, [this, window](bool visible) {
        if (!visible && m_window == window)
            finish(std::nullopt);
    });
    // The QML side's two answers.
    connect(window, SIGNAL(submitted(QString)), this, SLOT(onSubmitted(QString)));
    // Connected by name: the two signals are declared in QML, so C++ has no member pointer for
    // them.
    connect(window, SIGNAL(cancelled()), this, SLOT(onCancelled()));
    place(window);
    window->show();
    window->raise();
    if (m_keyboard.take)
        m_keyboard.take(window);
    else
        window->requestActivate();

    const bool given = co_await nextAnswer();
    if (!self || !given)
        co_return std::nullopt;
    co_return std::exchange(self->m_answer, std::nullopt);
}

void SessionPasswordWindow::onSubmitted(const QString& password)
{
    if (!m_window)
        return;
    // The window stays while the password is checked, the field closed to typing.
    m_window->setProperty("checking", true);
    m_window->setProperty("status", QCoreApplication::translate("FaceLock", "Vérification…"));
    // Stored before answer(true), as the resumed ask() takes the password from here.
    m_answer = password.toUtf8();
    answer(true);
}

// Only reopens the field. No wait is resumed here; the next ask() installs a new one on the same
// window.
bool SessionPasswordWindow::refused()
{
    if (!m_window)
        return false;
    m_window->setProperty("status", QCoreApplication::translate("FaceLock", "Mot de passe incorrect. Réessayez."));
    m_window->setProperty("checking", false);
    return true;
}

void SessionPasswordWindow::close() { finish(std::nullopt); }

void SessionPasswordWindow::onCancelled()
{
    finish(std::nullopt);
}

void SessionPasswordWindow::finish(std::optional<QByteArray> password)
{
    QQuickWindow* window = m_window;
    if (!window)
        return;
    // Cleared before hide(): hiding raises visibleChanged, and a nested finish() must return at
    // its first test.
    m_window = nullptr;
    m_answer = std::move(password);
    window->disconnect(this);
    window->hide();
    if (m_keyboard.handBack)
        m_keyboard.handBack(window);
    // Deferred, because this can run inside one of the window's own signals; handBack also still
    // needs the window.
    window->deleteLater();
    answer(m_answer.has_value());
}

SessionPasswordGate::SessionPasswordGate(PasswordPrompt& prompt, QString service)
    : m_prompt(prompt), m_service(std::move(service))
{
}

QCoro::Task<bool> SessionPasswordGate::authenticate(QString reason)
{
    const QString user = currentUserName();
    for (;;) {
        QCoro::Task<std::optional<QByteArray>> asking = m_prompt.ask(reason, user);
        std::optional<QByteArray> password = co_await asking;
        if (!password)
            co_return false;
        auto promise = std::make_shared<QPromise<bool>>();
        QFuture<bool> future = promise->future();
        promise->start();
        // The worker holds the only reference to the bytes, and wipes them.
        QThread* worker = QThread::create([promise, service = m_service, user, bytes = std::move(*password)]() mutable {
            // The lambda is mutable so that the check can overwrite its captured bytes.
            promise->addResult(checkPasswordWithPam(service, user, bytes));
            promise->finish();
        });
        password.reset();
        // Connected before start(), so a quick check cannot finish unnoticed and leave the thread
        // object behind.
        QObject::connect(worker, &QThread::finished, worker, &QObject::deleteLater);
        worker->start();
        // The main thread returns to its event loop here, so the window stays responsive during
        // PAM's delay.
        const bool accepted = co_await future;
        if (accepted) {
            m_prompt.close();
            co_return true;
        }
        // Closed while the password was checked: that is a cancellation.
        if (!m_prompt.refused())
            co_return false;
    }
}

} // namespace zarn
