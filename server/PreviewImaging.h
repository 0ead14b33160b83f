// Server-side imaging of a cover page for the designer's preview: the cover page of an
// obj-reqimg drawn with the values its envelope carries, each in its field's box, font and
// justification (the date, and the fields the envelope leaves out, get the server's own
// texts), as a bilevel TIFF at 200 dpi that stays in memory until it is sent.
#pragma once

#include "server/StoredImageCheck.h"

#include <string>

struct obj_t;

// Renders the request's cover page into the bytes of a TIFF file; false with error set
// when the request holds no cover page or the page cannot be imaged. The cover page's
// images must be files received into scratchDir that a stored page could hold, each named
// once, within limits.
bool renderPreviewImage(const obj_t* request, const std::string& scratchDir,
                        const PageImageLimits& limits, std::string& tiff, std::string& error);
