#pragma once
#include <string>

namespace quorrin {

// `touch NAME`: touches the tangram piece or stone of that name as the player walking into it
// would: a piece is found and collected, a stone opens the board. Throws std::runtime_error
// when nothing of that name lies in the world.
void TouchCommand(const std::string& arguments);

}  // namespace quorrin
