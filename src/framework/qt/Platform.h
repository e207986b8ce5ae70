#pragma once
// The choices made before the toolkit starts: which of its platforms shows the window, and
// the scale factors it is given.
#include <QByteArray>
#include <QString>

// Picks the platform where the environment asks for none or for Wayland: a native Wayland
// window as a layer surface where the compositor offers the layer shell, or else X11 (an
// ordinary Wayland window can neither place itself nor stay on top). TIMER_WAYLAND=native or
// =xwayland forces either way. Answers an empty string when the toolkit can start, or else a
// message a user can act on (no X display to show the window).
QString ChooseDisplayPlatform();

// A scale factor rounded to a whole number, at least 1: "1.5" gives "2", "0.5" gives "1".
// Text that is not a number is left as it is, for the toolkit to warn about.
QByteArray WholeScaleFactor(const QByteArray& factor);
// QT_SCREEN_SCALE_FACTORS, "2;1.5" or "DP-1=1.5;HDMI-1=1", with each factor made whole.
QByteArray WholeScreenScaleFactors(const QByteArray& factors);
// Makes the scale factors that the user set for the toolkit whole numbers, so that every
// pixel of the clock is an exact block of device pixels.
void UseWholeScaleFactors();
