#include "registers/uEmpresaLogic.h"

#include "core/startup/uConfigSecret.h"
#include "core/startup/uConnection.h"
#include "core/routines/uFuncoes.h"

#include "platform/db/Transaction.h"
#include "platform/rtl/SysUtils.h"

#include <QImage>

#include <filesystem>

namespace fs = std::filesystem;

namespace {

TDefinicaoCadastro DefinicaoEmpresa()
{
  TDefinicaoCadastro d;
  d.Tabela = "EMPRESA";
  d.Chave = "CODIGO";
  d.Registro = 0;
  // A company whose city names no city is not listed (the list joins the cities).
  d.SqlPesquisa = "SELECT E.* FROM EMPRESA E INNER JOIN CIDADE C ON E.CIDADE = C.CODIGO "
                  "WHERE E.RAZAOSOCIAL STARTING WITH CAST(:PARAM AS VARCHAR(60)) ORDER BY E.CODIGO";
  d.SqlCadastro = "SELECT * FROM EMPRESA WHERE CODIGO = :PARAM";
  d.SqlDetalhe = "SELECT * FROM EMPRESA C WHERE C.CODIGO = :ID";
  d.NomeDataSet = "EMPRESA";
  d.RelatorioLista = "empresa";
  d.RelatorioDetalhe = "detalhe_empresa";
  d.TemValidacao = true;
  return d;
}

std::string Texto(const db::TClientField& f)
{
  return f.IsNull() ? std::string() : Trim(f.AsString());
}

// A share typed with a decimal comma; 0 when it is not a number.
Currency Cota(const std::string& texto)
{
  return StrToCurrDef(TiraPontos(Trim(texto)), Currency());
}

} // namespace

const std::vector<std::string>& ListaApuracaoIR()
{
  static const std::vector<std::string> l{"Simples", "Lucro Presumido", "Lucro Real"};
  return l;
}

TfrmEmpresaLogic::TfrmEmpresaLogic(TdmConnection& dm, IMensagem& mensagem, IRelatorioCadastro& relatorio, int usuario,
                                   int empresa)
    : TfrmCadastroLogic(dm, mensagem, relatorio, usuario, empresa, DefinicaoEmpresa()),
      fdqSocios(dm.FDConnection1, &dm.FDTransaction1)
{
  fdqSocios.SQL("SELECT * FROM EMPRESASOCIOS WHERE IDEMPRESA = :PARAM ORDER BY ID");
  SmtpFabricante = dm.configini ? dm.configini->ReadString("CONFIG", "SMTP_FABRICANTE", "smtp.morvanex.com.br")
                                : "smtp.morvanex.com.br";
  EmailFabricante = dm.configini ? dm.configini->ReadString("CONFIG", "EMAIL_FABRICANTE", "nfe@morvanex.com.br")
                                 : "nfe@morvanex.com.br";
}

void TfrmEmpresaLogic::RetemDireitos(TDireitosCadastro& direitos) const
{
  // Any user may add a company; none deletes one here.
  direitos.Incluir = true;
  direitos.Deletar = false;
  direitos.Outros = false;
}

void TfrmEmpresaLogic::ParametrosPesquisa(db::Query& q, const std::string& texto)
{
  q.ParamByName("PARAM").AsString(texto);
}

void TfrmEmpresaLogic::AbreListas()
{
  Consulta(cdsPlano, "SELECT * FROM TIPOPLANOCONTARFB O ORDER BY CHAR_LENGTH(O.CODIGO), O.CODIGO", {});
  Consulta(cdsTipoEmpresa, "SELECT * FROM ES_TIPOEMPRESA O ORDER BY O.CODIGO", {});
}

void TfrmEmpresaLogic::AbreTela()
{
  TfrmCadastroLogic::AbreTela();
  try {
    m_dm.AbreConexao();
    AbreListas();
  } catch (const std::exception& e) {
    MostraMensagem(eMSG::ERR_OTHER, msgcadastro::Solicitacao, e.what());
  }
}

void TfrmEmpresaLogic::AbreSocios(const Variant& empresa)
{
  cdsSocios.Close();
  fdqSocios.Close();
  fdqSocios.ParamByName("PARAM").Value(empresa);
  cdsSocios.Open(fdqSocios);
}

