// The real application in one interface language (ZARN_TEST_LANGUAGE, stored as the language menu
// stores it): the home, three module pages and every page of the welcome window, each kept in the
// tests' screenshots and read item by item. A French text of the sources that shows where its
// translation should be fails the test, named with the view it showed in.
#include "onboarding/OnboardingWindowController.h"
#include "panel/SidebarPanelController.h"
#include "support/AppDriving.h"
#include "support/RunningApp.h"
#include "support/Slowdown.h"

#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QSet>
#include <QTest>
#include <QXmlStreamReader>

using namespace zarn;
using namespace zarn::test;

namespace {

// The French texts of the sources that must not show in `language`, as patterns over a whole
// text: their placeholders match anything. A text the language writes the same way ("Position",
// "Safari", "%1 min") is left out, and so is one too short to tell (a unit, a separator).
QList<QRegularExpression> frenchTexts(const QString& tsFile, QString* error)
{
    QFile file(tsFile);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = file.errorString();
        return {};
    }
    static const QRegularExpression placeholder(QStringLiteral("%(?:L?\\d{1,2}|L?n|@|lld)"));
    QList<std::pair<QString, QStringList>> messages;
    QSet<QString> translations;
    QXmlStreamReader xml(&file);
    while (xml.readNext() != QXmlStreamReader::Invalid && !xml.atEnd()) {
        if (!xml.isStartElement())
            continue;
        if (xml.name() == u"source") {
            messages.append({xml.readElementText(), {}});
        } else if ((xml.name() == u"translation" || xml.name() == u"numerusform") && !messages.isEmpty()) {
            const QString text = xml.readElementText(QXmlStreamReader::SkipChildElements);
            if (!text.trimmed().isEmpty()) {
                messages.last().second << text;
                translations << text;
            }
        }
    }
    if (xml.hasError()) {
        *error = xml.errorString();
        return {};
    }
    QList<QRegularExpression> patterns;
    for (const auto& [source, translated] : messages) {
        if (translated.contains(source) || translations.contains(source))
            continue;
        QString letters = source;
        letters.remove(placeholder).remove(QRegularExpression(QStringLiteral("[^\\p{L}]")));
        if (letters.size() < 4)
            continue;
        QString pattern;
        qsizetype at = 0;
        for (auto it = placeholder.globalMatch(source); it.hasNext();) {
            const auto match = it.next();
            pattern += QRegularExpression::escape(source.mid(at, match.capturedStart() - at)) + QStringLiteral(".+");
            at = match.capturedEnd();
        }
        pattern += QRegularExpression::escape(source.mid(at));
        patterns << QRegularExpression(QRegularExpression::anchoredPattern(pattern),
                                       QRegularExpression::DotMatchesEverythingOption);
    }
    return patterns;
}

// French names of days and months, as whole words: a date written in French where the interface
// is in another language.
QRegularExpression frenchDateWords()
{
    const QLocale french(QLocale::French);
    QStringList words;
    for (int day = 1; day <= 7; ++day)
        words << french.dayName(day, QLocale::LongFormat);
    for (int month = 1; month <= 12; ++month)
        words << french.monthName(month, QLocale::LongFormat) << french.standaloneMonthName(month, QLocale::LongFormat);
    words.removeDuplicates();
    return QRegularExpression(QStringLiteral("(?<!\\p{L})(%1)(?!\\p{L})").arg(words.join(u'|')));
}

// The texts a person can see in the window: every text item shown, with all its ancestors.
QStringList shownTexts(QQuickWindow& window)
{
    QStringList texts;
    for (QQuickItem* item : itemsOf(window)) {
        if (!item->inherits("QQuickText") && !item->inherits("QQuickTextInput") && !item->inherits("QQuickTextEdit"))
            continue;
        bool shown = true;
        for (QQuickItem* up = item; shown && up; up = up->parentItem())
            shown = up->isVisible() && up->opacity() > 0.01;
        const QString text = item->property("text").toString();
        if (shown && !text.trimmed().isEmpty())
            texts << text;
    }
    return texts;
}

} // namespace

class TestLanguages : public QObject {
    Q_OBJECT

    RunningApp m_app;
    QString m_language;
    QList<QRegularExpression> m_french;
    QStringList m_found;

    QQuickWindow& panel() { return m_app.panel(); }

