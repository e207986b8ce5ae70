/*
 * Recognises Wine and decides whether a window move that nobody asked for is put back: the first
 * Shown starts the clock, and Undo compares the new place with the last one kept.
 */
#include "WineGuards.h"

#include "Placement.h"
#include "SystemApi.h"

namespace
{
// How long after the first show a move nobody asked for is undone.
constexpr DWORD FirstPlacementMs = 3000;
} // namespace

bool RunningUnderWine()
{
    static const bool wine = [] {
        HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
        return ntdll && GetProcAddress(ntdll, "wine_get_version") != nullptr;
    }();
    return wine;
}

void TFirstPlacementGuard::Shown(const TRect& Place)
{
    if (shownOnce_)
        return;
    shownOnce_ = true;
    lastPlace_ = Place;
    watching_ = RunningUnderWine();
    shownAt_ = GetTickCount();
}

std::optional<TRect> TFirstPlacementGuard::Undo(const TRect& Now, const TPoint& ScreenOrigin) const
{
    // Unsigned subtraction survives the tick counter's wrap to zero: shown at 0xFFFFFF00 and asked
    // at 0x100 gives 512 ms.
    if (!watching_ || GetTickCount() - shownAt_ >= FirstPlacementMs || Now == lastPlace_)
        return std::nullopt;
    const bool toTheOrigin = Now.Left == ScreenOrigin.x && Now.Top == ScreenOrigin.y;
    const bool nudged = IsPlacementNudge(lastPlace_.TopLeft(), Now.TopLeft());
    if (!toTheOrigin && !nudged)
        return std::nullopt;
    return lastPlace_;
}
