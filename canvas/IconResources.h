// The designer's bundled icons (resources/icons.qrc, ":/icons/…"): the toolbar pictures
// and the tag list bar's. They live in the canvas library, the lowest that shows them; a
// static library's resources must be registered by name before the first use.
#pragma once

void canvasInitIconResources();
