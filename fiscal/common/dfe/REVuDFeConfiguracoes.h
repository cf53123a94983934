#pragma once
// The settings of a fiscal-document component: general, web-service, certificate, folder and
// software-provider groups, their INI form, and the folder rules where documents are saved.

#include "fiscal/common/dfe/REVuDFeConversao.h"
#include "fiscal/common/dfe/REVuDFeFusoHorario.h"
#include "fiscal/common/dfe/REVuDFeUtil.h"

#include "platform/rtl/DateTime.h"

#include <string>
#include <string_view>
#include <vector>

class TMemIniFile;
namespace crypto { class TSecretStore; }

// Back ends as the settings name them; the ordinals are those the INI files and registers store.
// Every one runs on the program's OpenSSL, libxml2/xmlsec and libcurl back end.
enum class TSSLLib { libNone, libOpenSSL, libCapicom, libCapicomDelphiSoap, libWinCrypt, libCustom };
enum class TSSLCryptLib { cryNone, cryOpenSSL, cryCapicom, cryWinCrypt, cryCNGCrypt };
enum class TSSLHttpLib { httpNone, httpWinINet, httpWinHttp, httpOpenSSL, httpIndy };
enum class TSSLXmlSignLib { xsNone, xsXmlSec, xsMsXml, xsMsXmlCapicom, xsLibXml2 };
enum class TSSLType { LT_all, LT_SSLv2, LT_SSLv3, LT_TLSv1, LT_TLSv1_1, LT_TLSv1_2, LT_TLSv1_3, LT_SSHv2 };
// Folder levels of the saved documents.
enum class TTagOrdenacaoPath { opNenhum, opCNPJ, opModelo, opData, opLiteral, opIE };

// An INI value out of its enumeration: "<n> não é valor válido para Ambiente".
class EREVuConversaoEnumeradoException : public EREVuException {
public:
    using EREVuException::EREVuException;
};

// The display name of a folder level ("(nenhum)", "CNPJ", "Modelo", "Data", "Literal", "").
std::string OrdenacaoPathNome(TTagOrdenacaoPath item);

// General settings.
class TGeralConf {
public:
    static constexpr const char* kFormatoAlertaPadrao = "TAG:%TAGNIVEL% ID:%ID%/%TAG%(%DESCRICAO%) - %MSG%.";

    TSSLLib SSLLib() const noexcept { return m_lib; }
    // Applies the preset of the library (libCustom leaves the three libraries as they are).
    void SetSSLLib(TSSLLib v);
    TSSLCryptLib SSLCryptLib() const noexcept { return m_crypt; }
    TSSLHttpLib SSLHttpLib() const noexcept { return m_http; }
    TSSLXmlSignLib SSLXmlSignLib() const noexcept { return m_xmlSign; }
    // Each sets one library and recomputes SSLLib (the matching preset, else libCustom).
    void SetSSLCryptLib(TSSLCryptLib v);
    void SetSSLHttpLib(TSSLHttpLib v);
    void SetSSLXmlSignLib(TSSLXmlSignLib v);
    // Notes for the log when the libraries name Windows back ends, which run on OpenSSL and
    // libcurl here; empty when none does.
    std::vector<std::string> AvisosBackEnd() const;

    TREVuTipoEmissao FormaEmissao = TREVuTipoEmissao::teNormal;
    // The tpEmis code of FormaEmissao (1 for teNormal).
    int FormaEmissaoCodigo() const;
    bool Salvar = true;
    bool ExibirErroSchema = true;
    // The alert template; an empty one, or one with no placeholder, reads as the default.
    std::string FormatoAlerta() const;
    void SetFormatoAlerta(std::string v) { m_formatoAlerta = std::move(v); }
    bool RetirarAcentos = true;
    bool RetirarEspacos = true;
    bool IdentarXML = false;
    bool ValidarDigest = true;

private:
    void Recalcular();
    TSSLLib m_lib = TSSLLib::libNone;
    TSSLCryptLib m_crypt = TSSLCryptLib::cryNone;
    TSSLHttpLib m_http = TSSLHttpLib::httpNone;
    TSSLXmlSignLib m_xmlSign = TSSLXmlSignLib::xsNone;
    std::string m_formatoAlerta = kFormatoAlertaPadrao;
};