void TfrmEmpresaLogic::AntesNovo()
{
  AbreListas();
}

void TfrmEmpresaLogic::Padroes()
{
  IDEmpresa = 0;
  AbreSocios(Variant(-1));
  cdsCad.FieldByName("TIPOAPURACAOLUCRO").AsString("Lucro Presumido");
  cdsCad.FieldByName("CREDITOICMS").AsString("N");
  // The ticks start as the database's defaults.
  for (const auto& [campo, valor] : {std::pair{"EMAIL_SERVIDORMORVANEX", 0}, {"ES_SITUACAOPJ", 1}, {"ES_SITUACAOPF", 1},
                                     {"INDUSTRIA", 0}, {"ES_REGIMEELETRONICO", 0}, {"ES_DESONERACAO", 0},
                                     {"EMAIL_USASSL", 0}, {"EMAIL_USATSL", 0}})
    cdsCad.FieldByName(campo).AsInteger(valor);
  edCidade.clear();
  edSenhaEmail.clear();
  edSenhaTransmissao.clear();
  edSenhaInventario.clear();
  edCodPessoa.clear();
  edPessoa.clear();
  // A new company starts with the mail inputs open, whatever the company opened before left.
  EmailHabilitado = true;
}

std::string TfrmEmpresaLogic::Revela(const char* campo)
{
  const std::string guardada = Texto(cdsCad.FieldByName(campo));
  return guardada.empty() ? std::string() : m_dm.Secret().Reveal(guardada);
}

void TfrmEmpresaLogic::AposAltera()
{
  IDEmpresa = cdsCad.FieldByName("CODIGO").AsInteger();
  AbreListas();
  AbreSocios(Variant(IDEmpresa));
  const db::TClientField& regime = cdsCad.FieldByName("TRIBUTACAOFEDERAL");
  cbRegimeFederal = regime.IsNull() ? 0 : regime.AsInteger();
  Plano = Texto(cdsCad.FieldByName("TABELAPCRFB")).empty() ? Variant() : Variant(Texto(cdsCad.FieldByName("TABELAPCRFB")));
  TipoEmpresaES = cdsCad.FieldByName("ES_TIPOEMPRESA").Value();
  db::ClientDataSet cidade;
  Consulta(cidade, "SELECT * FROM CIDADE WHERE CODIGO = :CODIGO", {cdsCad.FieldByName("CIDADE").Value()});
  edCidade = cidade.IsEmpty() ? std::string() : Texto(cidade.FieldByName("CIDADE"));
  // Each opened company shows its own mail inputs: closed while it uses the maker's server.
  EmailHabilitado = cdsCad.FieldByName("EMAIL_SERVIDORMORVANEX").AsInteger() != 1;
  // A password an earlier version stored in plain reads as it is, and is encrypted by this store.
  edSenhaEmail = Revela("EMAIL_SENHA");
  edSenhaTransmissao = Revela("DRUG_SENHATRANSMISSAO");
  edSenhaInventario = Revela("DRUG_SENHAINVENTARIO");
}

std::optional<TFalhaValidacao> TfrmEmpresaLogic::Checa()
{
  struct TRegra {
    const char* Campo;
    const char* Mensagem;
    const char* Controle;
  };
  static const TRegra regras[] = {
      {"RAZAOSOCIAL", "O campo NOME é obrigatório!", "dbedRazao"},
      {"EMAIL", "O campo EMAIL é obrigatório!", "dbedEmail"},
      {"FONE", "O campo FONE 01 é obrigatório!", "dbedFone"},
      {"FANTASIA", "O campo APELIDO é obrigatório!", "dbedFantasia"},
      {"CNPJ", "O campo CPF é obrigatório!", "dbedCNPJ"},
      {"INSCRICAOESTADUAL", "O campo RG/IE é obrigatório!", "dbedIE"},
      {"ENDERECO", "O campo ENDEREÇO é obrigatório!", "dbedEndereco"},
      {"NUMERORUA", "O campo NUMERO é obrigatório!", "dbedNumero"},
      {"BAIRRO", "O campo BAIRRO é obrigatório!", "dbedBairro"},
      {"CEP", "O campo CEP é obrigatório!", "dbedCEP"},
      {"CIDADE", "O campo CIDADE é obrigatório!", "edCidade"}};
  for (const TRegra& r : regras)
    if (Texto(cdsCad.FieldByName(r.Campo)).empty())
      return TFalhaValidacao{r.Mensagem, eMSG::INF_OTHER, r.Controle, "tsBasicos"};
  if (Plano.IsNull() || Trim(Plano.AsString()).empty())
    return TFalhaValidacao{"O campo PLANO DE CONTA é obrigatório!", eMSG::INF_OTHER, "dblcPlano", "tsFiscal"};
  return std::nullopt;
}

