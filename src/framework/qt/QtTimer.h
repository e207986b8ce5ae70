#pragma once
// A one-shot timer on the toolkit's precise timers (its default, coarse ones fire up to
// ~80 ms early and snap to half seconds).
#include "Backend.h"

#include <QObject>

#include <functional>

class TQtTimer : public QObject, public TTimerPeer
{
  public:
    explicit TQtTimer(std::function<void()> Fired) : fired_(std::move(Fired)) {}
    ~TQtTimer() override { Stop(); }

    bool Start(std::chrono::milliseconds Delay) override;
    void Stop() override;

  protected:
    void timerEvent(QTimerEvent* event) override;

  private:
    std::function<void()> fired_;
    int id_ = 0;
};
