#pragma once
// A program the tests start and talk to: its standard input and output are pipes.
// The destructor kills it (if still running) and reaps it.

#include <chrono>
#include <string>
#include <sys/types.h>
#include <vector>

class ChildProcess
{
public:
    ChildProcess(const std::string &program, const std::vector<std::string> &arguments,
                 const std::vector<std::string> &extraEnvironment = {});
    ~ChildProcess();
    ChildProcess(const ChildProcess &) = delete;
    ChildProcess &operator=(const ChildProcess &) = delete;

    bool Started() const { return FPid > 0; }
    pid_t Pid() const { return FPid; }
    // One line of its output without the newline; empty on time-out or end of output.
    std::string ReadLine(std::chrono::milliseconds limit = std::chrono::seconds(10));
    void CloseInput();
    void Kill(int signal);
    // Waits for the end; returns the raw wait status, or -1.
    int Wait();

private:
    pid_t FPid = -1;
    int FInput = -1;
    int FOutput = -1;
    std::string FPending;
};

// Waits until `path` exists (the helpers publish their reports by renaming).
bool WaitForFile(const std::string &path, std::chrono::milliseconds limit = std::chrono::seconds(10));
// The lines of a text file.
std::vector<std::string> ReadLines(const std::string &path);
