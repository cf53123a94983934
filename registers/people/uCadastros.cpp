#include "registers/people/uCadastros.h"

#include "core/startup/uConnection.h"

#include "platform/db/DatabaseError.h"

#include <utility>

TCadeiaCadastro::TCadeiaCadastro(db::Connection& connection, std::string sql, std::string tabela,
                                 std::vector<std::string> chave)
  : fdq(connection), ds(cds), m_connection(connection), m_tabela(std::move(tabela)), m_chave(std::move(chave))
{
  fdq.SQL(std::move(sql));
}

void TCadeiaCadastro::Calculados(std::vector<db::TFieldDef> campos)
{
  for (auto& c : campos) c.InUpdate = false;
  m_calculados = std::move(campos);
}

void TCadeiaCadastro::Abre(const Variant& param)
{
  fdq.ParamByName("PARAM").Value(param);
  if (m_calculados.empty()) {
    cds.Open(fdq);
    return;
  }
  // The dataset is built from the query's columns with the shown-only fields in their places, so
  // that applying the changes never writes them.
  fdq.Open();
  std::vector<db::TFieldDef> defs;
  std::vector<int> origem;  // the query column of each field, -1 for a shown-only field
  for (int i = 0; i < fdq.FieldCount(); ++i) {
    const db::TField& f = fdq.Fields(i);
    db::TFieldDef def{f.FieldName(), f.DataType(), f.Size(), f.Scale()};
    if (def.DataType == db::TFieldType::ftBCD && def.Scale > 4) def.DataType = db::TFieldType::ftFloat;
    int fonte = i;
    for (const auto& c : m_calculados)
      if (c.Name == def.Name) {
        def = c;
        fonte = -1;
      }
    defs.push_back(def);
    origem.push_back(fonte);
  }
  for (const auto& c : m_calculados) {
    bool presente = false;
    for (const auto& d : defs) presente = presente || d.Name == c.Name;
    if (!presente) {
      defs.push_back(c);
      origem.push_back(-1);
    }
  }
  std::vector<std::vector<Variant>> linhas;
  try {
    for (; !fdq.Eof(); fdq.Next()) {
      std::vector<Variant> l;
      for (int i : origem) l.push_back(i < 0 ? Variant() : fdq.Fields(i).AsVariant());
      linhas.push_back(std::move(l));
    }
  } catch (...) {
    fdq.Close();
    throw;
  }
  fdq.Close();
  cds.Close();
  cds.CreateDataSet(std::move(defs));
  for (const auto& l : linhas) {
    cds.Append();
    for (size_t i = 0; i < l.size(); ++i)
      if (!l[i].IsNull()) cds.Fields(static_cast<int>(i)).SetValue(l[i]);
    cds.Post();
  }
  cds.MergeChangeLog();
  cds.First();
}

void TCadeiaCadastro::Aplica()
{
  cds.ApplyUpdates(m_connection, m_tabela, m_chave);
}

TListaCadastro::TListaCadastro(db::Connection& connection, std::string sql) : fdq(connection), ds(cds)
{
  fdq.SQL(std::move(sql));
}

void TListaCadastro::Abre()
{
  cds.Open(fdq);
}

