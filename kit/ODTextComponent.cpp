/*
 * Splits a text into lines, measures them and paints them with one cached font. measuredSize() and
 * drawSelf() use the same height formula, so bounds fitted by remeasure() match what is painted.
 * The cached font is made on first use and marked stale when the font property changes.
 */
#include "kit/ODTextComponent.h"

#include "kit/ODFillProperties.h"
#include "kit/ODFontProperties.h"
#include "kit/ODLineProperties.h"

#include <QDataStream>
#include <QFontMetricsF>
#include <QPainter>
#include <cmath>

CODTextComponent::CODTextComponent() : m_text(QStringLiteral("Text")) {
    setProperty(CODFontProperties());
}

std::unique_ptr<CODComponent> CODTextComponent::clone() const {
    return std::unique_ptr<CODComponent>(new CODTextComponent(*this));
}

QStringList CODTextComponent::lines() const {
    QString t = m_text;
    // The pairs go first: if lone carriage returns were replaced before them, each CR LF would
    // turn into two line breaks.
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    // An empty text still gives one empty line, so the height below never drops under one line.
    return t.split(QLatin1Char('\n'));
}

void CODTextComponent::create(QPoint topLeft) {
    setOwnBounds(QRect(topLeft, bounds().size()));
    remeasure();
}

void CODTextComponent::remeasure() {
    const QSize s = measuredSize();
    setSize(s.width(), s.height());
}

QSize CODTextComponent::measuredSize() const {
    const QFontMetricsF fm(drawingFont());
    const QStringList all = lines();
    qreal width = 0;
    for (const QString& l : all)
        width = qMax(width, fm.horizontalAdvance(l));
    // Only the gaps between lines use the spacing: with height 12 and spacing 15, three lines need
    // 12 + 2 * 15 = 42.
    const qreal height = fm.height() + (all.size() - 1) * fm.lineSpacing();
    return QSize(int(std::ceil(width)), int(std::ceil(height)));
}

const QFont& CODTextComponent::drawingFont() const {
    if (!m_fontValid) {
        m_font = font().font();
        m_fontValid = true;
    }
    return m_font;
}

QRect CODTextComponent::paintExtent() const {
    // A third of the font's height, from the property alone (no font need be made).
    const int points = qBound(1, font().pointSize(), CODFontProperties::kMaxPointSize);
    // Multiplying before dividing keeps the integer precision: 36 points give 36 * 200 / 72 = 100,
    // then 100 / 3 + 1 = 34 units on each side.
    const int overhang = points * 200 / 72 / 3 + 1;
    return CODComponent::paintExtent().adjusted(-overhang, -1, overhang, 1);
}

void CODTextComponent::propertyChanged(int id) {
    if (id == OD_PROP_FONT)
        m_fontValid = false;
}

void CODTextComponent::drawSelf(QPainter& painter) const {
    const QRect r = bounds();
    if (auto* f = propertyAs<CODFillProperties>(OD_PROP_FILL); f && !f->isTransparent())
        painter.fillRect(r, f->color());
    if (auto* l = propertyAs<CODLineProperties>(OD_PROP_LINE); l && l->hasOutline()) {
        painter.setPen(l->pen());
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(r);
    }
    const QFont& f = drawingFont();
    const QFontMetricsF fm(f);
    const QStringList all = lines();
    const qreal textHeight = fm.height() + (all.size() - 1) * fm.lineSpacing();
    const int hAlign = intValue(OD_PROP_HORZ_ALIGNMENT, OD_ALIGN_NEAR);
    const int vAlign = intValue(OD_PROP_VERT_ALIGNMENT, OD_ALIGN_NEAR);
    qreal y = r.y();
    if (vAlign == OD_ALIGN_CENTER)
        y += (r.height() - textHeight) / 2;
    else if (vAlign == OD_ALIGN_FAR)
        y += r.height() - textHeight;
    painter.setFont(f);
    painter.setPen(font().color());
    for (const QString& l : all) {
        qreal x = r.x();
        if (hAlign != OD_ALIGN_NEAR) {
            const qreal w = fm.horizontalAdvance(l);
            x += hAlign == OD_ALIGN_CENTER ? (r.width() - w) / 2 : r.width() - w;
        }
        // drawText() takes the baseline, which lies one ascent below the top of the line.
        painter.drawText(QPointF(x, y + fm.ascent()), l);
        y += fm.lineSpacing();
    }
}

void CODTextComponent::write(QDataStream& out) const {
    CODComponent::write(out);
    out << m_text;
}

bool CODTextComponent::read(QDataStream& in) {
    // The base part comes first in the stream, as write() put it there. A false result can leave
    // the component partly read.
    if (!CODComponent::read(in))
        return false;
    in >> m_text;
    return in.status() == QDataStream::Ok;
}
