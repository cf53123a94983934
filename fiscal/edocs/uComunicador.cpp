// The instruction queue of the document communicator and the communicator that works it.

#include "fiscal/edocs/uComunicador.h"

#include "fiscal/edocs/uDocumentosEletronicosEnvioInternal.h"

#include "core/startup/uConnection.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/SysUtils.h"

#include <algorithm>

namespace {

constexpr const char* kNaoExportou = "Não foi possível exportar o XML";

constexpr const char* kSqlInsere =
    "INSERT INTO NFE_INSTRUCAO (CODIGO, IDNFE, CNPJ, INSTRUCAO, DOCUMENTO, MOTIVO, EMPRESA, ESTADO, TENTATIVAS) "
    "VALUES (NULL, :IDNFE, NULL, :INSTRUCAO, :DOCUMENTO, :MOTIVO, 0, 0, 0)";

// The oldest row due: pending, its wait over, and no older row of the same document still open.
constexpr const char* kSqlProxima =
    "SELECT FIRST 1 I.CODIGO, I.IDNFE, I.INSTRUCAO, I.MOTIVO, COALESCE(I.TENTATIVAS, 0) AS TENTATIVAS "
    "FROM NFE_INSTRUCAO I WHERE COALESCE(I.ESTADO, 0) = 0 AND I.INSTRUCAO IN (1, 2, 3, 99) "
    "AND (I.PROXIMATENTATIVA IS NULL OR I.PROXIMATENTATIVA <= CURRENT_TIMESTAMP) "
    "AND NOT EXISTS (SELECT 1 FROM NFE_INSTRUCAO A WHERE A.IDNFE = I.IDNFE AND A.CODIGO < I.CODIGO "
    "AND COALESCE(A.ESTADO, 0) <> 2 AND A.INSTRUCAO IN (1, 2, 3, 99)) "
    "ORDER BY I.CODIGO";

} // namespace

bool InsereInstrucaoNFe(TDocumentosEletronicos& d, int idNF, int instrucao, int documento, const std::string& motivo,
                        db::Transaction* transacao) noexcept
{
  try {
    auto insere = [&](db::Transaction& t) {
      db::Query q(d.dm->FDConnection1, &t);
      q.SQL(kSqlInsere);
      q.ParamByName("IDNFE").AsInteger(idNF);
      q.ParamByName("INSTRUCAO").AsInteger(instrucao);
      q.ParamByName("DOCUMENTO").AsInteger(documento);
      q.ParamByName("MOTIVO").AsString(LeftStr(motivo, 255));
      if (q.ExecSQL() != 1) throw Exception("Instrução do documento " + std::to_string(idNF) + " não gravada");
    };
    if (transacao) {
      if (!transacao->Active()) throw Exception("InsereInstrucaoNFe: a transação do chamador não está ativa");
      insere(*transacao);
    } else {
      db::TTransactionScope escopo(d.dm->FDConnection1);
      insere(escopo.GetTransaction());
      escopo.Commit();
    }
    return true;
  } catch (const std::exception& e) {
    edocs::Mostra(d, eMSG::ERR_OTHER, kNaoExportou, kTituloDocumentos, e.what());
    return false;
  }
}

TComunicador::TComunicador(TDocumentosEletronicos& d, TComunicadorConfig config) : m_d(d), m_config(config)
{
  m_d.Modulo = kModuloComunicador;
}

int TComunicador::RetomaTomadas()
{
  return static_cast<int>(edocs::Grava(m_d,
                                       "UPDATE NFE_INSTRUCAO SET ESTADO = 0, PROXIMATENTATIVA = NULL "
                                       "WHERE ESTADO = 1",
                                       {}));
}

int TComunicador::Espera(int tentativas) const noexcept
{
  long long espera = std::max(1, m_config.EsperaInicial);
  for (int i = 1; i < tentativas && espera < m_config.EsperaMaxima; ++i) espera *= 2;
  return static_cast<int>(std::min<long long>(espera, std::max(1, m_config.EsperaMaxima)));
}

