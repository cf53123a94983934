#include "fiscal/mdfe/xml/REVuMDFeXmlReader.h"

#include "fiscal/common/dfe/REVuXmlBase.h"
#include "fiscal/common/dfe/dfeConversao.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/SysUtils.h"

#include <string>
#include <string_view>

namespace mdfe {

namespace {

using enum TREVuTipoCampo;
using xml::TXmlNode;

// --- Values of one element -----------------------------------------------------------------------------

std::string Txt(TXmlNode pai, std::string_view nome) { return ObterConteudoTag(pai.FindChild(nome), tcStr).AsString(); }
int Int(TXmlNode pai, std::string_view nome) { return ObterConteudoTag(pai.FindChild(nome), tcInt).AsInteger(); }
Currency Moeda(TXmlNode pai, std::string_view nome, TREVuTipoCampo tipo = tcDe2)
{
    return ObterConteudoTag(pai.FindChild(nome), tipo).AsCurrency();
}
double Dbl(TXmlNode pai, std::string_view nome, TREVuTipoCampo tipo)
{
    return ObterConteudoTag(pai.FindChild(nome), tipo).AsFloat();
}
TDateTime Data(TXmlNode pai, std::string_view nome, TREVuTipoCampo tipo = tcDat)
{
    return ObterConteudoTag(pai.FindChild(nome), tipo).AsDateTime();
}
// An enumeration through its lenient conversion (a code outside the table gives its first value).
template <class E>
E Enum(TXmlNode pai, std::string_view nome, E (*conversao)(bool&, std::string_view))
{
    bool ok = false;
    return conversao(ok, Txt(pai, nome));
}

// Empties `lista` and appends one item per child `nome` of `pai`, filled by `ler`.
template <class Lista, class Ler>
void LerLista(TXmlNode pai, std::string_view nome, Lista& lista, Ler ler)
{
    lista.Clear();
    for (TXmlNode n : pai.Children(nome)) ler(n, lista.New());
}

void LerLacres(TXmlNode pai, std::string_view nome, TlacresCollection& lista)
{
    LerLista(pai, nome, lista, [](TXmlNode n, TlacresCollectionItem& l) { l.nLacre = Txt(n, "nLacre"); });
}

// --- ide and emit -------------------------------------------------------------------------------------------

void LerIde(TXmlNode g, TIde& ide, double versao)
{
    ide.cUF = Int(g, "cUF");
    ide.tpAmb = Enum(g, "tpAmb", StrToTpAmb);
    ide.tpEmit = Enum(g, "tpEmit", StrToTpEmitenteMDFe);
    ide.tpTransp = Enum(g, "tpTransp", StrToTransportadorMDFe);
    ide.modelo = std::to_string(Int(g, "mod"));
    ide.serie = Int(g, "serie");
    ide.nMDF = Int(g, "nMDF");
    ide.cMDF = Int(g, "cMDF");
    ide.cDV = Int(g, "cDV");
    ide.modal = Enum(g, "modal", StrToModalMDFe);
    ide.dhEmi = Data(g, "dhEmi", tcDatHor);
    ide.tpEmis = Enum(g, "tpEmis", StrToTpEmisDFe);
    ide.procEmi = Enum(g, "procEmi", StrToProcEmiDFe);
    ide.verProc = Txt(g, "verProc");
    ide.UFIni = Txt(g, "UFIni");
    ide.UFFim = Txt(g, "UFFim");
    LerLista(g, "infMunCarrega", ide.infMunCarrega, [](TXmlNode n, TinfMunCarregaCollectionItem& m) {
        m.cMunCarrega = Int(n, "cMunCarrega");
        m.xMunCarrega = Txt(n, "xMunCarrega");
    });
    LerLista(g, "infPercurso", ide.infPercurso,
             [](TXmlNode n, TinfPercursoCollectionItem& p) { p.UFPer = Txt(n, "UFPer"); });
    ide.dhIniViagem = Data(g, "dhIniViagem", tcDatHor);
    if (versao >= 3) {
        ide.indCanalVerde = Txt(g, "indCanalVerde") == "1" ? TIndicador::tiSim : TIndicador::tiNao;
        ide.indCarregaPosterior = Txt(g, "indCarregaPosterior") == "1" ? TIndicador::tiSim : TIndicador::tiNao;
    }
}

void LerEmit(TXmlNode g, Temit& e)
{
    e.CNPJCPF = ObterCNPJCPFTag(g);
    e.IE = Txt(g, "IE");
    e.xNome = Txt(g, "xNome");
    e.xFant = Txt(g, "xFant");
    if (TXmlNode end = g.FindChild("enderEmit")) {
        TenderEmit& d = e.enderEmit;
        d.xLgr = Txt(end, "xLgr");
        d.nro = Txt(end, "nro");
        d.xCpl = Txt(end, "xCpl");
        d.xBairro = Txt(end, "xBairro");
        d.cMun = Int(end, "cMun");
        d.xMun = Txt(end, "xMun");
        d.CEP = Int(end, "CEP");
        d.UF = Txt(end, "UF");
        d.fone = Txt(end, "fone");
        d.email = Txt(end, "email");
    }
}

// --- rodo ------------------------------------------------------------------------------------------------

void LerDisp(TXmlNode valePed, TdispCollection& lista, bool completo)
{
    LerLista(valePed, "disp", lista, [completo](TXmlNode n, TdispCollectionItem& d) {
        d.CNPJForn = Txt(n, "CNPJForn");
        d.CNPJPg = Txt(n, "CNPJPg");
        d.nCompra = Txt(n, "nCompra");
        if (!completo) return;
        if (Trim(d.CNPJPg).empty()) d.CNPJPg = Txt(n, "CPFPg");
        d.vValePed = Moeda(n, "vValePed");
        d.tpValePed = Enum(n, "tpValePed", StrToTtpValePed);
    });
}

void LerInfPag(TXmlNode n, TinfPagCollectionItem& p)
{
    p.xNome = Txt(n, "xNome");
    p.CNPJCPF = ObterCNPJCPFTag(n);
    p.idEstrangeiro = Txt(n, "idEstrangeiro");
    LerLista(n, "Comp", p.Comp, [](TXmlNode c, TCompCollectionItem& comp) {
        comp.tpComp = Enum(c, "tpComp", StrToTComp);
        comp.vComp = Moeda(c, "vComp");
        comp.xComp = Txt(c, "xComp");
    });
    p.vContrato = Moeda(n, "vContrato");
    p.indAltoDesemp = Enum(n, "indAltoDesemp", StrToIndAltoDesemp);
    p.indPag = Enum(n, "indPag", StrToTIndPag);
    p.vAdiant = Moeda(n, "vAdiant");
    if (const std::string antecipa = Txt(n, "indAntecipaAdiant"); !antecipa.empty()) {
        bool ok = false;
        p.indAntecipaAdiant = StrToIndicador(ok, antecipa);
    }
    LerLista(n, "infPrazo", p.infPrazo, [](TXmlNode i, TInfPrazoCollectionItem& prazo) {
        prazo.nParcela = Int(i, "nParcela");
        prazo.dVenc = Data(i, "dVenc");
        prazo.vParcela = Moeda(i, "vParcela");
    });
    p.tpAntecip = Enum(n, "tpAntecip", StrToTtpAntecip);
    if (TXmlNode b = n.FindChild("infBanc")) {
        p.infBanc.codBanco = Txt(b, "codBanco");
        p.infBanc.codAgencia = Txt(b, "codAgencia");
        p.infBanc.CNPJIPEF = Txt(b, "CNPJIPEF");
        p.infBanc.PIX = Txt(b, "PIX");
    }
}

void LerInfANTT(TXmlNode g, TinfANTT& a)
{
    a.RNTRC = Txt(g, "RNTRC");
    LerLista(g, "infCIOT", a.infCIOT, [](TXmlNode n, TinfCIOTCollectionItem& c) {
        c.CIOT = Txt(n, "CIOT");
        c.CNPJCPF = ObterCNPJCPFTag(n);
    });
    if (TXmlNode v = g.FindChild("valePed")) {
        a.valePed.categCombVeic = Enum(v, "categCombVeic", StrToTcategCombVeic);
        LerDisp(v, a.valePed.disp, true);
    }
    LerLista(g, "infContratante", a.infContratante, [](TXmlNode n, TinfContratanteCollectionItem& c) {
        c.xNome = Txt(n, "xNome");
        c.CNPJCPF = ObterCNPJCPFTag(n);
        c.idEstrangeiro = Txt(n, "idEstrangeiro");
        if (TXmlNode k = n.FindChild("infContrato")) {
            c.infContrato.NroContrato = Txt(k, "NroContrato");
            c.infContrato.vContratoGlobal = Moeda(k, "vContratoGlobal");
        }
    });
    LerLista(g, "infPag", a.infPag, LerInfPag);
}

void LerProp(TXmlNode veiculo, Tprop& p)
{
    TXmlNode g = veiculo.FindChild("prop");
    if (!g) return;
    p.CNPJCPF = ObterCNPJCPFTag(g);
    p.RNTRC = Txt(g, "RNTRC");
    p.xNome = Txt(g, "xNome");
    p.IE = Txt(g, "IE");
    p.UF = Txt(g, "UF");
    p.tpProp = Enum(g, "tpProp", StrToTpProp);
}

void LerVeicTracao(TXmlNode g, TveicTracao& v)
{
    v.cInt = Txt(g, "cInt");
    v.placa = Txt(g, "placa");
    v.RENAVAM = Txt(g, "RENAVAM");
    v.tara = Int(g, "tara");
    v.capKG = Int(g, "capKG");
    v.capM3 = Int(g, "capM3");
    LerProp(g, v.prop);
    LerLista(g, "condutor", v.condutor, [](TXmlNode n, TcondutorCollectionItem& c) {
        c.xNome = Txt(n, "xNome");
        c.CPF = Txt(n, "CPF");
    });
    v.tpRod = Enum(g, "tpRod", StrToTpRodado);
    v.tpCar = Enum(g, "tpCar", StrToTpCarroceria);
    v.UF = Txt(g, "UF");
}

void LerRodo(TXmlNode g, Trodo& r)
{
    // The places of both layouts are read, whatever the version says.
    r.RNTRC = Txt(g, "RNTRC");
    r.CIOT = Txt(g, "CIOT");
    if (TXmlNode a = g.FindChild("infANTT")) LerInfANTT(a, r.infANTT);
    if (TXmlNode v = g.FindChild("veicTracao")) LerVeicTracao(v, r.veicTracao);
    if (TXmlNode v = g.FindChild("veicPrincipal")) LerVeicTracao(v, r.veicTracao);
    LerLista(g, "veicReboque", r.veicReboque, [](TXmlNode n, TveicReboqueCollectionItem& v) {
        v.cInt = Txt(n, "cInt");
        v.placa = Txt(n, "placa");
        v.RENAVAM = Txt(n, "RENAVAM");
        v.tara = Int(n, "tara");
        v.capKG = Int(n, "capKG");
        v.capM3 = Int(n, "capM3");
        LerProp(n, v.prop);
        v.tpCar = Enum(n, "tpCar", StrToTpCarroceria);
        v.UF = Txt(n, "UF");
    });
    if (TXmlNode v = g.FindChild("valePed")) LerDisp(v, r.valePed.disp, false);
    r.codAgPorto = Txt(g, "codAgPorto");
    LerLacres(g, "lacRodo", r.lacRodo);
}

// --- aereo, aquav, ferrov ----------------------------------------------------------------------------

void LerAereo(TXmlNode g, Taereo& a)
{
    a.nac = Txt(g, "nac");
    a.matr = Txt(g, "matr");
    a.nVoo = Txt(g, "nVoo");
    a.cAerEmb = Txt(g, "cAerEmb");
    a.cAerDes = Txt(g, "cAerDes");
    a.dVoo = Data(g, "dVoo");
}

void LerAquav(TXmlNode g, Taquav& a)
{
    a.CNPJAgeNav = Txt(g, "CNPJAgeNav");
    a.irin = Txt(g, "irin");
    a.tpEmb = Txt(g, "tpEmb");
    a.cEmbar = Txt(g, "cEmbar");
    a.xEmbar = Txt(g, "xEmbar");
    a.nViagem = Txt(g, "nViag");
    a.cPrtEmb = Txt(g, "cPrtEmb");
    a.cPrtDest = Txt(g, "cPrtDest");
    a.prtTrans = Txt(g, "prtTrans");
    a.tpNav = Enum(g, "tpNav", StrToTpNavegacao);
    LerLista(g, "infTermCarreg", a.infTermCarreg, [](TXmlNode n, TinfTermCarregCollectionItem& t) {
        t.cTermCarreg = Txt(n, "cTermCarreg");
        t.xTermCarreg = Txt(n, "xTermCarreg");
    });
    LerLista(g, "infTermDescarreg", a.infTermDescarreg, [](TXmlNode n, TinfTermDescarregCollectionItem& t) {
        t.cTermDescarreg = Txt(n, "cTermDescarreg");
        t.xTermDescarreg = Txt(n, "xTermDescarreg");
    });
    LerLista(g, "infEmbComb", a.infEmbComb, [](TXmlNode n, TinfEmbCombCollectionItem& e) {
        e.cEmbComb = Txt(n, "cEmbComb");
        e.xBalsa = Txt(n, "xBalsa");
    });
    LerLista(g, "infUnidCargaVazia", a.infUnidCargaVazia, [](TXmlNode n, TinfUnidCargaVaziaCollectionItem& u) {
        u.idUnidCargaVazia = Txt(n, "idUnidCargaVazia");
        u.tpUnidCargaVazia = Enum(n, "tpUnidCargaVazia", StrToUnidCarga);
    });
    LerLista(g, "infUnidTranspVazia", a.infUnidTranspVazia, [](TXmlNode n, TinfUnidTranspVaziaCollectionItem& u) {
        u.idUnidTranspVazia = Txt(n, "idUnidTranspVazia");
        u.tpUnidTranspVazia = Enum(n, "tpUnidTranspVazia", StrToUnidTransp);
    });
    a.MMSI = Txt(g, "MMSI");
}

void LerFerrov(TXmlNode g, Tferrov& f)
{
    if (TXmlNode t = g.FindChild("trem")) {
        f.xPref = Txt(t, "xPref");
        f.dhTrem = Data(t, "dhTrem", tcDatHor);
        f.xOri = Txt(t, "xOri");
        f.xDest = Txt(t, "xDest");
        f.qVag = Int(t, "qVag");
    }
    LerLista(g, "vag", f.vag, [](TXmlNode n, TvagCollectionItem& v) {
        v.pesoBC = Dbl(n, "pesoBC", tcDe3);
        v.pesoR = Dbl(n, "pesoR", tcDe3);
        v.tpVag = Txt(n, "tpVag");
        v.serie = Txt(n, "serie");
        v.nVag = Int(n, "nVag");
        v.nSeq = Int(n, "nSeq");
        v.TU = Dbl(n, "TU", tcDe3);
    });
}

void LerInfModal(TXmlNode g, TMDFe& m)
{
    // Only the group of the modal ide names is read; the versaoModal attribute is not.
    switch (m.Ide.modal) {
    case TModalMDFe::moRodoviario:
        if (TXmlNode n = g.FindChild("rodo")) LerRodo(n, m.rodo);
        break;
    case TModalMDFe::moAereo:
        if (TXmlNode n = g.FindChild("aereo")) LerAereo(n, m.aereo);
        break;
    case TModalMDFe::moAquaviario:
        if (TXmlNode n = g.FindChild("aquav")) LerAquav(n, m.aquav);
        break;
    case TModalMDFe::moFerroviario:
        if (TXmlNode n = g.FindChild("ferrov")) LerFerrov(n, m.ferrov);
        break;
    }
}

// --- infDoc ------------------------------------------------------------------------------------------

void LerInfUnidTransp(TXmlNode documento, TinfUnidTranspCTeCollection& lista)
{
    LerLista(documento, "infUnidTransp", lista, [](TXmlNode n, TinfUnidTranspCollectionItem& u) {
        u.tpUnidTransp = Enum(n, "tpUnidTransp", StrToUnidTransp);
        u.idUnidTransp = Txt(n, "idUnidTransp");
        LerLacres(n, "lacUnidTransp", u.lacUnidTransp);
        LerLista(n, "infUnidCarga", u.infUnidCarga, [](TXmlNode c, TinfUnidCargaCollectionItem& carga) {
            carga.tpUnidCarga = Enum(c, "tpUnidCarga", StrToUnidCarga);
            carga.idUnidCarga = Txt(c, "idUnidCarga");
            LerLacres(c, "lacUnidCarga", carga.lacUnidCarga);
            carga.qtdRat = Dbl(c, "qtdRat", tcDe2);
        });
        u.qtdRat = Dbl(n, "qtdRat", tcDe2);
    });
}

void LerPeri(TXmlNode documento, TPeriCTeCollection& lista)
{
    LerLista(documento, "peri", lista, [](TXmlNode n, TPeriCollectionItem& p) {
        p.nONU = Txt(n, "nONU");
        p.xNomeAE = Txt(n, "xNomeAE");
        p.xClaRisco = Txt(n, "xClaRisco");
        p.grEmb = Txt(n, "grEmb");
        p.qTotProd = Txt(n, "qTotProd");
        p.qVolTipo = Txt(n, "qVolTipo");
    });
}

void LerInfMunDescarga(TXmlNode n, TinfMunDescargaCollectionItem& m)
{
    m.cMunDescarga = Int(n, "cMunDescarga");
    m.xMunDescarga = Txt(n, "xMunDescarga");
    LerLista(n, "infCTe", m.infCTe, [](TXmlNode d, TinfCTeCollectionItem& c) {
        c.chCTe = Txt(d, "chCTe");
        c.SegCodBarra = Txt(d, "SegCodBarra");
        c.indReentrega = Txt(d, "indReentrega");
        LerInfUnidTransp(d, c.infUnidTransp);
        LerPeri(d, c.peri);
        LerLista(d, "infNFePrestParcial", c.infNFePrestParcial,
                 [](TXmlNode p, TinfNFePrestParcialCollectionItem& i) { i.chNFe = Txt(p, "chNFe"); });
        if (TXmlNode e = d.FindChild("infEntregaParcial")) {
            c.infEntregaParcial.qtdTotal = Dbl(e, "qtdTotal", tcDe4);
            c.infEntregaParcial.qtdParcial = Dbl(e, "qtdParcial", tcDe4);
        }
        c.indPrestacaoParcial = Enum(d, "indPrestacaoParcial", StrToIndicadorEx);
    });
    LerLista(n, "infCT", m.infCT, [](TXmlNode d, TinfCTCollectionItem& c) {
        c.nCT = Txt(d, "nCT");
        c.serie = Int(d, "serie");
        c.subser = Int(d, "subser");
        c.dEmi = Data(d, "dEmi");
        c.vCarga = Moeda(d, "vCarga");
        LerInfUnidTransp(d, c.infUnidTransp);
    });
    LerLista(n, "infNFe", m.infNFe, [](TXmlNode d, TinfNFeCollectionItem& c) {
        c.chNFe = Txt(d, "chNFe");
        c.SegCodBarra = Txt(d, "SegCodBarra");
        c.indReentrega = Txt(d, "indReentrega");
        LerInfUnidTransp(d, c.infUnidTransp);
        LerPeri(d, c.peri);
    });
    LerLista(n, "infNF", m.infNF, [](TXmlNode d, TinfNFCollectionItem& c) {
        c.CNPJ = Txt(d, "CNPJ");
        c.UF = Txt(d, "UF");
        // The number of a paper invoice must be one: a missing or broken nNF stops the read.
        c.nNF = StrToInt(Txt(d, "nNF"));
        c.serie = Int(d, "serie");
        c.dEmi = Data(d, "dEmi");
        c.vNF = Moeda(d, "vNF");
        c.PIN = Int(d, "PIN");
        LerInfUnidTransp(d, c.infUnidTransp);
    });
    LerLista(n, "infMDFeTransp", m.infMDFeTransp, [](TXmlNode d, TinfMDFeTranspCollectionItem& c) {
        c.chMDFe = Txt(d, "chMDFe");
        c.indReentrega = Txt(d, "indReentrega");
        LerInfUnidTransp(d, c.infUnidTransp);
        LerPeri(d, c.peri);
    });
}

// --- seg, prodPred, tot and the closing groups ---------------------------------------------------------

void LerSeg(TXmlNode n, TSegCollectionItem& s)
{
    if (TXmlNode r = n.FindChild("infResp")) {
        s.respSeg = Enum(r, "respSeg", StrToRspSegMDFe);
        s.CNPJCPF = ObterCNPJCPFTag(r);
    }
    if (TXmlNode i = n.FindChild("infSeg")) {
        s.xSeg = Txt(i, "xSeg");
        s.CNPJ = Txt(i, "CNPJ");
    }
    s.nApol = Txt(n, "nApol");
    // An endorsement number is kept exactly as written, blanks included.
    s.aver.Clear();
    for (TXmlNode a : n.Children("nAver")) s.aver.New().nAver = a.Text();
}

void LerLocal(TXmlNode lotacao, std::string_view nome, TinfLocal& l)
{
    TXmlNode g = lotacao.FindChild(nome);
    if (!g) return;
    l.CEP = Int(g, "CEP");
    l.latitude = Dbl(g, "latitude", tcDe6);
    l.longitude = Dbl(g, "longitude", tcDe6);
}

void LerProdPred(TXmlNode g, TprodPred& p)
{
    p.tpCarga = Enum(g, "tpCarga", StrToTCarga);
    p.xProd = Txt(g, "xProd");
    p.cEAN = Txt(g, "cEAN");
    p.NCM = Txt(g, "NCM");
    if (TXmlNode lot = g.FindChild("infLotacao")) {
        LerLocal(lot, "infLocalCarrega", p.infLocalCarrega);
        LerLocal(lot, "infLocalDescarrega", p.infLocalDescarrega);
    }
}

void LerTot(TXmlNode g, Ttot& t)
{
    t.qCTe = Int(g, "qCTe");
    t.qCT = Int(g, "qCT");
    t.qNFe = Int(g, "qNFe");
    t.qNF = Int(g, "qNF");
    t.qMDFe = Int(g, "qMDFe");
    t.vCarga = Moeda(g, "vCarga");
    t.cUnid = Enum(g, "cUnid", StrToUnidMed);
    t.qCarga = Dbl(g, "qCarga", tcDe4);
}

void LerInfRespTec(TXmlNode g, TinfRespTec& r)
{
    r.CNPJ = Txt(g, "CNPJ");
    r.xContato = Txt(g, "xContato");
    r.email = Txt(g, "email");
    r.fone = Txt(g, "fone");
    r.idCSRT = Int(g, "idCSRT");
    r.hashCSRT = Txt(g, "hashCSRT");
}

void LerProtocolo(TXmlNode inf, TProcDFe& p)
{
    p.tpAmb = StrToTREVuTipoAmbiente(Txt(inf, "tpAmb"));
    p.verAplic = Txt(inf, "verAplic");
    p.chDFe = Txt(inf, "chMDFe");
    p.dhRecbto = Data(inf, "dhRecbto", tcDatHor);
    p.nProt = Txt(inf, "nProt");
    p.digVal = Txt(inf, "digVal");
    p.cStat = Int(inf, "cStat");
    p.xMotivo = Txt(inf, "xMotivo");
    p.cMsg = Int(inf, "cMsg");
    p.xMsg = Txt(inf, "xMsg");
}

// The text of the QR code without the CDATA markers a text may still carry (the first of each).
std::string SemMarcasCDATA(std::string texto)
{
    if (const auto i = texto.find("<![CDATA["); i != std::string::npos) texto.erase(i, 9);
    if (const auto i = texto.find("]]>"); i != std::string::npos) texto.erase(i, 3);
    return texto;
}

// "3.00" or "3,00" as a number; anything else throws EConvertError.
double Versao(const std::string& texto)
{
    std::string s = Trim(texto);
    for (char& c : s)
        if (c == ',') c = '.';
    return StrToFloat(s, TFormatSettings::Invariant());
}

}  // namespace

TMDFeXmlReader::TMDFeXmlReader(TMDFe* aOwner) : MDFe(aOwner) {}

bool TMDFeXmlReader::LerXml()
{
    if (!MDFe) throw Exception("Destino não informado, informe a classe [TMDFe] de destino.");
    if (Arquivo.empty()) throw Exception("Arquivo xml da MDFe não carregado.");
    Document() = xml::TXmlDocument();
    CarregarDocumento();
    TMDFe& m = *MDFe;

    TXmlNode documento = Document().Root();
    const std::string raiz = documento.Name();
    if (raiz == "MDFeProc" || raiz == "mdfeProc") {
        if (TXmlNode prot = documento.FindChild("protMDFe"))
            if (TXmlNode inf = prot.FindChild("infProt")) LerProtocolo(inf, m.procMDFe);
        documento = documento.FindChild("MDFe");
        if (!documento) return true;
    }

    TXmlNode inf = documento.FindChild("infMDFe");
    if (!inf) throw Exception("Arquivo xml incorreto.");
    if (!inf.HasAttribute("Id")) throw Exception("Não encontrei o atributo: Id");
    m.infMDFe.Id = inf.Attribute("Id");
    if (!inf.HasAttribute("versao")) throw Exception("Não encontrei o atributo: versao");
    m.infMDFe.versao = Versao(inf.Attribute("versao"));

    // In this order: infModal is read by the modal ide has just given.
    if (TXmlNode g = inf.FindChild("ide")) LerIde(g, m.Ide, m.infMDFe.versao);
    if (TXmlNode g = inf.FindChild("emit")) LerEmit(g, m.emit);
    if (TXmlNode g = inf.FindChild("infModal")) LerInfModal(g, m);
    if (TXmlNode g = inf.FindChild("infDoc")) LerLista(g, "infMunDescarga", m.infDoc.infMunDescarga, LerInfMunDescarga);
    LerLista(inf, "seg", m.seg, LerSeg);
    if (TXmlNode g = inf.FindChild("prodPred")) LerProdPred(g, m.prodPred);
    if (TXmlNode g = inf.FindChild("tot")) LerTot(g, m.tot);
    LerLacres(inf, "lacres", m.lacres);
    LerLista(inf, "autXML", m.autXML, [](TXmlNode n, TautXMLCollectionItem& a) { a.CNPJCPF = ObterCNPJCPFTag(n); });
    if (TXmlNode g = inf.FindChild("infAdic")) {
        m.infAdic.infAdFisco = Txt(g, "infAdFisco");
        m.infAdic.infCpl = Txt(g, "infCpl");
    }
    if (TXmlNode g = inf.FindChild("infRespTec")) LerInfRespTec(g, m.infRespTec);

    if (TXmlNode g = documento.FindChild("infMDFeSupl")) m.infMDFeSupl.qrCodMDFe = SemMarcasCDATA(Txt(g, "qrCodMDFe"));
    LerSignature(documento.FindChild("Signature"), m.signature);
    return true;
}

}  // namespace mdfe
