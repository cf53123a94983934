#include "core/persistence/uDataSets.h"

#include "core/persistence/uFDConnectionMorv.h"
#include "core/screens/uMensagemLogic.h"

#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/Variant.h"

#include <utility>

namespace {

Currency Valor(db::ClientDataSet& cds, const char* campo)
{
  db::TClientField& f = cds.FieldByName(campo);
  return f.IsNull() ? Currency() : f.AsCurrency();
}

// Loads the rows of `sql` (one parameter `param` = `codigo`) into `cds`, adding `extras` as columns
// the table does not have. The rows are copied so that the extras exist from the start, then the
// change log is merged: the screen starts from unmodified rows.
void Carrega(db::ClientDataSet& cds, db::Connection& conexao, db::Transaction* transacao, const std::string& sql,
             const char* param, int codigo, const std::vector<std::pair<db::TFieldDef, Variant>>& extras = {})
{
  db::Query q(conexao, transacao);
  q.SQL(sql);
  q.ParamByName(param).AsInteger(codigo);
  if (extras.empty()) {
    cds.Open(q);
    return;
  }
  db::ClientDataSet lidos;
  lidos.Open(q);
  std::vector<db::TFieldDef> defs = lidos.FieldDefs();
  for (const auto& [def, valor] : extras) {
    defs.push_back(def);
    defs.back().InUpdate = false;
  }
  cds.CreateDataSet(defs);
  for (lidos.First(); !lidos.Eof(); lidos.Next()) {
    cds.Append();
    for (int i = 0; i < lidos.FieldCount(); ++i)
      cds.Fields(i).SetValue(lidos.Fields(i).Value());
    for (const auto& [def, valor] : extras)
      cds.FieldByName(def.Name).SetValue(valor);
    cds.Post();
  }
  cds.MergeChangeLog();
  cds.First();
}

} // namespace

void RedistribuiParcelas(db::ClientDataSet& parcelas, int parcela, Currency total)
{
  if (parcelas.State() != db::TDataSetState::dsEdit)
    return;
  parcelas.Post();
  const int n = parcelas.RecordCount();
  if (parcela >= n)
    return; // the last instalment edited: nothing after it to redistribute
  auto& fParcela = parcelas.FieldByName("PARCELA");
  auto& fValor = parcelas.FieldByName("VALOR");
  // The field keeps fewer decimals than the share may have: the share is brought to them before it
  // is taken from the rest, so what the last instalment receives makes the sum exact.
  const int casas = fValor.DataType() == db::TFieldType::ftBCD ? fValor.Scale() : 4;
  Currency pago, resto, parte;
  for (parcelas.First(); !parcelas.Eof(); parcelas.Next()) {
    const int numero = fParcela.AsInteger();
    if (numero <= parcela) {
      pago += fValor.IsNull() ? Currency() : fValor.AsCurrency();
      resto = total - pago;
      parte = Currency::DivideInt(resto, n - parcela, TRoundingMode::HalfEven)
                  .RoundTo(casas, TRoundingMode::HalfEven);
    } else if (numero == n) {
      parcelas.Edit();
      fValor.AsCurrency(resto);
      parcelas.Post();
    } else {
      resto -= parte;
      parcelas.Edit();
      fValor.AsCurrency(parte);
      parcelas.Post();
    }
  }
}

std::vector<db::TFieldDef> CamposControleDev()
{
  using db::TFieldType;
  return {{"IDNF", TFieldType::ftInteger},
          {"IDNFPRODUTO", TFieldType::ftInteger},
          {"IDPRODUTO", TFieldType::ftInteger},
          {"DESCRICAO", TFieldType::ftString, 255},
          {"QUANTIDADEANTERIOR", TFieldType::ftBCD, 0, 4},
          {"QUANTIDADE", TFieldType::ftBCD, 0, 4},
          {"QUANTIDADESALDO", TFieldType::ftBCD, 0, 4},
          {"TIPOTRIBUTACAO", TFieldType::ftString, 10},
          {"DOCUMENTO", TFieldType::ftInteger},
          {"VALORUNITARIO", TFieldType::ftBCD, 0, 4},
          {"VALORTOTAL", TFieldType::ftBCD, 0, 4},
          {"CST", TFieldType::ftString, 3},
          {"CHAVE", TFieldType::ftString, 44}};
}

