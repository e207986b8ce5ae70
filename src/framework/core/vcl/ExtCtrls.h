#pragma once
// TImage, a control that shows a bitmap, drawn on through its canvas or loaded from a picture;
// and TTimer, an event every Interval milliseconds on a grid that does not drift.
#include "Backend.h"
#include "Controls.h"
#include "graphics/Bitmap.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <span>
#include <string>

class TImage : public TControl
{
  public:
    explicit TImage(TComponent* Owner);
    ~TImage() override;
    CLASS_INFO(TImage)

    // The bitmap's canvas; the bitmap is made on first use, at the control's size.
    [[nodiscard]] TCanvas* Canvas();
    // The bitmap shown: the one drawn on, or the picture, decoded on first use. Raises
    // EInvalidGraphic where the picture's data is not a JPEG picture.
    [[nodiscard]] const TBitmap* Bitmap();

    // With Transparent on, the colour of the bitmap's bottom-left pixel, read at every paint,
    // lets what is behind the control show through.
    [[nodiscard]] bool Transparent() const { return transparent_; }
    void SetTransparent(bool Transparent);

    // A JPEG picture among the program's resources, by its file name. A name that is not
    // among them raises EInvalidGraphic at once; the picture is decoded when it is first
    // shown, so that a picture nobody looks at costs no memory.
    [[nodiscard]] const std::string& Picture() const { return picture_; }
    void SetPicture(const std::string& Name);

  protected:
    void Paint(const TPaintTarget& Target) override;

  private:
    void Adopt(std::unique_ptr<TBitmap> Bitmap);
    void DecodePicture();
    // The bitmap drawn again from its figures at a fractional scale, kept while it holds.
    const TBitmap* DrawnAt(TScale Scale);

    std::unique_ptr<TBitmap> bitmap_;
    std::unique_ptr<TBitmap> scaled_;
    std::unique_ptr<TBitmap> scratch_;
    TScale scaledScale_;
    std::uint64_t scaledVersion_ = 0;
    bool transparent_ = false;
    std::string picture_;
    // The picture's data while it waits to be decoded.
    std::span<const std::uint8_t> pending_;
};
REGISTER_CREATABLE_CLASS(TImage)

// Events fall due at t0 + k * Interval of the monotonic clock, t0 being the moment the timer
// was armed. A late event does not delay the ones after it, and deadlines missed while the
// program was held up are dropped: after a stall one event is delivered, not a burst.
class TTimer : public TComponent
{
  public:
    using Clock = std::chrono::steady_clock;

    explicit TTimer(TComponent* Owner);
    ~TTimer() override;
    CLASS_INFO(TTimer)

    [[nodiscard]] int Interval() const { return interval_; }
    void SetInterval(int Milliseconds);
    [[nodiscard]] bool Enabled() const { return enabled_; }
    void SetEnabled(bool Enabled);
    [[nodiscard]] TNotifyEvent OnTimer() const { return onTimer_; }
    void SetOnTimer(TNotifyEvent Event);

    // Called by the platform's timer when the deadline it was armed for has come.
    void Fired();

  private:
    // Arms the timer afresh, or stops it, after a change of its settings. Throws
    // EOutOfResources when the system has no timer to give.
    void UpdateTimer();
    void ArmFor(Clock::time_point Now);

    int interval_ = 1000;
    bool enabled_ = true;
    bool armed_ = false;
    TNotifyEvent onTimer_;
    std::unique_ptr<TTimerPeer> peer_;
    Clock::time_point start_{};
    Clock::time_point next_{};
};
REGISTER_CREATABLE_CLASS(TTimer)
