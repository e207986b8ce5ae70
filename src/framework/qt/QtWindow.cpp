#include "QtWindow.h"

#include "Desktop.h"
#include "Placement.h"
#include "QtAccessibility.h"
#include "SwayIpc.h"
#include "X11.h"
#include "X11DesktopWatcher.h"
#include "X11Pointer.h"
#include "XWaylandWorkArea.h"

#include <QCloseEvent>
#include <QCursor>
#include <QDynamicPropertyChangeEvent>
#include <QGuiApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <QVariant>
#include <QWindow>

#include <cmath>
#include <functional>
#include <memory>

namespace
{
// The buttons a form knows; the others (the side buttons "back" and "forward", and any
// further ones) do nothing, as on Windows.
std::optional<TMouseButton> ToMouseButton(Qt::MouseButton button)
{
    switch (button) {
    case Qt::LeftButton:
        return TMouseButton::mbLeft;
    case Qt::RightButton:
        return TMouseButton::mbRight;
    case Qt::MiddleButton:
        return TMouseButton::mbMiddle;
    default:
        return std::nullopt;
    }
}

Qt::MouseButton ToQtButton(TMouseButton button)
{
    switch (button) {
    case TMouseButton::mbRight:
        return Qt::RightButton;
    case TMouseButton::mbMiddle:
        return Qt::MiddleButton;
    default:
        return Qt::LeftButton;
    }
}

TShiftState ToShiftState(const QMouseEvent& event)
{
    TShiftState shift = 0;
    const auto keys = event.modifiers();
    if (keys & Qt::ShiftModifier)
        shift |= ssShift;
    if (keys & Qt::AltModifier)
        shift |= ssAlt;
    if (keys & Qt::ControlModifier)
        shift |= ssCtrl;
    const auto buttons = event.buttons();
    if (buttons & Qt::LeftButton)
        shift |= ssLeft;
    if (buttons & Qt::RightButton)
        shift |= ssRight;
    if (buttons & Qt::MiddleButton)
        shift |= ssMiddle;
    return shift;
}

TPoint ToTPoint(QPoint p)
{
    return {p.x(), p.y()};
}
} // namespace

TQtWindow::TQtWindow(TForm& Form) : QWidget(nullptr, Qt::Window), form_(Form)
{
    setAttribute(Qt::WA_QuitOnClose, false);
    // The back buffer covers every pixel: nothing to clear before painting.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    WatchScreens();
    swayKeeper_.setInterval(20);
    connect(&swayKeeper_, &QTimer::timeout, this, &TQtWindow::KeepSwayPlace);
    const auto desktopChanged = [this] { CallFromPlatform([this] { form_.DesktopChanged(); }); };
    WatchDesktop(this, desktopChanged, this);
}

TQtWindow::~TQtWindow()
{
    ForgetAccessibleControls(this);
}

void TQtWindow::WatchScreens()
{
    auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    if (!app)
        return;
    auto changed = [this] { CallFromPlatform([this] { form_.DesktopChanged(); }); };
    auto watch = [this, changed](QScreen* screen) {
        connect(screen, &QScreen::geometryChanged, this, changed);
        connect(screen, &QScreen::availableGeometryChanged, this, changed);
        screen->installEventFilter(this);
    };
    for (QScreen* screen : QGuiApplication::screens())
        watch(screen);
    WatchXWaylandWorkArea(this, changed);
    connect(app, &QGuiApplication::screenAdded, this, watch);
    connect(app, &QGuiApplication::primaryScreenChanged, this, changed);
    // Removal is seen once the screen is gone from the list.
    connect(app, &QGuiApplication::screenRemoved, this,
            [this, changed] { QTimer::singleShot(0, this, changed); });
}

HWND TQtWindow::Handle()
{
    (void)winId(); // makes the native window, not yet mapped
    return this;
}

TRect TQtWindow::Frame() const
{
    const QRect frame = frameGeometry();
    return TRect::FromSize(frame.x(), frame.y(), frame.width(), frame.height());
}

void TQtWindow::SetBounds(const TRect& Bounds)
{
    const QPoint place(Bounds.Left, Bounds.Top);
    // Where sway has the window, sway moves it and tells the toolkit; before, the toolkit
    // keeps the place for the window's first showing.
    if (pos() != place && !(isVisible() && PlaceThroughSway(place)))
        move(place);
    // A form is as large as it says, and the window tells the window manager so (its least
    // and greatest size are that size): a tiling one floats it instead of stretching it.
    if (size() != QSize(Bounds.Width(), Bounds.Height()) || minimumSize() != maximumSize())
        setFixedSize(Bounds.Width(), Bounds.Height());
}

