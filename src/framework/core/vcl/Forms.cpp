#include "Forms.h"

#include "Colors.h"
#include "Desktop.h"
#include "Layout.h"
#include "Platform.h"
#include "X11.h"
#include "X11Desktop.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QFile>
#include <QFontDatabase>
#include <QMessageBox>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

// ---- TForm ---------------------------------------------------------------------------------

class TForm::FormHandle : public TWindowHandle
{
  public:
    explicit FormHandle(TForm& form) : form_(form) {}
    QRect ScreenRect() const override { return form_.frameGeometry(); }
    bool Show(int Command) override
    {
        const bool wasVisible = form_.isVisible();
        if (Command == SW_HIDE)
            form_.hide();
        else
            form_.show();
        return wasVisible;
    }
    void SystemMove() override { form_.BeginMove(); }
    void CloseWindow() override { form_.Close(); }

  private:
    TForm& form_;
};

TForm::TForm(QObject* Owner) : TControl(Owner), font_(new TFont(this))
{
    setAttribute(Qt::WA_QuitOnClose, false);
    SetColor(color_);
    ApplyWindowFlags();
    snapAfterMove_.setSingleShot(true);
    snapAfterMove_.setInterval(50);
    connect(&snapAfterMove_, &QTimer::timeout, this, [this] {
        if (PointerButtonsHeld().value_or(false))
            snapAfterMove_.start();
        else if (screenSnap_ && isVisible())
            SnapToWorkArea();
    });
    WatchScreens();
    WatchDesktop(
        this, [this] { DesktopChanged(); }, this);
}

void TForm::WatchScreens()
{
    auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    if (!app)
        return;
    auto watch = [this](QScreen* screen) {
        connect(screen, &QScreen::geometryChanged, this, &TForm::DesktopChanged);
        connect(screen, &QScreen::availableGeometryChanged, this, &TForm::DesktopChanged);
    };
    for (QScreen* screen : QGuiApplication::screens())
        watch(screen);
    connect(app, &QGuiApplication::screenAdded, this, watch);
    connect(app, &QGuiApplication::primaryScreenChanged, this, &TForm::DesktopChanged);
    // Removal is seen once the screen is gone from the list.
    connect(app, &QGuiApplication::screenRemoved, this,
            [this] { QTimer::singleShot(0, this, &TForm::DesktopChanged); });
}

void TForm::DesktopChanged()
{
    ForgetDesktop();
    KeepOnScreen();
    if (!isVisible())
        return;
    KeepOutOfPanels(workArea_);
    workArea_ = WorkAreaNear(frameGeometry().center());
}

void TForm::MoveInto(const QRect& area)
{
    const QRect frame = frameGeometry();
    const int left = std::clamp(frame.left(), area.left(),
                                std::max(area.left(), area.left() + area.width() - frame.width()));
    const int top = std::clamp(frame.top(), area.top(),
                               std::max(area.top(), area.top() + area.height() - frame.height()));
    move(left + (x() - frame.left()), top + (y() - frame.top()));
}

void TForm::KeepOutOfPanels(const QRect& before)
{
    const QRect frame = frameGeometry();
    const QRect area = WorkAreaNear(frame.center());
    if (area.isEmpty() || area.contains(frame))
        return;
    if (!before.isEmpty() && !before.contains(frame))
        return; // it was not clear of the panels before: the user's choice
    MoveInto(area);
}

int TForm::Left() const
{
    return x() - PrimaryOrigin().x();
}

void TForm::SetLeft(int Left)
{
    move(Left + PrimaryOrigin().x(), y());
}

int TForm::Top() const
{
    return y() - PrimaryOrigin().y();
}

void TForm::SetTop(int Top)
{
    move(x(), Top + PrimaryOrigin().y());
}

void TForm::KeepOnScreen()
{
    const QRect frame = frameGeometry();
    for (const MonitorGeometry& monitor : Monitors())
        if (monitor.Screen.intersects(frame))
            return;
    const QRect area = WorkAreaNear(frame.center());
    if (area.isEmpty())
        return;
    MoveInto(area);
}

TForm::~TForm() = default;

void TForm::ApplyWindowFlags()
{
    Qt::WindowFlags flags = Qt::Window;
    if (borderStyle_ == Vcl::bsNone)
        flags |= Qt::FramelessWindowHint;
    if (formStyle_ == Vcl::fsStayOnTop)
        flags |= Qt::WindowStaysOnTopHint;
    if (flags == windowFlags())
        return;
    // Changing the flags of a shown window re-creates and hides it: show it again.
    const bool shown = isVisible();
    setWindowFlags(flags);
    if (shown)
        show();
}

void TForm::SetBorderStyle(Vcl::TFormBorderStyle Style)
{
    if (Style == borderStyle_)
        return;
    borderStyle_ = Style;
    ApplyWindowFlags();
}

