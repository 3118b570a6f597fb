// The panel's search over full stores: 600 clipboard entries, 24 shelved files, 50 appointments,
// 200 reminders and 100 conversations. Each keystroke of a word typed one letter at a time sets
// the query and reads the hits three times, as the field, the results and the selection do.
// Prints the median and the 95th percentile per keystroke.
#include "BenchFigures.h"
#include "app/SearchSourceAdapters.h"
#include "modules/calendar/CalendarStore.h"
#include "modules/clipboard/ClipboardStore.h"
#include "modules/shelf/ShelfStore.h"
#include "panel/SearchCenter.h"
#include "platform/Defaults.h"
#include "platform/SystemCalendars.h"
#include "support/FakeSearchSources.h"

#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <cstdio>
#include <vector>

using namespace zarn;
using zarn::bench::median;
using zarn::bench::percentile;

namespace {

// A sentence of `length` characters or more made of the words, different for each n.
QString sentence(int n, int length)
{
    // Accents are deliberate: the typed queries look for "déménagement" and "Lefèvre", so these
    // two must stay in the list or the timed searches lose their targets.
    static const QStringList words{"réunion", "budget", "équipe", "Noël", "facture", "déménagement",
        "projet", "Lefèvre", "rapport", "vacances", "café", "https://example.org/a"};
    QString text;
    // Unsigned arithmetic wraps, so the sequence depends on n alone and each run of the bench
    // builds the same texts. For n = 0 and length 12, i is 0, then 12345, which gives "réunion", a
    // newline, "vacances", a space and the final 0.
    quint32 i = quint32(n) * 2654435761u;
    while (text.size() < length) {
        text += words[qsizetype(i % quint32(words.size()))] + QLatin1Char(i % 13 == 0 ? '\n' : ' ');
        i = i * 1103515245u + 12345u;
    }
    // The number after the last separator keeps two texts apart even when their words agree.
    return text + QString::number(n);
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication application(argc, argv);
    // Set before the stores exist, so a default-constructed QLocale is French whatever the machine
    // uses.
    QLocale::setDefault(QLocale(QStringLiteral("fr_FR")));
    QTemporaryDir dir;
    ManualClock clock;
    const QDateTime start = QDateTime::fromSecsSinceEpoch(1'900'000'000, Qt::UTC);

    ClipboardStore clipboard(clock, std::nullopt);
    for (int i = 0; i < 600; ++i) {
        clipboard.add(sentence(i, 2000), start.addSecs(i));
        // Runs for 200 of the 600 adds, on whichever entry the store lists first at that moment.
        if (i % 3 == 0)
            clipboard.togglePin(clipboard.items().first().id);
    }
    Defaults defaults(dir.filePath(QStringLiteral("defaults.json")));
    ShelfStore shelf(defaults);
    for (int i = 0; i < 24; ++i) {
        // simplified() turns newlines into spaces, and a slash left in the name would be read as a
        // directory separator.
        QString name = sentence(i, 12).simplified().left(20);
        name.replace(QLatin1Char('/'), QLatin1Char('-'))
            .replace(QLatin1Char(':'), QLatin1Char('-'));
        QFile file(dir.filePath(name + QStringLiteral(".pdf")));
        if (file.open(QIODevice::WriteOnly))
            file.write(QByteArray(1000 * i, 'x'));
        shelf.add({QUrl::fromLocalFile(file.fileName())}, start.addSecs(i));
    }
    UnavailableCalendars calendars;
    CalendarStore calendar({.clock = clock, .calendars = calendars});
    QList<Appointment> appointments;
    for (int i = 0; i < 50; ++i) {
        Appointment a;
        a.id = QStringLiteral("event%1").arg(i);
        a.title = sentence(i + 1000, 24);
        a.location = i % 2 ? sentence(i + 2000, 16) : QString();
        // Starts are ten minutes apart and each event lasts thirty, so neighbours overlap: event 0
        // is still running when events 1 and 2 begin.
        a.start = start.addSecs(600 * i);
        a.end = a.start.addSecs(1800);
        appointments << a;
    }
    // Appointments go straight into the store with an authorized status, so the figures don't
    // depend on the machine's calendars.
    calendar.apply({AccessStatus::Authorized, {}}, appointments);
    test::FakeReminders reminders;
    QList<ReminderEntry> items;
    for (int i = 0; i < 200; ++i)
        items << ReminderEntry{
            QString::number(i), sentence(i + 3000, 30), sentence(i + 4000, 8), {}};
    reminders.set(items);
    test::FakeConversations messages;
    QList<Conversation> conversations;
    for (int i = 0; i < 100; ++i) {
        const QString handle = QStringLiteral("+336%1").arg(10000000 + i * 7919);
        // Odd conversations get a name and every tenth, always even, fills its third field
        // instead, which leaves 40 with neither.
        if (i % 2)
            messages.names.insert(handle, sentence(i + 5000, 10).simplified());
        conversations << Conversation{
            i, handle, i % 10 == 0 ? sentence(i + 6000, 12) : QString(), sentence(i + 7000, 60)};
    }
    messages.set(conversations);

    ClipboardStoreSource clipboardSource(clipboard);
    ShelfStoreSource shelfSource(shelf);
    CalendarStoreSource calendarSource(calendar);
    // The center gets plain addresses, so the sources are declared first and outlive it.
    SearchCenter search({.clipboard = &clipboardSource,
        .shelf = &shelfSource,
        .messages = &messages,
        .calendar = &calendarSource,
        .reminders = &reminders});

    // Typing two words, and one that matches nothing, one letter at a time; a first pass warms
    // the clipboard's folded texts.
    QStringList keystrokes;
    // The prefixes make 12 + 7 + 9 = 28 queries. "LEFEVRE" differs from the stored word in case
    // and accent.
    for (const QString& word :
        {QStringLiteral("déménagement"), QStringLiteral("LEFEVRE"), QStringLiteral("xylophone")}) {
        for (qsizetype n = 1; n <= word.size(); ++n)
            keystrokes << word.left(n);
    }
    for (const QString& query : keystrokes)
        search.setQuery(query);
    search.clear();

    std::vector<double> times;
    // Printing this total keeps the reads from being optimized away; a query with 5 hits adds 15.
    qsizetype hits = 0;
    for (int run = 0; run < 40; ++run) {
        for (const QString& query : keystrokes) {
            QElapsedTimer timer;
            timer.start();
            search.setQuery(query);
            for (int read = 0; read < 3; ++read)
                hits += search.resultsValue().size();
            // The elapsed time is taken before the vector grows, so a reallocation isn't counted.
            // 40 runs of 28 queries give 1120 samples.
            times.push_back(double(timer.nsecsElapsed()) / 1e6);
        }
        // Outside the timer, so each run's first letter starts from a cleared search, not from
        // "xylophone".
        search.clear();
    }
    std::printf(
        "search keystroke (600 clips, 24 files, 50 events, 200 reminders, 100 chats, 3 reads): "
        "median %.3f ms, p95 %.3f ms (%lld hits read)\n",
        median(times), percentile(times, 0.95), static_cast<long long>(hits));
    return 0;
}
