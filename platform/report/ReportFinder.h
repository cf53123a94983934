#pragma once

// Where the program's templates are found by name: a customer's own template in the custom
// folder replaces the standard one without touching the standard set.

#include <string>
#include <string_view>

namespace report {

struct TTemplateLocation {
    std::string Path;
    // Found in the custom folder.
    bool Custom = false;
};

// Finds template `name` (a bare name without extension, or a path of an existing file, which is
// used as it is). Looked at in order: base + "relatorios/personalizados/" + name + ".qrt",
// base + "relatorios/" + name + ".qrt", exeDir + "relatorios/" + name + ".qrt"; folder names match
// without regard to case as on Windows. Throws EReportNotFound "Arquivo de relatório não
// encontrado!" carrying the last path tried.
TTemplateLocation FindReportTemplate(std::string_view name, const std::string& baseDir, const std::string& exeDir);

} // namespace report
