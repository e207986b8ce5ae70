/*
 * Turns a TColor into Qt's colour, and a colour identifier into a TColor. clBtnFace is read from
 * the application's palette at each call, so it follows a change of palette.
 */
#include "Colors.h"

#include <QGuiApplication>
#include <QPalette>

#include <array>
#include <utility>

QColor ToQColor(TColor Color)
{
    if (Color == clBtnFace)
        return QGuiApplication::palette().color(QPalette::Button);
    return QColor(GetRValue(Color), GetGValue(Color), GetBValue(Color));
}

std::optional<TColor> ColorFromIdent(const QString& Ident)
{
    static const std::array<std::pair<const char*, TColor>, 7> idents{{
        {"clBlack", clBlack},
        {"clYellow", clYellow},
        {"clRed", clRed},
        {"clLime", clLime},
        {"clFuchsia", clFuchsia},
        {"clWhite", clWhite},
        {"clBtnFace", clBtnFace},
    }};
    // The match is exact, upper and lower case included.
    for (const auto& [name, value] : idents)
        if (Ident == QLatin1String(name))
            return value;
    return std::nullopt;
}
