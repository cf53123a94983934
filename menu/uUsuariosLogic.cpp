#include "menu/uUsuariosLogic.h"

#include "core/screens/uLoginLogic.h"

#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/SysUtils.h"

#include <algorithm>

namespace {

int Inteiro(db::Query& q, const char* campo)
{
  return q.FieldByName(campo).IsNull() ? 0 : q.FieldByName(campo).AsInteger();
}

std::string Texto(db::Query& q, const char* campo)
{
  return q.FieldByName(campo).IsNull() ? std::string() : q.FieldByName(campo).AsString();
}

// The stored form of a typed password or security code (upper case, as the log-in checks it).
std::string Armazena(const std::string& digitado) { return GeraHashSenha(UpperCase(digitado)); }

}  // namespace

TfrmUsuariosLogic::TfrmUsuariosLogic(TdmConnection& dm, IMensagem& msg, TUsuarioLogadoCadastro logado,
                               std::vector<TItemMenu> menu)
    : m_dm(dm), m_msg(msg), m_logado(logado), m_menu(std::move(menu))
{
}

const std::array<const char*, 50>& TfrmUsuariosLogic::AlvosAtalho()
{
  static const std::array<const char*, 50> alvos = {
      "Cadastro de Pessoas", "Cadastro de Itens", "Cadastro de Serviços", "Cadastro de Veículos",
      "Cadastro de Apartamento", "Rack de Hospedagem", "Rack de Reservas", "Emissão de CTE", "Emissão de Email",
      "Documentos de Saída", "Entrada Própria", "Entrada de Terceiros", "Devolução de Saída", "Devolução de Entrada",
      "PDV", "Gerenciador de NFE", "Gerenciador de CTE", "Gerenciador de Email", "DAV - Ordem de Serviço",
      "DAV - Orçamento", "DAV - Pedido", "Romaneio de Entrega", "Contas a Pagar", "Contas a Receber",
      "Movimento de Caixa", "Movimento de Banco", "Movimento de Conta Corrente", "Consulta Documentos",
      "Consulta Davs", "Itens na Comanda", "Consulta Comandas", "Emissor de MDFe", "Gerenciador de MDFe",
      "Industrialização de Produtos", "Espera de Comandas", "DAV - Pré-Venda", "Sangria", "Suprimento", "PDV Novo",
      "DAV - Delivery", "Agenda", "Itens no Delivery", "Consulta Delivery", "Reserva Produtos",
      "Classificação Duplicatas", "Cadastro de Animais", "Cadastro de Raças", "Cadastro de Espécies",
      "Lançamento de Vacinas", "Receituário Animal"};
  return alvos;
}

