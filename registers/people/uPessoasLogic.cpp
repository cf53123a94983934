#include "registers/people/uPessoasLogic.h"

#include "registers/people/uPessoasDados.h"

#include "core/lookups/REVuCEP.h"

#include "core/startup/uConnection.h"
#include "core/routines/uConversoes.h"
#include "core/routines/uFuncoes.h"
#include "core/documents/uPadroesEmpresa.h"
#include "core/documents/uRetornaCadastros.h"
#include "core/routines/uValidacoes.h"

#include "platform/db/Transaction.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/SysUtils.h"

#include <filesystem>
#include <random>

namespace fs = std::filesystem;

namespace {

TDefinicaoCadastro DefinicaoPessoas()
{
  TDefinicaoCadastro d;
  d.Tabela = "PESSOAS";
  d.Chave = "CODIGO";
  d.Registro = 3;
  // The statement is built by each search (ParametrosPesquisa).
  d.SqlPesquisa = "SELECT P.* FROM PESSOAS P WHERE P.CODIGO = -1";
  d.SqlCadastro = "SELECT * FROM PESSOAS P WHERE P.CODIGO = :PARAM";
  d.SqlDetalhe = "SELECT * FROM PESSOAS C WHERE C.CODIGO = :ID";
  d.NomeDataSet = "PESSOAS";
  d.RelatorioLista = "pessoas";
  d.RelatorioDetalhe = "detalhe_pessoas";
  d.TemValidacao = true;
  d.TemAtivo = true;
  return d;
}

std::string TextoDe(const Variant& v)
{
  return v.IsNull() ? std::string() : v.AsString();
}

int InteiroDe(const std::string& texto)
{
  return StrToIntDef(Trim(texto), 0);
}

Variant ChaveOuNula(const Variant& v)
{
  return v.IsNull() ? Variant(0) : Variant(v.AsInteger());
}

TFalhaValidacao Para(std::string mensagem, eMSG tipo, std::string controle)
{
  TFalhaValidacao f;
  f.Mensagem = std::move(mensagem);
  f.Tipo = tipo;
  f.Controle = std::move(controle);
  f.Aba = "tsBasicos";
  return f;
}

} // namespace

TUsuarioPessoas LeUsuarioPessoas(db::Connection& connection, db::Transaction* transaction, int usuario)
{
  db::Query q(connection, transaction);
  q.SQL("SELECT U.MOSTRADADOSFINANCEIRO, U.MOSTRAAPENASMEUSCLIENTES, U.IDPESSOA FROM USUARIOS U WHERE U.CODIGO = :C");
  q.ParamByName("C").AsInteger(usuario);
  q.Open();
  TUsuarioPessoas u;
  if (q.Eof()) return u;
  u.MostraDadosFinanceiro = q.FieldByName("MOSTRADADOSFINANCEIRO").IsNull() || q.FieldByName("MOSTRADADOSFINANCEIRO").AsInteger() == 1;
  u.MostraApenasMeusClientes = !q.FieldByName("MOSTRAAPENASMEUSCLIENTES").IsNull() &&
                               q.FieldByName("MOSTRAAPENASMEUSCLIENTES").AsInteger() == 1;
  u.IDPessoa = q.FieldByName("IDPESSOA").IsNull() ? 0 : q.FieldByName("IDPESSOA").AsInteger();
  return u;
}

int RetornaCodigoCidade(db::Connection& connection, db::Transaction* transaction, const std::string& cidade,
                        const std::string& uf, const std::string& ibge)
{
  db::Query q(connection, transaction);
  if (!Trim(ibge).empty()) {
    q.SQL("SELECT FIRST 1 C.CODIGO FROM CIDADE C WHERE C.IBGE = :IBGE ORDER BY C.CODIGO");
    q.ParamByName("IBGE").AsString(Trim(ibge));
    q.Open();
    if (!q.Eof()) return q.Fields(0).AsInteger();
    q.Close();
  }
  const std::string nome = UpperCase(TiraAcentos(Trim(cidade)));
  if (nome.empty()) return 0;
  q.SQL("SELECT C.CODIGO, C.CIDADE FROM CIDADE C WHERE C.ESTADO = :UF ORDER BY C.CODIGO");
  q.ParamByName("UF").AsString(UpperCase(Trim(uf)));
  for (q.Open(); !q.Eof(); q.Next())
    if (UpperCase(TiraAcentos(q.Fields(1).AsString())).rfind(nome, 0) == 0) return q.Fields(0).AsInteger();
  return 0;
}

void ValidaIE(const std::string& inscricao, const std::string& uf)
{
  if (UpperCase(Trim(uf)) == "MS") return;
  const std::string texto = UpperCase(Trim(inscricao)) == "ISENTO" ? std::string("ISENTO") : SomenteNumeros(inscricao);
  ValidaInscricaoEstadual(texto, UpperCase(Trim(uf)));
}

TfrmPessoasLogic::TfrmPessoasLogic(TdmConnection& dm, TdmCadastros& cadastros, IMensagem& mensagem,
                                   IRelatorioCadastro& relatorio, int usuario, int empresa, db::ClientDataSet* config,
                                   TREVuCEP* cep)
    : TfrmCadastroLogic(dm, mensagem, relatorio, usuario, empresa, DefinicaoPessoas()),
      Plano(dm.FDConnection1, "SELECT * FROM PESSOAPLANOVENDA P WHERE P.IDPESSOA = :PARAM", "PESSOAPLANOVENDA", {"ID"}),
      ListaClassificacao(dm.FDConnection1, "SELECT * FROM CLASSIFICACAO ORDER BY DESCRICAO"),
      ListaOperacao(dm.FDConnection1, "SELECT O.CODIGO, O.DESCRICAO, O.TIPO FROM OPERACOES O "
                                      "WHERE O.TIPO IN (2, 3, 12, 14, 15, 16) UNION ALL "
                                      "SELECT 0 AS CODIGO, 'NENHUMA' AS DESCRICAO, 0 AS TIPO FROM RDB$DATABASE ORDER BY 3"),
      ListaPreco(dm.FDConnection1, "SELECT * FROM LISTAPRECO ORDER BY ID"),
      ListaModelo(dm.FDConnection1, "SELECT M.CODIGO, M.MODELO || ' - ' || COALESCE(M.DESCRICAO, '') AS DESCRICAO "
                                    "FROM MODELO M WHERE M.ATIVO = 1 AND M.MODELO IN ('01', '02', '55', '65') "
                                    "ORDER BY M.MODELO"),
      ListaFidelidade(dm.FDConnection1, "SELECT * FROM FIDELIDADE"),
      ListaAgenteNocivo(dm.FDConnection1, "SELECT * FROM ES_AGENTENOCIVOS ORDER BY CODIGO"), m_cadastros(cadastros),
      m_config(config), m_cep(cep)
{
  Horas.fill("00:00:00");
}

