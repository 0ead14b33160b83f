// What waits for a window's first paint: work that must not hold it back, and the notice
// that tells whoever started the designer that its window is up.
#pragma once

#include <functional>

class QWidget;

// Runs action from the event loop once the window has finished its first paint. Call it
// before the window's first paint, just after showing it.
void WhenFirstPainted(QWidget& window, std::function<void()> action);

// When QUILLARD_SHOWN_FD names a descriptor open for writing, "shown\n" is written there
// once the window has finished its first paint, and the descriptor is closed. Benchmarks
// and tests that start the program wait on it instead of on the clock; without the
// variable nothing happens.
void NoticeFirstPaint(QWidget& window);
