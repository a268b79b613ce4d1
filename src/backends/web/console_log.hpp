#pragma once

namespace web {

// Sends the game's log to the browser's console, each line at its level (debug and info as
// messages, warnings and errors as such), instead of everything as errors.
void log_to_console();

}  // namespace web
