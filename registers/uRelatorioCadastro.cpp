#include "registers/uRelatorioCadastro.h"

#include "platform/report/ReportFinder.h"
#include "platform/rtl/Paths.h"

#include <filesystem>

report::TReportTable TabelaRelatorio(const db::ClientDataSet& dataSet, const std::string& nome)
{
  report::TReportTable t;
  t.Name = nome;
  if (!dataSet.Active()) return t;
  for (const db::TFieldDef& f : dataSet.FieldDefs()) t.Fields.push_back(f.Name);
  for (int r = 1; r <= dataSet.RecordCount(); ++r) {
    std::vector<Variant> row;
    for (int f = 0; f < dataSet.FieldCount(); ++f) row.push_back(dataSet.ValueAt(r, f));
    t.AddRow(std::move(row));
  }
  return t;
}

TRelatorioCadastro::TRelatorioCadastro(report::IReportService& service, std::string dirRel,
                                       std::vector<std::string> padroes, report::TPrintOptions opcoes)
    : m_service(service), m_dirRel(std::move(dirRel)), m_padroes(std::move(padroes)), m_opcoes(std::move(opcoes))
{
}

std::string TRelatorioCadastro::Arquivo(const std::string& modelo) const
{
  try {
    return report::FindReportTemplate(modelo, m_dirRel, ExecutableDir()).Path;
  } catch (const report::EReportNotFound&) {
    // The standard templates that come with the program are the last resort.
    for (const std::string& dir : m_padroes) {
      const std::filesystem::path p = std::filesystem::path(dir) / (modelo + ".qrt");
      if (std::filesystem::is_regular_file(p)) return p.string();
    }
    throw;
  }
}

void TRelatorioCadastro::Mostra(const std::string& modelo, const report::TReportTable& dados,
                                const TVariaveisRelatorio& variaveis)
{
  report::TReportJob job;
  job.Template = Arquivo(modelo);
  if (!dados.Name.empty()) job.Tables.push_back(dados);
  job.Variables = variaveis;
  job.Pdf.Title = modelo;
  m_service.Print(job, m_opcoes);
}

void TRelatorioCadastroPrograma::Mostra(const std::string& modelo, const report::TReportTable& dados,
                                        const TVariaveisRelatorio& variaveis)
{
  m_relatorio.LimpaVarRel();
  for (const auto& [nome, valor] : variaveis) m_relatorio.VariavelRel(nome, valor);
  if (!dados.Name.empty()) m_relatorio.frxRelatorio.SetDataSet(dados);
  m_relatorio.Dm().prmRelatorio = modelo;
  m_relatorio.ShowReport();
}
