// Recording the invoice form's document: the header with its number, the items with their stock
// and costs, credits, payments, instalments and commission, the other child rows and the
// communicator's instruction, in one transaction of a connection of the recording's own; then the
// ticket, the success message and the electronic document.

#include "invoices/uNFLogic.h"

#include "sales/documents/uCopiaLinha.h"
#include "sales/documents/uGravaDocumento.h"
#include "sales/documents/uNumeracaoDocumento.h"

#include "stock/uCustosEstoque.h"

#include "core/payments/uCaixa.h"
#include "core/persistence/uClassNF_PRODUTOSLOG.h"
#include "core/payments/uComissao.h"
#include "core/startup/uConnection.h"
#include "core/payments/uCreditoCliente.h"
#include "core/startup/uDMConfig.h"
#include "core/persistence/uDataSets.h"
#include "core/payments/uFidelidade.h"
#include "core/routines/uFuncoes.h"
#include "core/routines/uGeraSenha.h"
#include "core/screens/uMensagemLogic.h"
#include "core/documents/uMovimentaEstoque.h"
#include "core/documents/uPadroesEmpresa.h"
#include "core/payments/uRotinasPIX.h"
#include "core/screens/uRotinasTela.h"

#include "platform/db/ClientDataSet.h"
#include "platform/db/Query.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/SysUtils.h"

#include <chrono>
#include <memory>
#include <thread>
#include <utility>

namespace {

// The recording's connection: a connection object of its own to the working base, so that the
// document's statements stay prepared between recordings and its one transaction holds nothing else.
class TConexaoGravacaoNF : public TFDConnectionMorv {
public:
  explicit TConexaoGravacaoNF(const db::TConnectionParams& params) : TFDConnectionMorv(params, TFalhaCriacao::Geral) {}
};

using TParametrosSql = std::vector<std::pair<const char*, Variant>>;

// Runs `sql` in the recording's transaction; the statement stays prepared on the recording's
// connection for the next document.
void Executa(TFDConnectionMorv& c, const char* sql, const TParametrosSql& parametros)
{
  db::Query& q = c.FDConnection().KeptQuery(sql, &c.FDTransaction());
  for (const auto& [nome, valor] : parametros)
    q.ParamByName(nome).Value(valor);
  q.ExecSQL();
}

bool TemLinhas(const db::ClientDataSet& cds)
{
  return cds.Active() && !cds.IsEmpty();
}

int Inteiro(db::ClientDataSet& cds, const char* campo)
{
  const db::TClientField* f = cds.Active() && !cds.IsEmpty() ? cds.FindField(campo) : nullptr;
  return f == nullptr || f->IsNull() ? 0 : f->AsInteger();
}

std::string Texto(db::ClientDataSet& cds, const char* campo)
{
  const db::TClientField* f = cds.Active() && !cds.IsEmpty() ? cds.FindField(campo) : nullptr;
  return f == nullptr || f->IsNull() ? std::string() : f->AsString();
}

// Gives every row of `cds` the values of `valores` (the fields it has).
void MarcaLinhas(db::ClientDataSet& cds, const TParametrosSql& valores)
{
  if (!TemLinhas(cds))
    return;
  for (cds.First(); !cds.Eof(); cds.Next()) {
    cds.Edit();
    for (const auto& [campo, valor] : valores)
      if (db::TClientField* f = cds.FindField(campo))
        f->SetValue(valor);
    cds.Post();
  }
}

// The rows of `cds`, each given `valores`, written to `tabela` by `chaves` in the transaction.
void EscreveLinhas(TFDConnectionMorv& c, db::ClientDataSet& cds, const char* tabela,
                   const std::vector<std::string>& chaves, const TParametrosSql& valores)
{
  if (!cds.Active())
    return;
  MarcaLinhas(cds, valores);
  if (cds.ChangeCount() > 0)
    cds.ApplyUpdates(c.FDTransaction(), tabela, chaves);
}

int InteiroDoTexto(const std::string& texto)
{
  try {
    return StrToInt(Trim(texto));
  } catch (const std::exception&) {
    return 0;
  }
}

void GravaLocal(TFDConnectionMorv& c, const char* tabela, int idnf, const TLocalNF& local)
{
  if (local.CPFCNPJ.empty())
    return;
  const std::string sql = std::string("INSERT INTO ") + tabela +
                          " (ID, IDNF, CPFCNPJ, RUA, NUMERO, COMPLEMENTO, BAIRRO, IDCIDADE, OBS) VALUES (NULL, :IDNF, "
                          ":CPFCNPJ, :RUA, :NUMERO, :COMPLEMENTO, :BAIRRO, :IDCIDADE, :OBS)";
  Executa(c, sql.c_str(),
          {{"IDNF", Variant(idnf)},
           {"CPFCNPJ", Variant(TiraPontos(local.CPFCNPJ))},
           {"RUA", Variant(local.Rua)},
           {"NUMERO", Variant(local.Numero)},
           {"COMPLEMENTO", Variant(TiraPontos(local.Telefone))},
           {"BAIRRO", Variant(local.Bairro)},
           {"IDCIDADE", Variant(InteiroDoTexto(local.IDCidade))},
           {"OBS", Variant(TiraPontos(local.CEP))}});
}

// True when every product and service row of pre-sale `id` is invoiced (a null FATURADO is not; a
// table without rows counts as invoiced).
bool DavFaturado(TFDConnectionMorv& c, int id)
{
  for (const char* sql : {"SELECT COUNT(*) FROM NF_PRODUTOS P WHERE P.IDNF = :CODIGO AND COALESCE(P.FATURADO, 0) <> 1",
                          "SELECT COUNT(*) FROM NF_SERVICOS S WHERE S.IDNF = :CODIGO AND COALESCE(S.FATURADO, 0) <> 1"}) {
    db::Query q(c.FDConnection(), &c.FDTransaction());
    q.SQL(sql);
    q.ParamByName("CODIGO").AsInteger(id);
    q.Open();
    if (q.Fields(0).AsInteger() > 0)
      return false;
  }
  return true;
}

bool EventoNumera(TEvento e)
{
  return e == TEvento::tNovo || e == TEvento::tFatura || e == TEvento::tClone;
}

} // namespace

