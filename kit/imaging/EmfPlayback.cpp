/*
 * Plays the records of an enhanced metafile one at a time onto a QPainter. The constructor sets
 * the starting pen, brush and transform; play() then reads a record's type and either updates the
 * drawing state, fills or empties a slot of the object table, or draws. Nearly all figures pass
 * through shape(), which paints them or, between the begin and end path records, collects them in
 * m_path for a later fill or stroke record. Records must arrive in file order, because each one is
 * read against the state the earlier ones left. The saved states and the painter's own save stack
 * move in step, and the destructor unwinds whatever is left.
 */
#include "kit/imaging/EmfPlayback.h"

#include "kit/imaging/EmfRecords.h"
#include "kit/imaging/SECDib.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QtMath>
#include <bit>
#include <cmath>

namespace {

// Deeper SaveDC nesting than this is hostile; further saves are ignored.
constexpr size_t kMaxSavedStates = 4096;
// How far the area outside an excluded rectangle reaches, in logical units.
constexpr double kClipReach = 1e7;
// Handle tables are small in practice; a header asking for more is capped.
constexpr int kMaxHandles = 65536;
// Text is laid out in a font of this pixel size and scaled to the size asked for.
constexpr double kLayoutPixels = 100;
// Text whose glyphs would be larger than this many target pixels along either axis is
// not drawn: only a hostile file asks.
constexpr double kMaxTextPixels = 4000;
// Nor is text whose origin lies further than this from the target's origin.
constexpr double kMaxTextOffset = 1e6;

// Reinterprets the four bytes as a float without converting the integer's value, so a damaged file
// can yield an infinity or NaN here; the caller has to test for that.
float floatAt(const SECByteView& r, qint64 offset) {
    return std::bit_cast<float>(r.u32(offset));
}

QPointF pointAt(const SECByteView& r, qint64 offset) {
    return QPointF(r.i32(offset), r.i32(offset + 4));
}

// Reads two corners, left-top then right-bottom. Corners given in reverse are swapped, so (50,
// 40)-(10, 20) becomes a box at (10, 20) of 40 by 20.
QRectF boxAt(const SECByteView& r, qint64 offset) {
    return QRectF(pointAt(r, offset), pointAt(r, offset + 8)).normalized();
}

// The view borrows the record's bytes and owns nothing, so it must not outlive them. A range that
// leaves the record gives an empty view instead of a partial one.
QByteArrayView viewOf(const SECByteView& r, qint64 offset, qint64 length) {
    if (!r.has(offset, length))
        return {};
    return QByteArrayView(reinterpret_cast<const char*>(r.data() + offset), length);
}

} // namespace

// Each entry of m_saved stands for one painter save(), so a file that never restores its states
// still hands the painter back with a balanced stack.
EmfPlayback::~EmfPlayback() {
    for (size_t n = m_saved.size(); n > 0; --n)
        m_painter.restore();
}

// The painter's transform is replaced, not combined, so deviceToTarget has to hold the whole way
// to the target, and a caller who needs the old transform back must save the painter first. The
// handle count comes from the file: 0 still gives one slot, and a huge count is cut to
// kMaxHandles.
EmfPlayback::EmfPlayback(QPainter& painter, const QTransform& deviceToTarget, QSizeF devicePxPerMm,
                         int handleCount)
    : m_painter(painter), m_deviceToTarget(deviceToTarget), m_devicePxPerMm(devicePxPerMm),
      m_objects(size_t(std::clamp(handleCount, 1, kMaxHandles))) {
    // Width 0 is Qt's cosmetic pen: one pixel wide whatever the transform.
    m_state.pen = QPen(Qt::black, 0);
    m_state.brush = QBrush(Qt::white);
    applyTransform();
}

// Red sits in the lowest byte and blue in the third, the reverse of QRgb: 0x00ff8000 gives red 0,
// green 128, blue 255. The top byte is ignored.
QColor EmfPlayback::colour(uint32_t colorRef) {
    return QColor(int(colorRef & 0xff), int(colorRef >> 8 & 0xff), int(colorRef >> 16 & 0xff));
}