void TQtWindow::SetCaption(const std::string& Caption)
{
    setWindowTitle(QString::fromStdString(Caption));
}

void TQtWindow::SetStyle(bool Frameless, bool StayOnTop)
{
    Qt::WindowFlags flags = Qt::Window;
    if (Frameless)
        flags |= Qt::FramelessWindowHint;
    if (StayOnTop)
        flags |= Qt::WindowStaysOnTopHint;
    if (flags == windowFlags())
        return;
    // Changing the flags of a shown window re-creates and hides it: show it again.
    const bool shown = isVisible();
    setWindowFlags(flags);
    if (shown)
        show();
}

void TQtWindow::Repaint(const TRect& Area)
{
    if (Scale().IsWhole())
        update(Area.Left, Area.Top, Area.Width(), Area.Height());
    else
        update(); // see PaintPicture
    if (spill_ && spill_->isVisible())
        spill_->update(); // a small part of a small window
}

// A whole number on X11 (the toolkit rounds every factor there); a fraction where a Wayland
// compositor asks for one.
TScale TQtWindow::Scale() const
{
    return TScale::FromFactor(devicePixelRatioF());
}

std::optional<TSystemPlaces> TQtWindow::SystemPlaces() const
{
    // In device pixels, from the X server.
    const std::optional<QPoint> pointer = PointerOnRoot();
    const std::optional<QPoint> window = WindowOnRoot(const_cast<TQtWindow*>(this));
    if (!pointer || !window)
        return std::nullopt;
    return TSystemPlaces{ToTPoint(*pointer), ToTPoint(*window)};
}

bool TQtWindow::StartSystemMove(TMouseButton Button, TPoint Global, TPoint Fallback,
                                const std::optional<TSystemPlaces>& AtPress)
{
    // Catch up with the pointer, then let the window manager follow it from here. In device
    // pixels where the server tells them, so that the window moves by exactly the pointer's
    // way at any scale.
    const std::optional<QPoint> pointer = PointerOnRoot();
    if (pointer && AtPress)
        MoveWindowOnRoot(this, QPoint(AtPress->Window.x, AtPress->Window.y) + *pointer -
                                   QPoint(AtPress->Pointer.x, AtPress->Pointer.y));
    else
        move(Fallback.x, Fallback.y);
    return StartWindowManagerMove(this, QPoint(Global.x, Global.y), ToQtButton(Button), pointer);
}

void TQtWindow::StartSystemMoveNow()
{
    StartWindowManagerMove(this, QCursor::pos(), Qt::LeftButton);
}

bool TQtWindow::Show(int Command)
{
    const bool wasVisible = isVisible();
    if (Command == SW_HIDE) {
        HideSpill();
        hide();
    } else
        show();
    return wasVisible;
}

void TQtWindow::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    PaintPicture(painter, event->rect());
}

void TQtWindow::PaintPicture(QPainter& Painter, const QRect& Area)
{
    const TScale scale = Scale();
    // At a fractional scale a part's edges may fall between device pixels, where the toolkit
    // would blend: the whole picture goes on screen each time, one for one.
    const QRect area = scale.IsWhole() ? Area : QRect(QPoint(0, 0), size());
    const TBitmap* painted = nullptr;
    try {
        painted = &form_.PaintBuffer(TRect::FromSize(area.x(), area.y(), area.width(), area.height()));
    } catch (...) {
        PaintFailed(CurrentExceptionAsOurs());
        return;
    }
    const TBitmap& buffer = *painted;
    const QImage view(reinterpret_cast<const uchar*>(buffer.Bits().data()), buffer.Width(), buffer.Height(),
                      buffer.Width() * 4, QImage::Format_RGB32);
    // Whole device pixels, one for one.
    const int left = scale.Px(area.x());
    const int top = scale.Px(area.y());
    Painter.drawImage(QRectF(area), view,
                      QRectF(left, top, scale.Px(area.x() + area.width()) - left,
                             scale.Px(area.y() + area.height()) - top));
}

