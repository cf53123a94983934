#include "fiscal/nfe/component/DEDiVAzNotasFiscais.h"

#include "fiscal/nfe/component/DEDiVAz.h"
#include "fiscal/nfe/component/NFeValidarRegras.h"

#include "fiscal/nfe/danfe/REVuDFeDANFeReport.h"

#include "fiscal/common/dfe/REVuDFeAssinatura.h"
#include "fiscal/common/dfe/REVuDFeFusoHorario.h"
#include "platform/crypto/XmlSignature.h"
#include "platform/rtl/Paths.h"
#include "platform/rtl/SysUtils.h"
#include "platform/xml/XmlSchema.h"

#include <fstream>
#include <sstream>

namespace {

// The text between "<tag>" and "</tag>" (any prefix-free tag); "" when absent.
std::string TextoDaTag(const std::string& xml, std::string_view tag)
{
    const std::string abre = "<" + std::string(tag) + ">";
    const std::string fecha = "</" + std::string(tag) + ">";
    const size_t i = xml.find(abre);
    if (i == std::string::npos)
        return {};
    const size_t f = xml.find(fecha, i);
    return f == std::string::npos ? std::string() : xml.substr(i + abre.size(), f - i - abre.size());
}

// The NFe element of a document the writer built: its root, or the one inside nfeProc.
xml::TXmlNode ElementoNFe(const xml::TXmlDocument& doc)
{
    const xml::TXmlNode raiz = doc.Root();
    return raiz && raiz.Name() != "NFe" ? raiz.FindChild("NFe") : raiz;
}

}  // namespace

NotaFiscal::NotaFiscal(TDEDiVAz& dono, int indice) : m_dono(dono), m_indice(indice)
{
    const TConfiguracoesNFe& cfg = dono.ConfiguracoesNFe();
    NFe.Ide.tpNF = TTipoNFe::tnSaida;
    NFe.Ide.indPag = TdfeIndicadorPagamento::ipVista;
    NFe.Ide.verProc = "DEDiVAz";
    NFe.Emit.EnderEmit.xPais = "BRASIL";
    NFe.Emit.EnderEmit.cPais = 1058;
    NFe.Emit.EnderEmit.nro = "SEM NUMERO";
    NFe.Dest.EnderDest.xPais = "BRASIL";
    NFe.Dest.EnderDest.cPais = 1058;
    NFe.Ide.modelo = cfg.Geral.ModeloDFCodigo();
    NFe.infNFe.Versao = VersaoDFToDbl(cfg.Geral.VersaoDF);
    NFe.Ide.tpAmb = cfg.Base().WebServices.Ambiente;
    NFe.Ide.tpEmis = cfg.Base().Geral.FormaEmissao;
    if (dono.DANFE)
        NFe.Ide.tpImp = dono.DANFE->TipoDANFE();
    m_writer = std::make_unique<TNFeXmlWriter>(NFe);
}

NotaFiscal::~NotaFiscal() = default;

void NotaFiscal::SetXMLOriginal(std::string_view xml)
{
    m_xmlOriginal = XmlParaUTF8ComDeclaracao(xml);
    MarcarOriginalAssinado(XmlEstaAssinado(m_xmlOriginal));
    m_textosDoDocumento = false;
}

const std::string& NotaFiscal::XMLAssinado()
{
    if (!TemXMLAssinado())
        Assinar();
    return Assinado();
}

bool NotaFiscal::Confirmada() const noexcept { return TDEDiVAz::CstatConfirmada(cStat()); }
bool NotaFiscal::Processada() const noexcept { return TDEDiVAz::CstatProcessado(cStat()); }
bool NotaFiscal::Cancelada() const noexcept { return TDEDiVAz::CstatCancelada(cStat()); }
std::string NotaFiscal::NumID() const { return OnlyNumber(NFe.infNFe.ID); }

