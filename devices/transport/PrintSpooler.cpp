#include "devices/transport/PrintSpooler.h"

#include "devices/transport/REVuDeviceClass.h"
#include "platform/rtl/StopSignals.h"
#include "platform/rtl/SysUtils.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

TPrintSpooler::~TPrintSpooler() = default;

TCommandResult RunCommand(const std::vector<std::string>& argv, const std::string& input)
{
    TCommandResult result;
    int in[2], out[2], err[2];
    if (::pipe2(in, O_CLOEXEC) != 0)
        return result;
    if (::pipe2(out, O_CLOEXEC) != 0) {
        ::close(in[0]);
        ::close(in[1]);
        return result;
    }
    if (::pipe2(err, O_CLOEXEC) != 0) {
        for (int fd : {in[0], in[1], out[0], out[1]})
            ::close(fd);
        return result;
    }
    posix_spawn_file_actions_t actions;
    ::posix_spawn_file_actions_init(&actions);
    ::posix_spawn_file_actions_adddup2(&actions, in[0], 0);
    ::posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    ::posix_spawn_file_actions_adddup2(&actions, err[1], 2);
    std::vector<char*> args;
    for (const auto& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    pid_t pid = 0;
    posix_spawnattr_t attr;
    ::posix_spawnattr_init(&attr);
    StopSignalsUnblockedForChild(attr);
    const int rc = ::posix_spawnp(&pid, args[0], &actions, &attr, args.data(), environ);
    ::posix_spawnattr_destroy(&attr);
    ::posix_spawn_file_actions_destroy(&actions);
    ::close(in[0]);
    ::close(out[1]);
    ::close(err[1]);
    if (rc != 0) {
        ::close(in[1]);
        ::close(out[0]);
        ::close(err[0]);
        return result;
    }
    // Feed the input and drain both outputs together, so a chatty command never blocks on a full pipe.
    ::fcntl(in[1], F_SETFL, O_NONBLOCK);
    size_t written = 0;
    int inFd = in[1];
    if (input.empty()) {
        ::close(inFd);
        inFd = -1;
    }
    int outFd = out[0], errFd = err[0];
    while (inFd >= 0 || outFd >= 0 || errFd >= 0) {
        pollfd p[3] = {{inFd, POLLOUT, 0}, {outFd, POLLIN, 0}, {errFd, POLLIN, 0}};
        if (::poll(p, 3, -1) < 0) {
            if (errno == EINTR)
                continue;
            break;
        }
        if (inFd >= 0 && (p[0].revents & (POLLOUT | POLLERR | POLLHUP))) {
            ssize_t n = ::write(inFd, input.data() + written, input.size() - written);
            if (n > 0)
                written += static_cast<size_t>(n);
            if ((n < 0 && errno != EAGAIN) || written == input.size()) {
                ::close(inFd);
                inFd = -1;
            }
        }
        for (int i = 1; i < 3; ++i) {
            int& fd = i == 1 ? outFd : errFd;
            if (fd >= 0 && (p[i].revents & (POLLIN | POLLHUP | POLLERR))) {
                char buf[4096];
                ssize_t n = ::read(fd, buf, sizeof buf);
                if (n > 0) {
                    (i == 1 ? result.Output : result.Errors).append(buf, static_cast<size_t>(n));
                } else if (n == 0 || errno != EINTR) {
                    ::close(fd);
                    fd = -1;
                }
            }
        }
    }
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (WIFEXITED(status))
        result.ExitCode = WEXITSTATUS(status);
    return result;
}

TCupsSpooler::TCupsSpooler(std::string lpCommand, std::string lpstatCommand)
    : m_lp(std::move(lpCommand)), m_lpstat(std::move(lpstatCommand))
{
}

std::optional<std::vector<std::string>> TCupsSpooler::Printers()
{
    const TCommandResult r = RunCommand({m_lpstat, "-e"});
    if (r.ExitCode != 0)
        return std::nullopt;
    std::vector<std::string> names;
    for (const auto& line : SplitString(r.Output, '\n')) {
        std::string name = Trim(line);
        if (const auto blank = name.find_first_of(" \t"); blank != std::string::npos)
            name.resize(blank);
        if (!name.empty())
            names.push_back(name);
    }
    return names;
}

std::string TCupsSpooler::DefaultPrinter()
{
    const TCommandResult r = RunCommand({m_lpstat, "-d"});
    if (r.ExitCode != 0)
        return {};
    // "system default destination: NAME", or "no system default destination".
    const std::string text = Trim(r.Output);
    const auto colon = text.rfind(':');
    if (colon == std::string::npos)
        return {};
    return Trim(text.substr(colon + 1));
}

void TCupsSpooler::Submit(const std::string& printer, const std::string& documentName, const std::string& bytes)
{
    const TCommandResult r = RunCommand({m_lp, "-d", printer, "-t", documentName, "-o", "raw"}, bytes);
    if (r.ExitCode == -1)
        throw EREVuDeviceError("Erro Nenhuma impressora Padrão foi detectada");
    if (r.ExitCode != 0)
        throw EREVuDeviceError("Erro enviando o documento para a impressora [" + printer + "]: " + Trim(r.Errors));
}
