#include "platform/testing/OutsideTools.h"
#include "platform/testing/OutsideMail.h"

#include <array>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace quelvar::testing {

std::vector<std::string> Environment(const std::vector<std::string>& drop)
{
    std::vector<std::string> out;
    for (char** e = environ; *e; ++e) {
        bool keep = true;
        for (const std::string& name : drop)
            if (std::strncmp(*e, name.c_str(), name.size()) == 0 && (*e)[name.size()] == '=') keep = false;
        if (keep) out.emplace_back(*e);
    }
    return out;
}

int RunChild(const std::vector<std::string>& args, const std::vector<std::string>& environment, const std::string& log,
             bool alsoOutput)
{
    std::vector<std::string> a = args, e = environment;
    std::vector<char*> argv, envp;
    for (std::string& s : a) argv.push_back(s.data());
    argv.push_back(nullptr);
    for (std::string& s : e) envp.push_back(s.data());
    envp.push_back(nullptr);
    const int fd = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    const pid_t pid = ::fork();
    if (pid == 0) {
        if (fd >= 0) {
            if (alsoOutput) ::dup2(fd, 1);
            ::dup2(fd, 2);
        }
        ::execve(argv[0], argv.data(), envp.data());
        ::_exit(127);
    }
    if (fd >= 0) ::close(fd);
    int status = 0;
    if (pid < 0 || ::waitpid(pid, &status, 0) < 0) return -1;
    return status;
}

std::string Quote(const std::string& s)
{
    std::string out = "'";
    for (char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

std::string Run(const std::string& command, int* status)
{
    std::string out;
    FILE* p = popen(command.c_str(), "r");
    if (!p) return out;
    std::array<char, 4096> buf{};
    size_t n;
    while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) out.append(buf.data(), n);
    int rc = pclose(p);
    if (status) *status = WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
    return out;
}

std::string PdfText(const std::string& pdf, bool layout)
{
    return Run(std::string("pdftotext ") + (layout ? "-layout " : "") + Quote(pdf) + " - 2>&1");
}

std::string ReadMailParts(const std::string& data, const std::string& folder)
{
    const std::string file = folder + "/mensagem.eml";
    {
        std::ofstream out(file, std::ios::binary);
        out << data;
    }
    return Run("python3 -c " +
               Quote("import sys,email,email.policy\n"
                     "m=email.message_from_binary_file(open(sys.argv[1],'rb'),policy=email.policy.default)\n"
                     "print(m['subject'])\n"
                     "print(m.get_body(('plain',)).get_content().replace('\\r\\n','\\n'),end='|FIM|\\n')\n"
                     "[print(a.get_filename(),len(a.get_content())) for a in m.iter_attachments()]\n") +
               " " + Quote(file));
}

std::string DecodePdfSymbols(const std::string& pdf, int page, int dpi)
{
    std::string base = pdf + "-p" + std::to_string(page);
    Run("pdftoppm -r " + std::to_string(dpi) + " -f " + std::to_string(page) + " -l " + std::to_string(page) +
        " -singlefile -png " + Quote(pdf) + " " + Quote(base));
    return Run("zbarimg --quiet " + Quote(base + ".png") + " 2>/dev/null");
}

std::string DecodePdfQrBytes(const std::string& pdf, int page, int dpi)
{
    DecodePdfSymbols(pdf, page, dpi);
    std::string png = pdf + "-p" + std::to_string(page) + ".png";
    return Run("zbarimg --quiet --raw -Sbinary -Sdisable -Sqrcode.enable " + Quote(png) + " 2>/dev/null");
}

void PdfPageSizeMm(const std::string& pdf, double& width, double& height)
{
    std::string info = Run("pdfinfo " + Quote(pdf));
    width = height = 0;
    auto pos = info.find("Page size:");
    if (pos == std::string::npos) return;
    std::istringstream in(info.substr(pos + 10));
    double w = 0, h = 0;
    std::string x;
    in >> w >> x >> h;
    width = w * 25.4 / 72;
    height = h * 25.4 / 72;
}

} // namespace quelvar::testing