int TfrmPessoasLogic::Config(const char* coluna) const
{
  return ConfigInteiro(m_config, coluna);
}

bool TfrmPessoasLogic::AbaVisivel(int pagina) const
{
  switch (pagina) {
  case 2: return cbCliente;
  case 4: return cbCliente && (m_novo || m_logado.MostraDadosFinanceiro);
  case 5:
  case 6: return cbFuncionario;
  default: return true;
  }
}

bool TfrmPessoasLogic::Juridica()
{
  if (!cdsCad.Active()) return false;
  return UpperCase(Trim(cdsCad.FieldByName("PESSOAFISICAJURIDICA").AsString())) == "J";
}

// --- The search panel --------------------------------------------------------------------------------

void TfrmPessoasLogic::AbreTela()
{
  TfrmCadastroLogic::AbreTela();
  try {
    m_logado = LeUsuarioPessoas(m_dm.FDConnection1, &m_dm.FDTransaction1, m_usuario);
  } catch (const std::exception&) {
    m_logado = {};
  }
  rgPessoas = FiltroDoTipoPessoa(TipoBuscaPessoa);
  rgTipoBusca = Config("CLI_BUSCAAVANCADA") == 1 ? 1 : 0;
  cbCliente = true;
  cbFornecedor = cbFuncionario = false;
  dtNascimento.reset();
  DataUltimaCompra.reset();
  try {
    m_cadastros.PlanoVenda.Abre();
    m_cadastros.Vendedor.Abre();
    ListaClassificacao.Abre();
  } catch (const std::exception&) {
    MostraMensagem(eMSG::ERR_OTHER, msgcadastro::Solicitacao);
  }
}

void TfrmPessoasLogic::ParametrosPesquisa(db::Query& q, const std::string& texto)
{
  const size_t n = Utf8ToCodePoints(texto).size();
  std::string sql = rgTipo == 6 ? "SELECT P.*, C.CIDADE AS CIDADE_1, C.ESTADO, PP.NOME AS NOMEVENDEDOR "
                                : "SELECT P.*, C.CIDADE AS CIDADE_1, C.ESTADO ";
  sql += "FROM PESSOAS P INNER JOIN CIDADE C ON P.CIDADE = C.CODIGO ";
  int codigo = 0;
  const bool porCodigo = rgTipo == 2;
  if (porCodigo) codigo = InteiroDe(texto);
  switch (rgTipo) {
  case 0:
    // Past 15 characters the text is a name: the casts of every row's code, document and phone are
    // left out.
    if (n >= 16) {
      sql += "WHERE ((P.NOME LIKE :PARAM) OR (P.APELIDO LIKE :PARAM))";
    } else {
      sql += "WHERE ((CAST(P.CODIGO AS VARCHAR(255)) LIKE :PARAM) OR (CAST(P.NOME AS VARCHAR(255)) LIKE :PARAM) OR "
             "(CAST(P.APELIDO AS VARCHAR(255)) LIKE :PARAM) OR (CAST(P.CPFCNPJ AS VARCHAR(255)) LIKE :PARAM)";
      if (n >= 5) sql += " OR (CAST(P.FONE01 AS VARCHAR(255)) LIKE :PARAM)";
      sql += ")";
    }
    break;
  case 1: sql += "WHERE P.NOME LIKE :PARAM"; break;
  case 2: sql += codigo != 0 ? "WHERE P.CODIGO = CAST(:PARAM AS INTEGER)" : "WHERE P.CODIGO >= CAST(:PARAM AS INTEGER)"; break;
  case 3: sql += "WHERE P.CPFCNPJ LIKE :PARAM"; break;
  case 4: sql += "WHERE P.RGIE LIKE :PARAM"; break;
  case 5: sql += "WHERE C.CIDADE LIKE :PARAM"; break;
  default:
    sql += "LEFT JOIN PESSOAS PP ON P.IDVENDEDOR = PP.CODIGO WHERE ((PP.NOME LIKE :PARAM) OR (PP.APELIDO LIKE :PARAM))";
    break;
  }
  sql += " AND P.ATIVO = :ATIVO";
  const bool semCPFNota = Config("PESSOA_CPFNOTA") == 0;
  switch (rgPessoas) {
  case 1: sql += std::string(" AND P.CLIENTE = 1") + (semCPFNota ? " AND P.CPFNOTA = 0" : ""); break;
  case 2: sql += " AND P.FORNECEDOR = 1 AND P.CPFNOTA = 0"; break;
  case 3: sql += " AND P.FUNCIONARIO = 1 AND P.CPFNOTA = 0"; break;
  case 4: sql += " AND P.TRANSPORTADOR = 1 AND P.CPFNOTA = 0"; break;
  case 5: sql += " AND P.VENDEDOR = 1 AND P.CPFNOTA = 0"; break;
  case 6: sql += " AND P.CPFNOTA = 1"; break;
  case 7: sql += " AND P.REPRESENTANTE = 1 AND P.CPFNOTA = 0"; break;
  case 8: sql += " AND P.OPERADORACARTAO = 1"; break;
  default:
    if (semCPFNota) sql += " AND P.CPFNOTA = 0";
    break;
  }
  std::vector<std::pair<std::string, Variant>> extras;
  if (!Classificacao.IsNull()) {
    sql += " AND P.CLASSIFICACAO = :CLASSIFICACAO";
    extras.emplace_back("CLASSIFICACAO", Variant(Classificacao.AsInteger()));
  }
  if (!Vendedor.IsNull()) {
    sql += " AND P.IDVENDEDOR = :VENDEDOR";
    extras.emplace_back("VENDEDOR", Variant(Vendedor.AsInteger()));
  }
  const bool detalhada = rgTipoBusca == 1;
  if (detalhada && !Trim(edEndereco1).empty()) {
    sql += " AND P.ENDERECO LIKE :ENDERECO";
    extras.emplace_back("ENDERECO", Variant("%" + edEndereco1 + "%"));
  }
  if (detalhada && !Trim(edBairro1).empty()) {
    sql += " AND P.BAIRRO LIKE :BAIRRO";
    extras.emplace_back("BAIRRO", Variant("%" + edBairro1 + "%"));
  }
  if (detalhada && !SomenteNumeros(edTel1).empty()) {
    sql += " AND P.FONE01 LIKE :FONE";
    extras.emplace_back("FONE", Variant("%" + SomenteNumeros(edTel1) + "%"));
  }
  if (NFOuDAVAberto && m_logado.MostraApenasMeusClientes) {
    sql += " AND P.IDVENDEDOR = :MEUSCLIENTES";
    extras.emplace_back("MEUSCLIENTES", Variant(m_logado.IDPessoa));
  }
  if (detalhada && DataUltimaCompra) {
    sql += " AND CAST(P.ULTIMACOMPRA AS DATE) = :ULTIMACOMPRA";
    extras.emplace_back("ULTIMACOMPRA", Variant::Date(*DataUltimaCompra));
  }
  sql += Config("PESSOA_ORDERDESC") == 1 ? " ORDER BY P.CODIGO DESC" : " ORDER BY P.CODIGO ASC";
  if (const int limite = Config("PESSOA_QUANTIDADE_PESQUISA"); limite > 0) sql += " ROWS 1 TO " + std::to_string(limite);
  q.SQL(sql);
  if (porCodigo) q.ParamByName("PARAM").AsInteger(codigo);
  else q.ParamByName("PARAM").AsString("%" + texto + "%");
  for (auto& [nome, valor] : extras) q.ParamByName(nome).Value(valor);
}

