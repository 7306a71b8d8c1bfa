#pragma once

#include <QObject>

// The button's own enumerations, reachable by name from a layout (Q_ENUM_NS). Their types are
// brought into the global namespace; their values are named with the namespace.
namespace Hemibtn {
Q_NAMESPACE

enum THemisphereBevel : unsigned char
{
    hbNone = 0,
    hbLowered = 1,
    hbRaised = 2
};
Q_ENUM_NS(THemisphereBevel)

enum TBorderStyle : unsigned char
{
    bsNone = 0,
    bsSingle = 1
};
Q_ENUM_NS(TBorderStyle)

enum TMouseButton
{
    mbLeft,
    mbRight,
    mbMiddle
};
Q_ENUM_NS(TMouseButton)

// ssDouble marks the second press of a double click.
enum TShiftStateFlag : unsigned
{
    ssShift = 0x01,
    ssAlt = 0x02,
    ssCtrl = 0x04,
    ssLeft = 0x08,
    ssRight = 0x10,
    ssMiddle = 0x20,
    ssDouble = 0x40,
};
using TShiftState = unsigned;

} // namespace Hemibtn

using Hemibtn::TBorderStyle;
using Hemibtn::THemisphereBevel;
using Hemibtn::TMouseButton;
using Hemibtn::TShiftState;
