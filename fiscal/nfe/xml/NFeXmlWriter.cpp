#include "fiscal/nfe/xml/NFeXmlWriter.h"

#include "fiscal/nfe/xml/NFeXmlWriterDet.h"

#include "fiscal/common/dfe/REVuDFeUtil.h"
#include "fiscal/common/dfe/REVuIBGE.h"
#include "fiscal/common/dfe/dfeConversao.h"
#include "platform/rtl/SysUtils.h"

#include <cstdio>

namespace {

constexpr std::string_view kOcorrencias = "Número de ocorrências maior que o máximo permitido - Máximo ";

// The NF-e layout never carries a negative code; the numeric emission type goes into the key.
int TpEmisNumero(TREVuTipoEmissao tpEmis)
{
    return StrToIntDef(TpEmisDFeToStr(tpEmis), 0);
}

}  // namespace

TNFeXmlWriter::TNFeXmlWriter(TNFe& nfe) : m_nfe(nfe)
{
    // The base makes the options on first use through CreateOptions; make them now so the
    // defaults of the NF-e options are in place before the owner copies its configuration.
    NFeOpcoes();
}

TNFeXmlWriter::~TNFeXmlWriter() = default;

std::unique_ptr<TREVuXmlWriterOptions> TNFeXmlWriter::CreateOptions()
{
    return std::make_unique<TNFeXmlWriterOptions>();
}

TNFeXmlWriterOptions& TNFeXmlWriter::NFeOpcoes()
{
    return static_cast<TNFeXmlWriterOptions&>(Opcoes());
}

std::string TNFeXmlWriter::ObterNomeArquivo() const
{
    return OnlyNumber(m_nfe.infNFe.ID) + "-nfe.xml";
}

std::string TNFeXmlWriter::VersaoTexto() const
{
    char texto[32];
    std::snprintf(texto, sizeof texto, "%.2f", Versao());
    return texto;
}

std::string TNFeXmlWriter::FusoHorario(int cUF, TDateTime data) const
{
    TDFeFusoHorario fuso = const_cast<TNFeXmlWriter*>(this)->Opcoes().FusoHorario;
    if (Trim(fuso.UF).empty()) fuso.UF = CUFtoUF(cUF);
    try {
        return FusoHorarioTexto(fuso, data);
    } catch (const Exception& e) {
        // A bad fixed offset is a setting's fault: the date-time is written without it and noted.
        const_cast<TNFeXmlWriter*>(this)->wAlerta("", "dhEmi", "Fuso horário", e.Message());
        return {};
    }
}

std::string TNFeXmlWriter::DataHoraComFuso(TDateTime data, int cUF) const
{
    if (data.Value() == 0) return {};
    return FormatarCampoXml(TREVuTipoCampo::tcDatHor, data, 0, 1).Texto + FusoHorario(cUF, data);
}

void TNFeXmlWriter::AlertaOcorrencias(std::string_view id, std::string_view tag, std::string_view descricao,
                                      int maximo)
{
    wAlerta(id, tag, descricao, std::string(kOcorrencias) + std::to_string(maximo));
}

// --- GerarXml --------------------------------------------------------------------------------------

void TNFeXmlWriter::GerarChave()
{
    TIde& ide = m_nfe.Ide;
    std::string emitente = m_nfe.Emit.CNPJCPF;
    if (!Trim(m_nfe.Avulsa.CNPJ).empty()) emitente = m_nfe.Avulsa.CNPJ;
    m_chave = GerarChaveAcesso(ide.cUF, OnlyNumber(emitente), ide.serie, ide.dEmi, ide.nNF, TpEmisNumero(ide.tpEmis),
                               ide.cNF, ide.modelo);
    m_nfe.infNFe.ID = "NFe" + m_chave;
    ide.cDV = ExtrairDigitoChaveAcesso(m_chave);
    ide.cNF = static_cast<int>(ExtrairCodigoChaveAcesso(m_chave));
}