TPartesComissao PartesComissao(Currency comissao, Currency total, const std::vector<TOperacaoComissao>& operacoes)
{
  TPartesComissao r;
  if (comissao <= Currency() || total <= Currency())
    return r;
  // Each paying operation's weight is valor x percentual / 100, exact to four decimals; the parts
  // follow from the weights summed per kind, and the term part is what the whole leaves to it, so
  // the two never drift apart by a rounding of their own.
  Currency pesoVista, pesoPrazo;
  for (const TOperacaoComissao& o : operacoes) {
    if (o.Percentual <= Currency())
      continue;
    const Currency peso = Currency::DivideInt(Currency::Multiply(o.Valor, o.Percentual, TRoundingMode::HalfEven), 100,
                                              TRoundingMode::HalfEven);
    (o.Prazo ? pesoPrazo : pesoVista) += peso;
  }
  auto parte = [&](Currency peso) {
    return Currency::Divide(Currency::Multiply(comissao, peso, TRoundingMode::HalfEven), total, TRoundingMode::HalfEven)
        .RoundTo(2, TRoundingMode::HalfEven);
  };
  const Currency todas = parte(pesoVista + pesoPrazo);
  r.Vista = parte(pesoVista);
  r.Prazo = todas - r.Vista;
  return r;
}

TFDConnectionMorv& TfrmNFLogic::ConexaoGravacao()
{
  if (!m_conexaoGravacao)
    m_conexaoGravacao = std::make_unique<TConexaoGravacaoNF>(m_ctx.dm->ParametrosTrabalho());
  return *m_conexaoGravacao;
}

void TfrmNFLogic::Fase(const char* nome)
{
  if (FaseGravacao)
    FaseGravacao(nome);
}

void TfrmNFLogic::GravaNF()
{
  if (m_gravando)
    return;
  m_gravando = true;
  struct TLibera {
    bool& gravando;
    ~TLibera() { gravando = false; }
  } libera{m_gravando};

  Tela.TimerProduto = false;
  Tela.Foco = "btnGravaNF";
  try {
    m_ctx.dm->Commit();
  } catch (const std::exception& e) {
    Falha("Não foi possível gravar este documento!", "OPS, ALGO DEU ERRADO!", e);
    Variavel.PERGUNTA = true;
    return;
  }
  CalculaTotalNF();
  if (!ValidaNF()) {
    Variavel.PERGUNTA = true;
    return;
  }
  // The number the header proposes; the model's counter is taken inside the transaction.
  BuscaNumero(1);
  try {
    GravaDocumento();
  } catch (const std::exception& e) {
    // The document stays on the form to be typed on and recorded again.
    LiberaTecladoMouse();
    Falha("Não foi possível gravar este documento!", "OPS, ALGO DEU ERRADO!", e);
    Variavel.PERGUNTA = true;
    return;
  }

  const int idnf = Variavel.IDNF;
  // The card payments of a recorded document are confirmed; a failure there does not undo it.
  LiberaTecladoMouse();
  if (m_ctx.FinalizaTEF) {
    try {
      m_ctx.FinalizaTEF();
    } catch (const std::exception& e) {
      m_ctx.Mensagem->GravaLog("FinalizaTEF", e.what());
    }
  }
  // The ticket is drawn once the document exists: a recording rolled back uses none.
  if (ConfigInt("NF_UTILIZASENHA") == 1 && TipoDocumento == TTipoDocumento::tdSaida && Evento == TEvento::tNovo) {
    try {
      GeraSenha(*m_ctx.dm, "SENHANF", idnf);
    } catch (const std::exception& e) {
      Mostra(eMSG::MSG_WAR, "Não foi possível gerar a senha do documento.", "ISTO REQUER SUA ATENÇÃO!", e.what());
    }
  }
  Mostra(eMSG::INF_OK, "Documento inserido com sucesso!", "EMISSÃO DE DOCUMENTO");
  // The document is recorded whatever happens to its electronic form: a failure here is shown and
  // the form goes on to the next document.
  if (!Variavel.EDICAO) {
    try {
      EntregaDocumentoEletronico(idnf);
    } catch (const std::exception& e) {
      Falha("Não foi possível enviar o documento eletrônico!", "DOCUMENTO ELETRONICO", e);
    }
  }
  if (m_ctx.FechaMensagem)
    m_ctx.FechaMensagem();

  if (Evento == TEvento::tNovo) {
    AbreTela(1);
  } else if (FechaForm) {
    FechaForm();
  }
  Variavel.PERGUNTA = true;
}

