// The counter's item entry: the code box, the product search, the prices of the entry boxes and the
// addition of an item to the sale in memory.

#include "sales/counter/uPDVLogic.h"

#include "core/startup/uConnection.h"
#include "core/startup/uDMConfig.h"
#include "core/persistence/uDataSets.h"
#include "core/persistence/uFDConnectionMorv.h"
#include "core/screens/uMensagemLogic.h"
#include "core/documents/uRetornaCadastros.h"

#include "platform/db/Query.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/SysUtils.h"

#include <filesystem>

namespace {

constexpr const char* kQuantidade = "#,####0.0000";
constexpr const char* kUnitario = "#,####0.0000";
constexpr const char* kTotal = "#,##0.00";

bool Editando(const db::ClientDataSet& cds) {
  return cds.State() == db::TDataSetState::dsEdit || cds.State() == db::TDataSetState::dsInsert;
}

}  // namespace

int TfrmPDVLogic::InteiroCampo(db::ClientDataSet& cds, const char* campo) {
  const db::TClientField* f = cds.Active() && (!cds.IsEmpty() || Editando(cds)) ? cds.FindField(campo) : nullptr;
  return !f || f->IsNull() ? 0 : f->AsInteger();
}

Currency TfrmPDVLogic::ValorCampo(db::ClientDataSet& cds, const char* campo) {
  const db::TClientField* f = cds.Active() && (!cds.IsEmpty() || Editando(cds)) ? cds.FindField(campo) : nullptr;
  return !f || f->IsNull() ? Currency() : f->AsCurrency();
}

std::string TfrmPDVLogic::TextoCampo(const char* campo) {
  const db::TClientField* f = fdqProdutos.Active() && !fdqProdutos.IsEmpty() ? fdqProdutos.FindField(campo) : nullptr;
  return !f || f->IsNull() ? std::string() : f->AsString();
}

void TfrmPDVLogic::ResetaEntrada() {
  m_tela.edCodProduto.clear();
  m_tela.edQuantidadeProduto = "1,00";
  m_tela.edUnitarioProduto = "0,00";
  m_tela.edTotalProduto = "0,00";
  m_tela.ItemAdicionado.reset();
}

void TfrmPDVLogic::DescartaItem() {
  if (cdsProdutosNF.State() == db::TDataSetState::dsInsert) cdsProdutosNF.Cancel();
  else if (cdsProdutosNF.State() == db::TDataSetState::dsEdit) {
    cdsProdutosNF.Cancel();
    cdsProdutosNF.Delete();
  }
  DigitaValor = false;
  ResetaEntrada();
  Variavel.OBSITEM.clear();
  Variavel.IDCOMANDA = 0;
  Variavel.IDENTREGADOR = 0;
  if (cdsProdutosNF.Active() && !cdsProdutosNF.IsEmpty()) cdsProdutosNF.Last();
}

bool TfrmPDVLogic::ProdutoTemGrade(int produto) {
  if (m_itens.G_USAGRADE != 1) return false;
  try {
    db::Query q(Conexao().FDConnection(), &Conexao().FDTransaction());
    q.SQL("SELECT FIRST 1 G.ID FROM PRODUTOS P JOIN PRODUTO_GRADE G ON G.IDGRADE = P.CODIGO "
          "WHERE P.CODIGO = :P AND COALESCE(P.GRADE_PAI, 0) <> 0");
    q.ParamByName("P").AsInteger(produto);
    q.Open();
    return !q.Eof();
  } catch (const std::exception&) {
    return false;
  }
}

void TfrmPDVLogic::edCodProdutoChange(const std::string& texto) {
  m_tela.edCodProduto = texto;
  if (!texto.empty()) m_tela.ItemAdicionado.reset();
  TemBalanca = false;
  varFinalizandoVenda = false;
  if (texto.empty()) {
    m_tela.edQuantidadeProduto = FormatCurr(kQuantidade, Currency(1));
    m_tela.edUnitarioProduto = FormatCurr(kUnitario, Currency());
    m_tela.edTotalProduto = FormatCurr(kTotal, Currency());
  } else if (texto.find('*') != std::string::npos) {
    m_tela.edQuantidadeProduto = FormatCurr(kQuantidade, LeEntrada(texto).Quantidade);
  }
}

void TfrmPDVLogic::EntraCodigo() {
  if (m_tela.edCodProduto.empty()) return;
  if (m_tela.edCodProduto == "*") {
    Executa(LePesoBalanca, "LePesoBalanca");
    return;
  }
  m_tela.gridProdutosVisivel = false;
  if (PesquisaProduto(true) && !Editando(cdsProdutosNF)) AdicionaEncontrado();
}