bool TNFeXmlWriter::GerarXml()
{
    GerarGrupoIBSCBSTot = false;
    ListaDeAlertas.Clear();

    m_usarTcDe4 = DesdeVersao(3.10);
    m_formatoValor4ou2 = m_usarTcDe4 ? TREVuTipoCampo::tcDe4 : TREVuTipoCampo::tcDe2;
    m_formatoValor10ou4 = DesdeVersao(2.00) ? TREVuTipoCampo::tcDe10 : TREVuTipoCampo::tcDe4;

    GerarChave();

    Document() = xml::TXmlDocument();
    const bool processada = !m_nfe.procNFe.nProt.empty();
    xml::TXmlNode raiz;
    xml::TXmlNode nfe;
    if (processada) {
        raiz = CreateElement({}, "nfeProc", kNFeNamespace);
        raiz.SetAttribute("versao", VersaoTexto());
        nfe = raiz.AddChild("NFe", kNFeNamespace);
    } else {
        nfe = CreateElement({}, "NFe", kNFeNamespace);
        raiz = nfe;
    }

    GerarInfNFe(nfe);
    if (!m_nfe.infNFeSupl.qrCode.empty()) GerarInfNFeSupl(nfe);

    const TSignature& sig = m_nfe.signature;
    bool gerarAssinatura = false;
    switch (NFeOpcoes().GerarTagAssinatura) {
    case TREVuTagAssinatura::taSempre: gerarAssinatura = true; break;
    case TREVuTagAssinatura::taNunca: gerarAssinatura = false; break;
    case TREVuTagAssinatura::taSomenteSeAssinada:
        gerarAssinatura = !sig.DigestValue.empty() && !sig.SignatureValue.empty() && !sig.X509Certificate.empty();
        break;
    case TREVuTagAssinatura::taSomenteParaNaoAssinada:
        gerarAssinatura = sig.DigestValue.empty() && sig.SignatureValue.empty() && sig.X509Certificate.empty();
        break;
    }
    if (gerarAssinatura) {
        m_nfe.signature.URI = "#NFe" + OnlyNumber(m_nfe.infNFe.ID);
        GerarSignature(nfe, m_nfe.signature);
    }

    if (processada) GerarProtNFe(raiz);
    return false;
}

void TNFeXmlWriter::GerarInfNFe(xml::TXmlNode nfe)
{
    xml::TXmlNode inf = Grupo(nfe, "infNFe");
    inf.SetAttribute("Id", m_nfe.infNFe.ID);
    inf.SetAttribute("versao", VersaoTexto());

    GerarIde(inf);
    GerarEmit(inf);
    GerarAvulsa(inf);
    const TDest& dest = m_nfe.Dest;
    if (!dest.CNPJCPF.empty() || !dest.idEstrangeiro.empty() || dest.EnderDest.UF == "EX" || !Modelo65())
        GerarDest(inf);
    GerarLocal(inf, m_nfe.Retirada, 'F', "retirada");
    GerarLocal(inf, m_nfe.Entrega, 'G', "entrega");
    GerarAutXML(inf);

    TNFeXmlDetWriter itens(*this);
    for (int i = 0; i < m_nfe.Det.Count(); ++i) itens.GerarDet(inf, m_nfe.Det[i], i);

    GerarTotal(inf);
    GerarTransp(inf);
    GerarCobr(inf);
    GerarPag(inf);
    GerarInfIntermed(inf);
    GerarInfAdic(inf);
    GerarExporta(inf);
    GerarCompra(inf);
    GerarCana(inf);
    if (DesdeVersao(4.00)) GerarInfRespTec(inf);
    GerarAgropecuario(inf);
}

// --- ide -------------------------------------------------------------------------------------------

