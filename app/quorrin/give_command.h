#pragma once
#include <string>

namespace quorrin_app {

// give gold N | give RESOURCE N: hands the player gold or a resource through the economy's own
// operations, so the save, the displays and every listener follow as after a real pickup.
// A resource name may hold spaces ("give Cactus Flower 12"). Throws std::runtime_error.
void Give(const std::string& arguments);

}  // namespace quorrin_app