TRespostaAutoridade TComunicador::Executa(int idNF, int instrucao, const std::string& motivo, std::string& resposta)
{
  const auto linhas = envio::Documento(m_d, idNF);
  if (linhas.empty()) {
    resposta = "Documento " + std::to_string(idNF) + " não encontrado";
    return TRespostaAutoridade::Respondeu;
  }
  const geranfe::TLinha& nf = linhas.front();
  const std::string modelo = Trim(nf.Texto("MODELO"));
  const int emissaoAntes = nf.IntDef("EMISSAO", 0);
  // The routines work for the current company: the document's own.
  const int empresaAntes = m_d.dm->Empresa;
  m_d.dm->Empresa = nf.IntDef("EMPRESA", empresaAntes);
  struct TRestaura {
    TDocumentosEletronicos& d;
    int empresa;
    ~TRestaura() { d.dm->Empresa = empresa; }
  } restaura{m_d, empresaAntes};

  std::string erro;
  ConfiguraNFe(m_d, 0, modelo, false, false, erro);
  if (!erro.empty()) {
    resposta = erro;
    return TRespostaAutoridade::Respondeu;
  }
  TRespostaAutoridade r = TRespostaAutoridade::Respondeu;
  switch (instrucao) {
  case kInstrucaoEnviar: r = TransmiteNFe(m_d, idNF, erro); break;
  case kInstrucaoConsultar: r = ConsultaNFe(m_d, idNF, false, erro); break;
  case kInstrucaoCancelar: r = CancelaNFe(m_d, idNF, motivo, "", erro); break;
  case kInstrucaoInutilizar: r = InutilizaNFe(m_d, idNF, motivo); break;
  default: break;
  }
  const auto depois = envio::Documento(m_d, idNF);
  if (depois.empty()) return r;
  const geranfe::TLinha& agora = depois.front();
  const std::string status = Trim(agora.Texto("STATUS"));
  resposta = status + " " + agora.Texto("XEVENTOMANIFESTO");
  if (!erro.empty()) resposta += " " + erro;
  // An NFC-e that went offline now prints its DANFC-e in contingency; it is sent when the
  // authority is back.
  if (modelo == "65" && emissaoAntes != 8 && agora.IntDef("EMISSAO", 0) == 8) GeraPDFNFe(m_d, idNF);
  if (StatusFinalTexto(status)) return TRespostaAutoridade::Respondeu;
  return r;
}

bool TComunicador::ProcessaProxima() noexcept
{
  int codigo = 0;
  try {
    const auto linhas = edocs::Linhas(m_d, kSqlProxima, "NFE_INSTRUCAO");
    if (linhas.empty()) return false;
    const geranfe::TLinha& linha = linhas.front();
    codigo = linha.IntDef("CODIGO", 0);
    const int tentativas = linha.IntDef("TENTATIVAS", 0) + 1;
    // Taken only when still pending: another communicator may have been quicker.
    if (edocs::Grava(m_d,
                     "UPDATE NFE_INSTRUCAO SET ESTADO = 1, TOMADAEM = CURRENT_TIMESTAMP, TENTATIVAS = :TENTATIVAS "
                     "WHERE CODIGO = :CODIGO AND COALESCE(ESTADO, 0) = 0",
                     {{"TENTATIVAS", tentativas}, {"CODIGO", codigo}}) != 1)
      return true;
    std::string resposta;
    TRespostaAutoridade r = TRespostaAutoridade::SemResposta;
    try {
      r = Executa(linha.IntDef("IDNFE", 0), linha.IntDef("INSTRUCAO", 0), linha.Texto("MOTIVO"), resposta);
    } catch (const std::exception& e) {
      resposta = e.what();
    }
    if (r == TRespostaAutoridade::Respondeu)
      edocs::Grava(m_d, "UPDATE NFE_INSTRUCAO SET ESTADO = 2, RESPOSTA = :RESPOSTA WHERE CODIGO = :CODIGO",
                   {{"RESPOSTA", LeftStr(Trim(resposta), 255)}, {"CODIGO", codigo}});
    else
      edocs::Grava(m_d,
                   "UPDATE NFE_INSTRUCAO SET ESTADO = 0, RESPOSTA = :RESPOSTA, "
                   "PROXIMATENTATIVA = DATEADD(CAST(:ESPERA AS INTEGER) SECOND TO CURRENT_TIMESTAMP) WHERE CODIGO = :CODIGO",
                   {{"RESPOSTA", LeftStr(Trim(resposta), 255)}, {"ESPERA", Espera(tentativas)}, {"CODIGO", codigo}});
    return true;
  } catch (const std::exception& e) {
    try {
      m_d.dm->Mensagem().GravaLog(kTituloDocumentos, "Comunicador: instrução " + std::to_string(codigo), e.what());
      if (codigo > 0)
        edocs::Grava(m_d,
                     "UPDATE NFE_INSTRUCAO SET ESTADO = 0, PROXIMATENTATIVA = DATEADD(CAST(:ESPERA AS INTEGER) SECOND TO "
                     "CURRENT_TIMESTAMP) WHERE CODIGO = :CODIGO AND ESTADO = 1",
                     {{"ESPERA", Espera(1)}, {"CODIGO", codigo}});
    } catch (const std::exception&) {
      // the row stays taken and is taken back at the next start
    }
    return false;
  }
}