// Builds the step from page units to device pixels for the current mapping mode. The metric,
// English and twips modes have a fixed size and a y axis that points up, hence the negative sy;
// the two modes with extents take their scale from the window and viewport.
QTransform EmfPlayback::pageToDevice() const {
    double sx = 1, sy = 1;
    const double mm = m_devicePxPerMm.width(), mmY = m_devicePxPerMm.height();
    switch (m_state.mapMode) {
    case emf::kLoMetric:
        sx = mm * 0.1, sy = -mmY * 0.1;
        break;
    case emf::kHiMetric:
        sx = mm * 0.01, sy = -mmY * 0.01;
        break;
    case emf::kLoEnglish:
        sx = mm * 0.254, sy = -mmY * 0.254;
        break;
    case emf::kHiEnglish:
        sx = mm * 0.0254, sy = -mmY * 0.0254;
        break;
    case emf::kTwips:
        // 1440 twips make one inch of 25.4 mm, so at 4 pixels per mm 1440 units cover 101.6
        // pixels.
        sx = mm * 25.4 / 1440, sy = -mmY * 25.4 / 1440;
        break;
    case emf::kIsotropic:
    case emf::kAnisotropic:
        // The division relies on play() refusing window extents with a zero side. Extents of
        // opposite sign give a negative scale, which flips that axis.
        sx = m_state.viewportExt.width() / m_state.windowExt.width();
        sy = m_state.viewportExt.height() / m_state.windowExt.height();
        if (m_state.mapMode == emf::kIsotropic) {
            // Both axes take the smaller scale but keep their own direction: 2 and -3 become 2 and
            // -2.
            const double m = std::min(std::abs(sx), std::abs(sy));
            sx = std::copysign(m, sx), sy = std::copysign(m, sy);
        }
        break;
    default:
        break;
    }
    // QTransform products apply from left to right: the window origin is moved to zero, the result
    // is scaled, and then the viewport origin is added in device pixels.
    return QTransform::fromTranslate(-m_state.windowOrg.x(), -m_state.windowOrg.y()) *
           QTransform::fromScale(sx, sy) *
           QTransform::fromTranslate(m_state.viewportOrg.x(), m_state.viewportOrg.y());
}

// A point passes through the world transform, then the page mapping, then the target mapping. This
// must run after every change to the world transform, mapping mode, extents or origins, since the
// painter keeps only the product.
void EmfPlayback::applyTransform() {
    m_painter.setTransform(m_state.world * pageToDevice() * m_deviceToTarget);
}

// Shared by both pen records. The style word packs the dash pattern in its low four bits, the cap
// in the next group and the join above that; with no cap or join bits set, both are round. A
// negative width becomes 0, the cosmetic pen.
QPen EmfPlayback::penOf(uint32_t style, double width, uint32_t colorRef) const {
    QPen pen(colour(colorRef), std::max(0.0, width));
    // PS_SOLID, PS_DASH, PS_DOT, PS_DASHDOT, PS_DASHDOTDOT, PS_NULL, PS_INSIDEFRAME.
    static constexpr Qt::PenStyle styles[] = {Qt::SolidLine,   Qt::DashLine,       Qt::DotLine,
                                              Qt::DashDotLine, Qt::DashDotDotLine, Qt::NoPen,
                                              Qt::SolidLine};
    // The index comes from the file and can reach 15, past the end of the table; such values draw
    // a solid line.
    const uint32_t index = style & 0x0f;
    pen.setStyle(index < std::size(styles) ? styles[index] : Qt::SolidLine);
    const uint32_t cap = style & 0x0f00, join = style & 0xf000;
    pen.setCapStyle(cap == 0x100 ? Qt::SquareCap : cap == 0x200 ? Qt::FlatCap : Qt::RoundCap);
    pen.setJoinStyle(join == 0x1000   ? Qt::BevelJoin
                     : join == 0x2000 ? Qt::MiterJoin
                                      : Qt::RoundJoin);
    return pen;
}

// Reads a counted array of points in 16-bit pairs (4 bytes each) or 32-bit pairs (8 bytes each).
// An array that does not fit in the record gives an empty list, not a shortened one.
std::vector<QPointF> EmfPlayback::points(const SECByteView& r, qint64 countAt, qint64 pointsAt,
                                         bool sixteenBit) const {
    // Held in 64 bits so that count * size cannot wrap: the largest 32-bit count times 8 still
    // fits, and the range test then rejects it before any memory is reserved.
    const qint64 count = r.u32(countAt);
    const qint64 size = sixteenBit ? 4 : 8;
    if (!r.has(countAt, 4) || !r.has(pointsAt, count * size))
        return {};
    std::vector<QPointF> result(static_cast<size_t>(count));
    for (qint64 i = 0; i < count; ++i) {
        const qint64 at = pointsAt + i * size;
        result[size_t(i)] = sixteenBit ? QPointF(r.i16(at), r.i16(at + 2)) : pointAt(r, at);
    }
    return result;
}

// While a path is being built the figure only joins m_path, and fill is ignored: pen, brush and
// fill rule are chosen by the record that later paints the path. Otherwise it is drawn at once.
void EmfPlayback::shape(const QPainterPath& path, bool fill) {
    if (m_inPath) {
        m_path.addPath(path);
        return;
    }
    QPainterPath filled = path;
    filled.setFillRule(m_state.fillRule);
    m_painter.setPen(m_state.pen);
    m_painter.setBrush(fill ? m_state.brush : QBrush(Qt::NoBrush));
    m_painter.drawPath(filled);
}

