/*
 * Supplies the integer geometry that controls are laid out and clipped with, and tables that turn
 * an enumerator's spelling into its value. Rectangles are half-open, and the operations on them
 * rely on that: widths are plain differences, and neighbours that share an edge do not overlap.
 * Each enumeration is followed by a VCL_ENUM_INFO line that makes its table, so the two must be
 * changed together.
 */
#pragma once
// Rectangles, sizes and the enumerations that stored layouts name by their identifiers.
#include "graphics/Graphics.h"

#include <algorithm>
#include <span>
#include <string_view>

// A rectangle as the window functions have it: right and bottom lie just outside.
struct TRect {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;

    [[nodiscard]] static constexpr TRect FromSize(int Left, int Top, int Width, int Height)
    {
        return {Left, Top, Left + Width, Top + Height};
    }
    [[nodiscard]] constexpr int Width() const { return Right - Left; }
    [[nodiscard]] constexpr int Height() const { return Bottom - Top; }
    [[nodiscard]] constexpr bool IsEmpty() const { return Right <= Left || Bottom <= Top; }
    [[nodiscard]] constexpr TPoint TopLeft() const { return {Left, Top}; }
    // The middle pixel, or the one before the middle when the size is even. With Left 10 and a
    // width of 4 the columns are 10 to 13 and the result is 10 + 3 / 2 = 11; a width of 5 gives
    // 12.
    [[nodiscard]] constexpr TPoint Center() const
    {
        return {Left + (Width() - 1) / 2, Top + (Height() - 1) / 2};
    }
    [[nodiscard]] constexpr bool Contains(TPoint P) const
    {
        return P.x >= Left && P.x < Right && P.y >= Top && P.y < Bottom;
    }
    // An empty R is never contained, even when its corner lies inside.
    [[nodiscard]] constexpr bool Contains(const TRect& R) const
    {
        return !R.IsEmpty() && R.Left >= Left && R.Top >= Top && R.Right <= Right && R.Bottom <= Bottom;
    }
    // The strict comparisons keep touching rectangles apart: columns 0 to 10 and 10 to 20 share no
    // pixel, since 10 < 10 fails.
    [[nodiscard]] constexpr bool Intersects(const TRect& R) const
    {
        return !IsEmpty() && !R.IsEmpty() && R.Left < Right && Left < R.Right && R.Top < Bottom &&
               Top < R.Bottom;
    }
    // Rectangles that do not meet give an inverted result, not a zero one: columns 0 to 10 and 20
    // to 30 give Left 20 and Right 10, a width of -10. Test IsEmpty before using the size.
    [[nodiscard]] constexpr TRect Intersected(const TRect& R) const
    {
        return {std::max(Left, R.Left), std::max(Top, R.Top), std::min(Right, R.Right),
                std::min(Bottom, R.Bottom)};
    }
    // Empty rectangles are left out, so a union can be gathered from a default TRect: joined with
    // {5, 5, 9, 9} it gives that rectangle, where plain minimums would stretch it to the origin.
    [[nodiscard]] constexpr TRect United(const TRect& R) const
    {
        if (IsEmpty())
            return R;
        if (R.IsEmpty())
            return *this;
        return {std::min(Left, R.Left), std::min(Top, R.Top), std::max(Right, R.Right),
                std::max(Bottom, R.Bottom)};
    }
    [[nodiscard]] constexpr TRect Translated(int Dx, int Dy) const
    {
        return {Left + Dx, Top + Dy, Right + Dx, Bottom + Dy};
    }
    // Compares the four edges, so two empty rectangles at different places are not equal.
    friend constexpr bool operator==(const TRect&, const TRect&) = default;
};

struct TSize {
    int Width = 0;
    int Height = 0;
    friend constexpr bool operator==(TSize, TSize) = default;
};

// An enumeration's identifiers, for the layout reader.
struct TEnumName {
    std::string_view Name;
    int Value;
};
// Declared without a body, so code that uses it for an enumeration without a table does not
// compile.
template <typename E> struct TEnumInfo; // specialised for each enumeration a layout may name

// The entries are variadic because the preprocessor splits arguments at the commas inside braces
// too; __VA_ARGS__ puts them together again. An enumerator missing from the list still compiles
// but cannot be found by name.
#define VCL_ENUM_INFO(Type, ...)                                                                             \
    template <> struct TEnumInfo<Type> {                                                                     \
        static constexpr std::string_view Name = #Type;                                                      \
        static constexpr TEnumName Names[] = {__VA_ARGS__};                                                  \
    }

enum TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient };
VCL_ENUM_INFO(TAlign, {"alNone", alNone}, {"alTop", alTop}, {"alBottom", alBottom}, {"alLeft", alLeft},
              {"alRight", alRight}, {"alClient", alClient});

enum TFormBorderStyle { bsNone, bsSingle, bsSizeable, bsDialog, bsToolWindow, bsSizeToolWin };
VCL_ENUM_INFO(TFormBorderStyle, {"bsNone", bsNone}, {"bsSingle", bsSingle}, {"bsSizeable", bsSizeable},
              {"bsDialog", bsDialog}, {"bsToolWindow", bsToolWindow}, {"bsSizeToolWin", bsSizeToolWin});

enum TFormStyle { fsNormal, fsStayOnTop };
VCL_ENUM_INFO(TFormStyle, {"fsNormal", fsNormal}, {"fsStayOnTop", fsStayOnTop});

// Where a panel's caption sits.
enum TCaptionLocation { plTopLeft, plTopCenter, plTopRight, plCenterLeft, plCenterCenter, plCenterRight };
VCL_ENUM_INFO(TCaptionLocation, {"plTopLeft", plTopLeft}, {"plTopCenter", plTopCenter},
              {"plTopRight", plTopRight}, {"plCenterLeft", plCenterLeft}, {"plCenterCenter", plCenterCenter},
              {"plCenterRight", plCenterRight});

// The hatch laid over a panel's caption bar.
enum THatchStyle {
    HatchStyleNone,
    HatchStyle10Percent,
    HatchStyle20Percent,
    HatchStyle30Percent,
    HatchStyle50Percent
};
VCL_ENUM_INFO(THatchStyle, {"HatchStyleNone", HatchStyleNone}, {"HatchStyle10Percent", HatchStyle10Percent},
              {"HatchStyle20Percent", HatchStyle20Percent}, {"HatchStyle30Percent", HatchStyle30Percent},
              {"HatchStyle50Percent", HatchStyle50Percent});

enum TGradientType { gtSolid, gtVertical, gtHorizontal };
VCL_ENUM_INFO(TGradientType, {"gtSolid", gtSolid}, {"gtVertical", gtVertical},
              {"gtHorizontal", gtHorizontal});
