#pragma once

// A Mail reader whose reads the test finishes by hand, one at a time in the order they began, and
// that counts what it was asked; the controller over it runs on a manual clock.
#include "modules/mail/MailController.h"
#include "support/FakeMail.h"
#include "support/FakeScriptEngine.h"
#include "support/FakeScriptedApplications.h"
#include "support/GatedCalls.h"

#include <memory>

namespace zarn::test {

class GatedMailReader final : public MailReader {
public:
    explicit GatedMailReader(Dependencies dependencies = {}) : MailReader(std::move(dependencies)) {}

    int reads = 0;
    int marks = 0;

    QCoro::Task<MailReading> read() override
    {
        ++reads;
        return m_reads.wait();
    }
    void markAllReadInMail() override
    {
        ++marks;
        MailReader::markAllReadInMail();
    }

    int inFlight() const { return m_reads.inFlight(); }
    // Ends the oldest read in flight with `reading`; false when none is in flight.
    bool finish(const MailReading& reading) { return m_reads.finish(reading); }

private:
    GatedCalls<MailReading> m_reads;
};

inline MailMessage mailMessage(int id, bool unread, QString sender = QStringLiteral("Léa <lea@example.org>"))
{
    return {QString::number(id), QStringLiteral("Sujet %1").arg(id), std::move(sender),
            QStringLiteral("2026-12-12 09:0%1").arg(id % 10), unread};
}

// A reading of Mail: ready with these messages and count.
inline MailReading readyReading(int unread, QList<MailMessage> messages)
{
    return {MailAvailability::Ready, unread, std::move(messages)};
}

// The controller over a gated reader whose actions go to the fake Mail, installed and running.
struct MailWorld {
    ManualClock clock;
    std::shared_ptr<FakeScriptEngine> engine = std::make_shared<FakeScriptEngine>();
    std::shared_ptr<FakeScriptedApplications> applications = std::make_shared<FakeScriptedApplications>();
    FakeMail mail{*engine};
    QList<QUrl> opened;
    // Whether the desktop names an application for "mailto:" links.
    bool hasMailClient = true;
    GatedMailReader* reader = new GatedMailReader({
        .engine = engine,
        .applications = applications,
        .openUrl = [this](const QUrl& url) { opened.append(url); },
        .hasMailClient = [this] { return hasMailClient; },
    });
    MailController controller{clock, std::unique_ptr<MailReader>(reader)};

    MailWorld()
    {
        applications->setInstalled(MailReader::kMailIdentifier, true);
        applications->setRunning(MailReader::kMailIdentifier, true);
    }
};

} // namespace zarn::test
