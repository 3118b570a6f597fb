// The typing hold: the audit's verdicts in fake time, and the link against a real Qt Quick window
// whose text fields take and lose the focus.
#include "panel/PanelEditingLink.h"
#include "platform/Clock.h"
#include "support/QmlFixture.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QTest>

using namespace zarn;
using namespace zarn::test;

using Kind = FirstResponderKind;
using Hold = PanelEditingHold;
using Verdict = EditingVerdict;

namespace {

// The presentation's editing rules, as the link relies on them.
class FakePresentation final : public EditingPresentation {
public:
    bool isRevealed() const override { return revealed; }
    bool isEditing() const override { return editing; }
    PanelEditingHold editingHold() const override { return hold; }
    bool isArranging() const override { return arranging; }
    QString openModuleID() const override { return openModule; }
    // A request is passed on even when editing is already true: that is how the link learns that a
    // second field wants the keyboard. Only real changes of the value reach onEditingChanged.
    void setEditing(bool value, PanelEditingHold newHold) override
    {
        if (value) {
            hold = newHold;
            if (onEditingRequested)
                onEditingRequested(newHold);
        }
        if (editing == value)
            return;
        editing = value;
        // Reset before the listener is told, so that it already sees the ordinary hold and the
        // next request starts from it.
        if (!value && hold == Hold::UntilPointerLeaves)
            hold = Hold::WhileFocused;
        if (onEditingChanged)
            onEditingChanged(value);
    }

    std::function<void(bool)> onEditingChanged;
    bool revealed = true;
    bool editing = false;
    bool arranging = false;
    Hold hold = Hold::WhileFocused;
    QString openModule;
};

// Two fields that write and one item that takes the focus without writing. The tests find them by
// objectName.
const QByteArray kPanelQml = R"(
import QtQuick
Item {
    width: 300; height: 200
    TextInput { objectName: "search"; width: 200; height: 20 }
    TextInput { objectName: "composer"; y: 40; width: 200; height: 20 }
    Item { objectName: "tile"; y: 80; width: 50; height: 50; activeFocusOnTab: true }
}
)";

// The link reads the window, the last key and the current event through callbacks, so a test
// changes them by assigning the members. It is declared last, hence built after them and destroyed
// first.
struct Rig {
    Rig()
        : link({clock, presentation, [this] { return window; }, {[this](QWindow* w) { takes << w; },
                                                                  [this] { ++gives; }},
                [this] { return lastTyping; }, [this] { return event; }})
    {
        // Passes changes of editing on to the link. The link installs the other hook,
        // onEditingRequested, itself.
        presentation.onEditingChanged = [this](bool value) { link.editingChanged(value); };
        link.onHoldChanged = [this](PanelHold hold, bool active) {
            QCOMPARE(hold, PanelHold::Editing);
            holds << active;
        };
        link.trace = [this](const QString& line) { traces << line; };
        view.window().requestActivate();
    }
    // Must succeed before a field is focused: an item gets active focus only in an active window.
    bool ready() { return view.isReady() && QTest::qWaitForWindowActive(&view.window()); }
    QQuickItem* item(const char* name) { return view.find(QString::fromLatin1(name)); }
    // A click into a field: it takes the focus and asks for the typing hold.
    void clickInto(const char* name, Hold hold = Hold::WhileFocused)
    {
        // Set before the request, because the link refuses a focus that no gesture explains. It
        // stays set until the test assigns another event.
        event = InputEventKind::LeftMouseDown;
        item(name)->forceActiveFocus();
        presentation.setEditing(true, hold);
    }
    bool traced(const QString& words) const
    {
        return std::any_of(traces.cbegin(), traces.cend(), [&](const QString& line) { return line.contains(words); });
    }
    // Audits at the start of each step and then advances, so the audit at the very end of the span
    // is left to the caller. With 400 ms in steps of 100, audits fall at 0, 100, 200 and 300 and
    // the clock stops at 400.
    void auditFor(Duration span, Duration step, bool pointerAway = true)
    {
        for (Duration t{}; t < span; t += step) {
            link.audit(pointerAway);
            clock.advance(step);
        }
    }