void NotaFiscal::Gerar()
{
    TConfiguracoesNFe& cfg = m_dono.ConfiguracoesNFe();
    TConfiguracoes& base = cfg.Base();
    TNFeXmlWriterOptions& o = m_writer->NFeOpcoes();
    o.FormatoAlerta = base.Geral.FormatoAlerta();
    o.RetirarAcentos = base.Geral.RetirarAcentos;
    o.RetirarEspacos = base.Geral.RetirarEspacos;
    o.IdentarXML = base.Geral.IdentarXML;
    o.NormatizarMunicipios = cfg.Arquivos.NormatizarMunicipios;
    o.PathArquivoMunicipios = cfg.Arquivos.PathArquivoMunicipios;
    o.CamposFatObrigatorios = cfg.Geral.CamposFatObrigatorios;
    o.ForcarGerarTagRejeicao938 = cfg.Geral.ForcarGerarTagRejeicao938;
    o.ForcarGerarTagRejeicao906 = cfg.Geral.ForcarGerarTagRejeicao906;
    o.QuebraLinha = base.WebServices.QuebradeLinha;
    // The zone goes to this writer only: nothing process-wide is changed.
    o.FusoHorario = FusoHorarioDFe(m_dono);
    m_writer->CSRT = base.RespTec.CSRT;
    m_writer->IdCSRT = base.RespTec.IdCSRT;
    m_writer->VersaoDF = cfg.Geral.VersaoDF;
    m_writer->ModeloDF = cfg.Geral.ModeloDF();
    m_writer->tpAmb = base.WebServices.Ambiente;
    m_writer->tpEmis = base.Geral.FormaEmissao;
    m_writer->GerarXml();
}

void NotaFiscal::TomarDocumento(const std::string& idAntes)
{
    // The writer's text is UTF-8 with its declaration, and signed when it holds a Signature.
    const xml::TXmlDocument& doc = m_writer->Document();
    m_xmlOriginal = doc.Xml();
    const xml::TXmlNode nfe = ElementoNFe(doc);
    MarcarOriginalAssinado(nfe && nfe.FindChild("Signature"));
    m_textosDoDocumento = true;
    if (!NomeArq.empty() && NFe.infNFe.ID != idAntes)
        NomeArq = CalcularNomeArquivoCompleto({}, ExtractFilePath(NomeArq));
    Alertas.clear();
    for (int i = 0; i < m_writer->ListaDeAlertas.Count(); ++i)
        Alertas += m_writer->ListaDeAlertas[i] + "\n";
}

std::string NotaFiscal::GerarXML()
{
    const std::string idAntes = NFe.infNFe.ID;
    Gerar();
    TomarDocumento(idAntes);
    return m_xmlOriginal;
}

void NotaFiscal::Assinar()
{
    TREVuAssinaturaXml assinatura;
    assinatura.docElement = "NFe";
    assinatura.infElement = "infNFe";
    // An invoice signed before (a batch sent again) is signed afresh: the text to sign carries no
    // signature, or the new one would come beside the old and the schema refuse both.
    if (m_dono.OnAntesDeAssinar) {
        NFe.signature = TSignature();
        AssinarTexto(assinatura);
    } else {
        const crypto::TCertificate& certificado = m_dono.Certificado();
        const std::string doc = OnlyNumber(NFe.Emit.CNPJCPF);
        const std::string certCnpj = certificado.CNPJ();
        if (doc.size() == 14 && certCnpj.size() == 14) {
            if (!ValidarCNPJDFe(doc))
                throw EDEDiVAzException("Erro CNPJ Documento: CNPJ inválido");
            if (doc.substr(0, 8) != certCnpj.substr(0, 8))
                throw EDEDiVAzException("O CNPJ do Documento é diferente do CNPJ do Certificado Digital");
        }
        NFe.signature = TSignature();
        AssinarDocumento(certificado, assinatura);
    }
    const TConfiguracoesNFe& cfg = m_dono.ConfiguracoesNFe();
    if (cfg.Base().Arquivos.Salvar && !cfg.Arquivos.SalvarApenasNFeProcessadas) {
        const std::string nome = NomeArq.empty() ? CalcularNomeArquivoCompleto() : NomeArq;
        m_dono.Gravar(nome, Assinado());
    }
}

void NotaFiscal::AssinarDocumento(const crypto::TCertificate& certificado, const TREVuAssinaturaXml& assinatura)
{
    const std::string idAntes = NFe.infNFe.ID;
    Gerar();
    xml::TXmlDocument& doc = m_writer->Document();
    AssinarDocumentoXML(certificado, doc, assinatura);
    // The signature the signer placed last beside infNFe.
    xml::TXmlNode sig;
    for (const xml::TXmlNode& filho : ElementoNFe(doc).Children("Signature"))
        sig = filho;
    const xml::TXmlNode referencia = sig.FindPath("SignedInfo/Reference");
    NFe.signature.URI = referencia.Attribute("URI");
    NFe.signature.DigestValue = referencia.FindChild("DigestValue").Text();
    NFe.signature.SignatureValue = sig.FindChild("SignatureValue").Text();
    NFe.signature.X509Certificate = sig.FindPath("KeyInfo/X509Data/X509Certificate").Text();
    if (NFe.Ide.modelo == 65) {
        GerarQRCode();
        // The supplementary group lies outside infNFe: the signed part is not touched.
        m_writer->IncluirInfNFeSupl();
    }
    TomarDocumento(idAntes);
}