TdmDataSets::TdmDataSets() : TStartupModule("dmDataSets")
{
  cdsControleDev.CreateDataSet(CamposControleDev());
  cdsItens.CreateDataSet({{"CODIGO", db::TFieldType::ftString, 60}, {"DESCRICAO", db::TFieldType::ftString, 255}});
  db::TDataSetEvents eventos;
  eventos.FieldChanged = [this](db::TClientField& campo) {
    if (campo.FieldName() != "QUANTIDADE")
      return;
    auto& anterior = cdsControleDev.FieldByName("QUANTIDADEANTERIOR");
    const Currency quantidade = campo.IsNull() ? Currency() : campo.AsCurrency();
    const Currency limite = anterior.IsNull() ? Currency() : anterior.AsCurrency();
    if (quantidade >= Currency() && quantidade <= limite)
      cdsControleDev.FieldByName("QUANTIDADESALDO").AsCurrency(limite - quantidade);
    else
      campo.AsCurrency(limite); // told again: the balance then becomes 0
  };
  m_controleDev = cdsControleDev.Subscribe(std::move(eventos));
  db::TDataSetEvents itens;
  itens.FieldChanged = [this](db::TClientField& campo) { ItemXMLAlterado(campo); };
  m_itensXML = cdsXMLItens.Subscribe(std::move(itens));
  CriaConjuntosNF();
}

void TdmDataSets::Conecta(TFDConnectionMorv* conexao, TPadroesEmpresa padroes, TMensagem* mensagem)
{
  m_conexao = conexao;
  m_padroes = padroes;
  m_mensagem = mensagem;
}

std::unique_ptr<TdmDataSets> TdmDataSets::NovoComoEste() const
{
  auto novo = std::make_unique<TdmDataSets>();
  novo->Conecta(m_conexao, m_padroes, m_mensagem);
  return novo;
}

int TdmDataSets::BuscaIDProduto(const std::string& codigo)
{
  const bool editando = cdsXMLItens.State() == db::TDataSetState::dsEdit ||
                        cdsXMLItens.State() == db::TDataSetState::dsInsert;
  auto descricao = [&](const Variant& v) {
    if (editando && cdsXMLItens.FindField("DESCRICAO"))
      cdsXMLItens.FieldByName("DESCRICAO").SetValue(v);
  };
  auto original = [&]() {
    if (editando && cdsXMLItens.FindField("DESCRICAOORIGINAL"))
      descricao(cdsXMLItens.FieldByName("DESCRICAOORIGINAL").Value());
  };
  if (codigo.empty() || m_conexao == nullptr) {
    original();
    return 0;
  }
  auto busca = [&](const std::string& sql, int& produto, Variant& nome) {
    db::Transaction* t = m_conexao->FDTransaction().Active() ? &m_conexao->FDTransaction() : nullptr;
    db::Query q(m_conexao->FDConnection(), t);
    q.SQL(sql);
    q.ParamByName("CODIGO").AsString(codigo);
    q.Open();
    const bool achou = !q.Eof() && !q.Fields(0).IsNull();
    if (achou) {
      produto = q.Fields(0).AsInteger();
      nome = q.Fields(1).AsVariant();
    }
    q.Close();
    return achou;
  };
  int produto = 0;
  Variant nome;
  const std::string porCodigo = ConfigInteiro(m_padroes.Config, "PROD_ORDEM1") < 2
                                    ? "CAST(P.CODIGO AS VARCHAR(20)) = :CODIGO"
                                    : "P.CODIGOGERENCIAL = :CODIGO";
  bool achou = busca("SELECT FIRST 1 P.CODIGO, P.DESCRICAO FROM PRODUTOS P WHERE P.ATIVO = 1 AND (" + porCodigo +
                         " OR P.CODIGOBARRAS = :CODIGO) ORDER BY P.CODIGO",
                     produto, nome);
  if (!achou && ConfigInteiro(m_padroes.Config, "PROD_UTILIZAMULTIPLOSCODIGO") == 1)
    achou = busca("SELECT FIRST 1 P.CODIGO, P.DESCRICAO FROM PRODUTO_CODIGOS PC "
                  "INNER JOIN PRODUTOS P ON P.CODIGO = PC.IDPRODUTO WHERE PC.TEXTOCODIGO = :CODIGO ORDER BY PC.ID",
                  produto, nome);
  if (!achou)
    achou = busca("SELECT FIRST 1 P.CODIGO, P.DESCRICAO FROM PRODUTOS P WHERE P.ATIVO = 1 AND "
                  "(CAST(P.CODIGO AS VARCHAR(20)) = :CODIGO OR P.CODIGOBARRAS = :CODIGO) ORDER BY P.CODIGO",
                  produto, nome);
  if (!achou) {
    original();
    return 0;
  }
  descricao(nome);
  return produto;
}

