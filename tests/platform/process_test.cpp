/*
 * Tests the platform process helpers (parameter splitting, RunAndWait, StartDetached and
 * ShellOpen) by running the kv_exit_code and kv_opener helper programs and reading the key=value
 * report each writes. Each ProcessTest owns a fresh temporary folder; report paths come from
 * Path() inside it, and Value and Arguments pick lines out of what ReadLines returns.
 * ShellOpenTest points KVTRIVENOR_OPENER at the kv_opener helper for each test and restores it
 * afterwards, so results do not depend on the desktop's real opener. Tests that chdir put the
 * caller's folder back before checking results.
 */
#include "platform/process.h"

#include "child_process.h"

#include <QTemporaryDir>
#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace platform;

namespace {

// Helper programs are found through the build macro KV_TEST_HELPERS_DIR. The tests expect
// kExitCode to write its report to its first argument and exit with the code in its second, or be
// killed for "kill". kOpener stands in for the desktop opener and reports to KV_OPENER_REPORT.
const std::string kExitCode = std::string(KV_TEST_HELPERS_DIR) + "/kv_exit_code";
const std::string kOpener = std::string(KV_TEST_HELPERS_DIR) + "/kv_opener";

// Returns the text after "key=" on the first line that starts with it, for example "/tmp/x" from
// "cwd=/tmp/x". It returns "<absent>" when no line matches, so a missing key never equals an
// expected empty value such as fds=.
std::string Value(const std::vector<std::string> &lines, const std::string &key)
{
    for (const auto &l : lines)
        if (l.rfind(key + "=", 0) == 0)
            return l.substr(key.size() + 1);
    return "<absent>";
}

// Collects the value of every arg= line, in order; these are the arguments the helper saw after
// its report path and exit code.
std::vector<std::string> Arguments(const std::vector<std::string> &lines)
{
    std::vector<std::string> out;
    for (const auto &l : lines)
        if (l.rfind("arg=", 0) == 0)
            out.push_back(l.substr(4));
    return out;
}

// A new QTemporaryDir is created for each test and removed with it, so report files never carry
// over between tests.
class ProcessTest : public ::testing::Test
{
protected:
    std::string Path(const std::string &name) const { return FDir.filePath(QString::fromStdString(name)).toStdString(); }
    std::string Folder() const { return FDir.path().toStdString(); }

    QTemporaryDir FDir;
};

} // namespace

