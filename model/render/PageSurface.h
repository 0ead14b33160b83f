// CPageSurface: the black-and-white picture of the whole cover page. The background
// image is stretched over the page and every placed image is stamped into its rectangle,
// all with AND, so black wins wherever two images overlap and white never covers
// anything. The page component shows the composed bitmap beneath all other components.
//
// Placements are known by their bitmap: the surface shares the bitmap the image
// component holds, and the pointer identifies the placement. The surface is owned by the
// cover page model (CTarnCoverModel), which keeps it in step with the image components;
// the bitmaps of placements belong to those components.
//
// Cost: adding to a composed surface stamps only the new image; moving or resizing one
// repaints only its old rectangle and stamps its new one; background changes, removals
// and a clear compose the whole page again. Stretching is the slow part, so each picture
// is stretched to its rectangle once and kept (the background at the page's size), laid
// on the page's byte boundaries; a composition then costs one copy of the page and an
// AND of whole bytes of each image into its place.
#pragma once

#include "kit/imaging/MonoBitmap.h"

#include <QRect>
#include <memory>
#include <vector>

using CBitmapRef = std::shared_ptr<const CMonoBitmap>;

class CPageSurface {
public:
    struct Placement {
        CBitmapRef bitmap;
        QRect rect; // where it sits on the page; the source size is the bitmap's own
        // The bitmap stretched to rect's size, made when first stamped, and laid `lead`
        // (rect.x() & 7) white pixels into its first byte, so that it meets the page on
        // whole bytes and stamping needs no shifting.
        CMonoBitmap sized;
        int lead = 0;
    };

    CPageSurface() = default;
    // A copy would share the page bitmap that the page component shows.
    CPageSurface(const CPageSurface&) = delete;
    CPageSurface& operator=(const CPageSurface&) = delete;

    // A white page of this size, no background, no placements.
    void Create(int width, int height);
    // A new white page bitmap of this size; background and placements are kept and the
    // surface must be composed again.
    void Resize(int width, int height);
    // Drops the background and every placement; the page becomes white.
    void Reset();

    int Width() const { return m_page->width(); }
    int Height() const { return m_page->height(); }

    // Null removes the background. The surface is then not composed.
    void SetBackground(CBitmapRef background);
    const CBitmapRef& Background() const { return m_background; }

    // The page after filling it white, stretching the background over it and stamping
    // every placement in order.
    const CMonoBitmap& Compose();
    const CMonoBitmap& Page() const { return *m_page; }
    // The page bitmap itself, shared with whoever shows it: it stays the same object for
    // the surface's life and changes in place, so the page component never copies it.
    CBitmapRef PageRef() const { return m_page; }
    bool IsComposed() const { return m_composed; }
    // The page is to be composed again: placements added until Compose() are stamped only
    // then, once (as when a page is read, its background perhaps after its images).
    void MarkUncomposed() { m_composed = false; }

    // A composed surface stamps only the new image; one that is not composed is left so
    // until Compose(), which then stamps every image once (as when a page is read).
    void AddPlacement(CBitmapRef bitmap, const QRect& rect);
    // Removes the first placement of that bitmap; false when there is none. The caller
    // composes again.
    bool RemovePlacement(const CMonoBitmap* bitmap);
    // Nothing happens when the rectangle is unchanged (or there is no such placement).
    void MovePlacement(const CMonoBitmap* bitmap, int x, int y);
    void MoveAndSizePlacement(const CMonoBitmap* bitmap, const QRect& rect);
    void ClearPlacements();

    const std::vector<Placement>& Placements() const { return m_placements; }

private:
    Placement* Find(const CMonoBitmap* bitmap);
    // Paints area again from the background and from every placement but skip.
    void Repaint(const QRect& area, const Placement* skip);
    void Stamp(Placement& placement);
    // Makes placement.sized fit its rectangle: stretched again after a resize, moved
    // inside its first byte after a move that changed the lead.
    static void Prepare(Placement& placement);
    // Where placement.sized lies on the page.
    static QRect SizedRect(const Placement& placement);
    // The background stretched to the page (null without a background).
    const CMonoBitmap& SizedBackground();

    std::shared_ptr<CMonoBitmap> m_page = std::make_shared<CMonoBitmap>();
    CBitmapRef m_background;
    CMonoBitmap m_sizedBackground;  // kept for the next background of the same size
    bool m_backgroundSized = false; // m_sizedBackground is m_background at the page's size
    std::vector<Placement> m_placements;
    bool m_composed = false;
};
