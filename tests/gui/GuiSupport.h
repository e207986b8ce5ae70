#pragma once
// Helpers for the widget tests: the form's window, its menus and tray as the toolkit has them.
#include "QtMenu.h"
#include "QtTray.h"
#include "QtWindow.h"
#include "TF_Root.h"
#include "support/SegmentReader.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QString>

#include <functional>
#include <string>

// The time the clock image shows, read from its pixels.
inline std::string ClockText(TImage& image)
{
    const TBitmap* bitmap = image.Bitmap();
    if (!bitmap)
        return "(no picture)";
    return segment_reader::ReadClock([&](int x, int y) { return bitmap->Pixel(x, y) == clBlack; });
}

// The clock picture right after the form was created, before any test ran.
extern std::string FirstPicture;

// The main form's window, its menus and its tray icon, on the toolkit.
inline TQtWindow* Window()
{
    return dynamic_cast<TQtWindow*>(F_Root->Peer());
}
inline QMenu* MenuOf(const TPopupMenu* Menu)
{
    return TQtMenu::Of(Menu);
}
inline TQtTray* Tray()
{
    return dynamic_cast<TQtTray*>(F_Root->TrayIcon1->Peer());
}
inline bool WindowShown()
{
    return Window()->isVisible();
}
inline QPoint WindowPlace()
{
    return Window()->pos();
}

// Chooses a menu item as the user does: through the toolkit's menu.
inline void Trigger(const TPopupMenu* Menu, const TMenuItem* Item)
{
    const auto& items = Menu->Items();
    for (std::size_t i = 0; i < items.size(); ++i)
        if (items[i] == Item)
            MenuOf(Menu)->actions()[qsizetype(i)]->trigger();
}

// A point of a control, in the window's coordinates.
inline QPoint InWindow(const TControl* Control, QPoint At)
{
    const TRect r = Control->ClientRectInForm();
    return {r.Left + At.x(), r.Top + At.y()};
}

// A mouse event of the window at a point of its own, with the screen position that goes with it.
inline void SendMouse(QEvent::Type Type, QPoint At, Qt::MouseButton Button, Qt::MouseButtons Held)
{
    QMouseEvent event(Type, QPointF(At), QPointF(Window()->mapToGlobal(At)), Button, Held, Qt::NoModifier);
    QCoreApplication::sendEvent(Window(), &event);
}

// Runs the event loop until `done` answers true or `ms` milliseconds pass.
inline bool ProcessUntil(const std::function<bool()>& done, int ms)
{
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > ms)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}

// Collects the messages that would have gone to the message box, for as long as it lives.
class ExceptionCatcher
{
  public:
    ExceptionCatcher()
    {
        Application->OnException = [this](const Exception& e) { messages.push_back(e.Message()); };
    }
    ~ExceptionCatcher() { Application->OnException = nullptr; }
    std::vector<std::string> messages;
};
