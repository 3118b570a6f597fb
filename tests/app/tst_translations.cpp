// The interface's translations against the sources: every text the sources mark has a finished
// translation in each of the five languages, with the same placeholders as its French source, and
// no text reaches a translating function without its mark.

#include <QDir>
#include <QDirIterator>
#include <QHash>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

#include <algorithm>

namespace {

struct Message {
    QString context;
    QString source;
    QString comment;
    bool numerus = false;
    bool finished = false;
    QStringList forms; // one text, or one per plural form
};

// The messages of a translation file, in file order.
QList<Message> readMessages(const QString& path, QString* error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = file.errorString();
        return {};
    }
    QList<Message> messages;
    QXmlStreamReader xml(&file);
    QString context;
    Message message;
    while (xml.readNext() != QXmlStreamReader::Invalid && !xml.atEnd()) {
        if (!xml.isStartElement())
            continue;
        const auto name = xml.name();
        if (name == u"TS" || name == u"context") {
            continue;
        } else if (name == u"name") {
            context = xml.readElementText();
        } else if (name == u"message") {
            message = {context, {}, {}, xml.attributes().value(QLatin1StringView("numerus")) == u"yes", false, {}};
        } else if (name == u"source") {
            message.source = xml.readElementText();
        } else if (name == u"comment") {
            message.comment = xml.readElementText();
        } else if (name == u"translation") {
            const auto type = xml.attributes().value(QLatin1StringView("type"));
            message.finished = type.isEmpty();
            if (message.numerus) {
                while (xml.readNextStartElement()) {
                    if (xml.name() == u"numerusform")
                        message.forms << xml.readElementText();
                    else
                        xml.skipCurrentElement();
                }
            } else {
                message.forms = {xml.readElementText()};
            }
            message.finished = message.finished && !message.forms.isEmpty()
                && std::none_of(message.forms.begin(), message.forms.end(), [](const QString& form) {
                       return form.trimmed().isEmpty();
                   });
            messages << message;
        } else {
            xml.skipCurrentElement();
        }
    }
    if (xml.hasError())
        *error = QStringLiteral("%1 at line %2").arg(xml.errorString()).arg(xml.lineNumber());
    return messages;
}

// The placeholders of a text, sorted: %1 … %99, %L1, the count (%n and %Ln are one), and the
// forms a few texts carry over from the other platform's tables (%@, %lld), which the code fills
// by hand.
QStringList placeholders(const QString& text)
{
    static const QRegularExpression pattern(QStringLiteral("%(?:L?\\d{1,2}|L?n|@|lld)"));
    QStringList found;
    for (auto it = pattern.globalMatch(text); it.hasNext();) {
        QString mark = it.next().captured();
        found << (mark == u"%Ln" ? QStringLiteral("%n") : mark);
    }
    found.sort();
    return found;
}

QString describe(const Message& message)
{
    QString text = message.context + QStringLiteral(" | ") + message.source;
    if (!message.comment.isEmpty())
        text += QStringLiteral(" (") + message.comment + u')';
    return text.replace(u'\n', QStringLiteral("\\n"));
}

const char* const kLanguages[] = {"en", "es", "de", "zh_Hans", "ja"};

// How many plural forms each language's translations carry.
int pluralForms(const QString& language)
{
    return language == u"zh_Hans" || language == u"ja" ? 1 : 2;
}

// A function that hands its text parameter to Qt's translation: its name and the context it
// translates in.
struct Translator {
    QString name;
    QString context;
};

