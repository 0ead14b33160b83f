// Tells whoever started the designer that its window is up. When QUILLARD_SHOWN_FD names
// a descriptor open for writing, "shown\n" is written there once the window has finished
// its first paint, and the descriptor is closed. Benchmarks and tests that start the
// program wait on it instead of on the clock; without the variable nothing happens.
#pragma once

class QWidget;

// Call once, just after the window is shown.
void NoticeFirstPaint(QWidget& window);
