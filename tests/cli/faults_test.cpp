// The faults of the batch tool's issue, each run through the real
// executable as a process: exit code, output, messages, files left behind,
// modes and owners kept.  Devices are mknod copies in a temporary folder
// (never the system's own /dev files), FIFOs made with mkfifo.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// Executable is both the path execv runs and argv[0], and fixture names are resolved under
// Fixtures.
const std::string Executable = CLI_EXECUTABLE;
const fs::path Fixtures = CLI_FIXTURES;

// A file that cannot be opened reads as empty text, so a missing output compares equal to "".
std::string readFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void writeFile(const fs::path& path, const std::string& text)
{
    // The temporary stream is flushed and closed at the end of this statement, before the caller
    // starts the tool.
    std::ofstream(path, std::ios::binary) << text;
}

// Counts line ends, so a last line without one is not counted.
std::size_t lineCount(const std::string& text) { return std::size_t(std::count(text.begin(), text.end(), '\n')); }

// code also stays -1 when the child could not be started or waited for.
struct Outcome {
    int code = -1;     // exit code, or -1 when ended by a signal
    int signal = 0;    // the signal that ended it
    std::string out;
    std::string err;
};

// How to start the tool.
struct Start {
    std::vector<std::string> arguments;
    std::optional<std::string> input;   // standard input's text; none: an empty file
    // closedStdin wins over input: standard input is closed before the tool starts.
    bool closedStdin = false;
    std::string stdoutFile = "out";     // in the folder; "" with stdoutPipeClosed
    bool stdoutPipeClosed = false;      // standard output a pipe nobody reads, SIGPIPE ignored
};

// A folder of its own for each run; the tool starts in it.
class Folder {
public:
    // mkdtemp fills in the X's. On failure path stays empty, and each test asserts it is not.
    Folder()
    {
        char pattern[] = "/tmp/varnel-cli-faults-XXXXXX";
        if (mkdtemp(pattern))
            path = pattern;
    }
    ~Folder()
    {
        // remove_all with an error code does not throw, so a failed removal cannot escape the
        // destructor.
        std::error_code ignored;
        fs::remove_all(path, ignored);
    }
    fs::path path;
};

// Starts the tool in dir and returns its pid at once. finish must then be called with the same
// Start to wait and collect what it wrote. A given stdinFd feeds standard input instead of .stdin.
pid_t spawn(const fs::path& dir, const Start& start, int stdinFd = -1)
{
    // Without input, an existing .stdin is kept and only a missing one is made empty.
    if (start.input)
        writeFile(dir / ".stdin", *start.input);
    else if (!fs::exists(dir / ".stdin"))
        writeFile(dir / ".stdin", "");
    // The pipe has no reader: the parent closes both ends right after fork and the child closes
    // its read end. With SIGPIPE ignored, the tool's writes fail with an error instead of killing
    // it.
    int pipeFds[2] = {-1, -1};
    if (start.stdoutPipeClosed && pipe(pipeFds) != 0)
        return -1;
    // fork returns -1 on failure. The parent branch passes that on, and finish treats it as no
    // run.
    const pid_t pid = fork();
    if (pid != 0) {
        if (pipeFds[0] >= 0) {
            close(pipeFds[0]);
            close(pipeFds[1]);
        }
        return pid;
    }
    // The child: signals as a shell leaves them, files in place, the tool.
    std::signal(SIGINT, SIG_DFL);
    std::signal(SIGTERM, SIG_DFL);
    std::signal(SIGPIPE, start.stdoutPipeClosed ? SIG_IGN : SIG_DFL);
    // Every relative name below (.stdin, the stdout file, .err, the -o targets) is resolved in the
    // run's folder. 120 and 127 are this child's own exit codes for a failed chdir or exec.
    if (chdir(dir.c_str()) != 0)
        _exit(120);
    // With fd 0 closed outright, the tool has no standard input at all.
    if (start.closedStdin)
        close(0);
    else if (stdinFd >= 0)
        dup2(stdinFd, 0);
    else {
        const int in = open(".stdin", O_RDONLY);
        dup2(in, 0);
        close(in);
    }
    if (start.stdoutPipeClosed) {
        close(pipeFds[0]);   // nobody reads
        dup2(pipeFds[1], 1);
        close(pipeFds[1]);
    } else {
        // The stdout file may be a device copy such as full, not only a regular file.
        const int out = open(start.stdoutFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(out, 1);
        close(out);
    }
    const int err = open(".err", O_WRONLY | O_CREAT | O_TRUNC, 0644);
    dup2(err, 2);
    close(err);
    // argv points into strings that stay alive until execv, which copies them into the new
    // program.
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(Executable.c_str()));
    for (const std::string& a : start.arguments)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(Executable.c_str(), argv.data());
    // _exit skips the atexit handlers and buffered output the child shares with the test process
    // through fork.
    _exit(127);
}

