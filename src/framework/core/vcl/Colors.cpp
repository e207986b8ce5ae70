#include "Colors.h"

#include <array>
#include <utility>

std::optional<TColor> ColorFromIdent(std::string_view Ident)
{
    static constexpr std::array<std::pair<std::string_view, TColor>, 7> idents{{
        {"clBlack", clBlack},
        {"clYellow", clYellow},
        {"clRed", clRed},
        {"clLime", clLime},
        {"clFuchsia", clFuchsia},
        {"clWhite", clWhite},
        {"clBtnFace", clBtnFace},
    }};
    for (const auto& [name, value] : idents)
        if (Ident == name)
            return value;
    return std::nullopt;
}
