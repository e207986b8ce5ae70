#pragma once
// The ground a menu opens over on a native Wayland window (our shell plugin's MenuCatcherProperty):
// a see-through window over the whole output, above the panels, whose popup the menu is. A click
// outside the menu lands on it and closes the menu, and the keys come to it and go on to the
// menu, where the compositor gives the menu no grab: one a tray host asked for over D-Bus has no
// input event of ours to grab with, and one of a hidden window has no window to open from.
#include <QMenu>
#include <QPointer>
#include <QWidget>

class TMenuCatcher : public QWidget
{
  public:
    // Opens the menu at Global: over a catcher where the shell makes them, else as the toolkit
    // does.
    static void Popup(QMenu& Menu, QPoint Global);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    TMenuCatcher(QMenu& Menu, QPoint Global);

    QPointer<QMenu> menu_;
    QPoint at_;
    bool opened_ = false;
};
