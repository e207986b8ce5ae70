#pragma once
// What the program needs from X11 that the toolkit does not offer.
#include <QByteArray>
#include <QPoint>

#include <Qt>
#include <optional>

class QWidget;

// Whether an X display can be opened; on failure `error` says why.
bool CanOpenXDisplay(const QByteArray& display, QByteArray& error);
// Asks the window manager to move `window` with the pointer, starting from the pointer's
// position `global` with `button` held, until the button is released: from `pointerOnRoot` in
// the root's device pixels where the caller has it (else the server's pointer now). Answers
// false where there is no window manager that does such moves.
bool StartWindowManagerMove(QWidget* window, QPoint global, Qt::MouseButton button,
                            std::optional<QPoint> pointerOnRoot = std::nullopt);
// Sends what the toolkit has queued for the X server now, rather than when its loop next
// waits: a window shown is then mapped without waiting for the first paint.
void FlushDisplay();
// Adds _NET_WM_STATE_SKIP_TASKBAR to a top-level window that is not mapped yet, so that no
// panel lists it. Does nothing off X11.
void AddSkipTaskbarState(QWidget* window);