void TdmDataSets::ItemXMLAlterado(db::TClientField& campo)
{
  db::ClientDataSet& cds = cdsXMLItens;
  const std::string& nome = campo.FieldName();
  if (nome == "CODIGOEMPRESA") {
    if (cds.FindField("IDPRODUTO"))
      cds.FieldByName("IDPRODUTO").AsInteger(BuscaIDProduto(campo.IsNull() ? std::string() : campo.AsString()));
  } else if (nome == "QUANTIDADE" && Campo == "QUANTIDADE") {
    const Currency quantidade = campo.IsNull() ? Currency() : campo.AsCurrency();
    if (quantidade == Currency()) {
      campo.AsCurrency(Currency(1)); // told again with 1, which does the rest
      return;
    }
    if (TipoNF == "DE" || TipoNF == "DS")
      return;
    cds.FieldByName("VALORUNITARIO").AsCurrency(
        Currency::Divide(Valor(cds, "VALORTOTAL"), quantidade, TRoundingMode::HalfUp));
    // An item without its original quantity keeps its factor: there is nothing to divide by.
    const Currency original = Valor(cds, "QUANTIDADEORIGINAL");
    if (original != Currency())
      cds.FieldByName("FATOR").AsCurrency(Currency::Divide(quantidade, original, TRoundingMode::HalfUp));
  } else if (nome == "FATOR" && Campo == "FATOR") {
    if (campo.IsNull() || campo.AsCurrency() <= Currency())
      return;
    ConfereFatorProduto(campo);
    const Currency quantidade =
        Currency::Multiply(Valor(cds, "FATOR"), Valor(cds, "QUANTIDADEORIGINAL"), TRoundingMode::HalfUp);
    cds.FieldByName("QUANTIDADE").AsCurrency(quantidade);
    if (quantidade != Currency())
      cds.FieldByName("VALORUNITARIO").AsCurrency(
          Currency::Divide(Valor(cds, "VALORTOTAL"), quantidade, TRoundingMode::HalfUp));
  }
}

void TdmDataSets::ConfereFatorProduto(db::TClientField& fator)
{
  if (m_conexao == nullptr || m_mensagem == nullptr || fator.AsCurrency() == Currency(1))
    return;
  db::TClientField* idProduto = cdsXMLItens.FindField("IDPRODUTO");
  if (idProduto == nullptr || idProduto->IsNull() || idProduto->AsInteger() <= 0)
    return;
  bool pergunta = false;
  std::string detalhes;
  try {
    db::Query q(m_conexao->FDConnection());
    q.SQL("SELECT P.CODIGO, P.DESCRICAO, P.FATORCONVERSAO FROM PRODUTOS P WHERE P.CODIGO = :ID");
    q.ParamByName("ID").AsInteger(idProduto->AsInteger());
    q.Open();
    if (!q.Eof() && !q.FieldByName("FATORCONVERSAO").IsNull() &&
        q.FieldByName("FATORCONVERSAO").AsCurrency() != Currency(1)) {
      pergunta = true;
      detalhes = "Produto : " + q.FieldByName("CODIGO").AsString() + " - " + q.FieldByName("DESCRICAO").AsString();
    }
    q.Close();
    if (!pergunta)
      return;
    const TMsgRespostas r = m_mensagem->Mostra(
        eMSG::MSG_CONF, "Não é possível utilizar fator em 2 lugares. Deseja remover o fator do cadastro de produtos?",
        {}, detalhes);
    if (r.MsgResultado == MsgSim) {
      db::Query u(m_conexao->FDConnection());
      u.SQL("UPDATE PRODUTOS SET FATORCONVERSAO = 1 WHERE CODIGO = :ID");
      u.ParamByName("ID").AsInteger(idProduto->AsInteger());
      u.ExecSQL();
    } else {
      fator.AsCurrency(Currency(1));
    }
  } catch (const Exception&) {
    // The check only protects against a doubled factor; a failure of it leaves the typed factor.
  }
}