    // Keeps the window's picture as screenshots/app-lang-<language>-<view>.png and notes every
    // French text it shows.
    void look(QQuickWindow& window, const QString& view)
    {
        const QString folder = screenshotFolder();
        QVERIFY(window.grabWindow().save(
            QStringLiteral("%1/app-lang-%2-%3.png").arg(folder, QString(m_language).replace(u'-', u'_'), view)));
        static const QRegularExpression dateWords = frenchDateWords();
        for (const QString& text : shownTexts(window)) {
            if (dateWords.match(text).hasMatch())
                m_found << QStringLiteral("%1: \"%2\" (a French date)").arg(view, text);
            for (const QRegularExpression& french : m_french) {
                if (french.match(text).hasMatch()) {
                    m_found << QStringLiteral("%1: \"%2\"").arg(view, QString(text).replace(u'\n', QStringLiteral("\\n")));
                    break;
                }
            }
        }
    }

private slots:
    void initTestCase()
    {
        m_language = qEnvironmentVariable("ZARN_TEST_LANGUAGE", QStringLiteral("en"));
        QString file = m_language;
        file.replace(u'-', u'_');
        QString error;
        m_french = frenchTexts(qEnvironmentVariable("ZARN_SOURCE_DIR") + QStringLiteral("/translations/zarnplus_%1.ts").arg(file),
                               &error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QVERIFY(m_french.size() > 100);
        // The language as the menus store it, and the module pages looked at on the home.
        QVERIFY(m_app.launch(QJsonObject{
            {"AppleLanguages", QJsonArray{m_language}},
            {"panel.layout.order", QJsonArray{"system", "month", "weather", "github", "calendar", "clipboard", "shelf"}},
        }));
    }

    void home()
    {
        xdotool({"key", "alt+space"});
        QTRY_VERIFY_WITH_TIMEOUT(panel().isVisible() && panel().isExposed(), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(named(panel(), QStringLiteral("homeGrid"))->opacity() > 0.99, 5000);
        QVERIFY(m_app.settle());
        QTest::qWait(300);
        look(panel(), QStringLiteral("home"));
    }

    void pages_data()
    {
        QTest::addColumn<QString>("module");
        QTest::newRow("system") << QStringLiteral("system");
        QTest::newRow("weather") << QStringLiteral("weather");
        QTest::newRow("github") << QStringLiteral("github");
    }

    void pages()
    {
        QFETCH(QString, module);
        // Each wait is on real work (a page made, a module's first answer, a move to its end): on
        // a loaded machine, the sanitized build above all, a page has taken longer than 5 s.
        // The home comes back in with a move: a card's place is read once it rests, or the click
        // lands on whatever passes under it (the weather's card used to open the shortcuts' page).
        QTRY_VERIFY_WITH_TIMEOUT(named(panel(), QStringLiteral("homeGrid"))->opacity() > 0.99, 5000 * kSlower);
        QVERIFY(m_app.settle());
        QQuickItem* card = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((card = tileOf(panel(), module)), 5000 * kSlower);
        // At rest: the same place for 300 ms. Two reads 100 ms apart agreed while a loaded machine
        // held back the move's next frame, and the card moved on before the click.
        const auto rest = valueAtRest([card] { return centreOf(card); }, 5000 * kSlower);
        QVERIFY2(rest.rested, "the card never came to rest");
        const QPointF at = rest.value;
        clickAt(at);
        QTRY_COMPARE_WITH_TIMEOUT(m_app.delegate().panelController().presentation().openModuleID(), module, 5000 * kSlower);
        QQuickItem* back = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((back = named(panel(), QStringLiteral("backChevron"))), 5000 * kSlower);
        QVERIFY(m_app.settle());
        QTest::qWait(300);
        look(panel(), module);
        clickAt(centreOf(back));
        QTRY_VERIFY_WITH_TIMEOUT(!named(panel(), QStringLiteral("backChevron")), 5000 * kSlower);
    }

    void welcome_data()
    {
        QTest::addColumn<int>("step");
        for (int step = 0; step <= 5; ++step)
            QTest::addRow("page %d", step) << step;
    }

    void welcome()
    {
        QFETCH(int, step);
        OnboardingWindowController& welcome = m_app.delegate().welcome();
        welcome.show(step);
        QTRY_VERIFY_WITH_TIMEOUT(welcome.window() && welcome.window()->isExposed(), 10000);
        // The page slides in and brings its texts in one after another, after short delays: it is
        // read once the texts it shows have stayed the same for a while (the first page's texts
        // used to be read and pictured before any had come in), and pictured once it rests.
        QStringList shown;
        QElapsedTimer steady;
        steady.start();
        QTRY_VERIFY_WITH_TIMEOUT(([&] {
                                     const QStringList now = shownTexts(*welcome.window());
                                     if (now != shown) {
                                         shown = now;
                                         steady.restart();
                                     }
                                     return !shown.isEmpty() && steady.elapsed() > 700;
                                 }()),
                                 10000);
        restingPicture(*welcome.window());
        look(*welcome.window(), QStringLiteral("welcome-%1").arg(step));
    }

    void noFrenchShows()
    {
        if (m_language == u"fr")
            QSKIP("French is the source language");
        QVERIFY2(m_found.isEmpty(), qPrintable(QStringLiteral("French texts in the %1 interface:\n  %2")
                                                   .arg(m_language, m_found.join(QStringLiteral("\n  ")))));
    }
};

QTEST_MAIN(TestLanguages)
#include "tst_languages.moc"
