#pragma once
#include <filesystem>
#include <memory>

#include "game/save/save_file_error.h"
#include "game/save/save_records.h"

namespace quorrin {

// The only code that touches the save file: DATA_DIR/BinarySaveData/<dataName>.dat.
class BinaryDataSaver {
public:
    // Writes the whole record. The new file replaces the old one only once it is complete on
    // disk, so a crash mid-save leaves the previous save intact. Creates the folder if missing.
    // Throws SaveFileError (Unwritable) when the file system refuses; the old file stays as it was.
    static void SaveData(const GlobalSaveData& data);
    // Reads the file named by `data.dataName`; null when there is none. Never creates the folder.
    // Throws SaveFileError: Damaged when the file is not a readable save (its size is checked
    // before anything is read), Unreadable when the system would not let it be read.
    static std::unique_ptr<GlobalSaveData> LoadData(const GlobalSaveData& data);
    // Removes the temporary files an interrupted save left beside the file; returns how many.
    static int RemoveLeftovers(const GlobalSaveData& data);

    static std::filesystem::path Folder();
    // Throws SaveFileError when the name is not a plain file name (a loaded record's name
    // decides where the next save goes, so it must not lead out of the folder).
    static std::filesystem::path FilePath(const GlobalSaveData& data);

    // The same write and read at an exact path, for tools.
    static void WriteFile(const std::filesystem::path& path, const GlobalSaveData& data);
    static std::unique_ptr<GlobalSaveData> ReadFile(const std::filesystem::path& path);
};

}  // namespace quorrin