// Web-service settings.
class TWebServicesConf {
public:
    const std::string& UF() const noexcept { return m_uf; }
    // Taken only when one of the 27 state abbreviations (exact, upper case); else ignored.
    void SetUF(std::string_view uf);
    int UFCodigo() const noexcept { return m_ufCodigo; }
    TREVuTipoAmbiente Ambiente = TREVuTipoAmbiente::taHomologacao;
    // 1 production, 2 homologation.
    int AmbienteCodigo() const;
    bool Visualizar = false;
    std::string ProxyHost, ProxyPort, ProxyUser, ProxyPass;
    unsigned AguardarConsultaRet = 0;
    int Tentativas() const noexcept { return m_tentativas; }
    // 0 or less becomes 5.
    void SetTentativas(int v) { m_tentativas = v <= 0 ? 5 : v; }
    unsigned IntervaloTentativas() const noexcept { return m_intervalo; }
    // Below 1000 ms becomes 1000.
    void SetIntervaloTentativas(unsigned v) { m_intervalo = v < 1000 ? 1000 : v; }
    bool AjustaAguardaConsultaRet = false;
    bool Salvar = false;
    // Lines of the service-parameter INI.
    std::vector<std::string> Params;
    // The IniServicos file is ANSI text: LerParams decodes its lines from Windows-1252 (false keeps
    // the bytes as they stand, for tables written in UTF-8).
    bool ParamsWindows1252 = false;
    int TimeOut = 5000;  // milliseconds
    bool TimeOutPorThread = false;
    std::string QuebradeLinha = "|";
    TTimeZoneModoDeteccao TimeZoneModo = TTimeZoneModoDeteccao::tzSistema;
    std::string TimeZoneStr;  // fixed offset "-03:00" for tzManual
    TSSLType SSLType = TSSLType::LT_TLSv1_2;
    std::string ResourceName = "REVuServicos";

private:
    std::string m_uf = "SP";
    int m_ufCodigo = 35;
    int m_tentativas = 5;
    unsigned m_intervalo = 1000;
};

// Certificate settings. The PFX stays a file (ArquivoPFX); DadosPFX holds bytes read from an INI of
// the old form, which the program no longer writes.
class TCertificadosConf {
public:
    std::string URLPFX;
    std::string ArquivoPFX;
    std::string DadosPFX;
    const std::string& NumeroSerie() const noexcept { return m_numeroSerie; }
    // Blanks removed, upper-cased.
    void SetNumeroSerie(std::string_view v);
    std::string Senha;
    bool VerificarValidade = true;
    // A PEM file with the certification authorities trusted for the signatures of documents read or
    // received (the ICP-Brasil roots and their intermediate authorities). Without it no signature
    // checks as trusted.
    std::string ArquivoCAs;

private:
    std::string m_numeroSerie;
};

// Where downloaded documents go.
struct TDownloadConf {
    std::string PathDownload;
    bool SepararPorNome = false;
};

// Folder settings and rules.
class TArquivosConf {
public:
    // The save folder: empty reads as the executable's folder + "Docs"; trimmed, with a trailing
    // delimiter, and stored back.
    std::string PathSalvar();
    void SetPathSalvar(std::string v) { m_pathSalvar = std::move(v); }
    // As PathSalvar with "Schemas".
    std::string PathSchemas();
    void SetPathSchemas(std::string v) { m_pathSchemas = std::move(v); }
    // The data folder of the authorities' address lists the built-in service table is made from
    // (ParamsServicosInternos): empty reads as the executable's folder + "sefaz"; with a trailing
    // delimiter, stored back.
    std::string PathServicos();
    void SetPathServicos(std::string v) { m_pathServicos = std::move(v); }
    // Empty reads as the executable's folder + `resourceName` + ".ini" (stored back).
    std::string IniServicos(std::string_view resourceName);
    const std::string& IniServicosBruto() const noexcept { return m_iniServicos; }
    void SetIniServicos(std::string v) { m_iniServicos = std::move(v); }

    bool Salvar = true;
    bool AdicionarLiteral = false;
    bool SepararPorCNPJ = false;
    bool SepararPorIE = false;
    bool SepararPorModelo = false;
    bool SepararPorAno = false;
    bool SepararPorMes() const noexcept { return m_mes; }
    // Off also turns SepararPorDia off.
    void SetSepararPorMes(bool v);
    bool SepararPorDia() const noexcept { return m_dia; }
    // On also turns SepararPorMes on.
    void SetSepararPorDia(bool v);
    // Order of the folder levels; filled from the flags on the first GetPath when empty.
    std::vector<TTagOrdenacaoPath> OrdenacaoPath;
    TDownloadConf DownloadDFe;

