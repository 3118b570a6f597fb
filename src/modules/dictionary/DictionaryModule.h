#pragma once

#include "modules/dictionary/DictionaryAnswer.h"
#include "panel/PanelTypes.h"
#include "platform/Cancellation.h"
#include "platform/Clock.h"
#include "registry/ZarnModule.h"

#include <QPointer>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>
#include <optional>

namespace zarn {

class DefinitionSource;
class Pasteboard;
class QuickActionCenter;

// The dictionary module: a dock glyph, and a page whose one field defines words, converts units and
// calculates while the user types. It keeps no state of its own; each page holds its query and
// answer in a DictionaryLookup.
class DictionaryModule final : public ZarnModule {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the application")
public:
    // The pause in typing before a query is resolved.
    static constexpr Duration kDebounce = 120ms;

    // Definitions come from `definitions`; none defines no word.
    DictionaryModule(Clock& clock, std::shared_ptr<const DefinitionSource> definitions, QObject* parent = nullptr);

    ModuleDescriptor descriptor() const override { return m_descriptor; }
    QUrl cardView() const override;
    QUrl pageView() const override;

    Clock& clock() const { return m_clock; }
    const std::shared_ptr<const DefinitionSource>& definitions() const { return m_definitions; }

    // Tells the panel that the query field gained or lost the keyboard focus.
    PanelEditingAction panelEditing;
    // Where "Copié" is announced; none copies silently.
    QPointer<QuickActionCenter> quickActions;
    // Where copies go; none: Qt's clipboard.
    QPointer<Pasteboard> pasteboard;
    // Hands a URL, as text, to whatever opens its scheme; empty: nothing opens. Text, because QUrl
    // turns a percent-encoded host into its IDNA form and refuses one with a space.
    std::function<void(const QString&)> openUrl;

    Q_INVOKABLE void setEditing(bool editing);
    // Puts the text alone on the pasteboard and announces "Copié".
    Q_INVOKABLE void copy(const QString& text);
    // Opens the word in the desktop's dictionary, when one handles "dict://".
    Q_INVOKABLE void openInDictionary(const QString& word) const;

    // "dict://" and the word percent-encoded as a URL path allows; none for an empty word.
    static std::optional<QString> dictionaryUrl(const QString& word);

private:
    ModuleDescriptor m_descriptor;
    Clock& m_clock;
    std::shared_ptr<const DefinitionSource> m_definitions;
};

// One dictionary page's query and answer. Each change of the query restarts the lookup: after a
// pause of 0.12 s the query is resolved on a worker, and the answer replaces the one on show unless
// the query changed again or the page went away meanwhile.
class DictionaryLookup : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(zarn::DictionaryModule* module READ module WRITE setModule NOTIFY moduleChanged)
    // The text in the field, as typed.
    Q_PROPERTY(QString query READ query WRITE setQuery NOTIFY queryChanged)
    Q_PROPERTY(bool hasAnswer READ hasAnswer NOTIFY answerChanged)
    // "definition", "calculation" or "conversion"; empty without an answer.
    Q_PROPERTY(QString answerKind READ answerKind NOTIFY answerChanged)
    Q_PROPERTY(QString answerTitle READ answerTitle NOTIFY answerChanged)
    Q_PROPERTY(QString answerBody READ answerBody NOTIFY answerChanged)
    // What the answer area shows: "answer", "noAnswer" (a query that is not blank, without an
    // answer), "unreachable" (no answer, and the dictionary server could not be asked) or
    // "examples".
    Q_PROPERTY(QString face READ face NOTIFY faceChanged)
    // Whether a lookup waits or runs.
    Q_PROPERTY(bool isLooking READ isLooking NOTIFY isLookingChanged)
public:
    explicit DictionaryLookup(QObject* parent = nullptr);
    ~DictionaryLookup() override;

    DictionaryModule* module() const { return m_module; }
    void setModule(DictionaryModule* module);
    QString query() const { return m_query; }
    void setQuery(const QString& query);

    const std::optional<DictionaryAnswer>& answer() const { return m_answer; }
    // The last lookup found no answer because the dictionary server could not be asked.
    bool isUnreachable() const { return m_unreachable; }
    bool hasAnswer() const { return m_answer.has_value(); }
    QString answerKind() const;
    QString answerTitle() const { return m_answer ? m_answer->title : QString(); }
    QString answerBody() const { return m_answer ? m_answer->body : QString(); }
    QString face() const;
    bool isLooking() const { return m_lookup != nullptr; }

    // Restarts the lookup for the query as it stands.
    Q_INVOKABLE void scheduleLookup();
    // Drops the pending lookup; its answer never shows.
    Q_INVOKABLE void cancel();

signals:
    void moduleChanged();
    void queryChanged();
    void answerChanged();
    void faceChanged();
    void isLookingChanged();

private:
    QCoro::Task<> lookUp(QString query, CancelToken token);
    void setAnswer(std::optional<DictionaryAnswer> answer, bool unreachable = false);
    void setLookup(std::unique_ptr<CancelSource> lookup);

    QPointer<DictionaryModule> m_module;
    QString m_query;
    std::optional<DictionaryAnswer> m_answer;
    bool m_unreachable = false;
    std::unique_ptr<CancelSource> m_lookup;
};

} // namespace zarn