void TfrmPessoasLogic::AposPesquisa()
{
  if (Config("PESSOA_ORDERDESC") == 0 && !OrdemLista.empty() && cdsPesquisa.FindField(OrdemLista)) {
    try {
      cdsPesquisa.SetIndexFieldNames(OrdemLista);
    } catch (const std::exception&) {
      // An order the list cannot take leaves the statement's.
    }
  }
  if (IDPessoa > 0) {
    cdsPesquisa.Locate("CODIGO", {Variant(IDPessoa)});
    IDPessoa = 0;
  }
}

std::vector<std::string> TfrmPessoasLogic::Detalhes() const
{
  if (!cdsPesquisa.Active() || cdsPesquisa.IsEmpty()) return {};
  const int r = cdsPesquisa.RecNo();
  auto v = [&](const char* c) { return TextoDe(cdsPesquisa.ValueAt(r, c)); };
  std::string ultima;
  if (!cdsPesquisa.ValueAt(r, "ULTIMACOMPRA").IsNull())
    ultima = DateToStr(cdsPesquisa.ValueAt(r, "ULTIMACOMPRA").AsDateTime());
  std::string valor;
  if (!cdsPesquisa.ValueAt(r, "VALORULTIMACOMPRA").IsNull())
    valor = FormatCurr("#,##0.00", cdsPesquisa.ValueAt(r, "VALORULTIMACOMPRA").AsCurrency());
  return {"Observação: " + v("RESTRICAOMOTIVO"), "", "Ultima Compra......: " + ultima,
          "Documento..........: " + v("DOCUMENTO"), "Valor Ultima Compra: " + valor};
}

bool TfrmPessoasLogic::PermiteAlterar(const Variant& chave)
{
  const int codigo = chave.AsInteger();
  const std::string apelido = TextoDe(cdsPesquisa.ValueAt(cdsPesquisa.RecNo(), "APELIDO"));
  if (codigo == kPessoaDiversos) {
    MostraMensagem(eMSG::MSG_WAR, msgpessoas::Diversos);
    return false;
  }
  if (UpperCase(Trim(apelido)) == "ADMIN") {
    MostraMensagem(eMSG::MSG_WAR, msgpessoas::Admin);
    return false;
  }
  if (codigo == 2) {
    MostraMensagem(eMSG::ERR_OTHER, msgpessoas::Reservado);
    return false;
  }
  return true;
}

bool TfrmPessoasLogic::PermiteAtivaDesativa(int estado, const Variant& chave)
{
  if (!VerificaPermissaoEspecial || !VerificaPermissaoEspecial(73)) return false;
  return estado == 1 || chave.IsNull() || PessoaDesativavel(chave.AsInteger());
}

bool TfrmPessoasLogic::Seleciona()
{
  if (!ModoSelecao() || !cdsPesquisa.Active() || cdsPesquisa.IsEmpty()) return false;
  TSelecaoPessoa s = SelecaoPessoa(TipoRetorno, TipoBuscaPessoa, cdsPesquisa);
  if (OnSeleciona) OnSeleciona(s);
  return true;
}

// --- The editor ----------------------------------------------------------------------------------------

void TfrmPessoasLogic::Volta()
{
  TfrmCadastroLogic::Volta();
  try {
    ListaClassificacao.Abre();
    m_cadastros.Vendedor.Abre();
  } catch (const std::exception&) {
    MostraMensagem(eMSG::ERR_OTHER, msgcadastro::Solicitacao);
  }
}

void TfrmPessoasLogic::AntesNovo()
{
  m_cadastros.Vendedor.Abre();
  ListaAgenteNocivo.Abre();
  ListaClassificacao.Abre();
  ListaPreco.Abre();
  ListaFidelidade.Abre();
  ListaOperacao.Abre();
  ListaModelo.Abre();
}

