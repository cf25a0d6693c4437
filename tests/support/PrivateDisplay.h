#pragma once

namespace Quarnel::Test {

// Starts an X server for this process alone, once, and points DISPLAY at it. Tests that run side by side then cannot
// take the keyboard focus or the clipboard from each other, nor from the user. The server ends with the process.
void UsePrivateDisplay();

// Holds the pointer's first button down at a point of the private display's screen, as a hand would, until it is
// deleted. Only the server knows of it at first: our windows hear of the press when their events are next read.
class PointerButtonHeld {
public:
    PointerButtonHeld(int x, int y);
    ~PointerButtonHeld();
    PointerButtonHeld(const PointerButtonHeld&) = delete;
    PointerButtonHeld& operator=(const PointerButtonHeld&) = delete;
};

} // namespace Quarnel::Test