TdmCadastros::TdmCadastros(TdmConnection& dm)
  : TStartupModule("dmCadastros"),
    PlanoVenda(dm.FDConnection1, "SELECT * FROM PLANOVENDA P WHERE NOT P.ID = 1 AND P.ATIVO = 1"),
    Vendedor(dm.FDConnection1, "SELECT * FROM PESSOAS P WHERE P.VENDEDOR = 1"),
    Bonus(dm.FDConnection1, "SELECT * FROM PESSOAMETA P WHERE P.IDPESSOA = :PARAM", "PESSOAMETA", {"ID"}),
    Similar(dm.FDConnection1, "SELECT DISTINCT * FROM PRODUTO_SIMILAR WHERE P1 = :PARAM", "PRODUTO_SIMILAR", {"ID"}),
    Grade(dm.FDConnection1, "SELECT * FROM PRODUTO_GRADE WHERE IDGRADE = :PARAM", "PRODUTO_GRADE", {"ID"}),
    GradeConsulta(dm.FDConnection1,
                  "SELECT P1.CODIGO, (SELECT ESTOQUE FROM BUSCA_PRODUTOS(P1.CODIGO, P1.ITEM, 1, 0, 0, CURRENT_DATE, "
                  "CURRENT_DATE)) AS ESTOQUE, PG.D_COR, PG.D_TAMANHO, PG.OBSERVACAO, P1.DESCRICAO, PG.CODIGOBARRAS "
                  "FROM PRODUTO_GRADE PG INNER JOIN PRODUTOS P ON PG.IDGRADE = P.CODIGO "
                  "INNER JOIN PRODUTOS P1 ON PG.IDPRODUTO = P1.CODIGO WHERE PG.IDGRADE = :PARAM"),
    Pacote(dm.FDConnection1, "SELECT * FROM PRODUTO_PACOTE P WHERE P.IDPRODUTO = :PARAM", "PRODUTO_PACOTE", {"ID"}),
    Formula(dm.FDConnection1, "SELECT * FROM PRODUTO_FORMULA P WHERE P.IDPRODUTO = :PARAM", "PRODUTO_FORMULA", {"ID"}),
    Lote(dm.FDConnection1,
         "SELECT * FROM PRODUTO_CONTROLE PC WHERE PC.IDPRODUTO = :PARAM AND PC.ESTOQUE > 0 ORDER BY PC.DATAVENCIMENTO",
         "PRODUTO_CONTROLE", {"ID"}),
    ConsultaProdutoControle(dm.FDConnection1,
                            "SELECT * FROM PRODUTO_CONTROLE PC WHERE PC.IDPRODUTO = :PRODUTO AND PC.IDEMPRESA = :EMPRESA"),
    CodigosProduto(dm.FDConnection1, "SELECT * FROM PRODUTO_CODIGOS WHERE IDPRODUTO = :PARAM", "PRODUTO_CODIGOS", {"ID"}),
    Estoque(dm.FDConnection1,
            "SELECT PE.ESTOQUE, P.CUSTOVENDA, P.CUSTOMEDIO, PE.VENDASDAV, PE.VENDASPRE, PE.VENDASPEDIDO, PE.VENDASOS, "
            "PE.VENDASSNF, PE.VENDASHOTEL, P.MARGEMLUCRO, P.MARGEMLUCRO2, (PE.ESTOQUE + PE.VENDASSNF) AS TOTAL "
            "FROM PRODUTO_ESTOQUE PE INNER JOIN PRODUTOS P ON PE.IDPRODUTO = P.CODIGO "
            "AND PE.IDLOCALESTOQUE = :PARAM_IDLOCALESTOQUE WHERE PE.IDPRODUTO = :PARAM"),
    IBSCBS(dm.FDConnection1,
           "SELECT ID, IDPRODUTO, ID_CCLASS_TRIB, ID_TIPO_DFE, IDEMPRESA, '' AS CST, '' AS CCLASS, '' AS DESCRICAO, "
           "'' AS DFE FROM PRODUTO_TRIBUTACOES PT WHERE PT.IDPRODUTO = :PARAM AND PT.IDEMPRESA = :EMPRESA",
           "PRODUTO_TRIBUTACOES", {"ID"}),
    CadAjuste(dm.FDConnection1, "SELECT * FROM AJUSTE A WHERE A.ID = :PARAM", "AJUSTE", {"ID"}),
    CadAjusteItens(dm.FDConnection1, "SELECT * FROM AJUSTE_ITENS A WHERE A.IDAJUSTE = :PARAM", "AJUSTE_ITENS", {"ID"}),
    m_connection(dm.FDConnection1)
{
  IBSCBS.Calculados({{"CST", db::TFieldType::ftString, 10},
                     {"CCLASS", db::TFieldType::ftString, 255},
                     {"DESCRICAO", db::TFieldType::ftString, 255},
                     {"DFE", db::TFieldType::ftString, 255}});
}

void TdmCadastros::AbreIBSCBS(int produto, int empresa)
{
  IBSCBS.fdq.ParamByName("EMPRESA").AsInteger(empresa);
  IBSCBS.Abre(Variant(produto));
  CalculaIBSCBS();
}

