// The MDF-e writer's frame: the access key and the fields written back, the roots, infMDFe and the
// order of its groups, the QR-code supplement, the Signature, the protocol of the processed manifest,
// and the groups ide and emit.
#include "fiscal/mdfe/xml/REVuMDFeXmlWriter.h"

#include "fiscal/common/dfe/REVuDFeUtil.h"
#include "fiscal/common/dfe/dfeConversao.h"
#include "platform/rtl/SysUtils.h"

#include <cstdio>

namespace mdfe {

using enum TREVuTipoCampo;

TMDFeXmlWriter::TMDFeXmlWriter(TMDFe& mdfe) : m_mdfe(mdfe)
{
    // The base makes the options on first use; make them now so that the MDF-e defaults are in place
    // before the owner copies its configuration into them.
    Opcoes();
}

TMDFeXmlWriter::~TMDFeXmlWriter() = default;

std::unique_ptr<TREVuXmlWriterOptions> TMDFeXmlWriter::CreateOptions()
{
    return std::make_unique<TMDFeXmlWriterOptions>();
}

TMDFeXmlWriterOptions& TMDFeXmlWriter::Opcoes()
{
    return static_cast<TMDFeXmlWriterOptions&>(TREVuXmlWriter::Opcoes());
}

std::string TMDFeXmlWriter::ObterNomeArquivo() const
{
    return OnlyNumber(m_mdfe.infMDFe.Id) + "-MDFe.xml";
}

std::string TMDFeXmlWriter::VersaoTexto() const
{
    char texto[32];
    std::snprintf(texto, sizeof texto, "%.2f", m_mdfe.infMDFe.versao);
    return texto;
}

// --- GerarXml ----------------------------------------------------------------------------------------

void TMDFeXmlWriter::GerarChave(int modelo)
{
    TIde& ide = m_mdfe.Ide;
    // The key routine draws a code for 0 and writes zeros for -1 and below; here -1 also draws.
    long long codigo = ide.cMDF;
    if (codigo == -1) codigo = 0;
    else if (codigo < -1) codigo = -1;
    const int tpEmisNumero = StrToIntDef(TpEmisDFeToStr(ide.tpEmis), 0);
    m_chave = GerarChaveAcesso(ide.cUF, m_mdfe.emit.CNPJCPF, ide.serie, ide.dhEmi, ide.nMDF, tpEmisNumero, codigo,
                               modelo);
    // The drawn code stays in the model, so the next run of the same manifest gives the same key.
    m_mdfe.infMDFe.Id = "MDFe" + m_chave;
    ide.cDV = ExtrairDigitoChaveAcesso(m_chave);
    ide.cMDF = static_cast<int>(ExtrairCodigoChaveAcesso(m_chave));
}

bool TMDFeXmlWriter::GerarXml()
{
    ListaDeAlertas.Clear();
    bool ok = false;
    VersaoDF = DblToVersaoMDFe(ok, m_mdfe.infMDFe.versao);
    // A model that is not a number stops here, before the document is touched.
    const int modelo = StrToInt(Trim(m_mdfe.Ide.modelo));
    GerarChave(modelo);

    Document() = xml::TXmlDocument();
    const bool processado = !m_mdfe.procMDFe.nProt.empty();
    xml::TXmlNode wrapper;
    xml::TXmlNode raiz;
    if (processado) {
        wrapper = CreateElement({}, "mdfeProc", kMDFeNamespace);
        wrapper.SetAttribute("versao", VersaoTexto());
        raiz = CreateElement(wrapper, "MDFe", kMDFeNamespace);
    } else {
        raiz = CreateElement({}, "MDFe", kMDFeNamespace);
    }

    GerarInfMDFe(raiz, modelo);
    if (!m_mdfe.infMDFeSupl.qrCodMDFe.empty()) GerarInfMDFeSupl(raiz);
    if (GerarTagAssinaturaAgora(Opcoes().GerarTagAssinatura, m_mdfe.signature)) {
        m_mdfe.signature.URI = "#MDFe" + m_chave;
        GerarSignature(raiz, m_mdfe.signature);
    }
    if (processado) GerarProtMDFe(wrapper);
    return false;
}

void TMDFeXmlWriter::GerarInfMDFe(xml::TXmlNode raiz, int modelo)
{
    xml::TXmlNode inf = Grupo(raiz, "infMDFe");
    inf.SetAttribute("Id", m_mdfe.infMDFe.Id);
    inf.SetAttribute("versao", VersaoTexto());

    GerarIde(inf, modelo);
    GerarEmit(inf);
    GerarInfModal(inf);
    GerarInfDoc(inf);
    if (V300()) {
        GerarSeg(inf);
        if (!m_mdfe.prodPred.xProd.empty()) GerarProdPred(inf);
    }
    GerarTot(inf);
    GerarLacres(inf);
    GerarAutXML(inf);
    GerarInfAdic(inf);
    if (V300()) GerarInfRespTec(inf);
}

void TMDFeXmlWriter::GerarInfMDFeSupl(xml::TXmlNode raiz)
{
    xml::TXmlNode g = Grupo(raiz, "infMDFeSupl");
    AddNodeCDATA(g, "#318", "qrCodMDFe", 50, 1000, 1, m_mdfe.infMDFeSupl.qrCodMDFe, "Texto do QR-Code para consulta");
}

void TMDFeXmlWriter::GerarProtMDFe(xml::TXmlNode wrapper)
{
    const TProcDFe& p = m_mdfe.procMDFe;
    xml::TXmlNode prot = Grupo(wrapper, "protMDFe");
    prot.SetAttribute("versao", VersaoTexto());
    xml::TXmlNode inf = Grupo(prot, "infProt");
    Grupo(inf, "tpAmb").SetText(TpAmbToStr(p.tpAmb));
    Grupo(inf, "verAplic").SetText(p.verAplic);
    Grupo(inf, "chMDFe").SetText(p.chDFe);
    Grupo(inf, "dhRecbto").SetText(DataHoraComFuso(p.dhRecbto, m_mdfe.Ide.cUF));
    Grupo(inf, "nProt").SetText(p.nProt);
    Grupo(inf, "digVal").SetText(p.digVal);
    Grupo(inf, "cStat").SetText(std::to_string(p.cStat));
    Grupo(inf, "xMotivo").SetText(p.xMotivo);
}

// --- Shared by the groups ----------------------------------------------------------------------------

std::string TMDFeXmlWriter::DataHora(TDateTime data)
{
    if (V300()) return DataHoraComFuso(data, m_mdfe.Ide.cUF);
    return FormatarCampoXml(tcDatHor, data, 0, 1).Texto;
}

void TMDFeXmlWriter::GerarChaveDFe(xml::TXmlNode parent, std::string_view id, std::string_view tag,
                                   const std::string& chave, std::string_view descricao)
{
    const std::string digitos = OnlyNumber(chave);
    AddNode(parent, tcEsp, id, tag, 44, 44, 1, digitos, descricao);
    if (!digitos.empty() && !ValidarChave(digitos)) wAlerta(id, tag, descricao, kAlertaInvalido);
}

// --- ide -------------------------------------------------------------------------------------------------

void TMDFeXmlWriter::GerarIde(xml::TXmlNode infMDFe, int modelo)
{
    const TIde& ide = m_mdfe.Ide;
    xml::TXmlNode g = Grupo(infMDFe, "ide");
    AddNode(g, tcInt, "#5", "cUF", 2, 2, 1, ide.cUF, "Código IBGE da UF");
    if (!ValidarCodigoUF(ide.cUF)) wAlerta("#5", "cUF", "Código IBGE da UF", kAlertaInvalido);
    AddNode(g, tcStr, "#6", "tpAmb", 1, 1, 1, TpAmbToStr(ide.tpAmb), "Identificação do Ambiente");
    AddNode(g, tcStr, "#7", "tpEmit", 1, 1, 1, TpEmitenteMDFeToStr(ide.tpEmit), "Tipo do Emitente");
    if (V300() && ide.tpTransp != TTransportadorMDFe::ttNenhum)
        AddNode(g, tcStr, "#7", "tpTransp", 1, 1, 1, TransportadorMDFeToStr(ide.tpTransp), "Tipo de Transportador");
    AddNode(g, tcInt, "#7", "mod", 2, 2, 1, modelo, "Modelo do Documento Fiscal");
    AddNode(g, tcInt, "#8", "serie", 1, 3, 1, ide.serie, "Série do Documento Fiscal");
    AddNode(g, tcInt, "#9", "nMDF", 1, 9, 1, ide.nMDF, "Numero do Documento Fiscal");
    AddNode(g, tcInt, "#10", "cMDF", 8, 8, 1, ide.cMDF, "Código do Documento Fiscal");
    AddNode(g, tcInt, "#11", "cDV", 1, 1, 1, ide.cDV, "Digito Verificador");
    AddNode(g, tcStr, "#12", "modal", 1, 1, 1, ModalMDFeToStr(ide.modal), "Tipo de Modal");
    const int tamanhoData = V300() ? 25 : 19;
    AddNode(g, tcStr, "#13", "dhEmi", tamanhoData, tamanhoData, 1, DataHora(ide.dhEmi), "Data de emissão");
    AddNode(g, tcStr, "#14", "tpEmis", 1, 1, 1, TpEmisDFeToStr(ide.tpEmis), "Tipo de Emissão");
    AddNode(g, tcStr, "#16", "procEmi", 1, 1, 1, ProcEmiDFeToStr(ide.procEmi), "Processo de emissão do DF-e");
    AddNode(g, tcStr, "#17", "verProc", 1, 20, 1, ide.verProc, "Versão do processo de emissão");
    AddNode(g, tcStr, "#18", "UFIni", 2, 2, 1, ide.UFIni, "Sigla da UF");
    if (!ValidarSiglaUF(ide.UFIni)) wAlerta("#018", "UFIni", "Sigla da UF", kAlertaInvalido);
    AddNode(g, tcStr, "#19", "UFFim", 2, 2, 1, ide.UFFim, "Sigla da UF");
    if (!ValidarSiglaUF(ide.UFFim)) wAlerta("#019", "UFFim", "Sigla da UF", kAlertaInvalido);

    for (const TinfMunCarregaCollectionItem& m : ide.infMunCarrega) {
        xml::TXmlNode c = Grupo(g, "infMunCarrega");
        AddNode(c, tcInt, "#21", "cMunCarrega", 7, 7, 1, m.cMunCarrega, "Código do Município de Carregamento");
        AddNode(c, tcStr, "#22", "xMunCarrega", 2, 60, 1, m.xMunCarrega, "Nome do Município de Carregamento");
    }
    AlertaLimiteOcorrencias(ide.infMunCarrega.Count(), 50, "#20", "infMunCarrega");
    for (const TinfPercursoCollectionItem& p : ide.infPercurso) {
        xml::TXmlNode c = Grupo(g, "infPercurso");
        AddNode(c, tcStr, "#24", "UFPer", 2, 2, 1, p.UFPer, "Sigla da UF do percurso do veículo");
    }
    AlertaLimiteOcorrencias(ide.infPercurso.Count(), 25, "#24", "infPercurso");

    if (ide.dhIniViagem.Value() > 0)
        AddNode(g, tcStr, "#024a", "dhIniViagem", tamanhoData, tamanhoData, 1, DataHora(ide.dhIniViagem),
                "Data e Hora previstas de Inicio da Viagem");
    if (VersaoAoMenos300() && ide.indCanalVerde == TIndicador::tiSim)
        AddNode(g, tcStr, "#27", "indCanalVerde", 1, 1, 0, "1", "Indicador de Canal Verde");
    if (VersaoAoMenos300() && ide.indCarregaPosterior == TIndicador::tiSim)
        AddNode(g, tcStr, "#27", "indCarregaPosterior", 1, 1, 0, "1", "Indicador de Carregamento Posterior");
}

// --- emit ------------------------------------------------------------------------------------------------

void TMDFeXmlWriter::GerarEmit(xml::TXmlNode infMDFe)
{
    const Temit& e = m_mdfe.emit;
    xml::TXmlNode g = Grupo(infMDFe, "emit");
    AddNodeCNPJCPF(g, "#26", "#26a", e.CNPJCPF, true, true);
    const std::string ie = OnlyNumber(e.IE);
    AddNode(g, tcStr, "#26", "IE", 2, 14, 1, ie, "Inscrição Estadual");
    if (Opcoes().ValidarInscricoes) {
        if (ie.empty())
            wAlerta("#26", "IE", "Inscrição Estadual", kAlertaVazio);
        else if (!ValidarIEDFe(ie, CUFtoUF(m_mdfe.Ide.cUF)))
            wAlerta("#26", "IE", "Inscrição Estadual", kAlertaInvalido);
    }
    AddNode(g, tcStr, "#22", "xNome", 2, 60, 1, e.xNome, "Razão social ou Nome");
    AddNode(g, tcStr, "#23", "xFant", 1, 60, 0, e.xFant, "Nome fantasia");
    GerarEnderEmit(g);
}

void TMDFeXmlWriter::GerarEnderEmit(xml::TXmlNode emit)
{
    const TenderEmit& e = m_mdfe.emit.enderEmit;
    int cMun = e.cMun;
    std::string xMun = e.xMun;
    std::string uf = e.UF;
    const TMDFeXmlWriterOptions& o = Opcoes();
    if (o.NormatizarMunicipios) m_municipios.Normalizar(cMun, xMun, uf, o.PathArquivoMunicipios);

    xml::TXmlNode g = Grupo(emit, "enderEmit");
    AddNode(g, tcStr, "#34", "xLgr", 2, 60, 1, e.xLgr, "Logradouro");
    AddNode(g, tcStr, "#35", "nro", 1, 60, 1, AjustarNroLogradouro(o.AjustarTagNro, e.nro), "Número do Logradouro");
    AddNode(g, tcStr, "#36", "xCpl", 1, 60, 0, e.xCpl, "Complemento");
    AddNode(g, tcStr, "#37", "xBairro", 2, 60, 1, e.xBairro, "Bairro");
    AddNode(g, tcInt, "#38", "cMun", 7, 7, 1, cMun, "Código IBGE do município");
    if (!ValidarCodigoMunicipio(cMun)) wAlerta("#29", "cMun", "Código IBGE do município", kAlertaInvalido);
    AddNode(g, tcStr, "#39", "xMun", 2, 60, 1, xMun, "Nome do município");
    AddNode(g, tcInt, "#40", "CEP", 8, 8, 1, e.CEP, "CEP");
    AddNode(g, tcStr, "#41", "UF", 2, 2, 1, uf, "Sigla da UF");
    if (!ValidarSiglaUF(uf)) wAlerta("#32", "UF", "Sigla da UF", kAlertaInvalido);
    AddNode(g, tcStr, "#42", "fone", 7, 12, 0, OnlyNumber(e.fone), "Telefone");
    AddNode(g, tcStr, "#43", "email", 1, 60, 0, e.email, "Endereço de E-mail");
}

}  // namespace mdfe