void TQtWindow::ShowSpill()
{
    if (!QCoreApplication::instance()->property(SpillProperty).toBool() || !windowHandle())
        return;
    if (!isVisible()) {
        HideSpill();
        return;
    }
    if (!spill_) {
        spill_ = std::make_unique<TSpillWindow>(
            [this](QPainter& Painter, const QRect& Area) { PaintPicture(Painter, Area); });
        // A part of the clock, named as the clock where windows are listed (a screen reader's).
        spill_->setWindowTitle(windowTitle());
        spill_->setAccessibleName(windowTitle());
    }
    // The output the window's surface is on, which our shell names.
    const QString home = windowHandle()->property(SurfaceOutputProperty).toString();
    QScreen* on = nullptr;
    for (QScreen* screen : QGuiApplication::screens())
        if (screen->name() == home)
            on = screen;
    spill_->Follow(on ? on : windowHandle()->screen(), geometry());
}

void TQtWindow::HideSpill()
{
    if (spill_)
        spill_->hide();
}

// Our Wayland shell learns a screen's usable area from the compositor and gives it to the
// screen as a property (the toolkit knows nothing of the panels there).
bool TQtWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::DynamicPropertyChange &&
        static_cast<QDynamicPropertyChangeEvent*>(event)->propertyName() == UsableAreaProperty)
        CallFromPlatform([this] { form_.DesktopChanged(); });
    // The window's surface is on another output now (dropped there): its part over the others
    // is shown anew.
    if (event->type() == QEvent::DynamicPropertyChange && watched == windowHandle() &&
        static_cast<QDynamicPropertyChangeEvent*>(event)->propertyName() == SurfaceOutputProperty)
        ShowSpill();
    return QWidget::eventFilter(watched, event);
}

// A box shown from inside a paint would run a loop of its own in the middle of it, and be
// painted over by the next failed paint: it is shown once the paint is over, one at a time.
void TQtWindow::PaintFailed(const Exception& Failure)
{
    if (paintFailureShowing_)
        return;
    paintFailureShowing_ = true;
    QTimer::singleShot(0, this, [this, Failure] {
        Application->ShowException(Failure);
        paintFailureShowing_ = false;
    });
}

// A button pressed or released: to the form, if it is one the form knows.
void TQtWindow::ButtonEvent(QMouseEvent* event, const TPointerAt& pointer,
                            void (TForm::*Report)(TMouseButton, TShiftState, TPoint, TPoint))
{
    const std::optional<TMouseButton> known = ToMouseButton(event->button());
    if (!known)
        return;
    const TMouseButton button = *known;
    const TShiftState shift = ToShiftState(*event);
    CallFromPlatform([&] { std::invoke(Report, form_, button, shift, pointer.At, pointer.Global); });
}

// The pointer's place at this event. A native Wayland window's shell works it out where it can
// (the application's PointerPlacesProperty): the toolkit's own adds the event's position in the
// window to where it believes the window is, which the compositor may not have taken up yet, and
// a window moved by hand would chase it. Its place in the window is then counted from that place
// too: a press carries no position of its own, and the last motion's may be from before the
// window moved on under the still pointer (a drop that outran the window), which would put the
// press outside the window.
TQtWindow::TPointerAt TQtWindow::PointerOf(const QMouseEvent& event) const
{
    QObject* places = qvariant_cast<QObject*>(QCoreApplication::instance()->property(PointerPlacesProperty));
    QVariant place;
    if (places &&
        QMetaObject::invokeMethod(places, PointerAtMethod, Qt::DirectConnection,
                                  Q_RETURN_ARG(QVariant, place), Q_ARG(qulonglong, event.timestamp()),
                                  Q_ARG(QPointF, event.position())) &&
        place.isValid()) {
        const QPoint global = place.toPointF().toPoint();
        return {ToTPoint(global - geometry().topLeft()), ToTPoint(global), true};
    }
    return {ToTPoint(event.position().toPoint()), ToTPoint(event.globalPosition().toPoint())};
}

void TQtWindow::mousePressEvent(QMouseEvent* event)
{
    placing_.reset();
    swayPlace_.reset();
    const TPointerAt pointer = PointerOf(*event);
    lastMove_ = pointer.Global;
    ButtonEvent(event, pointer, &TForm::WindowMouseDown);
}

void TQtWindow::mouseMoveEvent(QMouseEvent* event)
{
    const TPointerAt pointer = PointerOf(*event);
    lastMove_ = pointer.Global;
    CallFromPlatform([&] { form_.WindowMouseMove(ToShiftState(*event), pointer.At, pointer.Global); });
}