void TfrmNFLogic::GravaDocumento()
{
  TdmDataSets& d = dmDataSets();
  db::ClientDataSet& nf = d.cdsNF;
  if (nf.State() == db::TDataSetState::dsInsert || nf.State() == db::TDataSetState::dsEdit)
    nf.Post();
  if (!TemLinhas(nf))
    throw Exception("Nenhum documento para gravar");

  // What the attempt changes in memory, to be put back when it fails: the form keeps the document
  // as it was typed, and the next F12 records it from there.
  std::vector<db::ClientDataSet*> conjuntos = {&nf,
                                               &d.cdsProdutosNF,
                                               &d.cdsServicosNF,
                                               &d.cdsOperacaoNF,
                                               &d.cdsFaturaNF,
                                               &d.cdsNFDev,
                                               &d.cdsNF_ORIGEM,
                                               &d.cdsNFExecutar,
                                               &d.cdsAdicaoNF,
                                               &d.cdsAdicaoItensNF,
                                               &d.cdsEnergiaNF,
                                               &d.cdsNFProdutoControle,
                                               &d.cdsNF_ANIMAL};
  if (m_ctx.LogItensNF)
    conjuntos.push_back(m_ctx.LogItensNF);
  std::vector<std::pair<db::ClientDataSet*, std::shared_ptr<const db::ClientDataSet::TSavePoint>>> pontos;
  for (db::ClientDataSet* cds : conjuntos)
    if (cds->Active())
      pontos.emplace_back(cds, cds->SavePoint());
  const int idAnterior = Variavel.IDNF;
  const int documentoAnterior = IDDocumento;
  const TDadosPIX pixAnterior = DadosDoPix();
  const Currency valorAnterior = ValorAltera;

  TFDConnectionMorv& c = ConexaoGravacao();
  if (c.FDTransaction().Active())
    c.Commit();
  c.StartTransaction();
  try {
    Fase("inicio");

    // The card operator who owns the receivables of a card payment.
    OperadoraCartao = 0;
    if (ConfigInt("FIN_CARTAOGERADUPLICATA") == 1 &&
        (ValorCampo(nf, "VALORCDEBITO") > Currency() || ValorCampo(nf, "VALORCCREDITO") > Currency())) {
      const int operadora = Inteiro(d.fdqOperacao, "IDOPERADORA");
      OperadoraCartao = operadora > 0 ? operadora : 1;
    }

    // Header.
    nf.Edit();
    nf.FieldByName("PDV").AsString(NomeComputador());
    nf.FieldByName("STATUS").AsString("");
    if (Variavel.IDNF == 0)
      Variavel.IDNF = GeraIdNF(c);
    const int idnf = Variavel.IDNF;
    nf.FieldByName("CODIGO").AsInteger(idnf);
    nf.FieldByName("IDLOCALESTOQUE").AsInteger(m_ctx.LocalEstoque);
    int caixa = m_ctx.IDCaixa ? m_ctx.IDCaixa() : 0;
    if (UsuarioInt("VENDAEMCAIXA") == 1)
      caixa = RetornaIDCaixa(*m_ctx.dm, TSessaoCaixa{caixa, 1, {}});
    nf.FieldByName("IDCAIXA").AsInteger(caixa);
    IDDocumento = Inteiro(nf, "DOCUMENTO");
    if (EventoNumera(Evento) && TipoDocumento != TTipoDocumento::tdEntradaTerceiros && IDDocumento > 0) {
      const int idModelo = Inteiro(d.fdqModelo, "CODIGO") > 0 ? Inteiro(d.fdqModelo, "CODIGO") : Inteiro(nf, "IDMODELO");
      IDDocumento = TomaNumeroModelo(c, idModelo, Inteiro(nf, "AMBIENTE"), IDDocumento);
      nf.FieldByName("DOCUMENTO").AsInteger(IDDocumento);
    }
    const std::string mensagem = ConfigStr("MSG_NOTAFISCAL");
    if (ConfigInt("NFE_OBSPERSONALEDITAVEL") == 0 && (Evento == TEvento::tNovo || Evento == TEvento::tFatura) &&
        !mensagem.empty())
      nf.FieldByName("OBSERVACAO").AsString(Trim(Texto(nf, "OBSERVACAO") + " " + mensagem));
    nf.FieldByName("IDCFOP").AsInteger(Tela.CFOPChave);
    nf.FieldByName("TRANSMITE_NFE_NFCE").AsInteger(Tela.TransmiteNF ? 1 : 0);
    nf.Post();
    nf.ApplyUpdates(c.FDTransaction(), "NF", {"CODIGO"});
    Fase("cabecalho");

    EscreveLinhas(c, d.cdsNF_ORIGEM, "NF_ORIGEM", {"ID"}, {{"IDNF", Variant(idnf)}});
    // The places typed last are the document's only ones.
    Executa(c, "DELETE FROM NF_ENTREGA E WHERE E.IDNF = :IDNF", {{"IDNF", Variant(idnf)}});
    Executa(c, "DELETE FROM NF_RETIRADA R WHERE R.IDNF = :IDNF", {{"IDNF", Variant(idnf)}});
    auto local = [](const TTelaNF::TLocalNF& t, const std::string& cidade) {
      return ::TLocalNF{t.CPFCNPJ, t.Rua, t.Numero, t.Telefone, t.Bairro, cidade, t.CEP};
    };
    GravaLocal(c, "NF_ENTREGA", idnf, local(Tela.LocalEntrega, Tela.IDCidadeEntrega));
    GravaLocal(c, "NF_RETIRADA", idnf, local(Tela.LocalRetirada, Tela.IDCidadeRetirada));
    ValorAltera = ValorCampo(nf, "VALORTOTAL");
    if (NFBaseada && TemLinhas(d.cdsNFDev)) {
      for (int i = 1; i <= d.cdsNFDev.RecordCount(); ++i) {
        const Variant nre = d.cdsNFDev.ValueAt(i, "NRE");
        if (nre.IsNull() || Trim(nre.AsString()).empty())
          continue;
        const int origem = InteiroDoTexto(nre.AsString());
        Executa(c, "UPDATE NF SET NF.IDORIGEM = :PARAM1, NF.IDNFBASEADA = :PARAM1 WHERE NF.CODIGO = :PARAM",
                {{"PARAM1", Variant(idnf)}, {"PARAM", Variant(origem)}});
      }
    }

    GravaItens(c, idnf);
    GravaPagamentos(c, idnf);
    GravaFilhos(c, idnf);

    // The communicator's instruction is part of the document: it is queued with it or not at all.
    const std::string modelo = Tela.ModeloChave;
    const bool eletronico = (modelo == "55" || modelo == "65") &&
                            (TipoDocumento == TTipoDocumento::tdSaida || TipoDocumento == TTipoDocumento::tdEntradaPropria ||
                             TipoDocumento == TTipoDocumento::tdDevolucaoEntrada);
    if (!Variavel.EDICAO && eletronico && Tela.TransmiteNF && Comunicador) {
      InsereInstrucaoNFe(c, idnf, 1, IDDocumento, "");
      Fase("instrucao");
    }
    Fase("commit");
    c.Commit();
  } catch (const std::exception&) {
    try {
      c.Rollback();
    } catch (...) {
      // The first failure is the one to show; a lost connection shows in it too.
    }
    for (auto& [cds, ponto] : pontos)
      cds->RestoreSavePoint(*ponto);
    Variavel.IDNF = idAnterior;
    IDDocumento = documentoAnterior;
    DadosDoPix() = pixAnterior;
    ValorAltera = valorAnterior;
    if (TemLinhas(nf))
      nf.Edit();
    throw;
  }
  for (db::ClientDataSet* cds : conjuntos)
    if (cds->Active())
      cds->MergeChangeLog();
  Fase("gravado");
}

