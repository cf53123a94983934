#pragma once
// The demonstration base set up to issue at the local homologation authority (quelvar-sefaz, which
// the run command starts beside the program): the company in homologation, its state's NF-e and
// NFC-e services read from the table the authority writes in its folder for the port of the run,
// a test A1 certificate of the company issued by the authority's root, and that root trusted for
// the authority's TLS.
//
// The settings it writes in morvconfig.ini:
//   [HOMOLOGACAO_LOCAL] PASTA       the authority's folder ("HomologacaoLocal" beside the program)
//   [DFE] certificado               the company's PFX ("Config\certificado-demonstracao.pfx")
//   [DFE] IniServicos               the service table of the authority ("<PASTA>\DEDiVAzServicos.ini")
//   [DFE] RaizesTLS                 the authority's root ("<PASTA>\ca.crt")
// and in the base, for the issuer row of company 1: AMBIENTE 0 (homologation), the certificate's
// password encrypted by the secret store in CERTIFICADO_SENHA, and the document folders beside the
// program (NFe\...), with the published schemas gathered in Schemas\. The certificate carries a
// provisional CNPJ until the first log-in gives the company's (CertificadoDemonstracaoDaEmpresa).

#include "core/startup/uConfigSecret.h"
#include "core/startup/uConnection.h"

#include "platform/db/Connection.h"
#include "platform/rtl/IniFile.h"

#include <string>

// What PreparaHomologacaoLocal made.
struct THomologacaoLocal {
  std::string Pasta;        // the authority's folder, resolved
  std::string Certificado;  // the company's PFX, resolved
};

// Points the new demonstration base `connection` and the settings `ini` (saved here) at the local
// authority as the header says. The root is the one in the authority's folder, made there when the
// authority has not started yet (either may come first). Keys already in `ini` are kept, and a
// certificate the settings name other than the demonstration's is left as it is, with the
// password the base holds for it. The
// published schemas are read from `pastaSchemas` (the shared schemas folder). Throws
// crypto::ECryptoError, EFCreateError and db::EDatabaseError.
THomologacaoLocal PreparaHomologacaoLocal(TMemIniFile& ini, db::Connection& connection, const IConfigSecret& secret,
                                          const std::string& pastaSchemas);

// Issues the demonstration's certificate again for company `empresa`'s CNPJ `cnpj` (digits or
// formatted), which the administrator gives at the first log-in: the program signs no document
// whose issuer's CNPJ root differs from its certificate's. Only when the settings of `dm` have the
// [HOMOLOGACAO_LOCAL] section and name the demonstration's certificate, that certificate is of
// another root, and `cnpj` is a CNPJ; the password stays the one the base holds. Returns whether
// it issued one. Throws crypto::ECryptoError, EFCreateError and db::EDatabaseError.
bool CertificadoDemonstracaoDaEmpresa(TdmConnection& dm, int empresa, const std::string& cnpj);

// The shared schemas folder the program was built with (QUELVAR_SHARED_DIR/schemas), unless `ini`
// names another in [DADOS_PUBLICOS] SCHEMAS.
std::string PastaSchemasPublicos(const TMemIniFile& ini);
