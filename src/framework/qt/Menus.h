#pragma once
// TPopupMenu and its TMenuItem entries.
#include "Classes.h"

#include <QAction>
#include <QMenu>

class TPopupMenu : public QMenu
{
    Q_OBJECT

  public:
    explicit TPopupMenu(QObject* Owner);
    // Opens the menu with its top-left at a point on the screen.
    void Popup(QPoint Global) { popup(Global); }
};

class TMenuItem : public QAction
{
    Q_OBJECT
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)
    Q_PROPERTY(TNotifyEvent OnClick READ OnClick WRITE SetOnClick)

  public:
    // An item made inside a popup menu joins it, at the end.
    explicit TMenuItem(QObject* Owner);

    [[nodiscard]] QString Caption() const { return caption_; }
    // "-" makes the item a separator: a plain line, with no text of its own.
    void SetCaption(const QString& Caption);
    [[nodiscard]] TNotifyEvent OnClick() const { return onClick_; }
    void SetOnClick(TNotifyEvent Event) { onClick_ = std::move(Event); }
    void Click() { onClick_(this); }

  private:
    QString caption_;
    TNotifyEvent onClick_;
};
