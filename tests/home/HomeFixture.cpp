/*
 * Wires a HomeWorld's members into one registry and points the process-wide motion and view
 * environments at test sources, then loads the home view over those same objects. What the view
 * asks of its environment is recorded in the world's lists, where a test can read it. loadHome
 * passes pointers into the world, so the world has to outlive the view it returns.
 */
#include "HomeFixture.h"

#include "ui/Motion.h"
#include "ui/ReduceMotion.h"
#include "ui/ViewEnvironment.h"

namespace zarn::test {

namespace {
FixedReduceMotion& fullMotion()
{
    // Static because the destructor leaves this source installed, so it has to outlive each
    // HomeWorld.
    static FixedReduceMotion source(false);
    return source;
}
} // namespace

HomeWorld::HomeWorld()
{
    MotionEnvironment::instance().setSource(&fullMotion());
    ViewEnvironment::instance().setClock(&clock);
    fillRegistry(registry, {.music = music, .messages = messages, .calendar = calendar, .mail = mail,
                            .clipboard = clipboard, .shelf = shelf, .reminders = reminders, .notes = notes,
                            .shortcuts = shortcuts, .account = accountParts.account, .focus = focus, .lamp = lamp,
                            .settingsSync = accountParts.sync, .clock = clock, .todoFile = std::nullopt,
                            .companionInstalled = [] { return false; }});
    environment.onOpenModule = [this](const QString& id) { opened.append(id); };
    environment.onSetLanguage = [this](const QString& code) { languagesSet.append(code); };
    environment.onEditing = [this](bool editing) { editingCalls.append(editing); };
    // Besides recording the call, this feeds the state back to the presentation, so a request to
    // arrange really switches the mode.
    environment.onArrange = [this](bool arranging) {
        arrangeCalls.append(arranging);
        presentation.setArranging(arranging);
    };
}

HomeWorld::~HomeWorld()
{
    // The clock is a member and dies right after this body, while the ViewEnvironment instance
    // lives on and would keep a dangling pointer.
    ViewEnvironment::instance().setClock(nullptr);
}

std::unique_ptr<QmlFixture> HomeWorld::loadHome(double width)
{
    auto view = std::make_unique<QmlFixture>(
        QByteArray("import QtQuick\nimport Zarn.Home\nHomeView { width: ") + QByteArray::number(width)
            + " }",
        QVariantMap{{QStringLiteral("registry"), QVariant::fromValue(&registry)},
                    {QStringLiteral("presentation"), QVariant::fromValue(&presentation)},
                    {QStringLiteral("layout"), QVariant::fromValue(&layout)},
                    {QStringLiteral("environment"), QVariant::fromValue(&environment)}});
    return view;
}

} // namespace zarn::test
