#include "registers/products/uListaPrecoLogic.h"

#include "platform/db/Query.h"
#include "platform/db/Transaction.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace {

const char* const kSolicitacao = "Não foi possível enviar a solicitação!";
const char* const kOps = "OPS, ALGO DEU ERRADO!";

Currency Moeda(const TDecimal& d, int casas) { return d.Definido() ? d.Arredonda(casas).Moeda() : Currency(); }

TDecimal Decimal(const db::TField& f) { return f.IsNull() ? TDecimal() : TDecimal::DeMoeda(f.AsCurrency()); }

std::string Texto(const db::TField& f) { return f.IsNull() ? std::string() : f.AsString(); }

// "1.234,5" as the value field shows an amount.
std::string TextoValor(const TDecimal& d)
{
  std::string s = d.Arredonda(2).Texto();
  for (char& c : s)
    if (c == '.') c = ',';
  const size_t virgula = s.find(',');
  if (virgula == std::string::npos) return s + ",00";
  return s.size() - virgula == 2 ? s + "0" : s;
}

}  // namespace

TListaPrecoLogic::TListaPrecoLogic(TListaPrecoSetup s) : m_s(std::move(s)) {}

void TListaPrecoLogic::Novo()
{
  IDLista = 0;
  Inserindo = true;
  Editando = false;
  Descricao.clear();
  Validade = DateOf(Now());
  Hora = "00:00";
  Ativo = 1;
  Itens.clear();
  CodProduto.clear();
  DescricaoProduto.clear();
  Valor = "0,00";
  Tipo = 0;
  VAR_IDPRODUTO = 0;
}

bool TListaPrecoLogic::Altera(int id)
{
  db::Query q(*m_s.Conexao);
  q.SQL("SELECT * FROM LISTAPRECO WHERE ID = :PARAM");
  q.ParamByName("PARAM").AsInteger(id);
  q.Open();
  if (q.Eof()) {
    m_s.Mensagem->MostraMensagem(eMSG::INF_OTHER, "Não existem dados para alterar!");
    return false;
  }
  Novo();
  Inserindo = false;
  Editando = true;
  IDLista = id;
  Descricao = Texto(q.FieldByName("DESCRICAO"));
  Ativo = q.FieldByName("ATIVO").IsNull() ? 1 : q.FieldByName("ATIVO").AsInteger();
  if (!q.FieldByName("DATA").IsNull()) {
    const TDateTime d = q.FieldByName("DATA").AsDateTime();
    Validade = DateOf(d);
    Hora = FormatDateTime("hh:nn", d);
  }
  db::Query i(*m_s.Conexao);
  i.SQL("SELECT * FROM LISTAPRECOITENS WHERE IDLISTAPRECO = :PARAM ORDER BY ID");
  i.ParamByName("PARAM").AsInteger(id);
  for (i.Open(); !i.Eof(); i.Next())
    Itens.push_back({i.FieldByName("IDPRODUTO").AsInteger(), Texto(i.FieldByName("DESCRICAO")),
                     Decimal(i.FieldByName("VALOR")), Decimal(i.FieldByName("PERCENTUAL"))});
  return true;
}

void TListaPrecoLogic::BuscaProduto(bool comPreco)
{
  db::Query q(*m_s.Conexao);
  q.SQL("SELECT * FROM BUSCA_PRODUTOS(:PARAM, :PARAM_TIPO, :PARAM_ATIVO, :PARAM_EMPRESA, :PARAM_LOCALESTOQUE, "
        "CURRENT_DATE, CURRENT_DATE) P");
  q.ParamByName("PARAM").AsString(CodProduto);
  q.ParamByName("PARAM_TIPO").AsString("P");
  q.ParamByName("PARAM_ATIVO").AsInteger(1);
  q.ParamByName("PARAM_EMPRESA").AsInteger(m_s.Empresa);
  q.ParamByName("PARAM_LOCALESTOQUE").AsInteger(m_s.LocalEstoque);
  q.Open();
  if (!q.Eof() && !q.FieldByName("CODIGO").IsNull()) {
    DescricaoProduto = Texto(q.FieldByName("DESCRICAO"));
    // The price copied is an amount; the lookup of an add keeps the kind the user chose.
    if (comPreco) {
      Valor = TextoValor(Decimal(q.FieldByName("PRECO")));
      Tipo = 0;
    }
    VAR_IDPRODUTO = q.FieldByName("CODIGO").AsInteger();
  } else {
    VAR_IDPRODUTO = 0;
    DescricaoProduto.clear();
    Valor.clear();
  }
  std::string codigo = CodProduto;
  codigo.erase(0, codigo.find_first_not_of(' '));
  codigo.erase(codigo.find_last_not_of(' ') + 1);
  if (codigo.empty() || codigo == "0") {
    DescricaoProduto.clear();
    Valor.clear();
  }
}

