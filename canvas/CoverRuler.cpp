#include "canvas/CoverRuler.h"

#include "kit/ODComponent.h"
#include "kit/ODController.h"
#include "kit/ODViewport.h"

#include <QLocale>
#include <QPainter>
#include <cmath>

namespace {

constexpr int kFinestStep = 4;     // pixels: finer ticks would run together
constexpr int kLabelSpacing = 30;  // pixels between two numbers at least
constexpr int kLabelPixels = 9;    // the numbers' font size
constexpr int kUprightHeight = 12; // an upright number's box on the vertical ruler

// The length of one numbered unit in logical units and its subdivisions, coarse to fine.
// Millimetres are numbered by the centimetre (10, 20 ...), with the centimetre's ticks.
struct UnitSteps {
    double length;
    int half;       // the unit's divisions for the level-1 ticks
    int fine[2];    // the finer divisions for level 2, tried in order
    int numberStep; // what one unit adds to the number written
};

UnitSteps stepsOf(LengthUnit unit, double unitsPerInch) {
    switch (unit) {
    case LengthUnit::Centimetre:
        return {unitsPerInch / 2.54, 2, {10, 0}, 1};
    case LengthUnit::Millimetre:
        return {unitsPerInch / 2.54, 2, {10, 0}, 10};
    case LengthUnit::Inch:
        break;
    }
    return {unitsPerInch, 2, {8, 4}, 1};
}

} // namespace

CCoverRuler::CCoverRuler(Qt::Orientation orientation, CODViewport* viewport, QWidget* parent)
    : QWidget(parent), m_orientation(orientation), m_viewport(viewport),
      m_unit(coverLengthUnitForLocale(QLocale())) {
    setObjectName(orientation == Qt::Horizontal ? QStringLiteral("HorizontalRuler")
                                                : QStringLiteral("VerticalRuler"));
    setAttribute(Qt::WA_OpaquePaintEvent);
    connect(viewport, &CODViewport::magnificationChanged, this, qOverload<>(&QWidget::update));
    connect(viewport, &CODViewport::scrollPositionChanged, this, qOverload<>(&QWidget::update));
}

void CCoverRuler::setUnit(LengthUnit unit) {
    m_unit = unit;
    update();
}

QSize CCoverRuler::sizeHint() const {
    return m_orientation == Qt::Horizontal ? QSize(100, kThickness) : QSize(kThickness, 100);
}

double CCoverRuler::toWindow(double logical) const {
    if (m_orientation == Qt::Horizontal)
        return m_viewport->logicalToWindowF(QPointF(logical, 0)).x();
    return m_viewport->logicalToWindowF(QPointF(0, logical)).y();
}

std::vector<CCoverRulerMark> CCoverRuler::marks() const {
    const QSizeF unitsPerInch = m_viewport->logicalUnitsPerInch();
    const UnitSteps steps = stepsOf(
        m_unit, m_orientation == Qt::Horizontal ? unitsPerInch.width() : unitsPerInch.height());
    const double origin = toWindow(0);
    const double perUnit = toWindow(steps.length) - origin; // pixels per inch or cm
    std::vector<CCoverRulerMark> out;
    if (perUnit <= 0)
        return out;
    // Units too close together for a number each are numbered every 2nd, 5th, 10th ...
    int every = 1;
    for (const int n : {1, 2, 5, 10, 20, 50}) {
        every = n;
        if (perUnit * n >= kLabelSpacing)
            break;
    }
    int divisions = 1;
    if (perUnit / steps.half >= kFinestStep)
        divisions = steps.half;
    for (const int fine : steps.fine)
        if (fine > 0 && perUnit / fine >= kFinestStep) {
            divisions = fine;
            break;
        }
    const double step = perUnit / divisions;
    const int length = m_orientation == Qt::Horizontal ? width() : height();
    const long first = long(std::floor(-origin / step));
    const long last = long(std::ceil((length - origin) / step));
    for (long i = first; i <= last; ++i) {
        const int position = int(std::lround(origin + double(i) * step));
        if (position < 0 || position >= length)
            continue;
        const bool onUnit = i % divisions == 0;
        const long unitNumber = i / divisions;
        if (onUnit && unitNumber % every == 0) {
            out.push_back({position, 0, QString::number(unitNumber * steps.numberStep)});
        } else if (onUnit || (divisions % steps.half == 0 && i % (divisions / steps.half) == 0)) {
            out.push_back({position, 1, QString()});
        } else {
            out.push_back({position, 2, QString()});
        }
    }
    return out;
}

