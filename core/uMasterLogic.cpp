#include "uMasterLogic.h"

#include "platform/db/Query.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/SysUtils.h"

std::array<std::string, 12> RotulosAtalhos(const std::vector<std::pair<std::string, std::string>>& linhas)
{
  auto prefixo = [](int n) { return "F" + std::to_string(n) + (n < 10 ? "  -" : " -"); };
  std::array<std::string, 12> r;
  for (int n = 1; n <= 12; ++n) r[n - 1] = prefixo(n) + " Atalho Não Definido";
  for (const auto& [atalho, idmenu] : linhas) {
    const std::string tecla = Trim(atalho);
    if (tecla.size() < 2 || (tecla[0] != 'F' && tecla[0] != 'f')) continue;
    int n = 0;
    if (!TryStrToInt(tecla.substr(1), n) || n < 1 || n > 12) continue;
    const size_t bar = idmenu.find('|');
    const std::string caption = Copy(bar == std::string::npos ? std::string() : idmenu.substr(bar + 1), 1, 100);
    r[n - 1] = prefixo(n) + caption;
  }
  return r;
}

TfrmMasterLogic::TfrmMasterLogic(TdmConnection& dm, TMensagem& msg) : m_dm(dm), m_msg(msg) {}

void TfrmMasterLogic::CarregaEmpresas()
{
  m_dm.Executa([&] {
    m_dm.AbreConexao();
    db::Query q(m_dm.FDConnection1, &m_dm.FDTransaction1);
    q.SQL("SELECT E.*, C.CIDADE AS NOMECIDADE, C.ESTADO FROM EMPRESA E INNER JOIN CIDADE C ON E.CIDADE = C.CODIGO "
          "ORDER BY E.CODIGO");
    fdqEmpresa.Open(q);
  });
  if (!EscolheEmpresa(m_dm.Empresa)) {
    EmpresaLogada = m_dm.Empresa;
    CarregaLocaisEstoque(EmpresaLogada);
  }
}

bool TfrmMasterLogic::EscolheEmpresa(int codigo)
{
  if (!fdqEmpresa.Active() || !fdqEmpresa.Locate("CODIGO", {Variant(codigo)})) return false;
  EmpresaLogada = codigo;
  Caption = "Sistema para Faturamento - " + fdqEmpresa.FieldByName("RAZAOSOCIAL").AsString() +
            " - CNPJ: " + fdqEmpresa.FieldByName("CNPJ").AsString();
  CarregaLocaisEstoque(codigo);
  return true;
}

void TfrmMasterLogic::CarregaLocaisEstoque(int idEmpresa)
{
  m_dm.Executa([&] {
    db::Query q(m_dm.FDConnection1, &m_dm.FDTransaction1);
    q.SQL("SELECT * FROM LOCALESTOQUE LE WHERE LE.IDEMPRESA = :IDEMPRESA AND LE.ATIVO = 1 ORDER BY LE.ID");
    q.ParamByName("IDEMPRESA").AsInteger(idEmpresa);
    fdqLocalEstoque.Open(q);
  });
  LocalEstoque = fdqLocalEstoque.IsEmpty() ? 0 : fdqLocalEstoque.FieldByName("ID").AsInteger();
}

void TfrmMasterLogic::MostraCaixa(db::ClientDataSet& caixa, const std::string& operador, bool troco)
{
  IDCaixa = caixa.FieldByName("ID").AsInteger();
  gbCaixa = true;
  lbCaixa[0] = "Caixa N.: " + std::to_string(IDCaixa);
  lbCaixa[1] = "Operador: " + operador;
  lbCaixa[2] = "Data: " + DateToStr(caixa.FieldByName("DATAABERTURA").AsDateTime()) +
               " Hora: " + TimeToStr(caixa.FieldByName("HORAABERTURA").AsDateTime());
  if (troco) lbCaixa[3] = "Troco: R$" + FormatCurr("###,##0.00", caixa.FieldByName("TROCOINICIAL").AsCurrency());
}

