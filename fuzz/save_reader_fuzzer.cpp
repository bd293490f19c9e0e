// Feeds untrusted bytes to the save reader: it must refuse with SaveFileError or load a record
// that writes and reads back to itself; anything else (crash, hang, runaway memory) is a find.
#include <cstdint>
#include <cstdlib>

#include "game/save/save_message.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    quorrin::GlobalSaveData loaded;
    try {
        loaded = quorrin::DecodeSaveMessage({data, size});
    } catch (const quorrin::SaveFileError&) {
        return 0;
    }
    auto bytes = quorrin::EncodeSaveMessage(loaded);
    if (!(quorrin::DecodeSaveMessage(bytes) == loaded)) std::abort();
    return 0;
}