void CCoverRuler::setPointer(std::optional<int> position) {
    if (position == m_pointer)
        return;
    m_pointer = position;
    update();
}

std::optional<std::pair<int, int>> CCoverRuler::selectionExtent() const {
    const CODController* controller = m_viewport->controller();
    if (!controller || controller->selection().empty())
        return std::nullopt;
    // A null rectangle united with another gives that other one, so the first component needs no
    // special case.
    QRect all;
    for (const CODComponent* component : controller->selection())
        all = all.united(component->bounds());
    const bool horizontal = m_orientation == Qt::Horizontal;
    const int from = horizontal ? all.x() : all.y();
    const int to = horizontal ? odRight(all) : odBottom(all);
    return std::pair(int(std::lround(toWindow(from))), int(std::lround(toWindow(to))));
}

QFont CCoverRuler::labelFont() const {
    QFont small = font();
    small.setPixelSize(kLabelPixels);
    return small;
}

QRect CCoverRuler::labelBox(const CCoverRulerMark& mark) const {
    const int across = kThickness;
    const int advance = QFontMetrics(labelFont()).horizontalAdvance(mark.label);
    if (m_orientation == Qt::Horizontal)
        return QRect(mark.position + 2, 1, qMax(40, advance), across / 2);
    const int free = across / 2 + 2; // left of the unit ticks
    if (advance <= free)
        return QRect(1, mark.position + 1, free, kUprightHeight);
    return QRect(1, mark.position + 2, free, advance);
}

void CCoverRuler::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().window());
    const bool horizontal = m_orientation == Qt::Horizontal;
    const int across = kThickness;
    const int length = horizontal ? width() : height();
    // Drawn as a horizontal ruler; a vertical one swaps the axes, so its ticks stand on
    // its right edge, next to the page, as the horizontal one's stand on its bottom edge.
    const QTransform along = horizontal ? QTransform() : QTransform(0, 1, 1, 0, 0, 0);
    painter.setTransform(along);
    if (const auto extent = selectionExtent()) {
        QColor shade = palette().highlight().color();
        shade.setAlpha(90);
        painter.fillRect(QRect(extent->first, 0, extent->second - extent->first, across), shade);
    }
    painter.setPen(palette().windowText().color());
    const int heights[] = {across / 2, across / 3, across / 5};
    const std::vector<CCoverRulerMark> ticks = marks();
    for (const CCoverRulerMark& mark : ticks)
        painter.drawLine(mark.position, across - heights[mark.level], mark.position, across);
    painter.drawLine(0, across - 1, length, across - 1);
    if (m_pointer) {
        painter.setPen(QPen(palette().highlight().color(), 1));
        painter.drawLine(*m_pointer, 0, *m_pointer, across);
    }
    // The numbers upright, beside their ticks.
    painter.resetTransform();
    painter.setPen(palette().windowText().color());
    painter.setFont(labelFont());
    for (const CCoverRulerMark& mark : ticks) {
        if (mark.label.isEmpty())
            continue;
        const QRect box = labelBox(mark);
        if (horizontal || box.height() == kUprightHeight) {
            painter.drawText(box, Qt::AlignLeft | Qt::AlignTop, mark.label);
            continue;
        }
        // Turned a quarter clockwise: the text's top faces the ticks, its start the tick.
        painter.save();
        painter.translate(box.right() + 1, box.top());
        painter.rotate(90);
        painter.drawText(QRect(0, 0, box.height(), box.width()), Qt::AlignLeft | Qt::AlignTop,
                         mark.label);
        painter.restore();
    }
}