    ManualClock clock;
    FakePresentation presentation;
    QmlFixture view{kPanelQml};
    QQuickWindow* window = &view.window();
    // Empty means that no key has been pressed yet.
    std::optional<Instant> lastTyping;
    InputEventKind event = InputEventKind::None;
    QList<QWindow*> takes;
    int gives = 0;
    QList<bool> holds;
    QStringList traces;
    PanelEditingLink link;
};

} // namespace

class EditingLinkTest : public QObject {
    Q_OBJECT
private slots:
    void verdicts_data();
    void verdicts();
    void firstResponderDescriptions();

    void clickFromFieldToFieldKeepsTheKeyboard_data();
    void clickFromFieldToFieldKeepsTheKeyboard();
    void focusWithoutAGestureIsRefused();
    void untilPointerLeavesEndsAfterTheLeaveLimit();
    void typingKeepsAFieldHeldWhileFocused();
    void safetyNet_data();
    void safetyNet();
    void endingFinishesAtOnceWithoutAKeyPanel_data();
    void endingFinishesAtOnceWithoutAKeyPanel();
    void arrangingKeepsTheKeyboard();
    void releaseIsCancelledWithTheLink();
    void currentEventLastsUntilTheNextTurn();
};

// Times are relative to the start chosen in verdicts(), and may be fractions of a second.
struct AuditStep {
    double at; // seconds
    Kind kind;
    bool away = true;
};

void EditingLinkTest::verdicts_data()
{
    QTest::addColumn<Hold>("hold");
    QTest::addColumn<std::optional<double>>("typedAt");
    QTest::addColumn<QList<AuditStep>>("steps");
    // One letter a step: k keep, f field left, s safety net.
    QTest::addColumn<QString>("expected");
    const std::optional<double> never;
    const Kind text = Kind::TextInput;
    // The limit is inclusive: at 0.399 s the field is kept, at 0.4 s it is left.
    QTest::newRow("until the pointer leaves: 0.4 s")
        << Hold::UntilPointerLeaves << never << QList<AuditStep>{{0, text}, {0.399, text}, {0.4, text}} << "kkf";
    QTest::newRow("while focused: 4 s of silence")
        << Hold::WhileFocused << never << QList<AuditStep>{{0, text}, {3.999, text}, {4, text}} << "kkf";
    // Silence runs from the later of the stray's start and the last key, so a key at 2 s moves the
    // end from 4 s to 6 s.
    QTest::newRow("while focused: a key at 2 s")
        << Hold::WhileFocused << std::optional(2.0) << QList<AuditStep>{{0, text}, {4, text}, {6, text}} << "kkf";
    // The key at -10 s is older than the stray, which therefore sets the start: the field goes at
    // 4 s and not at once.
    QTest::newRow("a key before the stray counts from the stray")
        << Hold::WhileFocused << std::optional(-10.0) << QList<AuditStep>{{0, text}, {4, text}} << "kf";
    QTest::newRow("until the pointer leaves ignores typing")
        << Hold::UntilPointerLeaves << std::optional(0.3) << QList<AuditStep>{{0, text}, {0.4, text}} << "kf";
    // The 0.4 s of this hold applies to writing fields only; a view that does not write gets 4 s
    // under the same hold.
    QTest::newRow("a view that does not write: 4 s")
        << Hold::UntilPointerLeaves << never
        << QList<AuditStep>{{0, Kind::PanelView}, {3.9, Kind::PanelView}, {4, Kind::PanelView}} << "kks";
    // The last audit that found a field was at 1 s, so the net falls at 1.4 s.
    QTest::newRow("elsewhere: 0.4 s after the last proper focus")
        << Hold::WhileFocused << never
        << QList<AuditStep>{{0, text}, {1, text}, {1.399, Kind::Elsewhere}, {1.4, Kind::Elsewhere}} << "kkks";
    QTest::newRow("elsewhere from the start")
        << Hold::WhileFocused << never << QList<AuditStep>{{0, Kind::Elsewhere}, {0.4, Kind::Elsewhere}} << "ks";
    // The audit at 3.5 s finds the pointer back and forgets the stray. A new one starts at 4.5 s,
    // so 8.4 s is 3.9 s in and kept, and 8.5 s is exactly 4 s.
    QTest::newRow("the pointer's return starts a new stray")
        << Hold::WhileFocused << never
        << QList<AuditStep>{{0, text}, {3, text}, {3.5, text, false}, {4.5, text}, {8.4, text}, {8.5, text}}
        << "kkkkkf";
    // The verdict at 0.4 s clears the audit, so 0.5 s counts as the first moment of a new stray.
    QTest::newRow("a verdict starts afresh")
        << Hold::UntilPointerLeaves << never << QList<AuditStep>{{0, text}, {0.4, text}, {0.5, text}} << "kfk";
}

