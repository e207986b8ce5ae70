#include "ExtCtrls.h"

#include "Forms.h"
#include "Painting.h"
#include "Resources.h"
#include "SysUtils.h"
#include "jpeg/Jpeg.h"

// ---- TImage --------------------------------------------------------------------------------

namespace
{
const TPropertyInfo ImageProperties[] = {
    Property<&TImage::SetTransparent>("Transparent"),
    Property<&TImage::SetPicture>("Picture"),
};

const TPropertyInfo TimerProperties[] = {
    Property<&TTimer::SetInterval>("Interval").Within(0, INT_MAX),
    Property<&TTimer::SetEnabled>("Enabled"),
    Property<&TTimer::SetOnTimer>("OnTimer"),
};
} // namespace

DEFINE_CREATABLE_CLASS_INFO(TImage, TControl, ImageProperties)

TImage::TImage(TComponent* Owner) : TControl(Owner) {}
TImage::~TImage() = default;

TCanvas* TImage::Canvas()
{
    DecodePicture();
    if (!bitmap_)
        Adopt(std::make_unique<TBitmap>(Width(), Height()));
    return bitmap_->Canvas();
}

void TImage::Adopt(std::unique_ptr<TBitmap> Bitmap)
{
    bitmap_ = std::move(Bitmap);
    scaled_.reset();
    bitmap_->OnChange = [this] { Invalidate(); };
    Invalidate();
}

void TImage::SetTransparent(bool Transparent)
{
    transparent_ = Transparent;
    Invalidate();
}

void TImage::SetPicture(const std::string& Name)
{
    const auto data = ProgramResource(Name);
    if (!data)
        throw EInvalidGraphic("The picture \"" + Name + "\" is not among the program's resources.");
    picture_ = Name;
    pending_ = *data;
    Invalidate();
}

void TImage::DecodePicture()
{
    if (pending_.empty())
        return;
    const auto data = pending_;
    pending_ = {};
    TJPEGImage jpeg;
    jpeg.LoadFromData(data);
    Adopt(jpeg.TakeBitmap());
}

const TBitmap* TImage::Bitmap()
{
    DecodePicture();
    return bitmap_.get();
}

void TImage::Paint(const TPaintTarget& Target)
{
    try {
        DecodePicture();
    } catch (...) {
        HandleCurrentException(); // shown once; the image stays empty
    }
    if (!bitmap_)
        return;
    if (const TBitmap* drawn = DrawnAt(Target.Scale))
        DrawPicture(Target.Bitmap, Target.Origin, *drawn, TScale::Whole(1), transparent_, Target.Clip);
    else
        DrawPicture(Target.Bitmap, Target.Origin, *bitmap_, Target.Scale, transparent_, Target.Clip);
}

// At a whole scale every pixel of the bitmap is a square block, and the bitmap is shown as it
// is. At 1.5 its pixels would be one or two device pixels wide by where they lie, so what was
// drawn through the canvas is drawn again at that scale, each figure alike wherever it lies.
const TBitmap* TImage::DrawnAt(TScale Scale)
{
    const TFigureLog& figures = bitmap_->Figures();
    if (Scale.IsWhole() || !figures.Whole())
        return nullptr;
    // A bitmap keeps its size, and a new one (Adopt) drops the copy: the copy's size follows
    // from the scale alone.
    if (scaled_ && scaledScale_ == Scale && scaledVersion_ == bitmap_->Version())
        return scaled_.get();
    if (!scaled_ || scaledScale_ != Scale)
        scaled_ = std::make_unique<TBitmap>(Scale.Px(bitmap_->Width()), Scale.Px(bitmap_->Height()));
    figures.DrawScaled(*scaled_, Scale, scratch_);
    scaledScale_ = Scale;
    scaledVersion_ = bitmap_->Version();
    return scaled_.get();
}

// ---- TTimer --------------------------------------------------------------------------------

DEFINE_CREATABLE_CLASS_INFO(TTimer, TComponent, TimerProperties)

TTimer::TTimer(TComponent* Owner) : TComponent(Owner) {}
TTimer::~TTimer() = default;

void TTimer::SetInterval(int Milliseconds)
{
    if (Milliseconds == interval_)
        return;
    interval_ = Milliseconds;
    UpdateTimer();
}

void TTimer::SetEnabled(bool Enabled)
{
    if (Enabled == enabled_)
        return;
    enabled_ = Enabled;
    UpdateTimer();
}

void TTimer::SetOnTimer(TNotifyEvent Event)
{
    onTimer_ = std::move(Event);
    UpdateTimer();
}

void TTimer::UpdateTimer()
{
    if (peer_)
        peer_->Stop();
    armed_ = false;
    if (!enabled_ || interval_ <= 0 || !onTimer_)
        return;
    if (!peer_) {
        TBackend* backend = Application->Backend();
        if (!backend)
            throw EOutOfResources("Not enough timers available");
        peer_ = backend->CreateTimerPeer([this] { Fired(); });
    }
    start_ = Clock::now();
    next_ = start_ + std::chrono::milliseconds(interval_);
    ArmFor(start_);
}

void TTimer::ArmFor(Clock::time_point Now)
{
    using namespace std::chrono;
    // Round up, so that a millisecond timer never fires before the deadline.
    const auto wait = ceil<milliseconds>(next_ - Now);
    if (!peer_->Start(std::max(wait, milliseconds(0))))
        throw EOutOfResources("Not enough timers available");
    armed_ = true;
}

void TTimer::Fired()
{
    armed_ = false;
    const Clock::time_point now = Clock::now();
    if (now >= next_) {
        // The next deadline on the grid that is still ahead: missed ones are dropped.
        const auto period = std::chrono::milliseconds(interval_);
        const auto due = (now - start_) / period; // deadlines passed so far
        next_ = start_ + (due + 1) * period;
        onTimer_(this);
    }
    // The handler may have stopped or re-armed the timer.
    if (!armed_ && enabled_ && interval_ > 0 && onTimer_) {
        try {
            ArmFor(Clock::now());
        } catch (...) {
            HandleCurrentException();
        }
    }
}