// The translating functions one source file defines: those that pass a `const char*` first
// parameter to QCoreApplication::translate or tr, and those that pass it on to one of them.
QList<Translator> translatorsOf(const QString& text, const QList<Translator>& known)
{
    static const QRegularExpression definition(
        QStringLiteral("(\\w+)\\s*\\(\\s*const\\s+char\\s*\\*\\s*(\\w+)\\s*(?:,[^)]*)?\\)\\s*(?:const\\s*)?\\{((?:[^{}]|\\{[^{}]*\\}){0,400})\\}"));
    QList<Translator> found;
    for (auto it = definition.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        const QString name = match.captured(1);
        const QString parameter = QRegularExpression::escape(match.captured(2));
        const QString body = match.captured(3);
        const QRegularExpressionMatch direct =
            QRegularExpression(QStringLiteral("translate\\s*\\(\\s*\"([^\"]*)\"\\s*,\\s*") + parameter + QStringLiteral("\\b"))
                .match(body);
        if (direct.hasMatch()) {
            found.append({name, direct.captured(1)});
            continue;
        }
        for (const Translator& other : known) {
            if (QRegularExpression(QStringLiteral("\\b") + other.name + QStringLiteral("\\s*\\(\\s*") + parameter
                                   + QStringLiteral("\\b"))
                    .match(body)
                    .hasMatch()) {
                found.append({name, other.context});
                break;
            }
        }
    }
    return found;
}

// The calls in `text` that hand a translating function a bare literal (lupdate never sees it, so no
// language has it) or a text marked for another context (whose translation is never found).
QStringList unmarkedCalls(const QString& file, const QString& text, const QList<Translator>& translators)
{
    QStringList faults;
    const auto lineOf = [&text](qsizetype at) { return text.left(at).count(u'\n') + 1; };
    for (const Translator& translator : translators) {
        const QRegularExpression call(QStringLiteral("(?<![\\w:.>])") + translator.name
                                      + QStringLiteral("\\s*\\(\\s*(?:\"|QT_TRANSLATE_NOOP\\s*\\(\\s*\"([^\"]*)\")"));
        for (auto it = call.globalMatch(text); it.hasNext();) {
            const QRegularExpressionMatch match = it.next();
            const bool marked = match.capturedStart(1) >= 0;
            if (!marked)
                faults << QStringLiteral("%1:%2: %3 gets a text with no translation mark")
                              .arg(file)
                              .arg(lineOf(match.capturedStart()))
                              .arg(translator.name);
            else if (!translator.context.isEmpty() && match.captured(1) != translator.context)
                faults << QStringLiteral("%1:%2: %3 translates in \"%4\" a text marked for \"%5\"")
                              .arg(file)
                              .arg(lineOf(match.capturedStart()))
                              .arg(translator.name, translator.context, match.captured(1));
        }
    }
    return faults;
}

} // namespace

class TestTranslations : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;

    QString gatheredFile(const QString& language) const
    {
        return m_dir.filePath(QStringLiteral("zarnplus_%1.ts").arg(language));
    }