void EditingLinkTest::verdicts()
{
    QFETCH(Hold, hold);
    QFETCH(std::optional<double>, typedAt);
    QFETCH(QList<AuditStep>, steps);
    // Far enough from zero that a key 10 s before the start still has a positive time, 990 s.
    const Instant start = 1000s;
    const std::optional<Instant> lastTyping =
        typedAt ? std::optional(start + fromSeconds(*typedAt)) : std::nullopt;
    // One audit serves the whole row, since each verdict depends on what earlier steps left in it.
    EditingHoldAudit audit;
    QString verdicts;
    for (const AuditStep& step : steps) {
        const Verdict verdict = audit.verdict(step.kind, hold, step.away, lastTyping, start + fromSeconds(step.at));
        verdicts += verdict == Verdict::Keep ? u'k' : verdict == Verdict::FieldLeft ? u'f' : u's';
        // With the pointer back, or after a verdict that ends the hold, the audit must equal a
        // fresh one; anything left over would shorten the next stray.
        if (!step.away || verdict != Verdict::Keep)
            QCOMPARE(audit, EditingHoldAudit{});
    }
    QFETCH(QString, expected);
    QCOMPARE(verdicts, expected);
}

// The description is empty for a writing field, as there is nothing to explain. A focused item
// that does not write is a PanelView, while a window without a focused item and a missing window
// both count as Elsewhere.
void EditingLinkTest::firstResponderDescriptions()
{
    Rig rig;
    QVERIFY2(rig.ready(), rig.view.errors());
    rig.item("search")->forceActiveFocus();
    QCOMPARE(describeFirstResponder(rig.window), (FirstResponderDescription{QString(), Kind::TextInput}));
    QCOMPARE(editedField(rig.window), rig.item("search"));
    rig.item("tile")->forceActiveFocus();
    QCOMPARE(describeFirstResponder(rig.window),
             (FirstResponderDescription{QStringLiteral("une vue qui n'écrit pas (QQuickItem)"), Kind::PanelView}));
    QCOMPARE(editedField(rig.window), nullptr);
    clearFirstResponder(rig.window);
    QCOMPARE(describeFirstResponder(rig.window), (FirstResponderDescription{QStringLiteral("la fenêtre"), Kind::Elsewhere}));
    QCOMPARE(describeFirstResponder(nullptr), (FirstResponderDescription{QStringLiteral("personne"), Kind::Elsewhere}));
}

void EditingLinkTest::clickFromFieldToFieldKeepsTheKeyboard_data()
{
    QTest::addColumn<bool>("oldFieldReportsFirst");
    QTest::newRow("the old field lets go first") << true;
    QTest::newRow("the new field asks first") << false;
}

