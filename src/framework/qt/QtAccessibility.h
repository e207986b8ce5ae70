#pragma once
// What assistive technology reads from a form's window: its controls with their names (the
// clock as the time it shows, "OK" as a button), worked out only when it asks.
#include <QAccessibleInterface>

class TControl;
class TQtWindow;

// The accessible interface of a control of the form shown in `Window`.
QAccessibleInterface* AccessibleControl(TQtWindow* Window, TControl* Control);
// Drops the interfaces made for the window's controls; called as the window goes.
void ForgetAccessibleControls(TQtWindow* Window);
// Lets assistive technology find the controls as the window's children.
void InstallAccessibility();
