#include "panel/RevealStateMachine.h"

#include <QTest>

using namespace zarn;

Q_DECLARE_METATYPE(zarn::RevealState)
Q_DECLARE_METATYPE(zarn::RevealEvent)

class RevealStateMachineTest : public QObject {
    Q_OBJECT
private slots:
    void everyCell_data();
    void everyCell();
    void ordinaryCycle();
    void rawValues();
};

namespace {
using S = RevealState;
using E = RevealEvent;
using F = RevealEffect;
const S kStates[] = {S::Hidden, S::Armed, S::Revealed, S::Closing};

// The whole table: for each event, the outcome in hidden, armed, revealed and closing. An absent
// outcome keeps the state and has no effects.
struct Outcome {
    S state;
    QList<F> effects;
};
using Row = std::array<std::optional<Outcome>, 4>;
constexpr auto none = std::nullopt;
const std::pair<E, Row> kTable[] = {
    {E::PointerEnteredTrigger, Row{Outcome{S::Armed, {F::ScheduleArm}}, none, none, Outcome{S::Revealed, {F::CancelClose}}}},
    {E::PointerExitedTrigger, Row{none, Outcome{S::Hidden, {F::CancelArm}}, none, none}},
    {E::ArmTimerFired, Row{none, Outcome{S::Revealed, {F::PresentPanel}}, none, none}},
    {E::PointerEnteredPanel, Row{none, none, none, Outcome{S::Revealed, {F::CancelClose}}}},
    {E::PointerExitedPanel, Row{none, none, Outcome{S::Closing, {F::ScheduleClose}}, none}},
    {E::CloseTimerFired, Row{none, none, none, Outcome{S::Hidden, {F::DismissPanel}}}},
    {E::DismissRequested,
     Row{none, Outcome{S::Hidden, {F::CancelArm, F::CancelClose}},
         Outcome{S::Hidden, {F::CancelArm, F::CancelClose, F::DismissPanel}},
         Outcome{S::Hidden, {F::CancelArm, F::CancelClose, F::DismissPanel}}}},
    {E::RevealRequested,
     Row{Outcome{S::Revealed, {F::CancelArm, F::PresentPanel}}, Outcome{S::Revealed, {F::CancelArm, F::PresentPanel}},
         none, Outcome{S::Revealed, {F::CancelClose}}}},
};
} // namespace

void RevealStateMachineTest::everyCell_data()
{
    QTest::addColumn<S>("from");
    QTest::addColumn<E>("event");
    QTest::addColumn<S>("to");
    QTest::addColumn<QList<F>>("effects");
    for (const auto& [event, row] : kTable)
        for (int i = 0; i < 4; ++i) {
            const QByteArray tag = (name(event) + " in " + toRaw(kStates[i])).toUtf8();
            const Outcome outcome = row[i].value_or(Outcome{kStates[i], {}});
            QTest::newRow(tag.constData()) << kStates[i] << event << outcome.state << outcome.effects;
        }
}

void RevealStateMachineTest::everyCell()
{
    QFETCH(S, from);
    QFETCH(E, event);
    QFETCH(S, to);
    QFETCH(QList<F>, effects);
    RevealStateMachine machine{from};
    QCOMPARE(machine.handle(event), effects);
    QCOMPARE(machine.state, to);
}

void RevealStateMachineTest::ordinaryCycle()
{
    RevealStateMachine machine;
    QList<F> effects;
    for (E event : {E::PointerEnteredTrigger, E::ArmTimerFired, E::PointerExitedPanel, E::CloseTimerFired})
        effects += machine.handle(event);
    QCOMPARE(effects, (QList<F>{F::ScheduleArm, F::PresentPanel, F::ScheduleClose, F::DismissPanel}));
    QCOMPARE(machine.state, S::Hidden);
}

void RevealStateMachineTest::rawValues()
{
    for (S state : kStates)
        QCOMPARE(revealStateFromRaw(toRaw(state)), state);
    QCOMPARE(revealStateFromRaw("Hidden"), std::nullopt);
    QCOMPARE(revealStateFromRaw(""), std::nullopt);
}

QTEST_GUILESS_MAIN(RevealStateMachineTest)
#include "tst_revealstatemachine.moc"