// The two fields may report in either order, and both must end the same way: one keyboard taken,
// none given back, one hold. When the new field asks first, the old one's report still turns
// editing off, so the link has to turn it on again at the next turn.
void EditingLinkTest::clickFromFieldToFieldKeepsTheKeyboard()
{
    Rig rig;
    QVERIFY2(rig.ready(), rig.view.errors());
    rig.presentation.openModule = QStringLiteral("messages");
    rig.clickInto("search");
    QVERIFY(rig.traced(QStringLiteral("saisie : commence — page « messages »")));
    QCOMPARE(rig.takes, QList<QWindow*>{rig.window});

    rig.item("composer")->forceActiveFocus();
    QFETCH(bool, oldFieldReportsFirst);
    if (oldFieldReportsFirst) {
        rig.presentation.setEditing(false, Hold::WhileFocused);
        rig.presentation.setEditing(true, Hold::WhileFocused);
    } else {
        // Editing is already true here, so only onEditingRequested fires.
        rig.presentation.setEditing(true, Hold::WhileFocused);
        QVERIFY(rig.traced(QStringLiteral("un autre champ prend le clavier")));
        rig.presentation.setEditing(false, Hold::WhileFocused);
    }
    // The decision waits for this turn; by then the link can see that the composer has the focus.
    rig.clock.runDue();

    QVERIFY(rig.presentation.editing);
    QVERIFY(rig.traced(QStringLiteral("continue dans le champ qui a pris le clavier")));
    QVERIFY(!rig.traced(QStringLiteral("finie")));
    QCOMPARE(rig.takes.size(), 1);
    QCOMPARE(rig.gives, 0);
    // A single true: listeners never see the hold drop between the two fields.
    QCOMPARE(rig.holds, QList<bool>{true});
    QCOMPARE(rig.link.typingField(), rig.item("composer"));
    QVERIFY(!rig.link.isReleasePending());
}

// Focus alone is not enough. The link turns editing off again, and neither takes the keyboard nor
// reports an active hold.
void EditingLinkTest::focusWithoutAGestureIsRefused()
{
    Rig rig;
    QVERIFY2(rig.ready(), rig.view.errors());
    rig.event = InputEventKind::Other; // a page appearing focused its field
    rig.item("search")->forceActiveFocus();
    rig.presentation.setEditing(true, Hold::WhileFocused);
    rig.clock.runDue();
    QVERIFY(!rig.presentation.editing);
    QVERIFY(rig.traced(QStringLiteral("saisie : refusée, aucun geste ne l'a demandée")));
    QVERIFY(rig.takes.isEmpty());
    QVERIFY(!rig.link.hasKeyboard());
    QVERIFY(!rig.holds.contains(true));
}

// The audits up to 300 ms keep the field; the one made at 400 ms ends it.
void EditingLinkTest::untilPointerLeavesEndsAfterTheLeaveLimit()
{
    Rig rig;
    QVERIFY2(rig.ready(), rig.view.errors());
    rig.clickInto("search", Hold::UntilPointerLeaves);
    rig.auditFor(400ms, 100ms);
    QVERIFY(rig.presentation.editing);
    rig.link.audit(true);
    QVERIFY(!rig.presentation.editing);
    QVERIFY(rig.traced(QStringLiteral("saisie : champ quitté au départ du curseur — page « accueil »")));
    QCOMPARE(editedField(rig.window), nullptr);
    // Ended inside the audit: finished at once, without waiting a turn.
    QVERIFY(!rig.link.isReleasePending());
    QCOMPARE(rig.gives, 1);
    QCOMPARE(rig.holds, (QList<bool>{true, false}));
    // The presentation falls back to the ordinary hold when editing ends, so the next field does
    // not inherit the short limit.
    QCOMPARE(rig.presentation.hold, Hold::WhileFocused);
}