void TfrmPessoasLogic::Padroes()
{
  m_novo = true;
  auto set = [this](const char* campo, Variant v) { cdsCad.FieldByName(campo).SetValue(v); };
  set("PESSOAFISICAJURIDICA", Config("PESSOA_FISICAJURIDICA") == 1 ? "J" : "F");
  const int icms = Config("PESSOA_CONTRIBUINTEICMS");
  ICMS = icms == 0 ? TContribuinteICMS::Sim : icms == 2 ? TContribuinteICMS::Isento : TContribuinteICMS::Nao;
  dbrgContribuinteClick(ICMS);
  set("CONTRIBUINTEIPI", Config("PESSOA_CONTRIBUINTEIPI") == 0 ? 1 : 0);
  // The sex the company chose for new people; none chosen (or an unknown choice) leaves it to the user.
  db::TClientField* escolhido =
      m_config && m_config->Active() && !m_config->IsEmpty() ? m_config->FindField("PESSOA_SEXO") : nullptr;
  const int sexo = escolhido == nullptr || escolhido->IsNull() ? -1 : escolhido->AsInteger();
  set("SEXO", sexo == 0 ? Variant("M") : sexo == 1 ? Variant("F") : sexo == 2 ? Variant("O") : Variant());
  // The final-consumer choice starts on "Sim" whatever the company's default, with the estimated tax.
  set("CONSUMIDORFINAL", 1);
  // A user without the financial data sees the person blocked for sales, and it is stored so.
  set("BLOQUEARVENDA", m_logado.MostraDadosFinanceiro ? 0 : 1);
  for (const char* c : {"COMISSAO", "COMISSAOAVISTA", "COMISSAOAPRAZO", "LIMITECREDITO", "PARCELAMAXIMA", "DESC_AVISTA",
                        "DESC_APRAZO", "DESC_ADEBITO", "DESC_ACREDITO", "DESC_ACC"})
    set(c, Currency(0));
  set("PAGACOMISSAO", 1);
  for (const char* c : {"FUNCIONARIO", "REPRESENTANTE", "MOTORISTA", "ATACADO", "TRANSPORTADOR", "OPERADORACARTAO",
                        "TPENTEGOV", "COMISSAOTOTALNAVENDA", "OPSERVICO", "CONSULTOR", "ENTREGAPECAS", "VENDEDOR",
                        "SINCRONIZADO", "CPFNOTA", "NAOCONCATENADESCRIPROD", "IDFIADOR", "IDREPRESENTANTE", "IDROTAS",
                        "OBSDAV", "OBSNF", "TOTALHORASMENSAIS"})
    set(c, 0);
  set("MOSTRAIMPOSTOIBPT", 1);
  set("MOSTRAAPAENASMINHASVENDAS", 1);
  set("ESTADOCIVIL", "S");
  set("OBSERVACAONAVENDA", "");
  set("USAFIDELIDADE", 1);
  set("BLOQUEIALIMITE", Config("FIN_PADRABLOQUEIALIMITE"));
  set("BLOQUEIALIMITESENHA", Config("FIN_PADRAOLIMITESENHA"));
  set("MSGLIMITE", Config("FIN_PADRAOMSGLIMITE"));
  set("BLOQUEIADEBITO", Config("FIN_PADRAOBLOQUEIODEBITO"));
  set("BLOQUEIADEBITOSENHA", Config("FIN_PADRADEBITOSENHA"));
  set("MSGDEBITO", Config("FIN_PADRAMSGDEBITO"));
  set("DIASAPOSVENCIDO", Config("FIN_DIASBLOQUEIO"));
  set("USABARRAS", Config("CLI_PADRAOIMPORTABARRAS"));
  set("IMPORTAPRODDESCRICAO", Config("CLI_PADRAOIMPORTADESCRICAO"));
  set("MOSTRAULTIMAVENDA", Config("PESSOA_MOSTRAULTIMAVENDA"));
  dblcFidelidade = Config("FID_FIDELIDADEPADRAO") > 0 ? Variant(Config("FID_FIDELIDADEPADRAO")) : Variant();
  rgRegime = 0;
  Horas.fill("00:00:00");
  IDPessoa = 0;
  cbCliente = true;
  cbFornecedor = cbFuncionario = false;
  edCodFiador = edCodRepresentante = "0";
  edCidade.clear();
  edCodCategoria.clear();
  edNomeCategoria.clear();
  edCodSupervisor.clear();
  edDescricao.clear();
  varPathFOTOSTR.clear();
  varOrigemFOTOSTR.clear();
  cbModelo = Variant();
  dblcClassificacao = dblcVendedor = cbPlanoVendaDLP = Variant();
  edDiaCobDPL = "0";
  edValorCobDPL = "0,00";
  dblcListaPreco = ListaPreco.cds.IsEmpty() ? Variant() : ListaPreco.cds.ValueAt(1, "ID");
  dblcOperacao = Variant(0);
  dblcAgenteNocivo = ListaAgenteNocivo.cds.IsEmpty() ? Variant() : ListaAgenteNocivo.cds.ValueAt(1, "CODIGO");
  // No birth date until one is typed.
  dtNascimento.reset();
  // A new person starts with empty lists: nothing of the last person opened is kept.
  Plano.Abre(Variant(-1));
  m_cadastros.Bonus.Abre(Variant(-1));
  if (Config("CLI_PRECADASTRO") == 1) {
    db::ClientDataSet empresa;
    Consulta(empresa, "SELECT C.CODIGO AS IDCIDADE, C.CIDADE AS NOMECIDADE, E.CEP FROM EMPRESA E "
                      "INNER JOIN CIDADE C ON E.CIDADE = C.CODIGO WHERE E.CODIGO = :E",
             {Variant(m_empresa)});
    set("NUMERORUA", "SN");
    set("ENDERECO", "RUA");
    set("BAIRRO", "CENTRO");
    set("CPFCNPJ", "00000000000");
    if (!empresa.IsEmpty()) {
      set("CIDADE", empresa.FieldByName("IDCIDADE").Value());
      set("CEP", SomenteNumeros(empresa.FieldByName("CEP").AsString()));
      edCidade = empresa.FieldByName("NOMECIDADE").AsString();
    }
  }
}

void TfrmPessoasLogic::dbrgContribuinteClick(TContribuinteICMS escolha)
{
  ICMS = escolha;
  if (!cdsCad.Active() || cdsCad.State() == db::TDataSetState::dsBrowse) return;
  const int codigo = escolha == TContribuinteICMS::Sim ? 1 : escolha == TContribuinteICMS::Isento ? 2 : 0;
  cdsCad.FieldByName("CONTRIBUINTEICMS").AsInteger(codigo);
  cdsCad.FieldByName("ISENTO").AsInteger(IsentoDoContribuinte(codigo));
}

