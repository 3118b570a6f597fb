#include "modules/dictionary/DictionaryModule.h"

#include "panel/QuickActionCenter.h"
#include "platform/DefinitionSource.h"
#include "platform/Pasteboard.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QUrl>
#include <QtConcurrent/QtConcurrentRun>

#include <qcoro/qcorofuture.h>

namespace zarn {

DictionaryModule::DictionaryModule(Clock& clock, std::shared_ptr<const DefinitionSource> definitions, QObject* parent)
    : ZarnModule(parent),
      m_descriptor{
          .id = QStringLiteral("dictionary"),
          // Titles of the registry's modules share one translation context.
          .title = QCoreApplication::translate("Modules", "Dictionnaire"),
          .subtitle = QCoreApplication::translate("Modules", "Définir un mot, convertir, calculer"),
          .symbolName = QStringLiteral("character.book.closed"),
          .shade = ModuleShade::Light,
          .isExpandable = true,
          .placement = ModulePlacement::Dock,
          .tile = TileSize::Small,
          .preferredHeight = 168,
          .isDefaultOnHome = true,
      },
      m_clock(clock),
      m_definitions(std::move(definitions))
{
}

QUrl DictionaryModule::cardView() const
{
    return QUrl(QStringLiteral("qrc:/qt/qml/Zarn/Dictionary/DictionaryCard.qml"));
}

QUrl DictionaryModule::pageView() const
{
    return QUrl(QStringLiteral("qrc:/qt/qml/Zarn/Dictionary/DictionaryDetail.qml"));
}

void DictionaryModule::setEditing(bool editing) { panelEditing(editing, PanelEditingHold::WhileFocused); }

void DictionaryModule::copy(const QString& text)
{
    if (pasteboard) {
        pasteboard->writeString(text);
    } else if (QClipboard* clipboard = QGuiApplication::clipboard()) {
        clipboard->clear();
        clipboard->setText(text);
    }
    if (quickActions)
        quickActions->announce(QCoreApplication::translate("Dictionary", "Copié"));
}

void DictionaryModule::openInDictionary(const QString& word) const
{
    if (const std::optional<QString> url = dictionaryUrl(word); url && openUrl)
        openUrl(*url);
}

std::optional<QString> DictionaryModule::dictionaryUrl(const QString& word)
{
    if (word.isEmpty())
        return std::nullopt;
    // What a URL path may hold besides the unreserved characters.
    static const QByteArray kPathCharacters = QByteArrayLiteral("!$&'()*+,;=:@/");
    return QStringLiteral("dict://") + QString::fromLatin1(QUrl::toPercentEncoding(word, kPathCharacters));
}

DictionaryLookup::DictionaryLookup(QObject* parent) : QObject(parent) {}

// Leaving the page drops its lookup: the pending answer never shows.
DictionaryLookup::~DictionaryLookup() = default;

void DictionaryLookup::setModule(DictionaryModule* module)
{
    if (module == m_module)
        return;
    cancel();
    m_module = module;
    emit moduleChanged();
}

void DictionaryLookup::setQuery(const QString& query)
{
    if (query == m_query)
        return;
    const QString before = face();
    m_query = query;
    emit queryChanged();
    if (face() != before)
        emit faceChanged();
    scheduleLookup();
}

QString DictionaryLookup::answerKind() const
{
    if (!m_answer)
        return QString();
    switch (m_answer->kind) {
    case DictionaryAnswer::Kind::Definition:
        return QStringLiteral("definition");
    case DictionaryAnswer::Kind::Calculation:
        return QStringLiteral("calculation");
    case DictionaryAnswer::Kind::Conversion:
        return QStringLiteral("conversion");
    }
    return QString();
}

QString DictionaryLookup::face() const
{
    if (m_answer)
        return QStringLiteral("answer");
    if (m_query.trimmed().isEmpty())
        return QStringLiteral("examples");
    return m_unreachable ? QStringLiteral("unreachable") : QStringLiteral("noAnswer");
}

void DictionaryLookup::scheduleLookup()
{
    if (!m_module) {
        cancel();
        return;
    }
    auto lookup = std::make_unique<CancelSource>();
    const CancelToken token = lookup->token();
    setLookup(std::move(lookup));
    lookUp(m_query, token);
}

void DictionaryLookup::cancel() { setLookup(nullptr); }

void DictionaryLookup::setLookup(std::unique_ptr<CancelSource> lookup)
{
    const bool was = isLooking();
    // Replacing the source cancels the lookup it guarded.
    m_lookup = std::move(lookup);
    if (isLooking() != was)
        emit isLookingChanged();
}

QCoro::Task<> DictionaryLookup::lookUp(QString query, CancelToken token)
{
    QPointer<DictionaryLookup> self(this);
    const QPointer<DictionaryModule> module = m_module;
    if (!co_await module->clock().sleep(DictionaryModule::kDebounce, token) || !self || token.isCancelled() || !module)
        co_return;
    // The definition may take the server's whole deadline: never on the main thread. (The future is
    // made apart from the co_await: GCC 12 mishandles a capturing lambda inside a co_await.)
    const std::shared_ptr<const DefinitionSource> definitions = module->definitions();
    const QLocale locale;
    auto unreachable = std::make_shared<bool>(false);
    QFuture<std::optional<DictionaryAnswer>> resolving = QtConcurrent::run([query, definitions, locale, unreachable] {
        return DictionaryAnswer::resolve(query, definitions.get(), locale, unreachable.get());
    });
    std::optional<DictionaryAnswer> answer = co_await resolving;
    if (!self || token.isCancelled())
        co_return;
    setLookup(nullptr);
    setAnswer(std::move(answer), *unreachable);
}

void DictionaryLookup::setAnswer(std::optional<DictionaryAnswer> answer, bool unreachable)
{
    if (answer == m_answer && unreachable == m_unreachable)
        return;
    const QString before = face();
    const bool answerChanged = answer != m_answer;
    m_answer = std::move(answer);
    m_unreachable = unreachable;
    if (answerChanged)
        emit this->answerChanged();
    if (face() != before)
        emit faceChanged();
}

} // namespace zarn
