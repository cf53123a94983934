#include "core/screens/uMasterLogic.h"

#include "platform/db/Query.h"
#include "platform/rtl/IniFile.h"
#include "platform/rtl/Paths.h"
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

std::string ArquivoPapelParede(const std::string& titulo, const std::string& pastaExe)
{
  const char* nome = titulo == "Gestão" ? "bg.png" : titulo == "Quelvar" ? "bgquelvar.png" : nullptr;
  if (!nome) return {};
  return IncludeTrailingPathDelimiter(pastaExe) + "Ferramentas/" + nome;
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
  for (;;) {
    const TAberturaUsuario r = VerificaUsuario(usuario, login);
    if (r != TAberturaUsuario::auAbrirCaixa || !AbreCaixa) return r;
    if (!AbreCaixa()) return TAberturaUsuario::auEncerra;
  }
}

TAberturaUsuario TfrmMasterLogic::VerificaUsuario(const std::string& usuario, db::ClientDataSet& login)
{
  // A user without a person of the register still works: the status line then shows the user name.
  m_dm.Executa([&] {
    m_dm.AbreConexao();
    db::Query q(m_dm.FDConnection1, &m_dm.FDTransaction1);
    q.SQL("SELECT S.USUARIO, P.NOME, P.CODIGO AS CODIGOPESSOA, "
          "REPLACE((E.VERSAO || '.' || E.VERSAO_CTE || '.' || E.VERSAO_BANCO), ' ', '') AS VERSAO, "
          "S.CODIGO, S.IDEMPRESA, S.IDPESSOA, S.UI_PERMITEUI FROM USUARIOS S LEFT JOIN PESSOAS P ON P.CODIGO = S.IDPESSOA "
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

TContextoTela TfrmMasterLogic::ContextoTela()
{
  TContextoTela c;
  c.User = User;
  c.Empresa = EmpresaLogada;
  if (fdqEmpresa.Active() && fdqEmpresa.Locate("CODIGO", {Variant(EmpresaLogada)})) {
    c.CNPJ = fdqEmpresa.FieldByName("CNPJ").AsString();
    c.RazaoSocial = fdqEmpresa.FieldByName("RAZAOSOCIAL").AsString();
  }
  c.TamanhoGrid = m_dm.MorvParametros.TamanhoGrid;
  c.GridBranca = m_dm.MorvParametros.GridBranca;
  return c;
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

void TfrmMasterLogic::CarregaParametrosDAV(const TMemIniFile& ini, TParametros& p)
{
  std::string orcamento, pedido, prevenda, controle, os;
  bool direto = false;
  m_dm.Executa([&] {
    db::Query q(m_dm.FDConnection1, &m_dm.FDTransaction1);
    q.SQL("SELECT C.DAV_ORCAMENTO, C.DAV_PEDIDO, C.DAV_COMPRA, C.NFE_CONTROLE, C.DAV_ORDEMSERVICO, C.IMPRIME_DIRETO "
          "FROM CONFIG C WHERE C.IDEMPRESA = :EMPRESA");
    q.ParamByName("EMPRESA").AsInteger(EmpresaLogada);
    q.Open();
    if (q.Eof()) return;
    auto texto = [&](const char* campo) { return q.FieldByName(campo).IsNull() ? std::string() : q.FieldByName(campo).AsString(); };
    orcamento = texto("DAV_ORCAMENTO");
    pedido = texto("DAV_PEDIDO");
    prevenda = texto("DAV_COMPRA");
    controle = texto("NFE_CONTROLE");
    os = texto("DAV_ORDEMSERVICO");
    direto = !q.FieldByName("IMPRIME_DIRETO").IsNull() && q.FieldByName("IMPRIME_DIRETO").AsInteger() == 1;
  });
  // Each document kind has a template, a printer and a direct-print flag per paper format, under the
  // keys REL_, IMPRESSORA_ and IMPRIMEDIRETO_ + kind + "_A4" or "_CUPOM".
  using T = TParametros;
  struct TFormatoDAV {
    std::string T::*Relatorio;
    std::string T::*Impressora;
    bool T::*Direto;
  };
  struct TDocumentoDAV {
    const char* Nome;
    const std::string& PadraoA4;
    TFormatoDAV A4, Cupom;
  };
  const TDocumentoDAV documentos[] = {
      {"ORCAMENTO", orcamento,
       {&T::REL_ORCAMENTO_A4, &T::IMPRESSORA_ORCAMENTO_A4, &T::IMPRIMEDIRETO_ORCAMENTO_A4},
       {&T::REL_ORCAMENTO_CUPOM, &T::IMPRESSORA_ORCAMENTO_CUPOM, &T::IMPRIMEDIRETO_ORCAMENTO_CUPOM}},
      {"PEDIDO", pedido,
       {&T::REL_PEDIDO_A4, &T::IMPRESSORA_PEDIDO_A4, &T::IMPRIMEDIRETO_PEDIDO_A4},
       {&T::REL_PEDIDO_CUPOM, &T::IMPRESSORA_PEDIDO_CUPOM, &T::IMPRIMEDIRETO_PEDIDO_CUPOM}},
      {"PREVENDA", prevenda,
       {&T::REL_PREVENDA_A4, &T::IMPRESSORA_PREVENDA_A4, &T::IMPRIMEDIRETO_PREVENDA_A4},
       {&T::REL_PREVENDA_CUPOM, &T::IMPRESSORA_PREVENDA_CUPOM, &T::IMPRIMEDIRETO_PREVENDA_CUPOM}},
      {"COMPRA", controle,
       {&T::REL_COMPRA_A4, &T::IMPRESSORA_COMPRA_A4, &T::IMPRIMEDIRETO_COMPRA_A4},
       {&T::REL_COMPRA_CUPOM, &T::IMPRESSORA_COMPRA_CUPOM, &T::IMPRIMEDIRETO_COMPRA_CUPOM}},
      {"OS", os,
       {&T::REL_OS_A4, &T::IMPRESSORA_OS_A4, &T::IMPRIMEDIRETO_OS_A4},
       {&T::REL_OS_CUPOM, &T::IMPRESSORA_OS_CUPOM, &T::IMPRIMEDIRETO_OS_CUPOM}},
  };
  auto le = [&](const char* secao, const std::string& sufixo, const TFormatoDAV& f, const std::string& padrao,
                bool padraoDireto) {
    p.*f.Relatorio = ini.ReadString(secao, "REL_" + sufixo, padrao);
    p.*f.Impressora = ini.ReadString(secao, "IMPRESSORA_" + sufixo, "");
    p.*f.Direto = ini.ReadBool(secao, "IMPRIMEDIRETO_" + sufixo, padraoDireto);
  };
  for (const TDocumentoDAV& d : documentos) {
    le("CONFIG_DAV_A4", std::string(d.Nome) + "_A4", d.A4, d.PadraoA4, direto);
    le("CONFIG_DAV_CUPOM", std::string(d.Nome) + "_CUPOM", d.Cupom, std::string(), false);
  }
}

bool TfrmMasterLogic::SincronizacaoDisponivel() const
{
  return !Trim(m_dm.BancoServidor.Server).empty();
}

bool TfrmMasterLogic::SincronizaPessoasProdutos(const TSincronizaPessoasProdutos& sincroniza)
{
  // The button does nothing silent: a server that does not answer is said so.
  if (!m_dm.TestaConexaoServidor()) {
    m_msg.Mostra(eMSG::MSG_WAR, "Falha ao conectar com o Banco de Dados do Servidor.");
    return false;
  }
  try {
    m_msg.Mostra(eMSG::MSG_WAIT, "Sincronizando Pessoas/Produtos, aguarde...");
    if (sincroniza) sincroniza(std::to_string(m_dm.BancoServidor.IDEmpresa));
    else m_msg.GravaLog("Sincronização", "Nenhuma tabela foi copiada do servidor", "sem rotina de sincronização");
    m_msg.FechaMensagem();
    return true;
  } catch (const std::exception& e) {
    m_msg.FechaMensagem();
    m_msg.Mostra(eMSG::MSG_ERR, e.what());
    return false;
  }
}

bool TfrmMasterLogic::PermitePersonalizar()
{
  return fdqUsuario.Active() && !fdqUsuario.IsEmpty() && !fdqUsuario.FieldByName("UI_PERMITEUI").IsNull() &&
         fdqUsuario.FieldByName("UI_PERMITEUI").AsInteger() == 1;
}