void TQtWindow::mouseReleaseEvent(QMouseEvent* event)
{
    // Where the Wayland shell tells the places, the release is where the pointer last was, and a
    // drag goes there first: the toolkit drops a motion that looks to it like the one before
    // (the window moved between them by the same step), so the last one may never come.
    const TPointerAt pointer = PointerOf(*event);
    if (const std::optional<TMouseButton> button = ToMouseButton(event->button());
        button && pointer.FromShell && lastMove_ && pointer.Global != *lastMove_) {
        const TShiftState held = ToShiftState(*event) | ShiftStateOf(*button);
        CallFromPlatform([&] { form_.WindowMouseMove(held, pointer.At, pointer.Global); });
    }
    lastMove_.reset();
    ButtonEvent(event, pointer, &TForm::WindowMouseUp);
}

void TQtWindow::showEvent(QShowEvent* event)
{
    // The native window exists but is not mapped yet: the last moment to keep it off the
    // taskbar from its very first appearance.
    if (!form_.InTaskBar())
        AddSkipTaskbarState(this);
    if (!event->spontaneous()) {
        // With no window manager the window system may say nothing of the place at all.
        placing_ = pos();
        QTimer::singleShot(2000, this, [this] { placing_.reset(); });
        // sway centres the window as it shows it: put it back where it was shown.
        PlaceThroughSway(pos());
    }
    CallFromPlatform([&] { form_.WindowShown(event->spontaneous()); });
    QWidget::showEvent(event);
    if (windowHandle())
        windowHandle()->installEventFilter(this);
    ShowSpill();
}

bool TQtWindow::PlaceThroughSway(QPoint Place)
{
    if (!OnSwayXWayland())
        return false;
    // sway may not have the window yet, or centre it again as it finishes showing it: the
    // place is asked again whenever the toolkit hears of another, for a second or until the
    // user takes the window (KeepSwayPlace).
    swayPlace_ = Place;
    swayTicksLeft_ = 50;
    if (pos() != Place)
        SwayMoveWindow(winId(), Place);
    swayKeeper_.start();
    return true;
}

void TQtWindow::KeepSwayPlace()
{
    if (!isVisible() || !swayPlace_ || --swayTicksLeft_ < 0) {
        swayPlace_.reset();
        swayKeeper_.stop();
        return;
    }
    if (pos() != *swayPlace_)
        SwayMoveWindow(winId(), *swayPlace_);
}

void TQtWindow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    QTimer::singleShot(0, this, [this] { CallFromPlatform([this] { KeepFormSize(); }); });
}

// On a monitor of another scale the toolkit keeps the window's size in device pixels, which
// changes its size in form pixels (a window of 256 at a scale of 2 becomes one of 512 at 1):
// the form's own size is asked for again once the toolkit is done, and the whole picture is
// drawn at the new scale. The toolkit gives a window the scale of the monitor that holds its
// centre, so the new size is taken about the centre, in one request, and the window stays on
// that monitor (grown from its top-left, it could cross back and flip between the two scales
// for ever); one that was inside a work area ends inside this monitor's.
void TQtWindow::KeepFormSize()
{
    const QSize formSize(form_.Width(), form_.Height());
    if (size() == formSize || formSize.isEmpty())
        return;
    const std::optional<QRect> now = WindowRectOnRoot(this);
    const std::optional<TMonitor> monitor = DeviceMonitor(screen());
    if (!now || !monitor) { // off X11: the toolkit's own resize
        resize(formSize);
        update();
        return;
    }
    const TRect device = ToTRect(*now);
    bool wasInside = false;
    for (const TMonitor& m : DeviceMonitors())
        wasInside = wasInside || m.WorkArea.Contains(device);
    const TScale scale = Scale();
    const TRect resized = ResizedForScale(device, {scale.Px(formSize.width()), scale.Px(formSize.height())},
                                          *monitor, wasInside);
    SetWindowRectOnRoot(this, ToQRect(resized));
    update();
}

void TQtWindow::moveEvent(QMoveEvent* event)
{
    QWidget::moveEvent(event);
    const QRect frame = frameGeometry();
    // The window system's first word on where the window is: the window manager's placing.
    // A nudge (a title bar or border it then leaves off) is undone; a place well away is its
    // rule or someone's keyboard move, and stays.
    if (placing_ && event->spontaneous()) {
        const QPoint asked = *placing_;
        placing_.reset();
        if (frame.topLeft() != asked && IsPlacementNudge(ToTPoint(asked), ToTPoint(frame.topLeft()))) {
            move(asked);
            return;
        }
    }
    ShowSpill();
    CallFromPlatform([&] { form_.WindowMoved({frame.x(), frame.y()}); });
}

void TQtWindow::closeEvent(QCloseEvent* event)
{
    event->accept();
    CallFromPlatform([this] { form_.Close(); });
}