    // The folder for a document: `aPath` (or PathSalvar) with the levels of OrdenacaoPath appended;
    // created when missing. `data` 0 is today. No trailing delimiter unless no level was added.
    // Throws EFCreateError when the folder cannot be made.
    std::string GetPath(std::string_view aPath, std::string_view aLiteral, std::string_view cnpj = {},
                        std::string_view ie = {}, TDateTime data = TDateTime(), std::string_view modeloDescr = {});
    // The download folder ("Down" literal), under the company name when SepararPorNome.
    std::string GetPathDownload(std::string_view xNome, std::string_view cnpj, std::string_view ie, TDateTime data);
    // The event download folder ("Evento" literal, then the event's name when AdicionarLiteral).
    std::string GetPathDownloadEvento(TREVuTipoEvento tipo, std::string_view xNome, std::string_view cnpj,
                                      std::string_view ie, TDateTime data);

private:
    std::string InicioDownload(std::string_view xNome);
    std::string m_pathSalvar, m_pathSchemas, m_iniServicos, m_pathServicos;
    bool m_mes = false;
    bool m_dia = false;
};

// Settings of the software provider's security code.
struct TRespTecConf {
    int IdCSRT = 0;
    std::string CSRT;
};

// The settings of one fiscal-document component. `sessaoIni` is the INI section of the document's
// own settings (empty: those are neither read nor written). Passwords and the technician's security
// code (CSRT) go to the INI through `segredos` (the program's secret store, not owned; may be null,
// and then none of them is written).
class TConfiguracoes {
public:
    explicit TConfiguracoes(std::string sessaoIni = {}, crypto::TSecretStore* segredos = nullptr);

    TGeralConf Geral;
    TWebServicesConf WebServices;
    TCertificadosConf Certificados;
    TArquivosConf Arquivos;
    TRespTecConf RespTec;
    const std::string& SessaoIni() const noexcept { return m_sessao; }
    // Key of the passwords of INI files of the old form (read only).
    std::string ChaveCryptINI;

    // Copies every setting of `origem` (the section name and secret store stay).
    void Assign(const TConfiguracoes& origem);
    // Writes the settings into `ini` (sections "DFe", "Proxy" and SessaoIni), the passwords and the
    // CSRT encrypted. Throws crypto::ESecretError when a secret cannot be encrypted.
    void GravarIni(TMemIniFile& ini) const;
    // Reads the settings from `ini`, current values as defaults. With `validarAmbiente`, an
    // "Ambiente" other than 0 and 1 throws EREVuConversaoEnumeradoException. Reads INI files of the
    // old form (Base64 passwords with an empty key, DadosPFX, a CSRT in the clear). A password of the
    // old form under a non-empty ChaveCryptINI throws EREVuDFeException: it must be entered again.
    void LerIni(const TMemIniFile& ini, bool validarAmbiente = false);
    // `valor` as the INI keeps a secret of the settings (a password, a security code): encrypted by
    // the secret store; "" for an empty value or when there is no store (the secret is not written).
    // Throws crypto::ESecretError when it cannot be encrypted.
    std::string CifrarSegredo(const std::string& valor) const;
    // A security code as the INI kept it: an encrypted value opened by the secret store, a value of
    // the old form (kept in the clear) taken as it stands, to be stored encrypted at the next save;
    // "" gives `atual`. Throws EREVuDFeException when the value is encrypted and there is no store,
    // crypto::ESecretError when the store cannot open it.
    std::string AbrirCodigoSeguranca(const std::string& valor, const std::string& atual) const;
    // Fills WebServices.Params from the file of Arquivos.IniServicos (decoded from Windows-1252 with
    // WebServices.ParamsWindows1252); throws EREVuDFeException
    // "Arquivo de Parâmetro não encontrado: <file>" when it is missing.
    void LerParams();
    // Fills WebServices.Params with the built-in service table: the one registered under
    // WebServices.ResourceName (RegistrarRecursoServicos), else the one made from
    // Arquivos.PathServicos, which throws as ParamsServicosInternos.
    void LerParamsInterno();
    // Fills WebServices.Params from the file of Arquivos.IniServicos when it exists, else from the
    // built-in table (LerParamsInterno).
    void LerParamsWebServices();

private:
    std::string m_sessao;
    crypto::TSecretStore* m_segredos;
};