// Keys at 0, 3, 6 and 9 s each come before 4 s of silence are up. The loop ends at 12 s, and the
// field goes at 13 s, 4 s after the last key.
void EditingLinkTest::typingKeepsAFieldHeldWhileFocused()
{
    Rig rig;
    QVERIFY2(rig.ready(), rig.view.errors());
    rig.clickInto("composer");
    const Instant left = rig.clock.now();
    for (int key = 0; key < 4; ++key) {
        rig.lastTyping = rig.clock.now();
        rig.auditFor(3s, 250ms);
    }
    QVERIFY(rig.presentation.editing);
    // The last key was 3 s ago; one more second of silence lets the field go.
    rig.auditFor(1s, 250ms);
    rig.link.audit(true);
    QVERIFY(!rig.presentation.editing);
    QCOMPARE(rig.clock.now() - left, 13s);
    QVERIFY(rig.traced(QStringLiteral("saisie : champ quitté, curseur parti et clavier muet")));
}

void EditingLinkTest::safetyNet_data()
{
    QTest::addColumn<bool>("toWindow");
    QTest::addColumn<Duration>("limit");
    QTest::addColumn<QString>("words");
    QTest::newRow("a view that does not write") << false << Duration(4s) << "clavier à une vue qui n'écrit pas (QQuickItem)";
    QTest::newRow("the window itself") << true << Duration(400ms) << "clavier à la fenêtre";
}

// The keyboard leaves the field without the presentation being told, so editing stays true until
// the audit notices. No time passes between the click and the loss, so the whole limit runs from
// the first audit.
void EditingLinkTest::safetyNet()
{
    QFETCH(Duration, limit);
    QFETCH(bool, toWindow);
    QFETCH(QString, words);
    Rig rig;
    QVERIFY2(rig.ready(), rig.view.errors());
    rig.clickInto("search");
    if (toWindow)
        clearFirstResponder(rig.window);
    else
        rig.item("tile")->forceActiveFocus();
    // Stops just short of the verdict: the clock is at the limit, but the last audit was 50 ms
    // earlier.
    rig.auditFor(limit, 50ms);
    QVERIFY(rig.presentation.editing);
    rig.link.audit(true);
    QVERIFY(!rig.presentation.editing);
    QVERIFY(rig.traced(QStringLiteral("saisie : levée par le filet — page « accueil », ") + words));
    QCOMPARE(rig.holds, (QList<bool>{true, false}));
}

void EditingLinkTest::endingFinishesAtOnceWithoutAKeyPanel_data()
{
    QTest::addColumn<bool>("revealed");
    QTest::addColumn<bool>("hasWindow");
    QTest::newRow("not revealed") << false << true;
    QTest::newRow("no window") << true << false;
}

// An end normally waits a turn in case another field takes over. With the panel hidden or its
// window gone there is nothing to wait for, so it finishes without the clock being run.
void EditingLinkTest::endingFinishesAtOnceWithoutAKeyPanel()
{
    QFETCH(bool, revealed);
    QFETCH(bool, hasWindow);
    Rig rig;
    QVERIFY2(rig.ready(), rig.view.errors());
    rig.clickInto("search");
    // Changed only after the click, so that the keyboard has been taken and there is something to
    // give back.
    rig.presentation.revealed = revealed;
    if (!hasWindow)
        rig.window = nullptr;
    rig.presentation.setEditing(false, Hold::WhileFocused);
    QVERIFY(!rig.link.isReleasePending());
    QVERIFY(rig.traced(QStringLiteral("saisie : finie")));
    QCOMPARE(rig.gives, 1);
    QCOMPARE(rig.holds, (QList<bool>{true, false}));
}

