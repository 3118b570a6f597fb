#pragma once

#include <QObject>
#include <QPointer>
#include <QQuickTextDocument>
#include <QtQml/qqmlregistration.h>

class QTextDocument;

namespace zarn {

// Puts a fixed distance between the lines of a TextEdit, whose own `lineHeight` is missing (it is
// Text's alone), and keeps the text selectable: every paragraph of the document gets the distance,
// again each time the text is replaced.
//     TextEdit { id: entry }
//     LineSpacing { document: entry.textDocument; spacing: 2 }
class LineSpacing : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // The text item's document (`textDocument` of a TextEdit); none leaves nothing to space.
    Q_PROPERTY(QQuickTextDocument* document READ document WRITE setDocument NOTIFY documentChanged)
    // The distance added under each line, in pixels; 0 by default.
    Q_PROPERTY(double spacing READ spacing WRITE setSpacing NOTIFY spacingChanged)
public:
    explicit LineSpacing(QObject* parent = nullptr);

    QQuickTextDocument* document() const { return m_document; }
    void setDocument(QQuickTextDocument* document);
    double spacing() const { return m_spacing; }
    void setSpacing(double spacing);

    // Gives every paragraph of `document` `spacing` pixels under each of its lines; a document
    // that has them already is left untouched, so no change is signalled.
    static void apply(QTextDocument& document, double spacing);

signals:
    void documentChanged();
    void spacingChanged();

private:
    void update();

    QPointer<QQuickTextDocument> m_document;
    QMetaObject::Connection m_contents;
    double m_spacing = 0;
};

} // namespace zarn
