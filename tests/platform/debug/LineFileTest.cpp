/*
 * Checks that the log writers never leave half a line on disk and that new files are private to
 * their owner. Each full-disk case runs in a forked child under a file size limit; the child
 * judges the writer itself and sends its verdict back as an exit code, then the parent reads the
 * file that remains. The fixture gives each test a new temporary folder and removes it afterwards.
 */
#include "platform/debug/LineFile.hpp"

#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "platform/debug/Debug.hpp"
#include "platform/sdk/EventLogFile.hpp"

namespace qy {
namespace {

namespace fs = std::filesystem;

std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class LineFileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "qy_lines_XXXXXX").string();
        // mkdtemp overwrites the X's in place, so it needs a writable string, which afterwards
        // holds the real folder name.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
    }
    void TearDown() override { fs::remove_all(dir_); }
    fs::path dir_;
};

// Runs body in a child whose files may not grow past limit bytes, which fails writes as a full
// disk does, and returns the child's exit code.
int WithFullDiskAt(rlim_t limit, const std::function<int()>& body) {
    // The limit covers the whole process, and an ordinary process cannot raise a lowered hard
    // limit again, so it is set in a child that is thrown away.
    pid_t pid = fork();
    if (pid == 0) {
        // By default this signal kills the process at the limit; ignored, the write returns an
        // error the writer can handle.
        signal(SIGXFSZ, SIG_IGN);
        rlimit r{limit, limit};
        if (setrlimit(RLIMIT_FSIZE, &r) != 0) _exit(90);
        // _exit skips the exit handlers and stdio buffers copied from the parent, which would
        // otherwise run or be flushed twice.
        _exit(body());
    }
    int status = 0;
    waitpid(pid, &status, 0);
    // 100 stands for a child that did not exit normally and 90 for a limit that could not be set,
    // both apart from the 1 to 3 the cases return.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 100;
}

// Each writer keeps only whole lines when the disk fills up halfway through one, and says so
// once. The lines are 40 bytes and the disk holds 100, so the third line is torn.
TEST_F(LineFileTest, AFullDiskLeavesOnlyWholeLinesAndIsSaidOnce) {
    const std::string line = R"({"time":"2026-01-01","event":"a_l_pl1"})";
    ASSERT_EQ(line.size() + 1, 40u);
    struct Case {
        const char* name;
        std::function<int(const fs::path&)> writeFive;
        const char* failureSaid;  // in the record, once
    };
    const Case cases[] = {
        {"line file",
         [&](const fs::path& file) {
             LineFile f;
             if (!f.Open(file)) return 1;
             int failed = 0;
             for (int i = 0; i < 5; ++i) failed += f.Append(line) ? 0 : 1;
             return failed == 3 && !f.error().empty() ? 0 : 2;
         },
         nullptr},
        {"event file",
         [&](const fs::path& file) {
             EventLogFile f(file, 1 << 20);
             int failed = 0;
             for (int i = 0; i < 5; ++i) failed += f.Append(line) ? 0 : 1;
             return failed == 3 ? 0 : 2;
         },
         "cannot write the event file"},
        {"game log",
         [&](const fs::path& file) {
             Debug::OpenLogFile(file.string());
             // Log gives no result to count here, so this case rests on the record and on the
             // file's contents.
             for (int i = 0; i < 5; ++i) Debug::Log(line);
             Debug::CloseLogFile();
             return 0;
         },
         "cannot write the log file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path file = dir_ / (std::string(c.name) + ".txt");
        int code = WithFullDiskAt(100, [&] {
            Debug::SetEchoToStderr(false);
            // The child starts with a copy of the parent's record, which could add to the count
            // below.
            Debug::ClearRecord();
            int rc = c.writeFive(file);
            if (rc != 0) return rc;
            if (!c.failureSaid) return 0;
            int said = 0;
            for (const std::string& l : Debug::Lines()) said += l.find(c.failureSaid) != l.npos;
            return said == 1 ? 0 : 3;
        });
        EXPECT_EQ(code, 0);
        EXPECT_EQ(ReadAll(file), line + "\n" + line + "\n");
    }
}

TEST_F(LineFileTest, NewFilesAreTheOwnersOnly) {
    LineFile f;
    ASSERT_TRUE(f.Open(dir_ / "quillamy.log"));
    ASSERT_TRUE(f.Append("started"));
    struct stat st {};
    ASSERT_EQ(stat((dir_ / "quillamy.log").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    // The object already had a file open, so the failed append below also shows that a failed Open
    // does not leave it writing to the earlier one.
    EXPECT_FALSE(f.Open(dir_ / "no" / "such" / "folder.log"));
    EXPECT_NE(f.error(), "");
    EXPECT_FALSE(f.Append("nowhere"));
}

}  // namespace
}  // namespace qy
