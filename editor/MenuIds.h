#pragma once

// The items of the options menu and of the oversampling menu. A menu that is closed without a choice gives 0.
namespace Quarnel::MenuId {

enum : int {
    Header = -1,
    Rename = 2,
    Open,
    SaveAs,
    Copy,
    Paste,
    CopyToOtherSlot,
    FirstRealtime = 8, // plus the exponent
    FirstRender = 17,  // plus the exponent
    ApplyToAll = 26,
    CheckIo,
    SaveDefault,
    RevealPreset,
    RevealPresetsFolder,
    FirstScale,
    About = 36,
    LockPad,
    FirstPreset = 4132
};

} // namespace Quarnel::MenuId