void TfrmPDVLogic::NaoEncontrado(bool Enter) {
  const std::string texto = m_tela.edCodProduto;
  m_tela.edResumo = "**** PRODUTO NÃO ENCONTRADO ****";
  m_tela.edQuantidadeProduto = "1,00";
  m_tela.edUnitarioProduto = m_tela.edTotalProduto = "0,00";
  if (!Enter) return;
  if (m_terminal.AbrePdvEmTelas && MostraNaoEncontrado) {
    MostraNaoEncontrado();
  } else if (m_ctx.Mensagem) {
    // Asked again until the cashier says the sale goes on; a closed dialog goes on too.
    while (m_ctx.Mensagem->MostraMensagem(eMSG::CONF_OTHER,
                                          "Produto: " + texto + " não foi encontrado, deseja continuar a venda?",
                                          "#03 OPS, ALGO DEU ERRADO!") == MsgNao) {
    }
  }
  ResetaEntrada();
}

bool TfrmPDVLogic::PesquisaProduto(bool Enter) {
  if (!Enter && Editando(cdsProdutosNF)) return false;
  bool achou = false;
  try {
    if (m_tela.edCodProduto.empty()) {
      m_tela.gridProdutosVisivel = false;
    } else {
      const TConfigBusca& cb = m_itens.Busca;
      if (cb.PDV_MOSTRAITENSPDV == 1 && !Enter) {
        m_tela.EstoqueVisivel = cb.PDV_MOSTRAESTOQUE == 1;
        m_tela.gridProdutosVisivel = true;
      }
      fdqProdutos.Close();
      TEntradaCodigo e = LeEntrada(m_tela.edCodProduto);
      if (e.Busca.empty() && m_tela.edCodProduto != "*") {
        m_tela.edResumo = "PASSE O PRODUTO";
        return false;
      }
      if (e.TemAsterisco) {
        m_tela.edUnitarioProduto = m_tela.edTotalProduto = "0,00";
        if (e.Quantidade > Currency(static_cast<long long>(kQuantidadeMaxima))) {
          m_tela.edResumo = "PROBLEMA AO LER PRODUTO NA ETIQUETA";
          ResetaEntrada();
          return false;
        }
      }
      bool etiqueta = false;
      if (e.Busca.size() == 13 && !cb.G_CODIGOBALANCA.empty() && e.Busca[0] == cb.G_CODIGOBALANCA[0] &&
          BuscaEtiquetaBalanca) {
        m_tela.edCodProduto = BuscaEtiquetaBalanca(e.Busca);
        etiqueta = TemBalanca = true;
        e = LeEntrada(m_tela.edCodProduto);
      }
      if (m_tela.edCodProduto.empty()) {
        m_tela.edResumo = "PASSE O PRODUTO";
        ResetaEntrada();
        return false;
      }
      if (m_tela.edCodProduto == "*") {
        Executa(LePesoBalanca, "LePesoBalanca");
        return false;
      }
      const std::vector<TPassoBusca> passos =
          PassosBusca(cb, {m_ctx.Empresa, m_ctx.LocalEstoque, VarGrade == 1, etiqueta}, e.Busca, Date());
      for (const TPassoBusca& p : passos) {
        TdmDataSets::AbreConsulta(fdqProdutos, Conexao().FDConnection(), &Conexao().FDTransaction(), p.SQL,
                                  p.Parametros);
        if (!fdqProdutos.IsEmpty()) break;
      }
      if (fdqProdutos.IsEmpty()) {
        NaoEncontrado(Enter);
        fdqProdutos.Close();
      } else {
        fdqProdutos.First();
        MontaPrecos(Enter);
        achou = true;
        if (!m_tela.edCodProduto.empty() && m_tela.edCodProduto.back() == '*') {
          m_tela.edResumo = "PASSE O PRODUTO";
          m_tela.edQuantidadeProduto = "1,00";
          m_tela.edUnitarioProduto = m_tela.edTotalProduto = "0,00";
        }
      }
    }
  } catch (const std::exception& ex) {
    achou = false;
    Mostra(eMSG::ERR_OTHER, std::string("#04 ") + ex.what());
  }
  if (!VendaVazia()) CupomAberto = true;
  return achou;
}

void TfrmPDVLogic::MontaPrecos(bool Enter) {
  m_tela.edResumo = TextoCampo("DESCRICAO");
  TemListaItem = false;
  TPrecoLista lista;
  lista.Valor = lista.Percentual = Currency();
  if (Enter && m_dmConfig && m_ctx.dm) {
    RetornaPrecoLista(*m_ctx.dm, *m_dmConfig, InteiroCampo(cdsNF, "IDPESSOAS"), InteiroCampo(fdqProdutos, "CODIGO"),
                      lista);
    if (lista.Valor > Currency() || lista.Percentual > Currency()) TemLista = TemListaItem = true;
  }
  const TEntradaCodigo e = LeEntrada(m_tela.edCodProduto);
  Currency q;
  if (e.TemAsterisco) {
    m_tela.edUnitarioProduto = m_tela.edTotalProduto = "0,00";
    q = e.Quantidade;
    if (q < Currency::FromRaw(1)) {
      m_tela.edCodProduto.clear();
      throw Exception("Quantidade inválida");
    }
  } else {
    q = LeCaixa(m_tela.edQuantidadeProduto);
    if (q == Currency(1) || q == Currency() || !Enter) q = Currency(1);
  }
  const db::TClientField* fator = fdqProdutos.FindField("PERMITEFATORACAO");
  if (fator && !fator->IsNull() && fator->AsInteger() == 0 && Enter && !QuantidadeInteira(q))
    throw Exception("Este produto não permite quantidade fatorada");
  m_tela.edQuantidadeProduto = FormatCurr(kQuantidade, q);
  const Currency u = BuscaValorProduto(Currency(), ValorCampo(fdqProdutos, "PRECO"), ValorCampo(fdqProdutos, "PRECOPRAZO"),
                                       ValorCampo(fdqProdutos, "PRECOATACADO"), lista.Valor, lista.Percentual, Enter);
  m_tela.edTotalProduto = FormatCurr(kTotal, TotalEntrada(q, u));
  m_tela.edUnitarioProduto = FormatCurr(kUnitario, u);
  AbrePainelFoto();
}