void TfrmPessoasLogic::AposAltera()
{
  m_novo = false;
  auto f = [this](const char* c) -> db::TClientField& { return cdsCad.FieldByName(c); };
  auto um = [&](const char* c) { return !f(c).IsNull() && f(c).AsInteger() == 1; };
  cbCliente = um("CLIENTE");
  cbFornecedor = um("FORNECEDOR");
  cbFuncionario = um("FUNCIONARIO");
  if (!m_logado.MostraDadosFinanceiro) f("BLOQUEARVENDA").AsInteger(1);
  // A phone of zeros is the placeholder of a consumer identified without one: no phone, shown empty.
  const std::string fone = Trim(TextoDe(f("FONE01").Value()));
  if (!fone.empty() && fone.find_first_not_of('0') == std::string::npos) f("FONE01").SetValue(Variant());
  f("PESSOAFISICAJURIDICA").AsString(Trim(f("CPFCNPJ").AsString()).size() == 14 ? "J" : "F");
  AntesNovo();
  dblcVendedor = f("IDVENDEDOR").Value();
  dblcListaPreco = f("IDLISTAPRECO").Value();
  const int isento = f("ISENTO").IsNull() ? 0 : f("ISENTO").AsInteger();
  const int contribuinte = f("CONTRIBUINTEICMS").IsNull() ? 0 : f("CONTRIBUINTEICMS").AsInteger();
  ICMS = isento >= 1 ? TContribuinteICMS::Isento : contribuinte == 1 ? TContribuinteICMS::Sim : TContribuinteICMS::Nao;
  dblcAgenteNocivo = f("ES_AGENTENOCIVO").Value();
  edCodCategoria = TextoDe(f("ES_TIPOTRABALHADOR").Value());
  edNomeCategoria.clear();
  if (!edCodCategoria.empty()) {
    db::ClientDataSet cat;
    Consulta(cat, "SELECT * FROM ES_CATEGORIATRABALHADOR B WHERE B.CODIGO = :PARAM", {Variant(InteiroDe(edCodCategoria))});
    if (!cat.IsEmpty()) edNomeCategoria = cat.FieldByName("DESCRICAO").AsString();
  }
  edCodFiador = std::to_string(f("IDFIADOR").IsNull() ? 0 : f("IDFIADOR").AsInteger());
  edCodRepresentante = std::to_string(f("IDREPRESENTANTE").IsNull() ? 0 : f("IDREPRESENTANTE").AsInteger());
  edCodSupervisor = f("IDSUPERVISOR").IsNull() ? std::string() : std::to_string(f("IDSUPERVISOR").AsInteger());
  dtNascimento.reset();
  if (!f("DATANASCIMENTO").IsNull()) dtNascimento = f("DATANASCIMENTO").AsDateTime();
  for (size_t i = 0; i < Horas.size(); ++i) {
    const db::TClientField& h = f(("HORA" + std::to_string(i + 1)).c_str());
    Horas[i] = h.IsNull() ? "00:00:00" : TimeToStr(h.AsDateTime());
  }
  rgRegime = f("REGIMETRIBUTARIO").IsNull() ? 0 : f("REGIMETRIBUTARIO").AsInteger();
  edCidade.clear();
  UFPessoa.clear();
  db::ClientDataSet cidade;
  Consulta(cidade, "SELECT * FROM CIDADE WHERE CODIGO = :CODIGO", {ChaveOuNula(f("CIDADE").Value())});
  if (!cidade.IsEmpty()) {
    edCidade = cidade.FieldByName("CIDADE").AsString();
    UFPessoa = cidade.FieldByName("ESTADO").AsString();
  }
  IDPessoa = cdsCad.FieldByName("CODIGO").AsInteger();
  edDescricao.clear();
  if (!f("TRIBUTACAO").IsNull() && f("TRIBUTACAO").AsInteger() != 0) {
    db::ClientDataSet regra;
    Consulta(regra, "SELECT * FROM TRIBUTACAO WHERE CODIGO = :CODIGO", {f("TRIBUTACAO").Value()});
    if (!regra.IsEmpty())
      edDescricao = Trim(regra.FieldByName("CST").AsString()) + " - " + regra.FieldByName("DESCRICAO").AsString();
  }
  Plano.Abre(Variant(IDPessoa));
  m_cadastros.Bonus.Abre(Variant(IDPessoa));
  dblcClassificacao = f("CLASSIFICACAO").Value();
  dblcOperacao = f("OPERACAOPADRAO").Value();
  cbModelo = f("IDMODELO").Value();
  dblcFidelidade = f("IDFIDELIDADE").Value();
  edDiaCobDPL = std::to_string(f("DIACOBRANCA").IsNull() ? 0 : f("DIACOBRANCA").AsInteger());
  edValorCobDPL = FormatCurr("#,##0.00", f("VALORCOBRANCA").IsNull() ? Currency(0) : f("VALORCOBRANCA").AsCurrency());
  cbPlanoVendaDLP = f("IDPLANOVENDACOBRANCA").Value();
  varPathFOTOSTR = varOrigemFOTOSTR = TextoDe(f("FOTO").Value());
}

std::string TfrmPessoasLogic::NomeFiador(const std::string& codigo)
{
  db::ClientDataSet p;
  Consulta(p, "SELECT P.CODIGO, P.NOME FROM PESSOAS P WHERE P.CODIGO = :IDPESSOA", {Variant(InteiroDe(codigo))});
  return p.IsEmpty() ? std::string() : p.FieldByName("NOME").AsString();
}

std::string TfrmPessoasLogic::NomeSupervisor(const std::string& codigo)
{
  if (Trim(codigo) == "0") return msgpessoas::Supervisor;
  db::ClientDataSet p;
  Consulta(p, "SELECT P.CODIGO, P.APELIDO FROM PESSOAS P WHERE P.FUNCIONARIO = 1 AND P.CODIGO = :IDPESSOA",
           {Variant(InteiroDe(codigo))});
  return p.IsEmpty() ? std::string() : p.FieldByName("APELIDO").AsString();
}

bool TfrmPessoasLogic::AdicionaPlano(const Variant& plano, const std::string& descricao)
{
  if (plano.IsNull() || !cdsPlano.Active()) return false;
  if (cdsPlano.Locate("IDPLANO", {Variant(plano.AsInteger())})) return false;
  cdsPlano.Append();
  cdsPlano.FieldByName("IDPLANO").AsInteger(plano.AsInteger());
  cdsPlano.FieldByName("DESCRICAO").AsString(descricao);
  cdsPlano.Post();
  return true;
}

bool TfrmPessoasLogic::AdicionaBonus(const Currency& inicial, const Currency& final, const Currency& percentual)
{
  db::ClientDataSet& b = m_cadastros.cdsBonus;
  if (!b.Active() || !(inicial > Currency(0)) || !(final > Currency(0)) || !(percentual > Currency(0))) return false;
  b.Append();
  b.FieldByName("VALORINICIAL").AsCurrency(inicial);
  b.FieldByName("VALORFINAL").AsCurrency(final);
  b.FieldByName("PERCENTUAL").AsCurrency(percentual);
  b.Post();
  return true;
}

// --- Lookups and photo -----------------------------------------------------------------------------------

