#pragma once
// TForm, a top-level window, and TApplication, the program's application object.
#include "Controls.h"
#include "Font.h"
#include "SysUtils.h"
#include "WinApi.h"

#include <QPointer>
#include <QString>
#include <QTimer>

#include <memory>
#include <optional>
#include <vector>

class QApplication;

class TForm : public TControl
{
    Q_OBJECT
    Q_PROPERTY(Vcl::TFormBorderStyle BorderStyle READ BorderStyle WRITE SetBorderStyle)
    Q_PROPERTY(int ClientWidth READ ClientWidth WRITE SetClientWidth)
    Q_PROPERTY(int ClientHeight READ ClientHeight WRITE SetClientHeight)
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)
    Q_PROPERTY(int Color READ Color WRITE SetColor)
    Q_PROPERTY(TFont* Font READ Font)
    Q_PROPERTY(Vcl::TFormStyle FormStyle READ FormStyle WRITE SetFormStyle)
    Q_PROPERTY(bool ScreenSnap READ ScreenSnap WRITE SetScreenSnap)
    Q_PROPERTY(int SnapBuffer READ SnapBuffer WRITE SetSnapBuffer)
    Q_PROPERTY(TNotifyEvent OnCreate READ OnCreate WRITE SetOnCreate)
    Q_PROPERTY(TNotifyEvent OnShow READ OnShow WRITE SetOnShow)

  public:
    explicit TForm(QObject* Owner = nullptr);
    ~TForm() override;

    [[nodiscard]] Vcl::TFormBorderStyle BorderStyle() const { return borderStyle_; }
    void SetBorderStyle(Vcl::TFormBorderStyle Style);
    [[nodiscard]] int ClientWidth() const { return width(); }
    void SetClientWidth(int Width) { resize(Width, height()); }
    [[nodiscard]] int ClientHeight() const { return height(); }
    void SetClientHeight(int Height) { resize(width(), Height); }
    [[nodiscard]] QString Caption() const { return windowTitle(); }
    void SetCaption(const QString& Caption) { setWindowTitle(Caption); }
    [[nodiscard]] TColor Color() const { return color_; }
    void SetColor(TColor Color);
    [[nodiscard]] TFont* Font() const { return font_; }
    [[nodiscard]] Vcl::TFormStyle FormStyle() const { return formStyle_; }
    void SetFormStyle(Vcl::TFormStyle Style);
    [[nodiscard]] bool ScreenSnap() const { return screenSnap_; }
    void SetScreenSnap(bool Snap) { screenSnap_ = Snap; }
    [[nodiscard]] int SnapBuffer() const { return snapBuffer_; }
    void SetSnapBuffer(int Pixels) { snapBuffer_ = Pixels; }
    [[nodiscard]] TNotifyEvent OnCreate() const { return onCreate_; }
    void SetOnCreate(TNotifyEvent Event) { onCreate_ = std::move(Event); }
    [[nodiscard]] TNotifyEvent OnShow() const { return onShow_; }
    void SetOnShow(TNotifyEvent Event) { onShow_ = std::move(Event); }

    [[nodiscard]] int Left() const override;
    void SetLeft(int Left) override;
    [[nodiscard]] int Top() const override;
    void SetTop(int Top) override;
    void SetVisible(bool Visible) override;
    // Closes the form; closing the main form ends the application's loop.
    void Close();
    // The form's window, made on first use.
    [[nodiscard]] HWND Handle();

    // Runs OnCreate, once the form is built and its reference is set. An exception it
    // raises reaches the caller, as any failure of start-up does.
    void AfterConstruction();

    // The pointer as the form's controls report it, for window moves and right clicks.
    void PointerPressed(Qt::MouseButton Button, QPoint Global);
    void PointerMoved(QPoint Global);
    // Answers whether the press was a click: released without turning into a drag.
    bool PointerReleased(Qt::MouseButton Button);
    // Brings the window back onto the nearest work area when it lies wholly off every
    // screen, as after a monitor was removed or shrunk. Called when the screens change.
    void KeepOnScreen();
    // Called when monitors or panels change: a window that was clear of the panels and that
    // a panel now covers moves the least distance that puts it wholly inside the work area
    // again. A window the user left over a panel or off the screen stays where it is.
    void DesktopChanged();

    // Moves the window with the pointer until the button is released: through the window
    // manager once the pointer has moved past the drag distance, or by itself where the
    // window manager will not.
    void BeginMove();

  protected:
    // Builds the form's components from a stored layout among the program's resources.
    void LoadLayout(const QString& ResourceName);

    void showEvent(QShowEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    class FormHandle;
    void ApplyWindowFlags();
    void SnapToWorkArea();
    void WatchScreens();
    // Moves the window the least distance that puts it inside the work area, where it lies
    // partly outside it and did not before (`before` empty: at the first show).
    void KeepOutOfPanels(const QRect& before);
    // Moves the window the least distance that puts it inside `area`, or on its top-left
    // where it is larger.
    void MoveInto(const QRect& area);

    Vcl::TFormBorderStyle borderStyle_ = Vcl::bsSizeable;
    Vcl::TFormStyle formStyle_ = Vcl::fsNormal;
    TColor color_ = clBtnFace;
    TFont* font_;
    bool screenSnap_ = false;
    int snapBuffer_ = 10;
    QTimer snapAfterMove_;
    TNotifyEvent onCreate_;
    TNotifyEvent onShow_;
    std::unique_ptr<FormHandle> handle_;
    bool shownOnce_ = false;
    // The work area around the window when the desktop was last read.
    QRect workArea_;

    struct Press {
        bool active = false;
        Qt::MouseButton button = Qt::NoButton;
        QPoint pressGlobal;
        QPoint windowAtPress;
        // The same, in device pixels, from the server.
        std::optional<QPoint> pointerOnRoot;
        std::optional<QPoint> windowOnRoot;
        bool moveRequested = false;
        bool dragging = false;
        bool movingByHand = false;
    } press_;
};

