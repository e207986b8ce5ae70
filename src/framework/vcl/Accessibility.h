#pragma once
// Text that assistive technology reads from a widget on request, where the widget itself has
// none to give (a picture that shows a time, say). Nothing is announced when it changes.
#include <QString>

#include <functional>

class QWidget;

// From now on, assistive technology asking `Widget` for its name or value gets `Text()`.
void SetAccessibleText(QWidget* Widget, std::function<QString()> Text);
