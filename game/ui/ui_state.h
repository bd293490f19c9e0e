#pragma once
#include <string>
#include <vector>

namespace quorrin {

// What the interface shows, for headless automation and tests (the current game scene).
// Names of the menu panels registered as open, oldest first.
std::vector<std::string> OpenMenuNames();
// Class names of the screens, popups and labels that are up, in creation order.
std::vector<std::string> LiveScreenNames();
// Texts of the labels a player can see now (active, not faded out, not shrunk away).
std::vector<std::string> VisibleTexts();
// Names and captions of the buttons a press would reach now (shown and answering): what a
// script waits on before a click, since a window may fade in for a while before it answers.
std::vector<std::string> ClickableButtons();

}  // namespace quorrin