void TfrmEmpresaLogic::AntesGrava()
{
  auto campo = [this](const char* nome) -> db::TClientField& { return cdsCad.FieldByName(nome); };
  campo("ES_NATUREZAJURIDICA").SetValue(campo("CODIGONATUREZAJURIDICA").Value());
  if (!TipoEmpresaES.IsNull()) campo("ES_TIPOEMPRESA").SetValue(TipoEmpresaES);
  campo("CNPJ").AsString(SomenteNumeros(Texto(campo("CNPJ"))));
  campo("CEP").AsString(SomenteNumeros(Texto(campo("CEP"))));
  campo("IM").SetValue(campo("INSCRICAOMUNICIPAL").Value());
  campo("TRIBUTACAOFEDERAL").AsInteger(cbRegimeFederal);
  campo("TABELAPCRFB").SetValue(Plano);
  const std::string email = Texto(campo("EMAIL"));
  std::string minusculas = email;
  for (char& c : minusculas) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  campo("EMAIL").AsString(minusculas);
  const IConfigSecret& segredo = m_dm.Secret();
  campo("EMAIL_SENHA").AsString(edSenhaEmail.empty() ? std::string() : segredo.Protect(edSenhaEmail));
  campo("DRUG_SENHATRANSMISSAO")
      .AsString(edSenhaTransmissao.empty() ? std::string() : segredo.Protect(edSenhaTransmissao));
  campo("DRUG_SENHAINVENTARIO").AsString(edSenhaInventario.empty() ? std::string() : segredo.Protect(edSenhaInventario));
}

void TfrmEmpresaLogic::Aplica()
{
  // The company and its partners are one store; a new company's code is the one its own insert
  // returns, whatever other workstations insert at the same moment.
  const bool novo = cdsCad.State() == db::TDataSetState::dsInsert;
  cdsCad.Post();
  int codigo = cdsCad.FieldByName("CODIGO").IsNull() ? 0 : cdsCad.FieldByName("CODIGO").AsInteger();
  {
    db::TTransactionScope t(m_dm.FDConnection1);
    if (novo) {
      std::string colunas, valores;
      std::vector<std::pair<std::string, Variant>> params;
      for (const db::TFieldDef& d : cdsCad.FieldDefs()) {
        const db::TClientField& f = cdsCad.FieldByName(d.Name);
        if (db::SameName(d.Name, "CODIGO") || f.IsNull()) continue;
        const std::string p = "P" + std::to_string(params.size());
        colunas += (colunas.empty() ? "" : ", ") + d.Name;
        valores += (valores.empty() ? ":" : ", :") + p;
        params.emplace_back(p, f.Value());
      }
      db::Query q(m_dm.FDConnection1, &t.GetTransaction());
      q.SQL("INSERT INTO EMPRESA (" + colunas + ") VALUES (" + valores + ") RETURNING CODIGO");
      for (const auto& [p, v] : params) q.ParamByName(p).Value(v);
      q.ExecSQL();
      codigo = q.FieldByName("CODIGO").AsInteger();
    } else {
      cdsCad.ApplyUpdates(t, "EMPRESA", {"CODIGO"});
    }
    if (cdsSocios.Active()) {
      for (cdsSocios.First(); !cdsSocios.Eof(); cdsSocios.Next()) {
        cdsSocios.Edit();
        cdsSocios.FieldByName("IDEMPRESA").AsInteger(codigo);
        cdsSocios.Post();
      }
      cdsSocios.ApplyUpdates(t, "EMPRESASOCIOS", {"ID"});
    }
    t.Commit();
  }
  cdsCad.MergeChangeLog();
  if (cdsSocios.Active()) cdsSocios.MergeChangeLog();
  IDEmpresa = codigo;
  m_dm.FDConnection1AfterCommit();
  // The person of code 0 lives in the company's city; a failure here is not the store's.
  try {
    db::TTransactionScope t(m_dm.FDConnection1);
    db::Query q(m_dm.FDConnection1, &t.GetTransaction());
    q.SQL("UPDATE PESSOAS P SET P.CIDADE = :IDCIDADE WHERE P.CODIGO = 0");
    q.ParamByName("IDCIDADE").Value(cdsCad.FieldByName("CIDADE").Value());
    q.ExecSQL();
    t.Commit();
  } catch (const std::exception&) {
  }
}