const std::vector<std::pair<const char*, int>>& TfrmUsuariosLogic::FlagsNovoUsuario()
{
  static const std::vector<std::pair<const char*, int>> flags = {
      // Geral
      {"OPERADORCAIXA", 0}, {"TROCAVENDEDOR", 1}, {"VENDAEMCAIXA", 0}, {"PERMITEREIMPRESSAO", 1},
      {"PERMITEPRODUTOCONTROLE", 0}, {"MOSTRAPENDENCIAS", 0}, {"PERMITESEMSENHA", 0}, {"PERMITEVALORCOMANDA", 1},
      {"VISUALIZAESTOQUE", 1}, {"MOSTRADADOSFINANCEIRO", 1}, {"FIN_PERMITELANCAOUTROSCAIXAS", 0},
      {"PROD_EXIBEPANELPRECOS", 1}, {"PROD_EXIBECUSTOS", 1}, {"PROD_EXIBEPRECOS", 1}, {"PROD_EXIBEOUTROSPRECOS", 1},
      {"UI_PERMITEUI", 1}, {"PERMITEALTERARUSUARIOS", 1}, {"MOSTRAAPENASMEUSCLIENTES", 0}, {"UI_BOARDCR", 0},
      {"UI_BOARDCP", 0},
      // Nota Fiscal - Saída
      {"PERMITEOPCOESNF", 0}, {"PERMITEFINANCEIRONF", 0}, {"USER_EXIBECADASTROSNF", 1}, {"USER_EXIBEMENUFISCALNF", 1},
      {"USER_EXIBEDEVOLVERDOCNF", 1}, {"USER_EXIBERETIRADASNF", 1}, {"USER_EXIBEIMPORTARXMLNF", 1},
      {"USER_EXIBEFATURARDAVNF", 1}, {"USER_EXIBERESERVASNF", 1},
      // Dav, Comandas/Delivery, Painel Usuário, Cadastro de Produtos
      {"MOSTRADAVFATURADOS", 1}, {"USER_EXIBIFATURADASDAV", 1}, {"USER_FATURARDAV", 0}, {"PERMITEABRIRCOMANDA", 1},
      {"PERMITEABRIRDELIVERY", 1}, {"UI_BOARDCOMPRAS", 0}, {"UI_BOARDVENDAS", 0}, {"UI_BOARDATALHOS", 1},
      {"UI_BOARDRELEASE", 1}, {"UI_BOARDCPCR", 0}, {"UI_BOARDCOMPRASAIDAS", 0}, {"PROD_EXIBEBOTAOCLONAR", 0},
      // Personal display options a new user starts with
      {"UI_TROCAPRETOBRANCO", 1}, {"UI_TROCACINZAAMARELO", 0}, {"UI_GRIDBRANCA", 0}, {"UI_GRIDFONTE", 8},
      {"UI_TELASMAXIMIZADAS", 1}, {"USER_EXIBECUSTOREP", 1}, {"USER_EXIBECUSTOMEDIO", 1}, {"USER_EXIBEMARCA", 1},
      {"USER_EXIBEGRUPO", 1}, {"USER_EXIBESUBGRUPO", 1}, {"USER_EXIBECODBARRAS", 1}, {"USER_EXIBECODGERENCIAL", 1},
      {"USER_EXIBELOCALIZACAOCODBALANCA", 1}, {"USER_EXIBECODBALANCA", 1}, {"USER_EXIBENCM", 1},
      {"USER_EXIBEFATOR", 1}, {"USER_EXIBECEST", 1}, {"USER_EXIBEAPLICACAO", 1}, {"USER_EXIBEPRECOCUSTO", 1},
      {"USER_EXIBEESTOQUEMIN", 1}, {"USER_EXIBEESTOQUEMAX", 1}, {"USER_EXIBEDESCLONGA", 1},
      {"USER_EXIBEULTIMACOMPRA", 1}, {"USER_EXIBEULTIMAVENDA", 1}, {"USER_EXIBEPRECOATACADO", 1},
      {"USER_MOSTRAPRACOPRAZO", 1}, {"USER_EXIBEUNIDADE", 1}, {"USER_EXIBECST_CODIGO", 1},
      {"USER_MOSTRACUSTOORIGINAL", 0}, {"USER_MOSTRADATACADASTRO_PROD", 0}, {"USER_MOSTRAUSERCADASTRO_PROD", 0},
      {"PROD_MOSTRAFORNECEDOR", 0}, {"PROD_EXIBELOTEEMPANEL", 0}, {"PROD_EXIBESIMILARPANEL", 0},
      {"PROD_EXIBEGRADEPANEL", 0}, {"PROD_EXIBEESTOQUEPANEL", 0}, {"PROD_TAMANHOGRADE", 126},
      {"PROD_TAMANHOLOTE", 126}, {"PROD_TAMANHOSIMILAR", 126}};
  return flags;
}

TBotoesUsuarios TfrmUsuariosLogic::ConfigUser()
{
  db::Query q(m_dm.FDConnection1, &m_dm.FDTransaction1);
  q.SQL("SELECT U.INCLUIR, U.ALTERAR, U.DELETAR, U.RELATORIO, U.DETALHES FROM USUARIOS_CADASTRO U "
        "WHERE U.IDUSUARIOS = :U AND U.IDCONFIGCAD = :C");
  q.ParamByName("U").AsInteger(m_logado.Codigo);
  q.ParamByName("C").AsInteger(kCadastroUsuarios);
  q.Open();
  TBotoesUsuarios b;
  if (q.Eof()) return b;
  b.Incluir = Inteiro(q, "INCLUIR") == 1;
  b.Alterar = Inteiro(q, "ALTERAR") == 1;
  b.Apagar = Inteiro(q, "DELETAR") == 1;
  b.Listagens = Inteiro(q, "RELATORIO") == 1;
  b.Detalhes = Inteiro(q, "DETALHES") == 1;
  return b;
}

std::vector<TLinhaUsuario> TfrmUsuariosLogic::Pesquisa(const std::string& texto, int ativo)
{
  db::Query q(m_dm.FDConnection1, &m_dm.FDTransaction1);
  q.SQL("SELECT U.CODIGO, U.USUARIO AS LOGIN, P.NOME AS PESSOAS, P.APELIDO, U.\"ADMIN\" AS ADMINISTRADOR "
        "FROM USUARIOS U INNER JOIN PESSOAS P ON P.CODIGO = U.IDPESSOA "
        "WHERE U.USUARIO STARTING WITH :T AND U.ATIVO = :A AND U.IDEMPRESA = :E ORDER BY U.CODIGO");
  q.ParamByName("T").AsString(UpperCase(texto));
  q.ParamByName("A").AsInteger(ativo);
  q.ParamByName("E").AsInteger(m_logado.Empresa);
  q.Open();
  std::vector<TLinhaUsuario> linhas;
  for (; !q.Eof(); q.Next())
    linhas.push_back({Inteiro(q, "CODIGO"), Texto(q, "LOGIN"), Texto(q, "PESSOAS"), Texto(q, "APELIDO"),
                      Texto(q, "ADMINISTRADOR")});
  return linhas;
}