// Waits for pid, then reads the stdout file named in start and .err from dir.
Outcome finish(const fs::path& dir, pid_t pid, const Start& start)
{
    Outcome r;
    int status = 0;
    // A failed start or wait returns code -1 and no output.
    if (pid < 0 || waitpid(pid, &status, 0) != pid)
        return r;
    if (WIFEXITED(status))
        r.code = WEXITSTATUS(status);
    if (WIFSIGNALED(status))
        r.signal = WTERMSIG(status);
    struct stat st;
    // Output is read only from a regular file, so a device or a pipe leaves out empty.
    if (!start.stdoutPipeClosed && stat((dir / start.stdoutFile).c_str(), &st) == 0 && S_ISREG(st.st_mode))
        r.out = readFile(dir / start.stdoutFile);
    r.err = readFile(dir / ".err");
    return r;
}

Outcome run(const fs::path& dir, const Start& start) { return finish(dir, spawn(dir, start), start); }

// A copy of a device in the folder; false where this user may not make one.
bool makeDevice(const fs::path& path, unsigned major, unsigned minor)
{
    // Making a character device usually needs privilege. Failure makes a case's setup return
    // false, and the case is skipped.
    return mknod(path.c_str(), S_IFCHR | 0666, makedev(major, minor)) == 0;
}

bool isCharDevice(const fs::path& path)
{
    struct stat st;
    // lstat is used, so a symbolic link or a regular file put in the device's place fails the
    // check.
    return lstat(path.c_str(), &st) == 0 && S_ISCHR(st.st_mode);
}

// A table of the rows given, with a T_K, V_cm3_mol header.
std::string table(int rows)
{
    // The header is 14 bytes, which the unclosed-quote case below strips with substr(14).
    std::string text = "T_K,V_cm3_mol\n";
    for (int i = 0; i < rows; ++i)
        text += "300,18\n";
    return text;
}

// The whole output of pressure for 300 K and 18 cm3/mol: the header plus one result row. Every
// case whose run writes that single row compares against it.
const std::string OneRow = "T_K,V_cm3_mol,P_MPa,phase,status\n300,18,9.74609046812679,liquid,ok\n";

// A case gives the expected exit code and pieces of text. setup defaults to accepting every
// folder, and check defaults to doing nothing.
struct Case {
    const char* name;
    Start start;
    int code;
    std::vector<std::string> outHas;   // pieces of standard output
    std::vector<std::string> errHas;   // pieces of standard error
    // Prepares the folder; false when this case cannot run here (a device
    // needs a user who may make one).
    std::function<bool(const fs::path&)> setup = [](const fs::path&) { return true; };
    // Looks at what the run left.
    std::function<void(const fs::path&, const Outcome&)> check = [](const fs::path&, const Outcome&) {};
};

// Only arguments and input are set, and the rest of Start keeps its defaults.
Start args(std::vector<std::string> arguments, std::optional<std::string> input = std::nullopt)
{
    Start s;
    s.arguments = std::move(arguments);
    s.input = std::move(input);
    return s;
}

std::string fixture(const char* name) { return (Fixtures / name).string(); }