// Arranging needs the keyboard too: typing ends and is traced as finished, yet the keyboard is
// given back only once arranging stops as well.
void EditingLinkTest::arrangingKeepsTheKeyboard()
{
    Rig rig;
    QVERIFY2(rig.ready(), rig.view.errors());
    rig.clickInto("search");
    rig.presentation.arranging = true;
    // The fake's arranging flag notifies nobody, so the test has to tell the link to look again.
    rig.link.syncKeyboard();
    rig.presentation.setEditing(false, Hold::WhileFocused);
    QVERIFY(rig.link.isReleasePending());
    rig.clock.runDue();
    QVERIFY(rig.traced(QStringLiteral("saisie : finie")));
    QVERIFY(rig.link.hasKeyboard());
    QCOMPARE(rig.gives, 0);
    // The audit leaves arranging alone.
    rig.auditFor(5s, 1s);
    rig.presentation.arranging = false;
    rig.link.syncKeyboard();
    QCOMPARE(rig.gives, 1);
    // Arranging went on with the keyboard taken for typing instead of taking it a second time.
    QCOMPARE(rig.takes.size(), 1);
}

// A release may still be scheduled when the link is destroyed. It must be cancelled, or running
// the clock would call into a link that no longer exists.
void EditingLinkTest::releaseIsCancelledWithTheLink()
{
    ManualClock clock;
    FakePresentation presentation;
    QmlFixture view(kPanelQml);
    view.window().requestActivate();
    QVERIFY(QTest::qWaitForWindowActive(&view.window()));
    int gives = 0;
    {
        // The take callback is left empty and only gives are counted. A key press serves as the
        // gesture that allows the focus.
        PanelEditingLink link({clock, presentation, [&] { return &view.window(); }, {{}, [&] { ++gives; }}, {},
                               [] { return InputEventKind::KeyDown; }});
        presentation.onEditingChanged = [&](bool value) { link.editingChanged(value); };
        view.find("search")->forceActiveFocus();
        presentation.setEditing(true, Hold::WhileFocused);
        presentation.setEditing(false, Hold::WhileFocused);
        QVERIFY(link.isReleasePending());
        // This callback holds a reference to the link, which ends with the block.
        presentation.onEditingChanged = nullptr;
    }
    // The link must remove its own hook as well, since the presentation outlives it.
    QVERIFY(!presentation.onEditingRequested);
    clock.runDue();
    QCOMPARE(gives, 0);
}

// The tracker sees events sent to a window and remembers the latest until control returns to the
// event loop, so code running later in the same turn can still ask what caused it.
void EditingLinkTest::currentEventLastsUntilTheNextTurn()
{
    CurrentEventTracker tracker;
    QWindow window;
    const auto send = [&](QEvent::Type type, Qt::MouseButton button) {
        QMouseEvent event(type, QPointF(5, 5), QPointF(5, 5), button, button, Qt::NoModifier);
        // Delivered directly, without the event loop, so the turn does not end between these
        // checks.
        QCoreApplication::sendEvent(&window, &event);
        return tracker.current();
    };
    QCOMPARE(send(QEvent::MouseButtonPress, Qt::LeftButton), InputEventKind::LeftMouseDown);
    QCOMPARE(send(QEvent::MouseButtonRelease, Qt::LeftButton), InputEventKind::LeftMouseUp);
    QCOMPARE(send(QEvent::MouseButtonPress, Qt::RightButton), InputEventKind::RightMouseDown);
    // A button other than left or right is still reported, but as Other.
    QCOMPARE(send(QEvent::MouseButtonPress, Qt::MiddleButton), InputEventKind::Other);
    QKeyEvent key(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    QCoreApplication::sendEvent(&window, &key);
    QCOMPARE(tracker.current(), InputEventKind::KeyDown);
    // Events to items and other objects are not the window's input.
    QObject other;
    // Sent to a plain QObject, so the tracker must still report the key press before it.
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(), QPointF(), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&other, &press);
    QCOMPARE(tracker.current(), InputEventKind::KeyDown);
    // Ends the turn, after which nothing counts as the cause any more.
    QCoreApplication::processEvents();
    QCOMPARE(tracker.current(), InputEventKind::None);
}

// Needs a full GUI application, because the link is tested against the focus of a real window.
QTEST_MAIN(EditingLinkTest)
#include "tst_editinglink.moc"
