#pragma once
// How the register forms print: the list of the current search result or the details of one row,
// handed to a report template by name under the register's dataset name. The forms print through
// IRelatorioCadastro, so the tests can see what was printed without a printer.

#include "core/documents/uRelatorio.h"

#include "platform/db/ClientDataSet.h"
#include "platform/report/ReportService.h"

#include <string>
#include <utility>
#include <vector>

// The report variables a print sets, in order, by name; each value's kind is the variable's type (an
// integer for "Integer", a TDateTime for "Date", a text for "String").
using TVariaveisRelatorio = std::vector<std::pair<std::string, Variant>>;

class IRelatorioCadastro {
public:
  virtual ~IRelatorioCadastro() = default;
  // Runs the template named `modelo` (a bare name, as "cidades") over `dados` (no dataset when its
  // Name is empty: the template reads its own rows) with the report variables `variaveis`, set after
  // the standard ones. Throws report::EReportError (EReportNotFound for a template not found) or what
  // the printer throws.
  virtual void Mostra(const std::string& modelo, const report::TReportTable& dados,
                      const TVariaveisRelatorio& variaveis = {}) = 0;
};

// The rows a report sees of `dataSet`: every field, the visible rows in their current order (the
// list's sort and filter), under the name `nome`. An inactive dataset gives no fields and no rows.
report::TReportTable TabelaRelatorio(const db::ClientDataSet& dataSet, const std::string& nome);

// The program's printing of the registers: the template is looked for as report::FindReportTemplate
// does (the customer's folder, the reports folder, the executable's folder), then in the folders of
// `padroes` ("<folder>/<name>.qrt"); the report goes out as `opcoes` say (the preview on a screen,
// or a PDF file when OutputFile is set).
class TRelatorioCadastro : public IRelatorioCadastro {
public:
  // `service` must outlive the object.
  TRelatorioCadastro(report::IReportService& service, std::string dirRel, std::vector<std::string> padroes,
                     report::TPrintOptions opcoes);
  void Mostra(const std::string& modelo, const report::TReportTable& dados,
              const TVariaveisRelatorio& variaveis = {}) override;
  // The file of template `modelo`, as Mostra finds it. Throws report::EReportNotFound.
  std::string Arquivo(const std::string& modelo) const;
  report::TPrintOptions& Opcoes() noexcept { return m_opcoes; }

private:
  report::IReportService& m_service;
  std::string m_dirRel;
  std::vector<std::string> m_padroes;
  report::TPrintOptions m_opcoes;
};

// The program's printing of the registers: through the report runner every screen shares, so a
// register's print has the standard variables, finds its template (the customer's folder first) and
// goes out by the runner's print options, like every other print of the program.
class TRelatorioCadastroPrograma : public IRelatorioCadastro {
public:
  // `relatorio` must outlive the object.
  explicit TRelatorioCadastroPrograma(TRelatorio& relatorio) : m_relatorio(relatorio) {}
  // A template not found is reported by the runner ("Arquivo de relatório não encontrado!").
  void Mostra(const std::string& modelo, const report::TReportTable& dados,
              const TVariaveisRelatorio& variaveis = {}) override;

private:
  TRelatorio& m_relatorio;
};