void TfrmNFLogic::GravaItens(TFDConnectionMorv& c, int idnf)
{
  TdmDataSets& d = dmDataSets();
  TGravacaoDocumento g{c, m_ctx.Empresa, m_ctx.LocalEstoque, Config()};
  // The secondary stock is opened from the items as stored before this recording.
  if (!AbreEstoqueSecundarioNF(c.FDTransaction(), idnf))
    throw Exception("Não foi possível movimentar o estoque secundário do documento.");
  // An altered document's items are replaced by those on the form.
  if (Evento == TEvento::tAltera) {
    Executa(c, "DELETE FROM NF_PRODUTOS P WHERE P.IDNF = :IDNF", {{"IDNF", Variant(idnf)}});
    Executa(c, "DELETE FROM NF_SERVICOS S WHERE S.IDNF = :IDNF", {{"IDNF", Variant(idnf)}});
  }
  db::ClientDataSet fichas;
  const TItensGravados itens = GravaNF_Produtos(g, idnf, Variavel.ATUALIZAESTOQUE, d.cdsProdutosNF, fichas);
  m_comissaoItens = itens.Comissao;
  if (TemLinhas(d.cdsProdutosNF) && Evento == TEvento::tFatura)
    AtualizaDavFaturado(c, true);
  GravaReservas(c, idnf);
  Fase("itens");
  if (Evento == TEvento::tNovo || Evento == TEvento::tFatura)
    MovimentaEstoqueNF(c, idnf);
  Fase("estoque");
  // A pass that stops half-way leaves some items costed: the document is not recorded so.
  if (!AtualizaCustosEstoqueNF(c.FDTransaction(), idnf))
    throw Exception("Não foi possível atualizar os custos e o estoque do documento.");
  Fase("custos");
  // A product the document leaves without stock is put out of sale, at this location only.
  if (ConfigInt("PROD_INATIVARPRODUTOZERADO") == 1) {
    for (const TProdutoEstoque& e : itens.Estoque) {
      if (e.Anterior - e.Quantidade > Currency())
        continue;
      Executa(c,
              "UPDATE PRODUTO_ESTOQUE PP SET PP.VENDASSNF = 0, PP.ESTOQUE = 0 WHERE PP.IDPRODUTO = :IDPRODUTO AND "
              "PP.IDLOCALESTOQUE = :LOCAL",
              {{"IDPRODUTO", Variant(e.IDProduto)}, {"LOCAL", Variant(m_ctx.LocalEstoque)}});
      Executa(c, "UPDATE PRODUTOS P SET P.ATIVO = 0 WHERE P.CODIGO = :IDPRODUTO", {{"IDPRODUTO", Variant(e.IDProduto)}});
    }
  }
}

