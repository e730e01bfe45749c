#pragma once
// What the program asks of the operating system through the platform library.
#include <string>

namespace engine {

// The folder the running program was started from (SDL's base path); empty if unknown.
std::string ProgramFolder();

// Opening a window starts with connecting to the window system, which under X11 takes tens
// of milliseconds of round trips to the server. BeginVideoStartup makes that connection on
// a helper thread while the program goes on with its own start-up (reading the catalogue,
// fonts, ...); WaitForVideoStartup waits for it before the window is made, and
// EndVideoStartup lets go of the early connection once the window holds its own. All three
// do nothing where the early start is not done (not Linux, a browser, never begun).
void BeginVideoStartup();
void WaitForVideoStartup();
void EndVideoStartup();

}  // namespace engine