void TfrmPDVLogic::AbrePainelFoto() {
  if (m_itens.PDV_FOTOPRODUTO != 1 || !fdqProdutos.Active() || fdqProdutos.IsEmpty()) return;
  m_tela.pnImagemVisivel = false;
  m_tela.FotoCaminho.clear();
  const std::string caminho = TextoCampo("FOTOCAMINHO");
  std::error_code ec;
  if (!caminho.empty() && std::filesystem::is_regular_file(caminho, ec)) {
    m_tela.FotoCaminho = caminho;
    m_tela.pnImagemVisivel = true;
  }
}

Currency TfrmPDVLogic::BuscaValorProduto(Currency, Currency ValorPreco, Currency ValorPrazo, Currency ValorAtacado,
                                         Currency ValorLista, Currency PercentualLista, bool Enter) {
  TRegraPreco regra;
  regra.PDV_SOLICITAPRAZO = m_itens.PDV_SOLICITAPRAZO;
  regra.PROD_EXIBELISTADELISTAS = m_itens.PROD_EXIBELISTADELISTAS;
  regra.Enter = Enter;
  // The consumer without a register (code 0) buys at the shop's prices; a code with no person row
  // has no price at all.
  const int cliente = InteiroCampo(cdsNF, "IDPESSOAS");
  if (cliente > 0) {
    db::Query q(Conexao().FDConnection(), &Conexao().FDTransaction());
    q.SQL("SELECT P.ATACADO FROM PESSOAS P WHERE P.CODIGO = :PARAM");
    q.ParamByName("PARAM").AsInteger(cliente);
    q.Open();
    if (q.Eof()) {
      Mostra(eMSG::ERR_OTHER, "Não foi encontrado preço para esse produto!");
      return Currency();
    }
    regra.Atacado = !q.Fields(0).IsNull() && q.Fields(0).AsInteger() == 1;
  }
  const TEscolhaPreco e = EscolhePreco(ValorPreco, ValorPrazo, ValorAtacado, ValorLista, PercentualLista, regra, PrecoVista,
                                       [this](const std::string& texto) { return Confirma(texto); });
  if (e.MudouMenu) {
    m_tela.PRECOAVISTA1 = e.MenuVistaHabilitado;
    m_tela.PRECOAPRAZO1 = !e.MenuVistaHabilitado;
    if (Enter) Variavel.ITEMPRAZO = e.ItemPrazo;
  }
  return e.Valor;
}

void TfrmPDVLogic::EscolheDaLista() {
  if (!fdqProdutos.Active() || fdqProdutos.IsEmpty()) return;
  try {
    MontaPrecos(true);
    if (!Editando(cdsProdutosNF)) AdicionaEncontrado();
  } catch (const std::exception& ex) {
    Mostra(eMSG::ERR_OTHER, std::string("#04 ") + ex.what());
  }
  m_tela.gridProdutosVisivel = false;
}

void TfrmPDVLogic::NavegaLista() {
  if (!fdqProdutos.Active() || fdqProdutos.IsEmpty()) return;
  try {
    MontaPrecos(false);
  } catch (const std::exception& ex) {
    Mostra(eMSG::ERR_OTHER, std::string("#04 ") + ex.what());
  }
}

void TfrmPDVLogic::ProdutoDigitaValor() {
  DigitaValor = true;
  m_tela.edResumo = "FUNÇÃO MUDA VALOR ATIVA";
}

void TfrmPDVLogic::btnMudaValorClick() {
  if (varFinalizandoVenda) return;
  ProdutoDigitaValor();
  varFinalizandoVenda = false;
  m_fechando = false;
}

bool TfrmPDVLogic::PraticaPreco(bool prazo) {
  if (!Permissao(89)) return false;
  PrecoVista.Perguntou = true;
  PrecoVista.PrecoVista = !prazo;
  m_tela.PRECOAVISTA1 = prazo;
  m_tela.PRECOAPRAZO1 = !prazo;
  return true;
}

void TfrmPDVLogic::btnSelecionaProdutoClick() {
  if (varFinalizandoVenda) return;
  EscreveAberturaCupom(false);
  AbreJanela("TfrmProdutos", {{"TipoProduto", "P"}, {"TipoRetorno", "trpPDV"}});
  if (!VendaVazia()) CupomAberto = true;
  varFinalizandoVenda = false;
  m_fechando = false;
}
