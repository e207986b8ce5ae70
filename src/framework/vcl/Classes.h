#pragma once
// The base vocabulary of components: TObject, events and mouse arguments.
#include <QObject>
#include <QMetaType>

#include <functional>

using TObject = QObject;

enum class TMouseButton { mbLeft, mbRight, mbMiddle };

// A set of the keys and buttons held during a mouse event.
using TShiftState = unsigned;
constexpr TShiftState ssShift = 1u << 0;
constexpr TShiftState ssAlt = 1u << 1;
constexpr TShiftState ssCtrl = 1u << 2;
constexpr TShiftState ssLeft = 1u << 3;
constexpr TShiftState ssRight = 1u << 4;
constexpr TShiftState ssMiddle = 1u << 5;

// Shows the exception being handled with the application's message box. Called where the
// framework calls a handler, so that no exception ever crosses the toolkit's event dispatch.
void HandleCurrentException() noexcept;

// An event property: the handler that a stored layout bound to it, or none.
template <typename... Args> class TEvent {
public:
    using Function = std::function<void(Args...)>;
    TEvent() = default;
    explicit TEvent(Function handler) : handler_(std::move(handler)) {}

    [[nodiscard]] explicit operator bool() const { return static_cast<bool>(handler_); }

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
};

using TNotifyEvent = TEvent<TObject*>;
using TMouseEvent = TEvent<TObject*, TMouseButton, TShiftState, int, int>;

Q_DECLARE_METATYPE(TNotifyEvent)
Q_DECLARE_METATYPE(TMouseEvent)

// A component that finishes its set-up once the whole layout it sits in has been read.
class TLoadable {
public:
    virtual ~TLoadable() = default;
    // Called once every component of the layout has all its settings.
    virtual void Loaded() = 0;
};