std::vector<TDireitoCadastro> TfrmUsuariosLogic::CriaCadastros(int codigo, bool novo)
{
  auto le = [&](int usuario) {
    db::Query q(m_dm.FDConnection1, &m_dm.FDTransaction1);
    q.SQL("SELECT C.IDCADASTRO, C.MODULO, C.DESCRICAO, U.INCLUIR, U.ALTERAR, U.DELETAR, U.RELATORIO, U.DETALHES, "
          "U.OUTROS FROM CONFIG_CADASTROS C INNER JOIN USUARIOS_CADASTRO U ON U.IDCONFIGCAD = C.IDCADASTRO "
          "WHERE U.IDUSUARIOS = :U ORDER BY C.IDCADASTRO DESC");
    q.ParamByName("U").AsInteger(usuario);
    q.Open();
    std::vector<TDireitoCadastro> linhas;
    for (; !q.Eof(); q.Next()) {
      TDireitoCadastro d;
      d.IDCadastro = Inteiro(q, "IDCADASTRO");
      d.Modulo = Texto(q, "MODULO");
      d.Descricao = Texto(q, "DESCRICAO");
      d.Incluir = novo || Inteiro(q, "INCLUIR") == 1;
      d.Alterar = novo || Inteiro(q, "ALTERAR") == 1;
      d.Deletar = novo || Inteiro(q, "DELETAR") == 1;
      d.Relatorio = novo || Inteiro(q, "RELATORIO") == 1;
      d.Detalhes = novo || Inteiro(q, "DETALHES") == 1;
      d.Outros = novo || Inteiro(q, "OUTROS") == 1;
      linhas.push_back(d);
    }
    return linhas;
  };
  std::vector<TDireitoCadastro> linhas = novo ? std::vector<TDireitoCadastro>() : le(codigo);
  if (linhas.empty()) linhas = le(0);  // the template user
  return linhas;
}

std::vector<TRestricaoMenu> TfrmUsuariosLogic::CriaRestricoes(int codigo, bool novo)
{
  static const int recuo[] = {0, 0, 2, 6, 10};
  std::vector<TRestricaoMenu> lista;
  for (const TItemMenu& item : m_menu) {
    if (item.Nivel < 1 || item.Nivel > 4) continue;
    std::string caption = item.Caption.size() > 1 ? item.Caption.substr(1) : std::string();
    if (caption.size() > 40) caption.resize(40);
    TRestricaoMenu r{item.Campo, std::string(recuo[item.Nivel], ' ') + caption, false};
    if (!novo) {
      db::Query q(m_dm.FDConnection1, &m_dm.FDTransaction1);
      q.SQL("SELECT ATIVO FROM USUARIOS_TABELA WHERE IDUSUARIOS = :U AND CAMPO = :C");
      q.ParamByName("U").AsInteger(codigo);
      q.ParamByName("C").AsString(item.Campo);
      q.Open();
      r.Ativo = !q.Eof() && Inteiro(q, "ATIVO") == 1;
    }
    lista.push_back(std::move(r));
  }
  return lista;
}

TUsuarioCadastro TfrmUsuariosLogic::Novo()
{
  TUsuarioCadastro u;
  for (const auto& [coluna, valor] : FlagsNovoUsuario()) u.Flags[coluna] = valor;
  u.Cadastros = CriaCadastros(0, true);
  u.Menu = CriaRestricoes(0, true);
  return u;
}