int TComunicador::ProcessaFila(int limite) noexcept
{
  int n = 0;
  while (n < limite && ProcessaProxima()) ++n;
  return n;
}

void TComunicador::Executa(const std::function<bool()>& parar) noexcept
{
  while (!parar()) {
    if (ProcessaProxima()) continue;
    try {
      edocs::Espera(m_d, m_config.IntervaloMs);
    } catch (const std::exception&) {
    }
  }
}

namespace {

bool PeloComunicador(const TDocumentosEletronicos& d) { return d.dm->Comunicador; }

bool Respondeu(TRespostaAutoridade r) { return r == TRespostaAutoridade::Respondeu; }

// The component set for the document's model before a routine that does not set it itself.
void ConfiguraDocumento(TDocumentosEletronicos& d, int idNF)
{
  const auto linhas = envio::Documento(d, idNF);
  std::string erro;
  if (!linhas.empty()) ConfiguraNFe(d, 0, Trim(linhas.front().Texto("MODELO")), false, true, erro);
}

} // namespace

bool EnviaDocumento(TDocumentosEletronicos& d, int idNF, int documento, std::string& erro) noexcept
{
  if (PeloComunicador(d)) return InsereInstrucaoNFe(d, idNF, kInstrucaoEnviar, documento, "");
  return Respondeu(TransmiteNFe(d, idNF, erro));
}

bool ConsultaDocumento(TDocumentosEletronicos& d, int idNF, int documento, std::string& erro) noexcept
{
  if (PeloComunicador(d)) return InsereInstrucaoNFe(d, idNF, kInstrucaoConsultar, documento, "");
  try {
    ConfiguraDocumento(d, idNF);
  } catch (const std::exception& e) {
    erro = e.what();
    return false;
  }
  return Respondeu(ConsultaNFe(d, idNF, false, erro));
}

bool CancelaDocumento(TDocumentosEletronicos& d, int idNF, int documento, const std::string& justificativa,
                      std::string& erro, int usuario) noexcept
{
  if (PeloComunicador(d)) return InsereInstrucaoNFe(d, idNF, kInstrucaoCancelar, documento, justificativa);
  try {
    ConfiguraDocumento(d, idNF);
  } catch (const std::exception& e) {
    erro = e.what();
    return false;
  }
  return Respondeu(CancelaNFe(d, idNF, justificativa, "", erro, usuario));
}

bool InutilizaDocumento(TDocumentosEletronicos& d, int idNF, int documento, const std::string& justificativa) noexcept
{
  if (PeloComunicador(d)) return InsereInstrucaoNFe(d, idNF, kInstrucaoInutilizar, documento, justificativa);
  try {
    ConfiguraDocumento(d, idNF);
  } catch (const std::exception&) {
    return false;
  }
  return Respondeu(InutilizaNFe(d, idNF, justificativa));
}

bool RegistraCancelamentoLocal(TDocumentosEletronicos& d, int idNF, int documento,
                               const std::string& justificativa) noexcept
{
  return InsereInstrucaoNFe(d, idNF, kInstrucaoRegistroCancelamento, documento, justificativa);
}