TEST(CliFaults, TheIssuesFaultsThroughTheTool)
{
    const std::string longName(250, 'n');
    std::vector<Case> cases = {
        // 1. Blank lines beyond a block's rows: no overflow, skipped and counted.
        {"1: 3500 rows, 1000 blank lines, a row",
         args({"pressure"}, table(3500) + std::string(1000, '\n') + "300,18\n"), 0, {}, {"3501 rows, 1000 blank lines skipped"},
         [](const fs::path&) { return true; },
         [](const fs::path&, const Outcome& r) { EXPECT_EQ(lineCount(r.out), 3502u); }},
        {"1: 1,024 trailing blank lines are skipped as 1,023 are",
         args({"pressure"}, table(1) + std::string(1024, '\n')), 0, {OneRow}, {"1024 blank lines skipped"}},
        {"1: blank lines wherever they stand", args({"pressure", fixture("blank_lines.csv")}), 1,
         {"300,abc,,,line 6: V_cm3_mol 'abc' is not a number\n", "300,14.99,,,\"line 7: no result: outside the range of the equation (260\u20132500 K, up to 3000 MPa, from 15 cm\u00b3/mol)\"\n"},
         {"2 of 3 rows without a result, 4 blank lines skipped; the first: line 6:"}},

        // 2. The header read by the rows' quoting rule.
        {"2: a quote inside a header name", args({"saturation", fixture("quote_in_header.csv")}), 0,
         {"T_C,\"size 5\"\"\",P_MPa,", "\n25,a,0.0031", "\n30,b,0.0042"}, {}},
        {"2: an unclosed quote in the header", args({"saturation", fixture("unclosed_quote_in_header.csv")}), 2, {},
         {"line 1: a quoted name of the header is not closed on its line"},
         [](const fs::path&) { return true; }, [](const fs::path&, const Outcome& r) { EXPECT_EQ(r.out, ""); }},
        {"2: an unclosed quote in a row costs that row",
         args({"pressure", fixture("unclosed_quote_in_row.csv")}), 1,
         {"A1,300,18,9.74609046812679,liquid,ok\n", "line 3: a quoted field opens on this line and is not closed\n",
          "A3,300,18,9.74609046812679,liquid,ok\n"},
         {"1 of 3 rows without a result; the first: line 3:"}},
        {"2: an unclosed quote at the top of 200,000 rows",
         args({"pressure"}, "T_K,V_cm3_mol\n\"300,18\n" + table(200000).substr(14)), 1, {},
         {"1 of 200001 rows without a result; the first: line 2: a quoted field opens on this line and is not closed"}},

        // 3. -o writes into what it should write into.
        {"3: -o onto a null device", args({"pressure", "--T_K", "300", "--V_cm3_mol", "18", "-o", "null"}), 0, {}, {},
         [](const fs::path& d) { return makeDevice(d / "null", 1, 3); },
         [](const fs::path& d, const Outcome& r) {
             // -o onto a device must write through it: the name stays a character device rather
             // than a regular file, and nothing goes to standard output.
             EXPECT_TRUE(isCharDevice(d / "null"));
             EXPECT_EQ(r.out, "");
         }},
        {"3: -o onto a full device fails", args({"pressure", "--T_K", "300", "--V_cm3_mol", "18", "-o", "full"}), 2, {},
         {"cannot write full: No space left on device"}, [](const fs::path& d) { return makeDevice(d / "full", 1, 7); },
         [](const fs::path& d, const Outcome&) { EXPECT_TRUE(isCharDevice(d / "full")); }},
        {"3: -o onto a symbolic link replaces its target",
         args({"pressure", "--T_K", "300", "--V_cm3_mol", "18", "-o", "link"}), 0, {}, {},
         [](const fs::path& d) {
             // The link points to an existing file by relative name. Afterwards the link must
             // still be a link, and its target must hold the new table.
             writeFile(d / "target.csv", "old\n");
             fs::create_symlink("target.csv", d / "link");
             return true;
         },
         [](const fs::path& d, const Outcome&) {
             EXPECT_TRUE(fs::is_symlink(d / "link"));
             EXPECT_EQ(readFile(d / "target.csv"), OneRow);
         }},
        {"3: -o onto a link to a file not yet there", args({"pressure", "--T_K", "300", "--V_cm3_mol", "18", "-o", "link"}), 0,
         {}, {},
         [](const fs::path& d) {
             // A dangling link: the tool must create its target new.csv and leave the link itself
             // in place.
             fs::create_symlink("new.csv", d / "link");
             return true;
         },
         [](const fs::path& d, const Outcome&) {
             EXPECT_TRUE(fs::is_symlink(d / "link"));
             EXPECT_EQ(readFile(d / "new.csv"), OneRow);
         }},
        {"3: -o onto a link to standard output's file writes standard output",
         args({"pressure", "--T_K", "300", "--V_cm3_mol", "18", "-o", "stdout"}), 0, {OneRow}, {},
         [](const fs::path& d) {
             // When the tool opens this link, /proc/self names the tool's own process. The link
             // therefore leads to the tool's standard output, the folder's out file, which the
             // case expects to hold OneRow.
             fs::create_symlink("/proc/self/fd/1", d / "stdout");
             return true;
         },
         [](const fs::path& d, const Outcome&) { EXPECT_TRUE(fs::is_symlink(d / "stdout")); }},
        {"3: -o - is standard output", args({"pressure", "--T_K", "300", "--V_cm3_mol", "18", "-o", "-"}), 0, {OneRow}, {},
         [](const fs::path&) { return true; }, [](const fs::path& d, const Outcome&) { EXPECT_FALSE(fs::exists(d / "-")); }},
        {"3: -o with an empty name is refused", args({"pressure", "--T_K", "300", "--V_cm3_mol", "18", "-o", ""}), 2, {},
         {"-o needs a file name"}, [](const fs::path&) { return true; },
         [](const fs::path&, const Outcome& r) { EXPECT_EQ(r.out, ""); }},
        {"3: -o onto a folder", args({"pressure", "--T_K", "300", "--V_cm3_mol", "18", "-o", "folder"}), 2, {},
         {"cannot write folder: it is a folder"}, [](const fs::path& d) { return fs::create_directory(d / "folder"); }},
        {"3: -o with a 250-character name", args({"pressure", "--T_K", "300", "--V_cm3_mol", "18", "-o", longName}), 0, {}, {},
         [](const fs::path&) { return true; },
         [longName](const fs::path& d, const Outcome&) {
             EXPECT_EQ(readFile(d / longName), OneRow);
             // Names starting with '.' (.stdin, .err) are not counted, so any leftover temporary
             // name would raise the count.
             std::size_t files = 0;
             for (const auto& e : fs::directory_iterator(d))
                 files += e.path().filename().string()[0] != '.';
             EXPECT_EQ(files, 2u);   // the table and standard output's file: no temporary file left
         }},

        // 4. A replaced file keeps its mode (and, as root, its owner); hard links see the new table.
        {"4: a private file stays private", args({"pressure", "--T_K", "300", "--V_cm3_mol", "18", "-o", "private.csv"}), 0,
         {}, {},
         [](const fs::path& d) {
             // The file is made private first, and as root it is also given another owner, so the
             // check can tell whether replacing the file kept both.
             writeFile(d / "private.csv", "old\n");
             chmod((d / "private.csv").c_str(), 0600);
             if (geteuid() == 0)
                 EXPECT_EQ(chown((d / "private.csv").c_str(), 1234, 5678), 0);
             return true;
         },
         [](const fs::path& d, const Outcome&) {
             struct stat st;
             ASSERT_EQ(stat((d / "private.csv").c_str(), &st), 0);
             EXPECT_EQ(st.st_mode & 07777, 0600u);
             if (geteuid() == 0) {
                 EXPECT_EQ(st.st_uid, 1234u);
                 EXPECT_EQ(st.st_gid, 5678u);
             }
             EXPECT_EQ(readFile(d / "private.csv"), OneRow);
         }},
        {"4: a hard link sees the new table", args({"pressure", "--T_K", "300", "--V_cm3_mol", "18", "-o", "one.csv"}), 0, {},
         {},
         [](const fs::path& d) {
             // A second name for the same file. If the tool swapped a new file in under one.csv,
             // two.csv would still read "old" and the link count would drop to 1.
             writeFile(d / "one.csv", "old\n");
             chmod((d / "one.csv").c_str(), 0640);
             fs::create_hard_link(d / "one.csv", d / "two.csv");
             return true;
         },
         [](const fs::path& d, const Outcome&) {
             EXPECT_EQ(readFile(d / "two.csv"), OneRow);
             EXPECT_EQ(fs::hard_link_count(d / "one.csv"), 2u);
             EXPECT_EQ(fs::status(d / "one.csv").permissions(), fs::perms(0640));
         }},
        {"4: a new file gets 0666 less the umask", args({"pressure", "--T_K", "300", "--V_cm3_mol", "18", "-o", "new.csv"}), 0,
         {}, {}, [](const fs::path&) { return true; },
         [](const fs::path& d, const Outcome&) {
             // umask can only be read by setting it, so the old mask is restored at once. The
             // child inherited this mask, which makes 0666 & ~mask the mode its new file should
             // get.
             const mode_t mask = umask(0);
             umask(mask);
             EXPECT_EQ(fs::status(d / "new.csv").permissions(), fs::perms(0666 & ~mask));
         }},

        // 7. Smaller faults.
        {"7: an empty option", args({"saturation", "--T_C", ""}), 2, {}, {"give a number after --T_C"}},
        {"7: a hexadecimal option", args({"pressure", "--T_K", "0x10", "--V_cm3_mol", "18"}), 2, {},
         {"--T_K '0x10' is not a number"}},
        {"7: an option beyond a double", args({"pressure", "--T_K", "1e309", "--V_cm3_mol", "18"}), 2, {},
         {"--T_K '1e309' is out of range"}},
        {"7: inf as an option", args({"pressure", "--T_K", "inf", "--V_cm3_mol", "18"}), 2, {}, {"--T_K 'inf' is not a number"}},
        {"7: cells read as options are", args({"pressure", fixture("numbers.csv")}), 1,
         {"line 2: T_K '30\\x00' is not a number", "line 3: V_cm3_mol '1e309' is out of range",
          "line 4: V_cm3_mol '0x10' is not a number", "line 5: V_cm3_mol 'inf' is not a number",
          "line 6: V_cm3_mol '1e-400' is out of range"},
         {"5 of 5 rows without a result"}},
        {"7: a density whose molar volume overflows", args({"properties", "--T_K", "300", "--rho_kg_m3", "1e-320"}), 1, {},
         {"the state has no result: --rho_kg_m3 '1e-320' is out of range"}, [](const fs::path&) { return true; },
         [](const fs::path&, const Outcome& r) {
             // The row must carry neither an infinite value nor the ok status.
             EXPECT_EQ(r.out.find("inf"), std::string::npos) << r.out;
             EXPECT_EQ(r.out.find(",ok"), std::string::npos) << r.out;
         }},
        {"7: the isochore's options read as cells are",
         args({"isochore", "--V_cm3_mol", "0x10", "--min_C", "0", "--max_C", "10", "--step_C", "5"}), 2, {},
         {"--V_cm3_mol '0x10' is not a number"}},
        {"7: the isochore of a density whose molar volume overflows",
         args({"isochore", "--rho_kg_m3", "1e-320", "--min_C", "0", "--max_C", "10", "--step_C", "5"}), 2, {},
         {"--rho_kg_m3 '1e-320' is out of range"}},
        {"7: --help onto a full device", [] {
             // Standard output goes to a copy of the full device, so writing the help fails.
             Start s = args({"--help"});
             s.stdoutFile = "full";
             return s;
         }(),
         2, {}, {"cannot write the help: No space left on device"}, [](const fs::path& d) { return makeDevice(d / "full", 1, 7); }},
        {"7: --version onto a full device", [] {
             Start s = args({"--version"});
             s.stdoutFile = "full";
             return s;
         }(),
         2, {}, {"cannot write the version: No space left on device"},
         [](const fs::path& d) { return makeDevice(d / "full", 1, 7); }},
        {"7: standard output onto a full device", [] {
             // 5000 rows of output onto the full device: the tool must stop with one message on
             // standard error, not one per row.
             Start s = args({"pressure"}, table(5000));
             s.stdoutFile = "full";
             return s;
         }(),
         2, {}, {"cannot write standard output: No space left on device"},
         [](const fs::path& d) { return makeDevice(d / "full", 1, 7); },
         [](const fs::path&, const Outcome& r) { EXPECT_EQ(lineCount(r.err), 1u) << r.err; }},
        {"7: a closed pipe with SIGPIPE ignored stops the run", [] {
             // 20000 rows into a pipe nobody reads: exit code 2 and a single message, not death by
             // SIGPIPE.
             Start s = args({"pressure"}, table(20000));
             s.stdoutPipeClosed = true;
             return s;
         }(),
         2, {}, {"cannot write standard output: Broken pipe"}, [](const fs::path&) { return true; },
         [](const fs::path&, const Outcome& r) { EXPECT_EQ(lineCount(r.err), 1u) << r.err; }},

        // 5. Results outside the range of the equation, given or found:
        // no result, or with --extrapolate the value, "extrapolated".
        {"5: temperatures solved below 260 K", args({"temperature"}, "P_MPa,V_cm3_mol\n0.1,14\n0.001,1e-10\n"), 1,
         {"0.1,14,,,,\"line 2: no result: outside the range of the equation (260\u20132500 K, up to 3000 MPa, from 15 cm\u00b3/mol)\"\n",
          "0.001,1e-10,,,,\"line 3: no result: outside the range"},
         {"2 of 2 rows without a result"}},
        {"5: a temperature of 1e308 K", args({"pressure", "--T_K", "1e308", "--V_cm3_mol", "18"}), 1,
         {"1e308,18,,,\"no result: outside the range"}, {}},
        {"5: the ideal gas at 1e4 K", args({"properties", "--T_K", "1e4", "--P_MPa", "0.1"}), 1,
         {"1e4,0.1,,,,,,,,,,,,,,,,,,,,,,\"no result: outside the range"}, {}},
        {"5: --extrapolate gives the value", args({"pressure", "--extrapolate", "--T_K", "1e308", "--V_cm3_mol", "18"}), 0,
         {"1e308,18,1013.6799432109635,supercritical,extrapolated\n"}, {}},
        {"5: --extrapolate where the equation has no pressure", args({"pressure", "--extrapolate"}, "T_K,V_cm3_mol\n259,18\n300,14\n"), 1,
         {"259,18,,,\"line 2: no result: outside the range", "300,14,,,\"line 3: no result: outside the range"}, {}},
        {"5: --extrapolate a solved temperature", args({"temperature", "--extrapolate"}, "P_MPa,V_cm3_mol\n0.1,14\n"), 0,
         {"0.1,14,115.66", ",extrapolated\n"}, {}},
        {"5: --extrapolate every property", args({"properties", "--extrapolate", "--T_K", "5000", "--P_MPa", "0.1"}), 0,
         {",supercritical,extrapolated\n"}, {}},
        // 8. Messages.
        {"8: a semicolon-separated table", args({"saturation", fixture("semicolons.csv")}), 2, {},
         {"the header, on line 1, is 'T_C;P_MPa'", "semicolons"}},
        {"8: UTF-16 text", args({"pressure", fixture("utf16.csv")}), 2, {}, {"UTF-16"}},
        {"8: a folder as input", args({"pressure", "folder"}), 2, {}, {"cannot read folder: it is a folder"},
         [](const fs::path& d) { return fs::create_directory(d / "folder"); }},
        {"8: a closed standard input", [] {
             Start s = args({"pressure"});
             s.closedStdin = true;
             return s;
         }(),
         2, {}, {"cannot read standard input: it is closed"}},
        {"8: an unknown calculation", args({"pressur", "--T_K", "300"}), 2, {}, {"unknown calculation 'pressur'"}},
        {"8: options without a needed one", args({"pressure", "--T_K", "300"}), 2, {},
         {"give the molar volume (--V_cm3_mol, --rho_kg_m3 or --rho_g_cm3)"}},
        {"8: a table without a needed column", args({"pressure"}, "T_K,x\n300,1\n"), 2, {},
         {"the input names no molar volume (V_cm3_mol, rho_kg_m3 or rho_g_cm3) column; the header, on line 1, is 'T_K,x'"}},
        {"8: a computation's status names its line", args({"pressure"}, "T_K,V_cm3_mol\n300,18\n\n300,14.99\n"), 1,
         {"300,14.99,,,\"line 4: no result: outside the range of the equation (260\u20132500 K, up to 3000 MPa, from 15 cm\u00b3/mol)\"\n"},
         {"1 of 2 rows without a result, 1 blank line skipped; the first: line 4: no result"}},
        {"8: control characters escaped", args({"pressure"}, std::string("T_K,V_cm3_mol\n\x01\t\x7f,18\n")), 1,
         {"line 2: T_K '\\x01\\t\\x7f' is not a number"}, {}},
    };

    for (const Case& c : cases) {
        // SCOPED_TRACE adds the case name to every failure reported below.
        SCOPED_TRACE(c.name);
        Folder folder;
        ASSERT_FALSE(folder.path.empty());
        // A false setup means the case cannot run here. It is reported and skipped, not failed.
        if (!c.setup(folder.path)) {
            std::printf("[ skipped  ] %s: cannot be set up here (mknod needs root)\n", c.name);
            continue;
        }
        const Outcome r = run(folder.path, c.start);
        // With a wrong exit code, standard error is printed to show why.
        EXPECT_EQ(r.code, c.code) << r.err;
        for (const std::string& piece : c.outHas)
            EXPECT_NE(r.out.find(piece), std::string::npos) << "standard output lacks: " << piece << "\n" << r.out.substr(0, 2000);
        for (const std::string& piece : c.errHas)
            EXPECT_NE(r.err.find(piece), std::string::npos) << "standard error lacks: " << piece << "\n" << r.err;
        c.check(folder.path, r);
    }
}

