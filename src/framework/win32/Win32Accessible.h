#pragma once
// What a screen reader (Narrator, NVDA) finds in a form's window on Windows, through MSAA: the
// window named by the form's caption, and as its children the controls that have something to
// say, each worked out when asked: the clock with the time it shows as its name and value, the
// About panel's text, and its "OK" button, pressable by its default action.
#include "Forms.h"

#include "SystemApi.h"

class TWin32Accessible;

// The window's answer to WM_GETOBJECT for its client area (the object that the system keeps
// alive as long as a reader holds it); 0 for the other objects, which the system answers.
LRESULT AnswerGetObject(TWin32Accessible*& Accessible, TForm& Form, HWND Window, WPARAM W, LPARAM L);
// The window goes: an object that a reader still holds answers that it is gone.
void DisconnectAccessible(TWin32Accessible*& Accessible);
// Tells readers that listen (and only while one does) which children changed what they say
// after `Area` of the form was drawn anew.
void NotifyAccessibleChanges(TWin32Accessible* Accessible, HWND Window);