void TNFeXmlWriter::GerarIde(xml::TXmlNode infNFe)
{
    using enum TREVuTipoCampo;
    TIde& ide = m_nfe.Ide;
    xml::TXmlNode g = Grupo(infNFe, "ide");

    AddNode(g, tcInt, "B02", "cUF", 2, 2, 1, ide.cUF, "Código IBGE da UF");
    if (!ValidarCodigoUF(ide.cUF)) wAlerta("B02", "cUF", "Código IBGE da UF", kAlertaInvalido);
    AddNode(g, tcInt, "B03", "cNF", 8, 8, 1, ide.cNF, "Código do Documento Fiscal");
    AddNode(g, tcStr, "B04", "natOp", 1, 60, 1, ide.natOp, "Descrição da Natureza da Operação");
    if (!DesdeVersao(4.00))
        AddNode(g, tcStr, "B05", "indPag", 1, 1, 1, IndicadorPagamentoToStr(ide.indPag),
                "Indicador da forma de pagamento");
    AddNode(g, tcInt, "B06", "mod", 2, 2, 1, ide.modelo, "Modelo do Documento Fiscal");
    AddNode(g, tcInt, "B07", "serie", 1, 3, 1, ide.serie, "Série do Documento Fiscal");
    AddNode(g, tcInt, "B08", "nNF", 1, 9, 1, ide.nNF, "Numero do Documento Fiscal");
    if (DesdeVersao(3.00)) {
        const std::string dhEmi = DataHoraComFuso(ide.dEmi, ide.cUF);
        AddNode(g, tcStr, "B09", "dhEmi", 25, 25, 1, dhEmi, "Data de emissão");
        // The document keeps the zone its issue was written in: its prints show its times in it.
        const TREVuDataHoraXml emitido = dhEmi.empty() ? TREVuDataHoraXml() : LerDataHoraXml(dhEmi);
        m_nfe.Ide.FusoEmissao = emitido.TemFuso ? std::optional<int>(emitido.FusoMinutos) : std::nullopt;
        if (Modelo55() && ide.dSaiEnt.Value() != 0)
            AddNode(g, tcStr, "B10", "dhSaiEnt", 25, 25, 0, DataHoraComFuso(ide.dSaiEnt, ide.cUF),
                    "Data de saída ou entrada da mercadoria/produto");
    } else {
        AddNode(g, tcDat, "B09", "dEmi", 10, 10, 1, ide.dEmi, "Data de emissão");
        AddNode(g, tcDat, "B10", "dSaiEnt", 10, 10, 0, ide.dSaiEnt, "Data de saída ou entrada da mercadoria/produto");
        if (ide.dSaiEnt.Value() > 0)
            AddNode(g, tcHor, "B10a", "hSaiEnt", 8, 8, 0, ide.hSaiEnt, "Hora de saída ou entrada da mercadoria/produto");
    }
    AddNode(g, tcDat, "B09", "dPrevEntrega", 10, 10, 0, ide.dPrevEntrega, "Data de previsão de entrega");
    AddNode(g, tcStr, "B11", "tpNF", 1, 1, 1, TTipoNFeToStr(ide.tpNF), "Tipo do Documento Fiscal");
    if (DesdeVersao(3.00))
        AddNode(g, tcStr, "B11a", "idDest", 1, 1, 1, DestinoOperacaoToStr(ide.idDest), "Destino da Operação");
    AddNode(g, tcInt, "B12", "cMunFG", 7, 7, 1, ide.cMunFG, "Código do Município FG");
    if (!ValidarCodigoMunicipio(ide.cMunFG)) wAlerta("B12", "cMunFG", "Código do Município FG", kAlertaInvalido);
    if (ide.cMunFGIBS > 0) {
        AddNode(g, tcInt, "B12a", "cMunFGIBS", 7, 7, 0, ide.cMunFGIBS,
                "Código do Município de consumo, fato gerador do IBS / CBS");
        if (!ValidarCodigoMunicipio(ide.cMunFGIBS))
            wAlerta("B12", "cMunFGIBS", "Código do Município de consumo, fato gerador do IBS / CBS", kAlertaInvalido);
    }
    if (!DesdeVersao(3.00)) GerarNFref(g);
    AddNode(g, tcStr, "B21", "tpImp", 1, 1, 1, TREVuTipoImpressaoToStr(ide.tpImp),
            "Formato de Impressão do Documento Auxiliar");
    AddNode(g, tcStr, "B22", "tpEmis", 1, 1, 1, TpEmisDFeToStr(ide.tpEmis), "Tipo de Emissão");
    AddNode(g, tcInt, "B23", "cDV", 1, 1, 1, ide.cDV, "Digito Verificador");
    AddNode(g, tcStr, "B24", "tpAmb", 1, 1, 1, TpAmbToStr(ide.tpAmb), "Identificação do Ambiente");
    AddNode(g, tcStr, "B25", "finNFe", 1, 1, 1, FinalidadeNFeToStr(ide.finNFe), "Finalidade de emissão da NFe");
    if (DesdeVersao(4.00) && ide.finNFe == TdfeFinalidadeNFe::fnDebito)
        AddNode(g, tcStr, "B25a", "tpNFDebito", 2, 2, 0, TpNFDebitoToStr(ide.tpNFDebito), "Tipo de Nota de Débito");
    if (DesdeVersao(4.00) && ide.finNFe == TdfeFinalidadeNFe::fnCredito)
        AddNode(g, tcStr, "B25b", "tpNFCredito", 2, 2, 0, TpNFCreditoToStr(ide.tpNFCredito), "Tipo de Nota de Crédito");
    if (DesdeVersao(3.00)) {
        AddNode(g, tcStr, "B25a", "indFinal", 1, 1, 1, ConsumidorFinalToStr(ide.indFinal),
                "Indicador de Operação com Consumidor Final");
        AddNode(g, tcStr, "B25b", "indPres", 1, 1, 1, PresencaCompradorToStr(ide.indPres),
                "Indicador de Presença do Consumidor Final");
    }
    if (DesdeVersao(4.00))
        AddNode(g, tcStr, "B25b", "indIntermed", 1, 1, 0, IndIntermedToStr(ide.indIntermed),
                "Indicador de Intermediador/marketplace");
    AddNode(g, tcStr, "B26", "procEmi", 1, 1, 1, TREVuProcessoEmissaoToStr(ide.procEmi), "Processo de emissão do DF-e");
    AddNode(g, tcStr, "B27", "verProc", 1, 20, 1, ide.verProc, "Versão do processo de emissão");
    if (ide.dhCont.Value() > 0 || !ide.xJust.empty()) {
        if (DesdeVersao(3.00))
            AddNode(g, tcStr, "B28", "dhCont", 25, 25, 1, DataHoraComFuso(ide.dhCont, ide.cUF),
                    "Data e Hora da entrada em contingência");
        else
            AddNode(g, tcStr, "B28", "dhCont", 19, 19, 1,
                    ide.dhCont.Value() == 0 ? std::string() : FormatarCampoXml(tcDatHor, ide.dhCont, 0, 1).Texto,
                    "Data e Hora da entrada em contingência");
        AddNode(g, tcStr, "B29", "xJust", 1, 256, 1, ide.xJust, "Justificativa da entrada em contingência");
    }
    if (DesdeVersao(3.00)) GerarNFref(g);
    GerarGCompraGov(g);
    GerarGPagAntecipado(g);
}