std::optional<TUsuarioCadastro> TfrmUsuariosLogic::Altera(int codigo)
{
  if (!m_logado.PermiteAlterarUsuarios && codigo != m_logado.Codigo) {
    m_msg.MostraMensagem(eMSG::ERR_OTHER, "Você não tem permissão para alterar cadastros!");
    return std::nullopt;
  }
  if (codigo <= 0) {
    m_msg.MostraMensagem(eMSG::INF_OTHER, "Não existem dados para alterar!");
    return std::nullopt;
  }
  if (codigo == 1) {
    m_msg.MostraMensagem(eMSG::ERR_OTHER, "Você não pode alterar esse usuário!!!");
    return std::nullopt;
  }
  try {
    TUsuarioCadastro u;
    {
      db::Query q(m_dm.FDConnection1, &m_dm.FDTransaction1);
      q.SQL("SELECT U.*, P.NOME AS NOMEPESSOA FROM USUARIOS U LEFT JOIN PESSOAS P ON P.CODIGO = U.IDPESSOA "
            "WHERE U.CODIGO = :C");
      q.ParamByName("C").AsInteger(codigo);
      q.Open();
      if (q.Eof()) {
        m_msg.MostraMensagem(eMSG::INF_OTHER, "Não existem dados para alterar!");
        return std::nullopt;
      }
      u.Codigo = codigo;
      u.Usuario = Texto(q, "USUARIO");
      u.Senha = u.SenhaInicial = Texto(q, "SENHA");
      u.CodigoSeguranca = u.CodSegurancaIni = Texto(q, "CODIGOSEGUR");
      u.Admin = Texto(q, "ADMIN");
      u.IDPessoa = Inteiro(q, "IDPESSOA");
      u.NomePessoa = Texto(q, "NOMEPESSOA");
      u.DiasVencimento = Inteiro(q, "DIASVENCIMENTO");
      u.ModeloPadrao = q.FieldByName("USER_MODELOPADRAO").IsNull() ? -1 : Inteiro(q, "USER_MODELOPADRAO");
      u.IDUserWeb = q.FieldByName("IDUSERWEB").IsNull() ? 0 : q.FieldByName("IDUSERWEB").AsInt64();
      for (const auto& [coluna, valor] : FlagsNovoUsuario()) u.Flags[coluna] = Inteiro(q, coluna);
      // An empty clone-button flag is shown ticked, so saving stores 1.
      if (q.FieldByName("PROD_EXIBEBOTAOCLONAR").IsNull()) u.Flags["PROD_EXIBEBOTAOCLONAR"] = 1;
    }
    auto lista = [&](const std::string& sql, auto&& linha) {
      db::Query q(m_dm.FDConnection1, &m_dm.FDTransaction1);
      q.SQL(sql);
      q.ParamByName("U").AsInteger(codigo);
      q.Open();
      for (; !q.Eof(); q.Next()) linha(q);
    };
    lista("SELECT IDMODELO, DESCRICAO FROM USUARIO_MODELOS WHERE IDUSUARIO = :U ORDER BY ID",
          [&](db::Query& q) { u.Modelos.push_back({Inteiro(q, "IDMODELO"), Texto(q, "DESCRICAO")}); });
    lista("SELECT IDATALHO, DESCRICAO, ORDEM FROM USUARIOS_ATALHOS WHERE IDUSUARIO = :U ORDER BY ID",
          [&](db::Query& q) { u.Atalhos.push_back({Inteiro(q, "IDATALHO"), Texto(q, "DESCRICAO"), Inteiro(q, "ORDEM")}); });
    int ordem = 0;
    for (TAtalhoPainel& a : u.Atalhos)
      if (a.Ordem == 0) a.Ordem = ++ordem;
    std::stable_sort(u.Atalhos.begin(), u.Atalhos.end(), [](const auto& a, const auto& b) { return a.Ordem < b.Ordem; });
    lista("SELECT IDMENU, ATALHO FROM USUARIOS_ATALHOKEY WHERE IDUSUARIO = :U ORDER BY ID",
          [&](db::Query& q) { u.AtalhosTecla.push_back({Texto(q, "IDMENU"), Texto(q, "ATALHO")}); });
    lista("SELECT IDCONFIGESPECIAL, DESCRICAO FROM USUARIOS_ESPECIAIS WHERE IDUSUARIOS = :U ORDER BY ID",
          [&](db::Query& q) { u.Especiais.push_back({Inteiro(q, "IDCONFIGESPECIAL"), Texto(q, "DESCRICAO")}); });
    lista("SELECT IDCFOP FROM USUARIO_CFOPS WHERE IDUSUARIO = :U ORDER BY IDCFOP",
          [&](db::Query& q) { u.CFOPs.push_back({Inteiro(q, "IDCFOP"), {}}); });
    lista("SELECT IDOPERACAO FROM USUARIO_OPERACOES WHERE IDUSUARIO = :U ORDER BY IDOPERACAO",
          [&](db::Query& q) { u.Operacoes.push_back({Inteiro(q, "IDOPERACAO"), {}}); });
    for (auto& c : u.CFOPs) c.Descricao = DescricaoCFOP(c.Codigo);
    for (auto& o : u.Operacoes) o.Descricao = DescricaoOperacao(o.Codigo);
    RegraPrecos(u);
    u.Cadastros = CriaCadastros(codigo, false);
    u.Menu = CriaRestricoes(codigo, false);
    return u;
  } catch (const std::exception& e) {
    m_msg.MostraMensagem(eMSG::ERR_OTHER, "Não foi possível alterar esse cadastro!", {}, e.what());
    return std::nullopt;
  }
}

void TfrmUsuariosLogic::RegraPrecos(TUsuarioCadastro& u)
{
  if (u.Flags["PROD_EXIBEPANELPRECOS"] == 1) return;
  u.Flags["PROD_EXIBECUSTOS"] = 0;
  u.Flags["PROD_EXIBEPRECOS"] = 0;
  u.Flags["PROD_EXIBEOUTROSPRECOS"] = 0;
}