TAberturaUsuario TfrmMasterLogic::AbreEVerificaUsuario(const std::string& usuario, db::ClientDataSet& login)
{
  // A user without a person of the register still works: the status line then shows the user name.
  m_dm.Executa([&] {
    m_dm.AbreConexao();
    db::Query q(m_dm.FDConnection1, &m_dm.FDTransaction1);
    q.SQL("SELECT S.USUARIO, P.NOME, P.CODIGO AS CODIGOPESSOA, "
          "REPLACE((E.VERSAO || '.' || E.VERSAO_CTE || '.' || E.VERSAO_BANCO), ' ', '') AS VERSAO, "
          "S.CODIGO, S.IDEMPRESA, S.IDPESSOA FROM USUARIOS S LEFT JOIN PESSOAS P ON P.CODIGO = S.IDPESSOA "
          "LEFT JOIN SISTEMA E ON (1 = 1) WHERE S.USUARIO = :PARAM");
    q.ParamByName("PARAM").AsString(usuario);
    fdqUsuario.Open(q);
  });
  const bool usuarioOk = !fdqUsuario.IsEmpty() && fdqUsuario.FieldByName("IDEMPRESA").AsInteger() == m_dm.Empresa;
  const bool loginOk = login.Active() && !login.IsEmpty() && login.FieldByName("IDEMPRESA").AsInteger() == m_dm.Empresa;
  if (!usuarioOk || !loginOk) {
    m_msg.Mostra(eMSG::ERR_OTHER, "Usuário não encontrado para esta empresa. Sistema será fechado!");
    return TAberturaUsuario::auFecha;
  }
  User = fdqUsuario.FieldByName("CODIGO").AsInteger();
  std::string nome = fdqUsuario.FieldByName("NOME").IsNull() ? std::string() : fdqUsuario.FieldByName("NOME").AsString();
  NomeUsuario = fdqUsuario.FieldByName("USUARIO").AsString();
  if (Trim(nome).empty()) nome = NomeUsuario;
  lnUser = "Usuário: " + nome + " | Versão: " + kVersaoSistema + " | Servidor: " + m_dm.BancoAtual.Server;
  IDFuncionario = fdqUsuario.FieldByName("CODIGOPESSOA").IsNull() ? 0 : fdqUsuario.FieldByName("CODIGOPESSOA").AsInteger();
  IDCaixa = 0;
  gbCaixa = false;
  lbCaixa = {};

  db::ClientDataSet caixa;
  auto abre = [&](const std::string& sql, const std::function<void(db::Query&)>& params) {
    m_dm.Executa([&] {
      db::Query q(m_dm.FDConnection1, &m_dm.FDTransaction1);
      q.SQL(sql);
      params(q);
      caixa.Open(q);
    });
  };
  abre("SELECT * FROM CAIXAMOVIMENTO WHERE IDCAIXA = :PARAM AND DATAFECHAMENTO IS NULL",
       [&](db::Query& q) { q.ParamByName("PARAM").AsInteger(User); });
  if (!caixa.IsEmpty()) MostraCaixa(caixa, nome, true);

  const int operador = login.FieldByName("OPERADORCAIXA").AsInteger();
  const int vendaEmCaixa = login.FieldByName("VENDAEMCAIXA").AsInteger();
  if (operador != 1 && vendaEmCaixa == 0) return TAberturaUsuario::auAberto;
  if (vendaEmCaixa == 1) {
    abre("SELECT * FROM CAIXAMOVIMENTO WHERE DATAFECHAMENTO IS NULL", [](db::Query&) {});
    if (caixa.RecordCount() > 1) throw Exception("Você possui mais de um caixa aberto, e essa configuração não é aceita!");
    if (caixa.RecordCount() == 1) {
      m_msg.Mostra(eMSG::INF_OTHER, "O Usuário " + NomeUsuario + " é vinculado a um caixa aberto!");
      MostraCaixa(caixa, NomeUsuario, false);
      return TAberturaUsuario::auAberto;
    }
    m_msg.Mostra(eMSG::ERR_OTHER, "Seu usuário necessita de um caixa aberto! Solicite a abertura de um!");
    return TAberturaUsuario::auEncerra;
  }
  abre("SELECT * FROM CAIXAMOVIMENTO WHERE IDCAIXA = :PARAM AND IDFUNCIONARIO = :PARAM1 AND DATAFECHAMENTO IS NULL",
       [&](db::Query& q) {
         q.ParamByName("PARAM").AsInteger(User);
         q.ParamByName("PARAM1").AsInteger(login.FieldByName("IDPESSOA").IsNull() ? 0 : login.FieldByName("IDPESSOA").AsInteger());
       });
  if (!caixa.IsEmpty()) {
    m_msg.Mostra(eMSG::INF_OTHER, "O Usuário " + NomeUsuario + " já possui um caixa aberto!");
    MostraCaixa(caixa, NomeUsuario, true);
    return TAberturaUsuario::auAberto;
  }
  m_msg.Mostra(eMSG::INF_OTHER, "O Usuário " + NomeUsuario + " é operador de caixa e não possui um caixa aberto. Abra um caixa!");
  return TAberturaUsuario::auAbrirCaixa;
}

std::array<std::string, 12> TfrmMasterLogic::CarregaAtalhos(int idUsuario)
{
  std::vector<std::pair<std::string, std::string>> linhas;
  m_dm.Executa([&] {
    db::Query q(m_dm.FDConnection1, &m_dm.FDTransaction1);
    q.SQL("SELECT * FROM USUARIOS_ATALHOKEY U WHERE U.IDUSUARIO = :PARAM ORDER BY U.ID");
    q.ParamByName("PARAM").AsInteger(idUsuario);
    for (q.Open(); !q.Eof(); q.Next())
      linhas.emplace_back(q.FieldByName("ATALHO").AsString(), q.FieldByName("IDMENU").AsString());
  });
  return RotulosAtalhos(linhas);
}