void TNFeXmlWriter::GerarNFref(xml::TXmlNode ide)
{
    using enum TREVuTipoCampo;
    const TNFrefCollection& lista = m_nfe.Ide.NFref;
    for (int i = 0; i < lista.Count(); ++i) {
        const TNFrefCollectionItem& item = lista[i];
        xml::TXmlNode g = Grupo(ide, "NFref");
        if (!item.refNFe.empty()) {
            AddNode(g, tcEsp, "B13", "refNFe", 44, 44, 1, OnlyNumber(item.refNFe), "Chave de acesso das NF-e referenciadas");
            if (!ValidarChave(item.refNFe))
                wAlerta("B13", "refNFe", "Chave de acesso das NF-e referenciadas", kAlertaInvalido);
        } else if (!item.refNFeSig.empty()) {
            AddNode(g, tcEsp, "B13", "refNFeSig", 44, 44, 1, OnlyNumber(item.refNFeSig),
                    "Chave de acesso das NF-e referenciadas");
        }
        if (item.RefNF.nNF > 0) GerarRefNF(g, item.RefNF);
        if (item.RefNFP.nNF > 0) GerarRefNFP(g, item.RefNFP);
        if (!item.refCTe.empty()) {
            AddNode(g, tcEsp, "B20i", "refCTe", 44, 44, 1, OnlyNumber(item.refCTe), "Chave de acesso do CT-e referenciado");
            if (!ValidarChave(item.refCTe))
                wAlerta("B20i", "refCTe", "Chave de acesso do CT-e referenciado", kAlertaInvalido);
        }
        if (!item.RefECF.nCOO.empty()) GerarRefECF(g, item.RefECF);
    }
    if (lista.Count() > 999) AlertaOcorrencias("B12a", "NFref", "Quantidade de Documento Fiscal", 999);
}

