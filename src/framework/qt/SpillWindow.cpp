#include "SpillWindow.h"

#include "ShellContract.h"

#include <QGuiApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>
#include <QWindow>

TSpillWindow::TSpillWindow(std::function<void(QPainter&, const QRect&)> Paint) : paint_(std::move(Paint))
{
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                   Qt::WindowTransparentForInput | Qt::WindowDoesNotAcceptFocus);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_QuitOnClose, false);
    setAttribute(Qt::WA_OpaquePaintEvent);
    winId();
}

void TSpillWindow::Follow(const QScreen* Home, const QRect& Frame)
{
    QScreen* over = nullptr;
    int most = 0;
    for (QScreen* screen : QGuiApplication::screens()) {
        const QRect part = screen->geometry().intersected(Frame);
        if (screen != Home && !part.isEmpty() && part.width() * part.height() > most) {
            over = screen;
            most = part.width() * part.height();
        }
    }
    if (!over) {
        hide();
        on_ = nullptr;
        return;
    }
    // The whole clock, which that output draws only its part of. A layer surface stays on the
    // output it was made for: on another, it is made again. The place goes to our shell as a
    // property (ShellContract.h).
    windowHandle()->setProperty(SpillPlaceProperty, Frame);
    // Shown again, too, after the clock was hidden (from the tray) where it lay.
    if (over != on_ || !isVisible()) {
        hide();
        on_ = over;
        windowHandle()->setProperty(SpillProperty, over->name());
        resize(Frame.size());
        show();
    }
}

void TSpillWindow::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    paint_(painter, event->rect());
}