// -o onto a FIFO writes into it; the FIFO stays.
TEST(CliFaults, OutputIntoAFifo)
{
    Folder folder;
    const fs::path fifo = folder.path / "fifo";
    // The FIFO the tool must write into and leave standing.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    std::string received;
    // Opening a FIFO for reading blocks until a writer opens it. So the reader thread starts
    // before the tool, and its read ends when the tool closes its end.
    std::thread reader([&] { received = readFile(fifo); });
    const Outcome r = run(folder.path, args({"pressure", "--T_K", "300", "--V_cm3_mol", "18", "-o", "fifo"}));
    reader.join();
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(received, OneRow);
    struct stat st;
    // lstat confirms the name is still a FIFO and has not been replaced by a regular file.
    ASSERT_EQ(lstat(fifo.c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
}

// SIGINT or SIGTERM during -o: the temporary file goes, the old file stays.
TEST(CliFaults, ASignalRemovesTheTemporaryFile)
{
    for (const int signal : {SIGINT, SIGTERM}) {
        SCOPED_TRACE(signal);
        Folder folder;
        // The old table, which the tool must leave as it was.
        writeFile(folder.path / "table.csv", "old\n");
        const fs::path fifo = folder.path / "input";
        ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
        Start start = args({"pressure", "-o", "table.csv"});
        // The tool reads the FIFO, which this test holds open: after the
        // rows it waits for more, with its temporary file open.
        const pid_t pid = [&] {
            // With O_RDWR, this open on Linux does not wait for a reader. While the test holds a
            // write end, the tool never sees the end of its input.
            const int fd = open(fifo.c_str(), O_RDWR);
            const pid_t p = spawn(folder.path, start, fd);
            // 10000 rows and then nothing more, so the tool keeps its temporary output open while
            // it waits.
            const std::string rows = table(10000);
            EXPECT_EQ(write(fd, rows.data(), rows.size()), ssize_t(rows.size()));
            // Wait for the temporary file and for rows in it.
            bool seen = false;
            // Up to 500 checks 10 ms apart, about 5 seconds, for a name beginning "table.csv."
            // that already holds bytes.
            for (int i = 0; i < 500 && !seen; ++i) {
                for (const auto& e : fs::directory_iterator(folder.path))
                    if (e.path().filename().string().rfind("table.csv.", 0) == 0 && fs::file_size(e.path()) > 0)
                        seen = true;
                if (!seen)
                    std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
            EXPECT_TRUE(seen);
            // The signal arrives while the temporary file is open and partly written.
            kill(p, signal);
            const pid_t q = p;
            // A short pause so the signal is handled before the test's write end of the FIFO
            // closes.
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            close(fd);
            return q;
        }();
        const Outcome r = finish(folder.path, pid, start);
        // The tool must end by the signal itself, not with an exit code.
        EXPECT_EQ(r.signal, signal) << r.err;
        EXPECT_EQ(readFile(folder.path / "table.csv"), "old\n");
        std::vector<std::string> left;
        // Only the FIFO, the out file and the untouched table may remain. Dot files belong to the
        // harness.
        for (const auto& e : fs::directory_iterator(folder.path))
            if (e.path().filename().string()[0] != '.')
                left.push_back(e.path().filename().string());
        std::sort(left.begin(), left.end());
        EXPECT_EQ(left, (std::vector<std::string>{"input", "out", "table.csv"}));
    }
}

} // namespace
