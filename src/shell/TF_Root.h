#pragma once
// The main form: the clock panel, the About panel, their menus, the timer and the tray icon.
#include "ExtCtrls.h"
#include "Forms.h"
#include "Menus.h"
#include "Smooth.h"
#include "StdCtrls.h"
#include "Timer.h"
#include "TrayIcon.h"

class TF_Root : public TForm
{
    Q_OBJECT
    // published: the components of the stored layout, bound by name
    Q_PROPERTY(TAdvSmoothPanel* P_Root MEMBER P_Root)
    Q_PROPERTY(TAdvSmoothPanel* P_Settings MEMBER P_Settings)
    Q_PROPERTY(TAdvSmoothButton* B_OK MEMBER B_OK)
    Q_PROPERTY(TPopupMenu* PM_P_Root MEMBER PM_P_Root)
    Q_PROPERTY(TMenuItem* N1 MEMBER N1)
    Q_PROPERTY(TMenuItem* N2 MEMBER N2)
    Q_PROPERTY(TMenuItem* N3 MEMBER N3)
    Q_PROPERTY(TImage* I_Canvas_PRoot MEMBER I_Canvas_PRoot)
    Q_PROPERTY(TTimer* Timer1 MEMBER Timer1)
    Q_PROPERTY(TTrayIcon* TrayIcon1 MEMBER TrayIcon1)
    Q_PROPERTY(TLabel* Label1 MEMBER Label1)
    Q_PROPERTY(TPopupMenu* PopupMenu1 MEMBER PopupMenu1)
    Q_PROPERTY(TMenuItem* N4 MEMBER N4)
    Q_PROPERTY(TMenuItem* N5 MEMBER N5)
    Q_PROPERTY(TMenuItem* N6 MEMBER N6)
    Q_PROPERTY(TImage* Image1 MEMBER Image1)

  public:
    TAdvSmoothPanel* P_Root = nullptr;
    TAdvSmoothPanel* P_Settings = nullptr;
    TAdvSmoothButton* B_OK = nullptr;
    TPopupMenu* PM_P_Root = nullptr;
    TMenuItem* N1 = nullptr;
    TMenuItem* N2 = nullptr;
    TMenuItem* N3 = nullptr;
    TImage* I_Canvas_PRoot = nullptr;
    TTimer* Timer1 = nullptr;
    TTrayIcon* TrayIcon1 = nullptr;
    TLabel* Label1 = nullptr;
    TPopupMenu* PopupMenu1 = nullptr;
    TMenuItem* N4 = nullptr;
    TMenuItem* N5 = nullptr;
    TMenuItem* N6 = nullptr;
    TImage* Image1 = nullptr;

  public slots: // published: the event handlers, bound by name
    void B_OKClick(TObject* Sender);
    void N1Click(TObject* Sender);
    void N3Click(TObject* Sender);
    void FormCreate(TObject* Sender);
    void Timer1Timer(TObject* Sender);
    void P_RootMouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void TrayIcon1Click(TObject* Sender);
    void FormShow(TObject* Sender);
    void N6Click(TObject* Sender);
    void N4Click(TObject* Sender);

  private:
    void TickClock();

  public:
    explicit TF_Root(QObject* Owner);
};

extern TF_Root* F_Root;