void TfrmPessoasLogic::BuscarCEP()
{
  if (!m_cep || !cdsCad.Active()) return;
  try {
    m_cep->BuscarPorCEP(cdsCad.FieldByName("CEP").AsString());
  } catch (const std::exception& e) {
    // The service's refusal or silence is said: a CEP that filled nothing is not left unexplained.
    MostraMensagem(eMSG::ERR_OTHER, e.what());
    return;
  }
  TREVuCEPEnderecos& lista = m_cep->Enderecos();
  for (int i = 0; i < lista.Count(); ++i) {
    const TREVuCEPEndereco& e = lista.Objects(i);
    if (Trim(e.IBGE_Municipio).empty()) {
      MostraMensagem(eMSG::INF_OTHER, msgpessoas::SemEnderecoCEP);
      continue;
    }
    // In capitals, as the register's edits take names and addresses.
    cdsCad.FieldByName("ENDERECO").AsString(AnsiUpperCase(Trim(Trim(e.Tipo_Logradouro) + " " + Trim(e.Logradouro))));
    cdsCad.FieldByName("COMPLEMENTO").AsString(AnsiUpperCase(Trim(e.Complemento)));
    const int cidade = RetornaCodigoCidade(m_dm.FDConnection1, &m_dm.FDTransaction1, e.Municipio, e.UF, e.IBGE_Municipio);
    if (cidade > 0) {
      cdsCad.FieldByName("CIDADE").AsInteger(cidade);
      db::ClientDataSet c;
      Consulta(c, "SELECT CIDADE FROM CIDADE WHERE CODIGO = :C", {Variant(cidade)});
      edCidade = c.IsEmpty() ? e.Municipio : c.FieldByName("CIDADE").AsString();
    }
    cdsCad.FieldByName("BAIRRO").AsString(AnsiUpperCase(Trim(e.Bairro)));
  }
}

void TfrmPessoasLogic::BaixarReceita(const std::function<void()>& consulta)
{
  if (!m_novo && m_mensagem.MostraMensagem(eMSG::CONF_OTHER, "Deseja atualizar o cadastro através das informações da "
                                                              "Receita Federal?") != MsgSim)
    return;
  std::vector<TCadPessoasReceitaFederal>& lista = ListaCadPessoasReceitaFederal();
  lista.clear();
  if (!Juridica()) return;
  try {
    consulta();
    if (lista.empty()) return;
    const TCadPessoasReceitaFederal r = lista.front();
    auto set = [this](const char* c, const std::string& v) { cdsCad.FieldByName(c).AsString(v); };
    set("CPFCNPJ", SomenteNumeros(r.CPFCNPJ));
    set("NOME", r.RazaoSocial);
    set("APELIDO", r.Fantasia);
    set("ENDERECO", r.Endereco);
    set("NUMERORUA", r.Numero);
    set("COMPLEMENTO", r.Complemento);
    set("BAIRRO", r.Bairro);
    set("CEP", SomenteNumeros(r.Cep));
    set("EMAIL", r.Email);
    set("FONE01", SomenteNumeros(r.Telefone));
    dtNascimento = StrToDate(r.Abertura);
    if (m_cep && SomenteNumeros(r.Cep).size() == 8) {
      m_cep->BuscarPorCEP(SomenteNumeros(r.Cep));
      for (int i = 0; i < m_cep->Enderecos().Count(); ++i) {
        const TREVuCEPEndereco& e = m_cep->Enderecos().Objects(i);
        const int cidade = RetornaCodigoCidade(m_dm.FDConnection1, &m_dm.FDTransaction1, e.Municipio, e.UF, e.IBGE_Municipio);
        if (cidade <= 0) continue;
        cdsCad.FieldByName("CIDADE").AsInteger(cidade);
        edCidade = e.Municipio;
      }
    }
  } catch (const std::exception& e) {
    MostraMensagem(eMSG::ERR_OTHER, e.what());
  }
}

void TfrmPessoasLogic::PesquisaTributacao(const std::string& texto)
{
  try {
    Consulta(cdsTributacao, "SELECT * FROM TRIBUTACAO WHERE DESCRICAO LIKE :PARAM ORDER BY DESCRICAO",
             {Variant("%" + texto + "%")});
  } catch (const std::exception&) {
    MostraMensagem(eMSG::ERR_OTHER, msgcadastro::Erro);
  }
}

void TfrmPessoasLogic::ConfirmaTributacao()
{
  if (!cdsTributacao.Active() || cdsTributacao.IsEmpty() || !cdsCad.Active()) return;
  try {
    cdsCad.FieldByName("TRIBUTACAO").SetValue(cdsTributacao.FieldByName("CODIGO").Value());
    edDescricao = Trim(cdsTributacao.FieldByName("CST").AsString()) + " - " + cdsTributacao.FieldByName("DESCRICAO").AsString();
  } catch (const std::exception&) {
    MostraMensagem(eMSG::ERR_OTHER, msgcadastro::Erro);
  }
}

void TfrmPessoasLogic::EscolheFoto(const std::string& arquivo)
{
  const std::string extensao = fs::path(arquivo).extension().string();
  varPathFOTOSTR = m_novo ? PastaFotos : PastaFotos + std::to_string(IDPessoa) + extensao;
  varOrigemFOTOSTR = arquivo;
}

void TfrmPessoasLogic::RemoveFoto()
{
  if (cdsCad.Active() && cdsCad.State() != db::TDataSetState::dsBrowse) cdsCad.FieldByName("FOTO").AsString("");
  varPathFOTOSTR.clear();
  varOrigemFOTOSTR.clear();
}

// --- Validation and store ----------------------------------------------------------------------------------

