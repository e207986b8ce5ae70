#pragma once
// On a native Wayland window (our shell plugin's SpillProperty): where the clock lies over two
// outputs (dragged across to another, or dropped on the border), the part of it over the other
// output, drawn there by a window of its own. The clock's surface belongs to one output and the
// compositor draws it there only; during a drag the pointer's grab stays with it, so it cannot
// move over until the drop. This window shows the clock's picture at the clock's place and
// takes no input.
#include <QPointer>
#include <QScreen>
#include <QWidget>

#include <functional>

class QPainter;

class TSpillWindow : public QWidget
{
  public:
    // Paint draws the clock's picture: the area given, in the clock's own coordinates.
    explicit TSpillWindow(std::function<void(QPainter&, const QRect&)> Paint);

    // The clock is at Frame on the desktop, on the output Home: its part over any other output
    // is shown there (the one that holds most of it), or nothing where it lies on Home alone.
    void Follow(const QScreen* Home, const QRect& Frame);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    std::function<void(QPainter&, const QRect&)> paint_;
    // The output the window is made for, while it shows.
    QPointer<QScreen> on_;
};
