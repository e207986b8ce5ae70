#include "MenuCatcher.h"

#include "ShellContract.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QTimer>
#include <QWindow>

void TMenuCatcher::Popup(QMenu& Menu, QPoint Global)
{
    if (!QCoreApplication::instance()->property(MenuCatcherProperty).toBool()) {
        Menu.popup(Global);
        return;
    }
    new TMenuCatcher(Menu, Global);
}

TMenuCatcher::TMenuCatcher(QMenu& Menu, QPoint Global) : menu_(&Menu), at_(Global)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_TranslucentBackground);
    setWindowFlags(Qt::FramelessWindowHint);
    QScreen* screen = QGuiApplication::screenAt(Global);
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    setGeometry(screen->geometry());
    winId();
    windowHandle()->setScreen(screen);
    windowHandle()->setProperty(MenuCatcherProperty, true);
    // However the menu goes (an item chosen, a click elsewhere, Escape, a grab the compositor
    // ended), the catcher goes with it.
    connect(&Menu, &QMenu::aboutToHide, this, &QWidget::close);
    show();
}

void TMenuCatcher::paintEvent(QPaintEvent*)
{
    // Nothing to draw: the picture stays see-through. The menu opens once the catcher is on the
    // screen, with a picture committed, for the compositor to take a popup of it.
    if (opened_)
        return;
    opened_ = true;
    QTimer::singleShot(0, this, [this] {
        if (!menu_) {
            close();
            return;
        }
        menu_->winId();
        menu_->windowHandle()->setTransientParent(windowHandle());
        menu_->popup(at_);
    });
}

void TMenuCatcher::mousePressEvent(QMouseEvent*)
{
    if (menu_)
        menu_->close();
    close();
}

void TMenuCatcher::keyPressEvent(QKeyEvent* event)
{
    if (!menu_) {
        close();
        return;
    }
    QKeyEvent forwarded(event->type(), event->key(), event->modifiers(), event->text(), event->isAutoRepeat(),
                        ushort(event->count()));
    QCoreApplication::sendEvent(menu_, &forwarded);
}
