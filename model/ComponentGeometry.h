// CComponentGeometry: where the property sheet's selection lies and what typed measures
// make of it. The sheet shows the extent of the selected components; one component may
// be given a whole new rectangle, several only a new place, which they move to together.
// A typed rectangle must lie inside the page and be at least the smallest size, and a
// picture whose aspect ratio is locked keeps its proportions: its width and height follow
// each other, in the proportions it had when the sheet opened (so no rounding drifts).
#pragma once

#include <QRect>
#include <vector>

class CODComponent;

// One hundredth of an inch, the least extent a record keeps above zero.
inline constexpr int kSmallestComponentExtent = 2;

enum class GeometryMeasure { Left, Top, Width, Height };
enum class GeometryProblem { None, OutsidePage, BelowSmallestSize };

class CComponentGeometry {
public:
    CComponentGeometry(const std::vector<CODComponent*>& selection, const QRect& page);

    const QRect& Extent() const { return m_extent; }
    const QRect& Page() const { return m_page; }
    // Whether the selection may be placed (every component may be moved) and sized
    // (exactly one component, which may be sized).
    bool CanMove() const { return m_canMove; }
    bool CanSize() const { return m_canSize; }
    // Whether the selection is one picture with an aspect ratio lock.
    bool IsPicture() const { return m_isPicture; }

    // current with one measure typed; with keepAspect a picture's other side follows.
    QRect Typed(const QRect& current, GeometryMeasure measure, int value, bool keepAspect) const;
    GeometryProblem ProblemOf(const QRect& rect) const;

private:
    QRect m_extent;
    QRect m_page;
    bool m_canMove = false;
    bool m_canSize = false;
    bool m_isPicture = false;
};