void TNFeXmlWriter::GerarRefNF(xml::TXmlNode nfref, const TRefNF& ref)
{
    using enum TREVuTipoCampo;
    xml::TXmlNode g = Grupo(nfref, "refNF");
    AddNode(g, tcInt, "B15", "cUF", 2, 2, 1, ref.cUF, "Código IBGE da UF");
    if (!ValidarCodigoUF(ref.cUF)) wAlerta("B15", "cUF", "Código IBGE da UF", kAlertaInvalido);
    AddNode(g, tcEsp, "B16", "AAMM", 4, 4, 1, ref.AAMM, "Ano e Mês");
    if (!ValidarAAMM(ref.AAMM)) wAlerta("B16", "AAMM", "Ano e Mês", "Periodo inválido");
    AddNodeCNPJ(g, "B17", ref.CNPJ, 1058, true);
    AddNode(g, tcInt, "B18", "mod", 2, 2, 1, ref.modelo, "Modelo do Documento Fiscal");
    if (!ValidarModeloNFRef(std::to_string(ref.modelo), Versao()))
        wAlerta("B18", "mod", "Modelo do Documento Fiscal", "Modelo de documento inválido");
    AddNode(g, tcInt, "B19", "serie", 1, 3, 1, ref.serie, "Série do Documento Fiscal");
    AddNode(g, tcInt, "B20", "nNF", 1, 9, 1, ref.nNF, "Numero do Documento Fiscal");
}

void TNFeXmlWriter::GerarRefNFP(xml::TXmlNode nfref, const TRefNFP& ref)
{
    using enum TREVuTipoCampo;
    xml::TXmlNode g = Grupo(nfref, "refNFP");
    AddNode(g, tcInt, "B20b", "cUF", 2, 2, 1, ref.cUF, "Código IBGE da UF");
    if (!ValidarCodigoUF(ref.cUF)) wAlerta("B20b", "cUF", "Código IBGE da UF", kAlertaInvalido);
    AddNode(g, tcEsp, "B20c", "AAMM", 4, 4, 1, ref.AAMM, "Ano e Mês");
    if (!ValidarAAMM(ref.AAMM)) wAlerta("B20c", "AAMM", "Ano e Mês", "Periodo inválido");
    AddNodeCNPJCPF(g, "B20d", "B20e", ref.CNPJCPF, true, true);
    AddNode(g, tcStr, "B20f", "IE", 1, 14, 1, ref.IE, "Inscrição Estadual");
    AddNode(g, tcInt, "B20f", "mod", 2, 2, 1, StrToIntDef(Trim(ref.modelo), 0), "Modelo do Documento Fiscal");
    AddNode(g, tcInt, "B20g", "serie", 1, 3, 1, ref.serie, "Série do Documento Fiscal");
    AddNode(g, tcInt, "B20h", "nNF", 1, 9, 1, ref.nNF, "Numero do Documento Fiscal");
}

void TNFeXmlWriter::GerarRefECF(xml::TXmlNode nfref, const TRefECF& ref)
{
    using enum TREVuTipoCampo;
    xml::TXmlNode g = Grupo(nfref, "refECF");
    AddNode(g, tcStr, "B20k", "mod", 2, 2, 1, ECFModRefToStr(ref.modelo), "Modelo do Documento Fiscal");
    AddNode(g, tcInt, "B20l", "nECF", 3, 3, 1, StrToIntDef(Trim(ref.nECF), 0), "Número de ordem seqüencial do ECF");
    AddNode(g, tcInt, "B20m", "nCOO", 6, 6, 1, StrToIntDef(Trim(ref.nCOO), 0),
            "Número do Contador de Ordem de Operação - COO");
}

void TNFeXmlWriter::GerarGCompraGov(xml::TXmlNode ide)
{
    using enum TREVuTipoCampo;
    const TgCompraGov& c = m_nfe.Ide.gCompraGov;
    if (c.tpEnteGov == TtpEnteGov::tcgNenhum || c.tpOperGov == TtpOperGov::togNenhum) return;
    xml::TXmlNode g = Grupo(ide, "gCompraGov");
    AddNode(g, tcStr, "B32", "tpEnteGov", 1, 1, 1, TtpEnteGovToStr(c.tpEnteGov), "Tipo de Ente governamental");
    AddNode(g, tcDe4, "B33", "pRedutor", 1, 7, 1, c.pRedutor,
            "Percentual de redução de aliquota em compra governamental");
    AddNode(g, tcStr, "B34", "tpOperGov", 1, 1, 1, TtpOperGovToStr(c.tpOperGov),
            "Tipo de Operação com o ente governamental");
}