void TfrmNFLogic::AtualizaDavFaturado(TFDConnectionMorv& c, bool produtos)
{
  TdmDataSets& d = dmDataSets();
  if (ConfigInt("DAV_FATURAPARCIAL") == 0 || !MantemItemNoDav) {
    // The whole pre-sale is billed: every row of the kind becomes invoiced.
    const char* sql = produtos ? "UPDATE NF_PRODUTOS SET NF_PRODUTOS.FATURADO = 1 WHERE NF_PRODUTOS.IDNF = :IDNF"
                               : "UPDATE NF_SERVICOS SET NF_SERVICOS.FATURADO = 1 WHERE NF_SERVICOS.IDNF = :IDNF";
    for (int i = 1; TemLinhas(d.cdsIDBaseada) && i <= d.cdsIDBaseada.RecordCount(); ++i)
      Executa(c, sql, {{"IDNF", d.cdsIDBaseada.ValueAt(i, "IDNF")}});
    return;
  }
  // Only the source rows carried into this invoice, products and services alike.
  const std::pair<db::ClientDataSet*, std::pair<const char*, const char*>> linhas[] = {
      {&d.cdsProdutosNF,
       {"IDNFPRODUTOORIGEM", "UPDATE NF_PRODUTOS SET NF_PRODUTOS.FATURADO = 1 WHERE NF_PRODUTOS.CODIGO = :CODIGO"}},
      {&d.cdsServicosNF,
       {"IDNFSERVICOORIGEM", "UPDATE NF_SERVICOS SET NF_SERVICOS.FATURADO = 1 WHERE NF_SERVICOS.CODIGO = :CODIGO"}}};
  for (const auto& [cds, origem] : linhas) {
    if (!TemLinhas(*cds) || cds->FindField(origem.first) == nullptr)
      continue;
    for (int i = 1; i <= cds->RecordCount(); ++i) {
      const Variant codigo = cds->ValueAt(i, origem.first);
      if (!codigo.IsNull() && codigo.AsInteger() > 0)
        Executa(c, origem.second, {{"CODIGO", codigo}});
    }
  }
}

void TfrmNFLogic::GravaReservas(TFDConnectionMorv& c, int idnf)
{
  // A rental keeps its items day by day and as one reservation; a billing reserves nothing.
  if (ConfigInt("NF_LOCACAO") != 1 || !Tela.Locacao || Evento == TEvento::tFatura)
    return;
  TdmDataSets& d = dmDataSets();
  if (Evento == TEvento::tAltera) {
    Executa(c, "DELETE FROM PRODUTO_RESERVA R WHERE R.IDNF = :IDNF", {{"IDNF", Variant(idnf)}});
    Executa(c, "DELETE FROM RESERVA_ITENS I WHERE I.IDRESERVA IN (SELECT R.ID FROM RESERVA R WHERE R.IDNF = :IDNF)",
            {{"IDNF", Variant(idnf)}});
    Executa(c, "DELETE FROM RESERVA R WHERE R.IDNF = :IDNF", {{"IDNF", Variant(idnf)}});
  }
  db::ClientDataSet dias;
  dias.CreateDataSet({{"IDPRODUTO", db::TFieldType::ftInteger},
                      {"IDNF", db::TFieldType::ftInteger},
                      {"DATARESERVA", db::TFieldType::ftDate},
                      {"QUANTIDADE", db::TFieldType::ftBCD, 18, 4}});
  db::ClientDataSet& it = d.cdsProdutosNF;
  for (int i = 1; TemLinhas(it) && i <= it.RecordCount(); ++i)
    LancaReservaProduto(dias, it.ValueAt(i, "CODIGOPRODUTO").AsInteger(), idnf,
                        it.ValueAt(i, "QUANTIDADE").AsCurrency().ToDouble(), Tela.IniLocacao, Tela.FimLocacao);
  {
    db::Query q(c.FDConnection(), &c.FDTransaction());
    q.SQL("INSERT INTO PRODUTO_RESERVA (ID, IDNF, IDPRODUTO, DATARESERVA, QUANTIDADE) VALUES (NULL, :IDNF, :IDPRODUTO, "
          ":DATARESERVA, :QUANTIDADE)");
    for (dias.First(); !dias.Eof(); dias.Next()) {
      for (const char* campo : {"IDNF", "IDPRODUTO", "DATARESERVA", "QUANTIDADE"})
        q.ParamByName(campo).Value(dias.FieldByName(campo).Value());
      q.ExecSQL();
    }
  }
  // The reservation with its items, for the person on the header.
  int pessoa = 0;
  try {
    pessoa = StrToInt(Tela.PessoaCodigo);
  } catch (const std::exception& e) {
    Mostra(eMSG::ERR_OTHER, e.what());
    Mostra(eMSG::ERR_OTHER, "Não foi possível gravar as informações.");
    return;
  }
  db::Query q(c.FDConnection(), &c.FDTransaction());
  q.SQL("INSERT INTO RESERVA (ID, IDPESSOA, IDFUNCIONARIO, IDEMPRESA, IDNF, NOMEPESSOA, DATAHORA, DATAI, DATAF, STATUS) "
        "VALUES (NULL, :IDPESSOA, :IDFUNCIONARIO, :IDEMPRESA, :IDNF, :NOMEPESSOA, :DATAHORA, :DATAI, :DATAF, 'A') "
        "RETURNING ID");
  q.ParamByName("IDPESSOA").AsInteger(pessoa);
  q.ParamByName("IDFUNCIONARIO").AsInteger(m_ctx.IDFuncionario);
  q.ParamByName("IDEMPRESA").AsInteger(m_ctx.Empresa);
  q.ParamByName("IDNF").AsInteger(idnf);
  q.ParamByName("NOMEPESSOA").AsString(LeftStr(Tela.PessoaNome, 60));
  q.ParamByName("DATAHORA").Value(Variant(Now()));
  q.ParamByName("DATAI").Value(Variant(DateOf(Tela.IniLocacao)));
  q.ParamByName("DATAF").Value(Variant(DateOf(Tela.FimLocacao)));
  q.Open();
  const int reserva = q.Fields(0).AsInteger();
  q.Close();
  q.SQL("INSERT INTO RESERVA_ITENS (ID, IDRESERVA, IDPRODUTO, QUANTIDADE, DESCRICAO) VALUES (NULL, :IDRESERVA, "
        ":IDPRODUTO, :QUANTIDADE, :DESCRICAO)");
  for (int i = 1; TemLinhas(it) && i <= it.RecordCount(); ++i) {
    q.ParamByName("IDRESERVA").AsInteger(reserva);
    q.ParamByName("IDPRODUTO").Value(it.ValueAt(i, "CODIGOPRODUTO"));
    q.ParamByName("QUANTIDADE").Value(it.ValueAt(i, "QUANTIDADE"));
    const Variant descricao = it.ValueAt(i, "DESCRICAO");
    q.ParamByName("DESCRICAO").AsString(descricao.IsNull() ? std::string() : LeftStr(descricao.AsString(), 60));
    q.ExecSQL();
  }
}

