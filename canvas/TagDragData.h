// The data a tag dragged from the tag list bar carries onto the canvas: the tag's field,
// centred on the transfer's origin (0, 0), preceded by a text label holding its name when
// the user attaches labels to new fields. Written in the kit's transfer format, so that
// the canvas's drop inserts it as it inserts any transferred components.
#pragma once

#include "model/render/CoverFont.h"

#include <memory>
#include <vector>

class CODComponent;
class QMimeData;
struct CTagEntry;

// The user's settings a dragged tag takes.
struct CTagDragSettings {
    CCoverFont font;
    bool prependLabel = false; // TagPlacement 1
    int textWidthTenths = 10;  // the label's length in tenths of an inch; below 1 the field's width
};

// The label (when asked for) and the field, in transfer order; empty when the field
// template is missing.
std::vector<std::unique_ptr<CODComponent>> tagDragComponents(const CTagEntry& entry,
                                                             const CTagDragSettings& settings);
// Null when nothing could be built.
QMimeData* newTagDragData(const CTagEntry& entry, const CTagDragSettings& settings);
