#pragma once
#include <string>

namespace quorrin::economy {

// The automation command "give gold N" or "give RESOURCE N": hands the player gold or a resource
// through the economy's own operations, so the save, the displays and every listener follow as
// after a real pickup. A resource name may hold spaces ("give Cactus Flower 12"). N is a plain
// whole number. Throws std::runtime_error saying what is wrong.
void Give(const std::string& arguments);

}  // namespace quorrin::economy
