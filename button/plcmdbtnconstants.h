// The enumerations of the command button control. The properties that take them are plain
// 32-bit values: the control stores whatever its owner sets, listed or not.
#pragma once

#include <QtGlobal>

enum PLCmdBtnStyleConstants : qint32 {
    plcStandard = 0, // presses itself under the left mouse button and raises Click
    plcCustom = 1,   // never presses itself; its owner sets Status
};

enum PLCmdBtnStatusConstants : qint32 {
    plcUp = 0,
    plcDown = 1,
};

enum PLCmdBtnBorderStyleConstants : qint32 {
    plcSolid = 0,
    plcDash = 1,
    plcDot = 2,
    plcDashDot = 3,
    plcDashDotDot = 4,
    plcInvisible = 5,
    plcInsideSolid = 6,
};

// 1 to 4 are sides (this item on that side of the other one), 5 to 13 positions in the
// content box, 0 the middle.
enum PLCmdBtnAlignConstants : qint32 {
    plcAlignNone = 0,
    plcAlignTop = 1,
    plcAlignBottom = 2,
    plcAlignLeft = 3,
    plcAlignRight = 4,
    plcAlignTopLeft = 5,
    plcAlignTopMiddle = 6,
    plcAlignTopRight = 7,
    plcAlignMiddleLeft = 8,
    plcAlignMiddle = 9,
    plcAlignMiddleRight = 10,
    plcAlignBottomLeft = 11,
    plcAlignBottomMiddle = 12,
    plcAlignBottomRight = 13,
};

// A colour as the button stores it: 0x00BBGGRR explicit, 0x80000000 plus an index for a system one.
using PLOleColor = quint32;

constexpr PLOleColor plcSystemColorFlag = 0x80000000u;
