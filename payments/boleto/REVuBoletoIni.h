#pragma once
// The boleto component's INI exchange: the whole state (beneficiary, account, bank, files, web
// services, titles and the query filter) read from INI text or an INI file, and the configuration
// and titles written back as INI text. Beside it live the log and certificate settings of the
// web services, which the exchange fills.
//
// Safe forms kept here: the client secret, the user key and the certificate password are read but
// never written back; the certificate password is kept only in the secret store's form; the
// caller says whether it passes text or a file name; file names that come from INI text are plain
// names inside the configured folders; every enumeration ordinal is range-checked; and each key
// the writer puts is the key the reader takes, so a written text reads back to the same state.

#include "payments/boleto/REVuBoletoTipos.h"

#include <cstdint>
#include <string>
#include <vector>

class TREVuBoleto;
class TMemIniFile;
namespace crypto { class TSecretStore; }

// How much the web services log.
enum class TNivelLog : uint8_t { logNenhum, logSimples, logNormal, logCompleto, logParanoico };

// The log settings of the web services.
class TREVuArquivos {
public:
    TNivelLog LogNivel = TNivelLog::logNenhum;
    std::string PathGravarRegistro;  // folder where requests and replies are saved
    std::string NomeArquivoLog;
};

// The certificate and SSL settings of the bank's web service (the environment, operation and
// filter are in the component's Configuracoes.WebService).
class TREVuWebServiceSSL {
public:
    bool UseCertificateHTTP = true;
    int SSLHttpLib = 3;  // the OpenSSL HTTP library
    int SSLCryptLib = 0;
    int SSLXmlSignLib = 0;
    int SSLType = 0;
    std::string VersaoDF = "1.2";
    std::string ArquivoPFX;
    std::string ArquivoCRT;
    std::string ArquivoKEY;

    // The certificate content; setting it clears ArquivoCRT.
    const std::string& Certificado() const noexcept { return m_certificado; }
    void SetCertificado(const std::string& value) { m_certificado = value; ArquivoCRT.clear(); }
    // The private key content; setting it clears ArquivoKEY.
    const std::string& ChavePrivada() const noexcept { return m_chavePrivada; }
    void SetChavePrivada(const std::string& value) { m_chavePrivada = value; ArquivoKEY.clear(); }
    // The certificate password as kept: the secret store's form when a store was given, else "".
    const std::string& SenhaGuardada() const noexcept { return m_senhaGuardada; }
    void SetSenhaGuardada(const std::string& stored) { m_senhaGuardada = stored; }

private:
    std::string m_certificado;
    std::string m_chavePrivada;
    std::string m_senhaGuardada;
};

// What LerArqIni is given.
enum class TREVuIniOrigem : uint8_t { Texto, Arquivo };

// The INI exchange of one component (which outlives it).
class TREVuBoletoIni {
public:
    // The exchange of `boleto`. `secrets` (may be null, then the certificate password is dropped
    // after reading) keeps the password; `pastas` are the folders that file names read from INI
    // text resolve into (the first one is used).
    TREVuBoletoIni(TREVuBoleto& boleto, crypto::TSecretStore* secrets = nullptr, std::vector<std::string> pastas = {});

    TREVuArquivos Arquivos;
    TREVuWebServiceSSL WebService;

    // Reads `AIniBoletos` as INI text (with "\xHH" escapes replaced) or as the name of an INI file,
    // as `origem` says, into the component, section by section; returns true when a section that
    // sets data was found. Throws Exception "String INI informada não é válida." for an empty text
    // or a name longer than 254 characters, Exception "Arquivo: NAME não encontrado." for a
    // missing file, EREVuBoleto "Valor inválido para SECTION.KEY: VALUE" for an ordinal outside
    // its enumeration, a path in a file key of INI text, "Banco não definido ou não implementado
    // no REVuBoleto!", "Nenhuma Data Definida para Consulta!" and the errors of the setters. The
    // sections already read stay applied.
    bool LerArqIni(const std::string& AIniBoletos, TREVuIniOrigem origem);
    // The INI text of the configuration and, unless SomenteConfig, of the titles ("Titulo1"...),
    // merged over the file DirIniRetorno\NomeArquivo ("Retorno.ini" when empty) when it exists
    // (the file is not written). The client secret, user key and certificate password are left out.
    std::string GravarArqIni(const std::string& DirIniRetorno, const std::string& NomeArquivo, bool SomenteConfig);
    // Writes the configuration text (no titles) to DirIniRetorno + NomeArquivo (Windows-1252, CR LF);
    // throws EFCreateError when the file cannot be written.
    void GravarConfiguracao(const std::string& DirIniRetorno, const std::string& NomeArquivo);

private:
    std::string ArquivoDeTexto(const std::string& section, const std::string& key, const std::string& value) const;
    void LerCedente(const TMemIniFile& ini);
    void LerBanco(const TMemIniFile& ini);
    void LerWebService(const TMemIniFile& ini);
    void LerTitulos(const TMemIniFile& ini);
    void LerConsulta(const TMemIniFile& ini);

    TREVuBoleto& m_boleto;
    crypto::TSecretStore* m_secrets;
    std::vector<std::string> m_pastas;
    bool m_deTexto = false;
};