void TdmCadastros::LigaIBSCBS()
{
  auto recalcula = [this](db::TClientField&) {
    if (m_calculandoIBSCBS) return;
    m_calculandoIBSCBS = true;
    try {
      db::Query q(m_connection);
      std::string codigo, descricao, dfe = " - ";
      if (!cdsIBSCBS.FieldByName("ID_CCLASS_TRIB").IsNull()) {
        q.SQL("SELECT CCLASS_COD, CCLASS_DESC FROM CCLASS_TRIB WHERE ID = :PARAM");
        q.ParamByName("PARAM").AsInt64(cdsIBSCBS.FieldByName("ID_CCLASS_TRIB").AsInt64());
        q.Open();
        if (!q.Eof()) {
          codigo = q.Fields(0).AsString();
          descricao = q.Fields(1).AsString();
        }
        q.Close();
      }
      if (!cdsIBSCBS.FieldByName("ID_TIPO_DFE").IsNull()) {
        q.SQL("SELECT * FROM TIPO_DFE T WHERE T.ID = :PARAM");
        q.ParamByName("PARAM").AsInteger(cdsIBSCBS.FieldByName("ID_TIPO_DFE").AsInteger());
        q.Open();
        if (!q.Eof()) dfe = q.FieldByName("CODIGO").AsString() + " - " + q.FieldByName("DESCRICAO").AsString();
        q.Close();
      }
      cdsIBSCBS.FieldByName("CST").AsString(codigo.substr(0, 3));
      cdsIBSCBS.FieldByName("CCLASS").AsString(codigo);
      cdsIBSCBS.FieldByName("DESCRICAO").AsString(descricao);
      cdsIBSCBS.FieldByName("DFE").AsString(dfe);
    } catch (...) {
      m_calculandoIBSCBS = false;
      throw;
    }
    m_calculandoIBSCBS = false;
  };
  cdsIBSCBS.OnChange("ID_CCLASS_TRIB", recalcula);
  cdsIBSCBS.OnChange("ID_TIPO_DFE", recalcula);
}

void TdmCadastros::CalculaIBSCBS()
{
  // Each row is filled through the same change event a typed id runs, then the log is merged so that
  // the loaded rows stay unmodified.
  LigaIBSCBS();
  for (cdsIBSCBS.First(); !cdsIBSCBS.Eof(); cdsIBSCBS.Next()) {
    cdsIBSCBS.Edit();
    const Variant id = cdsIBSCBS.FieldByName("ID_CCLASS_TRIB").Value();
    cdsIBSCBS.FieldByName("ID_CCLASS_TRIB").SetValue(id);
    const Variant dfe = cdsIBSCBS.FieldByName("ID_TIPO_DFE").Value();
    cdsIBSCBS.FieldByName("ID_TIPO_DFE").SetValue(dfe);
    cdsIBSCBS.Post();
  }
  cdsIBSCBS.MergeChangeLog();
  cdsIBSCBS.First();
}

void TdmCadastros::AbrePacote(int produto)
{
  Pacote.Abre(Variant(produto));
  // The component and its description come from the product picked: the routines that add or
  // import package rows unlock them while they write.
  for (const char* campo : {"IDPRODUTOPRODUTO", "DESCRICAO"})
    if (db::TClientField* f = cdsPacote.FindField(campo)) f->ReadOnly(true);
  LigaPacote();
}

void TdmCadastros::LigaPacote()
{
  for (const char* campo : {"QUANTIDADE", "VALORUNITARIO", "VALORTOTAL"})
    cdsPacote.OnChange(campo, [this, nome = std::string(campo)](db::TClientField&) { PacoteAlterado(nome); });
}

void TdmCadastros::PacoteAlterado(const std::string& campo)
{
  if (FDisableChangeEvents) return;
  auto valor = [this](const char* nome) {
    const db::TClientField& f = cdsPacote.FieldByName(nome);
    return f.IsNull() ? Currency() : f.AsCurrency();
  };
  const Currency quantidade = valor("QUANTIDADE");
  const Currency unitario = valor("VALORUNITARIO");
  const Currency total = valor("VALORTOTAL");
  const Currency zero;
  FDisableChangeEvents = true;
  try {
    if ((campo == "QUANTIDADE" || campo == "VALORUNITARIO") && quantidade > zero && unitario > zero)
      cdsPacote.FieldByName("VALORTOTAL").AsCurrency(Currency::Multiply(quantidade, unitario, TRoundingMode::HalfUp));
    else if (campo == "VALORTOTAL" && total > zero && quantidade > zero)
      cdsPacote.FieldByName("VALORUNITARIO").AsCurrency(Currency::Divide(total, quantidade, TRoundingMode::HalfUp));
  } catch (...) {
    FDisableChangeEvents = false;
    throw;
  }
  FDisableChangeEvents = false;
}
