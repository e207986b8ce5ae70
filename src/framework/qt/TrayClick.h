#pragma once
// A click on the tray icon, as the platform has it: a press and a release of the same button
// over the icon. A press alone does nothing; a release away from the icon, or of another
// button, is no click; the second press of a double click arms nothing.
#include <Qt>

class TTrayClick
{
  public:
    void Press(Qt::MouseButton Button) { pressed_ = Button; }
    void DoubleClick() { pressed_ = Qt::NoButton; }
    // The button clicked, or NoButton.
    [[nodiscard]] Qt::MouseButton Release(Qt::MouseButton Button, bool OverTheIcon)
    {
        const bool click = Button == pressed_ && OverTheIcon;
        pressed_ = Qt::NoButton;
        return click ? Button : Qt::NoButton;
    }

  private:
    Qt::MouseButton pressed_ = Qt::NoButton;
};