class TApplication
{
  public:
    TApplication();
    ~TApplication();

    // Sets up the toolkit on the desktop's display. Throws an Exception, with a message a user
    // can act on, when there is no display to show windows on.
    void Initialize();
    [[nodiscard]] bool MainFormOnTaskBar() const { return mainFormOnTaskBar_; }
    void SetMainFormOnTaskBar(bool OnTaskBar) { mainFormOnTaskBar_ = OnTaskBar; }
    [[nodiscard]] QString Title() const { return title_; }
    void SetTitle(const QString& Title);

    // Creates a form owned by the application: loads its layout, runs OnCreate (Reference is
    // set by then), and makes its window. The first form created is the main form.
    template <typename FormClass> void CreateForm(FormClass*& Reference)
    {
        auto form = std::make_unique<FormClass>(nullptr);
        Reference = form.get();
        TForm* adopted = Adopt(std::move(form));
        adopted->AfterConstruction();
        (void)adopted->Handle();
    }
    [[nodiscard]] TForm* MainForm() const { return forms_.empty() ? nullptr : forms_.front().get(); }
    [[nodiscard]] const std::vector<std::unique_ptr<TForm>>& Forms() const { return forms_; }

    // Shows the main form and runs the loop until it closes; then destroys the forms and the
    // toolkit.
    void Run();
    void Terminate();
    // Takes the program's windows off the screen / brings them back where they were.
    void Minimize();
    void Restore();
    // The standard message box titled with the application title, or standard error where
    // no window can be shown. OnException, where set, is called instead.
    void ShowException(const Exception& E);
    std::function<void(const Exception&)> OnException;

    // The application's own window. It is never mapped, so it never shows a taskbar entry.
    [[nodiscard]] HWND Handle();

    // Called by a form when it closes.
    void FormClosed(TForm* Form);
    // Destroys the forms and the toolkit. Run ends with it; a program that never runs the loop
    // calls it before it returns from main.
    void Shutdown();

  private:
    class AppHandle;
    TForm* Adopt(std::unique_ptr<TForm> Form);

    std::unique_ptr<QApplication> qapp_;
    std::unique_ptr<AppHandle> handle_;
    std::vector<std::unique_ptr<TForm>> forms_;
    QString title_;
    bool mainFormOnTaskBar_ = true;
    bool terminated_ = false;
};

extern TApplication* const Application;
