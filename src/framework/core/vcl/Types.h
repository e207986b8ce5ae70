#pragma once
// The enumerations that stored layouts name by their identifiers.
#include <QObject>

namespace Vcl
{
Q_NAMESPACE

enum TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient };
Q_ENUM_NS(TAlign)

enum TFormBorderStyle { bsNone, bsSingle, bsSizeable, bsDialog, bsToolWindow, bsSizeToolWin };
Q_ENUM_NS(TFormBorderStyle)

enum TFormStyle { fsNormal, fsStayOnTop };
Q_ENUM_NS(TFormStyle)

// Where a panel's caption sits.
enum TCaptionLocation { plTopLeft, plTopCenter, plTopRight, plCenterLeft, plCenterCenter, plCenterRight };
Q_ENUM_NS(TCaptionLocation)

// The hatch laid over a panel's caption bar.
enum THatchStyle {
    HatchStyleNone,
    HatchStyle10Percent,
    HatchStyle20Percent,
    HatchStyle30Percent,
    HatchStyle50Percent
};
Q_ENUM_NS(THatchStyle)

enum TGradientType { gtSolid, gtVertical, gtHorizontal };
Q_ENUM_NS(TGradientType)

} // namespace Vcl

using namespace Vcl;
