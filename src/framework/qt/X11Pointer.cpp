/*
 * Reads the pointer and window places with a round trip to the X server, and sets places by
 * sending a configure request. With no connection the readers return nothing and the setters do
 * nothing. The setters flush but wait for no answer, so a caller does not learn here whether the
 * server or a window manager applied the request.
 */
#include "X11Pointer.h"

#include "X11Connection.h"

#include <QWidget>

namespace
{
// The pointer as the server has it; null off X11.
std::unique_ptr<xcb_query_pointer_reply_t, decltype(&std::free)> QueryPointer()
{
    xcb_connection_t* c = ToolkitConnection();
    if (!c)
        return {nullptr, &std::free};
    return {xcb_query_pointer_reply(c, xcb_query_pointer(c, RootWindow(c)), nullptr), &std::free};
}
} // namespace

std::optional<QPoint> WindowOnRoot(QWidget* window)
{
    xcb_connection_t* c = ToolkitConnection();
    if (!c)
        return std::nullopt;
    // An empty rectangle counts as no answer, so no point is made from it.
    const QRect r = RootGeometry(c, static_cast<xcb_window_t>(window->winId()));
    return r.isEmpty() ? std::nullopt : std::optional<QPoint>(r.topLeft());
}

void MoveWindowOnRoot(QWidget* window, QPoint topLeft)
{
    xcb_connection_t* c = ToolkitConnection();
    if (!c)
        return;
    // A negative coordinate survives the cast: -5 becomes 4294967291, whose low 16 bits, which the
    // server reads as signed, are still -5.
    const std::uint32_t values[] = {std::uint32_t(topLeft.x()), std::uint32_t(topLeft.y())};
    xcb_configure_window(c, static_cast<xcb_window_t>(window->winId()),
                         XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y, values);
    xcb_flush(c);
}

std::optional<QRect> WindowRectOnRoot(QWidget* window)
{
    xcb_connection_t* c = ToolkitConnection();
    if (!c)
        return std::nullopt;
    const QRect r = RootGeometry(c, static_cast<xcb_window_t>(window->winId()));
    return r.isEmpty() ? std::nullopt : std::optional<QRect>(r);
}

void SetWindowRectOnRoot(QWidget* window, QRect rect)
{
    xcb_connection_t* c = ToolkitConnection();
    if (!c)
        return;
    // The values must stand in the order of the mask's bits, lowest first: x, y, width, height.
    // The server refuses a width or height of 0.
    const std::uint32_t values[] = {std::uint32_t(rect.x()), std::uint32_t(rect.y()),
                                    std::uint32_t(rect.width()), std::uint32_t(rect.height())};
    xcb_configure_window(c, static_cast<xcb_window_t>(window->winId()),
                         XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y | XCB_CONFIG_WINDOW_WIDTH |
                             XCB_CONFIG_WINDOW_HEIGHT,
                         values);
    xcb_flush(c);
}

std::optional<bool> PointerButtonsHeld()
{
    const auto pointer = QueryPointer();
    if (!pointer)
        return std::nullopt;
    // The same mask also carries modifier keys such as Shift and Control, which must not count as
    // a held button.
    constexpr std::uint16_t Buttons = XCB_KEY_BUT_MASK_BUTTON_1 | XCB_KEY_BUT_MASK_BUTTON_2 |
                                      XCB_KEY_BUT_MASK_BUTTON_3 | XCB_KEY_BUT_MASK_BUTTON_4 |
                                      XCB_KEY_BUT_MASK_BUTTON_5;
    return (pointer->mask & Buttons) != 0;
}

std::optional<QPoint> PointerOnRoot()
{
    const auto pointer = QueryPointer();
    if (!pointer)
        return std::nullopt;
    return QPoint(pointer->root_x, pointer->root_y);
}
