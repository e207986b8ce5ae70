/*
 * Turns the colour names of layouts into values, and system colours into RGB through the running
 * back end.
 */
#include "Colors.h"

#include "Application.h"
#include "Backend.h"

#include <array>
#include <utility>

std::optional<TColor> ColorFromIdent(std::string_view Ident)
{
    static constexpr std::array<std::pair<std::string_view, TColor>, 8> idents{{
        {"clBlack", clBlack},
        {"clYellow", clYellow},
        {"clRed", clRed},
        {"clLime", clLime},
        {"clFuchsia", clFuchsia},
        {"clWhite", clWhite},
        {"clBtnFace", clBtnFace},
        {"clNone", clNone},
    }};
    // The match is exact and case-sensitive; a name outside the table gives nullopt.
    for (const auto& [name, value] : idents)
        if (Ident == name)
            return value;
    return std::nullopt;
}

TColor ColorToRGB(TColor Color)
{
    if (!IsSystemColor(Color))
        return Color;
    // Backend() is null before Initialize and after Shutdown.
    if (TBackend* backend = Application->Backend())
        return backend->SystemColor(Color);
    return RGB(240, 240, 240); // with no desktop: the button face of Windows' default scheme
}
