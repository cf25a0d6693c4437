#pragma once

namespace Quarnel::Test {

// Starts an X server for this process alone, once, and points DISPLAY at it. Tests that run side by side then cannot
// take the keyboard focus or the clipboard from each other, nor from the user. The server ends with the process.
void UsePrivateDisplay();

} // namespace Quarnel::Test
