/*
 * Checks crash reporting from the outside and in parts. The CrashFolder tests start a separate
 * program that crashes on purpose in a temporary folder, then judge it by its exit code, its
 * standard error and the XErrH.log it leaves. The other tests call the parts in this process: the
 * choice of the crash text, the bounded text buffer, the dump of registers, code and stack, and
 * the file stream. Failures that end the process are run as death tests.
 */
#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "base/CrashHandler.h"
#include "base/CrashReport.h"
#include "base/FileStream.h"

namespace {

// Stands at the start and the end of a report in the log, so one report holds it twice. The log
// ends its lines with CR LF, while the copy on standard error uses a plain LF.
const std::string kFrame = "--------------------------------\r\n";

// Binary mode leaves line ends untouched. A file that cannot be opened gives an empty string, so a
// missing log shows up as a failed comparison in the caller.
std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The search resumes one character after the last match began, so overlapping matches count too:
// "aa" is found twice in "aaa".
size_t CountOf(const std::string& text, const std::string& part)
{
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

// Each test gets a folder of its own, the crashing program's working folder.
class CrashFolder : public testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp overwrites the six X's in place, so the pattern has to be a writable string that
        // ends in them. Afterwards it holds the real folder name.
        std::string pattern = testing::TempDir() + "crashXXXXXX";
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder = pattern;
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    struct Outcome {
        // Stays -1 when the fork or the wait fails, a value no child can return.
        int exitCode = -1;   // 128 + the signal when killed by one
        std::string errors;  // what it printed to standard error
    };

    // Runs the crash_child program in the folder with the given arguments.
    Outcome RunChild(const std::vector<std::string>& args)
    {
        // A file rather than a pipe takes the child's messages, so the child cannot block on a
        // full pipe while the parent waits for it to end.
        const std::string errorsPath = folder + "/stderr.txt";
        const pid_t pid = fork();
        if (pid == 0) {
            const int errors = open(errorsPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            // Exit codes 126 and 127 tell a failed preparation and a failed start apart from the 1
            // that a reported crash gives. _exit leaves without running the exit handlers or
            // flushing the stream buffers that the fork copied from the test program.
            if (errors < 0 || dup2(errors, 2) < 0 || chdir(folder.c_str()) != 0)
                _exit(126);
            // Set after the fork, so the test program's own environment stays as it was.
            setenv("QUELLORA_BACKEND", "headless", 1);
            // execv wants an array of non-const pointers ended by a null. The pointers borrow the
            // text of args, which lives until the program is replaced.
            std::vector<char*> argv = {const_cast<char*>(CRASH_CHILD)};
            for (const std::string& arg : args)
                argv.push_back(const_cast<char*>(arg.c_str()));
            argv.push_back(nullptr);
            execv(CRASH_CHILD, argv.data());
            _exit(127);
        }
        Outcome outcome;
        int status = 0;
        // A child killed by SIGSEGV, signal 11, gives 139, so a crash that nobody handled cannot
        // pass for the expected exit code 1.
        if (pid > 0 && waitpid(pid, &status, 0) == pid)
            outcome.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        outcome.errors = ReadFile(errorsPath);
        return outcome;
    }

    std::string folder;
};

struct CrashCase {
    const char* kind;      // crash_child's argument
    const char* text;      // the report's first words
    const char* function;  // the child's function that crashes
    bool signal;           // a crash signal rather than an uncaught exception
};

// The kind also becomes the last part of the test's name, so it must be unique and made of
// letters, digits or underscores.
const CrashCase kCrashes[] = {
    {"divide", "FLOATING POINT DIVIDE BY ZERO", "DivideByZero", true},
    {"write", "MEMORY ACCESS VIOLATION", "WriteThroughNull", true},
    {"call", "MEMORY ACCESS VIOLATION", "CallThroughNull", true},
    {"throw", "UNKNOWN ERROR TYPE", "ThrowUncaught", false},
};

class Crash : public CrashFolder, public testing::WithParamInterface<CrashCase> {
protected:
    void SetUp() override
    {
        // The skip returns before the base SetUp, so no child runs and no folder is made. The
        // "throw" case needs no signal and runs in every build.
        if (GetParam().signal && !XErrH::TakesCrashSignals())
            GTEST_SKIP() << "sanitizer build: the sanitizer keeps the crash signals and reports them itself";
        CrashFolder::SetUp();
    }
};

TEST_P(Crash, WritesTheReportToTheLogShowsItAndExitsWithOne)
{
    const CrashCase& crash = GetParam();
    const Outcome outcome = RunChild({crash.kind});
    EXPECT_EQ(outcome.exitCode, 1) << outcome.errors;

    const std::string log = ReadFile(folder + "/XErrH.log");
    const std::string start = kFrame + "EXCEPTION OCCURED\r\n" + crash.text + " AT LOCATION 0x";
    // Comparing from position 0 also proves that nothing precedes the report in the log.
    EXPECT_EQ(log.compare(0, start.size(), start), 0) << log;
    // General registers have 16 hex digits, segment registers 4 and the flags 8. Values differ
    // from run to run, so only the layout is checked.
    EXPECT_TRUE(std::regex_search(log, std::regex("\r\n\r\nRegisters:\r\nRAX=[0-9a-f]{16}  CS=[0-9a-f]{4}  "
                                                  "RIP=[0-9a-f]{16}  EFLAGS=[0-9a-f]{8}\r\nRBX=[0-9a-f]{16}  ")))
        << log;
    EXPECT_TRUE(std::regex_search(log, std::regex("\r\n\r\nBytes at CS::RIP:\r\n((\\?\\?|[0-9a-f]{2}) ){16}\r\n")))
        << log;
    // Four lines of eight 64-bit words. Question marks are not accepted here, because the stack of
    // these crashes is readable. 0033 is the code segment of 64-bit user programs on Linux.
    EXPECT_TRUE(std::regex_search(
        log, std::regex("\r\n\r\nStack dump:\r\n(([0-9a-f]{16} ){7}[0-9a-f]{16}\r\n){4}\r\nCall stack:\r\n0033:")))
        << log;
    // The crashing function must be listed with its source file and line number. The dot does not
    // match a line end, so all of it has to stand on one line of the call stack.
    EXPECT_TRUE(std::regex_search(log, std::regex(std::string("\r\n0033:[0-9A-F]{16} crash_child, .*") + crash.function +
                                                  "\\(\\)[^\r]*CrashChild\\.cpp, line [0-9]+")))
        << log;
    EXPECT_EQ(log.substr(log.size() - kFrame.size() - 2), "\r\n" + kFrame);

    EXPECT_NE(outcome.errors.find(std::string("[] EXCEPTION OCCURED\n") + crash.text + " AT LOCATION 0x"),
              std::string::npos)
        << outcome.errors;
}

INSTANTIATE_TEST_SUITE_P(, Crash, testing::ValuesIn(kCrashes),
                         [](const testing::TestParamInfo<CrashCase>& info) { return std::string(info.param.kind); });

// At address 0 there is no function to unwind from, so the walk has to go on from the return
// address the call left on the stack. The null frame comes first as <UNKNOWN>, then
// CallThroughNull, then main.
TEST_F(CrashFolder, CallThroughNullStillWalksFromTheCaller)
{
    if (!XErrH::TakesCrashSignals())
        GTEST_SKIP() << "sanitizer build: the sanitizer keeps the crash signals and reports them itself";
    RunChild({"call"});
    const std::string log = ReadFile(folder + "/XErrH.log");
    EXPECT_NE(log.find("Bytes at CS::RIP:\r\n?? ?? ?? ?? ?? ?? ?? ?? ?? ?? ?? ?? ?? ?? ?? ?? \r\n"), std::string::npos);
    EXPECT_TRUE(std::regex_search(log, std::regex("Call stack:\r\n0033:0000000000000000 <UNKNOWN>\r\n[^\r]*CallThroughNull"
                                                  "[^\r]*\r\n[^\r]* main\\(\\)")))
        << log;
}

TEST_F(CrashFolder, UncaughtExceptionNamesItsTypeAndText)
{
    RunChild({"throw"});
    EXPECT_NE(ReadFile(folder + "/XErrH.log").find("\r\nC++ EXCEPTION std::runtime_error: nobody catches this\r\n"),
              std::string::npos);
}

TEST_F(CrashFolder, ASecondCrashReplacesTheLog)
{
    // The filler is far longer than a report, so any part of it that survived would be found
    // below. Two crashes follow: a log that was appended to would hold two headings and four frame
    // lines instead of one and two.
    std::ofstream(folder + "/XErrH.log") << std::string(200000, 'x');
    RunChild({"throw"});
    const Outcome second = RunChild({"throw"});
    EXPECT_EQ(second.exitCode, 1);
    const std::string log = ReadFile(folder + "/XErrH.log");
    EXPECT_EQ(CountOf(log, "EXCEPTION OCCURED"), 1u);
    EXPECT_EQ(CountOf(log, kFrame), 2u);
    EXPECT_EQ(log.find("xxxx"), std::string::npos);
}

TEST_F(CrashFolder, LogGoesToTheSaveFolderWhenTheWorkingFolderTakesNone)
{
    const std::string save = folder + "/save";
    std::filesystem::create_directory(save);
    // The working folder cannot take the log here, so it must appear in the folder given after
    // --fallback, with the exit code and the printed report unchanged.
    const Outcome outcome = RunChild({"throw", "--lose-working-folder", "--fallback", save});
    EXPECT_EQ(outcome.exitCode, 1);
    // rfind with position 0 can match only at the very start, so this is a "starts with" test.
    EXPECT_EQ(ReadFile(save + "/XErrH.log").rfind(kFrame + "EXCEPTION OCCURED\r\nUNKNOWN ERROR TYPE", 0), 0u);
    EXPECT_NE(outcome.errors.find("EXCEPTION OCCURED\nUNKNOWN ERROR TYPE"), std::string::npos);
}

TEST_F(CrashFolder, ALogNoFolderTakesStillShowsTheReport)
{
    const std::string missing = folder + "/missing";
    // Code 0x2 is ENOENT. The failure names the file that was tried last: the bare name without a
    // fallback, the full path with one.
    struct Case {
        std::vector<std::string> args;
        std::string failure;
    } cases[] = {
        {{"throw", "--lose-working-folder"}, "CREATE/OPEN FAILURE\nXErrH.log\nCODE: 0x2"},
        {{"throw", "--lose-working-folder", "--fallback", missing}, "CREATE/OPEN FAILURE\n" + missing + "/XErrH.log\nCODE: 0x2"},
    };
    for (const Case& c : cases) {
        const Outcome outcome = RunChild(c.args);
        EXPECT_EQ(outcome.exitCode, 1);
        // The log's failure is told first and the report follows in the same output, so losing the
        // log does not lose the report.
        EXPECT_NE(outcome.errors.find(c.failure + "\n\nEXCEPTION OCCURED\nUNKNOWN ERROR TYPE AT LOCATION 0x"),
                  std::string::npos)
            << outcome.errors;
        EXPECT_NE(outcome.errors.find("Call stack:"), std::string::npos);
    }
}

TEST_F(CrashFolder, ExitCleanupsRunOnlyWhereMemoryIsIntact)
{
    // An uncaught exception or a division error leaves memory as it was, so exit cleanups can
    // still rely on it. After a bad write that is no longer certain, and they must not run.
    struct Case {
        const char* kind;
        bool cleanupsRun;
        bool signal;
    } cases[] = {{"throw", true, false}, {"divide", true, true}, {"write", false, true}};
    for (const Case& c : cases) {
        // Goes on to the next case instead of skipping the test, so "throw" is still checked in
        // sanitizer builds.
        if (c.signal && !XErrH::TakesCrashSignals())
            continue;
        const Outcome outcome = RunChild({c.kind, "--cleanup"});
        const size_t cleanup = outcome.errors.find("cleanup ran");
        EXPECT_EQ(cleanup != std::string::npos, c.cleanupsRun) << c.kind;
        // They run before the box, so the box is not hidden behind a full screen.
        if (c.cleanupsRun) {
            EXPECT_LT(cleanup, outcome.errors.find("EXCEPTION OCCURED")) << c.kind;
        }
    }
}

TEST(CrashKindText, MapsSignalsAndCodesToTheReportTexts)
{
    // Signal and code alone do not settle the text. FPE_FLTUND means underflow with flag 0x10 but
    // a denormal operand with 0x02, and FPE_FLTINV turns from an invalid operation into a stack
    // check when 0x40 joins 0x01. Codes without a text of their own, such as ILL_ILLOPN, end as
    // the unknown error.
    struct Case {
        int signal, code;
        uint32_t fpuFlags;
        const char* text;
    } cases[] = {
        {SIGFPE, FPE_FLTDIV, 0x04, "FLOATING POINT DIVIDE BY ZERO"},
        {SIGFPE, FPE_FLTOVF, 0x08, "FLOATING POINT OVERFLOW"},
        {SIGFPE, FPE_FLTUND, 0x10, "FLOATING POINT UNDERFLOW"},
        {SIGFPE, FPE_FLTUND, 0x02, "FLOATING POINT DENORMAL OPERAND"},
        {SIGFPE, FPE_FLTRES, 0x20, "FLOATING POINT INEXACT RESULT"},
        {SIGFPE, FPE_FLTINV, 0x01, "FLOATING POINT INVALID OPERATION"},
        {SIGFPE, FPE_FLTINV, 0x41, "FLOATING POINT STACK CHECK FAILED"},
        {SIGFPE, FPE_FLTSUB, 0, "OUT OF BOUNDS FOR ARRAY"},
        {SIGFPE, FPE_INTDIV, 0, "INTEGER DIVIDE ERROR"},
        {SIGFPE, FPE_INTOVF, 0, "INTEGER OVERFLOW"},
        {SIGSEGV, SEGV_MAPERR, 0, "MEMORY ACCESS VIOLATION"},
        {SIGSEGV, SEGV_ACCERR, 0, "MEMORY ACCESS VIOLATION"},
        {SIGBUS, BUS_ADRALN, 0, "DATA TYPE MISALIGMENT"},
        {SIGBUS, BUS_ADRERR, 0, "MEMORY ACCESS VIOLATION"},
        {SIGILL, ILL_PRVOPC, 0, "PRIVELEGED INSTRUCTION"},
        {SIGILL, ILL_ILLOPN, 0, "UNKNOWN ERROR TYPE"},
        {SIGTRAP, TRAP_BRKPT, 0, "A BREAKPOINT WAS ENCOUNTERED"},
        {SIGTRAP, SI_KERNEL, 0, "A BREAKPOINT WAS ENCOUNTERED"},
        {SIGTRAP, TRAP_TRACE, 0, "TRACE TRAP"},
        {SIGABRT, 0, 0, "UNKNOWN ERROR TYPE"},
    };
    for (const Case& c : cases)
        EXPECT_STREQ(CrashKindText(c.signal, c.code, c.fpuFlags), c.text) << c.signal << " " << c.code;
}

TEST(ReportText, CutsWhatDoesNotFit)
{
    // Eight bytes hold seven characters and the closing NUL. "AB" without padding and 5 padded to
    // "0005" use six, so just the first character of the next text still fits.
    char buffer[8];
    ReportText text(buffer, sizeof(buffer));
    text.AppendHex(0xAB, 0, true);
    text.AppendHex(5, 4, false);
    EXPECT_STREQ(text.Text(), "AB0005");
    text.Append("0123456789");
    EXPECT_STREQ(text.Text(), "AB00050");
}

// The code and stack of a crashed thread may sit at the edge of mapped memory.
class MachineState : public testing::Test {
protected:
    void SetUp() override
    {
        pageSize = static_cast<size_t>(getpagesize());
        // Two pages are mapped together and the second is given back, which leaves unmapped memory
        // directly behind the first. A read that crosses edge would therefore fault.
        void* memory = mmap(nullptr, 2 * pageSize, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        ASSERT_NE(memory, MAP_FAILED);
        pages = static_cast<uint8_t*>(memory);
        munmap(pages + pageSize, pageSize);
        edge = pages + pageSize;
    }
    void TearDown() override { munmap(pages, pageSize); }

    // Builds a thread state by hand, so no crash is needed. Registers other than the three set
    // here are zero.
    std::string Compose(const uint8_t* pc, const void* sp)
    {
        ucontext_t context;
        std::memset(&context, 0, sizeof(context));
        context.uc_mcontext.gregs[REG_RAX] = 0x123456789ABCDEF0;
        context.uc_mcontext.gregs[REG_RIP] = reinterpret_cast<greg_t>(pc);
        context.uc_mcontext.gregs[REG_RSP] = reinterpret_cast<greg_t>(sp);
        // The returned string is a copy, so the next call may reuse this buffer.
        static char buffer[8192];
        ReportText report(buffer, sizeof(buffer));
        AppendMachineState(report, context);
        return report.Text();
    }

    size_t pageSize = 0;
    uint8_t* pages = nullptr;
    uint8_t* edge = nullptr;  // the first unmapped byte
};

TEST_F(MachineState, ShowsRegistersCodeBytesAndFourLinesOfStackWords)
{
    // Thirty-two words fill the four lines of eight. Each repeats one hex digit, so word 10 reads
    // aaaaaaaaaaaaaaaa and a word out of place is easy to see.
    uint64_t stack[32];
    for (int i = 0; i < 32; ++i)
        stack[i] = 0x1111111111111111ull * static_cast<uint64_t>(i % 16);
    const uint8_t code[16] = {0x48, 0x89, 0xe5, 0xc3, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 0xff};
    const std::string report = Compose(code, stack);

    EXPECT_EQ(report.rfind("\r\n\r\nRegisters:\r\nRAX=123456789abcdef0  CS=", 0), 0u) << report;
    EXPECT_NE(report.find("Bytes at CS::RIP:\r\n48 89 e5 c3 00 01 02 03 04 05 06 07 08 09 0a ff \r\n"), std::string::npos);
    std::string words;
    for (int i = 0; i < 32; ++i) {
        char word[20];
        std::snprintf(word, sizeof(word), "%016llx", static_cast<unsigned long long>(stack[i]));
        words += word;
        // Every eighth word ends its line: i = 7 is followed by CR LF, i = 8 by a space.
        words += (i + 1) % 8 == 0 ? "\r\n" : " ";
    }
    EXPECT_NE(report.find("\r\n\r\nStack dump:\r\n" + words), std::string::npos) << report;
    EXPECT_EQ(report.substr(report.size() - 2), "\r\n");
}

TEST_F(MachineState, UnreadableCodeAndStackAreMarkedNotRead)
{
    std::memcpy(edge - 4, "\x90\x90\x0f\x0b", 4);
    EXPECT_NE(Compose(edge - 4, nullptr).find("Bytes at CS::RIP:\r\n90 90 0f 0b ?? ?? ?? ?? ?? ?? ?? ?? ?? ?? ?? ?? \r\n"),
              std::string::npos);

    // Two words, 16 bytes, remain before the edge. The third word of the dump is unreadable and
    // takes sixteen question marks, which keeps the columns in line.
    uint64_t* top = reinterpret_cast<uint64_t*>(edge) - 2;
    top[0] = 0xAA;
    top[1] = 0xBB;
    const std::string report = Compose(nullptr, top);
    EXPECT_NE(report.find("Bytes at CS::RIP:\r\n?? ?? ?? ?? ?? ?? ?? ?? ?? ?? ?? ?? ?? ?? ?? ?? \r\n"), std::string::npos);
    EXPECT_NE(report.find("Stack dump:\r\n00000000000000aa 00000000000000bb ???????????????? "), std::string::npos)
        << report;
}

TEST_F(CrashFolder, FileStreamCreatesTheFileAnewEachTime)
{
    const std::string path = folder + "/stream.log";
    FileStream stream(true);
    // The second text is shorter on purpose: without truncation the file would end up as "short!er
    // first text!". The same stream object is opened twice, so Close must leave it ready for
    // another Open.
    for (const char* text : {"a longer first text", "short"}) {
        ASSERT_TRUE(stream.Open(path.c_str(), FileStream::kWrite));
        stream.WriteString(text).WriteString("!");
        EXPECT_EQ(stream.Position(), std::strlen(text) + 1);
        stream.Close();
        EXPECT_FALSE(stream.IsOpen());
    }
    EXPECT_EQ(ReadFile(path), "short!");

    // A stream built with false returns the failure to its caller, while the one built with true
    // in the death test below ends the process.
    FileStream quiet(false);
    EXPECT_FALSE(quiet.Open((folder + "/no/such/folder").c_str(), FileStream::kWrite));
    EXPECT_FALSE(quiet.Open((folder + "/missing").c_str(), FileStream::kRead));
}

TEST(FileStreamDeathTest, ReportsItsFailuresWithNameAndErrorCode)
{
    EXPECT_EXIT(
        {
            setenv("QUELLORA_BACKEND", "headless", 1);
            ErrorLog.Open("/no-such-folder/XErrH.log", FileStream::kWrite);
        },
        testing::ExitedWithCode(1), "\\[XHANDLER  INFORM\\] CREATE/OPEN FAILURE\n/no-such-folder/XErrH.log\nCODE: 0x2");
    // Linux lets /dev/full be opened but fails writes to it with ENOSPC, which is 28 or 0x1c. This
    // gives a full disk without filling one.
    EXPECT_EXIT(
        {
            setenv("QUELLORA_BACKEND", "headless", 1);
            FileStream full(true);
            full.Open("/dev/full", FileStream::kWrite | FileStream::kExisting);
            full.WriteString("no room");
        },
        testing::ExitedWithCode(1), "WRONG WRITING\n/dev/full\nCODE: 0x1c");
}

}  // namespace
