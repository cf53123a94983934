// The hand-over of a recorded document to the authority and what the user is told of it.

#include "fiscal/edocs/uDocumentosEletronicosEmissao.h"

#include "fiscal/edocs/uComunicador.h"
#include "fiscal/edocs/uDocumentosEletronicosEnvioInternal.h"

#include "core/startup/uConnection.h"
#include "platform/crypto/Certificate.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/Paths.h"
#include "platform/rtl/SysUtils.h"

#include <cctype>
#include <exception>

namespace {

using geranfe::TLinha;

constexpr const char* kNaoEnviou = "Não foi possível enviar a XML";
constexpr const char* kNaoConfigurou =
    "Não foi possível abrir as configurações de NFE/NFCE corretamente, saia do sistema e entre novamente. Caso "
    "continue o problema, solicite suporte";
constexpr const char* kNaFila =
    "O envio ficou na fila do comunicador de documentos, que o transmite quando a SEFAZ voltar a responder.";

// "NFC-e nº 15" or "NF-e nº 15" of the document's row.
std::string Nome(const TLinha& nf)
{
  const std::string numero = Trim(nf.Texto("DOCUMENTO"));
  return std::string(Trim(nf.Texto("MODELO")) == "55" ? "NF-e" : "NFC-e") + (numero.empty() ? "" : " nº " + numero);
}

TEmissaoDocumento Resultado(TDestinoDocumento destino, eMSG tipo, std::string mensagem, std::string detalhes)
{
  TEmissaoDocumento e;
  e.Destino = destino;
  e.Tipo = tipo;
  e.Mensagem = std::move(mensagem);
  e.Detalhes = std::move(detalhes);
  return e;
}

// The raw text of a failure goes to the log: the user reads the cause in his own words.
void Registra(TDocumentosEletronicos& d, int idNF, const std::string& texto)
{
  try {
    if (d.dm && !texto.empty())
      d.dm->Mensagem().GravaLog(kTituloDocumentos, "Emissão do documento " + std::to_string(idNF), texto);
  } catch (const std::exception&) {
  }
}

// Queues the send of `idNF` for the communicator unless a send of it is already waiting there.
void Enfileira(TDocumentosEletronicos& d, int idNF, int documento)
{
  const auto pendentes = edocs::Linhas(
      d, "SELECT FIRST 1 CODIGO FROM NFE_INSTRUCAO WHERE IDNFE = :IDNFE AND INSTRUCAO = 1 AND COALESCE(ESTADO, 0) <> 2",
      "NFE_INSTRUCAO", {{"IDNFE", idNF}});
  if (pendentes.empty()) InsereInstrucaoNFe(d, idNF, kInstrucaoEnviar, documento, "");
}

// The authority's refusal kept in a reason text ("Erro ao tentar transmitir documento." and, on its
// last line, "464 - Rejeição: ..."): its code and text. False when the text holds none.
bool Recusa(const std::string& motivo, int& codigo, std::string& texto)
{
  const size_t quebra = motivo.rfind('\n');
  const std::string linha = Trim(quebra == std::string::npos ? motivo : motivo.substr(quebra + 1));
  size_t n = 0;
  while (n < linha.size() && n < 4 && std::isdigit(static_cast<unsigned char>(linha[n]))) ++n;
  if (n < 3 || linha.compare(n, 3, " - ") != 0) return false;
  codigo = std::stoi(linha.substr(0, n));
  texto = Trim(linha.substr(n + 3));
  return codigo != 100 && codigo != 150;
}

} // namespace

std::string ProblemaCertificado(TDocumentosEletronicos& d) noexcept
{
  try {
    const auto& c = d.NFE->Configuracoes.Certificados;
    if (c.ArquivoPFX.empty() && c.DadosPFX.empty())
      return "nenhum certificado digital está configurado para a empresa (arquivo do certificado A1 em branco)";
    if (!c.ArquivoPFX.empty() && !FileExists(ResolvePath(c.ArquivoPFX)))
      return "o arquivo do certificado digital não foi encontrado (" + c.ArquivoPFX + ")";
    crypto::TCertificate certificado;
    try {
      certificado = d.NFE->Certificado();
    } catch (const crypto::ECertificateError& e) {
      if (std::string(e.what()).find("Senha") != std::string::npos)
        return "a senha do certificado digital está incorreta (confira a senha nas configurações do emissor)";
      return "o certificado digital não pôde ser lido (" + std::string(e.what()) + ")";
    }
    if (certificado.IsEmpty()) return "nenhum certificado digital está configurado para a empresa";
    const TDateTime validade = certificado.NotAfter();
    const TDateTime agora = edocs::Agora(d);
    if (validade < agora)
      return "o certificado digital venceu em " + FormatDateTime("dd/mm/yyyy", validade, TFormatSettings::PtBR()) +
             " (instale um certificado válido)";
    return {};
  } catch (const std::exception& e) {
    return "o certificado digital não pôde ser lido (" + std::string(e.what()) + ")";
  }
}

