/*
 * Measures the selection once, in the constructor, and answers from those stored values
 * afterwards. Typed only computes a rectangle and may return one that is too small or off the
 * page; ProblemOf is the separate check for that.
 */
#include "model/ComponentGeometry.h"

#include "kit/ODComponent.h"
#include "kit/ODEditProperties.h"
#include "model/ImageBitmapProperty.h"

#include <algorithm>
#include <cmath>

CComponentGeometry::CComponentGeometry(const std::vector<CODComponent*>& selection,
                                       const QRect& page)
    : m_page(page) {
    for (const CODComponent* component : selection)
        m_extent = m_extent.isNull() ? component->bounds() : m_extent.united(component->bounds());
    // The test for an empty selection is needed because all_of is true for an empty range.
    m_canMove = !selection.empty() &&
                std::all_of(selection.begin(), selection.end(), [](const CODComponent* component) {
                    return component->allows(OD_EDIT_MOVE);
                });
    m_canSize = selection.size() == 1 && selection.front()->allows(OD_EDIT_SIZE);
    m_isPicture = selection.size() == 1 && selection.front()->hasIntValue(kPropAspectRatio);
}

QRect CComponentGeometry::Typed(const QRect& current, GeometryMeasure measure, int value,
                                bool keepAspect) const {
    QRect typed = current;
    // An empty extent has no proportions, and leaving it out also keeps follow from dividing by
    // zero.
    const bool proportional = keepAspect && m_isPicture && !m_extent.isEmpty();
    const auto follow = [](int side, int from, int to) {
        // With an extent of 300 by 200, a typed width of 100 gives a height of 66.67, rounded to
        // 67.
        return int(std::lround(double(side) * from / to));
    };
    switch (measure) {
    case GeometryMeasure::Left:
        typed.moveLeft(value);
        break;
    case GeometryMeasure::Top:
        typed.moveTop(value);
        break;
    case GeometryMeasure::Width:
        typed.setWidth(value);
        if (proportional)
            typed.setHeight(follow(value, m_extent.height(), m_extent.width()));
        break;
    case GeometryMeasure::Height:
        typed.setHeight(value);
        if (proportional)
            typed.setWidth(follow(value, m_extent.width(), m_extent.height()));
        break;
    }
    return typed;
}

GeometryProblem CComponentGeometry::ProblemOf(const QRect& rect) const {
    // Size is tested first, so a rectangle that is both too small and off the page reports
    // BelowSmallestSize. One that ends exactly on the page's edge passes.
    if (rect.width() < kSmallestComponentExtent || rect.height() < kSmallestComponentExtent)
        return GeometryProblem::BelowSmallestSize;
    if (rect.x() < m_page.x() || rect.y() < m_page.y() || odRight(rect) > odRight(m_page) ||
        odBottom(rect) > odBottom(m_page))
        return GeometryProblem::OutsidePage;
    return GeometryProblem::None;
}
