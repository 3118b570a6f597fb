/*
 * Sets the line distance as a block format on the whole document and sets it again whenever the
 * contents change. Both setters and the contentsChanged connection lead through update() to
 * apply().
 */
#include "ui/LineSpacing.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace zarn {

LineSpacing::LineSpacing(QObject* parent) : QObject(parent) {}

void LineSpacing::setDocument(QQuickTextDocument* document)
{
    if (m_document == document)
        return;
    // Otherwise edits in the former document would still trigger update(). That document keeps the
    // spacing it was given.
    disconnect(m_contents);
    m_document = document;
    // Replacing the text makes new paragraphs with the plain format: they are spaced again.
    if (m_document && m_document->textDocument())
        m_contents = connect(m_document->textDocument(), &QTextDocument::contentsChanged, this, &LineSpacing::update);
    update();
    emit documentChanged();
}

void LineSpacing::setSpacing(double spacing)
{
    if (m_spacing == spacing)
        return;
    m_spacing = spacing;
    update();
    emit spacingChanged();
}

void LineSpacing::update()
{
    if (m_document && m_document->textDocument())
        apply(*m_document->textDocument(), m_spacing);
}

void LineSpacing::apply(QTextDocument& document, double spacing)
{
    // Merging a format itself emits contentsChanged, which calls back into here; finding each
    // block spaced ends that loop.
    bool spaced = true;
    for (QTextBlock block = document.begin(); spaced && block.isValid(); block = block.next()) {
        const QTextBlockFormat format = block.blockFormat();
        spaced = format.lineHeightType() == QTextBlockFormat::LineDistanceHeight && format.lineHeight() == spacing;
    }
    if (spaced)
        return;
    QTextBlockFormat format;
    format.setLineHeight(spacing, QTextBlockFormat::LineDistanceHeight);
    QTextCursor cursor(&document);
    cursor.select(QTextCursor::Document);
    // Merging sets just the line height, so alignment, indents and other block properties survive.
    cursor.mergeBlockFormat(format);
}

} // namespace zarn
