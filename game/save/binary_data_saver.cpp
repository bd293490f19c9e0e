#include "game/save/binary_data_saver.h"

#include <fstream>
#include <iterator>
#include <system_error>

#include "engine/core/data_folder.h"
#include "engine/core/durable_file.h"
#include "game/save/save_message.h"

namespace quorrin {

std::filesystem::path BinaryDataSaver::Folder() { return engine::DataFolder::Get() / "BinarySaveData"; }

std::filesystem::path BinaryDataSaver::FilePath(const GlobalSaveData& data) {
    if (!data.dataName) throw SaveFileError("save record has no dataName");
    const std::string& name = *data.dataName;
    bool plain = !name.empty() && name != "." && name != ".." && name.find_first_of(std::string("/\\\0", 3)) == std::string::npos;
    if (!plain) throw SaveFileError("save record name '" + name + "' is not a plain file name");
    return Folder() / (name + ".dat");
}

void BinaryDataSaver::SaveData(const GlobalSaveData& data) {
    std::filesystem::path path = FilePath(data);
    std::error_code error;
    std::filesystem::create_directories(path.parent_path(), error);
    if (error) throw SaveFileError("cannot create folder " + path.parent_path().string() + ": " + error.message());
    WriteFile(path, data);
}

std::unique_ptr<GlobalSaveData> BinaryDataSaver::LoadData(const GlobalSaveData& data) {
    return ReadFile(FilePath(data));
}

void BinaryDataSaver::WriteFile(const std::filesystem::path& path, const GlobalSaveData& data) {
    try {
        engine::ReplaceFileDurably(path, EncodeSaveMessage(data));
    } catch (const engine::FileWriteError& e) {
        throw SaveFileError(e.what());
    }
}

std::unique_ptr<GlobalSaveData> BinaryDataSaver::ReadFile(const std::filesystem::path& path) {
    std::error_code error;
    auto status = std::filesystem::status(path, error);
    if (status.type() == std::filesystem::file_type::not_found) return nullptr;
    if (error) throw SaveFileError("cannot read " + path.string() + ": " + error.message());
    if (status.type() != std::filesystem::file_type::regular)
        throw SaveFileError("cannot read " + path.string() + ": not a regular file");
    std::ifstream in(path, std::ios::binary);
    if (!in) throw SaveFileError("cannot open " + path.string());
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) throw SaveFileError("cannot read " + path.string());
    try {
        return std::make_unique<GlobalSaveData>(DecodeSaveMessage(bytes));
    } catch (const SaveFileError& e) {
        throw SaveFileError::InFile(path.string(), e);
    }
}

}  // namespace quorrin
