#pragma once
// The e-mails the program sends by itself: a receivable's boleto to its payer and the stored
// e-mails of the e-mail manager to their pending contacts, over the SMTP settings kept in the
// database; and the two checks of an e-mail address.

#include "core/startup/uConnection.h"

#include "platform/net/Mail.h"
#include "platform/rtl/DateTime.h"

#include <functional>
#include <string>

// The SMTP server, the sender and the manner of sending of one source of settings.
struct TConfigEmail {
  net::TSmtpSettings Smtp;    // EMAIL_USASSL 1: TLS from the start; else EMAIL_USATSL 1: STARTTLS
  std::string Remetente;      // the sender's address
  std::string NomeRemetente;  // the company's FANTASIA
  bool Silencioso = false;    // EMAIL_GERENCIADOR 1: no dialog at all
  int Espera = 0;             // EMAIL_TIMEOUT: seconds to wait before each send
};

// The mail settings of company `empresa` (EMPRESA with its FTP row): host and sender lower-cased,
// the password revealed through the secret store (URL_WEBLINK of FTP when the company uses the
// maker's mail service, else EMAIL_SENHA). `caPem` replaces the system's roots (tests). Throws
// Exception "Erro ao buscar as configurações de Email." when the company has no row, and the
// secret store's error when a password cannot be opened.
TConfigEmail ConfigEmailEmpresa(TdmConnection& dm, int empresa, const std::string& caPem = {});
// The same from the general configuration (CONFIG of `empresa` with the FTP row).
TConfigEmail ConfigEmailGeral(TdmConnection& dm, int empresa, const std::string& caPem = {});

// True when company `empresa` exists and has its EMAIL_HOST filled. A database error shows
// "Erro ao buscar as configurações de Email." and answers false. Never throws.
bool VerificaConfigEmailEmpresa(TdmConnection& dm, int empresa) noexcept;

// Writes the boleto PDF of receivable `codigo` to Arquivos/<codigo>.pdf beside the program.
using TGeraBoletoPdf = std::function<void(int codigo)>;

// Sends the boleto of receivable `codigo` of company `empresa` to `endereco`, or to the payer's
// registered e-mail when `endereco` is blank or refused by ValidaEmail: the PDF is made by `geraPdf`
// (unset: the boleto print of the program's boleto component),
// attached as "BoletoID_<codigo>.pdf" and deleted once the message went ("Boleto enviado com
// sucesso!!!"). A payer without a usable address is warned about and nothing is generated; a PDF
// that was not made answers false silently; a send failure shows "não foi possível enviar Email."
// with the reason and keeps the PDF. True when sent. Never throws.
bool EnviaBoletoEmail(TdmConnection& dm, int empresa, int codigo, const std::string& endereco,
                      const TGeraBoletoPdf& geraPdf = {}, const std::string& caPem = {}) noexcept;

// Sends the fiscal-document movement file `arquivo` (attached as "Anexo") to `enderecos` (several
// separated by ";") with the settings of the first company, the body naming the period from `inicio`
// to `fim`, the movement kind `tipo`, the documents' status `status` and the company. True when
// sent; a failure shows "Não foi possível enviar Email." with the reason. Never throws.
bool EnviaMovimentoFiscalEmail(TdmConnection& dm, const std::string& arquivo, const std::string& enderecos,
                               TDateTime inicio, TDateTime fim, const std::string& status, const std::string& tipo,
                               const std::string& caPem = {}) noexcept;

// Sends stored e-mail `idEmail` to its pending contacts with the general configuration of company
// `empresa`: one message to all when EMLOTE is 1, else one per contact. A contact is marked sent
// (ENVIADO 2) once its message went, and the e-mail gets STATUS 2 and its DATAENVIO only when no
// contact is left pending; a failed message leaves its contacts pending for the next run. Reports
// each outcome unless the settings ask for silence. Never throws.
void EnviaEmailContatos(TdmConnection& dm, int empresa, int idEmail, const std::string& caPem = {}) noexcept;
// The same, with the contacts marked CCO 1 sent as blind copies.
void EnviaEmailContatosCCO(TdmConnection& dm, int empresa, int idEmail, const std::string& caPem = {}) noexcept;

// True when `email`, upper-cased and trimmed, has "@" at its second position or later, something after
// it, and the first "." of the part after "@" at the third position of that part or later.
bool ValidaEmail(const std::string& email);
// True when `email` matches ^[a-zA-Z0-9._%+-]+@[a-zA-Z0-9.-]+\.[a-zA-Z]{2,}$.
bool ValidaEmailPadrao(const std::string& email);
