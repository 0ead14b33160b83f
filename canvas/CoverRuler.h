// CCoverRuler: a ruler along the top or the left of the cover page view, in the unit the
// designer measures in (the locale's until the view is told otherwise). It follows the viewport's
// zoom and scroll, marks where the pointer is, and shades the extent of the selection. It only
// reads the viewport and the controller; the view places it beside the page and tells it
// when the pointer or the selection moved.
#pragma once

#include "model/LengthUnit.h"

#include <QWidget>
#include <optional>
#include <utility>
#include <vector>

class CODController;
class CODViewport;

// One tick: its position in the ruler's pixels (along its length), its height class
// (0 the unit, 1 the half, 2 the smaller steps) and, on units, the number written there.
struct CCoverRulerMark {
    int position;
    int level;
    QString label;
};

class CCoverRuler : public QWidget {
    Q_OBJECT
public:
    static constexpr int kThickness = 20; // pixels across

    CCoverRuler(Qt::Orientation orientation, CODViewport* viewport, QWidget* parent = nullptr);

    Qt::Orientation orientation() const { return m_orientation; }
    LengthUnit unit() const { return m_unit; }
    void setUnit(LengthUnit unit);

    // The ticks across the ruler's length at the viewport's zoom and scroll. Steps finer
    // than 4 pixels are left out.
    std::vector<CCoverRulerMark> marks() const;

    // The pointer's place in window pixels along the ruler, or nothing off the page view.
    void setPointer(std::optional<int> position);
    std::optional<int> pointer() const { return m_pointer; }
    // Where a mark's number is written, in the ruler's pixels: upright beside its tick, or
    // on the vertical ruler, when it is wider than the ruler's free half (three digits of
    // millimetres), turned to run down the ruler from its tick.
    QRect labelBox(const CCoverRulerMark& mark) const;
    QFont labelFont() const;
    // The selection's extent along the ruler in window pixels (start, end), or nothing.
    std::optional<std::pair<int, int>> selectionExtent() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // The window pixel along the ruler of a logical coordinate on its axis.
    double toWindow(double logical) const;

    Qt::Orientation m_orientation;
    CODViewport* m_viewport;
    LengthUnit m_unit;
    std::optional<int> m_pointer;
};