bool TfrmUsuariosLogic::Valida(const TUsuarioCadastro& u)
{
  m_campoFalha.clear();
  auto falha = [&](const std::string& texto, const char* campo) {
    m_campoFalha = campo;
    m_msg.MostraMensagem(eMSG::INF_OTHER, texto);
    return false;
  };
  auto flag = [&](const char* c) {
    auto it = u.Flags.find(c);
    return it != u.Flags.end() && it->second == 1;
  };
  if (flag("VENDAEMCAIXA") && flag("OPERADORCAIXA"))
    return falha("O usuário não pode ser operador de caixa e fazer vendas vinculadas a um caixa", "VENDAEMCAIXA");
  if (Trim(u.Usuario).empty()) return falha("O campo DESCRIÇÃO é obrigatório!", "USUARIO");
  {
    // The log-in finds a user by his name: two users of one name would share it.
    db::Query q(m_dm.FDConnection1, &m_dm.FDTransaction1);
    q.SQL("SELECT COUNT(*) AS N FROM USUARIOS WHERE USUARIO = :U AND CODIGO <> :C");
    q.ParamByName("U").AsString(UpperCase(Trim(u.Usuario)));
    q.ParamByName("C").AsInteger(u.Codigo);
    q.Open();
    if (q.FieldByName("N").AsInteger() > 0)
      return falha("Já existe um usuário com o login " + UpperCase(Trim(u.Usuario)) + "!", "USUARIO");
  }
  if (u.IDPessoa == 0) return falha("O campo PESSOA é obrigatório!", "IDPESSOA");
  if (NomePessoa(u.IDPessoa).empty())
    return falha("A pessoa " + std::to_string(u.IDPessoa) + " não está cadastrada!", "IDPESSOA");
  if (u.Senha.empty()) return falha("O campo SENHA é obrigatório!", "SENHA");
  // A security code typed anew must not open another user's releases; one left untouched is his own.
  if (!u.CodigoSeguranca.empty() && u.CodigoSeguranca != u.CodSegurancaIni) {
    db::Query q(m_dm.FDConnection1, &m_dm.FDTransaction1);
    q.SQL("SELECT CODIGOSEGUR FROM USUARIOS WHERE CODIGOSEGUR <> '' AND CODIGO <> :C");
    q.ParamByName("C").AsInteger(u.Codigo);
    q.Open();
    for (; !q.Eof(); q.Next())
      if (ConfereSenha(Texto(q, "CODIGOSEGUR"), UpperCase(u.CodigoSeguranca)).Confere)
        return falha("Já existe um Usuário cadastrado com esse Código de Segurança. Verifique!", "CODIGOSEGUR");
  }
  return true;
}