std::optional<TFalhaValidacao> TfrmPessoasLogic::Checa()
{
  auto texto = [this](const char* c) { return Trim(TextoDe(cdsCad.FieldByName(c).Value())); };
  bool seguir = false;  // a check that let the others run failed
  if (cdsCad.FieldByName("CIDADE").IsNull()) return Para(msgpessoas::Cidade, eMSG::INF_OTHER, "edCidade");
  UFPessoa.clear();
  db::ClientDataSet cidade;
  Consulta(cidade, "SELECT * FROM CIDADE WHERE CODIGO = :CODIGO", {cdsCad.FieldByName("CIDADE").Value()});
  if (!cidade.IsEmpty()) UFPessoa = Trim(cidade.FieldByName("ESTADO").AsString());
  if (ICMS == TContribuinteICMS::Sim) {
    try {
      ValidaIE(texto("RGIE"), UFPessoa);
    } catch (const std::exception& e) {
      return Para(std::string("Ocorreu o seguinte erro: ") + e.what(), eMSG::INF_OTHER, "dbedRG");
    }
  }
  if (UFPessoa == "EX" && texto("RGIE").empty()) return Para(msgpessoas::Exterior, eMSG::MSG_WAR, "dbedRG");
  if (Config("CLI_UTILIZA_FOTO_OBRIGA") == 1 && Config("CLI_UTILIZA_FOTO") == 1 && varPathFOTOSTR.empty()) {
    MostraMensagem(eMSG::MSG_WAR, msgpessoas::Foto);
    seguir = true;
  }
  if (m_novo && Config("G_PERMITEMESMONOME") == 0 && !texto("NOME").empty()) {
    db::ClientDataSet mesmo;
    Consulta(mesmo, "SELECT P.NOME, P.CPFCNPJ FROM PESSOAS P WHERE P.NOME = :NOME", {Variant(texto("NOME"))});
    if (!mesmo.IsEmpty()) {
      MostraMensagem(eMSG::MSG_WAR, "O NOME : " + mesmo.FieldByName("NOME").AsString() +
                                        " já está cadastrado no sistema, e sua configuração não permite nomes iguais?");
      seguir = true;
    }
  }
  if (texto("NOME").empty()) return Para(msgpessoas::Nome, eMSG::INF_OTHER, "dbedNome");
  const std::string cep = texto("CEP");
  if (cep.size() != 8 || SomenteNumeros(cep) != cep) return Para(msgpessoas::CEP, eMSG::INF_OTHER, "dbedCEP");
  if (!cdsCad.FieldByName("CONSUMIDORFINAL").IsNull() && cdsCad.FieldByName("CONSUMIDORFINAL").AsInteger() == 1 &&
      (cdsCad.FieldByName("MOSTRAIMPOSTOIBPT").IsNull() || cdsCad.FieldByName("MOSTRAIMPOSTOIBPT").AsInteger() != 1))
    MostraMensagem(eMSG::INF_OTHER, msgpessoas::ConsumidorIBPT);
  const std::string d = texto("CPFCNPJ");
  const bool juridica = Juridica();
  if (!juridica && d.size() > 11) return Para(msgpessoas::CPF, eMSG::ERR_OTHER, "dbedCPF");
  if (juridica && d.size() <= 11) return Para(msgpessoas::CNPJ, eMSG::ERR_OTHER, "dbedCPF");
  if (d.size() > 11) {
    if (d != "00000000000000" ? !ValidaCNPJ(d) : Config("PESSOA_OBRIGACNPJ") == 1)
      return Para(msgpessoas::CNPJ, eMSG::ERR_OTHER, "dbedCPF");
  } else if (d != "00000000000" ? !ValidaCPF(d) : Config("PESSOA_OBRIGACPF") == 1) {
    return Para(msgpessoas::CPF, eMSG::ERR_OTHER, "dbedCPF");
  }
  if (texto("ENDERECO").empty()) return Para(msgpessoas::Endereco, eMSG::INF_OTHER, "dbedEndereco");
  if (cdsCad.FieldByName("COMISSAO").IsNull()) cdsCad.FieldByName("COMISSAO").AsCurrency(Currency(0));
  if (texto("NUMERORUA").empty()) return Para(msgpessoas::Numero, eMSG::INF_OTHER, "dbedNumero");
  if (texto("BAIRRO").empty()) return Para(msgpessoas::Bairro, eMSG::INF_OTHER, "dbedBairro");
  if (m_novo && d != CPFCNPJVazio("F") && d != CPFCNPJVazio("J")) {
    // A document already stored is asked about (not the placeholder of a person without one);
    // declining keeps the person on screen, unstored.
    db::ClientDataSet mesmo;
    Consulta(mesmo, "SELECT P.CPFCNPJ FROM PESSOAS P WHERE P.CPFCNPJ = :CPFCNPJ", {Variant(SomenteNumeros(d))});
    if (!mesmo.IsEmpty() &&
        m_mensagem.MostraMensagem(eMSG::CONF_OTHER, "O CPF/CNPJ : " + mesmo.FieldByName("CPFCNPJ").AsString() +
                                                         " já está cadastrado no sistema. Deseja continuar a gravação ?") !=
            MsgSim)
      return Para({}, eMSG::INF_OTHER, "dbedCPF");
  }
  if (seguir) return Para({}, eMSG::INF_OTHER, {});
  return std::nullopt;
}

