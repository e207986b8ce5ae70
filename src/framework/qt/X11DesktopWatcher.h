#pragma once
// Hears of the desktop's changes that the toolkit does not report: panels that come, go or
// change their struts, and windows mapped over the program's where no window manager keeps it
// on top.
#include "X11Struts.h"

#include <functional>
#include <optional>
#include <vector>

class QObject;
class QWidget;

// Calls `changed` (once for a burst of changes) whenever a panel may have come, gone or
// changed its strut: top-level windows mapped or gone, struts or the work area changed.
// Also keeps `stayOnTop` above other windows when no window manager does it. Lasts as long
// as `context`. Does nothing off X11.
void WatchDesktop(QObject* context, std::function<void()> changed, QWidget* stayOnTop);

// The strips that the panels reserve, as the watcher keeps them (X11Struts.h). Nothing off X11.
std::optional<std::vector<TReservedStrip>> PanelStrips();