// Handles the ten single-figure records: Bézier curves, polygons and polylines, with 32-bit or
// 16-bit points, starting at their own first point or at the current position.
void EmfPlayback::polyRecord(const SECByteView& r, uint32_t type) {
    const bool sixteenBit = type >= emf::kPolyBezier16;
    // Folds each 16-bit type onto its 32-bit twin, so the rest tests one set of names. This needs
    // both groups of constants to run in the same order without gaps.
    const uint32_t kind = sixteenBit ? type - emf::kPolyBezier16 + emf::kPolyBezier : type;
    const std::vector<QPointF> p = points(r, 24, 28, sixteenBit);
    if (p.empty())
        return;
    const bool continues = kind == emf::kPolyBezierTo || kind == emf::kPolylineTo;
    const bool bezier = kind == emf::kPolyBezier || kind == emf::kPolyBezierTo;
    QPainterPath path;
    size_t next = 0;
    if (continues) {
        // The "To" records start at the current position, so all of their points are targets; the
        // others use up p[0] as the start.
        path.moveTo(m_state.position);
    } else {
        path.moveTo(p[0]);
        next = 1;
    }
    if (bezier) {
        // Each curve takes three points, two controls and an end. Seven points in a plain Bézier
        // record make a start and two curves; with six, the last two are left over and dropped.
        for (; next + 3 <= p.size(); next += 3)
            path.cubicTo(p[next], p[next + 1], p[next + 2]);
    } else {
        for (; next < p.size(); ++next)
            path.lineTo(p[next]);
    }
    if (kind == emf::kPolygon)
        path.closeSubpath();
    if (continues) {
        // The current position moves on even inside a path, because the next "To" record starts
        // from it in both cases.
        m_state.position = path.currentPosition();
        if (m_inPath) {
            // Continue the figure being built rather than starting a new one.
            if (m_path.elementCount() == 0 || m_path.currentPosition() != path.elementAt(0))
                m_path.moveTo(path.elementAt(0));
            // connectPath() extends the open figure, where addPath() would begin a separate one
            // and break the join and any later closing line.
            m_path.connectPath(path);
            return;
        }
    }
    shape(path, kind == emf::kPolygon);
}

// The record holds all the counts first and then all the points in one run. For two polygons of 3
// and 4 points, the counts take bytes 32 to 39 and the seven points start at 40.
void EmfPlayback::polyPolyRecord(const SECByteView& r, bool sixteenBit, bool closed) {
    const qint64 polygons = r.u32(24);
    const qint64 total = r.u32(28);
    const qint64 countsAt = 32;
    const qint64 pointSize = sixteenBit ? 4 : 8;
    if (!r.has(countsAt, polygons * 4) || !r.has(countsAt + polygons * 4, total * pointSize))
        return;
    QPainterPath path;
    qint64 at = countsAt + polygons * 4, used = 0;
    for (qint64 i = 0; i < polygons; ++i) {
        const qint64 count = r.u32(countsAt + 4 * i);
        // The range test above covers only the declared total, so this check keeps the reads
        // inside it. A bad count drops the whole record; nothing has been drawn yet.
        if (count > total - used)
            return; // counts that add up to more than the points given
        QPolygonF polygon;
        // The offset at is not reset between polygons: each one carries on where the previous
        // one's points ended.
        for (qint64 k = 0; k < count; ++k, at += pointSize)
            polygon << (sixteenBit ? QPointF(r.i16(at), r.i16(at + 2)) : pointAt(r, at));
        used += count;
        if (closed)
            path.addPolygon(polygon), path.closeSubpath();
        else if (!polygon.isEmpty())
            path.addPolygon(polygon);
    }
    // All figures go out as one path, so that overlaps follow the fill rule: an inner polygon can
    // cut a hole in an outer one, which separate drawing would paint over.
    shape(path, closed);
}

// Draws an arc, chord or pie from its ellipse's box and two points that give only directions. A
// box without width or height draws nothing, which also keeps the divisions in angleOf from
// dividing by zero.
void EmfPlayback::arc(const SECByteView& r, uint32_t type) {
    const QRectF box = boxAt(r, 8);
    if (box.width() <= 0 || box.height() <= 0)
        return;
    // The ends are given by points on rays from the centre; QPainterPath measures angles
    // on the ellipse counter-clockwise with y upwards, the arc runs counter-clockwise.
    const QPointF centre = box.center();
    // Dividing by the box's sides turns the ellipse into a circle before the angle is taken. In a
    // 200 by 100 box centred on the origin, the point (100, -50) gives 45 degrees, not the 26.6 of
    // the plain direction.
    const auto angleOf = [&](QPointF p) {
        return qRadiansToDegrees(
            std::atan2(-(p.y() - centre.y()) / box.height(), (p.x() - centre.x()) / box.width()));
    };
    const double start = angleOf(pointAt(r, 24));
    double sweep = angleOf(pointAt(r, 32)) - start;
    // Keeps the sweep counter-clockwise: from 90 to 0 degrees is -90, so 270. Start and end in the
    // same direction give 360, the whole ellipse.
    if (sweep <= 0)
        sweep += 360;
    QPainterPath path;
    if (type == emf::kPie) {
        // From the centre, arcTo() first draws a line to the arc's start, which is the pie's first
        // side; closing the figure draws the second. A chord starts on the arc, so closing it
        // draws the straight line across.
        path.moveTo(centre);
        path.arcTo(box, start, sweep);
    } else {
        path.arcMoveTo(box, start);
        path.arcTo(box, start, sweep);
    }
    if (type != emf::kArc)
        path.closeSubpath();
    shape(path, type != emf::kArc);
}

