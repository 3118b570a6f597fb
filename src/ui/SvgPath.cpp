/*
 * Turns SVG path text into painter paths and paints them as scalable marks. tokenize splits the
 * text, and makePath walks the tokens as a small state machine that remembers the current point,
 * the subpath's start and the last curve control. Both painted items parse ahead of drawing and
 * keep the result: GoogleMark in a static list shared by its instances, PathMark in a member
 * rebuilt when its data changes. Painting then only centres, scales and fills.
 */
#include "ui/SvgPath.h"

#include <QPainter>

namespace zarn::svgpath {

std::vector<Token> tokenize(const QString& data)
{
    std::vector<Token> tokens;
    const qsizetype n = data.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = data[i];
        // "e" and "E" are letters too, but only inside a number; alone they are commands.
        if (c.isLetter()) {
            tokens.emplace_back(c);
            ++i;
            continue;
        }
        if (c == u' ' || c == u',' || c == u'\n' || c == u'\t') {
            ++i;
            continue;
        }
        // A sign can only open a number, so a later one ends it: "0-1.57-.15" gives 0, -1.57 and
        // -.15.
        qsizetype j = (c == u'-' || c == u'+') ? i + 1 : i;
        const qsizetype scanStart = j;
        bool sawDot = false;
        while (j < n) {
            const QChar d = data[j];
            // isDigit also accepts digits of other scripts; the limit keeps the scan to ASCII
            // digits.
            if (d.isDigit() && d.unicode() < 128) {
                // Digits extend the number until a character that cannot belong to it.
                ++j;
            } else if (d == u'.' && !sawDot) {
                // A second dot starts a new number: "0.5.5" gives 0.5 and .5.
                sawDot = true;
                ++j;
            } else if (d == u'e' || d == u'E') {
                ++j;
                // The sign of an exponent belongs to the number, so "1e-3" stays one token.
                if (j < n && (data[j] == u'-' || data[j] == u'+'))
                    ++j;
            } else {
                break;
            }
        }
        // No digit, dot or exponent was found: a lone sign or an unknown character, dropped by
        // moving on one place.
        if (j == scanStart) {
            ++i;
            continue;
        }
        bool ok = false;
        const double value = QStringView(data).mid(i, j - i).toDouble(&ok);
        if (ok) {
            tokens.emplace_back(value);
            i = j;
        } else {
            // The scanned text is not a number, for example a lone "."; scanning resumes one
            // character later, so the loop still advances.
            ++i;
        }
    }
    return tokens;
}

QPainterPath makePath(const QString& data)
{
    QPainterPath path;
    const std::vector<Token> tokens = tokenize(data);
    QPointF current(0, 0);
    QPointF start(0, 0);
    QPointF lastControl(0, 0);
    bool lastWasCurve = false;
    QChar command;
    size_t k = 0;

    // Leaves a command letter in place when a number is missing, so that command still runs: "L 10
    // M 5 5" draws to (10, 0) and then moves to (5, 5).
    auto argument = [&]() -> double {
        if (k < tokens.size()) {
            if (const double* number = std::get_if<double>(&tokens[k])) {
                ++k;
                return *number;
            }
        }
        return 0;
    };
    auto point = [&](QPointF base) {
        // x is read in its own statement because C++ does not fix the order in which function
        // arguments are evaluated.
        const double x = argument();
        return base + QPointF(x, argument());
    };

    while (k < tokens.size()) {
        const size_t before = k;
        if (const QChar* letter = std::get_if<QChar>(&tokens[k])) {
            command = *letter;
            ++k;
        } else if (command.isNull() || command.toUpper() == u'Z') {
            // A number with no command to repeat: skipped.
            ++k;
            continue;
        }
        const bool relative = command.isLower();
        // Taken once per command, so all three points of a relative curve are offsets from where
        // the curve starts, not from each other.
        const QPointF base = relative ? current : QPointF(0, 0);
        switch (command.toUpper().unicode()) {
        case 'M': {
            current = point(base);
            start = current;
            path.moveTo(current);
            // Further pairs after a move are lines: "M0 0 10 0" moves to (0, 0) and draws to (10,
            // 0).
            command = relative ? QChar(u'l') : QChar(u'L');
            lastWasCurve = false;
            break;
        }
        case 'L': {
            current = point(base);
            path.lineTo(current);
            lastWasCurve = false;
            break;
        }
        case 'H': {
            const double x = argument();
            current.setX(relative ? current.x() + x : x);
            path.lineTo(current);
            lastWasCurve = false;
            break;
        }
        case 'V': {
            const double y = argument();
            current.setY(relative ? current.y() + y : y);
            path.lineTo(current);
            lastWasCurve = false;
            break;
        }
        case 'C': {
            const QPointF c1 = point(base);
            const QPointF c2 = point(base);
            current = point(base);
            path.cubicTo(c1, c2, current);
            // Kept for a following S, which mirrors this second control point.
            lastControl = c2;
            lastWasCurve = true;
            break;
        }
        case 'S': {
            // Mirrors the last control through the current point to keep the join smooth: current
            // (10, 10) and control (8, 6) give (12, 14). With no curve just before, the current
            // point itself serves.
            const QPointF c1 = lastWasCurve ? 2 * current - lastControl : current;
            const QPointF c2 = point(base);
            current = point(base);
            path.cubicTo(c1, c2, current);
            lastControl = c2;
            lastWasCurve = true;
            break;
        }
        case 'Z':
            path.closeSubpath();
            // A relative command after a close counts from the subpath's start, not from its last
            // drawn point.
            current = start;
            lastWasCurve = false;
            break;
        default:
            // Unsupported: skip the token after the command; the command then repeats on each
            // following number, skipping them all.
            if (k < tokens.size())
                ++k;
            break;
        }
        // Every turn consumes at least one token, so malformed data can never loop.
        if (k == before)
            ++k;
    }
    return path;
}

} // namespace zarn::svgpath