bool TListaPrecoLogic::AdicionaConta()
{
  BuscaProduto(false);
  auto recusa = [this](const char* texto) {
    m_s.Mensagem->MostraMensagem(eMSG::ERR_OTHER, texto);
    return false;
  };
  if (DescricaoProduto.empty()) return recusa("Selecione um produto válido!");
  const TDecimal valor = TDecimal::DeTexto(Valor);
  if (!valor.Definido() || valor == TDecimal(0)) return recusa("O valor deve ser maior que 0");
  if (std::any_of(Itens.begin(), Itens.end(), [this](const TItemLista& i) { return i.IDPRODUTO == VAR_IDPRODUTO; }))
    return recusa("Você não pode inserir duas vezes o mesmo produto");
  TItemLista item{VAR_IDPRODUTO, DescricaoProduto, Tipo == 1 ? TDecimal() : valor, Tipo == 1 ? valor : TDecimal()};
  Itens.push_back(std::move(item));
  CodProduto.clear();
  DescricaoProduto.clear();
  Valor = "100";
  return true;
}

void TListaPrecoLogic::DeletaConta(int linha)
{
  if (linha < 0 || linha >= static_cast<int>(Itens.size())) return;
  const TItemLista& i = Itens[linha];
  CodProduto = std::to_string(i.IDPRODUTO);
  VAR_IDPRODUTO = i.IDPRODUTO;
  DescricaoProduto = i.DESCRICAO;
  if (i.VALOR > 0) {
    Tipo = 0;
    Valor = TextoValor(i.VALOR);
  } else {
    Tipo = 1;
    Valor = TextoValor(i.PERCENTUAL);
  }
  Itens.erase(Itens.begin() + linha);
}

bool TListaPrecoLogic::EditaValor(int linha, const TDecimal& valor)
{
  TItemLista& i = Itens.at(linha);
  if (valor > 0 && i.PERCENTUAL > 0) {
    i.VALOR = TDecimal();
    m_s.Mensagem->MostraMensagem(
        eMSG::MSG_WAR, "Não é possível editar o campo \"VALOR\" se o campo \"PERCENTUAL\" já estiver preenchido.");
    return false;
  }
  i.VALOR = valor;
  return true;
}

bool TListaPrecoLogic::EditaPercentual(int linha, const TDecimal& percentual)
{
  TItemLista& i = Itens.at(linha);
  if (percentual > 0 && i.VALOR > 0) {
    i.PERCENTUAL = TDecimal();
    m_s.Mensagem->MostraMensagem(
        eMSG::MSG_WAR, "Não é possível editar o campo \"PERCENTUAL\" se o campo \"VALOR\" já estiver preenchido.");
    return false;
  }
  i.PERCENTUAL = percentual;
  return true;
}

void TListaPrecoLogic::CarregarProdutos(bool zerado)
{
  try {
    db::Query q(*m_s.Conexao);
    q.SQL("SELECT PRODUTOS.* FROM PRODUTOS WHERE PRODUTOS.ATIVO = 1");
    for (q.Open(); !q.Eof(); q.Next())
      Itens.push_back({q.FieldByName("CODIGO").AsInteger(), Texto(q.FieldByName("DESCRICAO")),
                       zerado ? TDecimal() : Decimal(q.FieldByName("PRECO")), TDecimal()});
  } catch (const std::exception& e) {
    m_s.Mensagem->MostraMensagem(eMSG::MSG_ERR, e.what());
  }
}

