#pragma once
#include <string>

namespace app {

// Shows a player who started the game from the desktop, with no terminal to read, why it did not
// start: SDL's message box, or where that cannot open (no dialog program for it), xmessage when
// the machine has it. Blocks until the box is dismissed. Whatever fails is said on stderr, so the
// refusal is never silent.
// `plain_text` is for xmessage, whose fonts draw no Arabic.
void show_refusal_box(const std::string& title, const std::string& text, const std::string& plain_text);

}  // namespace app
