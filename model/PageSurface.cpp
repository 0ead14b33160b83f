/*
 * Keeps a page bitmap composed of a background and a list of placed bitmaps. m_composed records
 * whether the page bitmap matches that list: some changes only clear it, and Compose() rebuilds
 * everything. While it is set, adding or moving a placement touches only the affected area.
 * Placements are identified by the address of their bitmap, not by its contents.
 */
#include "model/PageSurface.h"

void CPageSurface::Create(int width, int height) {
    *m_page = CMonoBitmap(width, height);
    m_background.reset();
    m_placements.clear();
    m_composed = true;
}

// Background and placements are kept, but the fresh bitmap shows none of them until the next
// Compose().
void CPageSurface::Resize(int width, int height) {
    *m_page = CMonoBitmap(width, height);
    m_composed = false;
}

void CPageSurface::Reset() {
    m_background.reset();
    m_placements.clear();
    m_page->fillWhite();
    m_composed = true;
}

void CPageSurface::SetBackground(CBitmapRef background) {
    m_background = std::move(background);
    m_composed = false;
}

const CMonoBitmap& CPageSurface::Compose() {
    // stretchAnd() combines with what is already on the page, so old content has to be cleared
    // first or it would show through.
    m_page->fillWhite();
    if (m_background)
        m_page->stretchAnd(*m_background, m_page->rect());
    for (const Placement& placement : m_placements)
        m_page->stretchAnd(*placement.bitmap, placement.rect);
    m_composed = true;
    return *m_page;
}

void CPageSurface::AddPlacement(CBitmapRef bitmap, const QRect& rect) {
    if (!bitmap)
        return;
    m_placements.push_back({std::move(bitmap), rect});
    // On an up-to-date page the new bitmap can simply be combined in. Otherwise a full composition
    // is needed, which already includes it because it was appended first.
    if (m_composed)
        m_page->stretchAnd(*m_placements.back().bitmap, rect);
    else
        Compose();
}

// The result points into the vector, so adding or removing placements can invalidate it.
CPageSurface::Placement* CPageSurface::Find(const CMonoBitmap* bitmap) {
    for (Placement& placement : m_placements)
        if (placement.bitmap.get() == bitmap)
            return &placement;
    return nullptr;
}

bool CPageSurface::RemovePlacement(const CMonoBitmap* bitmap) {
    for (auto it = m_placements.begin(); it != m_placements.end(); ++it) {
        if (it->bitmap.get() == bitmap) {
            m_placements.erase(it);
            // The page bitmap still shows the removed image until the next composition.
            m_composed = false;
            return true;
        }
    }
    return false;
}

void CPageSurface::MovePlacement(const CMonoBitmap* bitmap, int x, int y) {
    if (const Placement* placement = Find(bitmap))
        MoveAndSizePlacement(bitmap, QRect(QPoint(x, y), placement->rect.size()));
}

void CPageSurface::MoveAndSizePlacement(const CMonoBitmap* bitmap, const QRect& rect) {
    Placement* placement = Find(bitmap);
    if (placement == nullptr || placement->rect == rect)
        return;
    // Copied before it is overwritten, since the area to clean up is the old one.
    const QRect old = placement->rect;
    placement->rect = rect;
    if (!m_composed) {
        Compose();
        return;
    }
    // The moved placement is skipped while its old area is rebuilt, then drawn once in full at its
    // new place, which may reach outside that area.
    Repaint(old, placement);
    m_page->stretchAnd(*placement->bitmap, rect);
}

void CPageSurface::ClearPlacements() {
    m_placements.clear();
    Compose();
}

void CPageSurface::Repaint(const QRect& area, const Placement* skip) {
    const QRect clip = area.intersected(m_page->rect());
    if (clip.isEmpty())
        return;
    m_page->fillRect(clip, false);
    // Background and placements are stretched to their full rectangles and merely clipped, so the
    // repaired part keeps the scale and alignment of its surroundings.
    if (m_background)
        m_page->stretchAnd(*m_background, m_page->rect(), clip);
    for (const Placement& placement : m_placements)
        if (&placement != skip && placement.rect.intersects(clip))
            m_page->stretchAnd(*placement.bitmap, placement.rect, clip);
}
