#pragma once
// Text that assistive technology reads from a widget on request, where the widget itself has
// none to give (a picture that shows a time, say). Nothing is announced when it changes.
#include <QAccessible>
#include <QString>

#include <functional>

class QWidget;

// From now on, assistive technology asking `Widget` for its name or value gets `Text()`, and
// for its role `Role`. Nothing is computed until it asks.
void SetAccessibleText(QWidget* Widget, std::function<QString()> Text,
                       QAccessible::Role Role = QAccessible::StaticText);