bool TfrmUsuariosLogic::Grava(TUsuarioCadastro& u)
{
  if (!Valida(u)) return false;
  const bool novo = u.Codigo == 0;
  try {
    db::TTransactionScope t(m_dm.FDConnection1);
    db::Transaction& tr = t.GetTransaction();
    auto exec = [&](const std::string& sql, auto&& params) {
      db::Query q(m_dm.FDConnection1, &tr);
      q.SQL(sql);
      params(q);
      q.ExecSQL();
    };
    int codigo = u.Codigo;
    if (novo) {
      db::Query q(m_dm.FDConnection1, &tr);
      q.SQL("SELECT GEN_ID(GEN_USUARIOS_ID, 1) AS CODIGO FROM RDB$DATABASE");
      q.Open();
      codigo = q.FieldByName("CODIGO").AsInteger();
    }
    const std::string senha = u.Senha != u.SenhaInicial ? Armazena(u.Senha) : u.SenhaInicial;
    const std::string codSeg = u.CodigoSeguranca == u.CodSegurancaIni ? u.CodSegurancaIni
                               : u.CodigoSeguranca.empty()            ? std::string()
                                                                      : Armazena(u.CodigoSeguranca);
    RegraPrecos(u);

    std::string colunas = "CODIGO, USUARIO, SENHA, \"ADMIN\", IDPESSOA, ATIVO, IDEMPRESA, CODIGOSEGUR, "
                          "DATAVALIDADESENHA, DIASVENCIMENTO, USER_MODELOPADRAO, IDUSERWEB";
    std::string valores = ":CODIGO, :USUARIO, :SENHA, :ADMIN, :IDPESSOA, 1, :IDEMPRESA, :CODIGOSEGUR, :HOJE, :DIAS, "
                          ":MODELO, :IDUSERWEB";
    for (const auto& f : FlagsNovoUsuario()) {
      colunas += std::string(", ") + f.first;
      valores += std::string(", :") + f.first;
    }
    exec("UPDATE OR INSERT INTO USUARIOS (" + colunas + ") VALUES (" + valores + ") MATCHING (CODIGO)", [&](db::Query& q) {
      q.ParamByName("CODIGO").AsInteger(codigo);
      q.ParamByName("USUARIO").AsString(UpperCase(Trim(u.Usuario)));
      q.ParamByName("SENHA").AsString(senha);
      q.ParamByName("ADMIN").AsString(u.Admin);
      q.ParamByName("IDPESSOA").AsInteger(u.IDPessoa);
      q.ParamByName("IDEMPRESA").AsInteger(m_logado.Empresa);
      q.ParamByName("CODIGOSEGUR").AsString(codSeg);
      q.ParamByName("HOJE").AsDate(Date());
      q.ParamByName("DIAS").AsInteger(u.DiasVencimento);
      if (u.ModeloPadrao > 0) q.ParamByName("MODELO").AsInteger(u.ModeloPadrao);
      else q.ParamByName("MODELO").Clear();
      if (u.IDUserWeb != 0) q.ParamByName("IDUSERWEB").AsInt64(u.IDUserWeb);
      else q.ParamByName("IDUSERWEB").Clear();
      for (const auto& f : FlagsNovoUsuario()) {
        auto it = u.Flags.find(f.first);
        q.ParamByName(f.first).AsInteger(it == u.Flags.end() ? f.second : it->second);
      }
    });

    // The lists are written whole: what the record holds replaces what the database held.
    auto limpa = [&](const char* tabela, const char* coluna) {
      exec(std::string("DELETE FROM ") + tabela + " WHERE " + coluna + " = :U",
           [&](db::Query& q) { q.ParamByName("U").AsInteger(codigo); });
    };
    limpa("USUARIO_MODELOS", "IDUSUARIO");
    for (const auto& m : u.Modelos)
      exec("INSERT INTO USUARIO_MODELOS (IDUSUARIO, IDMODELO, DESCRICAO) VALUES (:U, :M, :D)", [&](db::Query& q) {
        q.ParamByName("U").AsInteger(codigo);
        q.ParamByName("M").AsInteger(m.Codigo);
        q.ParamByName("D").AsString(m.Descricao);
      });
    limpa("USUARIOS_ATALHOS", "IDUSUARIO");
    for (const auto& a : u.Atalhos)
      exec("INSERT INTO USUARIOS_ATALHOS (IDUSUARIO, IDATALHO, DESCRICAO, ORDEM, DATAHORA_ATUALIZACAO) "
           "VALUES (:U, :A, :D, :O, CURRENT_TIMESTAMP)",
           [&](db::Query& q) {
             q.ParamByName("U").AsInteger(codigo);
             q.ParamByName("A").AsInteger(a.IDAtalho);
             q.ParamByName("D").AsString(a.Descricao);
             q.ParamByName("O").AsInteger(a.Ordem);
           });
    limpa("USUARIOS_ATALHOKEY", "IDUSUARIO");
    for (const auto& k : u.AtalhosTecla)
      exec("INSERT INTO USUARIOS_ATALHOKEY (IDUSUARIO, IDMENU, ATALHO) VALUES (:U, :M, :A)", [&](db::Query& q) {
        q.ParamByName("U").AsInteger(codigo);
        q.ParamByName("M").AsString(k.IDMenu);
        q.ParamByName("A").AsString(k.Tecla);
      });
    limpa("USUARIOS_ESPECIAIS", "IDUSUARIOS");
    for (const auto& e : u.Especiais)
      exec("INSERT INTO USUARIOS_ESPECIAIS (IDUSUARIOS, IDCONFIGESPECIAL, PERMITE, DESCRICAO, DATAHORA_ATUALIZACAO) "
           "VALUES (:U, :C, 1, :D, CURRENT_TIMESTAMP)",
           [&](db::Query& q) {
             q.ParamByName("U").AsInteger(codigo);
             q.ParamByName("C").AsInteger(e.Codigo);
             q.ParamByName("D").AsString(e.Descricao);
           });
    limpa("USUARIO_CFOPS", "IDUSUARIO");
    for (const auto& c : u.CFOPs)
      exec("INSERT INTO USUARIO_CFOPS (IDUSUARIO, IDCFOP) VALUES (:U, :C)", [&](db::Query& q) {
        q.ParamByName("U").AsInteger(codigo);
        q.ParamByName("C").AsInteger(c.Codigo);
      });
    limpa("USUARIO_OPERACOES", "IDUSUARIO");
    for (const auto& o : u.Operacoes)
      exec("INSERT INTO USUARIO_OPERACOES (IDUSUARIO, IDOPERACAO) VALUES (:U, :O)", [&](db::Query& q) {
        q.ParamByName("U").AsInteger(codigo);
        q.ParamByName("O").AsInteger(o.Codigo);
      });
    for (const auto& r : u.Menu)
      exec("UPDATE OR INSERT INTO USUARIOS_TABELA (IDUSUARIOS, CAMPO, ATIVO, DATAHORA_ATUALIZACAO) "
           "VALUES (:U, :C, :A, CURRENT_TIMESTAMP) MATCHING (IDUSUARIOS, CAMPO)",
           [&](db::Query& q) {
             q.ParamByName("U").AsInteger(codigo);
             q.ParamByName("C").AsString(r.Campo);
             q.ParamByName("A").AsInteger(r.Ativo ? 1 : 0);
           });
    for (const auto& d : u.Cadastros)
      exec("UPDATE OR INSERT INTO USUARIOS_CADASTRO (IDUSUARIOS, IDCONFIGCAD, INCLUIR, ALTERAR, DELETAR, RELATORIO, "
           "DETALHES, OUTROS, DATAHORA_ATUALIZACAO) VALUES (:U, :C, :I, :A, :D, :R, :T, :O, CURRENT_TIMESTAMP) "
           "MATCHING (IDUSUARIOS, IDCONFIGCAD)",
           [&](db::Query& q) {
             q.ParamByName("U").AsInteger(codigo);
             q.ParamByName("C").AsInteger(d.IDCadastro);
             q.ParamByName("I").AsInteger(d.Incluir ? 1 : 0);
             q.ParamByName("A").AsInteger(d.Alterar ? 1 : 0);
             q.ParamByName("D").AsInteger(d.Deletar ? 1 : 0);
             q.ParamByName("R").AsInteger(d.Relatorio ? 1 : 0);
             q.ParamByName("T").AsInteger(d.Detalhes ? 1 : 0);
             q.ParamByName("O").AsInteger(d.Outros ? 1 : 0);
           });
    t.Commit();
    u.Codigo = codigo;
    u.Senha = u.SenhaInicial = senha;
    u.CodigoSeguranca = u.CodSegurancaIni = codSeg;
  } catch (const std::exception& e) {
    m_msg.MostraMensagem(eMSG::ERR_OTHER, "Não foi possível enviar a solicitação!", {}, e.what());
    return false;
  }
  m_msg.MostraMensagem(eMSG::INF_OTHER, novo ? "Registro inserido com sucesso!" : "Registro alterado com sucesso!");
  return true;
}

