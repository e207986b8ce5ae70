#pragma once
// The colour identifiers that layouts may name, and the system colours as the desktop shows
// them.
#include "graphics/Graphics.h"

#include <optional>
#include <string_view>

// The value of an identifier such as clLime or clBtnFace.
std::optional<TColor> ColorFromIdent(std::string_view Ident);

// A system colour (clBtnFace) as the desktop shows it now; any other colour as it is. Every
// colour becomes pixels through this: the painting functions and the text renderers call it.
[[nodiscard]] TColor ColorToRGB(TColor Color);