// Each case pairs a command line with the arguments it must split into. Whitespace separates, and
// quotes group and are dropped. Backslashes are literal unless a quote follows; then 2n
// backslashes give n and the quote opens or closes a group, while 2n+1 give n plus a literal
// quote. For example, a\\\"b has three backslashes, so it gives a\"b.
TEST(SplitParameters, FollowsTheWindowsCommandLineRules)
{
    const struct
    {
        std::string text;
        std::vector<std::string> expected;
    } cases[] = {
        {"", {}},
        {"   \t ", {}},
        {"a b\tc", {"a", "b", "c"}},
        {"  leading and trailing  ", {"leading", "and", "trailing"}},
        {R"("C:\Program Files\Kavelin" /x)", {R"(C:\Program Files\Kavelin)", "/x"}},
        {R"(a"b c"d)", {"ab cd"}},
        {R"("")", {""}},
        {R"(a "" b)", {"a", "", "b"}},
        {R"(\\server\share\)", {R"(\\server\share\)"}},           // backslashes not before a quote stay
        {R"(a\"b)", {R"(a"b)"}},                                    // odd count: literal quote
        {R"(a\\"b c")", {R"(a\b c)"}},                              // even count: halved, quote groups
        {R"(a\\\"b)", {R"(a\"b)"}},
        {R"("C:\dir\\" next)", {R"(C:\dir\)", "next"}},             // quoted path ending in a backslash
        {R"("say ""hi""" x)", {R"(say "hi")", "x"}},                // "" inside quotes is a quote
        {R"("unterminated text)", {"unterminated text"}},
        {"--url=https://example.com/a?b=1&c=2 --posicionamento=1,2,3,4",
         {"--url=https://example.com/a?b=1&c=2", "--posicionamento=1,2,3,4"}},
        {"Informação \"Ação Ltda\"", {"Informação", "Ação Ltda"}},
    };
    // Streaming the text names the failing case in the output.
    for (const auto &c : cases)
        EXPECT_EQ(SplitParameters(c.text), c.expected) << "text: " << c.text;
}

TEST_F(ProcessTest, RunAndWaitPassesArgumentsFolderAndExitCode)
{
    const std::string report = Path("report");
    // The helper consumes the report path and the exit code, so only the four following arguments
    // come back. They cover a space, an empty string, an embedded quote and non-ASCII text, and
    // each must arrive as one unchanged argument.
    const std::vector<std::string> args = {report, "7", "two words", "", "quote\"inside", "ação"};
    const StartResult r = RunAndWait(kExitCode, args, Folder());
    ASSERT_TRUE(r.started);
    EXPECT_EQ(r.exitCode, 7u);
    const auto lines = ReadLines(report);
    // Matching Folder() shows that the third parameter sets the child's working folder.
    EXPECT_EQ(Value(lines, "cwd"), Folder());
    EXPECT_EQ(Arguments(lines), (std::vector<std::string>{"two words", "", "quote\"inside", "ação"}));
}

TEST_F(ProcessTest, RunAndWaitPassesOnNoDescriptorOfOurs)
{
    // A descriptor opened without close-on-exec would be inherited by a plain exec.
    const int leaky = ::open("/dev/null", O_RDONLY);
    ASSERT_GE(leaky, 0);
    // leaky is closed right after the run and before any ASSERT, so a failed check cannot leave it
    // open. An empty fds line means no extra descriptor, leaky included, reached the child.
    const StartResult r = RunAndWait(kExitCode, {Path("report"), "0"}, Folder());
    ::close(leaky);
    ASSERT_TRUE(r.started);
    EXPECT_EQ(Value(ReadLines(Path("report")), "fds"), "");
}

TEST_F(ProcessTest, RunAndWaitReportsLargeCodesAndSignals)
{
    EXPECT_EQ(RunAndWait(kExitCode, {Path("a"), "255"}, "").exitCode, 255u);
    EXPECT_EQ(RunAndWait(kExitCode, {Path("b"), "0"}, "").exitCode, 0u);
    const StartResult killed = RunAndWait(kExitCode, {Path("c"), "kill"}, "");
    EXPECT_TRUE(killed.started);
    // A child ended by a signal still counts as started, and its exitCode is 128 plus the signal
    // number: 128 + 9 = 137 for SIGKILL.
    EXPECT_EQ(killed.exitCode, 128u + SIGKILL);
}

TEST_F(ProcessTest, RunAndWaitResolvesARelativeProgramAgainstTheCallersFolder)
{
    char cwd[4096];
    ASSERT_TRUE(getcwd(cwd, sizeof cwd));
    ASSERT_EQ(chdir(KV_TEST_HELPERS_DIR), 0);
    // The program name is relative and the child's folder is Folder(), not the helpers folder.
    // Passing means the name is resolved against the caller's current folder at call time, not
    // against the child's folder.
    const StartResult r = RunAndWait("./kv_exit_code", {Path("report"), "3"}, Folder());
    // The original folder is restored before the results are checked, so later tests do not run
    // from the helpers folder.
    ASSERT_EQ(chdir(cwd), 0);
    EXPECT_TRUE(r.started);
    EXPECT_EQ(r.exitCode, 3u);
}

TEST_F(ProcessTest, RunAndWaitThatCannotStartSaysSo)
{
    const std::string plain = Path("plain.txt");
    // The file gets no execute bits, which makes it the "not executable" case.
    FILE *f = std::fopen(plain.c_str(), "w");
    std::fputs("not a program\n", f);
    std::fclose(f);
    const struct
    {
        std::string program, folder;
    } cases[] = {
        {Path("missing"), ""},        // no such file
        {plain, ""},                  // not executable
        {Folder(), ""},               // a folder
        {kExitCode, Path("nowhere")}, // working folder missing
    };
    // Every failure must report started as false and leave exitCode at 0.
    for (const auto &c : cases) {
        const StartResult r = RunAndWait(c.program, {Path("report"), "5"}, c.folder);
        EXPECT_FALSE(r.started) << c.program << " in " << c.folder;
        EXPECT_EQ(r.exitCode, 0u);
    }
}

TEST_F(ProcessTest, StartDetachedRunsInItsOwnSessionAndLeavesNoChildBehind)
{
    const std::string report = Path("report");
    ASSERT_TRUE(StartDetached(kExitCode, {report, "0", "x y"}, Folder()));
    ASSERT_TRUE(WaitForFile(report));
    const auto lines = ReadLines(report);
    EXPECT_EQ(Value(lines, "cwd"), Folder());
    EXPECT_EQ(Arguments(lines), std::vector<std::string>{"x y"});
    EXPECT_EQ(Value(lines, "fds"), "");
    // A parent other than this process, and a session other than ours, show the program was split
    // off from the test process.
    EXPECT_NE(Value(lines, "ppid"), std::to_string(getpid())) << "the program should not be our child";
    EXPECT_NE(Value(lines, "sid"), std::to_string(getsid(0))) << "it runs in a session of its own";
    // Neither the program nor the intermediate process is left for us to reap.
    int status;
    errno = 0;
    // waitpid(-1, WNOHANG) fails with ECHILD only when this process has no children at all,
    // running or exited. errno is cleared first so a stale ECHILD cannot pass the check.
    EXPECT_EQ(waitpid(-1, &status, WNOHANG), -1);
    EXPECT_EQ(errno, ECHILD);
}

TEST_F(ProcessTest, StartDetachedReportsAFailedStart)
{
    // StartDetached must return false for a missing program, a missing working folder, and an
    // empty file without execute bits.
    EXPECT_FALSE(StartDetached(Path("missing"), {}, ""));
    EXPECT_FALSE(StartDetached(kExitCode, {Path("r"), "0"}, Path("nowhere")));
    const std::string plain = Path("plain");
    FILE *f = std::fopen(plain.c_str(), "w");
    std::fclose(f);
    EXPECT_FALSE(StartDetached(plain, {}, ""));
}

class ShellOpenTest : public ProcessTest
{
protected:
    // Records whether KVTRIVENOR_OPENER was set and to what, then points it at kOpener and sends
    // the opener's report to this test's file "opened". TearDown restores the old value, or unsets
    // the variable if it was absent.
    void SetUp() override
    {
        const char *old = std::getenv("KVTRIVENOR_OPENER");
        FHadOpener = old != nullptr;
        if (old)
            FOldOpener = old;
        setenv("KVTRIVENOR_OPENER", kOpener.c_str(), 1);
        setenv("KV_OPENER_REPORT", Path("opened").c_str(), 1);
    }
    void TearDown() override
    {
        if (FHadOpener)
            setenv("KVTRIVENOR_OPENER", FOldOpener.c_str(), 1);
        else
            unsetenv("KVTRIVENOR_OPENER");
        unsetenv("KV_OPENER_REPORT");
    }
    // Waits for the opener's report and returns its lines. It uses EXPECT rather than ASSERT
    // because a function returning a value cannot use ASSERT; a missing report marks the test
    // failed and yields no lines.
    std::vector<std::string> Opened()
    {
        EXPECT_TRUE(WaitForFile(Path("opened")));
        return ReadLines(Path("opened"));
    }

    bool FHadOpener = false;
    std::string FOldOpener;
};

TEST_F(ShellOpenTest, StartsAnExecutableWithItsParametersInTheFolder)
{
    const std::string report = Path("report");
    // The parameters come as one string that ShellOpen splits into arguments. The helper consumes
    // the quoted report path and the code 0, leaving "com espaço" and simples. A result above 32
    // is what these tests treat as success.
    EXPECT_GT(ShellOpen(kExitCode, "\"" + report + "\" 0 \"com espaço\" simples", Folder()), 32u);
    ASSERT_TRUE(WaitForFile(report));
    const auto lines = ReadLines(report);
    EXPECT_EQ(Value(lines, "cwd"), Folder());
    EXPECT_EQ(Arguments(lines), (std::vector<std::string>{"com espaço", "simples"}));
}

TEST_F(ShellOpenTest, HandsAddressesAndOtherFilesToTheOpener)
{
    // The address, with its ? and &, must reach the opener unchanged as a single argument.
    EXPECT_GT(ShellOpen("https://example.com/boleto?x=1&y=2", "", ""), 32u);
    EXPECT_EQ(Arguments(Opened()), std::vector<std::string>{"https://example.com/boleto?x=1&y=2"});
    ::unlink(Path("opened").c_str());

    // A relative name reaches the opener as an absolute path, so it cannot read as an
    // option and does not depend on the opener's folder.
    const std::string document = Path("-manual.pdf");
    FILE *f = std::fopen(document.c_str(), "w");
    std::fclose(f);
    char cwd[4096];
    ASSERT_TRUE(getcwd(cwd, sizeof cwd));
    ASSERT_EQ(chdir(Folder().c_str()), 0);
    // This runs from the temp folder, so the relative name resolves to document. The "ignored"
    // parameters are not passed to the opener, and "/" becomes its working folder.
    const uint32_t result = ShellOpen("-manual.pdf", "ignored", "/");
    ASSERT_EQ(chdir(cwd), 0);
    EXPECT_GT(result, 32u);
    const auto lines = Opened();
    EXPECT_EQ(Arguments(lines), std::vector<std::string>{document});
    EXPECT_EQ(Value(lines, "cwd"), "/");
}

TEST_F(ShellOpenTest, ReportsMissingFilesAndMissingHandlers)
{
    // A missing file and an empty name both give 2.
    EXPECT_EQ(ShellOpen(Path("missing.pdf"), "", ""), 2u);
    EXPECT_EQ(ShellOpen("", "", ""), 2u);
    const std::string document = Path("doc.txt");
    FILE *f = std::fopen(document.c_str(), "w");
    std::fclose(f);
    // An opener path that does not exist gives 31, for a file and an address alike. So does an
    // opener name not found on PATH, for a mailto: address. TearDown still restores the variable
    // changed here.
    setenv("KVTRIVENOR_OPENER", Path("no-such-opener").c_str(), 1);
    EXPECT_EQ(ShellOpen(document, "", ""), 31u);
    EXPECT_EQ(ShellOpen("https://example.com", "", ""), 31u);
    setenv("KVTRIVENOR_OPENER", "kv-opener-that-is-not-on-the-path", 1);
    EXPECT_EQ(ShellOpen("mailto:suporte@example.com", "", ""), 31u);
}

TEST_F(ShellOpenTest, AnExecutableThatCannotStartGivesAnErrorCode)
{
    // A missing working folder stops an executable from starting and gives 3.
    EXPECT_EQ(ShellOpen(kExitCode, "", Path("nowhere")), 3u);
    // Executable bits on something that is no program.
    const std::string fake = Path("fake.exe");
    FILE *f = std::fopen(fake.c_str(), "w");
    std::fputs("MZ not really\n", f);
    std::fclose(f);
    ASSERT_EQ(chmod(fake.c_str(), 0755), 0);
    // A file with execute bits but no runnable content gives 11, a code distinct from the
    // missing-folder case.
    EXPECT_EQ(ShellOpen(fake, "", ""), 11u);
}
