#pragma once
#include <filesystem>
#include <string>

#include "engine/core/data_reader.h"

namespace quorrin {

// The authored files of data/, each read and parsed once per process however often the world
// is rebuilt. A fault throws engine::DataError worded "file: field: what is wrong".
class AuthoredData {
public:
    static engine::DataNode Get(const std::string& fileName);
    // Points the game at another folder and forgets what was read.
    static void SetFolder(const std::filesystem::path& folder);
    static const std::filesystem::path& Folder();
    // $QUORRIN_DATA, else the data installed beside the program (share/quorrin/data from its
    // bin/), else the source tree's data/.
    static std::filesystem::path DefaultFolder();
};

}  // namespace quorrin
