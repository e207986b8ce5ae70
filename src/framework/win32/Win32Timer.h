#pragma once
#include "Backend.h"

#include "SystemApi.h"

// A one-shot timer on WM_TIMER: delivered during menus and window moves too, which run modal
// loops of their own.
class TWin32Timer : public TTimerPeer
{
  public:
    explicit TWin32Timer(std::function<void()> Fired) : fired_(std::move(Fired)) {}
    ~TWin32Timer() override { Stop(); }
    bool Start(std::chrono::milliseconds Delay) override;
    void Stop() override;
    void Fire();

  private:
    std::function<void()> fired_;
    UINT_PTR id_ = 0;
};