// Puts an object in its slot, replacing what was there; an index outside the table is ignored.
// Deleting is the same call with an empty object. A pen, brush or font already selected is
// unaffected, since m_state holds its own copy.
void EmfPlayback::createObject(uint32_t index, Object object) {
    // Index 0 stands for the metafile itself and cannot be used.
    if (index > 0 && index < m_objects.size())
        m_objects[index] = std::move(object);
}

// Copies a table object or a built-in one into the drawing state. Its type decides whether the
// pen, brush or font changes, so an empty slot changes nothing.
void EmfPlayback::selectObject(uint32_t index) {
    // With the stock flag set, the remaining bits are the number of a built-in object, not a table
    // slot: 0 to 5 are brushes, 6 to 8 pens, and the font numbers all give the default Font.
    if (index & emf::kStockObject) {
        switch (index & ~emf::kStockObject) {
        case 0:
            m_state.brush = QBrush(Qt::white);
            break;
        case 1:
            m_state.brush = QBrush(QColor(0xc0, 0xc0, 0xc0));
            break;
        case 2:
            m_state.brush = QBrush(QColor(0x80, 0x80, 0x80));
            break;
        case 3:
            m_state.brush = QBrush(QColor(0x40, 0x40, 0x40));
            break;
        case 4:
            m_state.brush = QBrush(Qt::black);
            break;
        case 5:
            m_state.brush = QBrush(Qt::NoBrush);
            break;
        case 6:
            m_state.pen = QPen(Qt::white, 0);
            break;
        case 7:
            m_state.pen = QPen(Qt::black, 0);
            break;
        case 8:
            m_state.pen = QPen(Qt::NoPen);
            break;
        case 10:
        case 11:
        case 12:
        case 13:
        case 14:
        case 16:
        case 17:
            m_state.font = Font();
            break;
        default:
            break;
        }
        return;
    }
    if (index >= m_objects.size())
        return;
    const Object& object = m_objects[index];
    if (const QPen* pen = std::get_if<QPen>(&object))
        m_state.pen = *pen;
    else if (const QBrush* brush = std::get_if<QBrush>(&object))
        m_state.brush = *brush;
    else if (const Font* font = std::get_if<Font>(&object))
        m_state.font = *font;
}

