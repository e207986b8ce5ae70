/*
 * Declares a form whose components and handlers are bound by name from a stored layout. FormCreate
 * places the window and draws the first picture, and Timer1Timer redraws the clock after that. The
 * click handlers swap the two panels, minimise or restore the application, or close the form. A
 * new component or handler needs both a declaration and an entry in Published.
 */
#pragma once
// The main form: the clock panel, the About panel, their menus, the timer and the tray icon.
#include "ExtCtrls.h"
#include "Forms.h"
#include "Menus.h"
#include "Smooth.h"
#include "StdCtrls.h"
#include "TrayIcon.h"

class TF_Root : public TForm
{
  public: // published: the components of the stored layout, bound by name
    TAdvSmoothPanel* P_Root = nullptr;
    // Takes turns with P_Root: N1Click shows this one, B_OKClick and N4Click go back, and each
    // handler sets both panels.
    TAdvSmoothPanel* P_Settings = nullptr;
    TAdvSmoothButton* B_OK = nullptr;
    TPopupMenu* PM_P_Root = nullptr;
    TMenuItem* N1 = nullptr;
    TMenuItem* N2 = nullptr;
    TMenuItem* N3 = nullptr;
    // TickClock dereferences this unchecked, so it must be bound before FormCreate runs.
    TImage* I_Canvas_PRoot = nullptr;
    TTimer* Timer1 = nullptr;
    TTrayIcon* TrayIcon1 = nullptr;
    TLabel* Label1 = nullptr;
    TPopupMenu* PopupMenu1 = nullptr;
    TMenuItem* N4 = nullptr;
    TMenuItem* N5 = nullptr;
    TMenuItem* N6 = nullptr;
    TImage* Image1 = nullptr;

  public: // published: the event handlers, bound by name
    void B_OKClick(TObject* Sender);
    void N1Click(TObject* Sender);
    void N3Click(TObject* Sender);
    // On a 1920 by 1080 screen with a 40-pixel taskbar along the bottom, a 200 by 100 window lands
    // at left 1720, top 940.
    void FormCreate(TObject* Sender);
    void Timer1Timer(TObject* Sender);
    void P_RootMouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void TrayIcon1Click(TObject* Sender);
    void FormShow(TObject* Sender);
    void N6Click(TObject* Sender);
    void N4Click(TObject* Sender);

  private:
    // Hides the global function of the same name, which the body therefore calls as ::TickClock.
    void TickClock();

  public:
    explicit TF_Root(TComponent* Owner);
    CLASS_INFO(TF_Root)
    [[nodiscard]] const TPublishedMembers& Published() const override;
};

// What the layout may bind, in the order declared above.
inline const TPublishedMembers& TF_Root::Published() const
{
    static const TPublishedField fields[] = {
        PUBLISHED_FIELD(TF_Root, P_Root), PUBLISHED_FIELD(TF_Root, P_Settings),
        PUBLISHED_FIELD(TF_Root, B_OK),   PUBLISHED_FIELD(TF_Root, PM_P_Root),
        PUBLISHED_FIELD(TF_Root, N1),     PUBLISHED_FIELD(TF_Root, N2),
        PUBLISHED_FIELD(TF_Root, N3),     PUBLISHED_FIELD(TF_Root, I_Canvas_PRoot),
        PUBLISHED_FIELD(TF_Root, Timer1), PUBLISHED_FIELD(TF_Root, TrayIcon1),
        PUBLISHED_FIELD(TF_Root, Label1), PUBLISHED_FIELD(TF_Root, PopupMenu1),
        PUBLISHED_FIELD(TF_Root, N4),     PUBLISHED_FIELD(TF_Root, N5),
        PUBLISHED_FIELD(TF_Root, N6),     PUBLISHED_FIELD(TF_Root, Image1),
    };
    static const TPublishedHandler handlers[] = {
        PUBLISHED_HANDLER(TF_Root, B_OKClick),      PUBLISHED_HANDLER(TF_Root, N1Click),
        PUBLISHED_HANDLER(TF_Root, N3Click),        PUBLISHED_HANDLER(TF_Root, FormCreate),
        PUBLISHED_HANDLER(TF_Root, Timer1Timer),    PUBLISHED_HANDLER(TF_Root, P_RootMouseDown),
        PUBLISHED_HANDLER(TF_Root, TrayIcon1Click), PUBLISHED_HANDLER(TF_Root, FormShow),
        PUBLISHED_HANDLER(TF_Root, N6Click),        PUBLISHED_HANDLER(TF_Root, N4Click),
    };
    static const TPublishedMembers members{fields, handlers};
    return members;
}

// Null until the form is created; P_RootMouseDown, N3Click and N6Click go through it rather than
// through this.
extern TF_Root* F_Root;