private slots:
    // The five files as the developers' step would gather them from today's sources: a text that
    // is new or changed arrives unfinished, a text the sources dropped leaves.
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        const QString root = qEnvironmentVariable("ZARN_SOURCE_DIR");
        QVERIFY2(!root.isEmpty() && QDir(root).exists(QStringLiteral("src")), "ZARN_SOURCE_DIR names no source tree");
        QStringList files;
        for (const char* language : kLanguages) {
            const QString committed = root + QStringLiteral("/translations/zarnplus_%1.ts").arg(QLatin1String(language));
            QVERIFY2(QFile::copy(committed, gatheredFile(QLatin1String(language))), qPrintable(committed));
            QFile::setPermissions(gatheredFile(QLatin1String(language)), QFile::ReadOwner | QFile::WriteOwner);
            files << gatheredFile(QLatin1String(language));
        }
        QProcess lupdate;
        lupdate.setProcessChannelMode(QProcess::MergedChannels);
        lupdate.start(QStringLiteral(ZARN_LUPDATE),
                      QStringList{QStringLiteral("-silent"), QStringLiteral("-locations"), QStringLiteral("none"),
                                  QStringLiteral("-no-obsolete"), QStringLiteral("-source-language"), QStringLiteral("fr"),
                                  root + QStringLiteral("/src"), QStringLiteral("-ts")}
                          + files);
        QVERIFY2(lupdate.waitForFinished(60000), "lupdate did not finish within a minute");
        QVERIFY2(lupdate.exitStatus() == QProcess::NormalExit && lupdate.exitCode() == 0,
                 lupdate.readAll().constData());
    }

    void everyTextIsTranslated_data()
    {
        QTest::addColumn<QString>("language");
        for (const char* language : kLanguages)
            QTest::newRow(language) << QString::fromLatin1(language);
    }

    // Names every text of the sources that this language lacks.
    void everyTextIsTranslated()
    {
        QFETCH(QString, language);
        QString error;
        const QList<Message> messages = readMessages(gatheredFile(language), &error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QVERIFY(!messages.isEmpty());
        QStringList missing;
        for (const Message& message : messages) {
            if (!message.finished)
                missing << describe(message);
        }
        QVERIFY2(missing.isEmpty(),
                 qPrintable(QStringLiteral("%1 texts lack a finished %2 translation (run tools/dev translations, "
                                           "then translate them in translations/zarnplus_%2.ts):\n  %3")
                                .arg(missing.size())
                                .arg(language, missing.join(QStringLiteral("\n  ")))));
    }

    void placeholdersMatchTheSource_data() { everyTextIsTranslated_data(); }

    // A translation writes the same placeholders as its source, and a text that changes with a
    // count has every plural form its language needs.
    void placeholdersMatchTheSource()
    {
        QFETCH(QString, language);
        QString error;
        const QList<Message> messages = readMessages(gatheredFile(language), &error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QStringList wrong;
        for (const Message& message : messages) {
            if (!message.finished)
                continue;
            if (message.numerus && message.forms.size() != pluralForms(language)) {
                wrong << QStringLiteral("%1: %2 plural forms, %3 expected")
                             .arg(describe(message))
                             .arg(message.forms.size())
                             .arg(pluralForms(language));
                continue;
            }
            const QStringList expected = placeholders(message.source);
            for (const QString& form : message.forms) {
                // A plural form may leave the count out ("one file"), never put in another mark.
                QStringList found = placeholders(form);
                QStringList wanted = expected;
                if (message.numerus && !found.contains(QStringLiteral("%n")))
                    wanted.removeAll(QStringLiteral("%n"));
                if (found != wanted)
                    wrong << QStringLiteral("%1: \"%2\" has %3, the source %4")
                                 .arg(describe(message), form, found.join(u' '), wanted.join(u' '));
            }
        }
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QStringLiteral("\n  ")).prepend(QStringLiteral("\n  "))));
    }

    // A text handed to a function that translates it, with no mark around it, is a text no
    // language has: the locked keychain's GitHub texts stayed French in every language.
    void noTextReachesATranslatorUnmarked()
    {
        const QString root = qEnvironmentVariable("ZARN_SOURCE_DIR");
        QDirIterator it(root + QStringLiteral("/src"), {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                        QDirIterator::Subdirectories);
        QHash<QString, QString> sources;
        while (it.hasNext()) {
            const QString path = it.next();
            QFile file(path);
            QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(path));
            sources.insert(QDir(root).relativeFilePath(path), QString::fromUtf8(file.readAll()));
        }
        // Those of every file, twice over, so that a function passing its text on to another's is
        // found whichever file comes first. A file's own definition of a name comes before another's.
        QList<Translator> everywhere;
        QHash<QString, QList<Translator>> byFile;
        for (int round = 0; round < 2; ++round) {
            for (auto source = sources.cbegin(); source != sources.cend(); ++source) {
                const QList<Translator> own = translatorsOf(*source, everywhere);
                byFile[source.key()] = own;
                for (const Translator& translator : own) {
                    if (std::none_of(everywhere.cbegin(), everywhere.cend(),
                                     [&](const Translator& known) { return known.name == translator.name; }))
                        everywhere.append(translator);
                }
            }
        }
        QVERIFY2(everywhere.size() > 10, "the translating functions were not found");
        QStringList faults;
        for (auto source = sources.cbegin(); source != sources.cend(); ++source) {
            QList<Translator> seen = byFile.value(source.key());
            for (const Translator& translator : std::as_const(everywhere)) {
                if (std::none_of(seen.cbegin(), seen.cend(), [&](const Translator& own) { return own.name == translator.name; }))
                    seen.append({translator.name, QString()}); // defined elsewhere: its context is not known here
            }
            faults << unmarkedCalls(source.key(), *source, seen);
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("\n  ")).prepend(QStringLiteral("\n  "))));
    }

    // The check itself: a bare text and a text marked for another context are caught, a marked one
    // passes, and a function that hands its text on to a translating one translates too.
    void findsUnmarkedTexts()
    {
        const QString text = QStringLiteral("QString shelfText(const char* text) { return QCoreApplication::translate(\"Shelf\", text); }\n"
"QString filled(const char* key, int n)\n"
"{\n"
"    return shelfText(key).arg(n);\n"
"}\n"
"QString a() { return shelfText(\"Vider\"); }\n"
"QString b() { return shelfText(QT_TRANSLATE_NOOP(\"Shelf\", \"Ouvrir\")); }\n"
"QString c() { return filled(QT_TRANSLATE_NOOP(\"Weather\", \"%1 fichiers\"), 2); }\n"
"QString d() { return filled(\"%1 dossiers\", 2); }\n"
"");
        QList<Translator> translators = translatorsOf(text, {});
        translators = translatorsOf(text, translators);
        QCOMPARE(translators.size(), 2);
        const QStringList faults = unmarkedCalls(QStringLiteral("t.cpp"), text, translators);
        QCOMPARE(faults, (QStringList{QStringLiteral("t.cpp:6: shelfText gets a text with no translation mark"),
                                      QStringLiteral("t.cpp:8: filled translates in \"Shelf\" a text marked for \"Weather\""),
                                      QStringLiteral("t.cpp:9: filled gets a text with no translation mark")}));
    }

    // The check itself, on a small file: an unfinished text, an empty one and a changed
    // placeholder are all caught.
    void readsWhatTheChecksNeed()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("t.ts"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(R"(<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de" sourcelanguage="fr">
<context>
    <name>Shelf</name>
    <message>
        <source>Vider</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ouvrir %1</source>
        <translation></translation>
    </message>
    <message numerus="yes">
        <source>%n fichiers sur %1</source>
        <translation>
            <numerusform>Eine Datei auf %1</numerusform>
            <numerusform>%Ln Dateien auf %2</numerusform>
        </translation>
    </message>
</context>
</TS>
)");
        file.close();
        QString error;
        const QList<Message> messages = readMessages(path, &error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QCOMPARE(messages.size(), 3);
        QCOMPARE(describe(messages[0]), QStringLiteral("Shelf | Vider"));
        QVERIFY(!messages[0].finished);
        QVERIFY(!messages[1].finished);
        QVERIFY(messages[2].finished);
        QCOMPARE(messages[2].forms.size(), 2);
        QCOMPARE(placeholders(messages[2].source), (QStringList{QStringLiteral("%1"), QStringLiteral("%n")}));
        QCOMPARE(placeholders(messages[2].forms[0]), QStringList{QStringLiteral("%1")});
        QCOMPARE(placeholders(messages[2].forms[1]), (QStringList{QStringLiteral("%2"), QStringLiteral("%n")}));
        QCOMPARE(placeholders(QStringLiteral("%@%lld h %lld, 100 %")),
                 (QStringList{QStringLiteral("%@"), QStringLiteral("%lld"), QStringLiteral("%lld")}));
    }
};

QTEST_GUILESS_MAIN(TestTranslations)
#include "tst_translations.moc"