bool TfrmUsuariosLogic::Deleta(int codigo)
{
  if (codigo <= 0) {
    m_msg.MostraMensagem(eMSG::INF_OTHER, "Não existe registro para excluir!");
    return false;
  }
  if (codigo == 1) {
    m_msg.MostraMensagem(eMSG::ERR_OTHER, "Você não pode alterar esse usuário!!!");
    return false;
  }
  if (m_msg.MostraMensagem(eMSG::CONF_OTHER, "Deseja realmente excluir o cadastro?") != MsgSim) return false;
  try {
    db::TTransactionScope t(m_dm.FDConnection1);
    db::Query q(m_dm.FDConnection1, &t.GetTransaction());
    q.SQL("DELETE FROM USUARIOS WHERE CODIGO = :C");
    q.ParamByName("C").AsInteger(codigo);
    q.ExecSQL();
    t.Commit();
  } catch (const std::exception&) {
    m_msg.MostraMensagem(eMSG::INF_OTHER, "Não foi possível excluir o registro!");
    return false;
  }
  m_msg.MostraMensagem(eMSG::INF_OTHER, "Registro excluído com sucesso!");
  return true;
}

report::TReportTable TfrmUsuariosLogic::TabelaListagem(const std::vector<TLinhaUsuario>& linhas)
{
  report::TReportTable t{"USUARIOS", {"CODIGO", "LOGIN", "PESSOAS", "APELIDO", "ADMINISTRADOR"}, {}};
  for (const TLinhaUsuario& l : linhas)
    t.AddRow({Variant(l.Codigo), Variant(l.Login), Variant(l.Nome), Variant(l.Apelido), Variant(l.Administrador)});
  return t;
}

report::TReportTable TfrmUsuariosLogic::TabelaDetalhe(int codigo)
{
  db::Query q(m_dm.FDConnection1, &m_dm.FDTransaction1);
  q.SQL("SELECT * FROM USUARIOS C WHERE C.CODIGO = :ID");
  q.ParamByName("ID").AsInteger(codigo);
  q.Open();
  report::TReportTable t{"USUARIOS", {}, {}};
  for (int i = 0; i < q.FieldCount(); ++i) t.Fields.push_back(q.Fields(i).FieldName());
  for (; !q.Eof(); q.Next()) {
    std::vector<Variant> linha;
    for (int i = 0; i < q.FieldCount(); ++i) linha.push_back(q.Fields(i).AsVariant());
    t.AddRow(std::move(linha));
  }
  return t;
}