void TdmDataSets::AbreDocumento(db::Connection& conexao, db::Transaction* transacao, int codigo)
{
  Carrega(cdsNF, conexao, transacao, "SELECT * FROM NF WHERE CODIGO = :PARAM", "PARAM", codigo);
  Carrega(cdsProdutosNF, conexao, transacao, "SELECT * FROM NF_PRODUTOS WHERE IDNF = :CODIGO ORDER BY CODIGO",
          "CODIGO", codigo, {{{"LANCATRIBUTACAO", db::TFieldType::ftString, 3}, Variant(std::string("   "))}});
  Carrega(cdsFaturaNF, conexao, transacao, "SELECT * FROM NF_FATURA WHERE IDNF = :CODIGO ORDER BY PARCELA",
          "CODIGO", codigo);
  Carrega(cdsOperacaoNF, conexao, transacao, "SELECT * FROM NF_OPERACOES WHERE IDNF = :PARAM ORDER BY ID",
          "PARAM", codigo);
}

void TdmDataSets::AbreDAV(db::Connection& conexao, db::Transaction* transacao, int codigo)
{
  Carrega(cdsFaturaDAV, conexao, transacao, "SELECT * FROM NF_FATURA_DAV WHERE IDNF = :CODIGO ORDER BY PARCELA",
          "CODIGO", codigo);
  Carrega(cdsOperacaoDAV, conexao, transacao, "SELECT * FROM NF_OPERACOES_DAV WHERE IDNF = :CODIGO ORDER BY ID",
          "CODIGO", codigo);
}

void TdmDataSets::Parcela(int parcela, Currency total, Currency /*valor*/)
{
  RedistribuiParcelas(cdsFaturaNF, parcela, total);
}

void TdmDataSets::ParcelaDAV(int parcela, Currency total, Currency /*valor*/)
{
  RedistribuiParcelas(cdsFaturaDAV, parcela, total);
}

const char* const kSqlModelo = "SELECT M.CODIGO, M.MODELO, M.MODELO || ' - ' || M.DESCRICAO, M.* FROM MODELO M";
const char* const kSqlCFOP = "SELECT O.*, (O.CFOP || ' - ' || O.DESCRICAO) AS DESCRICAOCFOP FROM CFOP O "
                             "WHERE (O.ATIVO = 1) AND O.TIPOMOVI = :PARAM";
const char* const kSqlOperacao = "SELECT * FROM CFOP_OPERACOES CO INNER JOIN OPERACOES OP ON CO.IDOPERACAO = OP.CODIGO "
                                 "WHERE CO.IDCFOP = :PARAM AND CO.EMPRESA = :EMPRESA ORDER BY CO.IDORDEM";

namespace {

std::vector<db::TFieldDef> CamposCustos()
{
  using db::TFieldType;
  return {{"IDPRODUTO", TFieldType::ftInteger},   {"IDVEICULO", TFieldType::ftInteger},
          {"DESCRICAO", TFieldType::ftString, 120}, {"QUANTIDADE", TFieldType::ftBCD, 0, 4},
          {"VALORUNITARIO", TFieldType::ftBCD, 0, 4}, {"VALORTOTAL", TFieldType::ftBCD, 0, 4},
          {"IDNF", TFieldType::ftInteger},        {"PLACA", TFieldType::ftString, 8},
          {"IDEQUIPAMENTO", TFieldType::ftInteger}, {"KMHORA", TFieldType::ftBCD, 0, 2}};
}

std::vector<db::TFieldDef> CamposEmMemoria(const db::ClientDataSet& cds, const TdmDataSets& dm)
{
  using db::TFieldType;
  if (&cds == &dm.cdsCustos)
    return CamposCustos();
  if (&cds == &dm.cdsCustosListado)
    return {{"IDPRODUTO", TFieldType::ftInteger},
            {"DESCRICAO", TFieldType::ftString, 120},
            {"QUANTIDADERESTANTE", TFieldType::ftBCD, 0, 4}};
  if (&cds == &dm.cdsIDBaseada)
    return {{"IDNF", TFieldType::ftInteger}, {"DOCUMENTO", TFieldType::ftInteger}};
  if (&cds == &dm.cdsBaseadaSelecionada)
    return {{"MODELO", TFieldType::ftString, 10},        {"IDNF", TFieldType::ftInteger},
            {"DATAEMISSAO", TFieldType::ftDate},         {"VALORPRODUTOS", TFieldType::ftBCD, 18, 2},
            {"VALORDESCONTOS", TFieldType::ftBCD, 18, 2}, {"VALORTOTAL", TFieldType::ftBCD, 18, 2},
            {"DOCUMENTO", TFieldType::ftInteger}};
  if (&cds == &dm.cdsDescontoPacote)
    return {{"CODIGO", TFieldType::ftInteger}, {"QUANTIDADE", TFieldType::ftBCD, 0, 4}};
  return {};
}

} // namespace