void TfrmNFLogic::GravaPagamentos(TFDConnectionMorv& c, int idnf)
{
  TdmDataSets& d = dmDataSets();
  db::ClientDataSet& nf = d.cdsNF;
  TGravacaoDocumento g{c, m_ctx.Empresa, m_ctx.LocalEstoque, Config()};
  const int pessoa = Inteiro(nf, "IDPESSOAS");
  const int vendedor = Inteiro(nf, "IDVENDEDOR");
  const int caixa = Inteiro(nf, "IDCAIXA");

  // Credits: the settlement is limited to the credit payments booked on the document.
  const TAmbienteFidelidade ambiente{*m_ctx.dm, *m_ctx.Config, m_ctx.Empresa};
  UsaCreditoCliente(c.FDTransaction(), ambiente,
                    TUsoCredito{pessoa, Tela.PessoaNome, m_ctx.IDFuncionario, varSaldoCredito, UtilizaSaldoCredito,
                                idnf, caixa, vendedor, &d.cdsOperacaoNF});
  UsaCreditoFidelidade(c.FDTransaction(), ambiente,
                       TUsoCredito{pessoa, Tela.PessoaNome, m_ctx.IDFuncionario, varSaldoFidelidade,
                                   UtilizaSaldoFidelidade, idnf, caixa, vendedor, &d.cdsOperacaoNF});
  Fase("creditos");
  if (m_ctx.LogItensNF)
    GravaLogProdutos(c, idnf, *m_ctx.LogItensNF);

  // What a stored document had of payments, commission and movements goes before it is rewritten.
  for (const char* sql : {"DELETE FROM NF_COMISSAO D WHERE D.IDNF = :PARAM",
                          "DELETE FROM COMISSAO_VISTA D WHERE D.IDNF = :PARAM",
                          "DELETE FROM COMISSAO_PRAZO D WHERE D.IDNF = :PARAM"})
    Executa(c, sql, {{"PARAM", Variant(idnf)}});
  if (Evento == TEvento::tAltera)
    Executa(c, "DELETE FROM DUPLICATAS D WHERE D.IDNFCARTAO = :PARAM", {{"PARAM", Variant(idnf)}});
  Fase("limpeza");

  // Operations (GravaNF_Operacoes removes the stored ones and their movements first).
  std::vector<TOperacaoComissao> operacoes;
  if (TemLinhas(d.cdsOperacaoNF)) {
    db::Query& q = c.FDConnection().KeptQuery(
        "SELECT O.PAGACOMISSAO, O.PERCENTUALCOMISSAO, O.TIPO FROM OPERACOES O WHERE O.CODIGO = :PARAM",
        &c.FDTransaction());
    for (int i = 1; i <= d.cdsOperacaoNF.RecordCount(); ++i) {
      q.Close();
      q.ParamByName("PARAM").AsInteger(d.cdsOperacaoNF.ValueAt(i, "IDOPERACAO").AsInteger());
      q.Open();
      if (q.Eof() || q.Fields(0).IsNull() || q.Fields(0).AsInteger() != 1)
        continue;
      const int tipo = q.Fields(2).IsNull() ? 0 : q.Fields(2).AsInteger();
      operacoes.push_back({d.cdsOperacaoNF.ValueAt(i, "VALORTOTAL").AsCurrency(),
                           q.Fields(1).IsNull() ? Currency() : q.Fields(1).AsCurrency(), tipo == 3 || tipo == 28});
    }
    q.Close();
  }
  GravaNF_Operacoes(g, idnf, d.cdsOperacaoNF);
  Fase("operacoes");
  Currency comissao = m_comissaoItens;
  TPartesComissao partes = PartesComissao(comissao, ValorCampo(nf, "VALORTOTAL"), operacoes);
  const db::TClientField* paga = TemLinhas(d.fdqCFOP) ? d.fdqCFOP.FindField("PAGACOMISSAO") : nullptr;
  if (paga && !paga->IsNull() && paga->AsInteger() == 0) {
    comissao = Currency();
    partes = TPartesComissao();
  }

  // Instalments: the stored ones with their receivables give way to those on the form.
  Executa(c, "DELETE FROM NF_FATURA N WHERE N.IDNF = :PARAM", {{"PARAM", Variant(idnf)}});
  Executa(c, "DELETE FROM DUPLICATAS D WHERE D.IDNF = :PARAM", {{"PARAM", Variant(idnf)}});
  MarcaLinhas(d.cdsFaturaNF, {{"COMISSAO", Variant(Currency())}});
  const TFaturasGravadas faturas = GravaNF_Faturas(g, idnf, d.cdsFaturaNF);
  Fase("faturas");

  if (TipoDocumento == TTipoDocumento::tdSaida || TipoDocumento == TTipoDocumento::tdDevolucaoSaida) {
    GravaComissaoDocumento(c.FDTransaction(), idnf, faturas.Quantidade, vendedor,
                           ValorCampo(nf, "VALORTOTAL").RoundTo(2, TRoundingMode::HalfUp), partes.Vista, partes.Prazo,
                           TipoDocumento == TTipoDocumento::tdDevolucaoSaida);
    Fase("comissao");
  }
  // The card operator owns the receivables derived from the instalments.
  if (OperadoraCartao > 0)
    Executa(c, "UPDATE DUPLICATAS D SET D.PESSOA = :PARAM WHERE D.IDNF = :IDNF",
            {{"PARAM", Variant(OperadoraCartao)}, {"IDNF", Variant(idnf)}});
}

