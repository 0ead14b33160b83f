/*
 * Builds the page picture by laying a stretched background down and combining the placed images
 * over it with AND. Since AND cannot be undone, taking an image away means painting its area again
 * from the background and the other placements. The m_composed flag tells whether the page bitmap
 * matches the background and placements: while it is clear, additions are only recorded, and
 * Compose() brings the page up to date. Prepare() must have run on a placement before its
 * stretched copy or SizedRect() is used.
 */
#include "model/render/PageSurface.h"

#include <cstring>

namespace {

// Copies the pixels of area from source to target, both of the same size.
void copyArea(CMonoBitmap& target, const CMonoBitmap& source, const QRect& area) {
    // Whole bytes are copied where possible and the two end bytes are masked. For x = 5 and width
    // 6, pixels 5 to 10, first is 0, last is 1, head is 0x07 and tail is 0xe0. The area must be
    // non-empty and lie inside both bitmaps.
    const int first = area.left() >> 3;
    const int last = (area.x() + area.width() - 1) >> 3;
    const uchar head = uchar(0xff >> (area.left() & 7));
    const uchar tail = uchar(0xff << (7 - ((area.x() + area.width() - 1) & 7)));
    for (int y = area.top(); y < area.y() + area.height(); ++y) {
        const uchar* from = source.scanLine(y);
        uchar* to = target.scanLine(y);
        // Both ends fall in one byte, so the masks are combined: pixels 2 to 4 give 0x3f & 0xf8 =
        // 0x38.
        if (first == last) {
            const uchar mask = head & tail;
            to[first] = uchar((to[first] & ~mask) | (from[first] & mask));
            continue;
        }
        to[first] = uchar((to[first] & ~head) | (from[first] & head));
        std::memcpy(to + first + 1, from + first + 1, std::size_t(last - first - 1));
        to[last] = uchar((to[last] & ~tail) | (from[last] & tail));
    }
}

} // namespace

// Assigns into the existing bitmap object instead of replacing the pointer, so holders of
// PageRef() go on seeing the current page.
void CPageSurface::Create(int width, int height) {
    *m_page = CMonoBitmap(width, height);
    m_background.reset();
    m_sizedBackground = CMonoBitmap();
    m_backgroundSized = false;
    m_placements.clear();
    m_composed = true;
}

void CPageSurface::Resize(int width, int height) {
    // The same size keeps the bitmap's buffer (a page opened after another).
    if (m_page->size() == QSize(width, height))
        m_page->fillWhite();
    else
        *m_page = CMonoBitmap(width, height);
    // Only the background depends on the page's size; the stretched copies in the placements
    // remain usable.
    m_backgroundSized = false;
    m_composed = false;
}

void CPageSurface::Reset() {
    m_background.reset();
    m_backgroundSized = false;
    m_placements.clear();
    m_page->fillWhite();
    m_composed = true;
}

void CPageSurface::SetBackground(CBitmapRef background) {
    m_background = std::move(background);
    m_backgroundSized = false;
    m_composed = false;
}

// Without a background the result may still be the previous picture, whose buffer is kept, so
// callers test m_background before using it.
const CMonoBitmap& CPageSurface::SizedBackground() {
    if (!m_background || m_backgroundSized)
        return m_sizedBackground;
    // The buffer of the background before is stretched into again where it fits.
    if (m_sizedBackground.size() == m_page->size())
        m_sizedBackground.assignScaled(*m_background);
    else
        m_sizedBackground = m_background->scaled(m_page->width(), m_page->height());
    m_backgroundSized = true;
    return m_sizedBackground;
}

const CMonoBitmap& CPageSurface::Compose() {
    const CMonoBitmap& background = SizedBackground();
    if (m_background && !background.isNull())
        m_page->assign(background);
    else
        m_page->fillWhite();
    for (Placement& placement : m_placements)
        Stamp(placement);
    m_composed = true;
    return *m_page;
}

void CPageSurface::Prepare(Placement& placement) {
    const QRect& rect = placement.rect;
    // The lead moves the left edge back to a multiple of 8: a rectangle at x = 13 and 20 wide has
    // lead 5, and its copy is 25 wide and lies at x = 8.
    const int lead = rect.x() & 7;
    if (rect.isEmpty()) {
        placement.sized = CMonoBitmap();
        return;
    }
    const QSize size(lead + rect.width(), rect.height());
    // The stored lead is still the old one here, so subtracting it gives the width the copy was
    // stretched to. It is therefore updated only at the end.
    if (placement.sized.isNull() || placement.sized.height() != rect.height() ||
        placement.sized.width() - placement.lead != rect.width()) {
        placement.sized = CMonoBitmap(size);
        placement.sized.stretchAnd(*placement.bitmap, QRect(QPoint(lead, 0), rect.size()));
    } else if (placement.lead != lead) {
        // Same size at another bit offset: the pixels are shifted instead of stretched again.
        // Going from x = 13 to x = 18 changes the lead from 5 to 2, a shift of -3 that drops only
        // white lead pixels.
        CMonoBitmap moved(size);
        moved.andStamp(placement.sized, QPoint(lead - placement.lead, 0));
        placement.sized = std::move(moved);
    }
    placement.lead = lead;
}

QRect CPageSurface::SizedRect(const Placement& placement) {
    return {placement.rect.topLeft() - QPoint(placement.lead, 0), placement.sized.size()};
}

void CPageSurface::Stamp(Placement& placement) {
    Prepare(placement);
    if (!placement.sized.isNull())
        m_page->andStamp(placement.sized, SizedRect(placement).topLeft());
}

void CPageSurface::AddPlacement(CBitmapRef bitmap, const QRect& rect) {
    if (!bitmap)
        return;
    m_placements.push_back({std::move(bitmap), rect, CMonoBitmap(), 0});
    if (m_composed)
        Stamp(m_placements.back());
}

// Finds the first match, so when one bitmap is placed twice the later placement cannot be reached
// by moving. The pointer lasts only until m_placements is next changed.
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
            // The image's black pixels stay on the page until Compose() runs.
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
    const QRect old = placement->rect;
    placement->rect = rect;
    // With the page out of date there is nothing sound to patch, so a move composes it completely,
    // the new rectangle included.
    if (!m_composed) {
        Compose();
        return;
    }
    // The old area is cleared before the new stamp, as the two may overlap and the reverse order
    // would wipe part of the moved image. It is skipped in the repaint because its rectangle is
    // already the new one and Stamp() draws it whole.
    Repaint(old, placement);
    Stamp(*placement);
}

void CPageSurface::ClearPlacements() {
    m_placements.clear();
    Compose();
}

void CPageSurface::Repaint(const QRect& area, const Placement* skip) {
    // Clipping to the page keeps copyArea() within its bounds when an image hangs over the edge.
    const QRect clip = area.intersected(m_page->rect());
    if (clip.isEmpty())
        return;
    const CMonoBitmap& background = SizedBackground();
    if (m_background && !background.isNull())
        copyArea(*m_page, background, clip);
    else
        m_page->fillRect(clip, false);
    for (Placement& placement : m_placements) {
        if (&placement == skip || !placement.rect.intersects(clip))
            continue;
        Prepare(placement);
        // The copy already has the target's size, so nothing is scaled; the clip keeps the drawing
        // inside the cleared area.
        m_page->stretchAnd(placement.sized, SizedRect(placement), clip);
    }
}