void TfrmPessoasLogic::AntesGrava()
{
  auto f = [this](const char* c) -> db::TClientField& { return cdsCad.FieldByName(c); };
  if (TextoDe(f("ESTADOCIVIL").Value()) == "S") {
    for (const char* c : {"CONJUGE", "CONJ_LOCALTRAB", "CONJ_PROFISSAO", "CONJ_CPF", "CONJ_RG", "CONJ_TEMPOTRABALHO"})
      f(c).AsString("");
    f("CONJ_SALARIO").AsCurrency(Currency(0));
    f("CONJ_NASCIMENTO").SetValue(Variant::Date(Date()));
  }
  for (const char* c : {"LIMITECREDITO", "PARCELAMAXIMA"})
    if (f(c).IsNull()) f(c).AsCurrency(Currency(0));
  if (Trim(TextoDe(f("APELIDO").Value())).empty()) f("APELIDO").AsString(TextoDe(f("NOME").Value()));
  f("IDFIDELIDADE").SetValue(dblcFidelidade.IsNull() ? Variant() : Variant(dblcFidelidade.AsInteger()));
  if (!dblcAgenteNocivo.IsNull()) f("ES_AGENTENOCIVO").AsInteger(dblcAgenteNocivo.AsInteger());
  f("ES_HORASTRABALHADAS").SetValue(f("TOTALHORASMENSAIS").Value());
  f("ES_TIPOTRABALHADOR").AsString(edCodCategoria);
  f("IDLISTAPRECO").SetValue(dblcListaPreco.IsNull() ? Variant() : Variant(dblcListaPreco.AsInteger()));
  if (!m_novo && (Trim(TextoDe(f("RGIE").Value())).empty() || Trim(TextoDe(f("RGIE").Value())) == "0")) f("RGIE").AsString("");
  f("IDVENDEDOR").SetValue(ChaveOuNula(dblcVendedor));
  f("CLIENTE").AsInteger(cbCliente ? 1 : 0);
  f("FORNECEDOR").AsInteger(cbFornecedor ? 1 : 0);
  f("FUNCIONARIO").AsInteger(cbFuncionario ? 1 : 0);
  f("DATANASCIMENTO").SetValue(dtNascimento ? Variant::Date(*dtNascimento) : Variant());
  // The classification as the screen shows it: removed is stored empty.
  f("CLASSIFICACAO").SetValue(dblcClassificacao.IsNull() ? Variant() : Variant(dblcClassificacao.AsInteger()));
  f("OPERACAOPADRAO").SetValue(ChaveOuNula(dblcOperacao));
  f("CPFCNPJ").AsString(SomenteNumeros(TextoDe(f("CPFCNPJ").Value())));
  f("RGIE").AsString(SomenteNumeros(TextoDe(f("RGIE").Value())));
  for (size_t i = 0; i < Horas.size(); ++i) {
    TDateTime t;
    f(("HORA" + std::to_string(i + 1)).c_str()).SetValue(Variant::Time(TryStrToTime(Horas[i], t) ? t : TDateTime()));
  }
  f("REGIMETRIBUTARIO").AsInteger(rgRegime);
  f("IDFIADOR").AsInteger(InteiroDe(edCodFiador));
  f("IDREPRESENTANTE").AsInteger(InteiroDe(edCodRepresentante));
  f("IDSUPERVISOR").AsInteger(InteiroDe(edCodSupervisor));
  f("IDMODELO").SetValue(cbModelo.IsNull() ? Variant() : Variant(cbModelo.AsInteger()));
  f("DIACOBRANCA").AsInteger(InteiroDe(edDiaCobDPL));
  f("VALORCOBRANCA").AsCurrency(TextoParaMoeda(edValorCobDPL));
  f("IDPLANOVENDACOBRANCA").SetValue(ChaveOuNula(cbPlanoVendaDLP));
  if (m_novo) f("ATIVO").AsInteger(1);
  NomePessoa = TextoDe(f("NOME").Value());
  // The photo's destination: a new person's file gets a number no file of the folder has yet.
  m_fotoNova.clear();
  if (m_novo) {
    if (!varOrigemFOTOSTR.empty()) {
      std::error_code ec;
      fs::create_directories(PastaFotos, ec);
      std::mt19937 aleatorio{std::random_device{}()};
      std::uniform_int_distribution<int> numero(0, 99999998);
      do {
        varPathFOTOSTR = PastaFotos + std::to_string(SorteiaNumeroFoto ? SorteiaNumeroFoto() : numero(aleatorio)) + ".png";
      } while (fs::exists(varPathFOTOSTR));
      m_fotoNova = varOrigemFOTOSTR;
    }
    f("FOTO").AsString(varOrigemFOTOSTR.empty() ? std::string() : varPathFOTOSTR);
  } else {
    f("FOTO").AsString(varPathFOTOSTR);
    if (varOrigemFOTOSTR != varPathFOTOSTR && !varPathFOTOSTR.empty()) m_fotoNova = varOrigemFOTOSTR;
  }
}

void TfrmPessoasLogic::Aplica()
{
  // The person, its plans and its bonus ranges are one store: all of it, or nothing.
  db::ClientDataSet& bonus = m_cadastros.cdsBonus;
  const Variant codigoCarregado = cdsCad.FieldByName("CODIGO").Value();
  try {
    db::TTransactionScope t(m_dm.FDConnection1);
    if (m_novo) {
      db::Query gen(m_dm.FDConnection1, &t.GetTransaction());
      gen.SQL("SELECT GEN_ID(GEN_PESSOAS_ID, 1) FROM RDB$DATABASE");
      gen.Open();
      cdsCad.FieldByName("CODIGO").AsInteger(gen.Fields(0).AsInteger());
    }
    cdsCad.Post();
    const int codigo = cdsCad.FieldByName("CODIGO").AsInteger();
    cdsCad.ApplyUpdates(t, "PESSOAS", {"CODIGO"});
    for (db::ClientDataSet* lista : {&cdsPlano, &bonus}) {
      if (!lista->Active()) continue;
      for (lista->First(); !lista->Eof(); lista->Next()) {
        lista->Edit();
        lista->FieldByName("IDPESSOA").AsInteger(codigo);
        lista->Post();
      }
    }
    if (cdsPlano.Active()) cdsPlano.ApplyUpdates(t, "PESSOAPLANOVENDA", {"ID"});
    if (bonus.Active()) bonus.ApplyUpdates(t, "PESSOAMETA", {"ID"});
    t.Commit();
    cdsCad.MergeChangeLog();
    if (cdsPlano.Active()) cdsPlano.MergeChangeLog();
    if (bonus.Active()) bonus.MergeChangeLog();
    IDPessoa = codigo;
  } catch (...) {
    // Nothing was stored: a new person gives its drawn code back to the edit, as it was typed.
    if (m_novo && cdsCad.Active()) {
      try {
        if (cdsCad.State() == db::TDataSetState::dsBrowse) cdsCad.Edit();
        cdsCad.FieldByName("CODIGO").SetValue(codigoCarregado);
      } catch (const std::exception&) {
      }
    }
    throw;
  }
  m_dm.FDConnection1AfterCommit();
  CopiaFoto();
}

void TfrmPessoasLogic::CopiaFoto()
{
  if (m_fotoNova.empty()) return;
  const std::string origem = std::exchange(m_fotoNova, std::string());
  std::error_code ec;
  fs::create_directories(fs::path(varPathFOTOSTR).parent_path(), ec);
  // A new person's name was drawn free; an edited person's photo replaces its old file.
  if (!m_novo) fs::remove(varPathFOTOSTR, ec);
  fs::copy_file(origem, varPathFOTOSTR, fs::copy_options::skip_existing, ec);
  if (ec) MostraMensagem(eMSG::MSG_WAR, "Não foi possível copiar a foto: " + ec.message(), origem);
  varOrigemFOTOSTR = varPathFOTOSTR;
}

void TfrmPessoasLogic::imGravarClick()
{
  const bool novo = m_novo;
  FiltroAposGravar.clear();
  Grava();
  if (ValidaCampos != 1) return;
  const int codigo = IDPessoa;
  cdsCad.Cancel();
  AbreTela();
  if (codigo <= 0) return;
  IDPessoa = codigo;
  try {
    if (ReplicaCadastroBancos) ReplicaCadastroBancos(codigo, 0);
  } catch (const std::exception& e) {
    MostraMensagem(eMSG::MSG_WAR, msgpessoas::Sincronizar, e.what());
    return;
  }
  if (novo) FiltroAposGravar = std::exchange(NomePessoa, std::string());
}
