#pragma once

namespace vantari {

// The embedded browser refuses to start its sandbox for the superuser. Run as root, the program
// starts it without one (as the browser itself asks for); for everyone else nothing changes.
// Must run before the first browser view is made.
void allowBrowserForSuperuser();

}  // namespace vantari
