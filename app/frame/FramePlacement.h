// The main window's remembered place: its normal rectangle as the DWORD values Top, Left,
// Bottom and Right (right and bottom exclusive) of the program key's "Settings", and the
// layout of its bars (QMainWindow::saveState) as a binary value of
// "Settings\Toolbar_Settings". Read once when the frame is made, written once at a
// confirmed close; registry failures are ignored.
#pragma once

#include <QRect>
#include <QString>
#include <optional>

class QMainWindow;

// The stored rectangle, when all four values are present.
std::optional<QRect> ReadFrameRect(const QString& programKeyPath);
// Whether a user can reach a window placed at rect: enough of its top edge, where the
// title bar is, lies on one of the screens.
bool FrameRectReachable(const QRect& rect);

// A rectangle wider or taller than the available area of the screen its title bar is on
// (a place saved at another scale factor) shrunk to that area along that side; any other
// stays as it is.
QRect FitFrameRect(const QRect& rect);

// Places the frame at its stored rectangle, fitted to its screen, when that is complete
// and reachable (else the frame keeps its default place), then restores the bar layout.
void RestoreFramePlacement(QMainWindow& frame, const QString& programKeyPath);
void SaveFramePlacement(const QMainWindow& frame, const QString& programKeyPath);