namespace zarn {

namespace {
// Side of the square grid the pieces are written in; paint divides by it.
constexpr double kGoogleGrid = 48;

void fillScaled(QPainter* painter, const QPainterPath& path, double scale, const QColor& color)
{
    // Save and restore keep the scale from piling up when several pieces are painted in a row.
    painter->save();
    painter->scale(scale, scale);
    painter->fillPath(path, color);
    painter->restore();
}
} // namespace

// paint pairs each built path with the colour at the same index here, so both lists must keep one
// order.
const std::vector<GoogleMark::Piece>& GoogleMark::pieces()
{
    static const std::vector<Piece> table{
        {"M46.98 24.55c0-1.57-.15-3.09-.38-4.55H24v9.02h12.94c-.58 2.96-2.26 5.48-4.78 7.18l7.73 6c4.51-4.18 "
         "7.09-10.36 7.09-17.65z",
         QColor(66, 133, 244)},
        {"M24 48c6.48 0 11.93-2.13 15.89-5.81l-7.73-6c-2.15 1.45-4.92 2.3-8.16 2.3-6.26 0-11.57-4.22-13.47-9.91l"
         "-7.98 6.19C6.51 42.62 14.62 48 24 48z",
         QColor(52, 168, 83)},
        {"M10.53 28.59c-.48-1.45-.76-2.99-.76-4.59s.27-3.14.76-4.59l-7.98-6.19C.92 16.46 0 20.12 0 24c0 3.88.92 "
         "7.54 2.56 10.78l7.97-6.19z",
         QColor(251, 188, 5)},
        {"M24 9.5c3.54 0 6.71 1.22 9.21 3.6l6.85-6.85C35.9 2.38 30.47 0 24 0 14.62 0 6.51 5.38 2.56 13.22l7.98 "
         "6.19C12.43 13.72 17.74 9.5 24 9.5z",
         QColor(234, 67, 53)},
    };
    return table;
}

GoogleMark::GoogleMark(QQuickItem* parent) : PaintedItem(parent) { setAntialiasing(true); }

void GoogleMark::paint(QPainter* painter)
{
    // Built at the first paint and reused by later ones, whichever instance paints.
    static const std::vector<QPainterPath> paths = [] {
        std::vector<QPainterPath> built;
        for (const Piece& piece : pieces())
            built.push_back(svgpath::makePath(QString::fromLatin1(piece.data)));
        return built;
    }();
    painter->setRenderHint(QPainter::Antialiasing);
    const double side = std::min(width(), height());
    // Centres the square: a 100 × 60 item has side 60, shifts by (20, 0) and scales by 60 / 48 =
    // 1.25.
    painter->translate((width() - side) / 2, (height() - side) / 2);
    for (size_t i = 0; i < paths.size(); ++i)
        fillScaled(painter, paths[i], side / kGoogleGrid, pieces()[i].color);
}

PathMark::PathMark(QQuickItem* parent) : PaintedItem(parent) { setAntialiasing(true); }

void PathMark::paint(QPainter* painter)
{
    // Guards the division below; a zero or negative grid draws nothing.
    if (m_designSize <= 0)
        return;
    painter->setRenderHint(QPainter::Antialiasing);
    const double side = std::min(width(), height());
    painter->translate((width() - side) / 2, (height() - side) / 2);
    fillScaled(painter, m_path, side / m_designSize, m_color);
}

void PathMark::setData(const QString& data)
{
    if (data == m_data)
        return;
    m_data = data;
    // Parsed here rather than in paint, so resizing or recolouring does not parse again.
    m_path = svgpath::makePath(data);
    update();
    emit markChanged();
}

void PathMark::setDesignSize(double size)
{
    if (size == m_designSize)
        return;
    m_designSize = size;
    update();
    // The three properties share this signal, so bindings on the data and the colour are evaluated
    // again too.
    emit markChanged();
}

void PathMark::setColor(const QColor& color)
{
    if (color == m_color)
        return;
    m_color = color;
    update();
    emit markChanged();
}

} // namespace zarn