void TfrmEmpresaLogic::AdicionaSocio()
{
  if (Trim(edCodPessoa).empty() || !cdsSocios.Active()) return;
  cdsSocios.Append();
  cdsSocios.FieldByName("IDPESSOA").AsInteger(StrToIntDef(Trim(edCodPessoa), 0));
  cdsSocios.FieldByName("NOME").AsString(edPessoa);
  cdsSocios.FieldByName("RESPONDERECEITA").AsInteger(cbResponsavel ? 1 : 0);
  cdsSocios.FieldByName("PERCENTUAL").AsCurrency(Cota(edPercentual));
  cdsSocios.FieldByName("COTA").AsCurrency(Cota(edCota));
  cdsSocios.Post();
  edCodPessoa.clear();
  edPessoa.clear();
  edCota.clear();
  edPercentual.clear();
  cbResponsavel = false;
}

void TfrmEmpresaLogic::RemoveSocio()
{
  if (cdsSocios.Active() && !cdsSocios.IsEmpty()) cdsSocios.Delete();
}

bool TfrmEmpresaLogic::EscolheLogo(const std::string& arquivo)
{
  QImage imagem;
  if (!imagem.load(QString::fromStdString(arquivo), "PNG")) {
    MostraMensagem(eMSG::MSG_WAR, "O arquivo " + arquivo + " não é uma imagem PNG.");
    return false;
  }
  std::error_code ec;
  const std::uintmax_t tamanho = fs::file_size(arquivo, ec);
  std::string bytes;
  if (!ec) {
    bytes.resize(static_cast<size_t>(tamanho));
    if (std::FILE* f = std::fopen(arquivo.c_str(), "rb")) {
      bytes.resize(std::fread(bytes.data(), 1, bytes.size(), f));
      std::fclose(f);
    }
  }
  if (cdsCad.Active()) cdsCad.FieldByName("LOGO").AsString(bytes);
  const std::string digitos = SomenteNumeros(CNPJLogada);
  const fs::path pasta(PastaLogos);
  fs::create_directories(pasta, ec);
  fs::remove(pasta / "LogoEmpresa.png", ec);
  const fs::path destino = pasta / ((digitos.empty() ? std::string("LogoEmpresa") : digitos) + ".png");
  fs::copy_file(arquivo, destino, fs::copy_options::overwrite_existing, ec);
  if (ec) MostraMensagem(eMSG::MSG_WAR, "Não foi possível copiar o logo: " + ec.message(), destino.string());
  return true;
}

void TfrmEmpresaLogic::ServidorFabricante(bool marcado)
{
  EmailHabilitado = !marcado;
  if (!cdsCad.Active()) return;
  cdsCad.FieldByName("EMAIL_SERVIDORMORVANEX").AsInteger(marcado ? 1 : 0);
  if (!marcado) return;
  cdsCad.FieldByName("EMAIL_HOST").AsString(SmtpFabricante);
  cdsCad.FieldByName("EMAIL_EMAIL").AsString(EmailFabricante);
  cdsCad.FieldByName("EMAIL_LOGIN").AsString(EmailFabricante);
  cdsCad.FieldByName("EMAIL_PORTA").AsString("587");
  cdsCad.FieldByName("EMAIL_USASSL").AsInteger(0);
  cdsCad.FieldByName("EMAIL_USATSL").AsInteger(1);
  edSenhaEmail.clear();
}

void TfrmEmpresaLogic::EscolheCidade(int codigo, const std::string& nome)
{
  if (cdsCad.Active()) cdsCad.FieldByName("CIDADE").AsInteger(codigo);
  edCidade = nome;
}
