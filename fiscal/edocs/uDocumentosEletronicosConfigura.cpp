// The set-up of the shared NF-e component and its prints for a company and a model, the CT-e
// settings of a company, and the helpers every routine around the component shares.

#include "fiscal/edocs/uDocumentosEletronicos.h"

#include "fiscal/edocs/uDocumentosEletronicosInternal.h"
#include "fiscal/edocs/uModeloLogic.h"

#include "core/startup/uConnection.h"
#include "core/screens/uMensagemLogic.h"
#include "core/startup/uMorvConfig.h"
#include "core/documents/uRelatorio.h"
#include "fiscal/common/dfe/dfeConversao.h"
#include "fiscal/nfe/component/DEDiVAz.h"
#include "fiscal/nfe/danfe/DEDiVAzDANFEFR.h"
#include "fiscal/nfse/core/REVuNFSeXConversao.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/report/ReportFinder.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/IniFile.h"
#include "platform/rtl/Paths.h"
#include "platform/rtl/SysUtils.h"

#include <chrono>
#include <fstream>
#include <memory>
#include <vector>
#include <thread>

namespace edocs {

std::vector<geranfe::TLinha> Linhas(TDocumentosEletronicos& d, const std::string& sql, const std::string& tabela,
                                    const TParametros& params)
{
  // The routines read the same few texts for every document: the statements stay prepared on the
  // connection, and the rows are copied out before anything else runs.
  db::Query& q = d.dm->FDConnection1.KeptQuery(sql, &d.dm->FDTransaction1);
  const db::TCloseOnExit fecha(q);
  q.ClearParams();
  for (const auto& [nome, valor] : params) q.ParamByName(nome).Value(valor);
  q.Open();
  std::vector<geranfe::TLinha> linhas;
  for (; !q.Eof(); q.Next()) linhas.emplace_back(q, tabela);
  return linhas;
}

geranfe::TLinha Linha(TDocumentosEletronicos& d, const std::string& sql, const std::string& tabela,
                      const TParametros& params, const std::string& semLinha)
{
  auto linhas = Linhas(d, sql, tabela, params);
  if (linhas.empty()) throw Exception(semLinha);
  return std::move(linhas.front());
}

int64_t Grava(TDocumentosEletronicos& d, const std::string& sql, const TParametros& params)
{
  db::TTransactionScope escopo(d.dm->FDConnection1);
  db::Query q(d.dm->FDConnection1, &escopo.GetTransaction());
  q.SQL(sql);
  for (const auto& [nome, valor] : params) q.ParamByName(nome).Value(valor);
  const int64_t n = q.ExecSQL();
  escopo.Commit();
  return n;
}

bool PodeMostrar(const TDocumentosEletronicos& d) noexcept
{
  return d.Mensagem != nullptr && d.Modulo != "MorvComunicador";
}

void Mostra(TDocumentosEletronicos& d, eMSG tipo, const std::string& texto, const std::string& titulo,
            const std::string& detalhes) noexcept
{
  if (PodeMostrar(d)) d.Mensagem->MostraMensagem(tipo, texto, titulo, detalhes);
}

void FechaEspera(TDocumentosEletronicos& d) noexcept
{
  if (d.Mensagem) d.Mensagem->FechaMensagem();
}

void Espera(TDocumentosEletronicos& d, int ms)
{
  if (d.Espera) d.Espera(ms);
  else std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

TDateTime Agora(const TDocumentosEletronicos& d) { return d.Agora ? d.Agora() : Now(); }

int EmpresaDe(const TDocumentosEletronicos& d, int empresa) noexcept { return empresa > 0 ? empresa : d.dm->Empresa; }

TEmpresaDistribuicao EmpresaDistribuicao(TDocumentosEletronicos& d)
{
  const geranfe::TLinha e = Linha(d,
                                  "SELECT E.CNPJ, C.ESTADO FROM EMPRESA E LEFT JOIN CIDADE C ON C.CODIGO = E.CIDADE "
                                  "WHERE E.CODIGO = :EMPRESA",
                                  "EMPRESA", {{"EMPRESA", d.dm->Empresa}},
                                  "Empresa " + std::to_string(d.dm->Empresa) + " não encontrada");
  TEmpresaDistribuicao r;
  r.CNPJ = OnlyNumber(e.Texto("CNPJ"));
  r.cUF = UFtoCUF(Trim(e.Texto("ESTADO")));
  return r;
}

void AplicaCSC(TDocumentosEletronicos& d, int idModelo)
{
  const TCSCModelo csc = LeCSCModelo(d.dm->FDConnection1, &d.dm->FDTransaction1, d.dm->Secret(), idModelo);
  if (!csc.IdCSC.empty()) d.NFE->ConfiguracoesNFe().Geral.SetIdCSC(csc.IdCSC);
  if (!csc.CSC.empty()) d.NFE->ConfiguracoesNFe().Geral.SetCSC(csc.CSC);
}

std::string ArquivoNFe(TDocumentosEletronicos& d, TDateTime emissao, const std::string& modelo,
                       const std::string& chave)
{
  const std::string pasta = d.NFE->ConfiguracoesNFe().GetPathNFe(emissao, "", "", Trim(modelo) == "55" ? 55 : 65);
  return IncludeTrailingPathDelimiter(pasta) + Trim(chave) + "-nfe.xml";
}

std::string Template(TDocumentosEletronicos& d, const std::string& nome)
{
  const std::string base = TRelatorio(*d.dm).ShowArquivos();
  return report::FindReportTemplate(Trim(nome), base, IncludeTrailingPathDelimiter(ExecutableDir())).Path;
}

} // namespace edocs

namespace {

using edocs::TParametros;
using geranfe::TLinha;

constexpr const char* kMensagemConfig =
    "Não foi possível abrir as configurações de NFE/NFCE corretamente, saia do sistema e entre novamente. Caso "
    "continue o problema, solicite suporte";

// The issuer row of a company with its company, city and CONFIG columns.
constexpr const char* kSqlEmissor =
    "SELECT E.PATH_EMITIDOS, E.PATH_INUTILIZADOS, E.PATH_EVENTOS, E.PATH_LOG, E.PATH_SCHEMAS, E.PATH_DOWNLOAD, "
    "E.PATH_PDF, E.EMISSAO, E.EMISSAO_NFCE, E.EMISSAO_CTE, E.LAYOUTNFE, E.LAYOUTCTE, E.AMBIENTE, E.TIMEOUTNFE, "
    "E.TIMEOUTDFEDOWNLOAD, E.INTERVALOCONSULTANFE, E.TENTATIVASNFE, E.CERTIFICADO_NUMERO, E.CERTIFICADO_SENHA, "
    "EM.CNPJ, C.ESTADO, CF.NFE_MUDAIE "
    "FROM CONFIG_EMISSORELETRONICO E "
    "INNER JOIN EMPRESA EM ON EM.CODIGO = E.EMPRESA "
    "LEFT JOIN CIDADE C ON C.CODIGO = EM.CIDADE "
    "LEFT JOIN CONFIG CF ON CF.IDEMPRESA = E.EMPRESA "
    "WHERE E.EMPRESA = :PARAM";

// The settings file beside the program, read afresh (it may have been edited since the start).
std::unique_ptr<TMemIniFile> AbreIni()
{
  const std::string caminho = MorvConfigPath();
  if (!FileExists(caminho)) return nullptr;
  return std::make_unique<TMemIniFile>(caminho);
}

// A folder of the settings, trimmed and made local ("" stays "").
std::string Pasta(const std::string& valor)
{
  const std::string t = Trim(valor);
  return t.empty() ? std::string() : ResolvePath(t);
}

// A whole-number column; `padrao` when null or not a number.
int Inteiro(const TLinha& l, const std::string& coluna, int padrao) { return l.IntDef(coluna, padrao); }

// The folders of the settings file: the company's "02_" keys over the terminal's PATHSECUNDARIO ones.
struct TPastasIni {
  const TMemIniFile* Ini = nullptr;
  std::string Secao;  // "ELETRONICOS_" + CNPJ
  std::string Le(const std::string& chave) const
  {
    if (!Ini) return {};
    return Pasta(Ini->ReadString(Secao, "02_" + chave, Ini->ReadString("PATHSECUNDARIO", chave, "")));
  }
};

// What the settings file gives both set-ups.
struct TLeituraIni {
  std::unique_ptr<TMemIniFile> Ini;
  TPastasIni Pastas;
  std::string Certificado;
};

TLeituraIni LeIni(const std::string& cnpj)
{
  TLeituraIni r;
  r.Ini = AbreIni();
  r.Pastas.Ini = r.Ini.get();
  r.Pastas.Secao = "ELETRONICOS_" + cnpj;
  if (r.Ini)
    r.Certificado = Pasta(r.Ini->ReadString(r.Pastas.Secao, "certificado", r.Ini->ReadString("DFE", "certificado", "")));
  return r;
}

// The four libraries of `secao` (defaults as given), applied when each is one of its choices.
void AplicaBibliotecas(TGeralConf& g, const TMemIniFile& ini, const std::string& secao, int lib, int crypt, int http,
                       int xmlSign)
{
  const int l = ini.ReadInteger(secao, "SSLLib", lib), c = ini.ReadInteger(secao, "CryptLib", crypt),
            h = ini.ReadInteger(secao, "HttpLib", http), x = ini.ReadInteger(secao, "XmlSignLib", xmlSign);
  if (l >= 0 && l <= 5) g.SetSSLLib(static_cast<TSSLLib>(l));
  if (c >= 0 && c <= 4) g.SetSSLCryptLib(static_cast<TSSLCryptLib>(c));
  if (h >= 0 && h <= 4) g.SetSSLHttpLib(static_cast<TSSLHttpLib>(h));
  if (x >= 0 && x <= 4) g.SetSSLXmlSignLib(static_cast<TSSLXmlSignLib>(x));
}

// The lines of the service table `arquivo`; nothing when it cannot be read.
std::vector<std::string> LinhasTabela(const std::string& arquivo)
{
  std::vector<std::string> linhas;
  std::ifstream in(arquivo, std::ios::binary);
  for (std::string l; in && std::getline(in, l);) {
    if (!l.empty() && l.back() == '\r') l.pop_back();
    linhas.push_back(l);
  }
  return linhas;
}

// The authorities' addresses and roots of the settings file: [DFE] IniServicos names a service
// table of the component's form in place of the published one (the local homologation writes one
// for the port of its run), [DFE] RaizesTLS a PEM file of the roots trusted in place of the
// system's for the authorities' TLS. A component whose table was given by its owner keeps it;
// without the keys nothing changes.
//
// The table is read again at every set-up, so that a program left running follows the local
// authority to the port of its next run. While the authority is stopped its table is gone: the
// component keeps the table it read, or reads the copy the authority keeps beside it
// ("<table>.anterior"), so that the documents still go to its last port, where nothing answers,
// and wait to be sent as for any authority out of service, instead of the component taking the
// state's published servers for the local authority's.
void AplicaServicos(TDEDiVAz& nfe, const TMemIniFile& ini)
{
  const std::string servicos = Pasta(ini.ReadString("DFE", "IniServicos", ""));
  auto& ws = nfe.Configuracoes.WebServices;
  auto& arquivos = nfe.Configuracoes.Arquivos;
  if (!servicos.empty() && (ws.Params.empty() || arquivos.IniServicosBruto() == servicos)) {
    arquivos.SetIniServicos(servicos);
    std::vector<std::string> linhas = LinhasTabela(servicos);
    if (linhas.empty()) linhas = ws.Params.empty() ? LinhasTabela(servicos + ".anterior") : ws.Params;
    if (!linhas.empty() && linhas != ws.Params) {
      ws.Params = std::move(linhas);
      nfe.LerParamsIni();
    }
  }
  const std::string raizes = Pasta(ini.ReadString("DFE", "RaizesTLS", ""));
  if (!raizes.empty()) nfe.CaPem = ReadTextFile(raizes);
}

// True when the log folder of the issuer row answers, after one attempt to map the network drive.
bool PastaLogAcessivel(TDocumentosEletronicos& d, const TLinha& emissor)
{
  const std::string log = Pasta(emissor.Texto("PATH_LOG"));
  if (!log.empty() && DirectoryExists(log)) return true;
  d.dm->MapeiaUnidadeRede();
  return !log.empty() && DirectoryExists(log);
}

// The stored certificate password in clear ("" when none is stored).
std::string SenhaCertificado(TDocumentosEletronicos& d, const TLinha& emissor)
{
  const std::string guardada = Trim(emissor.Texto("CERTIFICADO_SENHA"));
  return guardada.empty() ? std::string() : d.dm->Secret().Reveal(guardada);
}

// The company's CNPJ as stored (it names the company's section of the settings file and its logo).
std::string CNPJEmpresa(TDocumentosEletronicos& d, int idEmpresa)
{
  return edocs::Linha(d, "SELECT CNPJ FROM EMPRESA WHERE CODIGO = :PARAM", "EMPRESA", {{"PARAM", idEmpresa}},
                      "Empresa " + std::to_string(idEmpresa) + " não encontrada")
      .Texto("CNPJ");
}

TLinha Emissor(TDocumentosEletronicos& d, int idEmpresa)
{
  return edocs::Linha(d, kSqlEmissor, "CONFIG_EMISSORELETRONICO", {{"PARAM", idEmpresa}},
                      "Configuração do emissor eletrônico da empresa " + std::to_string(idEmpresa) + " não encontrada");
}

// The issuer's folders: the database's, or the settings file's when the database's log folder does
// not answer (then a missing settings file is a failure).
struct TPastasEmissor {
  std::string Emitidos, Inutilizados, Eventos, Log, Schemas, Downloads, PDF;
  bool Secundarias = false;
};

TPastasEmissor PastasEmissor(TDocumentosEletronicos& d, const TLinha& emissor, const TLeituraIni& ini)
{
  TPastasEmissor p;
  p.Secundarias = !PastaLogAcessivel(d, emissor);
  if (p.Secundarias) {
    if (!ini.Ini) throw Exception("Não foi possível encontrar o diretório " + Trim(emissor.Texto("PATH_LOG")));
    const TPastasIni& i = ini.Pastas;
    p = {i.Le("Emitidos"), i.Le("Inutilizados"), i.Le("Eventos"), i.Le("Log"), i.Le("Schemas"), i.Le("Downloads"),
         i.Le("PDF"), true};
    return p;
  }
  p = {Pasta(emissor.Texto("PATH_EMITIDOS")), Pasta(emissor.Texto("PATH_INUTILIZADOS")),
       Pasta(emissor.Texto("PATH_EVENTOS")),  Pasta(emissor.Texto("PATH_LOG")),
       Pasta(emissor.Texto("PATH_SCHEMAS")),  Pasta(emissor.Texto("PATH_DOWNLOAD")),
       Pasta(emissor.Texto("PATH_PDF")),      false};
  // An issuer row without its PDF folder takes the company's secondary one.
  if (p.PDF.empty() && ini.Ini) p.PDF = ini.Pastas.Le("PDF");
  return p;
}

void Configura(TDocumentosEletronicos& d, int empresa, const std::string& modelo, bool download)
{
  TDEDiVAz& nfe = *d.NFE;
  TConfiguracoes& base = nfe.Configuracoes;
  TConfiguracoesNFe& conf = nfe.ConfiguracoesNFe();
  const int idEmpresa = edocs::EmpresaDe(d, empresa);

  // 1 to 3: the settings file.
  const std::string cnpj = CNPJEmpresa(d, idEmpresa);
  const TLeituraIni ini = LeIni(cnpj);
  if (ini.Ini) {
    if (download) AplicaBibliotecas(base.Geral, *ini.Ini, "DFE_DOWNLOAD", 1, 3, 2, 2);
    else AplicaBibliotecas(base.Geral, *ini.Ini, "DFE", 4, 3, 1, 2);
    const int qr = ini.Ini->ReadInteger("DFE", "qrcode", 2);
    if (qr >= 0 && qr <= 3) conf.Geral.VersaoQRCode = static_cast<TdfeVersaoQrCode>(qr);
    AplicaServicos(nfe, *ini.Ini);
  }

  // 4: the issuer row, and where its folders come from.
  const TLinha emissor = Emissor(d, idEmpresa);
  ConfiguraProtocolosSeguranca(d, Inteiro(emissor, "NFE_MUDAIE", 0));
  const TPastasEmissor pastas = PastasEmissor(d, emissor, ini);
  d.PastasSecundarias = pastas.Secundarias;

  // 5, 6: emission form of the model, the layout and how files are kept.
  const int emissao = Inteiro(emissor, Trim(modelo) == "55" ? "EMISSAO" : "EMISSAO_NFCE", -1);
  if (emissao >= 0 && emissao <= 8) base.Geral.FormaEmissao = static_cast<TREVuTipoEmissao>(emissao);
  base.WebServices.SSLType = TSSLType::LT_TLSv1_2;
  conf.Geral.AtualizarXMLCancelado = true;
  const int layout = Inteiro(emissor, "LAYOUTNFE", -1);
  if (layout >= 0 && layout <= 3) conf.Geral.VersaoDF = static_cast<TdfeVersaoDF>(layout);
  base.Arquivos.AdicionarLiteral = false;
  conf.Arquivos.EmissaoPathNFe = true;
  base.Arquivos.SetSepararPorMes(true);
  conf.Arquivos.SalvarEvento = true;
  base.Arquivos.SepararPorModelo = true;

  // 7: the folders.
  conf.Arquivos.PathNFe = pastas.Emitidos;
  conf.Arquivos.PathInu = pastas.Inutilizados;
  conf.Arquivos.PathEvento = pastas.Eventos;
  base.Arquivos.SetPathSalvar(pastas.Log);
  base.Arquivos.SetPathSchemas(pastas.Schemas);
  base.Arquivos.DownloadDFe.PathDownload = pastas.Downloads;
  d.PathPDF = pastas.PDF;

  // 8: saving and the web services.
  base.Arquivos.DownloadDFe.SepararPorNome = false;
  base.Arquivos.Salvar = true;
  conf.Arquivos.SalvarApenasNFeProcessadas = true;
  const int timeout = Inteiro(emissor, download ? "TIMEOUTDFEDOWNLOAD" : "TIMEOUTNFE", 0);
  if (timeout > 0) base.WebServices.TimeOut = timeout;
  const int intervalo = Inteiro(emissor, "INTERVALOCONSULTANFE", 0);
  if (intervalo > 0) base.WebServices.SetIntervaloTentativas(static_cast<unsigned>(intervalo));
  const int aguardar = Inteiro(emissor, "TIMEOUTNFE", 0);
  if (aguardar > 0) base.WebServices.AguardarConsultaRet = static_cast<unsigned>(aguardar);
  base.WebServices.AjustaAguardaConsultaRet = true;
  const int ambiente = Inteiro(emissor, "AMBIENTE", -1);
  if (ambiente == 1) base.WebServices.Ambiente = TREVuTipoAmbiente::taProducao;
  else if (ambiente == 0) base.WebServices.Ambiente = TREVuTipoAmbiente::taHomologacao;
  const int tentativas = Inteiro(emissor, "TENTATIVASNFE", 0);
  if (tentativas > 0) base.WebServices.SetTentativas(tentativas);
  base.WebServices.SetUF(Trim(emissor.Texto("ESTADO")));

  // 10: the company's certificate; its validity is always checked.
  base.Certificados.SetNumeroSerie(emissor.Texto("CERTIFICADO_NUMERO"));
  base.Certificados.VerificarValidade = true;
  base.Certificados.ArquivoPFX = ini.Certificado;
  const std::string senha = SenhaCertificado(d, emissor);
  if (!senha.empty()) base.Certificados.Senha = senha;

  // 9, 11 to 13: the prints. Both keep their PDF copies in PathPDF (a company without one gets the
  // folder beside the program, never the last company's); the logo is the company's.
  const std::string logo = TRelatorio(*d.dm).ConfigLogoEmpresa(cnpj);
  if (d.DANFE) {
    TDEDiVAzDANFEFR& danfe = *d.DANFE;
    danfe.ImprimeDetalhamentoEspecifico = true;
    danfe.SetPathPDF(d.PathPDF);
    danfe.ImprimeDescPorPercentual = false;
    danfe.Logo = logo;
    danfe.MostraPreview = true;
    danfe.Sistema = kREVuDFeReportSistema;
    danfe.SetTipoDANFE(TREVuTipoImpressao::tiRetrato);
    danfe.Usuario.clear();
  }
  if (d.DANFCE) {
    d.DANFCE->SetPathPDF(d.PathPDF);
    d.DANFCE->Logo = logo;
  }
  conf.Geral.SetModeloDF(Trim(modelo) == "55" ? TdfeModeloDF::moNFe : TdfeModeloDF::moNFCe);
}

} // namespace

void ConfiguraProtocolosSeguranca(TDocumentosEletronicos& d, int flag) noexcept
{
  if (flag != 1 || !d.dm) return;
  d.dm->Mensagem().GravaLog(kTituloDocumentos,
                            "As configurações de Internet e de confiança de código da máquina não são alteradas "
                            "pelo programa: TLS 1.2 e as verificações de certificado continuam ativas",
                            "CONFIG.NFE_MUDAIE = 1");
}

void ConfiguraNFe(TDocumentosEletronicos& d, int empresa, const std::string& modelo, bool download, bool mostraErro,
                  std::string& erro) noexcept
{
  try {
    Configura(d, empresa, modelo, download);
    erro.clear();
  } catch (const std::exception& e) {
    erro = e.what();
    if (mostraErro) edocs::Mostra(d, eMSG::ERR_OTHER, kMensagemConfig, kTituloDocumentos, e.what());
  }
}

void TConfiguraNFe::ConfiguraNFe(int empresa, const std::string& modelo, int download, std::string& erro,
                                 TDEDiVAz* nfe, int, bool)
{
  if (nfe == nullptr || nfe == m_d.NFE) {
    ::ConfiguraNFe(m_d, empresa, modelo, download != 0, false, erro);
    return;
  }
  // A component of the caller's own: its settings only, the shared prints left as they are.
  TDocumentosEletronicos outro = m_d;
  outro.NFE = nfe;
  outro.DANFE = nullptr;
  outro.DANFCE = nullptr;
  ::ConfiguraNFe(outro, empresa, modelo, download != 0, false, erro);
}

TGeraNFeContexto ContextoGeraNFe(const TDocumentosEletronicos& d, IConfiguraNFe& configura)
{
  TGeraNFeContexto c;
  c.Conexao = &d.dm->FDConnection1;
  c.NFE = d.NFE;
  c.Configura = &configura;
  c.Mensagem = d.Mensagem;
  c.Empresa = d.dm->Empresa;
  c.Modulo = d.Modulo;
  c.ContadorAberto = d.ContadorAberto;
  c.Agora = d.Agora;
  c.Aleatorio = d.Aleatorio;
  c.Secret = &d.dm->Secret();
  if (d.dm->configini) c.RespTec = LerResponsavelTecnico(*d.dm->configini);
  c.NomePais = nfse::NomePaisDaTabela(nfse::PastaTabelasReferencia(d.dm->configini.get()));
  return c;
}

void ConfiguraCTe(TDocumentosEletronicos& d, int empresa, TConfiguracaoCTe& cte, std::string& erro) noexcept
{
  try {
    const int idEmpresa = edocs::EmpresaDe(d, empresa);
    const std::string cnpj = CNPJEmpresa(d, idEmpresa);
    const TLeituraIni ini = LeIni(cnpj);
    if (ini.Ini) {
      cte.SSLLib = ini.Ini->ReadInteger("DFE", "SSLLib", 4);
      cte.SSLCryptLib = ini.Ini->ReadInteger("DFE", "CryptLib", 3);
      cte.SSLHttpLib = ini.Ini->ReadInteger("DFE", "HttpLib", 1);
      cte.SSLXmlSignLib = ini.Ini->ReadInteger("DFE", "XmlSignLib", 2);
    }
    const TLinha emissor = Emissor(d, idEmpresa);
    ConfiguraProtocolosSeguranca(d, Inteiro(emissor, "NFE_MUDAIE", 0));
    const TPastasEmissor pastas = PastasEmissor(d, emissor, ini);
    cte.PastasSecundarias = pastas.Secundarias;
    cte.PathCTe = pastas.Emitidos;
    cte.PathInu = pastas.Inutilizados;
    cte.PathEvento = pastas.Eventos;
    cte.PathSalvar = pastas.Log;
    cte.PathSchemas = pastas.Schemas;
    cte.PathPDF = pastas.PDF;
    const int emissao = Inteiro(emissor, "EMISSAO_CTE", -1);
    cte.FormaEmissao = emissao >= 0 && emissao <= 8 ? emissao : -1;
    const int layout = Inteiro(emissor, "LAYOUTCTE", -1);
    cte.VersaoDF = layout >= 0 && layout <= 2 ? layout : -1;
    cte.AdicionarLiteral = false;
    cte.EmissaoPathCTe = cte.SepararPorMes = cte.SepararPorModelo = cte.Salvar = true;
    cte.IntervaloTentativas = Inteiro(emissor, "INTERVALOCONSULTANFE", 0);
    cte.AguardarConsultaRet = Inteiro(emissor, "TIMEOUTNFE", 0);
    cte.AjustaAguardaConsultaRet = true;
    const int ambiente = Inteiro(emissor, "AMBIENTE", -1);
    cte.Ambiente = ambiente == 0 || ambiente == 1 ? ambiente : -1;
    cte.Tentativas = Inteiro(emissor, "TENTATIVASNFE", 0);
    cte.UF = Trim(emissor.Texto("ESTADO"));
    // The serial number names a certificate of a Windows store, which this program has not: the
    // company's PFX (with its password) is the certificate, and its validity is checked.
    cte.NumeroSerie = Trim(emissor.Texto("CERTIFICADO_NUMERO"));
    cte.ArquivoPFX = ini.Certificado;
    cte.Senha = SenhaCertificado(d, emissor);
    cte.VerificarValidade = true;
    cte.Logo = TRelatorio(*d.dm).ConfigLogoEmpresa(cnpj);
    cte.ImprimirDescPorc = false;
    cte.MostraPreview = true;
    cte.Sistema = kREVuDFeReportSistema;
    cte.Usuario.clear();
    erro.clear();
  } catch (const std::exception& e) {
    erro = e.what();
    edocs::Mostra(d, eMSG::ERR_OTHER, kMensagemConfig, kTituloDocumentosCTe, e.what());
  }
}

int64_t TamanhoArquivo(const std::string& arquivo)
{
  std::ifstream f(arquivo, std::ios::binary | std::ios::ate);
  if (!f) throw EFOpenError("Não foi possível abrir o arquivo " + arquivo);
  return static_cast<int64_t>(f.tellg());
}

int64_t SomaTamanhoArquivos(const std::vector<std::string>& arquivos)
{
  int64_t total = 0;
  for (const std::string& a : arquivos) total += TamanhoArquivo(a);
  return total;
}
