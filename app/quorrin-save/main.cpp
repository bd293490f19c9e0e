// quorrin-save: look into, write and check save files.
#include <fstream>
#include <iostream>
#include <string>

#include "app/quorrin-save/save_json.h"
#include "engine/core/json_text.h"
#include "game/save/binary_data_saver.h"
#include "game/save/world_record_file.h"

namespace {

// Dispatches one of three commands on save files and reports failures in one place. Run picks the
// action by command word and exact argument count. The loaders, the JSON steps and a wrong command
// line signal trouble by throwing, and main turns that into one stderr line and exit status 1. For
// dump and check, a file name containing .world.json selects the world record reader; other names
// go to the binary save reader.
constexpr const char* kUsage =
    "usage: quorrin-save dump FILE | write JSON_FILE OUT_FILE | check FILE (FILE: a save, or a world record *.world.json)";

// A fault to report on one line of stderr.
struct ToolError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

quorrin::GlobalSaveData Load(const std::string& file) {
    auto data = quorrin::BinaryDataSaver::ReadFile(file);
    if (!data) throw ToolError(file + ": no such file");
    return *data;
}

// A world record is named after its save: quorrin.world.json, or a copy quorrin.world.json.copy-N.
bool IsWorldRecord(const std::string& file) { return file.find(".world.json") != std::string::npos; }

quorrin::WorldRecordRead LoadWorld(const std::string& file) {
    auto read = quorrin::WorldRecordFile::Read(file);
    if (!read) throw ToolError(file + ": no such file");
    // Left-out entries are only a warning: dump and check still return 0, and the note goes to
    // stderr so that dump's stdout holds nothing but JSON.
    if (read->leftOut) std::cerr << "quorrin-save: " << file << ": " << read->leftOut << " entries of the wrong shape left out\n";
    return std::move(*read);
}

int Dump(const std::string& file) {
    if (IsWorldRecord(file)) {
        std::cout << engine::ToJsonText(quorrin::WorldRecordToJson(LoadWorld(file).record)) << '\n';
        return 0;
    }
    // The -1 keeps the JSON on one line, and replace turns invalid UTF-8 into U+FFFD where the
    // default handler would throw.
    std::string text = quorrin::SaveToJson(Load(file)).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    std::cout << text << '\n';
    return 0;
}

int Write(const std::string& jsonFile, const std::string& outFile) {
    std::ifstream in(jsonFile, std::ios::binary);
    if (!in) throw ToolError(jsonFile + ": cannot open");
    nlohmann::json json;
    try {
        json = nlohmann::json::parse(in);
    } catch (const nlohmann::json::exception& e) {
        throw ToolError(jsonFile + ": " + e.what());
    }
    quorrin::GlobalSaveData data;
    try {
        data = quorrin::SaveFromJson(json);
    } catch (const quorrin::SaveJsonError& e) {
        throw ToolError(jsonFile + ": " + e.what());
    }
    // The output is touched only after parsing and conversion have both succeeded, so bad JSON
    // leaves an existing file as it was.
    quorrin::BinaryDataSaver::WriteFile(outFile, data);
    return 0;
}

int Check(const std::string& file) {
    if (IsWorldRecord(file)) {
        LoadWorld(file);
        std::cout << file << ": readable world record\n";
        return 0;
    }
    // The loaded data is dropped: loading without an exception is the whole check.
    Load(file);
    std::cout << file << ": readable save\n";
    return 0;
}

int Run(int argc, char** argv) {
    std::string command = argc > 1 ? argv[1] : "";
    if (command == "dump" && argc == 3) return Dump(argv[2]);
    if (command == "write" && argc == 4) return Write(argv[2], argv[3]);
    if (command == "check" && argc == 3) return Check(argv[2]);
    throw ToolError(kUsage);
}

// Works on its own copy, swapping each line break character for a space, so "a\r\nb" comes out
// with two spaces.
std::string OneLine(std::string text) {
    for (char& c : text)
        if (c == '\n' || c == '\r') c = ' ';
    return text;
}

}  // namespace

int main(int argc, char** argv) {
    try {
        return Run(argc, argv);
    } catch (const std::exception& e) {
        std::cerr << "quorrin-save: " << OneLine(e.what()) << '\n';
        return 1;
    }
}
