#pragma once
// A dataset lent to the shared report for one print: the report reads a bound dataset at every
// print, so a binding must not outlive the rows it points at.

#include "core/documents/uRelatorio.h"

#include "platform/db/ClientDataSet.h"
#include "platform/report/ReportService.h"

#include <string>
#include <utility>

// Binds `dados` as dataset `nome` of rel.frxRelatorio for as long as it lives; afterwards the name
// holds an empty table of the report's own.
class TDadosRelatorio {
public:
  TDadosRelatorio(TRelatorio& rel, std::string nome, db::ClientDataSet& dados) : m_rel(rel), m_nome(std::move(nome))
  {
    rel.frxRelatorio.SetDataSet(m_nome, dados);
  }
  ~TDadosRelatorio()
  {
    report::TReportTable vazia;
    vazia.Name = m_nome;
    m_rel.frxRelatorio.SetDataSet(std::move(vazia));
  }
  TDadosRelatorio(const TDadosRelatorio&) = delete;
  TDadosRelatorio& operator=(const TDadosRelatorio&) = delete;

private:
  TRelatorio& m_rel;
  std::string m_nome;
};
