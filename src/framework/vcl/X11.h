#pragma once
// What the program needs from X11 that the toolkit does not offer.
#include <QByteArray>

class QWidget;

// Whether an X display can be opened; on failure `error` says why.
bool CanOpenXDisplay(const QByteArray& display, QByteArray& error);
// Adds _NET_WM_STATE_SKIP_TASKBAR to a top-level window that is not mapped yet, so that no
// panel lists it. Does nothing off X11.
void AddSkipTaskbarState(QWidget* window);
