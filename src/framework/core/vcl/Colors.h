#pragma once
// The colour identifiers that layouts may name.
#include "graphics/Graphics.h"

#include <optional>
#include <string_view>

// The value of an identifier such as clLime or clBtnFace.
std::optional<TColor> ColorFromIdent(std::string_view Ident);