// Lays the text out in a font of fixed size at the origin and lets one transform place, turn and
// scale it. Sizes are worked out in device pixels first, and the target mapping is added last.
void EmfPlayback::text(const SECByteView& r, bool wide) {
    if (!r.has(0, 76))
        return;
    const qint64 chars = r.u32(44), stringAt = r.u32(48);
    const uint32_t options = r.u32(52), dxAt = r.u32(72);
    if (chars == 0 || !r.has(stringAt, chars * (wide ? 2 : 1)))
        return;
    QString string;
    string.reserve(chars);
    // Narrow text records carry one byte a character, read as Latin-1.
    for (qint64 i = 0; i < chars; ++i)
        string.append(wide ? QChar(r.u16(stringAt + 2 * i))
                           : QChar(QLatin1Char(char(r.u8(stringAt + i)))));

    const QTransform toDevice = m_state.world * pageToDevice();
    if (options & 0x2) { // ETO_OPAQUE: the record's rectangle takes the background colour
        // Drawn while the painter still has the logical transform, which the rectangle's
        // coordinates need; further down the painter switches to the text's own coordinates.
        m_painter.fillRect(boxAt(r, 56), m_state.bkColor);
    }
    // Bit 1 of the alignment means the text starts at the current position and the record's own
    // reference point is ignored.
    const QPointF reference = m_state.textAlign & 1 ? m_state.position : pointAt(r, 36);
    const QPointF origin = toDevice.map(reference);
    // Measures how long one logical unit becomes along each axis. Taking lengths, not matrix
    // entries, keeps the result right under rotation and positive under a flipped axis.
    const double scaleX = QLineF(toDevice.map(QPointF(0, 0)), toDevice.map(QPointF(1, 0))).length();
    const double scaleY = QLineF(toDevice.map(QPointF(0, 0)), toDevice.map(QPointF(0, 1))).length();

    QFont font(m_state.font.face.isEmpty() ? QStringLiteral("Sans") : m_state.font.face);
    font.setPixelSize(int(kLayoutPixels));
    // A weight of 0 means unspecified and becomes 400, the normal weight; the clamp keeps the
    // value within what QFont accepts.
    font.setWeight(
        QFont::Weight(std::clamp(m_state.font.weight ? m_state.font.weight : 400, 1, 1000)));
    font.setItalic(m_state.font.italic);
    font.setUnderline(m_state.font.underline);
    font.setStrikeOut(m_state.font.strikeOut);
    const QFontMetricsF metrics(font);
    // A negative height is the character height, a positive one the whole cell.
    double height = std::abs(m_state.font.height) * scaleY;
    // Height 0 leaves the size open, and 16 device pixels are used. For a positive height the cell
    // is reduced to the character size: if ascent plus descent is 125 in the 100-pixel font, a
    // height of 25 becomes 20.
    if (m_state.font.height == 0)
        height = 16;
    else if (m_state.font.height > 0)
        height *= kLayoutPixels / std::max(1.0, metrics.ascent() + metrics.descent());
    if (!std::isfinite(height) || height <= 0 || !std::isfinite(origin.x()) ||
        !std::isfinite(origin.y()))
        return;
    // Device pixels per layout unit: a height of 24 gives 0.24.
    const double k = height / kLayoutPixels;
    // Read from the bottom up, a point is scaled, rotated, moved to the origin and mapped to the
    // target. Escapement is in tenths of a degree counter-clockwise, while rotate() turns
    // clockwise with y downwards, hence the minus: 900 turns the text by -90.
    const QTransform textToTarget = QTransform()
                                        .translate(origin.x(), origin.y())
                                        .rotate(-m_state.font.escapement / 10.0)
                                        .scale(k, k) *
                                    m_deviceToTarget;
    // The glyphs' size on the target along each axis: a stretched target can make one
    // axis huge even when the text's height is modest.
    const QPointF zero = textToTarget.map(QPointF(0, 0));
    const double glyphX = QLineF(zero, textToTarget.map(QPointF(kLayoutPixels, 0))).length();
    const double glyphY = QLineF(zero, textToTarget.map(QPointF(0, kLayoutPixels))).length();
    // Text too large or too thin to draw sensibly, or far off the target, is left out.
    if (!std::isfinite(glyphX) || !std::isfinite(glyphY) ||
        std::max(glyphX, glyphY) > kMaxTextPixels || std::min(glyphX, glyphY) < 1 ||
        std::abs(zero.x()) > kMaxTextOffset || std::abs(zero.y()) > kMaxTextOffset)
        return;

    // Character advances in the record win over the font's own, so that text keeps the
    // width it had when it was recorded.
    std::vector<double> advances;
    // With a pair for each character the stride doubles, and only the x half is read. An array
    // that is absent or does not fit leaves advances empty, and the font's own widths are used.
    const qint64 dxStride = options & 0x2000 ? 8 : 4; // ETO_PDY: x and y per character
    if (dxAt != 0 && r.has(dxAt, chars * dxStride)) {
        // Recorded advances are logical units, while the layout works in units of k device pixels.
        // With scaleX 2 and k 0.24, an advance of 12 becomes 100 layout units, which the transform
        // brings back to 24 device pixels.
        for (qint64 i = 0; i < chars; ++i)
            advances.push_back(r.i32(dxAt + i * dxStride) * scaleX / k);
    }
    double width = 0;
    if (advances.empty())
        width = metrics.horizontalAdvance(string);
    else
        for (double a : advances)
            width += a;

    // Two bits choose the horizontal alignment (2 right, 6 centre, otherwise left) and two the
    // vertical one (8 bottom, 24 baseline, otherwise top). Centre contains the bit for right, so
    // the whole group is compared, not single bits.
    const int horizontal = m_state.textAlign & 6, vertical = m_state.textAlign & 24;
    const double x0 = horizontal == 6 ? -width / 2 : horizontal == 2 ? -width : 0;
    // The baseline's distance below the reference point: none when the point lies on the baseline,
    // up by the descent for bottom, down by the ascent for top.
    const double baseline = vertical == 24  ? 0
                            : vertical == 8 ? -metrics.descent()
                                            : metrics.ascent();
    m_painter.save();
    m_painter.setTransform(textToTarget);
    if (m_state.bkOpaque)
        m_painter.fillRect(
            QRectF(x0, baseline - metrics.ascent(), width, metrics.ascent() + metrics.descent()),
            m_state.bkColor);
    // Text goes through outlines rather than the glyph cache: a metafile stretched into
    // a narrow box asks for glyphs of extreme proportions, which the cache cannot render.
    QPainterPath outline;
    if (advances.empty()) {
        outline.addText(QPointF(x0, baseline), font, string);
    } else {
        // Places each character on its own so that it lands at its recorded advance. Every
        // character of the string has an entry here, so the index stays in range.
        double x = x0;
        for (qsizetype i = 0; i < string.size(); ++i) {
            outline.addText(QPointF(x, baseline), font, QString(string[i]));
            x += advances[size_t(i)];
        }
    }
    m_painter.fillPath(outline, m_state.textColor);
    m_painter.restore();
}

