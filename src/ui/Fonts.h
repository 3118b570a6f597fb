#pragma once

#include <QFont>
#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <thread>

class QQmlEngine;
class QJSEngine;

namespace zarn {

// Where the interface's type comes from: the system font is Inter (its "rounded design" is Inter
// as well: no rounded face of it is installed), CJK text falls back to Noto CJK through
// fontconfig, and symbols come from the Material Icons font.
class Fonts : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    // The family of the symbol font, once loaded; empty when it is missing.
    Q_PROPERTY(QString symbolFamily READ symbolFamily CONSTANT)
public:
    enum class Design { Default, Rounded, Monospaced };
    Q_ENUM(Design)

    static Fonts& instance();
    static Fonts* create(QQmlEngine*, QJSEngine*);

    // The system font at `size` points (the panel's logical pixels) with a weight (Font.Normal,
    // Font.Medium, Font.DemiBold, Font.Bold…) and a design.
    Q_INVOKABLE static QFont system(double size, int weight = QFont::Normal, Design design = Design::Default);
    // The same with figures of equal width, for numbers that change in place (clocks, counters).
    Q_INVOKABLE static QFont monospacedDigits(double size, int weight = QFont::Normal);

    // The font with its letters spaced by `points` more (negative: tighter).
    Q_INVOKABLE static QFont tracked(QFont font, double points);
    // Whether `text` set in `font` shows only glyphs that carry their own colours (emoji, flags),
    // which the text's colour does not tint; false when nothing shows or a glyph is a plain one.
    Q_INVOKABLE static bool drawnInColour(const QString& text, const QFont& font);

    QString symbolFamily() const { return m_symbolFamily; }
    // The symbol font at `size` points.
    QFont symbolFont(double size) const;

    // Finds the symbol font's file under the system's font folders and loads it; done once.
    static QString locateSymbolFont();

private:
    Fonts();
    QString m_symbolFamily;
};

// Reads the system's font configuration (fontconfig's files and caches) on a thread of its own
// while the application starts: the first text laid out on the main thread would otherwise read
// it there (some ten milliseconds on its own). The same thread finds the symbol font's file, which
// Fonts then loads. Made before the application object, so that the thread has finished long
// before it; joined when it goes.
class FontConfigurationPreload {
public:
    FontConfigurationPreload();
    ~FontConfigurationPreload();
    FontConfigurationPreload(const FontConfigurationPreload&) = delete;
    FontConfigurationPreload& operator=(const FontConfigurationPreload&) = delete;

private:
    std::thread m_thread;
};

} // namespace zarn