void TForm::SetFormStyle(Vcl::TFormStyle Style)
{
    if (Style == formStyle_)
        return;
    formStyle_ = Style;
    ApplyWindowFlags();
}

void TForm::SetColor(TColor Color)
{
    color_ = Color;
    QPalette p = palette();
    p.setColor(QPalette::Window, ToQColor(Color));
    setPalette(p);
    setAutoFillBackground(true);
}

void TForm::SetVisible(bool Visible)
{
    TControl::SetVisible(Visible);
    if (Visible)
        show();
    else
        hide();
}

void TForm::Close()
{
    close();
}

HWND TForm::Handle()
{
    if (!handle_) {
        handle_ = std::make_unique<FormHandle>(*this);
        (void)winId(); // makes the native window, not yet mapped
    }
    return handle_.get();
}

void TForm::AfterConstruction()
{
    // A failure while the form is made is a failure of start-up: it reaches the entry.
    onCreate_.Invoke(this);
}

void TForm::LoadLayout(const QString& ResourceName)
{
    TLayoutReader(ResourceName).LoadInto(*this);
}

void TForm::showEvent(QShowEvent* event)
{
    // The native window exists but is not mapped yet: the last moment to keep it off the
    // taskbar from its very first appearance.
    const bool mainOnTaskBar = Application->MainFormOnTaskBar() && Application->MainForm() == this;
    if (!mainOnTaskBar)
        AddSkipTaskbarState(this);
    // A first place that a panel covers (one on another edge than the taskbar's, say) gives
    // way to the nearest place clear of every panel.
    if (!shownOnce_) {
        shownOnce_ = true;
        KeepOutOfPanels(QRect());
    }
    workArea_ = WorkAreaNear(frameGeometry().center());
    TControl::showEvent(event);
    if (!event->spontaneous())
        onShow_(this);
}

void TForm::moveEvent(QMoveEvent* event)
{
    TControl::moveEvent(event);
    if (!screenSnap_ || !isVisible() || press_.movingByHand)
        return;
    // A window manager's move loop holds the pointer: snapping while it runs would fight it,
    // so the snap waits until the buttons are up.
    if (PointerButtonsHeld().value_or(false))
        snapAfterMove_.start();
    else
        SnapToWorkArea();
}

void TForm::closeEvent(QCloseEvent* event)
{
    event->accept();
    Application->FormClosed(this);
}

void TForm::SnapToWorkArea()
{
    const QRect frame = frameGeometry();
    const QRect area = WorkAreaNear(frame.center());
    if (area.isEmpty())
        return;
    auto pull = [this](int near, int far, int areaNear, int areaFar, int size) {
        if (std::abs(near - areaNear) < snapBuffer_)
            return areaNear;
        if (std::abs(far - areaFar) < snapBuffer_)
            return areaFar - size;
        return near;
    };
    // Edges as half-open ranges: right = left + width.
    const int left = pull(frame.left(), frame.left() + frame.width(), area.left(), area.left() + area.width(),
                          frame.width());
    const int top = pull(frame.top(), frame.top() + frame.height(), area.top(), area.top() + area.height(),
                         frame.height());
    if (left != frame.left() || top != frame.top())
        move(left + (x() - frame.left()), top + (y() - frame.top()));
}

void TForm::PointerPressed(Qt::MouseButton Button, QPoint Global)
{
    press_ = {};
    press_.active = true;
    press_.button = Button;
    press_.pressGlobal = Global;
    press_.windowAtPress = pos();
    press_.pointerOnRoot = PointerOnRoot();
    press_.windowOnRoot = WindowOnRoot(this);
}

void TForm::BeginMove()
{
    if (press_.active) {
        press_.moveRequested = true;
        return;
    }
    // Asked with no press of ours under way: hand the pointer to the window manager now.
    StartWindowManagerMove(this, QCursor::pos(), Qt::LeftButton);
}

void TForm::PointerMoved(QPoint Global)
{
    if (!press_.active || !press_.moveRequested)
        return;
    const QPoint delta = Global - press_.pressGlobal;
    if (!press_.dragging) {
        if (delta.manhattanLength() < QApplication::startDragDistance())
            return;
        press_.dragging = true;
        // Catch up with the pointer, then let the window manager follow it from here. In
        // device pixels where the server tells them, so that the window moves by exactly
        // the pointer's way at any scale.
        const std::optional<QPoint> pointer = PointerOnRoot();
        if (pointer && press_.pointerOnRoot && press_.windowOnRoot)
            MoveWindowOnRoot(this, *press_.windowOnRoot + (*pointer - *press_.pointerOnRoot));
        else
            move(press_.windowAtPress + delta);
        if (StartWindowManagerMove(this, Global, press_.button)) {
            press_ = {};
            return;
        }
        press_.movingByHand = true;
    }
    move(press_.windowAtPress + delta);
}