void NotaFiscal::AssinarTexto(const TREVuAssinaturaXml& assinatura)
{
    GerarXML();
    SetXMLOriginal(m_dono.Assinar(m_xmlOriginal, assinatura));
    MarcarOriginalAssinado(true);
    NFe.signature.URI = ExtraiURI(m_xmlOriginal, "Reference", "URI");
    NFe.signature.DigestValue = TextoDaTag(m_xmlOriginal, "DigestValue");
    NFe.signature.SignatureValue = TextoDaTag(m_xmlOriginal, "SignatureValue");
    NFe.signature.X509Certificate = TextoDaTag(m_xmlOriginal, "X509Certificate");
    if (NFe.Ide.modelo == 65) {
        GerarQRCode();
        // The supplementary group lies outside infNFe: writing again keeps the signed part as it was.
        GerarXML();
    }
}

void NotaFiscal::GerarQRCode()
{
    NFe.infNFeSupl.qrCode = m_dono.GetURLQRCode(NFe);
    if (NFe.infNFe.Versao >= 4.0 - 1e-6)
        NFe.infNFeSupl.urlChave = m_dono.GetURLConsultaNFCe(NFe.Ide.cUF, NFe.Ide.tpAmb, NFe.infNFe.Versao);
}

namespace {
std::string XmlDaNFe(const std::string& assinado, const std::string& original)
{
    return ObterDFeXML(assinado.empty() ? original : assinado, "NFe", kNFeNamespace);
}
}  // namespace

void NotaFiscal::Validar()
{
    // The writer's own NF-e is checked as it stands in memory, without reading its text again.
    const xml::TXmlDocument& doc = m_writer->Document();
    const bool emMemoria = m_textosDoDocumento && doc.Root() && doc.Root() == ElementoNFe(doc);
    const std::string xml = emMemoria ? std::string() : XmlDaNFe(Assinado(), m_xmlOriginal);
    std::string detalhe;
    if (!emMemoria && xml.empty())
        detalhe = "NFe não encontrada no XML";
    else {
        bool ok = false;
        const TdfeVersaoDF versao = DblToVersaoDF(ok, NFe.infNFe.Versao);
        const TdfeModeloDF modelo = NFe.Ide.modelo == 65 ? TdfeModeloDF::moNFCe : TdfeModeloDF::moNFe;
        const TLayOut layout = TDEDiVAz::EhAutorizacao(versao, modelo, NFe.Ide.cUF) ? TLayOut::LayNfeAutorizacao
                                                                                     : TLayOut::LayNfeRecepcao;
        const std::string arquivo = m_dono.GerarNomeArqSchema(layout, NFe.infNFe.Versao);
        if (arquivo.empty())
            detalhe = "Arquivo de Schema não especificado";
        else {
            const xml::TXmlSchema& schema = m_dono.Schema(arquivo);
            for (const xml::TXmlSchemaError& e : emMemoria ? schema.Validate(doc) : schema.Validate(xml))
                detalhe += (detalhe.empty() ? "" : "\n") + e.Path + ": " + e.Message;
        }
    }
    if (detalhe.empty())
        return;
    ErroValidacao = "Falha na validação dos dados da nota: " + IntToStr(NFe.Ide.nNF) + "\n" + Alertas;
    ErroValidacaoCompleto = ErroValidacao + "\n" + detalhe;
    throw EDEDiVAzException(m_dono.Configuracoes.Geral.ExibirErroSchema ? ErroValidacaoCompleto : ErroValidacao);
}