bool TListaPrecoLogic::Valida()
{
  if (Descricao.empty()) {
    m_s.Mensagem->MostraMensagem(eMSG::INF_OTHER, "O campo DESCRIÇÃO é brigatório!");
    return false;
  }
  if (Itens.empty()) {
    m_s.Mensagem->MostraMensagem(eMSG::INF_OTHER, "Você precisa inserir ao menos um produto");
    return false;
  }
  return true;
}

TDateTime TListaPrecoLogic::ValidadeComHora() const
{
  int h = 0, m = 0;
  if (Hora.size() >= 4) {
    const size_t p = Hora.find(':');
    try {
      h = std::stoi(Hora.substr(0, p));
      m = p == std::string::npos ? 0 : std::stoi(Hora.substr(p + 1));
    } catch (const std::exception&) {
      h = m = 0;
    }
  }
  TDateTime t;
  if (!TryEncodeTime(h, m, 0, 0, t)) t = TDateTime();
  int y, mo, d;
  DecodeDate(Validade, y, mo, d);
  return EncodeDateTime(y, mo, d, HourOf(t), MinuteOf(t), 0, 0);
}

bool TListaPrecoLogic::Grava()
{
  if (!Inserindo && !Editando) return false;
  if (!Valida()) return false;
  m_s.Mensagem->MostraMensagem(eMSG::MSG_WAIT, "Aguarde... Gravando Lista de Preços!");
  try {
    // The header and its items are one piece of work: a failure at any item stores nothing.
    db::TTransactionScope t(*m_s.Conexao);
    db::Query h(*m_s.Conexao, &t.GetTransaction());
    int id = IDLista;
    if (Inserindo) {
      h.SQL("INSERT INTO LISTAPRECO (DESCRICAO, DATA, IDFUNCIONARIO, ATIVO, IDEMPRESA) "
            "VALUES (:DESCRICAO, :DATA, :IDFUNCIONARIO, :ATIVO, :IDEMPRESA) RETURNING ID");
      h.ParamByName("ATIVO").AsInteger(Ativo);
      h.ParamByName("IDEMPRESA").AsInteger(m_s.Empresa);
    } else {
      h.SQL("UPDATE LISTAPRECO SET DESCRICAO = :DESCRICAO, DATA = :DATA, IDFUNCIONARIO = :IDFUNCIONARIO WHERE ID = :ID");
      h.ParamByName("ID").AsInteger(id);
    }
    h.ParamByName("DESCRICAO").AsString(Descricao);
    h.ParamByName("DATA").AsDateTime(ValidadeComHora());
    h.ParamByName("IDFUNCIONARIO").AsInteger(m_s.IDFuncionario);
    h.ExecSQL();
    if (Inserindo) id = h.FieldByName("ID").AsInteger();

    // The list's items are written again as they stand in the list.
    db::Query d(*m_s.Conexao, &t.GetTransaction());
    d.SQL("DELETE FROM LISTAPRECOITENS WHERE IDLISTAPRECO = :ID");
    d.ParamByName("ID").AsInteger(id);
    d.ExecSQL();
    db::Query i(*m_s.Conexao, &t.GetTransaction());
    i.SQL("INSERT INTO LISTAPRECOITENS (IDLISTAPRECO, IDPRODUTO, DESCRICAO, VALOR, PERCENTUAL) "
          "VALUES (:IDLISTAPRECO, :IDPRODUTO, :DESCRICAO, :VALOR, :PERCENTUAL)");
    for (size_t n = 0; n < Itens.size(); ++n) {
      const TItemLista& item = Itens[n];
      if (m_s.AntesDoItem) m_s.AntesDoItem(item, static_cast<int>(n));
      i.ParamByName("IDLISTAPRECO").AsInteger(id);
      i.ParamByName("IDPRODUTO").AsInteger(item.IDPRODUTO);
      i.ParamByName("DESCRICAO").AsString(item.DESCRICAO);
      i.ParamByName("VALOR").AsCurrency(Moeda(item.VALOR, 4));
      i.ParamByName("PERCENTUAL").AsCurrency(Moeda(item.PERCENTUAL, 2));
      i.ExecSQL();
    }
    t.Commit();
    const bool novo = Inserindo;
    IDLista = id;
    Inserindo = Editando = false;
    m_s.Mensagem->MostraMensagem(eMSG::INF_OTHER, novo ? "Lista " + std::to_string(id) + " inserida com sucesso!"
                                                       : "Lista  " + std::to_string(id) + "  alterada com sucesso!");
    return true;
  } catch (const std::exception& e) {
    m_s.Mensagem->MostraMensagem(eMSG::ERR_OTHER, kSolicitacao, kOps, e.what());
    return false;
  }
}