// Draws the three bitmap records. Their fields sit at different offsets, so the first part gathers
// them into common variables and the rest no longer depends on the type.
void EmfPlayback::image(const SECByteView& r, uint32_t type) {
    QRectF dest, source;
    uint32_t rop, infoAt, infoSize, bitsAt, bitsSize;
    if (type == emf::kStretchDiBits) {
        if (!r.has(0, 80))
            return;
        dest = QRectF(r.i32(24), r.i32(28), r.i32(72), r.i32(76));
        source = QRectF(r.i32(32), r.i32(36), r.i32(40), r.i32(44));
        infoAt = r.u32(48), infoSize = r.u32(52), bitsAt = r.u32(56), bitsSize = r.u32(60);
        rop = r.u32(68);
    } else {
        if (!r.has(0, type == emf::kStretchBlt ? 108 : 100))
            return;
        dest = QRectF(r.i32(24), r.i32(28), r.i32(32), r.i32(36));
        rop = r.u32(40);
        // A plain blit has no source size of its own, so it takes the destination's and is drawn
        // unscaled; only the stretching record carries a separate size.
        source = QRectF(r.i32(44), r.i32(48), dest.width(), dest.height());
        if (type == emf::kStretchBlt)
            source.setSize(QSizeF(r.i32(100), r.i32(104)));
        infoAt = r.u32(84), infoSize = r.u32(88), bitsAt = r.u32(92), bitsSize = r.u32(96);
    }
    if (infoSize == 0) {
        // A blit without a source fills its rectangle: with the brush, black or white.
        const QColor fill = rop == 0x00000042 ? QColor(Qt::black) : QColor(Qt::white);
        if (rop == 0x00f00021)
            m_painter.fillRect(dest.normalized(), m_state.brush);
        else if (rop == 0x00000042 || rop == 0x00ff0062)
            m_painter.fillRect(dest.normalized(), fill);
        // Any other operation without a source draws nothing.
        return;
    }
    SECDib dib;
    if (!dib.loadFromDib(viewOf(r, infoAt, infoSize), viewOf(r, bitsAt, bitsSize)))
        return;
    // Both sides are divisors in the scale below.
    if (source.width() == 0 || source.height() == 0)
        return;
    // Source rows count from the bottom of a bottom-up DIB.
    const bool core = r.u32(infoAt) == 12;
    // The 12-byte core header has no signed height and is always bottom-up. In the longer headers
    // a negative height marks rows stored from the top.
    const bool bottomUp = core || r.i32(infoAt + 8) > 0;
    // In a picture 100 rows high, a source that starts at row 10 from the bottom and is 20 high
    // gets its top at row 70.
    if (bottomUp)
        source.moveTop(dib.image().height() - source.top() - source.height());
    m_painter.save();
    // The destination's size goes into the scale, not into a target rectangle, so a negative width
    // or height mirrors the picture about the destination's corner.
    m_painter.translate(dest.topLeft());
    m_painter.scale(dest.width() / source.width(), dest.height() / source.height());
    m_painter.drawImage(QRectF(QPointF(0, 0), source.size()), dib.image(), source);
    m_painter.restore();
}

