/*
 * Lets a test drive a real NimboPlusBridge with no bus and no second process. The world owns a
 * temporary folder, a manual clock, the link and the suite, and makeBridge hands these to the
 * bridge, so a test acts on one side and looks at the other. Inward, it rewrites the suite's file
 * or calls notify, started or ended, which run the handlers the bridge registered. Outward, it
 * reads the file back, or what the link recorded. The world must outlive its bridges, because the
 * install probe keeps a pointer to it.
 */
#pragma once

// A bridge to the companion over a suite file in a folder of the test's own and a fake link that
// records what the bridge asks of the companion, in fake time.
#include "modules/nimboplus/NimboPlusBridge.h"
#include "platform/CompanionLink.h"
#include "platform/SuiteDefaults.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <map>

namespace zarn::test {

class FakeCompanionLink final : public CompanionLink {
public:
    QString identifier() const override { return QString::fromLatin1(NimboPlusBridge::kIdentifier); }
    bool isRunning() const override { return running; }
    bool launch() override
    {
        ++launches;
        return launchable;
    }
    void post(const QString& notification) override { posted.append(notification); }
    Token observe(const QString& notification, std::function<void()> handler) override
    {
        notifications.emplace(m_next, std::pair(notification, std::move(handler)));
        return m_next++;
    }
    Token observeLaunches(NameHandler handler) override
    {
        launchObservers.emplace(m_next, std::move(handler));
        return m_next++;
    }
    Token observeTerminations(NameHandler handler) override
    {
        terminationObservers.emplace(m_next, std::move(handler));
        return m_next++;
    }
    void removeObserver(Token token) override
    {
        // One counter numbers the three maps, so a token sits in at most one of them and the other
        // erases do nothing.
        notifications.erase(token);
        launchObservers.erase(token);
        terminationObservers.erase(token);
    }

    // The companion (or another application) posting or starting and ending.
    void notify(const QString& notification)
    {
        // The loop runs over a copy, so a handler may add or remove observers without breaking the
        // iteration.
        for (const auto& [token, entry] : std::map(notifications))
            if (entry.first == notification)
                entry.second();
    }
    void started(const QString& identifier)
    {
        // The flag changes before the handlers run, so a handler that asks isRunning gets the new
        // answer. Another application's name leaves it alone but still reaches the handlers.
        running = identifier == this->identifier() ? true : running;
        for (const auto& [token, handler] : std::map(launchObservers))
            handler(identifier);
    }
    void ended(const QString& identifier)
    {
        running = identifier == this->identifier() ? false : running;
        for (const auto& [token, handler] : std::map(terminationObservers))
            handler(identifier);
    }
    int observerCount() const { return int(notifications.size() + launchObservers.size() + terminationObservers.size()); }

    bool running = false;
    bool launchable = true;
    int launches = 0;
    QStringList posted;
    std::map<Token, std::pair<QString, std::function<void()>>> notifications;
    std::map<Token, NameHandler> launchObservers;
    std::map<Token, NameHandler> terminationObservers;

private:
    Token m_next = 1;
};

struct NimboPlusWorld {
    QTemporaryDir folder;
    ManualClock clock;
    std::shared_ptr<FakeCompanionLink> link = std::make_shared<FakeCompanionLink>();
    // suitePath reads folder, so folder has to stay declared above this member.
    std::shared_ptr<SuiteDefaults> suite = std::make_shared<SuiteDefaults>(suitePath());
    bool installed = true;

    QString suitePath() const { return folder.filePath(QStringLiteral("com.skyloom.app/defaults.json")); }

    // Puts the object in the suite's file, as the companion writes it.
    void writeSuite(const QJsonObject& object) const
    {
        QDir().mkpath(folder.filePath(QStringLiteral("com.skyloom.app")));
        QFile file(suitePath());
        if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            file.write(QJsonDocument(object).toJson());
    }
    QJsonObject readSuite() const
    {
        QFile file(suitePath());
        // A missing file or text that isn't a JSON object reads as an empty object.
        return file.open(QIODevice::ReadOnly) ? QJsonDocument::fromJson(file.readAll()).object() : QJsonObject();
    }

    std::unique_ptr<NimboPlusBridge> makeBridge()
    {
        // The probe reads installed when it is called, so a test can flip the flag after the
        // bridge is made.
        return std::make_unique<NimboPlusBridge>(NimboPlusBridge::Dependencies{
            .clock = clock,
            .defaults = suite,
            .isInstalledProbe = [this] { return installed; },
            .link = link,
        });
    }
};

} // namespace zarn::test
