// The people register's reports menu ("Relatórios [F9]"): the person's receivables, sales, service
// measurements, deliveries, supplier's products and loyalty credits, each a template fed with the
// current person's code.

#include "registers/people/uPessoasLogic.h"

#include "core/startup/uConnection.h"

#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exception.h"

using D = TDadosRelatorioPessoa;
using Q = TQuandoRelatorioPessoa;
using E = TErroRelatorioPessoa;

const std::vector<TRelatorioPessoa>& RelatoriosPessoa()
{
  static const std::vector<TRelatorioPessoa> itens = {
      {"ADuplicatasemAberto1", "&A - Duplicatas em Aberto", "", "listadebitos", D::Nenhum, {"IDPESSOA"}, false, false,
       Q::ComLinhas, E::Ocorreu},
      {"BDuplicatasAbertoQuitado1", "&B - Duplicatas Aberto/Quitado", "", "listadebitosquitados", D::Pessoa, {}, false,
       false, Q::ComLinhas, E::Ocorreu},
      {"CDuplicatasVendas1", "&C - Duplicatas / Vendas", "", "extratodetalhadocliente", D::Nenhum, {"vIDPESSOA"}, false,
       false, Q::ComLinhas, E::OcorreuDetalhes},
      {"DRazaodeVendas1", "&D - Razão de Vendas", "", "vendas_pessoas", D::Pessoa, {}, false, false, Q::ComLinhas,
       E::Ocorreu},
      {"EMedicoesdeServico1", "&E - Medições de Serviço", "", "medicoes_servico", D::Nenhum, {"IDPESSOAS"}, true, false,
       Q::Sempre, E::Texto},
      {"FDelivery1", "&F - Delivery", "", "detalhe_deliverycliente", D::Nenhum, {"IDPESSOAS"}, false, false, Q::Sempre,
       E::Texto},
      {"AProdutosVinculados1", "&A - Produtos Vinculados", "&G - Produtos", "vendas_prod_vinculado", D::Padrao,
       {"IDFORN"}, false, false, Q::Sempre, E::Aviso},
      {"BEstoqueFornecedor1", "&B - Estoque Fornecedor", "&G - Produtos", "estoque_fornecedor", D::Nenhum, {"IDFORN"},
       false, false, Q::Sempre, E::Aviso},
      {"CProdutosComprados1", "&C - Produtos Comprados", "&G - Produtos", "produtosfornecedor", D::Nenhum,
       {"IDPESSOAS"}, true, false, Q::Sempre, E::Texto},
      {"HFidelidade1", "&H - Fidelidade", "", "fidelidade_creditos", D::Nenhum, {"VAR_IDPESSOA"}, false, true, Q::Sempre,
       E::Repassa},
      {"IRazaoagrupadodeProdutos1", "&I - Razão agrupado de Produtos", "", "razao_pessoa_produto", D::Nenhum,
       {"IDPESSOA"}, false, false, Q::ComLinhas, E::Ocorreu},
  };
  return itens;
}

void TfrmPessoasLogic::RelatorioPessoa(const std::string& nome)
{
  const TRelatorioPessoa* item = nullptr;
  for (const TRelatorioPessoa& r : RelatoriosPessoa())
    if (nome == r.Nome) item = &r;
  if (!item) throw Exception("Relatório de pessoas desconhecido: " + nome);
  const bool temLinhas = cdsPesquisa.Active() && !cdsPesquisa.IsEmpty();
  if (item->Quando == TQuandoRelatorioPessoa::ComLinhas && !temLinhas) return;

  auto imprime = [&] {
    const int pessoa = temLinhas && !ChaveAtual().IsNull() ? ChaveAtual().AsInteger() : 0;
    TVariaveisRelatorio variaveis;
    for (const char* v : item->VariaveisPessoa) variaveis.emplace_back(v, Variant(pessoa));
    if (item->IDEmpresa) variaveis.emplace_back("IDEMPRESA", Variant(m_empresa));
    if (item->Fidelidade) {
      // Forty years either side: every credit of the person.
      const TDateTime hoje = Date();
      variaveis.emplace_back("VAR_EMPRESA", Variant(m_empresa));
      variaveis.emplace_back("VAR_IDEMPRESA", Variant(m_empresa));
      variaveis.emplace_back("VAR_DATAI", Variant(hoje - 14600));
      variaveis.emplace_back("VAR_DATAF", Variant(hoje + 14600));
      variaveis.emplace_back("VAR_IDFUNCIONARIO", Variant(IDFuncionario));
      variaveis.emplace_back("VAR_TIPODPL", Variant(1));
    }
    report::TReportTable dados;
    if (item->Dados != TDadosRelatorioPessoa::Nenhum) {
      db::ClientDataSet linha;
      Consulta(linha, Definicao().SqlDetalhe, {Variant(pessoa)});
      dados = TabelaRelatorio(linha, item->Dados == TDadosRelatorioPessoa::Pessoa ? "PESSOAS" : "PADRAO");
    }
    m_dm.prmRelatorio = item->Modelo;
    m_relatorio.Mostra(item->Modelo, dados, variaveis);
  };
  if (item->Erro == TErroRelatorioPessoa::Repassa) {
    imprime();
    return;
  }
  try {
    imprime();
  } catch (const std::exception& e) {
    switch (item->Erro) {
    case TErroRelatorioPessoa::Ocorreu: MostraMensagem(eMSG::ERR_OTHER, msgcadastro::Erro); break;
    case TErroRelatorioPessoa::OcorreuDetalhes: MostraMensagem(eMSG::ERR_OTHER, msgcadastro::Erro, e.what()); break;
    case TErroRelatorioPessoa::Texto: MostraMensagem(eMSG::ERR_OTHER, e.what()); break;
    case TErroRelatorioPessoa::Aviso: m_mensagem.MostraMensagem(eMSG::MSG_WAR, e.what(), e.what()); break;
    case TErroRelatorioPessoa::Repassa: break;
    }
  }
}