namespace {

// Why the signer `cert` may not sign for the issuer `emitente` (CNPJ or CPF, any punctuation), "" when
// it may: a company's documents are signed by a certificate of the same CNPJ root (its first eight
// digits, shared by the company's branches), a person's by the certificate of the same CPF.
std::string ProblemaSignatario(const crypto::TCertificate& cert, const std::string& emitente)
{
    const std::string doc = OnlyNumber(emitente);
    if (doc.size() == 14) {
        const std::string cnpj = cert.CNPJ();
        if (cnpj.size() != 14)
            return "O certificado da assinatura não é de uma empresa (sem CNPJ); o emitente é o CNPJ " + doc;
        if (cnpj.compare(0, 8, doc, 0, 8) != 0)
            return "O CNPJ do certificado da assinatura (" + cnpj + ") não é do emitente (" + doc + ")";
        return {};
    }
    if (doc.size() == 11) {
        const std::string cpf = cert.CPF();
        if (cpf != doc)
            return "O CPF do certificado da assinatura (" + (cpf.empty() ? std::string("nenhum") : cpf) +
                   ") não é do emitente (" + doc + ")";
        return {};
    }
    return "Emitente sem CNPJ nem CPF: o signatário não pode ser conferido";
}

}  // namespace

bool NotaFiscal::VerificarAssinatura()
{
    const std::string xml = XmlDaNFe(Assinado(), m_xmlOriginal);
    const std::string& arquivoCAs = m_dono.Configuracoes.Certificados.ArquivoCAs;
    std::string problema;
    if (xml.empty())
        problema = "NFe não encontrada no XML";
    else if (Trim(arquivoCAs).empty())
        problema = "Nenhuma autoridade certificadora confiável configurada (ArquivoCAs): a cadeia do certificado "
                   "da assinatura não pode ser verificada";
    else {
        try {
            const std::string confiaveis = ReadTextFile(ResolvePath(arquivoCAs));
            const crypto::TXmlSignatureCheck r = crypto::VerifyXmlSignature(xml, confiaveis);
            if (!r.Valid)
                problema = r.Problem;
            else if (r.ReferenceURI != "#" + NFe.infNFe.ID)
                problema = "A assinatura não cobre o elemento infNFe " + NFe.infNFe.ID;
            else
                problema = ProblemaSignatario(r.Certificate, NFe.Emit.CNPJCPF);
        } catch (const std::exception& e) {
            problema = e.what();
        }
    }
    if (problema.empty())
        return true;
    ErroValidacao = "Falha na validação da assinatura da nota: " + IntToStr(NFe.Ide.nNF) + "\n" + problema;
    return false;
}

bool NotaFiscal::ValidarRegrasdeNegocios()
{
    const TConfiguracoesNFe& cfg = m_dono.ConfiguracoesNFe();
    TNFeValidarRegras regras(NFe);
    regras.VersaoDF = VersaoDFToDbl(cfg.Geral.VersaoDF);
    regras.Ambiente = cfg.Base().WebServices.Ambiente;
    regras.tpEmis = cfg.Base().Geral.FormaEmissaoCodigo();
    regras.CodigoUF = cfg.Base().WebServices.UFCodigo();
    regras.UF = cfg.Base().WebServices.UF();
    const bool ok = regras.Validar(ObterDataHoraFusoDFe(m_dono));
    ErroRegrasdeNegocios = regras.Erros;
    return ok;
}

bool NotaFiscal::LerXML(std::string_view xml)
{
    SetXMLOriginal(xml);
    TNFeXmlReader leitor(NFe);
    leitor.Arquivo = m_xmlOriginal;
    leitor.LerXml();
    return true;
}

namespace {
TNFeIntercambio& Intercambio()
{
    TNFeIntercambio* i = IntercambioNFe();
    if (!i)
        throw EDEDiVAzException(kSemIntercambioNFe);
    return *i;
}
}  // namespace

bool NotaFiscal::LerArqIni(const std::string& ini)
{
    const TConfiguracoes& base = m_dono.ConfiguracoesNFe().Base();
    Intercambio().LerIni(NFe, ini, VersaoDFToDbl(m_dono.ConfiguracoesNFe().Geral.VersaoDF),
                         base.WebServices.AmbienteCodigo(), base.Geral.FormaEmissaoCodigo());
    GerarXML();
    return true;
}

std::string NotaFiscal::GerarNFeIni() { return Intercambio().GravarIni(NFe); }

bool NotaFiscal::LerJSON(const std::string& json)
{
    Intercambio().LerJSON(NFe, json);
    GerarXML();
    return true;
}

std::string NotaFiscal::GerarJSON() { return Intercambio().GerarJSON(NFe); }

