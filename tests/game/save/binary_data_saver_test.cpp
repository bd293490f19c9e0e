/*
 * Saves and loads records through BinaryDataSaver in a temporary data folder and inspects the
 * files it leaves. The fixture redirects the global data folder for each test and puts the old one
 * back afterwards. Some tests prepare broken files by hand; others replace the engine's file calls
 * to make reads or writes fail. Failures must arrive as SaveFileError, whose kind separates a file
 * that could not be written, one that could not be read and one with damaged content.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>

#include "engine/core/data_folder.h"
#include "engine/core/durable_file.h"
#include "game/save/binary_data_saver.h"
#include "game/save/save_message.h"
#include "tests/game/save/save_test_support.h"

namespace quorrin {
namespace {

class BinaryDataSaverTest : public testing::Test {
protected:
    // Member initializers run before this body, so `previous` already holds the old folder and the
    // temporary folder exists.
    BinaryDataSaverTest() { engine::DataFolder::Set(folder.Path()); }
    // Runs before the members are destroyed, so the global setting stops pointing at the temporary
    // folder before that folder's object goes away.
    ~BinaryDataSaverTest() override { engine::DataFolder::Set(previous); }

    std::filesystem::path previous = engine::DataFolder::Get();
    save_test::TempFolder folder;
    // Must stay below `folder`, which it is built from. The fixture does not create this
    // directory: saving does, and tests that write files by hand create it themselves.
    std::filesystem::path saves = folder / "BinarySaveData";
};

TEST_F(BinaryDataSaverTest, MissingFileLoadsNothingAndCreatesNoFolder) {
    // A missing file is an ordinary result, reported as null and not as an exception, and looking
    // for it must not create the directory.
    EXPECT_EQ(BinaryDataSaver::LoadData(save_test::TypicalRecord()), nullptr);
    EXPECT_FALSE(std::filesystem::exists(saves));
}

TEST_F(BinaryDataSaverTest, DataNameDecidesTheFile) {
    GlobalSaveData first = save_test::TypicalRecord();
    GlobalSaveData second = first;
    second.dataName = "second";
    second.gold = 7;
    BinaryDataSaver::SaveData(first);
    BinaryDataSaver::SaveData(second);

    EXPECT_TRUE(std::filesystem::exists(saves / "quorrin.dat"));
    EXPECT_TRUE(std::filesystem::exists(saves / "second.dat"));
    // A record with just its name set is enough to load by: the rest of the argument does not
    // affect the result.
    GlobalSaveData key;
    key.dataName = "second";
    auto loaded = BinaryDataSaver::LoadData(key);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(*loaded, second);
    EXPECT_EQ(*BinaryDataSaver::LoadData(first), first);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(saves), {}), 2) << "no temporary file is left";
}

TEST_F(BinaryDataSaverTest, SavingAgainReplacesTheWholeFile) {
    GlobalSaveData longer = save_test::TypicalRecord();
    for (int i = 0; i < 40; ++i) longer.seenTutorials->Add("tutorial " + std::to_string(i));
    BinaryDataSaver::SaveData(longer);
    GlobalSaveData shorter = save_test::TypicalRecord();
    BinaryDataSaver::SaveData(shorter);
    // Comparing all bytes proves that nothing of the longer file is left after the shorter
    // message.
    EXPECT_EQ(save_test::ReadBytes(saves / "quorrin.dat"), EncodeSaveMessage(shorter));
}

TEST_F(BinaryDataSaverTest, OldFilesWithATailLoad) {
    std::filesystem::create_directories(saves);
    auto bytes = EncodeSaveMessage(save_test::TypicalRecord());
    // Five extra bytes after a complete message. Loading must ignore them, since older files can
    // carry such a tail.
    bytes.insert(bytes.end(), {0x05, 0x01, 0x02, 0x0b, 0xff});
    save_test::WriteBytes(saves / "quorrin.dat", bytes);
    EXPECT_EQ(*BinaryDataSaver::LoadData(save_test::TypicalRecord()), save_test::TypicalRecord());
}

TEST_F(BinaryDataSaverTest, UnreadableFileNamesFileAndOffset) {
    std::filesystem::create_directories(saves);
    auto bytes = EncodeSaveMessage(save_test::TypicalRecord());
    // Cuts the message short so that decoding fails partway and has a position to report.
    bytes.resize(100);
    save_test::WriteBytes(saves / "quorrin.dat", bytes);
    try {
        BinaryDataSaver::LoadData(save_test::TypicalRecord());
        FAIL();
    } catch (const SaveFileError& e) {
        std::string what = e.what();
        EXPECT_NE(what.find("quorrin.dat: byte "), std::string::npos) << what;
        EXPECT_TRUE(e.Offset().has_value());
    }
}

// Covers a parent path, a separator, an empty name, the parent folder itself and a null name.
// Saving and loading must both refuse them, so a name cannot reach outside the save directory in
// either direction.
TEST_F(BinaryDataSaverTest, NamesThatLeaveTheFolderAreRefused) {
    for (SaveString name : {SaveString("../escape"), SaveString("a/b"), SaveString(""), SaveString(".."), SaveString()}) {
        GlobalSaveData d = save_test::TypicalRecord();
        d.dataName = name;
        EXPECT_THROW(BinaryDataSaver::SaveData(d), SaveFileError) << name.value_or("(null)");
        EXPECT_THROW(BinaryDataSaver::LoadData(d), SaveFileError);
    }
    // From the save directory, "../escape" would land one level up, which is the temporary folder
    // itself.
    EXPECT_FALSE(std::filesystem::exists(folder / "escape.dat"));
}

TEST_F(BinaryDataSaverTest, FailedWriteRaisesAndLeavesNoTemporary) {
    // A folder where the file should be: the final rename fails after the data was written.
    std::filesystem::create_directories(saves / "quorrin.dat" / "blocker");
    try {
        BinaryDataSaver::SaveData(save_test::TypicalRecord());
        FAIL();
    } catch (const SaveFileError& e) {
        EXPECT_EQ(e.GetKind(), SaveFileError::Kind::Unwritable);
    }
    // The one entry left is the blocking folder; a leftover temporary file would make it 2.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(saves), {}), 1);
}

// Fails every call of one kind with one error, as a full disk or a failing drive does.
class RefusingCalls : public engine::FileCalls {
public:
    bool refuseWrites = false, refuseReads = false;
    int error = ENOSPC;
    // Follows the convention of the system call: -1 for failure, with the reason in errno. Calls
    // that are not refused go to the real implementation, so one object serves both the working
    // and the failing part of a test.
    long Write(int fd, const void* bytes, std::size_t size) override {
        if (!refuseWrites) return FileCalls::Write(fd, bytes, size);
        errno = error;
        return -1;
    }
    long Read(int fd, void* buffer, std::size_t size) override {
        if (!refuseReads) return FileCalls::Read(fd, buffer, size);
        errno = error;
        return -1;
    }
};

// Installs the replaceable file calls for the length of a test. Both flags start false, so files
// behave normally until a test sets one.
class RefusedFileTest : public BinaryDataSaverTest {
protected:
    RefusedFileTest() { engine::FileCalls::Replace(&calls); }
    // Removes the global pointer while `calls` still exists; members are destroyed after this
    // body.
    ~RefusedFileTest() override { engine::FileCalls::Replace(nullptr); }
    RefusingCalls calls;
};

TEST_F(RefusedFileTest, AFullDiskIsUnwritableAndTheOldSaveStays) {
    GlobalSaveData old = save_test::TypicalRecord();
    BinaryDataSaver::SaveData(old);
    GlobalSaveData newer = old;
    newer.gold = 999;
    // Set after the first save has succeeded, so there is an old file that the failing save could
    // spoil.
    calls.refuseWrites = true;
    try {
        BinaryDataSaver::SaveData(newer);
        FAIL();
    } catch (const SaveFileError& e) {
        EXPECT_EQ(e.GetKind(), SaveFileError::Kind::Unwritable);
        EXPECT_EQ(e.Reason(), "No space left on device");
    }
    calls.refuseWrites = false;
    // The old gold value must still be there: a failed save may not touch the file it was going to
    // replace.
    EXPECT_EQ(*BinaryDataSaver::LoadData(old), old);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(saves), {}), 1);
}

TEST_F(RefusedFileTest, AReadErrorIsUnreadableNotDamage) {
    BinaryDataSaver::SaveData(save_test::TypicalRecord());
    calls.refuseReads = true;
    // The file's content is intact here, so the error must be reported as Unreadable with the
    // system's reason, not as Damaged.
    calls.error = EIO;
    try {
        BinaryDataSaver::LoadData(save_test::TypicalRecord());
        FAIL();
    } catch (const SaveFileError& e) {
        EXPECT_EQ(e.GetKind(), SaveFileError::Kind::Unreadable);
        EXPECT_EQ(e.Reason(), "Input/output error");
        EXPECT_NE(std::string(e.what()).find("quorrin.dat"), std::string::npos) << e.what();
    }
}

TEST_F(BinaryDataSaverTest, AnOversizedFileIsDamagedAndMeasuredNotRead) {
    std::filesystem::create_directories(saves);
    save_test::WriteBytes(saves / "quorrin.dat", {});
    // 1 << 30 is 1073741824 bytes, 16 times the 64 MiB limit. The size in the message shows that
    // the whole length was measured.
    std::filesystem::resize_file(saves / "quorrin.dat", std::uintmax_t(1) << 30);  // sparse: no disk used
    try {
        BinaryDataSaver::LoadData(save_test::TypicalRecord());
        FAIL();
    } catch (const SaveFileError& e) {
        EXPECT_EQ(e.GetKind(), SaveFileError::Kind::Damaged);
        EXPECT_NE(std::string(e.what()).find("save file of 1073741824 bytes is larger than the reader's limit of 64 MiB"),
                  std::string::npos)
            << e.what();
    }
    std::filesystem::remove(saves / "quorrin.dat");
    std::filesystem::create_directories(saves / "quorrin.dat");
    EXPECT_THROW(BinaryDataSaver::LoadData(save_test::TypicalRecord()), SaveFileError) << "a folder is not a save";
}

TEST_F(BinaryDataSaverTest, FaultTextsEscapeBytesThatAreNotUtf8) {
    std::filesystem::create_directories(saves);
    auto bytes = EncodeSaveMessage(save_test::TypicalRecord());
    const std::string name = "GlobalSaveData";
    auto at = std::search(bytes.begin(), bytes.end(), name.begin(), name.end());
    ASSERT_NE(at, bytes.end());
    // Overwrites the last letter of the class name. The length stays the same, so the reader still
    // finds the name's end and fails on the unknown name itself. The byte 0xff cannot occur in
    // UTF-8, so the message has to show it as the four characters \xff.
    at[name.size() - 1] = 0xff;
    save_test::WriteBytes(saves / "quorrin.dat", bytes);
    try {
        BinaryDataSaver::LoadData(save_test::TypicalRecord());
        FAIL();
    } catch (const SaveFileError& e) {
        EXPECT_EQ(e.GetKind(), SaveFileError::Kind::Damaged);
        EXPECT_NE(std::string(e.what()).find("unknown class 'GlobalSaveDat\\xff'"), std::string::npos) << e.what();
    }
}

}  // namespace
}  // namespace quorrin
