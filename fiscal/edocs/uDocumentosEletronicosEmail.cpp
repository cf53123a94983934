// The e-mail of a stored document: its XML and DANFE PDF to the customer's addresses, over the
// company's mail settings.

#include "fiscal/edocs/uDocumentosEletronicos.h"

#include "fiscal/edocs/uDocumentosEletronicosInternal.h"

#include "core/startup/uConnection.h"
#include "core/documents/uEmail.h"
#include "core/screens/uMensagemLogic.h"
#include "core/routines/uValidacoes.h"
#include "fiscal/common/dfe/REVuDFe.h"
#include "fiscal/nfe/component/DEDiVAz.h"
#include "fiscal/nfe/danfe/DEDiVAzDANFEFR.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/Paths.h"
#include "platform/rtl/SysUtils.h"

#include <optional>

namespace {

using geranfe::TLinha;

constexpr const char* kSqlDocumento =
    "SELECT N.DOCUMENTO, N.IDPESSOAS, N.DATAEMISSAO, N.CHAVENFE, N.MODELO, N.EMPRESA, N.IDMODELO, N.STATUS, "
    "P.EMAIL, M.ARQ_RELATORIO "
    "FROM NF N LEFT JOIN PESSOAS P ON P.CODIGO = N.IDPESSOAS LEFT JOIN MODELO M ON M.CODIGO = N.IDMODELO "
    "WHERE N.CODIGO = :PARAM";
// The company's texts of the message (its mail server comes from ConfigEmailEmpresa).
constexpr const char* kSqlEmpresa =
    "SELECT EMAIL_LOGIN, EMAIL_ASSUNTO, EMAIL_MENSAGEM, RAZAOSOCIAL, FANTASIA, CNPJ, FONE FROM EMPRESA "
    "WHERE CODIGO = :PARAM";
constexpr const char* kSqlLista = "SELECT NFE_ENVIAEMAIL, NFE_LISTAEMAIL FROM CONFIG WHERE IDEMPRESA = :PARAM";

// The addresses typed by the user, or nothing when the prompt was closed.
std::optional<std::string> PedeEnderecos(TDocumentosEletronicos& d)
{
  if (!edocs::PodeMostrar(d)) return std::nullopt;
  const TMsgRespostas r =
      d.Mensagem->Mostra(eMSG::MSG_INPUT_TEXT,
                         "Para informar mais de um E-mail, separe com ponto e vírgula (;).\n"
                         "Exemplo: financeiro@cliente.com.br;compras@cliente.com.br",
                         "Informe o(s) E-mail(s)", {}, {}, 0, "999");
  if (r.MsgResultado != 1) return std::nullopt;
  return r.MsgTexto;
}

// The address text as copy entries: split at commas and blanks (an entry with ";" is split by the
// mail component).
std::vector<std::string> Copias(const std::string& texto)
{
  std::vector<std::string> r;
  std::string atual;
  for (char c : texto) {
    if (c == ',' || c == ' ' || c == '\t' || c == '\r' || c == '\n') {
      if (!atual.empty()) r.push_back(atual);
      atual.clear();
    } else {
      atual += c;
    }
  }
  if (!atual.empty()) r.push_back(atual);
  return r;
}

// The body: the document, the company's own text and the company.
std::vector<std::string> Corpo(const TLinha& doc, const TLinha& emp)
{
  std::vector<std::string> linhas = {"NF-e: " + doc.Texto("DOCUMENTO"), "Chave: " + Trim(doc.Texto("CHAVENFE")), ""};
  if (!emp.Nulo("EMAIL_MENSAGEM")) linhas.push_back(emp.Texto("EMAIL_MENSAGEM"));
  linhas.insert(linhas.end(), {"", ""});
  const std::string cnpj = emp.Texto("CNPJ");
  const std::string formatado = FormataCPFCNPJ(OnlyNumber(cnpj));
  linhas.push_back("Empresa: " + emp.Texto("RAZAOSOCIAL"));
  linhas.push_back("Fantasia: " + emp.Texto("FANTASIA"));
  linhas.push_back("CNPJ: " + (OnlyNumber(cnpj).size() == 14 && !formatado.empty() ? formatado : cnpj));
  linhas.push_back("Fone: " + FormataTelefone(emp.Texto("FONE")));
  return linhas;
}

void Envia(TDocumentosEletronicos& d, int idNF, const std::string& passados)
{
  // 1, 2: the document, its model's CSC and its XML file.
  const TLinha doc = edocs::Linha(d, kSqlDocumento, "NF", {{"PARAM", idNF}},
                                  "Documento " + std::to_string(idNF) + " não encontrado");
  edocs::AplicaCSC(d, doc.IntDef("IDMODELO", 0));
  const std::string arquivo =
      edocs::ArquivoNFe(d, doc.Data("DATAEMISSAO"), Trim(doc.Texto("MODELO")), doc.Texto("CHAVENFE"));

  // A company without a mail server sends nothing: nobody is asked for addresses in vain.
  const int empresa = doc.IntDef("EMPRESA", d.dm->Empresa);
  const TConfigEmail config = ConfigEmailEmpresa(*d.dm, empresa, d.CaPem);
  if (config.Smtp.Host.empty()) return;

  // 3, 4: the addresses.
  std::string enderecos = Trim(passados);
  if (enderecos.empty()) {
    enderecos = Trim(doc.Texto("EMAIL"));
    if (enderecos.empty()) {
      const auto digitados = PedeEnderecos(d);
      if (!digitados) return;
      enderecos = Trim(*digitados);
    }
  }
  if (enderecos.empty()) return;
  for (const TLinha& c : edocs::Linhas(d, kSqlLista, "CONFIG", {{"PARAM", empresa}}))
    if (c.IntDef("NFE_ENVIAEMAIL", 0) == 1 && !Trim(c.Texto("NFE_LISTAEMAIL")).empty())
      enderecos += ";" + Trim(c.Texto("NFE_LISTAEMAIL"));

  // 5: the document and its DANFE (an NFC-e too) beside the XML.
  d.NFE->NotasFiscais.Clear();
  d.NFE->NotasFiscais.LoadFromFile(arquivo);
  if (!d.DANFE) throw Exception("Componente DANFE não associado.");
  d.DANFE->SetDEDiVAz(d.NFE);
  d.DANFE->Modulo().FastFile =
      edocs::Template(d, doc.Nulo("ARQ_RELATORIO") ? std::string("DANFeRetrato") : doc.Texto("ARQ_RELATORIO"));
  d.DANFE->UsaSeparadorPathPDF = false;
  d.DANFE->SetPathPDF(ExtractFilePath(arquivo));
  d.DANFE->Cancelada = geranfe::IntOuPadrao(doc.Texto("STATUS"), 0) == 101;
  d.DANFE->MostraPreview = false;

  // 6 to 8: the message, through the component's mail link.
  const TLinha emp = edocs::Linha(d, kSqlEmpresa, "EMPRESA", {{"PARAM", empresa}},
                                  "Empresa " + std::to_string(empresa) + " não encontrada");
  TREVuDFeMail proprio;
  TREVuDFeMail& mail = d.MAILNFE ? *d.MAILNFE : proprio;
  mail.Smtp = config.Smtp;
  if (!Trim(emp.Texto("EMAIL_LOGIN")).empty()) mail.Smtp.User = Trim(emp.Texto("EMAIL_LOGIN"));
  mail.From = config.Remetente;
  mail.FromName = config.NomeRemetente;
  const TREVuDFeMail* anterior = d.NFE->MAIL;
  d.NFE->MAIL = &mail;
  try {
    d.NFE->NotasFiscais[0].EnviarEmail(config.Remetente, emp.Texto("EMAIL_ASSUNTO"), Corpo(doc, emp), true,
                                       Copias(enderecos), {}, {}, true);
  } catch (...) {
    d.NFE->MAIL = anterior;
    throw;
  }
  d.NFE->MAIL = anterior;
}

} // namespace

void EnviaEmailNFe(TDocumentosEletronicos& d, int idNF, bool mostraErro, const std::string& enderecos,
                   std::string& erro) noexcept
{
  try {
    Envia(d, idNF, enderecos);
    erro.clear();
  } catch (const std::exception& e) {
    erro = std::string("Erro ao enviar Email: ") + e.what();
    if (mostraErro)
      edocs::Mostra(d, eMSG::ERR_OTHER, "Não foi possível enviar EMAIL, tente mais tarde", kTituloDocumentos, e.what());
  }
}
