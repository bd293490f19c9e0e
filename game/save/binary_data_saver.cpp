/*
 * Stores one save record per file, named after the record, and reads it back. Saving and loading
 * both derive the path from dataName first, so a bad name throws before the disk is touched;
 * encoding and decoding are left to the message functions. Failures of the file layer are rethrown
 * as SaveFileError, so callers handle one type for them, while an absent file is a null result.
 */
#include "game/save/binary_data_saver.h"

#include <system_error>

#include "engine/core/data_folder.h"
#include "engine/core/durable_file.h"
#include "game/save/save_message.h"

namespace quorrin {

std::filesystem::path BinaryDataSaver::Folder() { return engine::DataFolder::Get() / "BinarySaveData"; }

std::filesystem::path BinaryDataSaver::FilePath(const GlobalSaveData& data) {
    if (!data.dataName) throw SaveFileError("save record has no dataName");
    const std::string& name = *data.dataName;
    // The explicit length 3 keeps the zero character in the search set; a plain literal would end
    // before it. \"slot1\" passes and becomes slot1.dat, \"a/b\" is refused.
    bool plain = !name.empty() && name != "." && name != ".." && name.find_first_of(std::string("/\\\0", 3)) == std::string::npos;
    if (!plain) throw SaveFileError("save record name '" + name + "' is not a plain file name");
    return Folder() / (name + ".dat");
}

void BinaryDataSaver::SaveData(const GlobalSaveData& data) {
    std::filesystem::path path = FilePath(data);
    std::error_code error;
    // An existing folder is no error, so the error code is tested and not the return value.
    std::filesystem::create_directories(path.parent_path(), error);
    if (error)
        throw SaveFileError(SaveFileError::Kind::Unwritable,
                            "cannot create folder " + path.parent_path().string() + ": " + error.message(),
                            error.message());
    WriteFile(path, data);
}

std::unique_ptr<GlobalSaveData> BinaryDataSaver::LoadData(const GlobalSaveData& data) {
    return ReadFile(FilePath(data));
}

int BinaryDataSaver::RemoveLeftovers(const GlobalSaveData& data) {
    return engine::RemoveLeftoverTemporaries(FilePath(data));
}

void BinaryDataSaver::WriteFile(const std::filesystem::path& path, const GlobalSaveData& data) {
    try {
        // The record is encoded before the replacement begins, so a failure to encode leaves the
        // old file alone.
        engine::ReplaceFileDurably(path, EncodeSaveMessage(data));
    } catch (const engine::FileWriteError& e) {
        throw SaveFileError(SaveFileError::Kind::Unwritable, e.what(), e.Reason());
    }
}

std::unique_ptr<GlobalSaveData> BinaryDataSaver::ReadFile(const std::filesystem::path& path) {
    engine::BoundedRead file;
    try {
        file = engine::ReadFileBounded(path, MaxSaveMessageBytes);
    } catch (const engine::FileReadError& e) {
        throw SaveFileError(SaveFileError::Kind::Unreadable, e.what(), e.Reason());
    }
    switch (file.outcome) {
        case engine::BoundedRead::Outcome::Missing: return nullptr;
        case engine::BoundedRead::Outcome::NotAFile: throw SaveFileError(path.string() + ": not a regular file");
        case engine::BoundedRead::Outcome::TooLarge: throw SaveFileError(path.string() + ": " + TooLargeMessage(file.size));
        case engine::BoundedRead::Outcome::Read: break;
    }
    try {
        return std::make_unique<GlobalSaveData>(DecodeSaveMessage(file.bytes));
    } catch (const SaveFileError& e) {
        // The decoder knows only bytes, so the path is added to its error here.
        throw SaveFileError::InFile(path.string(), e);
    }
}

}  // namespace quorrin
