/*
 * Exercises durable file replacement, the removal of leftover temporaries, bounded reading and the
 * escaping of invalid UTF-8 in error texts. The file tests work on real files in a fresh temporary
 * folder, with FailingCalls installed between the engine and the system, so that a chosen step can
 * fail with a chosen errno while the rest really happens. The helpers that prepare and inspect
 * files go straight to the system and are not affected by a planned failure. Each test sets the
 * failure first, calls the engine, then looks at what is left on disk.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "engine/core/durable_file.h"
#include "engine/core/text_escape.h"

namespace {

namespace fs = std::filesystem;
using engine::BoundedRead;
using engine::FileCalls;

std::vector<uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

// A file that cannot be opened reads as an empty string, so a lost file shows up as a mismatch
// with the expected text.
std::string Contents(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The stream is a temporary, so it is flushed and closed at the end of the statement, and the file
// is complete before the next call looks at it. Existing contents are cut off first.
void Put(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

unsigned Mode(const fs::path& path) {
    struct stat s {};
    EXPECT_EQ(::stat(path.c_str(), &s), 0);
    // The mask drops the file type bits and keeps the permission, set-id and sticky bits. If stat
    // fails, the zeroed struct gives 0.
    return s.st_mode & 07777;
}

std::vector<std::string> Names(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename().string());
    // Directory order is unspecified, so the names are sorted before they are compared. Names that
    // begin with a dot are listed too, which is how a forgotten temporary would be noticed.
    std::sort(names.begin(), names.end());
    return names;
}

// System calls that fail on demand, the way a full disk or a read-only folder does.
class FailingCalls : public FileCalls {
public:
    enum class Step { None, Create, Write, SecondWrite, Sync, Rename, Read };
    Step failAt = Step::None;
    int error = ENOSPC;
    std::string created;  // the last file made through Open with O_CREAT
    // Counts the bytes asked for, not those returned, so it shows how much the engine was prepared
    // to take in.
    std::size_t readAsked = 0;
    // When set, stands in for the real read, unless failAt is Read, which wins.
    std::function<long(int, void*, std::size_t)> read;

    int Open(const char* path, int flags, unsigned mode) override {
        // Opens without O_CREAT pass through even when creation is set to fail, so existing files
        // and folders can still be opened.
        if (flags & O_CREAT) {
            if (failAt == Step::Create) return Fail();
            created = path;
        }
        return FileCalls::Open(path, flags, mode);
    }
    long Write(int fd, const void* bytes, std::size_t size) override {
        if (failAt == Step::Write) return Fail();
        // The first write takes half of what it is given and the next one fails. With 4096 bytes
        // offered at once, 2048 reach the temporary before the error, as when a disk fills midway.
        // The counter is not reset, so one object can play this out once.
        if (failAt == Step::SecondWrite) {
            if (writes++ > 0) return Fail();
            return FileCalls::Write(fd, bytes, size / 2);
        }
        return FileCalls::Write(fd, bytes, size);
    }
    int Sync(int fd) override { return failAt == Step::Sync ? Fail() : FileCalls::Sync(fd); }
    int Rename(const char* from, const char* to) override {
        return failAt == Step::Rename ? Fail() : FileCalls::Rename(from, to);
    }
    long Read(int fd, void* buffer, std::size_t size) override {
        readAsked += size;
        if (failAt == Step::Read) return Fail();
        return read ? read(fd, buffer, size) : FileCalls::Read(fd, buffer, size);
    }

private:
    // Behaves like a failed system call: -1 as the result and the reason in errno.
    int Fail() {
        errno = error;
        return -1;
    }
    int writes = 0;
};

// Gives each test its own folder and its own failing calls. The members are built before the
// constructor installs calls, and the destructor takes it out again before the members go, so the
// engine is not left holding a pointer to a dead object.
class DurableFileTest : public testing::Test {
protected:
    DurableFileTest() {
        std::string pattern = (fs::temp_directory_path() / "quorrin-durable-XXXXXX").string();
        // mkdtemp writes the chosen name over the X characters, so it needs a buffer it may
        // change.
        folder = ::mkdtemp(pattern.data());
        file = folder / "quorrin.dat";
        FileCalls::Replace(&calls);
    }
    ~DurableFileTest() override {
        FileCalls::Replace(nullptr);
        fs::remove_all(folder);
    }

    fs::path folder;
    fs::path file;
    FailingCalls calls;
};

TEST_F(DurableFileTest, EveryFailureBeforeTheRenameLeavesTheOldFileAndNoTemporary) {
    using Step = FailingCalls::Step;
    struct Case {
        Step step;
        int error;
        const char* said;
    };
    const Case cases[] = {
        {Step::Create, EROFS, "cannot create a temporary file in"},
        {Step::Create, EACCES, "cannot create a temporary file in"},
        {Step::Write, ENOSPC, "cannot write"},
        {Step::SecondWrite, ENOSPC, "cannot write"},
        {Step::Write, EDQUOT, "cannot write"},
        {Step::Sync, EIO, "cannot sync"},
        {Step::Rename, EXDEV, "cannot replace"},
    };
    // The cases share this one file and folder, so a file damaged or left behind by one case would
    // also fail those after it.
    Put(file, "the old save");
    for (const Case& c : cases) {
        calls.failAt = c.step;
        calls.error = c.error;
        try {
            engine::ReplaceFileDurably(file, Bytes(std::string(4096, 'n')));
            ADD_FAILURE() << c.said << ": no error";
        } catch (const engine::FileWriteError& e) {
            // The code must be the errno of the step that failed, even though removing the
            // temporary may make further system calls before the error is raised.
            EXPECT_EQ(e.Code(), c.error);
            EXPECT_EQ(e.Reason(), std::strerror(c.error));
            EXPECT_NE(std::string(e.what()).find(c.said), std::string::npos) << e.what();
        }
        EXPECT_EQ(Contents(file), "the old save") << c.said;
        EXPECT_EQ(Names(folder), std::vector<std::string>{"quorrin.dat"}) << c.said;
    }
    calls.failAt = Step::None;
    engine::ReplaceFileDurably(file, Bytes("the new save"));
    EXPECT_EQ(Contents(file), "the new save") << "the next attempt goes through";
}

TEST_F(DurableFileTest, TheNewFileKeepsThePermissionsOfTheOneItReplaces) {
    // The umask belongs to the whole process, so it is set here for known results and put back at
    // the end. With 022 a new file asked for as 0666 becomes 0644.
    const mode_t previous = ::umask(022);
    engine::ReplaceFileDurably(file, Bytes("first"));
    EXPECT_EQ(Mode(file), 0644u) << "a new file gets the usual permissions";
    // 0664 would shrink to 0644 under the current umask, so it shows that a kept mode is not
    // filtered. 0400 shows that a file its owner cannot write is still replaced, as a rename needs
    // rights on the folder instead.
    for (unsigned mode : {0600u, 0640u, 0664u, 0400u}) {
        ASSERT_EQ(::chmod(file.c_str(), mode), 0);
        engine::ReplaceFileDurably(file, Bytes("again"));
        EXPECT_EQ(Mode(file), mode);
    }
    ::umask(077);
    fs::remove(file);
    engine::ReplaceFileDurably(file, Bytes("private"));
    EXPECT_EQ(Mode(file), 0600u) << "the umask applies to a new file";
    ::umask(previous);
}

TEST_F(DurableFileTest, LeftoverTemporariesOfOurOwnNamingAreRemoved) {
    // The name an interrupted save would leave.
    calls.failAt = FailingCalls::Step::None;
    engine::ReplaceFileDurably(file, Bytes("save"));
    // The save renamed this temporary away, so its name is free again and is used below as a
    // realistic leftover.
    const std::string made = fs::path(calls.created).filename().string();
    EXPECT_TRUE(engine::IsTemporaryNameFor(made, "quorrin.dat")) << made;

    const std::vector<std::string> leftovers = {made, ".quorrin.dat.partial-Zz09aB"};
    // Each name misses the pattern in one respect or more: five characters at the end, seven, a
    // hyphen among the six, another file's name, another suffix, no leading dot, or nothing in
    // common.
    const std::vector<std::string> others = {".quorrin.dat.partial-Zz09a", ".quorrin.dat.partial-Zz09aBc",
                                             ".quorrin.dat.partial-Zz-9aB", ".other.dat.partial-Zz09aB",
                                             ".quorrin.dat.backup", "quorrin.dat.partial-Zz09aB", "notes.txt"};
    for (const auto& name : leftovers) Put(folder / name, "torn");
    for (const auto& name : others) Put(folder / name, "keep");
    // The name itself fits, with six letters and digits at the end, so being a directory is what
    // must save it.
    fs::create_directory(folder / ".quorrin.dat.partial-Dir123");

    EXPECT_EQ(engine::RemoveLeftoverTemporaries(file), 2);
    for (const auto& name : leftovers) EXPECT_FALSE(fs::exists(folder / name)) << name;
    for (const auto& name : others) EXPECT_EQ(Contents(folder / name), "keep") << name;
    EXPECT_TRUE(fs::is_directory(folder / ".quorrin.dat.partial-Dir123")) << "only files go";
    EXPECT_EQ(Contents(file), "save");
    // A folder that does not exist counts as nothing to remove, not as an error.
    EXPECT_EQ(engine::RemoveLeftoverTemporaries(folder / "missing" / "quorrin.dat"), 0);
}

TEST_F(DurableFileTest, BoundedReadTellsMissingNotAFileTooLargeAndRead) {
    EXPECT_EQ(engine::ReadFileBounded(file, 100).outcome, BoundedRead::Outcome::Missing);
    EXPECT_EQ(engine::ReadFileBounded(folder, 100).outcome, BoundedRead::Outcome::NotAFile);
    ASSERT_EQ(::mkfifo((folder / "pipe").c_str(), 0600), 0);
    EXPECT_EQ(engine::ReadFileBounded(folder / "pipe", 100).outcome, BoundedRead::Outcome::NotAFile)
        << "a pipe is refused without waiting for a writer";

    Put(file, std::string(100, 'x'));
    auto exact = engine::ReadFileBounded(file, 100);
    EXPECT_EQ(exact.outcome, BoundedRead::Outcome::Read);
    EXPECT_EQ(exact.bytes, std::vector<uint8_t>(100, 'x'));
    calls.readAsked = 0;
    auto over = engine::ReadFileBounded(file, 99);
    EXPECT_EQ(over.outcome, BoundedRead::Outcome::TooLarge);
    EXPECT_EQ(over.size, 100u);
    EXPECT_EQ(calls.readAsked, 0u) << "the size is checked before anything is read";

    // A huge sparse file costs nothing: it is measured, not read.
    fs::path huge = folder / "huge.dat";
    Put(huge, "");
    fs::resize_file(huge, std::uintmax_t(1) << 30);
    calls.readAsked = 0;
    // The limit is 64 MiB and the file's size is 1 GiB, so its size alone must settle the outcome.
    auto big = engine::ReadFileBounded(huge, std::size_t(64) << 20);
    EXPECT_EQ(big.outcome, BoundedRead::Outcome::TooLarge);
    EXPECT_EQ(big.size, std::uint64_t(1) << 30);
    EXPECT_EQ(calls.readAsked, 0u);
    EXPECT_TRUE(big.bytes.empty());
}

TEST_F(DurableFileTest, AFileThatGrowsWhileReadIsNeverHeldBeyondTheLimit) {
    Put(file, std::string(10, 'x'));
    // Fills whatever buffer it is given and never reports the end. The file measures 10 bytes and
    // passes the size check, then seems to go on forever.
    calls.read = [](int, void* buffer, std::size_t size) {
        std::memset(buffer, 'y', size);
        return long(size);
    };
    auto result = engine::ReadFileBounded(file, 1000);
    EXPECT_EQ(result.outcome, BoundedRead::Outcome::TooLarge);
    // One byte past the limit of 1000 is enough to tell a file that is too large from one that
    // fits exactly.
    EXPECT_LE(calls.readAsked, 1001u);
    EXPECT_TRUE(result.bytes.empty());
}

TEST_F(DurableFileTest, RefusedReadsRaiseWithTheSystemsReason) {
    Put(file, "save");
    calls.failAt = FailingCalls::Step::Read;
    calls.error = EIO;
    try {
        engine::ReadFileBounded(file, 100);
        FAIL();
    } catch (const engine::FileReadError& e) {
        EXPECT_EQ(e.Code(), EIO);
        EXPECT_EQ(e.Reason(), std::strerror(EIO));
    }
    calls.failAt = FailingCalls::Step::None;
    // Root may read a file whatever its mode, so the refusal can be expected from other users
    // alone.
    if (::geteuid() != 0) {
        ASSERT_EQ(::chmod(file.c_str(), 0), 0);
        EXPECT_THROW(engine::ReadFileBounded(file, 100), engine::FileReadError);
    }
}

TEST(TextEscapeTest, OnlyBytesOutsideWellFormedUtf8AreEscaped) {
    struct Case {
        std::string in, out;
    };
    // The second row holds well-formed sequences of two, four and three bytes. The bad ones are a
    // byte UTF-8 does not use, a lone continuation byte, a sequence cut short, a two-byte form of
    // a slash, the surrogate U+D800, and U+110000, one past the last code point. The last row
    // passes its length of 8, since the text would otherwise end at the NUL.
    const Case cases[] = {
        {"plain /path/quorrin.dat", "plain /path/quorrin.dat"},
        {"W\xc3\xbcste \xf0\x9f\x8c\xb5 \xe2\x82\xac", "W\xc3\xbcste \xf0\x9f\x8c\xb5 \xe2\x82\xac"},
        {"bad\xff name", "bad\\xff name"},
        {"\x80", "\\x80"},
        {"cut \xe2\x82", "cut \\xe2\\x82"},
        {"overlong \xc0\xaf", "overlong \\xc0\\xaf"},
        {"surrogate \xed\xa0\x80", "surrogate \\xed\\xa0\\x80"},
        {"beyond \xf4\x90\x80\x80", "beyond \\xf4\\x90\\x80\\x80"},
        {std::string("nul\0kept", 8), std::string("nul\0kept", 8)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(engine::EscapeInvalidUtf8(c.in), c.out);
        // The escapes are plain ASCII and a backslash is left as it is, so a second pass finds
        // nothing to change.
        EXPECT_EQ(engine::EscapeInvalidUtf8(c.out), c.out) << "escaping twice changes nothing";
    }
    engine::FileError error("cannot open", fs::path("/saves/bad\xff/quorrin.dat"), EACCES);
    EXPECT_NE(std::string(error.what()).find("/saves/bad\\xff/quorrin.dat"), std::string::npos) << error.what();
}

}  // namespace