bool TListaPrecoLogic::Deleta(int id)
{
  try {
    // Untying the customers and the deletion stand or fall together.
    db::TTransactionScope t(*m_s.Conexao);
    db::Query q(*m_s.Conexao, &t.GetTransaction());
    q.SQL("UPDATE PESSOAS P SET P.IDLISTAPRECO = 0 WHERE P.IDLISTAPRECO = :IDLISTA");
    q.ParamByName("IDLISTA").AsInteger(id);
    q.ExecSQL();
    q.SQL("DELETE FROM LISTAPRECOITENS WHERE IDLISTAPRECO = :IDLISTA");
    q.ParamByName("IDLISTA").AsInteger(id);
    q.ExecSQL();
    q.SQL("DELETE FROM LISTAPRECO WHERE ID = :IDLISTA");
    q.ParamByName("IDLISTA").AsInteger(id);
    if (q.ExecSQL() == 0) throw std::runtime_error("Lista " + std::to_string(id) + " não encontrada");
    t.Commit();
    m_s.Mensagem->MostraMensagem(eMSG::INF_OTHER, "Registro excluído com sucesso!");
    return true;
  } catch (const std::exception& e) {
    m_s.Mensagem->MostraMensagem(eMSG::ERR_OTHER, kSolicitacao, kOps, e.what());
    return false;
  }
}

bool TListaPrecoLogic::ClonaLista(int id, bool zerado)
{
  try {
    Novo();
    db::Query q(*m_s.Conexao);
    q.SQL("SELECT LP.* FROM LISTAPRECO LP WHERE LP.ID = :ID");
    q.ParamByName("ID").AsInteger(id);
    q.Open();
    if (!q.Eof()) {
      Descricao = ("CLONANDO LISTA - " + Texto(q.FieldByName("DESCRICAO"))).substr(0, 255);
      if (!q.FieldByName("DATA").IsNull()) {
        const TDateTime d = q.FieldByName("DATA").AsDateTime();
        Validade = DateOf(d);
        Hora = FormatDateTime("hh:nn", d);
      }
      Ativo = q.FieldByName("ATIVO").IsNull() ? 1 : q.FieldByName("ATIVO").AsInteger();
    }
    db::Query i(*m_s.Conexao);
    i.SQL("SELECT LPI.* FROM LISTAPRECOITENS LPI WHERE LPI.IDLISTAPRECO = :IDLISTAPRECO ORDER BY LPI.ID");
    i.ParamByName("IDLISTAPRECO").AsInteger(id);
    for (i.Open(); !i.Eof(); i.Next())
      Itens.push_back({i.FieldByName("IDPRODUTO").AsInteger(), Texto(i.FieldByName("DESCRICAO")),
                       zerado ? TDecimal() : Decimal(i.FieldByName("VALOR")), Decimal(i.FieldByName("PERCENTUAL"))});
    return true;
  } catch (const std::exception& e) {
    m_s.Mensagem->MostraMensagem(eMSG::MSG_WAR, e.what());
    return false;
  }
}
