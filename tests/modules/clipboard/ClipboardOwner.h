#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTest>

#include <memory>
#include <tuple>

namespace zarn::test {

// Runs the CLIPBOARD owner helper: a copy made in another application ("own"), or by one that
// never answers ("own-silent").
inline std::unique_ptr<QProcess> copyElsewhere(const QString& text, const QStringList& extraTypes = {},
                                               const QString& mode = QStringLiteral("own"))
{
    auto owner = std::make_unique<QProcess>();
    owner->start(QStringLiteral(CLIPBOARD_OWNER), QStringList{mode, text} + extraTypes);
    if (!owner->waitForStarted(5000))
        return nullptr;
    // Wait for the owner to have taken the selection (it says so), serving our requests meanwhile.
    if (!QTest::qWaitFor([&owner] { return owner->readAllStandardOutput().contains("owned") || owner->state() == QProcess::NotRunning; }, 5000))
        return nullptr;
    return owner;
}

// What another application reads from the CLIPBOARD now. Our own event loop keeps running while
// the helper asks, so a selection this process owns is served.
inline QString readElsewhere()
{
    QProcess reader;
    reader.start(QStringLiteral(CLIPBOARD_OWNER), {QStringLiteral("read")});
    // A reader still asking after 5 s reads as what it printed so far: the caller's comparison shows it.
    std::ignore = QTest::qWaitFor([&reader] { return reader.state() == QProcess::NotRunning; }, 5000);
    return QString::fromUtf8(reader.readAllStandardOutput());
}

} // namespace zarn::test
