/*
 * Moves each component after the first so that one edge or centre line meets the first one's, and
 * keeps the offsets for undo. Both directions index the same component list, so entry i of the
 * offsets belongs to component i.
 */
#include "kit/ODAlignCommand.h"

#include "kit/ODComponent.h"

#include <QCoreApplication>

CODAlignCommand::CODAlignCommand(CODModel* model, std::vector<CODComponent*> components,
                                 ODAlignment alignment)
    : CODCommand(model), m_alignment(alignment) {
    setComponents(std::move(components));
}

QString CODAlignCommand::description() const {
    return QCoreApplication::translate("CODCommand", "Align");
}

namespace {
QPoint alignOffset(const QRect& anchor, const QRect& r, ODAlignment alignment) {
    switch (alignment) {
    case OD_ALIGN_TOP:
        return {0, anchor.y() - r.y()};
    case OD_ALIGN_MIDDLE:
        // Positions are doubled so that halving comes last and rounds once: anchor y 10, height 20
        // and r y 0, height 11 give (20 + 20 - 0 - 11) / 2 = 14.
        return {0, (2 * anchor.y() + anchor.height() - 2 * r.y() - r.height()) / 2};
    case OD_ALIGN_BOTTOM:
        return {0, odBottom(anchor) - odBottom(r)};
    case OD_ALIGN_LEFT:
        return {anchor.x() - r.x(), 0};
    case OD_ALIGN_CENTRE:
        return {(2 * anchor.x() + anchor.width() - 2 * r.x() - r.width()) / 2, 0};
    case OD_ALIGN_RIGHT:
        return {odRight(anchor) - odRight(r), 0};
    default:
        return {};
    }
}
} // namespace

bool CODAlignCommand::doExecute() {
    const auto& list = components();
    if (list.size() < 2 || m_alignment < OD_ALIGN_TOP || m_alignment > OD_ALIGN_RIGHT)
        return false;
    // Entry 0 stays zero, so undo leaves the anchor in place.
    m_offsets.assign(list.size(), QPoint());
    const QRect anchor = list.front()->bounds();
    for (size_t i = 1; i < list.size(); ++i) {
        m_offsets[i] = alignOffset(anchor, list[i]->bounds(), m_alignment);
        list[i]->moveBy(m_offsets[i].x(), m_offsets[i].y());
    }
    return true;
}

// Uses the stored offsets, since the aligned bounds no longer tell where the components were.
bool CODAlignCommand::doUnexecute() {
    const auto& list = components();
    for (size_t i = 0; i < list.size() && i < m_offsets.size(); ++i)
        list[i]->moveBy(-m_offsets[i].x(), -m_offsets[i].y());
    return true;
}
