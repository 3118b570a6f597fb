/*
 * Reads and changes Notes by AppleScript. A read takes two scripts: the first lists the id and age
 * of the default account's notes, newestStamps picks the most recent, and the second fetches title
 * and text for just those, which parseNotes turns into a sorted list. Replies are flat text in
 * which the scripts put character 31 between fields and character 30 after each record, so scripts
 * and parsers have to agree on separators and field order. Reads go to one queue accessor,
 * creating and showing a note to another, and the coroutines wait for the results.
 */
#include "modules/notes/AppleNotesBridge.h"

#include "platform/SerialQueue.h"
#include "platform/TextFolding.h"
#include "services/CachedAppleScript.h"

#include <QCoreApplication>
#include <QLocale>
#include <QTextBoundaryFinder>

#include <algorithm>
#include <cmath>

namespace zarn {

namespace {

// Puts breaks between the lines only, none at the end, which is why detailsScript writes its own
// around the lines it inserts.
QString joinLines(std::initializer_list<const char*> lines)
{
    QStringList out;
    for (const char* line : lines)
        out << QString::fromUtf8(line);
    return out.join(u'\n');
}

bool isLineBreak(QChar c)
{
    // A carriage return followed by a line feed counts as two breaks; preview drops the empty
    // piece between them.
    switch (c.unicode()) {
    case 0x0A: case 0x0B: case 0x0C: case 0x0D: case 0x85: case 0x2028: case 0x2029: return true;
    default: return false;
    }
}

// A reading for the three outcomes that end a read early; none for Ok.
std::optional<AppleNotesReading> readingOfFailure(const ScriptOutcome& outcome)
{
    switch (outcome.kind) {
    case ScriptOutcome::Kind::Ok: return std::nullopt;
    // The list is absent here, not empty, so a caller can tell a failed read from an account
    // without notes.
    case ScriptOutcome::Kind::Failed: return AppleNotesReading{std::nullopt, AppleNotesAvailability::Ready, {}};
    case ScriptOutcome::Kind::Denied:
        return AppleNotesReading{QList<AppleNote>(), AppleNotesAvailability::Denied, {}};
    case ScriptOutcome::Kind::NotRunning:
        return AppleNotesReading{QList<AppleNote>(), AppleNotesAvailability::NotRunning, {}};
    }
    return std::nullopt;
}

} // namespace

QString AppleNote::displayTitle() const
{
    return title.isEmpty() ? QCoreApplication::translate("Notes", "Nouvelle note") : title;
}

// The title stands alone when there is no preview, so the text never ends in an empty line.
QString AppleNote::shareText() const
{
    return preview.isEmpty() ? displayTitle() : displayTitle() + u'\n' + preview;
}

// The script takes its engine from m_d because the parameter has been moved from by then; m_d
// therefore has to stay declared before m_stamps in the class.
AppleNotesBridge::AppleNotesBridge(Dependencies dependencies)
    : m_d(std::move(dependencies))
    , m_stamps(std::make_shared<CachedAppleScript>(stampsScript(), m_d.engine))
{
}

AppleNotesBridge::~AppleNotesBridge() = default;

// Fetches ids and dates as two whole lists instead of asking note by note. A note added or removed
// between the two requests would pair ids with the wrong dates, so unequal counts end in an error.
// Ages are sent as seconds, which spares the parser the user's date format. An entry that fails is
// skipped by its own try, and the delimiters are emptied so that joining adds nothing between
// records.
QString AppleNotesBridge::stampsScript()
{
    return joinLines({
        "set US to (ASCII character 31)",
        "set RS to (ASCII character 30)",
        "with timeout of 15 seconds",
        "    tell application \"Notes\"",
        "        set theIDs to id of notes of default account",
        "        set theDates to modification date of notes of default account",
        "    end tell",
        "end timeout",
        "if (count of theIDs) is not (count of theDates) then error number 1",
        "set now to (current date)",
        "set theUnits to {}",
        "repeat with i from 1 to count of theIDs",
        "    try",
        "        set end of theUnits to (item i of my theIDs) & US & (now - (item i of my theDates)) & RS",
        "    end try",
        "end repeat",
        "set AppleScript's text item delimiters to \"\"",
        "return theUnits as text",
    });
}

// Builds the second script around the chosen ids. The ages travel along and come back in the
// reply, so the dates aren't asked for again. A note whose name can't be read is left out, while
// one whose text can't be read keeps its name with an empty text. The reply's fields are id, name,
// age and text, the order parseNoteRecord reads.
QString AppleNotesBridge::detailsScript(const QList<NoteStamp>& stamps)
{
    QStringList pairs;
    // Both values are filled in by a single arg call, so a "%2" inside an id isn't taken for a
    // placeholder.
    for (const NoteStamp& stamp : stamps)
        pairs << QStringLiteral("{\"%1\", \"%2\"}").arg(escapeForScript(stamp.id), escapeForScript(stamp.age));
    // Filled into its own line before the parts are joined, so a "%1" in an id stays untouched.
    // The script compares the length first, because asking for more characters than the text has
    // is an error in AppleScript.
    const QString limit = QString::number(kPreviewLimit);
    return joinLines({
               "set US to (ASCII character 31)",
               "set RS to (ASCII character 30)",
               "set out to \"\"",
               "with timeout of 15 seconds",
               "    tell application \"Notes\"",
           })
        + QStringLiteral("\n        repeat with pair in {") + pairs.join(QStringLiteral(", ")) + QStringLiteral("}\n")
        + joinLines({
              "            set nID to item 1 of pair",
              "            try",
              "                set nName to name of note id nID",
              "                if nName is missing value then set nName to \"\"",
              "                set nText to \"\"",
              "                try",
              "                    set nText to plaintext of note id nID",
          })
        + QStringLiteral("\n                    if (count of nText) > %1 then set nText to text 1 thru %1 of nText\n")
              .arg(limit)
        + joinLines({
              "                end try",
              "                set out to out & nID & US & nName & US & (item 2 of pair) & US & nText & RS",
              "            end try",
              "        end repeat",
              "    end tell",
              "end timeout",
              "return out",
          });
}

QString AppleNotesBridge::escapeHtml(const QString& text)
{
    QString out = text;
    // The ampersand goes first; done later, it would escape the ones that the other two
    // replacements have just written.
    out.replace(u'&', QStringLiteral("&amp;"));
    out.replace(u'<', QStringLiteral("&lt;"));
    out.replace(u'>', QStringLiteral("&gt;"));
    return out;
}

QString AppleNotesBridge::createScript(const QString& title, const QString& body)
{
    // The title is used twice: as HTML in the body's heading and as plain text in the name
    // property. HTML escaping comes first and escapeForScript then covers the whole markup, since
    // the script's string literal is the outer layer.
    QString html = QStringLiteral("<div><h1>") + escapeHtml(title) + QStringLiteral("</h1></div>");
    if (!body.isEmpty())
        html += QStringLiteral("<div>") + escapeHtml(body) + QStringLiteral("</div>");
    return QStringLiteral("tell application \"Notes\"\n"
                          "    make new note at folder \"Notes\" of default account with properties {name:\"")
        + escapeForScript(title) + QStringLiteral("\", body:\"") + escapeForScript(html)
        + QStringLiteral("\"}\nend tell");
}

// The note is selected before Notes is brought to the front.
QString AppleNotesBridge::showScript(const QString& id)
{
    return QStringLiteral("tell application \"Notes\"\n    show note id \"") + escapeForScript(id)
        + QStringLiteral("\"\n    activate\nend tell");
}

QList<AppleNotesBridge::NoteStamp> AppleNotesBridge::parseStamps(const QString& reply)
{
    QList<NoteStamp> stamps;
    for (const QString& record : reply.split(kRecordSeparator, Qt::SkipEmptyParts)) {
        // Empty parts are kept so that a missing age doesn't shift the fields; the stamp then
        // carries an empty age. A record without an id is dropped, as nothing could be fetched for
        // it.
        const QStringList fields = record.split(kUnitSeparator, Qt::KeepEmptyParts);
        if (fields.size() < 2 || fields.at(0).isEmpty())
            continue;
        stamps.append({fields.at(0), fields.at(1)});
    }
    return stamps;
}

std::optional<double> AppleNotesBridge::ageSeconds(const QString& age)
{
    // AppleScript writes numbers with the user's decimal sign and large ones with an exponent:
    // "1,5E+6" becomes "1.5E+6" and reads as 1500000.
    QString text = age.trimmed();
    text.replace(u',', u'.');
    bool ok = false;
    const double seconds = QLocale::c().toDouble(text, &ok);
    // "nan" and "inf" would read as numbers; neither is an age, and NaN can't be sorted.
    if (!ok || !std::isfinite(seconds))
        return std::nullopt;
    return seconds;
}

QList<AppleNotesBridge::NoteStamp> AppleNotesBridge::newestStamps(QList<NoteStamp> stamps, int limit)
{
    QList<std::pair<double, NoteStamp>> keyed;
    keyed.reserve(stamps.size());
    for (NoteStamp& stamp : stamps)
        keyed.append({ageSeconds(stamp.age).value_or(0), std::move(stamp)});
    // The smallest age is the latest change, and equal ages keep the script's order. With ages
    // "30", "" and "5" and a limit of 2, the second and third are chosen, in that order.
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    QList<NoteStamp> chosen;
    for (qsizetype i = 0; i < keyed.size() && i < limit; ++i)
        chosen.append(std::move(keyed[i].second));
    return chosen;
}

// Makes one line of the note's text: the title "Courses" and the text "Courses", "lait", an empty
// line and "pain" give "lait · pain".
QString AppleNotesBridge::preview(const QString& text, const QString& title)
{
    QStringView rest(text);
    // The title is dropped only as whole characters: "e" does not take the letter of an "é"
    // written as e and a combining accent.
    if (!title.isEmpty() && text.startsWith(title)) {
        QTextBoundaryFinder boundaries(QTextBoundaryFinder::Grapheme, text);
        boundaries.setPosition(title.size());
        if (boundaries.isAtBoundary())
            rest = rest.mid(title.size());
    }
    QStringList pieces;
    qsizetype start = 0;
    // Runs one step past the last character, so the end of the text closes the last piece just as
    // a line break would.
    for (qsizetype i = 0; i <= rest.size(); ++i) {
        if (i < rest.size() && !isLineBreak(rest.at(i)))
            continue;
        const QString piece = text::trimmedHorizontally(rest.mid(start, i - start));
        if (!piece.isEmpty())
            pieces << piece;
        start = i + 1;
    }
    return pieces.join(QStringLiteral(" \u00B7 "));
}

std::optional<AppleNote> AppleNotesBridge::parseNoteRecord(const QString& record, const QDateTime& readAt)
{
    const QStringList fields = record.split(kUnitSeparator, Qt::KeepEmptyParts);
    // Fewer than four fields means a broken record. Text after a further separator is ignored, as
    // only the fourth field is read.
    if (fields.size() < 4 || fields.at(0).isEmpty())
        return std::nullopt;
    const QString title = fields.at(1).trimmed();
    const std::optional<double> age = ageSeconds(fields.at(2));
    // Ages are turned into a time by counting back in milliseconds: 90.5 seconds gives readAt less
    // 90500 ms.
    const QDateTime modifiedAt = age ? readAt.addMSecs(-qint64(std::llround(*age * 1000))) : readAt;
    return AppleNote{fields.at(0), title, preview(fields.at(3), title), modifiedAt};
}

QList<AppleNote> AppleNotesBridge::parseNotes(const QString& reply, const QDateTime& readAt)
{
    QList<AppleNote> notes;
    for (const QString& record : reply.split(kRecordSeparator, Qt::SkipEmptyParts)) {
        if (std::optional<AppleNote> note = parseNoteRecord(record, readAt))
            notes.append(std::move(*note));
    }
    // Equal times keep the reply's order, which is the one newestStamps chose.
    std::stable_sort(notes.begin(), notes.end(),
                     [](const AppleNote& a, const AppleNote& b) { return a.modifiedAt > b.modifiedAt; });
    return notes;
}

// Each early return says why there are no notes. The coroutine goes on using the bridge's members
// after each wait, so the bridge has to outlive the task.
QCoro::Task<AppleNotesReading> AppleNotesBridge::fetchNotes(int limit)
{
    // Where nothing can run a script, Notes can never answer: say why instead of waiting for it.
    if (const std::optional<ScriptError> why = m_d.engine->unavailability())
        co_return AppleNotesReading{QList<AppleNote>(), AppleNotesAvailability::Unavailable, why->message};
    // Holds its own share of applications instead of the bridge. The question comes before any
    // script, because telling Notes something would start it; without an applications object the
    // answer is that it isn't running.
    std::function<bool()> isRunning = [applications = m_d.applications] {
        return applications && applications->isRunning(kNotesIdentifier);
    };
    auto checking = onQueue(m_queues.reads(), std::move(isRunning));
    const bool running = co_await checking;
    if (!running)
        co_return AppleNotesReading{QList<AppleNote>(), AppleNotesAvailability::NotRunning, {}};

    auto listing = runScript(m_queues.reads(), [stamps = m_stamps](ScriptErrorInfo* error) {
        return stamps->execute(error);
    });
    const Result first = co_await listing;
    if (std::optional<AppleNotesReading> ended = readingOfFailure(first))
        co_return *ended;
    // Cutting the list here keeps the second script from reading the text of notes that won't be
    // shown.
    const QList<NoteStamp> chosen = newestStamps(parseStamps(first.text), limit);
    // Ready with an empty list: the account was read and has nothing to show, and no second script
    // is needed.
    if (chosen.isEmpty())
        co_return AppleNotesReading{QList<AppleNote>(), AppleNotesAvailability::Ready, {}};

    // The source changes with the chosen ids, so it is run as given, unlike the fixed listing
    // script kept in m_stamps.
    auto detailing = runScript(m_queues.reads(), [engine = m_d.engine, source = detailsScript(chosen)](
                                                  ScriptErrorInfo* error) {
        return CachedAppleScript::executeSource(*engine, source, error);
    });
    const Result second = co_await detailing;
    if (std::optional<AppleNotesReading> ended = readingOfFailure(second))
        co_return *ended;
    // One clock reading serves the whole reply, so the order of the readable ages carries over to
    // the notes' times.
    const QDateTime readAt = m_d.now ? m_d.now() : QDateTime::currentDateTime();
    co_return AppleNotesReading{parseNotes(second.text, readAt), AppleNotesAvailability::Ready, {}};
}

// The source is taken by value, so the coroutine owns it however long the script waits in the
// queue.
QCoro::Task<AppleNotesBridge::Result> AppleNotesBridge::runAction(QString source)
{
    auto running = runScript(m_queues.actions(), [engine = m_d.engine, source = std::move(source)](ScriptErrorInfo* error) {
        return CachedAppleScript::executeSource(*engine, source, error);
    });
    const Result result = co_await running;
    co_return result;
}

// Not a coroutine itself: the script is built during the call and its text handed to runAction,
// whose task is returned.
QCoro::Task<AppleNotesBridge::Result> AppleNotesBridge::createNote(QString title, QString body)
{
    return runAction(createScript(title, body));
}

QCoro::Task<AppleNotesBridge::Result> AppleNotesBridge::showNote(QString id) { return runAction(showScript(id)); }

void AppleNotesBridge::launchInBackground()
{
    const std::shared_ptr<ScriptedApplications>& applications = m_d.applications;
    // The null test has to stay first, as the other two call through the pointer. Notes already
    // running or not installed leaves nothing to start.
    if (!applications || applications->isRunning(kNotesIdentifier) || !applications->isInstalled(kNotesIdentifier))
        return;
    // Started only to be read: where no script can run, nothing would ever be read from it.
    if (!m_d.engine || m_d.engine->unavailability())
        return;
    applications->openHidden(kNotesIdentifier);
}

void AppleNotesBridge::openAutomationSettings()
{
    // Strict parsing makes a malformed address invalid instead of repairing it, and then nothing
    // opens; the same holds when no openUrl was supplied.
    const QUrl url(kAutomationSettings, QUrl::StrictMode);
    if (url.isValid() && m_d.openUrl)
        m_d.openUrl(url);
}

} // namespace zarn