bool TfrmUsuariosLogic::AdicionaAtalho(TUsuarioCadastro& u, int indice)
{
  if (indice < 0 || indice >= static_cast<int>(AlvosAtalho().size())) return false;
  for (const auto& a : u.Atalhos)
    if (a.IDAtalho == indice) {
      m_msg.MostraMensagem(eMSG::INF_OTHER, "Atalho já adicionado!");
      return false;
    }
  u.Atalhos.push_back({indice, AlvosAtalho()[indice], 0});
  for (size_t i = 0; i < u.Atalhos.size(); ++i) u.Atalhos[i].Ordem = static_cast<int>(i) + 1;
  return true;
}

void TfrmUsuariosLogic::RemoveAtalho(TUsuarioCadastro& u, size_t posicao)
{
  if (posicao >= u.Atalhos.size()) return;
  u.Atalhos.erase(u.Atalhos.begin() + static_cast<long>(posicao));
  for (size_t i = 0; i < u.Atalhos.size(); ++i) u.Atalhos[i].Ordem = static_cast<int>(i) + 1;
}

bool TfrmUsuariosLogic::AdicionaAtalhoTecla(TUsuarioCadastro& u, int indice, const std::string& tecla)
{
  if (indice < 0 || indice >= static_cast<int>(AlvosAtalho().size()) || tecla.empty()) return false;
  for (const auto& k : u.AtalhosTecla)
    if (k.Tecla == tecla) {
      m_msg.MostraMensagem(eMSG::INF_OTHER, "Atalho já utilizado!");
      return false;
    }
  u.AtalhosTecla.push_back({std::to_string(indice) + " | " + AlvosAtalho()[indice], tecla});
  return true;
}

void TfrmUsuariosLogic::AdicionaPermissao(TUsuarioCadastro& u, const std::string& codigo, const std::string& descricao)
{
  int n = 0;
  if (!TryStrToInt(Trim(codigo), n)) n = 0;
  u.Especiais.push_back({n, descricao});
}

void TfrmUsuariosLogic::AddTodasPermissoesEspeciais(TUsuarioCadastro& u)
{
  db::Query q(m_dm.FDConnection1, &m_dm.FDTransaction1);
  q.SQL("SELECT CODIGO, DESCRICAO FROM PERMISSOES_ESPECIAIS WHERE ATIVO = 1");
  q.Open();
  for (; !q.Eof(); q.Next()) {
    const std::string codigo = Trim(Texto(q, "CODIGO"));
    int n = 0;
    if (!TryStrToInt(codigo, n)) {
      m_msg.MostraMensagem(eMSG::MSG_ERR, "Permissão especial com código inválido: " + codigo);
      continue;
    }
    const bool listado = std::any_of(u.Especiais.begin(), u.Especiais.end(), [&](const auto& e) { return e.Codigo == n; });
    if (!listado) u.Especiais.push_back({n, codigo + " - " + Texto(q, "DESCRICAO")});
  }
}

std::string TfrmUsuariosLogic::DescricaoDe(const std::string& sql, int codigo)
{
  // A base without the table (the fiscal registers not installed) has no description either.
  try {
    db::Query q(m_dm.FDConnection1, &m_dm.FDTransaction1);
    q.SQL(sql);
    q.ParamByName("C").AsInteger(codigo);
    q.Open();
    return q.Eof() ? std::string() : ::Texto(q, "DESCRICAO");
  } catch (const std::exception&) {
    return {};
  }
}

std::string TfrmUsuariosLogic::NomePessoa(int codigo)
{
  return DescricaoDe("SELECT NOME AS DESCRICAO FROM PESSOAS WHERE CODIGO = :C", codigo);
}

std::string TfrmUsuariosLogic::DescricaoCFOP(int codigo)
{
  const std::string d = DescricaoDe("SELECT CFOP || ' - ' || TRIM(DESCRICAO) AS DESCRICAO FROM CFOP WHERE CODIGO = :C", codigo);
  return d.empty() ? "5102 - VENDA DE MERCADORIA ADQUIRIDA OU RECEBIDA DE TERCEIROS" : d;
}

std::string TfrmUsuariosLogic::DescricaoOperacao(int codigo)
{
  const std::string d = DescricaoDe("SELECT DESCRICAO FROM OPERACOES WHERE CODIGO = :C", codigo);
  return d.empty() ? "VENDA A VISTA" : d;
}

bool TfrmUsuariosLogic::AdicionaCFOP(TUsuarioCadastro& u, int codigo)
{
  if (codigo <= 0) return false;
  for (const auto& c : u.CFOPs)
    if (c.Codigo == codigo) return false;
  u.CFOPs.push_back({codigo, DescricaoCFOP(codigo)});
  return true;
}

bool TfrmUsuariosLogic::AdicionaOperacao(TUsuarioCadastro& u, int codigo)
{
  if (codigo <= 0) return false;
  for (const auto& o : u.Operacoes)
    if (o.Codigo == codigo) return false;
  u.Operacoes.push_back({codigo, DescricaoOperacao(codigo)});
  return true;
}