void TNFeXmlWriter::GerarGPagAntecipado(xml::TXmlNode ide)
{
    const TgPagAntecipadoCollection& lista = m_nfe.Ide.gPagAntecipado;
    if (lista.Count() == 0) return;
    constexpr std::string_view descricao = "Chave de acesso das NF-e referenciadas";
    if (lista.Count() >= 100) AlertaOcorrencias("BB02", "refNFe", descricao, 99);
    xml::TXmlNode g = Grupo(ide, "gPagAntecipado");
    for (int i = 0; i < lista.Count(); ++i)
        AddNode(g, TREVuTipoCampo::tcStr, "BB02", "refNFe", 44, 44, 1, lista[i].refNFe, descricao);
}

// --- After infNFe ----------------------------------------------------------------------------------

void TNFeXmlWriter::GerarInfNFeSupl(xml::TXmlNode nfe)
{
    const TinfNFeSupl& supl = m_nfe.infNFeSupl;
    xml::TXmlNode g = Grupo(nfe, "infNFeSupl");
    const bool textoSimples = supl.qrCode.find("?p=") != std::string::npos;
    const std::string texto = textoSimples ? supl.qrCode : IncluirCDATA(supl.qrCode);
    xml::TXmlNode qr = AddNode(g, TREVuTipoCampo::tcStr, "ZX02", "qrCode", 60, 1000, 1, texto,
                               "Texto com o QR-Code impresso no DANFE NFC-e.", false);
    if (qr && !textoSimples) {
        // A QR text holding "]]>" cannot sit in one CDATA section: it then stays escaped plain text.
        qr.SetText("");
        try {
            qr.AppendXml(texto);
        } catch (const Exception&) {
            qr.SetText(supl.qrCode);
        }
    }
    if (DesdeVersao(4.00))
        AddNode(g, TREVuTipoCampo::tcStr, "ZX03", "urlChave", 21, 85, 1, supl.urlChave,
                "URL de consulta por chave de acesso a ser impressa no DANFE NFC-e", false);
}

void TNFeXmlWriter::IncluirInfNFeSupl()
{
    xml::TXmlNode nfe = Document().Root();
    if (nfe && nfe.Name() != "NFe") nfe = nfe.FindChild("NFe");
    if (!nfe || !nfe.FindChild("infNFe") || m_nfe.infNFeSupl.qrCode.empty()) return;
    // A document signed before (a batch sent again) carries the former QR code: it is replaced.
    if (xml::TXmlNode anterior = nfe.FindChild("infNFeSupl")) anterior.Remove();
    // The group goes before the Signature, which is then written again after it from the model's
    // values, as GerarXml writes it.
    xml::TXmlNode assinatura = nfe.FindChild("Signature");
    const bool assinada = static_cast<bool>(assinatura);
    assinatura.Remove();
    GerarInfNFeSupl(nfe);
    if (assinada) GerarSignature(nfe, m_nfe.signature);
}

void TNFeXmlWriter::GerarProtNFe(xml::TXmlNode root)
{
    const TProcNFe& p = m_nfe.procNFe;
    xml::TXmlNode prot = Grupo(root, "protNFe");
    prot.SetAttribute("versao", VersaoTexto());
    xml::TXmlNode inf = Grupo(prot, "infProt");
    const bool comFuso = DesdeVersao(3.10);
    std::string dhRecbto = p.dhRecbto.Value() == 0 ? std::string()
                                                     : FormatarCampoXml(TREVuTipoCampo::tcDatHor, p.dhRecbto, 0, 1).Texto;
    if (comFuso && !dhRecbto.empty()) dhRecbto += FusoHorario(m_nfe.Ide.cUF, p.dhRecbto);
    Grupo(inf, "tpAmb").SetText(TpAmbToStr(p.tpAmb));
    Grupo(inf, "verAplic").SetText(p.verAplic);
    Grupo(inf, "chNFe").SetText(p.chNFe);
    Grupo(inf, "dhRecbto").SetText(dhRecbto);
    Grupo(inf, "nProt").SetText(p.nProt);
    Grupo(inf, "digVal").SetText(p.digVal);
    Grupo(inf, "cStat").SetText(std::to_string(p.cStat));
    Grupo(inf, "xMotivo").SetText(p.xMotivo);
}