std::string NotaFiscal::CalcularNomeArquivoCompleto(std::string nomeArquivo, std::string pathArquivo)
{
    if (nomeArquivo.empty()) {
        if (NumID().empty())
            throw EDEDiVAzException("ID Inválido. Impossível Salvar XML");
        nomeArquivo = NumID() + "-nfe.xml";
    }
    if (!ExtractFilePath(nomeArquivo).empty())
        return nomeArquivo;
    if (pathArquivo.empty()) {
        TConfiguracoesNFe& cfg = m_dono.ConfiguracoesNFe();
        const TDateTime data = cfg.Arquivos.EmissaoPathNFe ? NFe.Ide.dEmi : Now();
        pathArquivo = cfg.GetPathNFe(data, NFe.Emit.CNPJCPF, NFe.Emit.IE, NFe.Ide.modelo);
    }
    return IncludeTrailingPathDelimiter(pathArquivo) + nomeArquivo;
}

bool NotaFiscal::GravarXML(const std::string& nomeArquivo, const std::string& pathArquivo)
{
    if (m_xmlOriginal.empty())
        GerarXML();
    NomeArq = CalcularNomeArquivoCompleto(nomeArquivo, pathArquivo);
    return m_dono.Gravar(NomeArq, m_xmlOriginal);
}

std::string NotaFiscal::GravarStream()
{
    if (m_xmlOriginal.empty())
        GerarXML();
    return m_xmlOriginal;
}

void NotaFiscal::ExigirDANFE() const
{
    if (!m_dono.DANFE)
        throw EDEDiVAzException("Componente DA" + m_dono.GetNomeModeloDFe() + " não associado.");
}

void NotaFiscal::Imprimir()
{
    ExigirDANFE();
    m_dono.DANFE->ImprimirDANFE(&NFe);
}

void NotaFiscal::ImprimirPDF()
{
    ExigirDANFE();
    m_dono.DANFE->FIndexImpressaoIndividual = m_dono.DANFE->IndiceDeUm() ? m_indice + 1 : m_indice;
    m_dono.DANFE->ImprimirDANFEPDF(&NFe);
}

void NotaFiscal::ImprimirPDF(std::string& destino)
{
    ExigirDANFE();
    destino.clear();
    m_dono.DANFE->ImprimirDANFEPDF(destino, &NFe);
}

void NotaFiscal::EnviarEmail(const std::string& para, const std::string& assunto,
                             const std::vector<std::string>& mensagem, bool enviaPDF,
                             const std::vector<std::string>& cc, const std::vector<std::string>& anexos,
                             const std::vector<std::string>& replyTo, bool manterPDFSalvo,
                             const std::vector<std::string>& cco)
{
    if (!m_dono.MAIL)
        throw EDEDiVAzException("Componente REVuMail não associado");
    std::vector<std::string> anexosEnvio = anexos;
    const std::string xml = GravarStream();
    std::string pdf;
    if (enviaPDF && m_dono.DANFE) {
        m_dono.DANFE->ImprimirDANFEPDF(&NFe);
        pdf = m_dono.DANFE->ArquivoPDF();
        if (!pdf.empty())
            anexosEnvio.push_back(pdf);
    }
    try {
        m_dono.EnviarEmail(para, assunto, mensagem, cc, anexosEnvio, &xml, NumID() + "-nfe.xml", replyTo, cco);
    } catch (...) {
        if (!manterPDFSalvo && !pdf.empty())
            DeleteFile(pdf);
        throw;
    }
    if (!manterPDFSalvo && !pdf.empty())
        DeleteFile(pdf);
}

// --- The list ------------------------------------------------------------------------------------

NotaFiscal& TNotasFiscais::Add()
{
    m_itens.push_back(std::make_unique<NotaFiscal>(m_dono, Count()));
    return *m_itens.back();
}

void TNotasFiscais::GerarNFe()
{
    for (auto& n : m_itens)
        n->GerarXML();
}

void TNotasFiscais::Assinar()
{
    for (auto& n : m_itens)
        n->Assinar();
}

void TNotasFiscais::Validar()
{
    for (auto& n : m_itens)
        n->Validar();
}

bool TNotasFiscais::VerificarAssinatura(std::string& erros)
{
    erros.clear();
    if (m_itens.empty()) {
        erros = "Nenhuma " + m_dono.GetNomeModeloDFe() + " carregada";
        return false;
    }
    bool ok = true;
    for (auto& n : m_itens)
        if (!n->VerificarAssinatura()) {
            ok = false;
            erros += n->ErroValidacao + "\n";
        }
    return ok;
}