void TfrmNFLogic::GravaFilhos(TFDConnectionMorv& c, int idnf)
{
  TdmDataSets& d = dmDataSets();
  db::ClientDataSet& nf = d.cdsNF;
  TGravacaoDocumento g{c, m_ctx.Empresa, m_ctx.LocalEstoque, Config()};
  GeraCreditoFidelidade(c.FDTransaction(), idnf);
  EscreveLinhas(c, d.cdsNFExecutar, "NF_EXECUTAR", {"IDNF", "ID"}, {{"IDNF", Variant(idnf)}});
  GravaNF_Servicos(g, idnf, d.cdsServicosNF);
  if (TemLinhas(d.cdsServicosNF) && Evento == TEvento::tFatura)
    AtualizaDavFaturado(c, false);
  // Each document chosen as the basis of this one points to it.
  for (int i = 1; TemLinhas(d.cdsBaseadaSelecionada) && i <= d.cdsBaseadaSelecionada.RecordCount(); ++i)
    Executa(c, "UPDATE NF SET NF.IDNFBASEADA = :PARAM WHERE NF.CODIGO = :IDNF",
            {{"PARAM", Variant(idnf)}, {"IDNF", d.cdsBaseadaSelecionada.ValueAt(i, "IDNF")}});
  if (Evento == TEvento::tFatura) {
    // The invoice points to its source, each billed pre-sale to the invoice; a pre-sale whose rows
    // are all invoiced is closed under the invoice's number.
    Executa(c, "UPDATE NF SET NF.IDORIGEM = :PARAM1 WHERE NF.CODIGO = :PARAM",
            {{"PARAM1", Variant(IDDocumentoOrigem)}, {"PARAM", Variant(idnf)}});
    for (int i = 1; TemLinhas(d.cdsIDBaseada) && i <= d.cdsIDBaseada.RecordCount(); ++i) {
      const Variant dav = d.cdsIDBaseada.ValueAt(i, "IDNF");
      Executa(c, "UPDATE NF SET NF.IDORIGEM = :PARAM1 WHERE NF.CODIGO = :PARAM",
              {{"PARAM1", Variant(idnf)}, {"PARAM", dav}});
      if (DavFaturado(c, dav.IsNull() ? 0 : dav.AsInteger()))
        Executa(c, "UPDATE PAF_DAV P SET P.NUMERODOC = :PARAM, P.STATUS = 'F' WHERE P.IDNF = :IDNF",
                {{"PARAM", Variant(IDDocumento)}, {"IDNF", dav}});
    }
  }
  EscreveLinhas(c, d.cdsNFDev, "NF_DEVOLUCOES", {"ID"}, {{"IDNF", Variant(idnf)}});
  if (TemLinhas(d.cdsAdicaoNF)) {
    EscreveLinhas(c, d.cdsAdicaoNF, "NF_ADICOES", {"ID"}, {{"IDNF", Variant(idnf)}});
    if (TemLinhas(d.cdsAdicaoItensNF)) {
      db::Query q(c.FDConnection(), &c.FDTransaction());
      q.SQL("SELECT A.ID FROM NF_ADICOES A WHERE A.IDNF = :IDNF AND A.NUMERO = :NUMERO");
      for (d.cdsAdicaoItensNF.First(); !d.cdsAdicaoItensNF.Eof(); d.cdsAdicaoItensNF.Next()) {
        q.Close();
        q.ParamByName("IDNF").AsInteger(idnf);
        q.ParamByName("NUMERO").Value(d.cdsAdicaoItensNF.FieldByName("NUMERODI").Value());
        q.Open();
        Variavel.IDDI = q.Eof() || q.Fields(0).IsNull() ? 0 : q.Fields(0).AsInteger();
        d.cdsAdicaoItensNF.Edit();
        d.cdsAdicaoItensNF.FieldByName("IDNF").AsInteger(idnf);
        d.cdsAdicaoItensNF.FieldByName("IDDI").AsInteger(Variavel.IDDI);
        d.cdsAdicaoItensNF.Post();
      }
      d.cdsAdicaoItensNF.ApplyUpdates(c.FDTransaction(), "NF_ADICOES_ITENS", {"CODIGO"});
    }
  }
  EscreveLinhas(c, d.cdsEnergiaNF, "NF_ENERGIA", {"ID"}, {{"EMPRESA", Variant(m_ctx.Empresa)}, {"IDNF", Variant(idnf)}});
  GravaNF_LotesEMedicamentos(g, idnf, Texto(nf, "NOMEPESSOA"), d.cdsNFProdutoControle);
  if (Tela.Botoes["btnPET"])
    EscreveLinhas(c, d.cdsNF_ANIMAL, "NF_ANIMAL", {"ID"}, {{"IDNF", Variant(idnf)}});
  GravaNF_Pix(g, idnf, IDDocumento, Inteiro(nf, "IDPESSOAS"), Texto(nf, "NOMEPESSOA"), "NOTAFISCAL", DadosDoPix());
  Fase("filhos");
}

