#pragma once

#include <QObject>
#include <QSet>
#include <QString>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <span>

class QQmlEngine;
class QJSEngine;

namespace zarn {

// One symbol name of the interface and the Material Icons glyph that draws it.
struct SymbolEntry {
    const char* name;
    // The glyph's Material name, which the font also accepts as a ligature.
    const char* material;
    char32_t codepoint;
};

// The one table from the interface's symbol names ("magnifyingglass", "xmark.circle.fill") to
// glyphs of the symbol font, sorted by name.
class SymbolTable : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(Symbols)
    QML_SINGLETON
public:
    static SymbolTable& instance();
    static SymbolTable* create(QQmlEngine*, QJSEngine*);

    static std::span<const SymbolEntry> entries();
    static const SymbolEntry* find(const QString& name);

    // The glyph's text for a symbol name, or an empty text for an unknown name (logged once per
    // name, so a missing icon shows up in the log without flooding it).
    Q_INVOKABLE QString glyph(const QString& name);
    Q_INVOKABLE static bool contains(const QString& name) { return find(name) != nullptr; }
    // For the few names the font has no fitting glyph for, the drawing that takes its place:
    // { path: SVG path data on a 24-point grid, stroke: line width on that grid, 0 for a filled
    // shape }; an empty map for every other name.
    Q_INVOKABLE static QVariantMap drawing(const QString& name);

private:
    SymbolTable() = default;
    QSet<QString> m_reported;
};

} // namespace zarn