bool TForm::PointerReleased(Qt::MouseButton Button)
{
    if (!press_.active || Button != press_.button)
        return !press_.dragging;
    const bool wasClick = !press_.dragging;
    const bool byHand = press_.movingByHand;
    press_ = {};
    if (byHand && screenSnap_)
        SnapToWorkArea();
    return wasClick;
}

// ---- TApplication --------------------------------------------------------------------------

class TApplication::AppHandle : public TWindowHandle
{
  public:
    QRect ScreenRect() const override { return {}; }
    // The application's window is never mapped: hiding it is all there is to do.
    bool Show(int) override { return false; }
};

namespace
{
TApplication application;

// Tahoma comes with Wine's fonts, outside fontconfig's folders. Where the desktop has no
// Tahoma of its own, the file is registered for this program alone: other programs' fonts
// stay as they are. Without Tahoma, DejaVu Sans stands in. Reading the font list takes some
// milliseconds, so it is done once the loop runs, after the window is on screen and before
// anything is painted.
void RegisterFonts()
{
    const QString tahoma = QStringLiteral("Tahoma");
    const QString file = QStringLiteral("/usr/share/wine/fonts/tahoma.ttf");
    if (!QFontDatabase::families().contains(tahoma) && QFile::exists(file))
        QFontDatabase::addApplicationFont(file);
    QFont::insertSubstitution(tahoma, QStringLiteral("DejaVu Sans"));
}
} // namespace

TApplication* const Application = &application;

TApplication::TApplication() : handle_(std::make_unique<AppHandle>()) {}

TApplication::~TApplication()
{
    // Reached only at exit, when the toolkit's own statics may already be gone: what is
    // left is for the operating system to reclaim, not for a destructor to touch.
    for (auto& form : forms_)
        (void)form.release();
    (void)qapp_.release();
}

void TApplication::Shutdown()
{
    forms_.clear();
    qapp_.reset();
}

void TApplication::Initialize()
{
    if (qapp_)
        return;
    if (const QString fault = ChooseDisplayPlatform(); !fault.isEmpty())
        throw Exception(fault);
    // Whole-number scaling keeps the clock's pixels crisp: the factors the user set, and
    // the one the toolkit works out from the screen's resolution.
    UseWholeScaleFactors();
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::Round);
    // The command line is not read: the toolkit sees the program's name alone.
    static int argc = 1;
    static char name[] = "timer";
    static char* argv[] = {name, nullptr};
    qapp_ = std::make_unique<QApplication>(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    // The program's main icon, where it carries one; window managers scale it themselves.
    if (QPixmap icon(QStringLiteral(":/MAINICON")); !icon.isNull())
        QApplication::setWindowIcon(QIcon(icon));
    if (!title_.isEmpty())
        QApplication::setApplicationDisplayName(title_);
    QTimer::singleShot(0, &RegisterFonts);
}

void TApplication::SetTitle(const QString& Title)
{
    title_ = Title;
    if (qapp_)
        QApplication::setApplicationDisplayName(Title);
}

TForm* TApplication::Adopt(std::unique_ptr<TForm> Form)
{
    forms_.push_back(std::move(Form));
    return forms_.back().get();
}

void TApplication::Run()
{
    TForm* main = MainForm();
    if (!qapp_ || !main || terminated_)
        return;
    main->SetVisible(true);
    FlushDisplay();
    QApplication::exec();
    Shutdown();
}

void TApplication::Terminate()
{
    terminated_ = true;
    QCoreApplication::quit();
}

void TApplication::FormClosed(TForm* Form)
{
    if (Form == MainForm())
        Terminate();
}

void TApplication::Minimize()
{
    for (const auto& form : forms_)
        if (form->isVisible())
            form->hide();
}

void TApplication::Restore()
{
    for (const auto& form : forms_)
        if (form->Visible() && !form->isVisible()) {
            form->show();
            form->raise();
        }
}

HWND TApplication::Handle()
{
    return handle_.get();
}

void TApplication::ShowException(const Exception& E)
{
    if (OnException) {
        OnException(E);
        return;
    }
    if (!qapp_) { // no display: nowhere to show a box
        std::fprintf(stderr, "%s: %s\n", title_.isEmpty() ? "timer" : qPrintable(title_),
                     E.Message().isEmpty() ? "error" : qPrintable(E.Message()));
        return;
    }
    QMessageBox box(QMessageBox::Critical, title_, E.Message(), QMessageBox::Ok);
    box.setWindowFlag(Qt::WindowStaysOnTopHint);
    box.exec();
}

void HandleCurrentException() noexcept
{
    try {
        throw;
    } catch (const Exception& e) {
        Application->ShowException(e);
    } catch (...) {
        Application->ShowException(Exception(QString()));
    }
}
