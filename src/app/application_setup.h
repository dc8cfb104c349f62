// setUpApplication: what the application object is given before any window opens.
#pragma once

namespace varnel {

// Gives the application object what the editor runs with: its name, version, desktop
// entry and icon, and no place to keep settings. Called once, right after the
// QApplication is made, by the editor and by the window's tests alike.
void setUpApplication();

}  // namespace varnel
