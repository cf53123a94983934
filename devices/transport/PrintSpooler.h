#pragma once

#include <optional>
#include <string>
#include <vector>

// The system's print queue as the spooler transport sees it: the installed printers, the default
// one and raw jobs. Tests put an in-memory queue in its place.
class TPrintSpooler {
public:
    virtual ~TPrintSpooler();
    // The installed printers in the system's order; nothing when the system has no print support.
    virtual std::optional<std::vector<std::string>> Printers() = 0;
    // The default printer, empty when there is none.
    virtual std::string DefaultPrinter() = 0;
    // Queues the bytes as one raw job named documentName on the printer; throws EREVuDeviceError
    // when the queue refuses the job.
    virtual void Submit(const std::string& printer, const std::string& documentName, const std::string& bytes) = 0;
};

// The print queue of CUPS through its commands: `lpstat -e` lists the printers, `lpstat -d` names
// the default one and `lp -d <printer> -t <name> -o raw` takes a job on its input. The commands are
// run directly (no shell), found on PATH unless given as paths; tests point them at scripts.
class TCupsSpooler : public TPrintSpooler {
public:
    explicit TCupsSpooler(std::string lpCommand = "lp", std::string lpstatCommand = "lpstat");
    std::optional<std::vector<std::string>> Printers() override;
    std::string DefaultPrinter() override;
    void Submit(const std::string& printer, const std::string& documentName, const std::string& bytes) override;

private:
    std::string m_lp;
    std::string m_lpstat;
};

// What a command run by RunCommand gave back.
struct TCommandResult {
    int ExitCode = -1;      // -1 when the command could not be started or did not exit normally
    std::string Output;     // what it wrote to its standard output
    std::string Errors;     // what it wrote to its standard error
};
// Runs argv[0] (found on PATH) with the arguments, its standard input fed from `input`; waits for
// its end. Never throws for a missing command (ExitCode -1).
TCommandResult RunCommand(const std::vector<std::string>& argv, const std::string& input = {});
