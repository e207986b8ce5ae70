/*
 * Judges each width by how far it falls short of the full width kept.
 */
#include "MarkerWidths.h"

bool TMarkerWidths::TellsTheLatest(std::uint32_t Width, int Margin)
{
    const std::int64_t carried = std::int64_t(fullWidth_) - std::int64_t(Width);
    // With 1920 kept and Margin 1, 1920 is a repeat and 1919 is news.
    if (fullWidth_ != 0 && carried == 1 - Margin)
        return false;
    if (fullWidth_ == 0 || carried != Margin)
        fullWidth_ = Width + std::uint32_t(Margin);
    return true;
}