bool TNotasFiscais::ValidarRegrasdeNegocios(std::string& erros)
{
    erros.clear();
    bool ok = true;
    for (auto& n : m_itens)
        if (!n->ValidarRegrasdeNegocios()) {
            ok = false;
            if (erros.find(n->ErroRegrasdeNegocios) == std::string::npos)
                erros += n->ErroRegrasdeNegocios + "\n";
        }
    return ok;
}

void TNotasFiscais::Imprimir() { m_dono.DANFEObrigatorio().ImprimirDANFE(nullptr); }
void TNotasFiscais::ImprimirCancelado() { m_dono.DANFEObrigatorio().ImprimirDANFECancelado(nullptr); }
void TNotasFiscais::ImprimirResumido() { m_dono.DANFEObrigatorio().ImprimirDANFEResumido(nullptr); }
void TNotasFiscais::ImprimirPDF() { m_dono.DANFEObrigatorio().ImprimirDANFEPDF(nullptr); }
void TNotasFiscais::ImprimirResumidoPDF() { m_dono.DANFEObrigatorio().ImprimirDANFEResumidoPDF(nullptr); }
void TNotasFiscais::ImprimirPDF(std::string& destino)
{
    m_dono.DANFEObrigatorio().ImprimirDANFEPDF(destino, nullptr);
}
void TNotasFiscais::ImprimirResumidoPDF(std::string& destino)
{
    m_dono.DANFEObrigatorio().ImprimirDANFEResumidoPDF(destino, nullptr);
}

bool TNotasFiscais::LoadFromFile(const std::string& caminho, bool gerarNFe)
{
    std::ifstream f(caminho, std::ios::binary);
    if (!f)
        throw EFOpenError("Não foi possível abrir o arquivo " + caminho);
    std::ostringstream s;
    s << f.rdbuf();
    const int antes = Count();
    const bool ok = LoadFromString(s.str(), gerarNFe);
    for (int i = antes; i < Count(); ++i)
        Items(i).NomeArq = caminho;
    return ok;
}

bool TNotasFiscais::LoadFromString(std::string texto, bool gerarNFe)
{
    // UTF-8 with its declaration, then without it, so that documents can be cut out of it.
    texto = XmlParaUTF8ComDeclaracao(texto);
    if (texto.rfind("<?xml", 0) == 0) {
        const size_t fim = texto.find("?>");
        texto.erase(0, fim == std::string::npos ? texto.size() : fim + 2);
    }
    while (texto.find("</NFe>") != std::string::npos) {
        std::string abre = "<NFe", fecha = "</NFe>";
        if (texto.find("</nfeProc>") != std::string::npos) {
            abre = "<nfeProc";
            fecha = "</nfeProc>";
        } else if (texto.find("</procNFe>") != std::string::npos) {
            abre = "<procNFe";
            fecha = "</procNFe>";
        }
        const size_t i = texto.find(abre);
        const size_t f = texto.find(fecha);
        if (i == std::string::npos || f == std::string::npos || f < i)
            break;
        const std::string documento = texto.substr(i, f + fecha.size() - i);
        texto = Trim(texto.substr(f + fecha.size()));
        CarregarNova([&](NotaFiscal& n) {
            n.LerXML(documento);
            if (gerarNFe)
                n.GerarXML();
        });
    }
    return Count() > 0;
}

bool TNotasFiscais::LoadFromIni(const std::string& ini)
{
    CarregarNova([&](NotaFiscal& n) { n.LerArqIni(ini); });
    return Count() > 0;
}

bool TNotasFiscais::LoadFromJSON(const std::string& json)
{
    CarregarNova([&](NotaFiscal& n) { n.LerJSON(json); });
    return Count() > 0;
}

void TNotasFiscais::CarregarNova(const std::function<void(NotaFiscal&)>& ler)
{
    NotaFiscal& n = Add();
    try {
        ler(n);
    } catch (...) {
        m_itens.pop_back();  // a document that cannot be read is not kept half-read
        throw;
    }
}

std::string TNotasFiscais::GerarIni() { return m_itens.empty() ? std::string() : m_itens[0]->GerarNFeIni(); }
std::string TNotasFiscais::GerarJSON() { return m_itens.empty() ? std::string() : m_itens[0]->GerarJSON(); }

bool TNotasFiscais::GravarXML(const std::string& pathNomeArquivo)
{
    bool ok = true;
    for (auto& n : m_itens) {
        if (!ok)
            break;
        ok = n->GravarXML(ExtractFileName(pathNomeArquivo), ExtractFilePath(pathNomeArquivo));
    }
    return ok;
}
