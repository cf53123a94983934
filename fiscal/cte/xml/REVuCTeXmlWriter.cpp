#include "fiscal/cte/xml/REVuCTeXmlWriter.h"

#include "fiscal/common/dfe/REVuDFeFusoHorario.h"
#include "fiscal/common/dfe/REVuDFeUtil.h"
#include "fiscal/common/dfe/dfeConversao.h"
#include "platform/rtl/Paths.h"
#include "platform/rtl/SysUtils.h"

#include <cstdio>

namespace cte {

namespace {

std::string VersaoComDuasCasas(double versao)
{
    char texto[32];
    std::snprintf(texto, sizeof texto, "%.2f", versao);
    return texto;
}

}  // namespace

TCTeXmlWriter::TCTeXmlWriter(TCTe& cte) : m_cte(cte)
{
    // The base makes the options on first use; make them now so that the CT-e defaults are in place
    // before the owner copies its configuration into them.
    Opcoes();
}

TCTeXmlWriter::~TCTeXmlWriter() = default;

std::unique_ptr<TREVuXmlWriterOptions> TCTeXmlWriter::CreateOptions()
{
    return std::make_unique<TCTeXmlWriterOptions>();
}

TCTeXmlWriterOptions& TCTeXmlWriter::Opcoes()
{
    return static_cast<TCTeXmlWriterOptions&>(TREVuXmlWriter::Opcoes());
}

std::string TCTeXmlWriter::ObterNomeArquivo() const
{
    return OnlyNumber(m_cte.infCTe.Id) + "-cte.xml";
}

std::string TCTeXmlWriter::VersaoTexto() const
{
    return VersaoComDuasCasas(m_cte.infCTe.versao);
}

// --- GerarXml ----------------------------------------------------------------------------------------

void TCTeXmlWriter::GerarChave()
{
    TIde& ide = m_cte.ide;
    const int tpEmisNumero = StrToIntDef(TpEmisDFeToStr(ide.tpEmis), 0);
    m_chave = GerarChaveAcesso(ide.cUF, m_cte.emit.CNPJ, ide.serie, ide.dhEmi, ide.nCT, tpEmisNumero, ide.cCT,
                               ide.modelo);
    // The drawn code stays in the model, so the next run of the same document gives the same key.
    m_cte.infCTe.Id = "CTe" + m_chave;
    ide.cDV = ExtrairDigitoChaveAcesso(m_chave);
    ide.cCT = static_cast<int>(ExtrairCodigoChaveAcesso(m_chave));
}

bool TCTeXmlWriter::GerarXml()
{
    ListaDeAlertas.Clear();

    bool ok = false;
    ModeloDF = StrToModeloCTe(ok, std::to_string(m_cte.ide.modelo));
    VersaoDF = DblToVersaoCTe(ok, m_cte.infCTe.versao);
    if (m_cte.ide.tpCTe == TdcteTipoCTe::tcCTeSimp || m_cte.ide.tpCTe == TdcteTipoCTe::tcSubstCTeSimpl)
        ModeloDF = TModeloCTe::moCTeSimp;

    GerarChave();

    Document() = xml::TXmlDocument();
    std::string_view nomeRaiz = "CTe";
    std::string_view nomeWrapper = "cteProc";
    bool versaoNaRaiz = false;
    switch (ModeloDF) {
    case TModeloCTe::moGTVe: nomeRaiz = "GTVe"; nomeWrapper = "GTVeProc"; versaoNaRaiz = true; break;
    case TModeloCTe::moCTeOS: nomeRaiz = "CTeOS"; nomeWrapper = "cteOSProc"; versaoNaRaiz = true; break;
    case TModeloCTe::moCTeSimp: nomeRaiz = "CTeSimp"; nomeWrapper = "cteSimpProc"; break;
    case TModeloCTe::moCTe: break;
    }

    const bool processado = !m_cte.procCTe.nProt.empty();
    xml::TXmlNode wrapper;
    xml::TXmlNode raiz;
    if (processado) {
        wrapper = CreateElement({}, nomeWrapper, kCTeNamespace);
        wrapper.SetAttribute("versao", VersaoTexto());
        raiz = CreateElement(wrapper, nomeRaiz, kCTeNamespace);
    } else {
        raiz = CreateElement({}, nomeRaiz, kCTeNamespace);
    }
    if (versaoNaRaiz) raiz.SetAttribute("versao", VersaoTexto());

    GerarInfCte(raiz);
    if (!m_cte.infCTeSupl.qrCodCTe.empty()) GerarInfCTeSupl(raiz);
    if (GerarAssinaturaAgora()) {
        m_cte.signature.URI = "#CTe" + OnlyNumber(m_cte.infCTe.Id);
        GerarSignature(raiz, m_cte.signature);
    }
    if (processado) GerarProtCTe(wrapper);
    return false;
}

bool TCTeXmlWriter::GerarAssinaturaAgora()
{
    return GerarTagAssinaturaAgora(Opcoes().GerarTagAssinatura, m_cte.signature);
}

xml::TXmlNode TCTeXmlWriter::GerarInfCte(xml::TXmlNode raiz)
{
    xml::TXmlNode inf = Grupo(raiz, "infCte");
    inf.SetAttribute("Id", m_cte.infCTe.Id);
    inf.SetAttribute("versao", VersaoTexto());

    GerarIde(inf);
    GerarCompl(inf);
    GerarEmit(inf);
    switch (ModeloDF) {
    case TModeloCTe::moCTe:
    case TModeloCTe::moCTeOS:
        if (Modelo(TModeloCTe::moCTe)) {
            GerarRem(inf);
            GerarExped(inf);
            GerarReceb(inf);
            GerarDest(inf);
        } else {
            GerarToma(inf);
        }
        GerarVPrest(inf);
        GerarImp(inf);
        if (m_cte.pgtoVinc.pgto.Count() > 0) GerarPgtoVinc(inf);
        GerarInfCTeNorm(inf);
        // Layout 4.00 repeats infCteComp; the older ones carry one key and the annulment group.
        GerarInfCteComp(inf);
        if (!Versao(TVersaoCTe::ve400)) GerarInfCteAnu(inf);
        break;
    case TModeloCTe::moGTVe:
        GerarRem(inf);
        GerarDest(inf);
        GerarOrigem(inf);
        GerarDestino(inf);
        GerarDetGTV(inf);
        break;
    case TModeloCTe::moCTeSimp:
        GerarToma(inf);
        GerarInfCarga(inf, m_cte.infCarga);
        GerarDet(inf);
        GerarInfModalSimp(inf);
        GerarCobr(inf, m_cte.cobr);
        GerarInfCteSub(inf, m_cte.infCteSub);
        GerarImp(inf);
        if (m_cte.pgtoVinc.pgto.Count() > 0) GerarPgtoVinc(inf);
        GerarTotal(inf);
        break;
    }
    GerarAutXML(inf);
    if (!Versao(TVersaoCTe::ve200)) GerarInfRespTec(inf);
    return inf;
}

void TCTeXmlWriter::GerarInfCTeSupl(xml::TXmlNode raiz)
{
    xml::TXmlNode g = Grupo(raiz, "infCTeSupl");
    AddNodeCDATA(g, "ZX02", "qrCodCTe", 50, 1000, 1, m_cte.infCTeSupl.qrCodCTe, "Texto com o QR-Code impresso no DACTE");
}

void TCTeXmlWriter::GerarProtCTe(xml::TXmlNode wrapper)
{
    const TProcCTe& p = m_cte.procCTe;
    xml::TXmlNode prot = Grupo(wrapper, "protCTe");
    prot.SetAttribute("versao", VersaoTexto());
    xml::TXmlNode inf = Grupo(prot, "infProt");
    Grupo(inf, "tpAmb").SetText(TpAmbToStr(p.tpAmb));
    Grupo(inf, "verAplic").SetText(p.verAplic);
    Grupo(inf, "chCTe").SetText(p.chCTe);
    Grupo(inf, "dhRecbto").SetText(DataHoraComFuso(p.dhRecbto, m_cte.ide.cUF));
    Grupo(inf, "nProt").SetText(p.nProt);
    Grupo(inf, "digVal").SetText(p.digVal);
    Grupo(inf, "cStat").SetText(std::to_string(p.cStat));
    Grupo(inf, "xMotivo").SetText(p.xMotivo);
}

// --- Shared by the groups ----------------------------------------------------------------------------

TCTeXmlWriter::TMunicipioUF TCTeXmlWriter::AjustarMunicipioUF(int cMun, const std::string& xMun,
                                                              const std::string& uf, int cPais)
{
    TMunicipioUF m{cMun, xMun, uf};
    if (cPais != 1058) m = TMunicipioUF{9999999, "EXTERIOR", "EX"};
    const TCTeXmlWriterOptions& o = Opcoes();
    if (!o.NormatizarMunicipios) return m;

    m_municipios.Normalizar(m.cMun, m.xMun, m.UF, o.PathArquivoMunicipios);
    return m;
}

void TCTeXmlWriter::GerarIE(xml::TXmlNode parent, const std::string& ie, const std::string& uf)
{
    if (Trim(ie) == "ISENTO")
        AddNode(parent, TREVuTipoCampo::tcStr, "#041", "IE", 0, 14, 1, ie, "Inscrição Estadual");
    else
        AddNode(parent, TREVuTipoCampo::tcStr, "#041", "IE", 0, 14, 0, OnlyNumber(ie), "Inscrição Estadual");
    // A party without IE (a person, a non-contributor) leaves the element out: there is nothing to check.
    if (Opcoes().ValidarInscricoes && !Trim(ie).empty() && !ValidarIEDFe(ie, uf))
        wAlerta("#041", "IE", "Inscrição Estadual", kAlertaInvalido);
}

void TCTeXmlWriter::GerarEndereco(xml::TXmlNode parent, std::string_view nome, const TEndereco& e)
{
    using enum TREVuTipoCampo;
    const TMunicipioUF m = AjustarMunicipioUF(e.cMun, e.xMun, e.UF, e.cPais);
    xml::TXmlNode g = Grupo(parent, nome);
    AddNode(g, tcStr, "C05", "xLgr", 2, 60, 1, e.xLgr, "Logradouro");
    AddNode(g, tcStr, "C06", "nro", 1, 60, 1, AjustarNroLogradouro(Opcoes().AjustarTagNro, e.nro),
            "Número do Logradouro");
    AddNode(g, tcStr, "C07", "xCpl", 1, 60, 0, e.xCpl, "Complemento");
    AddNode(g, tcStr, "C08", "xBairro", 2, 60, 1, e.xBairro, "Bairro");
    AddNode(g, tcInt, "C09", "cMun", 7, 7, 1, m.cMun, "Código IBGE do município");
    if (!ValidarCodigoMunicipio(m.cMun)) wAlerta("C09", "cMun", "Código IBGE do município", kAlertaInvalido);
    AddNode(g, tcStr, "C10", "xMun", 2, 60, 1, m.xMun, "Nome do município");
    AddNode(g, tcInt, "C12", "CEP", 8, 8, 1, e.CEP, "CEP");
    AddNode(g, tcStr, "C11", "UF", 2, 2, 1, m.UF, "Sigla da UF");
    if (!ValidarSiglaUF(m.UF)) wAlerta("C11", "UF", "Sigla da UF", kAlertaInvalido);
    AddNode(g, tcInt, "C13", "cPais", 4, 4, 0, e.cPais, "Código do País");
    AddNode(g, tcStr, "C15", "xPais", 2, 60, 0, e.xPais, "Nome do País");
}

void TCTeXmlWriter::GerarCNPJCPFParte(xml::TXmlNode parent, std::string_view idCNPJ, std::string_view idCPF,
                                      const std::string& documento, int cPais)
{
    if (cPais == 1058)
        AddNodeCNPJCPF(parent, idCNPJ, idCPF, documento, true, true);
    else
        AddNode(parent, TREVuTipoCampo::tcStr, idCNPJ, "CNPJ", 14, 14, 1, "00000000000000", "CNPJ(MF)");
}

std::string TCTeXmlWriter::NomeHomologacao() const
{
    return Versao(TVersaoCTe::ve400) ? "CTE EMITIDO EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL"
                                     : "CT-E EMITIDO EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL";
}

}  // namespace cte
