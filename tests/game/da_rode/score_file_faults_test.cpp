// The high-score file when the process dies mid-save or the disk refuses the write: a child
// process (fork) saves results as the game does at the end of every game, through the table
// and the real GameMaster services, and the parent kills it, fills its disk or makes its
// folder read-only. Whatever happens, the file opens with the pass phrase and holds every game
// whose save had returned.
#include <fcntl.h>
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>
#include <set>
#include <thread>

#include "da_rode_fixture.hpp"

namespace game {
namespace {

using testing::DaRodeTest;
using testing::LogLines;
namespace fs = std::filesystem;

constexpr int KILLS = 1000;

eg::Dictionary result(int score) {
    eg::Dictionary r;
    r.set("date", "1 / 1 / 25");
    r.set("score", std::to_string(score));
    r.set("time", "0.5");
    return r;
}

std::string bytes_of(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A pipe whose read end the parent keeps and whose write end the child keeps.
struct Pipe {
    int read_end = -1;
    int write_end = -1;
    Pipe() {
        int fds[2];
        if (::pipe2(fds, O_CLOEXEC) == 0) {
            read_end = fds[0];
            write_end = fds[1];
        }
    }
    ~Pipe() {
        if (read_end >= 0) ::close(read_end);
        if (write_end >= 0) ::close(write_end);
    }
    void keep_reading() { ::close(write_end), write_end = -1; }
    void keep_writing() { ::close(read_end), read_end = -1; }
    void send(int32_t value) const { (void)!::write(write_end, &value, sizeof value); }
    // The next value; false at the end (the child died or closed its end).
    bool receive(int32_t& value) const {
        size_t got = 0;
        auto* bytes = reinterpret_cast<char*>(&value);
        while (got < sizeof value) {
            const ssize_t n = ::read(read_end, bytes + got, sizeof value - got);
            if (n <= 0) return false;
            got += static_cast<size_t>(n);
        }
        return true;
    }
};

class ScoreFileFaultsTest : public DaRodeTest {
protected:
    std::string path() const { return constants().DA_RODE_PATH; }
    std::string dir() const { return constants().DA_RODE_DIR; }
    // Files in the score folder other than the score file and its lock: temporary files left behind.
    int strays() const {
        int n = 0;
        for (const auto& entry : fs::directory_iterator(dir()))
            n += entry.path().filename() != constants().DA_RODE_JSON && entry.path().filename() != std::string(constants().DA_RODE_JSON) + ".lock";
        return n;
    }
    // The stored records; -1 when the file is there but does not open with the pass phrase.
    int64_t stored_records() const {
        if (!fs::exists(path())) return 0;
        const eg::Variant store = env->master().load_encrypted_json(path(), constants().PUBLIC_KEY);
        if (store.type() != eg::Variant::Type::Dictionary) return -1;
        return static_cast<int64_t>(store.as_dictionary().size());
    }
    // Forks a child that runs `body` (with the pipe's write end) and ends without running
    // anything else of this process; it dies with the parent.
    template <class Body>
    pid_t spawn(Pipe& pipe, Body body) {
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::prctl(PR_SET_PDEATHSIG, SIGKILL);
            pipe.keep_writing();
            body(pipe);
            ::_exit(0);
        }
        pipe.keep_reading();
        return pid;
    }
};

TEST_F(ScoreFileFaultsTest, AKilledSaveNeverCostsAGameWhoseSaveHadReturned) {
    open();
    std::mt19937 random(16);
    std::uniform_int_distribution<int> saves_before(0, 1);
    std::uniform_int_distribution<int> delay_us(0, 3000);
    int64_t kept = 0;  // games whose save returned, in every child so far
    int64_t cut_short = 0;
    for (int round = 0; round < KILLS; ++round) {
        Pipe pipe;
        ASSERT_GE(pipe.read_end, 0);
        const pid_t child = spawn(pipe, [this](const Pipe& out) {
            for (int32_t n = 1; n < 1000000; ++n) {
                if (!table()->save_da_rode_dict_json(path(), result(n))) ::_exit(3);
                out.send(n);
            }
        });
        ASSERT_GT(child, 0);
        int32_t reported = 0;
        for (int wait = saves_before(random); wait > 0; --wait)
            if (!pipe.receive(reported)) break;
        std::this_thread::sleep_for(std::chrono::microseconds(delay_us(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "round " << round << ": the child ended by itself, status " << status;
        for (int32_t value = 0; pipe.receive(value);) reported = value;

        const int64_t records = stored_records();
        ASSERT_GE(records, 0) << "round " << round << ": the file does not open with the pass phrase";
        // The save that was under way may have landed before the kill, unreported.
        ASSERT_GE(records, kept + reported) << "round " << round << ": a returned save was lost";
        ASSERT_LE(records, kept + reported + 1) << "round " << round;
        cut_short += records == kept + reported + 1;
        kept = records;
    }
    EXPECT_GT(kept, KILLS / 4) << "the kills came too early to test anything";
    // Temporary files of killed saves are cleared by the next save that lands.
    EXPECT_TRUE(table()->save_da_rode_dict_json(path(), result(0)));
    EXPECT_EQ(stored_records(), kept + 1);
    EXPECT_EQ(strays(), 0);
    RecordProperty("games_kept", std::to_string(kept));
    RecordProperty("saves_landed_unreported", std::to_string(cut_short));
}

TEST_F(ScoreFileFaultsTest, FourCopiesOfTheGameSavingAtOnceLoseNoGame) {
    open();
    constexpr int COPIES = 4;
    constexpr int32_t GAMES = 40;
    ASSERT_TRUE(table()->save_da_rode_dict_json(path(), result(0)));
    // Each copy waits on the start pipe, so that all four begin together.
    Pipe start;
    std::vector<std::unique_ptr<Pipe>> reports;
    std::vector<pid_t> children;
    for (int copy = 0; copy < COPIES; ++copy) {
        reports.push_back(std::make_unique<Pipe>());
        const int start_end = start.read_end;
        const pid_t child = ::fork();
        if (child == 0) {
            ::prctl(PR_SET_PDEATHSIG, SIGKILL);
            reports.back()->keep_writing();
            char go = 0;
            if (::read(start_end, &go, 1) != 1) ::_exit(4);
            int32_t saved = 0;
            for (int32_t n = 1; n <= GAMES; ++n) saved += table()->save_da_rode_dict_json(path(), result(copy * 1000 + n));
            reports.back()->send(saved);
            ::_exit(0);
        }
        ASSERT_GT(child, 0);
        reports.back()->keep_reading();
        children.push_back(child);
    }
    start.keep_writing();
    const std::string go(COPIES, 'g');
    ASSERT_EQ(::write(start.write_end, go.data(), go.size()), static_cast<ssize_t>(go.size()));
    for (int copy = 0; copy < COPIES; ++copy) {
        int32_t saved = -1;
        EXPECT_TRUE(reports[copy]->receive(saved));
        EXPECT_EQ(saved, GAMES) << "copy " << copy << ": a save was refused";
        int status = 0;
        ASSERT_EQ(::waitpid(children[copy], &status, 0), children[copy]);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "copy " << copy << ", status " << status;
    }
    // Every acknowledged game is there, each once.
    const eg::Variant store = env->master().load_encrypted_json(path(), constants().PUBLIC_KEY);
    ASSERT_EQ(store.type(), eg::Variant::Type::Dictionary);
    std::set<std::string> scores;
    for (const auto& [key, record] : store.as_dictionary())
        scores.insert(record.as_dictionary().get("data").as_dictionary().get("score").as_string());
    EXPECT_EQ(store.as_dictionary().size(), static_cast<size_t>(COPIES * GAMES + 1));
    EXPECT_EQ(scores.size(), static_cast<size_t>(COPIES * GAMES + 1));
    EXPECT_EQ(strays(), 0);
    EXPECT_TRUE(fs::exists(path() + ".lock")) << "the lock is a file of its own beside the data";
}

// What a child saw of one save under a fault.
struct FaultReport {
    int32_t warnings = -1;
    int32_t saved = -1;  // the save's own answer
};

class ScoreFileRefusedTest : public ScoreFileFaultsTest {
protected:
    // Saves three games, then runs one more save in a child after `fault` (run in the child;
    // false when it cannot be set up there); checks that the child ended by itself, the file
    // is byte for byte what it was and one warning said so.
    template <class Fault>
    FaultReport refused_save(Fault fault) {
        for (int n = 1; n <= 3; ++n) table()->save_da_rode_dict_json(path(), result(n));
        before_ = bytes_of(path());
        Pipe pipe;
        const pid_t child = spawn(pipe, [this, fault](const Pipe& out) {
            if (!fault()) {
                out.send(SKIPPED);
                return;
            }
            LogLines log;
            const bool saved = table()->save_da_rode_dict_json(path(), result(99));
            int32_t warnings = 0;
            for (const auto& line : log.lines()) warnings += line.level == eg::LogLevel::Warning;
            out.send(warnings);
            out.send(saved ? 1 : 0);
        });
        FaultReport report;
        int32_t first = 0;
        if (pipe.receive(first)) {
            report.warnings = first;
            pipe.receive(report.saved);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the child crashed or was stopped, status " << status;
        if (first == SKIPPED) return report;
        EXPECT_EQ(bytes_of(path()), before_) << "the old file changed";
        EXPECT_EQ(stored_records(), 3);
        EXPECT_EQ(report.warnings, 1);
        EXPECT_EQ(report.saved, 0) << "the save said it had saved";
        EXPECT_EQ(strays(), 0) << "a half-written temporary file was left";
        return report;
    }
    static constexpr int32_t SKIPPED = -77;
    std::string before_;
};

TEST_F(ScoreFileRefusedTest, AFullDiskKeepsTheOldFileWithOneWarning) {
    open();
    const FaultReport report = refused_save([this] {
        // Room for exactly the old file: the new one, a record longer, does not fit. The
        // engine ignores SIGXFSZ itself, so the write fails instead of the process dying.
        const rlimit limit{static_cast<rlim_t>(fs::file_size(path())), RLIM_INFINITY};
        return ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
    });
    ASSERT_NE(report.warnings, SKIPPED) << "the file size limit could not be set";
}

TEST_F(ScoreFileRefusedTest, AReadOnlyFolderKeepsTheOldFileWithOneWarning) {
    open();
    const FaultReport report = refused_save([this] {
        // Permissions do not stop root, a read-only mount does: the folder is mounted over
        // itself read-only in a mount namespace of the child's own.
        const std::string folder = dir();
        return ::unshare(CLONE_NEWNS) == 0 && ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
               ::mount(folder.c_str(), folder.c_str(), nullptr, MS_BIND, nullptr) == 0 &&
               ::mount(nullptr, folder.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) == 0 &&
               ::access(folder.c_str(), W_OK) != 0;
    });
    if (report.warnings == SKIPPED)
        GTEST_SKIP() << "no read-only bind mount here (needs the right to mount in a namespace of its own); "
                        "without root the folder permission case of the DA Rode score tests covers it";
}

}  // namespace
}  // namespace game