void TfrmNFLogic::EntregaDocumentoEletronico(int idnf)
{
  const std::string modelo = Tela.ModeloChave;
  const bool qualifica = (modelo == "55" || modelo == "65") &&
                         (TipoDocumento == TTipoDocumento::tdSaida || TipoDocumento == TTipoDocumento::tdEntradaPropria ||
                          TipoDocumento == TTipoDocumento::tdDevolucaoEntrada);
  if (!qualifica || !Tela.TransmiteNF)
    return;
  auto espera = [this] {
    if (Espera1s)
      Espera1s();
    else
      std::this_thread::sleep_for(std::chrono::seconds(1));
  };
  auto mostraErro = [this](const std::string& erro) {
    if (!erro.empty())
      Mostra(eMSG::MSG_ERR, erro, "DOCUMENTO ELETRONICO");
  };
  auto status = [&]() -> std::string {
    db::Query q(Conexao(), Transacao());
    q.SQL("SELECT STATUS FROM NF WHERE CODIGO = :PARAM");
    q.ParamByName("PARAM").AsInteger(idnf);
    q.Open();
    return q.Eof() || q.Fields(0).IsNull() ? std::string() : Trim(q.Fields(0).AsString());
  };
  Mostra(eMSG::MSG_WAIT, "Enviando NF-e/NFC-e. Aguarde...", "DOCUMENTO ELETRONICO");
  if (Comunicador) {
    // The instruction was queued with the document; the communicator answers in NF.STATUS.
    if (m_ctx.DocumentoEletronico)
      mostraErro(m_ctx.DocumentoEletronico->ConfiguraNFe(m_ctx.Empresa, modelo));
    espera();
    for (int tentativa = 1; tentativa <= 10; ++tentativa) {
      Mostra(eMSG::WAIT_TEXT, "Aguardando envio de XML. Tentativa: " + std::to_string(tentativa), "ENVIANDO DOCUMENTO");
      espera();
      try {
        if (status() == "100") {
          if (ImprimeNF && m_ctx.DocumentoEletronico)
            m_ctx.DocumentoEletronico->ImprimeDANFE(idnf);
          break;
        }
      } catch (const std::exception& e) {
        m_ctx.Mensagem->GravaLog("Comunicador", e.what());
      }
      // The wait is over without the authorisation: the user must not take the document for issued.
      if (tentativa == 10)
        Mostra(eMSG::MSG_WAR, "O documento eletrônico ainda não foi autorizado: ele está gravado e continua na fila "
                              "do comunicador de documentos, que o envia à SEFAZ.",
               "DOCUMENTO ELETRONICO");
    }
  } else if (m_ctx.DocumentoEletronico) {
    INFDocumentoEletronico& de = *m_ctx.DocumentoEletronico;
    std::string erro = de.ConfiguraNFe(m_ctx.Empresa, modelo);
    if (erro.empty())
      erro = de.GeraNFe(idnf);
    if (erro.empty()) {
      const int emissao = Inteiro(dmDataSets().fdqConfigEmissor, modelo == "55" ? "EMISSAO" : "EMISSAO_NFCE");
      if (emissao != 1 && emissao != 8) {
        Mostra(eMSG::MSG_WAIT, "Enviando NF-e/NFC-e. Aguarde...", "DOCUMENTO ELETRONICO");
        if (m_ctx.FechaMensagem)
          m_ctx.FechaMensagem();
        erro = de.TransmiteNFe(idnf);
        if (erro.empty() && modelo == "55" && m_ctx.dm->MorvParametros.EmpresaUF == "SP")
          erro = de.ConsultaNFe(idnf);
      }
    }
    mostraErro(erro);
    if (ImprimeNF)
      de.ImprimeDANFE(idnf);
    if (ConfigInt("NFE_PERGUNTAEMAILVENDA") == 1) {
      std::string s;
      try {
        s = status();
      } catch (const std::exception& e) {
        m_ctx.Mensagem->GravaLog("Documento eletrônico", e.what());
      }
      if ((s == "100" || s == "150") &&
          Mostra(eMSG::MSG_CONF, "Deseja enviar o Documento Eletrônico por E-mail?") == MsgSim) {
        std::string email;
        try {
          db::Query q(Conexao(), Transacao());
          q.SQL("SELECT LOWER(P.EMAIL) AS EMAIL FROM PESSOAS P WHERE P.CODIGO = :IDPESSOA");
          q.ParamByName("IDPESSOA").AsInteger(Inteiro(dmDataSets().cdsNF, "IDPESSOAS"));
          q.Open();
          email = q.Eof() || q.Fields(0).IsNull() ? std::string() : q.Fields(0).AsString();
        } catch (const std::exception& e) {
          m_ctx.Mensagem->GravaLog("Documento eletrônico", e.what());
        }
        MsgTexto = email;
        const int r = Mostra(eMSG::MSG_INPUT_TEXT,
                             "Para informar mais de um E-mail, separe com virgula(,).\r\nExemplo:\r\n"
                             "joao@exemplo.com.br, maria@exemplo.com.br",
                             "Informe o(s) E-mail(s)");
        if (r != MsgFechar && r != 0) {
          Mostra(eMSG::MSG_WAIT, "Enviando E-mail, aguarde...");
          if (!de.EnviaEmailNFe(idnf, MsgTexto).empty())
            Mostra(eMSG::MSG_ERR, "Não foi possível enviar E-mail, tente novamente pela tela de Gerenciamento de "
                                  "NF-e/NFc-e.");
        }
      }
    }
  }
}
