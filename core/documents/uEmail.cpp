#include "core/documents/uEmail.h"

#include "core/payments/uCobranca.h"
#include "core/routines/uFuncoes.h"
#include "core/startup/uTransacaoPrincipal.h"
#include "core/routines/uValidacoes.h"

#include "platform/db/Query.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/IniFile.h"
#include "platform/rtl/Paths.h"
#include "platform/rtl/SysUtils.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <optional>
#include <regex>
#include <thread>
#include <vector>

namespace {

constexpr const char* kErroConfig = "Erro ao buscar as configurações de Email.";
constexpr const char* kSiteFabricante = "www.morvanex.com.br";
// The mail settings of the companies, with their FTP rows.
constexpr const char* kSqlEmpresa =
    "SELECT E.EMAIL_HOST AS HOST, E.EMAIL_EMAIL AS REMETENTE, CAST(NULL AS VARCHAR(1)) AS USUARIO, "
    "E.EMAIL_SENHA, E.EMAIL_PORTA, E.EMAIL_USASSL, E.EMAIL_USATSL, E.EMAIL_SERVIDORMORVANEX AS SERVIDORMORVANEX, "
    "E.FANTASIA, F.URL_WEBLINK, 0 AS GERENCIADOR, 0 AS ESPERA, E.RAZAOSOCIAL, E.CNPJ, E.FONE "
    "FROM EMPRESA E LEFT JOIN FTP F ON F.CODIGO = E.CODIGO ";

std::string Minusculas(std::string s)
{
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

int Porta(const std::string& texto, int padrao)
{
  try {
    return texto.empty() ? padrao : std::stoi(texto);
  } catch (...) {
    return padrao;
  }
}

// The settings of the first row of `sql` (parameter EMPRESA when given) whose columns are named as
// below.
TConfigEmail LeConfig(TdmConnection& dm, const std::string& sql, std::optional<int> empresa, const std::string& caPem)
{
  db::Query q(dm.FDConnection1, &dm.FDTransaction1);
  q.SQL(sql);
  if (empresa) q.ParamByName("EMPRESA").AsInteger(*empresa);
  q.Open();
  if (q.Eof()) throw Exception(kErroConfig);
  TConfigEmail c;
  c.Smtp.Host = Minusculas(Trim(q.FieldByName("HOST").AsString()));
  c.Remetente = Minusculas(Trim(q.FieldByName("REMETENTE").AsString()));
  c.Smtp.User = q.FieldByName("USUARIO").IsNull() ? c.Remetente : Trim(q.FieldByName("USUARIO").AsString());
  if (c.Smtp.User.empty()) c.Smtp.User = c.Remetente;
  const bool servidorFabricante = q.FieldByName("SERVIDORMORVANEX").AsInteger() != 0;
  const std::string guardada = q.FieldByName(servidorFabricante ? "URL_WEBLINK" : "EMAIL_SENHA").AsString();
  c.NomeRemetente = q.FieldByName("FANTASIA").AsString();
  if (q.FieldByName("EMAIL_USASSL").AsInteger() == 1) {
    c.Smtp.Security = net::TSmtpSecurity::ImplicitTls;
  } else if (q.FieldByName("EMAIL_USATSL").AsInteger() == 1) {
    c.Smtp.Security = net::TSmtpSecurity::StartTls;
  } else {
    c.Smtp.Security = net::TSmtpSecurity::None;
  }
  c.Smtp.Port = Porta(Trim(q.FieldByName("EMAIL_PORTA").AsString()),
                      c.Smtp.Security == net::TSmtpSecurity::ImplicitTls ? 465 : 587);
  c.Silencioso = q.FieldByName("GERENCIADOR").AsInteger() == 1;
  c.Espera = std::max(0, q.FieldByName("ESPERA").AsInteger());
  q.Close();
  c.Smtp.Password = guardada.empty() ? std::string() : dm.Secret().Reveal(guardada);
  c.Smtp.CaPem = caPem;
  return c;
}

// The maker's web address written at the end of the bodies (an installation setting).
std::string SiteFabricante(TdmConnection& dm)
{
  return dm.configini ? dm.configini->ReadString("CONFIG", "SITE_FABRICANTE", kSiteFabricante) : kSiteFabricante;
}

net::TMailMessage NovaMensagem(const TConfigEmail& c)
{
  net::TMailMessage m;
  m.From = c.Remetente;
  m.FromName = c.NomeRemetente;
  m.ReplyTo.push_back(c.Remetente);
  m.Charset = "iso-8859-1";
  return m;
}

void Espera(const TConfigEmail& c)
{
  if (c.Espera > 0) std::this_thread::sleep_for(std::chrono::seconds(c.Espera));
}

struct TContato {
  int ID = 0;
  std::string Email;
  bool CCO = false;
};

void Avisa(TdmConnection& dm, const TConfigEmail& c, eMSG tipo, const std::string& texto,
           const std::string& detalhes = {})
{
  if (!c.Silencioso) dm.Mensagem().MostraMensagem(tipo, texto, {}, detalhes);
}

void EnviaContatos(TdmConnection& dm, int empresa, int idEmail, const std::string& caPem, bool comCopiaOculta) noexcept
{
  TConfigEmail c;
  try {
    dm.Commit();
    c = ConfigEmailGeral(dm, empresa, caPem);
  } catch (const std::exception& e) {
    dm.Mensagem().MostraMensagem(eMSG::ERR_OTHER, kErroConfig, {}, e.what());
    return;
  }
  try {
    std::string assunto, html;
    bool htmlNulo = true, lote = false;
    std::vector<TContato> contatos;
    std::vector<net::TMailAttachment> anexos;
    {
      db::Query q(dm.FDConnection1, &dm.FDTransaction1);
      q.SQL("SELECT ASSUNTO, HTML, EMLOTE FROM EMAIL WHERE ID = :ID");
      q.ParamByName("ID").AsInteger(idEmail);
      q.Open();
      if (q.Eof()) return;
      assunto = q.FieldByName("ASSUNTO").AsString();
      htmlNulo = q.FieldByName("HTML").IsNull();
      html = q.FieldByName("HTML").AsString();
      lote = q.FieldByName("EMLOTE").AsInteger() == 1;
      q.Close();
      q.SQL("SELECT ID, EMAIL, CCO FROM EMAIL_CONTATOS WHERE IDEMAIL = :ID AND ENVIADO = 1 ORDER BY ID");
      q.ParamByName("ID").AsInteger(idEmail);
      for (q.Open(); !q.Eof(); q.Next())
        contatos.push_back({q.FieldByName("ID").AsInteger(), Trim(q.FieldByName("EMAIL").AsString()),
                            q.FieldByName("CCO").AsInteger() == 1});
      q.Close();
      q.SQL("SELECT ANEXO FROM EMAIL_ANEXOS WHERE IDEMAIL = :ID ORDER BY ID");
      q.ParamByName("ID").AsInteger(idEmail);
      for (q.Open(); !q.Eof(); q.Next()) {
        const std::string arquivo = ResolvePath(q.FieldByName("ANEXO").AsString());
        if (FileExists(arquivo)) anexos.push_back({ExtractFileName(arquivo), ReadFileBytes(arquivo)});
      }
    }

    // Sends one message to `grupo` and marks them sent once it went; true when it went.
    const auto envia = [&](const std::vector<TContato>& grupo, const std::string& aviso) {
      net::TMailMessage m = NovaMensagem(c);
      for (const TContato& k : grupo) (comCopiaOculta && k.CCO ? m.Bcc : m.To).push_back(k.Email);
      m.Subject = assunto;
      (htmlNulo && !comCopiaOculta ? m.TextBody : m.HtmlBody) = html;
      m.Attachments = anexos;
      if (!c.Silencioso) dm.Mensagem().MostraMensagem(eMSG::MSG_WAIT, aviso);
      try {
        Espera(c);
        net::SendMail(c.Smtp, m);
      } catch (const std::exception& e) {
        Avisa(dm, c, eMSG::ERR_OTHER, "Erro ao enviar a mensagem:", e.what());
        return false;
      }
      NaTransacaoPrincipal(dm, [&](db::Transaction& t) {
        db::Query u(dm.FDConnection1, &t);
        u.SQL("UPDATE EMAIL_CONTATOS SET ENVIADO = 2 WHERE ID = :ID");
        for (const TContato& k : grupo) {
          u.ParamByName("ID").AsInteger(k.ID);
          u.ExecSQL();
        }
        return true;
      });
      Avisa(dm, c, eMSG::INF_OK, "Mensagem enviada com sucesso!");
      return true;
    };

    bool todos = true;
    if (lote) {
      if (!contatos.empty()) todos = envia(contatos, "Enviando email, aguarde, pode demorar!");
    } else {
      for (size_t i = 0; i < contatos.size(); ++i) {
        const bool foi = envia({contatos[i]}, "Enviando email " + std::to_string(i + 1) + " de " +
                                                  std::to_string(contatos.size()) + ", aguarde, pode demorar!");
        todos = todos && foi;
      }
    }
    if (todos) {
      NaTransacaoPrincipal(dm, [&](db::Transaction& t) {
        db::Query u(dm.FDConnection1, &t);
        u.SQL("UPDATE EMAIL SET STATUS = 2, DATAENVIO = CURRENT_TIMESTAMP WHERE ID = :ID");
        u.ParamByName("ID").AsInteger(idEmail);
        u.ExecSQL();
        return true;
      });
    }
    Avisa(dm, c, eMSG::INF_OK, "Procedimento finalizado!");
  } catch (const std::exception& e) {
    Avisa(dm, c, eMSG::ERR_OTHER, "Erro ao enviar a mensagem:", e.what());
  }
}

}  // namespace

TConfigEmail ConfigEmailEmpresa(TdmConnection& dm, int empresa, const std::string& caPem)
{
  return LeConfig(dm, std::string(kSqlEmpresa) + "WHERE E.CODIGO = :EMPRESA", empresa, caPem);
}

TConfigEmail ConfigEmailGeral(TdmConnection& dm, int empresa, const std::string& caPem)
{
  return LeConfig(dm,
                  "SELECT C.EMAIL_SMTP AS HOST, C.EMAIL_EMAIL AS REMETENTE, C.EMAIL_USUARIO AS USUARIO, "
                  "C.EMAIL_SENHA, C.EMAIL_PORTA, C.EMAIL_USASSL, C.EMAIL_USATSL, "
                  "C.EMAIL_SERVIDORMORVANEX AS SERVIDORMORVANEX, E.FANTASIA, F.URL_WEBLINK, "
                  "C.EMAIL_GERENCIADOR AS GERENCIADOR, C.EMAIL_TIMEOUT AS ESPERA FROM CONFIG C "
                  "JOIN EMPRESA E ON E.CODIGO = C.IDEMPRESA LEFT JOIN FTP F ON F.CODIGO = C.IDEMPRESA "
                  "WHERE C.IDEMPRESA = :EMPRESA",
                  empresa, caPem);
}

bool VerificaConfigEmailEmpresa(TdmConnection& dm, int empresa) noexcept
{
  try {
    db::Query q(dm.FDConnection1, &dm.FDTransaction1);
    q.SQL("SELECT EMAIL_HOST FROM EMPRESA WHERE CODIGO = :EMPRESA");
    q.ParamByName("EMPRESA").AsInteger(empresa);
    q.Open();
    return !q.Eof() && !Trim(q.FieldByName("EMAIL_HOST").AsString()).empty();
  } catch (const std::exception& e) {
    dm.Mensagem().MostraMensagem(eMSG::MSG_ERR, kErroConfig, {}, e.what());
    return false;
  }
}

bool EnviaBoletoEmail(TdmConnection& dm, int empresa, int codigo, const std::string& endereco,
                      const TGeraBoletoPdf& geraPdf, const std::string& caPem) noexcept
{
  const std::string pdf = IncludeTrailingPathDelimiter(ExecutableDir()) + "Arquivos/" + std::to_string(codigo) + ".pdf";
  try {
    db::Query q(dm.FDConnection1, &dm.FDTransaction1);
    q.SQL("SELECT D.DOCUMENTO, D.DUPLICATA, D.PESSOA, COALESCE(D.IDNF, 0) AS IDNF, D.VALORDOCUMENTO, D.PARCELA, "
          "D.TOTALPARCELAS, D.VENCIMENTO, D.EMISSAO, D.SALDO, P.EMAIL FROM DUPLICATAS D "
          "LEFT JOIN PESSOAS P ON P.CODIGO = D.PESSOA WHERE D.CODIGO = :CODIGO");
    q.ParamByName("CODIGO").AsInteger(codigo);
    q.Open();
    if (q.Eof()) return false;
    std::string para = Trim(endereco);
    if (!ValidaEmail(para)) para = Trim(q.FieldByName("EMAIL").AsString());
    if (!ValidaEmail(para)) {
      dm.Mensagem().MostraMensagem(eMSG::MSG_WAR, "não foi possível enviar a cobrança.", {},
                                   "Email não informado no Cadastro de Pessoa. Por favor, verifique o cadastro.");
      return false;
    }
    const std::string crlf = "\r\n";
    std::string corpo = crlf + "Segue abaixo os dados do Boleto de Cobrança." + crlf + crlf +
                        "Documento: " + q.FieldByName("DOCUMENTO").AsString() + crlf +
                        "Duplicata: " + q.FieldByName("DUPLICATA").AsString() + crlf +
                        "Parcela: " + q.FieldByName("PARCELA").AsString() + " de " +
                        q.FieldByName("TOTALPARCELAS").AsString() + crlf +
                        "Valor: " + FormatCurr("R$ #,##0.00", q.FieldByName("SALDO").AsCurrency()) + crlf +
                        "Data de Emissão: " + DateToStr(q.FieldByName("EMISSAO").AsDate()) + crlf +
                        "Data de Vencimento: " + DateToStr(q.FieldByName("VENCIMENTO").AsDate());
    const TChaveCobranca chave = ChaveCobranca(q);
    q.Close();

    if (geraPdf)
      geraPdf(codigo);
    else
      ImprimeCobrancaBoleto(dm, empresa, chave, true, codigo);
    if (!FileExists(pdf)) return false;
    dm.Commit();
    TConfigEmail c = ConfigEmailEmpresa(dm, empresa, caPem);

    q.SQL("SELECT FIN_EMAILTITULO, FIN_EMAILCORPO FROM CONFIG WHERE IDEMPRESA = :EMPRESA");
    q.ParamByName("EMPRESA").AsInteger(empresa);
    q.Open();
    std::string titulo = q.Eof() ? std::string() : Trim(q.FieldByName("FIN_EMAILTITULO").AsString());
    std::string abertura = q.Eof() ? std::string() : q.FieldByName("FIN_EMAILCORPO").AsString();
    q.Close();
    const std::string site = SiteFabricante(dm);

    net::TMailMessage m = NovaMensagem(c);
    m.To.push_back(para);
    m.Subject = titulo.empty() ? "Cobrança" : titulo;
    m.TextBody = (Trim(abertura).empty() ? std::string() : abertura) + corpo;
    for (int i = 0; i < 7; ++i) m.TextBody += crlf;
    m.TextBody += "Boleto(s) enviado(s) a partir do Sistema de Gestão da Morvanex" + crlf + site;
    m.Attachments.push_back({"BoletoID_" + std::to_string(codigo) + ".pdf", ReadFileBytes(pdf), "application/pdf"});
    try {
      net::SendMail(c.Smtp, m);
    } catch (const std::exception& e) {
      dm.Mensagem().MostraMensagem(eMSG::ERR_OTHER, "não foi possível enviar Email.", {}, e.what());
      return false;
    }
    DeleteFile(pdf);
    dm.Mensagem().MostraMensagem(eMSG::MSG_OK, "Boleto enviado com sucesso!!!");
    return true;
  } catch (const std::exception& e) {
    dm.Mensagem().MostraMensagem(eMSG::ERR_OTHER, "não foi possível enviar Email.", {}, e.what());
    return false;
  }
}

bool EnviaMovimentoFiscalEmail(TdmConnection& dm, const std::string& arquivo, const std::string& enderecos,
                               TDateTime inicio, TDateTime fim, const std::string& status, const std::string& tipo,
                               const std::string& caPem) noexcept
{
  try {
    dm.Commit();
    TConfigEmail c = LeConfig(dm, std::string(kSqlEmpresa) + "ORDER BY E.CODIGO ROWS 1", std::nullopt, caPem);
    db::Query q(dm.FDConnection1, &dm.FDTransaction1);
    q.SQL("SELECT FIRST 1 RAZAOSOCIAL, FANTASIA, CNPJ, FONE FROM EMPRESA ORDER BY CODIGO");
    q.Open();
    const std::string crlf = "\r\n";
    net::TMailMessage m = NovaMensagem(c);
    m.Subject = "Movimento de Documentos Fiscais";
    m.TextBody = "Segue em anexo o movimento dos documentos fiscais." + crlf + crlf + "Detalhes do movimento" + crlf +
                 "Período: " + DateToStr(inicio) + " Até " + DateToStr(fim) + crlf + "Tipo do Movimento: " + tipo +
                 crlf + "Status dos documentos: " + status;
    for (int i = 0; i < 6; ++i) m.TextBody += crlf;
    m.TextBody += "Movimento gerado a partir do Sistema de Gestão da Morvanex" + crlf + SiteFabricante(dm) + crlf +
                  crlf + "Empresa: " + q.FieldByName("RAZAOSOCIAL").AsString() + crlf +
                  "Fantasia: " + q.FieldByName("FANTASIA").AsString() + crlf +
                  "CNPJ: " + FormataCPFCNPJ(SomenteNumeros(q.FieldByName("CNPJ").AsString())) + crlf +
                  "Fone: " + q.FieldByName("FONE").AsString();
    q.Close();
    // Several addresses are separated by ";".
    size_t inicioEndereco = 0;
    while (inicioEndereco <= enderecos.size()) {
      const size_t fimEndereco = std::min(enderecos.find(';', inicioEndereco), enderecos.size());
      const std::string e = Trim(enderecos.substr(inicioEndereco, fimEndereco - inicioEndereco));
      if (!e.empty()) m.To.push_back(e);
      inicioEndereco = fimEndereco + 1;
    }
    m.Attachments.push_back({"Anexo", ReadFileBytes(arquivo)});
    net::SendMail(c.Smtp, m);
    return true;
  } catch (const std::exception& e) {
    dm.Mensagem().MostraMensagem(eMSG::ERR_OTHER, "Não foi possível enviar Email.", {}, e.what());
    return false;
  }
}

void EnviaEmailContatos(TdmConnection& dm, int empresa, int idEmail, const std::string& caPem) noexcept
{
  EnviaContatos(dm, empresa, idEmail, caPem, false);
}

void EnviaEmailContatosCCO(TdmConnection& dm, int empresa, int idEmail, const std::string& caPem) noexcept
{
  EnviaContatos(dm, empresa, idEmail, caPem, true);
}

bool ValidaEmail(const std::string& email)
{
  std::string e = Trim(email);
  std::transform(e.begin(), e.end(), e.begin(), [](unsigned char ch) { return static_cast<char>(std::toupper(ch)); });
  const auto arroba = e.find('@');
  if (arroba == std::string::npos || arroba < 1 || arroba + 1 >= e.size()) return false;
  const std::string dominio = e.substr(arroba + 1);
  const auto ponto = dominio.find('.');
  return ponto != std::string::npos && ponto >= 2;
}

bool ValidaEmailPadrao(const std::string& email)
{
  static const std::regex padrao(R"(^[a-zA-Z0-9._%+-]+@[a-zA-Z0-9.-]+\.[a-zA-Z]{2,}$)");
  return std::regex_match(email, padrao);
}
