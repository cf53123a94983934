#include "platform/report/ReportFinder.h"

#include "platform/report/ReportService.h"
#include "platform/report/ReportTemplate.h"

#include "platform/rtl/Paths.h"
#include "platform/rtl/SysUtils.h"

namespace report {

TTemplateLocation FindReportTemplate(std::string_view name, const std::string& baseDir, const std::string& exeDir)
{
    std::string n = Trim(name);
    if (n.empty()) throw EReportNotFound("Arquivo de relatório não encontrado!", "");
    // A name that already is a file is used as it is, without the folder search.
    if (n.find('/') != std::string::npos || n.find('\\') != std::string::npos) {
        std::string direct = ResolvePath(n);
        if (FileExists(direct)) return {direct, false};
    }
    std::string file = n + kTemplateExtension;
    std::string base = IncludeTrailingPathDelimiter(baseDir.empty() ? exeDir : baseDir);
    std::string custom = ResolvePath(base + "relatorios/personalizados/" + file);
    if (FileExists(custom)) return {custom, true};
    std::string standard = ResolvePath(base + "relatorios/" + file);
    if (FileExists(standard)) return {standard, false};
    std::string last = ResolvePath(IncludeTrailingPathDelimiter(exeDir) + "relatorios/" + file);
    if (FileExists(last)) return {last, false};
    throw EReportNotFound("Arquivo de relatório não encontrado!", last);
}

} // namespace report