void TdmDataSets::CriaConjuntosNF()
{
  m_conjuntos = {
      {&cdsNF, "SELECT * FROM NF WHERE CODIGO = :PARAM", {"PARAM"}},
      {&cdsProdutosNF, "SELECT '   ' AS LANCATRIBUTACAO, N.* FROM NF_PRODUTOS N WHERE N.IDNF = :CODIGO", {"CODIGO"}},
      {&cdsServicosNF, "SELECT * FROM NF_SERVICOS WHERE IDNF = :CODIGO", {"CODIGO"}},
      {&cdsNFDev, "SELECT * FROM NF_DEVOLUCOES PM WHERE PM.IDNF = :PARAM", {"PARAM"}},
      {&cdsFaturaNF, "SELECT * FROM NF_FATURA WHERE IDNF = :CODIGO", {"CODIGO"}},
      {&cdsOperacaoNF, "SELECT * FROM NF_OPERACOES PM WHERE PM.IDNF = :PARAM", {"PARAM"}},
      {&cdsFaturaDAV, "SELECT * FROM NF_FATURA_DAV WHERE IDNF = :CODIGO", {"CODIGO"}},
      {&cdsOperacaoDAV, "SELECT * FROM NF_OPERACOES_DAV PM WHERE PM.IDNF = :CODIGO", {"CODIGO"}},
      {&cdsAdicaoNF, "SELECT * FROM NF_ADICOES WHERE IDNF = :PARAM", {"PARAM"}},
      {&cdsAdicaoItensNF, "SELECT * FROM NF_ADICOES_ITENS WHERE IDDI = :IDDI", {"IDDI"}},
      {&cdsNF_ANIMAL,
       "SELECT 0 AS APAGAR, CAST('' AS VARCHAR(256)) AS PET, NFA.* FROM NF_ANIMAL NFA WHERE NFA.IDNF = :IDNF",
       {"IDNF"}},
      {&cdsPRODUTO_RESERVA, "SELECT * FROM PRODUTO_RESERVA PR WHERE PR.IDNF = :IDNF", {"IDNF"}},
      {&cdsCadReserva, "SELECT * FROM RESERVA R WHERE R.IDNF = :PARAM", {"PARAM"}},
      {&cdsCadReservaItens, "SELECT * FROM RESERVA_ITENS RI WHERE RI.IDRESERVA = :PARAM", {"PARAM"}},
      {&cdsNF_ORIGEM, "SELECT * FROM NF_ORIGEM NFO WHERE NFO.ID = :PARAM", {"PARAM"}},
      {&cdsNFExecutar, "SELECT NF_EXECUTAR.* FROM NF_EXECUTAR WHERE NF_EXECUTAR.IDNF = :IDNF", {"IDNF"}},
      {&cdsEnergiaNF, "SELECT * FROM NF_ENERGIA WHERE IDNF = :CODIGO", {"CODIGO"}},
      {&cdsCadPix, "SELECT PIX.* FROM PIX WHERE PIX.ID = :ID", {"ID"}},
      {&cdsNFVeiculosEntrada, "SELECT * FROM NF_VEICULOSENTRADA NFVE WHERE NFVE.IDNF = :PARAM", {"PARAM"}},
      {&cdsNFVeiculosSaida, "SELECT * FROM NF_VEICULOSSAIDA NFVS WHERE NFVS.IDNF = :PARAM", {"PARAM"}},
      {&cdsNFProdutoControle,
       "SELECT NF_PC.* FROM NF_PRODUTO_CONTROLE NF_PC WHERE NF_PC.IDNF = :IDNF AND NF_PC.IDEMPRESA = :IDEMPRESA",
       {"IDNF", "IDEMPRESA"}},
      {&cdsAlerta, "SELECT * FROM ALERTAREVISAO WHERE ID = :CODIGO", {"CODIGO"}},
      // Costs are read only when a purchase is recorded: no stored row is ever loaded here.
      {&cdsGravaCusto, "SELECT C.* FROM CTE_VEICULOS_CUSTOS C WHERE C.ID = :ID", {"ID"}},
      {&cdsCustos, "", {}},
      {&cdsCustosListado, "", {}},
      {&cdsIDBaseada, "", {}},
      {&cdsBaseadaSelecionada, "", {}},
      {&cdsDescontoPacote, "", {}},
  };
  for (db::ClientDataSet* cds : {&cdsCustos, &cdsCustosListado, &cdsIDBaseada, &cdsBaseadaSelecionada, &cdsDescontoPacote})
    cds->CreateDataSet(CamposEmMemoria(*cds, *this));
}

