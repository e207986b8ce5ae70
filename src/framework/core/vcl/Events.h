#pragma once
// The base vocabulary: TObject, the mouse's buttons and keys, and event properties.
#include <functional>
#include <string>

enum class TMouseButton { mbLeft, mbRight, mbMiddle };

// A set of the keys and buttons held during a mouse event.
using TShiftState = unsigned;
constexpr TShiftState ssShift = 1u << 0;
constexpr TShiftState ssAlt = 1u << 1;
constexpr TShiftState ssCtrl = 1u << 2;
constexpr TShiftState ssLeft = 1u << 3;
constexpr TShiftState ssRight = 1u << 4;
constexpr TShiftState ssMiddle = 1u << 5;
// The state a button gives while it is held.
constexpr TShiftState ShiftStateOf(TMouseButton Button)
{
    return Button == TMouseButton::mbLeft ? ssLeft : Button == TMouseButton::mbRight ? ssRight : ssMiddle;
}

class TObject
{
  public:
    TObject() = default;
    TObject(const TObject&) = delete;
    TObject& operator=(const TObject&) = delete;
    virtual ~TObject() = default;
};

// Shows the exception being handled with the application's message box. Called where the
// framework calls a handler, so that no exception ever leaves the platform's event dispatch.
void HandleCurrentException() noexcept;

// Runs what a back end's entry point (a paint, a mouse event, a window message) asks of the
// framework, which may throw (no memory for a new back buffer, say): an exception is shown
// like a handler's, and never crosses the platform's dispatch.
template <typename Function> void CallFromPlatform(Function&& Call) noexcept
{
    try {
        Call();
    } catch (...) {
        HandleCurrentException();
    }
}

// An event property: the handler that a stored layout bound to it, or none.
template <typename... Args> class TEvent
{
  public:
    using Function = std::function<void(Args...)>;
    TEvent() = default;
    // `name` is the handler's name in the layout that bound it.
    explicit TEvent(Function handler, std::string name = {})
        : handler_(std::move(handler)), name_(std::move(name))
    {
    }

    [[nodiscard]] explicit operator bool() const { return static_cast<bool>(handler_); }
    [[nodiscard]] const std::string& HandlerName() const { return name_; }

    // Calls the handler, if any, and lets an exception it raises reach the caller: for the
    // events of start-up, where a failure ends the program.
    void Invoke(Args... args) const
    {
        if (handler_)
            handler_(args...);
    }

    // Calls the handler, if any. An exception it raises is shown, and the caller goes on.
    void operator()(Args... args) const noexcept
    {
        if (!handler_)
            return;
        try {
            handler_(args...);
        } catch (...) {
            HandleCurrentException();
        }
    }

  private:
    Function handler_;
    std::string name_;
};

using TNotifyEvent = TEvent<TObject*>;
using TMouseEvent = TEvent<TObject*, TMouseButton, TShiftState, int, int>;
