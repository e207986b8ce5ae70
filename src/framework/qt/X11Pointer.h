#pragma once
// The pointer and the program's windows as the X server has them, in device pixels.
#include <QPoint>
#include <QRect>

#include <optional>

class QWidget;

// The pointer's position on the root window, in device pixels, from the server.
std::optional<QPoint> PointerOnRoot();
// A top-level window's top-left on the root, in device pixels, from the server; and a move
// there, exact at any scale (the toolkit's logical pixels cannot name every device pixel).
std::optional<QPoint> WindowOnRoot(QWidget* window);
void MoveWindowOnRoot(QWidget* window, QPoint topLeft);
// The same for the window's whole rectangle, read and set in one request each.
std::optional<QRect> WindowRectOnRoot(QWidget* window);
void SetWindowRectOnRoot(QWidget* window, QRect rect);
// Whether any pointer button is held now, from the server. Nothing off X11.
std::optional<bool> PointerButtonsHeld();