// Runs one record. One that is too short for its type, or of a type not listed, is skipped without
// touching the state, so a damaged record does not end the playback.
void EmfPlayback::play(const SECByteView& r) {
    const uint32_t type = r.u32(0);
    // Every record below reads at most the fields its minimum size covers, or checks more.
    const auto needs = [&r](qint64 size) { return r.has(0, size); };
    switch (type) {
    case emf::kPolyBezier:
    case emf::kPolygon:
    case emf::kPolyline:
    case emf::kPolyBezierTo:
    case emf::kPolylineTo:
    case emf::kPolyBezier16:
    case emf::kPolygon16:
    case emf::kPolyline16:
    case emf::kPolyBezierTo16:
    case emf::kPolylineTo16:
        polyRecord(r, type);
        break;
    case emf::kPolyPolyline:
    case emf::kPolyPolygon:
        polyPolyRecord(r, false, type == emf::kPolyPolygon);
        break;
    case emf::kPolyPolyline16:
    case emf::kPolyPolygon16:
        polyPolyRecord(r, true, type == emf::kPolyPolygon16);
        break;
    case emf::kSetWindowExtEx:
    case emf::kSetViewportExtEx:
        // A zero extent is refused because pageToDevice() divides by the window's.
        if (needs(16) && r.i32(8) != 0 && r.i32(12) != 0) {
            (type == emf::kSetWindowExtEx ? m_state.windowExt : m_state.viewportExt) =
                QSizeF(r.i32(8), r.i32(12));
            applyTransform();
        }
        break;
    case emf::kSetWindowOrgEx:
    case emf::kSetViewportOrgEx:
        if (needs(16)) {
            (type == emf::kSetWindowOrgEx ? m_state.windowOrg : m_state.viewportOrg) =
                pointAt(r, 8);
            applyTransform();
        }
        break;
    case emf::kSetMapMode:
        if (needs(12) && r.u32(8) >= emf::kText && r.u32(8) <= emf::kAnisotropic) {
            m_state.mapMode = int(r.u32(8));
            applyTransform();
        }
        break;
    case emf::kSetBkMode:
        if (needs(12))
            m_state.bkOpaque = r.u32(8) == 2;
        break;
    case emf::kSetPolyFillMode:
        if (needs(12))
            m_state.fillRule = r.u32(8) == 2 ? Qt::WindingFill : Qt::OddEvenFill;
        break;
    case emf::kSetTextAlign:
        if (needs(12))
            m_state.textAlign = int(r.u32(8));
        break;
    case emf::kSetTextColor:
    case emf::kSetBkColor:
        if (needs(12))
            (type == emf::kSetTextColor ? m_state.textColor : m_state.bkColor) = colour(r.u32(8));
        break;
    case emf::kMoveToEx:
        if (needs(16)) {
            // Inside a path the move also starts a new figure there, so the lines that follow do
            // not join the previous one.
            m_state.position = pointAt(r, 8);
            if (m_inPath)
                m_path.moveTo(m_state.position);
        }
        break;
    case emf::kLineTo:
        if (needs(16)) {
            const QPointF to = pointAt(r, 8);
            if (m_inPath) {
                // The first line of a path starts at the current position, which may have been set
                // before the path was begun; without this it would start at the origin.
                if (m_path.elementCount() == 0)
                    m_path.moveTo(m_state.position);
                m_path.lineTo(to);
            } else {
                m_painter.setPen(m_state.pen);
                m_painter.drawLine(m_state.position, to);
            }
            m_state.position = to;
        }
        break;
    case emf::kSaveDc:
        // The painter's own save keeps the clip, which the records only ever narrow.
        if (m_saved.size() < kMaxSavedStates) {
            // Both stacks grow together or not at all. Past the limit neither does; a painter save
            // without its entry in m_saved would never be undone.
            m_saved.push_back(m_state);
            m_painter.save();
        }
        break;
    case emf::kRestoreDc: {
        if (!needs(12))
            break;
        // With three states saved, -1 gives keep 2 and undoes one save, while 1 gives keep 0 and
        // undoes all three. Levels that name no saved state are ignored.
        const int32_t level = r.i32(8);
        // Negative: that many states back; positive: the state saved at that depth.
        const qint64 keep = level < 0 ? qint64(m_saved.size()) + level : qint64(level) - 1;
        if (level == 0 || keep < 0 || keep >= qint64(m_saved.size()))
            break;
        // Copied before the resize below destroys the entry.
        m_state = m_saved[size_t(keep)];
        for (size_t n = m_saved.size(); n > size_t(keep); --n)
            m_painter.restore();
        m_saved.resize(size_t(keep));
        applyTransform();
        break;
    }
    case emf::kExcludeClipRect:
    case emf::kIntersectClipRect:
        if (needs(24)) {
            const QRectF box = boxAt(r, 8);
            if (type == emf::kIntersectClipRect) {
                m_painter.setClipRect(box, Qt::IntersectClip);
            } else {
                // Everything but the box: a rectangle far larger than any picture, minus it.
                QPainterPath outside;
                // The two nested rectangles rely on QPainterPath's default odd-even rule: the area
                // inside both counts twice and so falls outside the clip.
                outside.addRect(box.adjusted(-kClipReach, -kClipReach, kClipReach, kClipReach));
                outside.addRect(box);
                m_painter.setClipPath(outside, Qt::IntersectClip);
            }
        }
        break;
    case emf::kSetWorldTransform:
    case emf::kModifyWorldTransform: {
        if (!needs(type == emf::kSetWorldTransform ? 32 : 36))
            break;
        const float m[6] = {floatAt(r, 8),  floatAt(r, 12), floatAt(r, 16),
                            floatAt(r, 20), floatAt(r, 24), floatAt(r, 28)};
        // A single infinity or NaN would spoil every coordinate from here on, so the record is
        // dropped and the previous transform stays.
        for (float v : m)
            if (!std::isfinite(v))
                return;
        const QTransform x(m[0], m[1], m[2], m[3], m[4], m[5]);
        // Mode 1 resets, 2 applies the new matrix before the present one, 3 after it, and 4
        // replaces it. With a present scale of 2 and a new shift of 10, the point 0 goes to 20 in
        // mode 2 and to 10 in mode 3. Other modes change nothing.
        const uint32_t mode = type == emf::kSetWorldTransform ? 4 : r.u32(32);
        if (mode == 1)
            m_state.world = QTransform();
        else if (mode == 2)
            m_state.world = x * m_state.world;
        else if (mode == 3)
            m_state.world = m_state.world * x;
        else if (mode == 4)
            m_state.world = x;
        applyTransform();
        break;
    }
    case emf::kSelectObject:
        if (needs(12))
            selectObject(r.u32(8));
        break;
    case emf::kDeleteObject:
        if (needs(12))
            createObject(r.u32(8), std::monostate());
        break;
    case emf::kCreatePen:
        if (needs(28))
            createObject(r.u32(8), penOf(r.u32(12), r.i32(16), r.u32(24)));
        break;
    case emf::kExtCreatePen:
        if (needs(52)) {
            const uint32_t style = r.u32(28);
            // Cosmetic pens are one device pixel wide whatever their width says.
            const bool geometric = (style & 0x000f0000) == 0x00010000;
            QPen pen = penOf(style, geometric ? double(r.u32(32)) : 0.0, r.u32(40));
            // A null brush style hides the pen even when its line style is visible.
            if (r.u32(36) == 1) // BS_NULL
                pen.setStyle(Qt::NoPen);
            createObject(r.u32(8), pen);
        }
        break;
    case emf::kCreateBrushIndirect:
        if (needs(24)) {
            const uint32_t style = r.u32(12);
            QBrush brush(colour(r.u32(16)));
            if (style == 1) {
                brush = QBrush(Qt::NoBrush);
            } else if (style == 2) {
                static constexpr Qt::BrushStyle hatches[] = {
                    Qt::HorPattern,   Qt::VerPattern,   Qt::FDiagPattern,
                    Qt::BDiagPattern, Qt::CrossPattern, Qt::DiagCrossPattern};
                // A hatch number above 5 falls back to the last pattern, which keeps the index
                // inside the table.
                brush.setStyle(hatches[std::min<uint32_t>(r.u32(20), 5)]);
            }
            createObject(r.u32(8), brush);
        }
        break;
    case emf::kCreateDibPatternBrushPt:
        if (needs(32)) {
            SECDib dib;
            // When the bitmap cannot be decoded the slot keeps its old content.
            if (dib.loadFromDib(viewOf(r, r.u32(16), r.u32(20)), viewOf(r, r.u32(24), r.u32(28))))
                createObject(r.u32(8), QBrush(dib.image()));
        }
        break;
    case emf::kExtCreateFontIndirectW:
        if (needs(104)) {
            Font font;
            font.height = r.i32(12);
            font.escapement = r.i32(20);
            font.weight = std::clamp(r.i32(28), 0, 1000);
            font.italic = r.u8(32) != 0;
            font.underline = r.u8(33) != 0;
            font.strikeOut = r.u8(34) != 0;
            // The name is at most 32 UTF-16 units and may fill the field without a closing zero.
            // The last unit ends at byte 40 + 64 = 104, the size checked above.
            for (int i = 0; i < 32 && r.u16(40 + 2 * i) != 0; ++i)
                font.face.append(QChar(r.u16(40 + 2 * i)));
            createObject(r.u32(8), font);
        }
        break;
    case emf::kRectangle:
    case emf::kEllipse:
    case emf::kRoundRect:
        if (needs(type == emf::kRoundRect ? 32 : 24)) {
            QPainterPath path;
            const QRectF box = boxAt(r, 8);
            // The record gives the full width and height of the corner ellipse, while Qt wants
            // radii: a corner of 20 by 10 becomes 10 and 5.
            if (type == emf::kRectangle)
                path.addRect(box);
            else if (type == emf::kEllipse)
                path.addEllipse(box);
            else
                path.addRoundedRect(box, std::abs(r.i32(24)) / 2.0, std::abs(r.i32(28)) / 2.0);
            shape(path, true);
        }
        break;
    case emf::kArc:
    case emf::kChord:
    case emf::kPie:
        if (needs(40))
            arc(r, type);
        break;
    case emf::kBeginPath:
        m_inPath = true;
        // Beginning a path throws away an earlier one that was finished but never painted.
        m_path = QPainterPath();
        break;
    case emf::kEndPath:
        // Only collecting stops; m_path is kept for the fill or stroke record that follows.
        m_inPath = false;
        break;
    case emf::kAbortPath:
        m_inPath = false;
        m_path = QPainterPath();
        break;
    case emf::kCloseFigure:
        if (m_inPath)
            m_path.closeSubpath();
        break;
    case emf::kFillPath:
    case emf::kStrokeAndFillPath:
    case emf::kStrokePath:
        // Works only on a finished path. The fill rule, pen and brush are those in force now, not
        // those from when the figures were recorded.
        if (!m_inPath) {
            m_path.setFillRule(m_state.fillRule);
            m_painter.setPen(type == emf::kFillPath ? QPen(Qt::NoPen) : m_state.pen);
            m_painter.setBrush(type == emf::kStrokePath ? QBrush(Qt::NoBrush) : m_state.brush);
            m_painter.drawPath(m_path);
            // Painting uses the path up, so a second fill or stroke record without a new path has
            // nothing to draw.
            m_path = QPainterPath();
        }
        break;
    case emf::kExtTextOutA:
    case emf::kExtTextOutW:
        text(r, type == emf::kExtTextOutW);
        break;
    case emf::kBitBlt:
    case emf::kStretchBlt:
    case emf::kStretchDiBits:
        image(r, type);
        break;
    default:
        break;
    }
}