TEmissaoDocumento DestinoEnvio(TDocumentosEletronicos& d, int idNF, TRespostaAutoridade resposta) noexcept
{
  try {
    const auto linhas = envio::Documento(d, idNF);
    if (linhas.empty())
      return Resultado(TDestinoDocumento::NaoEmitido, eMSG::ERR_OTHER, kNaoEnviou,
                       "Documento " + std::to_string(idNF) + " não encontrado.");
    const TLinha& nf = linhas.front();
    const std::string status = Trim(nf.Texto("STATUS"));
    const std::string nome = Nome(nf);
    if (status == "100" || status == "150") return Resultado(TDestinoDocumento::Autorizado, eMSG::MSG_INF, {}, {});
    if (resposta == TRespostaAutoridade::SemResposta) {
      Registra(d, idNF, nf.Texto("XEVENTOMANIFESTO"));
      Enfileira(d, idNF, nf.IntDef("DOCUMENTO", 0));
      if (nf.IntDef("EMISSAO", 0) == 8)
        return Resultado(TDestinoDocumento::Contingencia, eMSG::MSG_WAR,
                         "A SEFAZ não respondeu: a " + nome +
                             " foi emitida em contingência off-line e será impressa.",
                         std::string("Ela ainda precisa ser transmitida à SEFAZ. ") + kNaFila);
      return Resultado(TDestinoDocumento::Pendente, eMSG::ERR_OTHER,
                       "A SEFAZ não respondeu (fora do ar, sem conexão ou tempo esgotado): a " + nome +
                           " não foi autorizada e ainda precisa ser enviada.",
                       std::string("O documento está gravado como não enviado. ") + kNaFila);
    }
    // The authority answered: the refusal's code and text are kept in the reason.
    int codigo = 0;
    std::string texto;
    if (Recusa(nf.Texto("XEVENTOMANIFESTO"), codigo, texto)) {
      return Resultado(TDestinoDocumento::Rejeitado, eMSG::ERR_OTHER, kNaoEnviou,
                       "A SEFAZ rejeitou a " + nome + ".\nCódigo " + std::to_string(codigo) + ": " + texto +
                           "\nO documento ficou gravado como não enviado (situação " + status +
                           "); corrija o que a SEFAZ aponta e envie-o novamente.");
    }
    Registra(d, idNF, nf.Texto("XEVENTOMANIFESTO"));
    const std::string motivo = Trim(nf.Texto("XEVENTOMANIFESTO"));
    return Resultado(TDestinoDocumento::NaoEmitido, eMSG::ERR_OTHER, kNaoEnviou,
                     "A " + nome + " não foi enviada e ainda precisa ser enviada" +
                         (status.empty() ? std::string(".") : " (situação " + status + ").") +
                         (motivo.empty() ? std::string() : "\n" + motivo));
  } catch (const std::exception& e) {
    Registra(d, idNF, e.what());
    return Resultado(TDestinoDocumento::NaoEmitido, eMSG::ERR_OTHER, kNaoEnviou,
                     "Não foi possível ler a situação do documento; confira-a no gerenciamento de NF-e/NFC-e.");
  }
}

TEmissaoDocumento EmiteDocumento(TDocumentosEletronicos& d, int idNF, bool envia) noexcept
{
  std::string nome = "documento";
  try {
    const auto linhas = envio::Documento(d, idNF);
    if (linhas.empty())
      return Resultado(TDestinoDocumento::NaoEmitido, eMSG::ERR_OTHER, kNaoFoiPossivelCriarXML,
                       "Documento " + std::to_string(idNF) + " não encontrado.");
    const std::string modelo = Trim(linhas.front().Texto("MODELO"));
    nome = Nome(linhas.front());
    const std::string aindaPrecisa = "O documento está gravado; a " + nome + " ainda precisa ser emitida e enviada.";

    std::string erro;
    ConfiguraNFe(d, 0, modelo, false, false, erro);
    if (!erro.empty()) {
      Registra(d, idNF, erro);
      return Resultado(TDestinoDocumento::NaoEmitido, eMSG::ERR_OTHER, kNaoConfigurou, aindaPrecisa);
    }
    const std::string certificado = ProblemaCertificado(d);
    if (!certificado.empty())
      return Resultado(TDestinoDocumento::NaoEmitido, eMSG::ERR_OTHER,
                       "A " + nome + " não foi emitida: " + certificado + ".", aindaPrecisa);

    try {
      TConfiguraNFe configura(d);
      GeraNFe(ContextoGeraNFe(d, configura), idNF, erro);
    } catch (const EAbort&) {
      // the failure is in erro
    } catch (const std::exception& e) {
      if (erro.empty()) erro = e.what();
    }
    if (!erro.empty()) return Resultado(TDestinoDocumento::NaoEmitido, eMSG::ERR_OTHER, kNaoFoiPossivelCriarXML, erro);
    if (!envia) return Resultado(TDestinoDocumento::Guardado, eMSG::MSG_INF, {}, {});

    const TRespostaAutoridade r = TransmiteNFe(d, idNF, erro);
    if (erro.empty() && r == TRespostaAutoridade::Respondeu && modelo == "55" &&
        d.dm->MorvParametros.EmpresaUF == "SP") {
      std::string erroConsulta;
      ConsultaNFe(d, idNF, false, erroConsulta);
    }
    if (!erro.empty() && r == TRespostaAutoridade::Respondeu) {
      Registra(d, idNF, erro);
      return Resultado(TDestinoDocumento::NaoEmitido, eMSG::ERR_OTHER, kNaoEnviou,
                       "A " + nome + " não foi enviada: " + erro + "\n" + aindaPrecisa);
    }
    return DestinoEnvio(d, idNF, r);
  } catch (const std::exception& e) {
    Registra(d, idNF, e.what());
    return Resultado(TDestinoDocumento::NaoEmitido, eMSG::ERR_OTHER, kNaoFoiPossivelCriarXML,
                     "A " + nome + " não foi emitida; o documento está gravado e ainda precisa ser enviado.");
  }
}

std::string TextoEmissao(const TEmissaoDocumento& e)
{
  if (e.Mensagem.empty()) return {};
  return e.Detalhes.empty() ? e.Mensagem : e.Mensagem + "\n" + e.Detalhes;
}
