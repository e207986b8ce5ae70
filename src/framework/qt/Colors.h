#pragma once
// TColor to the toolkit's colours, and the colour identifiers layouts may name.
#include "graphics/Graphics.h"

#include <QColor>
#include <QString>

#include <optional>

QColor ToQColor(TColor Color);
// The value of an identifier such as clLime or clBtnFace.
std::optional<TColor> ColorFromIdent(const QString& Ident);