std::string TdmDataSets::SQLDe(const db::ClientDataSet& cds) const
{
  for (const TConjunto& c : m_conjuntos)
    if (c.Dados == &cds)
      return c.SQL;
  return {};
}

void TdmDataSets::AbreConsulta(db::ClientDataSet& cds, db::Connection& conexao, db::Transaction* transacao,
                               const std::string& sql, const TParametros& parametros)
{
  cds.Close();
  db::Query q(conexao, transacao);
  q.SQL(sql);
  for (const auto& [nome, valor] : parametros)
    q.ParamByName(nome).Value(valor);
  cds.Open(q);
}

void TdmDataSets::AbreConsultaMantida(db::ClientDataSet& cds, db::Connection& conexao, db::Transaction* transacao,
                                      const std::string& sql, const TParametros& parametros)
{
  cds.Close();
  db::Query& q = conexao.KeptQuery(sql, transacao);
  const db::TCloseOnExit fecha(q);
  q.ClearParams();
  for (const auto& [nome, valor] : parametros)
    q.ParamByName(nome).Value(valor);
  cds.Open(q);
}

void TdmDataSets::Esvazia(db::ClientDataSet& cds, db::Connection& conexao, db::Transaction* transacao)
{
  for (TConjunto& c : m_conjuntos) {
    if (c.Dados != &cds)
      continue;
    if (c.SQL.empty()) {
      cds.Close();
      cds.CreateDataSet(CamposEmMemoria(cds, *this));
      return;
    }
    // Every new document empties these sets: the columns of the statement's empty answer are read
    // once, and each set starts afresh from them as that answer would open it.
    cds.Close();
    if (c.LidosDe != &conexao) {
      db::Query& q = conexao.KeptQuery(c.SQL, transacao);
      for (const std::string& nome : c.Parametros)
        q.ParamByName(nome).AsInteger(-1);
      db::ClientDataSet lidos;
      lidos.Open(q);
      if (!lidos.IsEmpty() && &cds != &cdsProdutosNF) {
        // Rows under the key no document has: the set takes them, as it always did.
        cds.Open(q);
        return;
      }
      c.Campos = lidos.FieldDefs();
      // The blank column of the items is the grid's tax-form button: it is shown, never written back.
      if (&cds == &cdsProdutosNF)
        for (db::TFieldDef& d : c.Campos)
          if (d.Name == "LANCATRIBUTACAO")
            d.InUpdate = false;
      c.LidosDe = &conexao;
    }
    cds.CreateDataSet(c.Campos);
    return;
  }
  throw Exception("O conjunto de dados não pertence ao documento");
}

void TdmDataSets::LimpaDataSetsNF(db::Connection& conexao, db::Transaction* transacao)
{
  Esvazia(cdsNF, conexao, transacao);
  cdsNF.Append();
  for (db::ClientDataSet* cds : {&cdsIDBaseada, &cdsBaseadaSelecionada, &cdsProdutosNF, &cdsServicosNF, &cdsNFDev, &cdsOperacaoNF,
                                 &cdsFaturaNF, &cdsFaturaDAV, &cdsNF_ORIGEM, &cdsOperacaoDAV, &cdsNFExecutar,
                                 &cdsCadReserva, &cdsCadReservaItens})
    Esvazia(*cds, conexao, transacao);
}
