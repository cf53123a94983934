// The contents of a normal or substitute document (cargo, carried and previous documents, insurance,
// modes, billing, substitution, the CT-e OS's service), the complemented and annulled documents,
// the GTV-e's details and the simplified CT-e's deliveries and modes.
#include "fiscal/cte/xml/REVuCTeXmlReader.h"

#include "fiscal/cte/xml/REVuCTeXmlReaderLeitura.h"

namespace cte {

using namespace leitura;

namespace {

void LerLacres(xml::TXmlNode parent, std::string_view tag, TLacreCollection& lista)
{
    lista.Clear();
    for (const xml::TXmlNode& n : Filhos(parent, tag)) lista.New().nLacre = Texto(n, "nLacre");
}

void LerInfUnidCarga(xml::TXmlNode parent, TinfUnidCargaCollection& lista)
{
    lista.Clear();
    for (const xml::TXmlNode& n : Filhos(parent, "infUnidCarga")) {
        TinfUnidCargaCollectionItem& u = lista.New();
        u.tpUnidCarga = StrToTUnidCarga(Texto(n, "tpUnidCarga"));
        u.idUnidCarga = Texto(n, "idUnidCarga");
        LerLacres(n, "lacUnidCarga", u.lacUnidCarga);
        u.qtdRat = Numero(n, "qtdRat");
    }
}

// The transport units with their seals and cargo units, then the document's own cargo units.
template <class D>
void LerUnidades(xml::TXmlNode doc, D& item)
{
    item.infUnidTransp.Clear();
    for (const xml::TXmlNode& n : Filhos(doc, "infUnidTransp")) {
        TinfUnidTranspCollectionItem& u = item.infUnidTransp.New();
        u.tpUnidTransp = StrToTUnidTransp(Texto(n, "tpUnidTransp"));
        u.idUnidTransp = Texto(n, "idUnidTransp");
        LerLacres(n, "lacUnidTransp", u.lacUnidTransp);
        LerInfUnidCarga(n, u.infUnidCarga);
        u.qtdRat = Numero(n, "qtdRat");
    }
    LerInfUnidCarga(doc, item.infUnidCarga);
}

}  // namespace

void TCTeXmlReader::LerInfCTeNorm(xml::TXmlNode g)
{
    if (!g) return;
    TInfCTeNorm& n = m_cte->infCTeNorm;
    n.refCTeCanc = Texto(g, "refCTeCanc");

    if (const xml::TXmlNode s = Filho(g, "infServico")) {
        n.infServico.xDescServ = Texto(s, "xDescServ");
        n.infServico.qCarga = Moeda(Filho(s, "infQ"), "qCarga");
    }
    n.infDocRef.Clear();
    for (const xml::TXmlNode& r : Filhos(g, "infDocRef")) {
        TinfDocRefCollectionItem& item = n.infDocRef.New();
        item.nDoc = Texto(r, "nDoc");
        item.serie = Texto(r, "serie");
        item.subserie = Texto(r, "subserie");
        item.dEmi = Data(r, "dEmi");
        item.vDoc = Moeda(r, "vDoc");
        item.chBPe = Texto(r, "chBPe");
    }

    LerInfCarga(Filho(g, "infCarga"), n.infCarga);
    LerInfDoc(Filho(g, "infDoc"));
    LerDocAnt(Filho(g, "docAnt"));

    for (const xml::TXmlNode& s : Filhos(g, "seg")) {
        TSegCollectionItem& item = n.seg.New();
        item.respSeg = Codigo(StrToRespSeg, s, "respSeg");
        item.xSeg = Texto(s, "xSeg");
        item.nApol = Texto(s, "nApol");
        item.nAver = Texto(s, "nAver");
        item.vCarga = Moeda(s, "vCarga");
    }

    if (const xml::TXmlNode m = Filho(g, "infModal")) {
        LerRodo(Filho(m, "rodo"), n.rodo);
        LerRodoOS(Filho(m, "rodoOS"));
        LerAereo(Filho(m, "aereo"), n.aereo);
        LerAquav(Filho(m, "aquav"), n.aquav);
        LerFerrov(Filho(m, "ferrov"));
        LerDuto(Filho(m, "duto"));
        LerMultimodal(Filho(m, "multimodal"));
    }

    n.veicNovos.Clear();
    for (const xml::TXmlNode& v : Filhos(g, "veicNovos")) {
        TVeicNovosCollectionItem& item = n.veicNovos.New();
        item.chassi = Texto(v, "chassi");
        item.cCor = Texto(v, "cCor");
        item.xCor = Texto(v, "xCor");
        item.cMod = Texto(v, "cMod");
        item.vUnit = Moeda(v, "vUnit");
        item.vFrete = Moeda(v, "vFrete");
    }

    LerCobr(Filho(g, "cobr"), n.cobr);

    for (const xml::TXmlNode& t : Filhos(g, "infGTVe")) {
        TinfGTVeCollectionItem& item = n.infGTVe.New();
        item.chCTe = Texto(t, "chCTe");
        item.Comp.Clear();
        for (const xml::TXmlNode& c : Filhos(t, "Comp")) {
            TinfGTVeCompCollectionItem& comp = item.Comp.New();
            comp.tpComp = Codigo(StrToTpComp, c, "tpComp");
            comp.vComp = Moeda(c, "vComp");
            comp.xComp = Texto(c, "xComp");
        }
    }

    LerInfCteSub(Filho(g, "infCteSub"), n.infCteSub);
    if (const xml::TXmlNode gl = Filho(g, "infGlobalizado")) n.infGlobalizado.xObs = Texto(gl, "xObs");
    if (const xml::TXmlNode sv = Filho(g, "infServVinc")) {
        n.infServVinc.infCTeMultimodal.Clear();
        for (const xml::TXmlNode& m : Filhos(sv, "infCTeMultimodal"))
            n.infServVinc.infCTeMultimodal.New().chCTeMultimodal = Texto(m, "chCTeMultimodal");
    }
}

void TCTeXmlReader::LerInfCarga(xml::TXmlNode g, TInfCarga& carga)
{
    if (!g) return;
    carga.vCarga = Moeda(g, "vCarga");
    carga.proPred = Texto(g, "proPred");
    carga.xOutCat = Texto(g, "xOutCat");
    carga.vCargaAverb = Moeda(g, "vCargaAverb");
    carga.infQ.Clear();
    for (const xml::TXmlNode& q : Filhos(g, "infQ")) {
        TInfQCollectionItem& item = carga.infQ.New();
        item.cUnid = StrToTUnidMed(Texto(q, "cUnid"));
        item.tpMed = Texto(q, "tpMed");
        item.qCarga = Moeda(q, "qCarga");
    }
}

void TCTeXmlReader::LerInfDoc(xml::TXmlNode g)
{
    if (!g) return;
    TInfDoc& d = m_cte->infCTeNorm.infDoc;
    d.infNF.Clear();
    for (const xml::TXmlNode& n : Filhos(g, "infNF")) {
        TInfNFCollectionItem& nf = d.infNF.New();
        nf.nRoma = Texto(n, "nRoma");
        nf.nPed = Texto(n, "nPed");
        bool ok = false;
        nf.modelo = StrToModeloNF(ok, Texto(n, "mod"));
        nf.serie = Texto(n, "serie");
        nf.nDoc = Texto(n, "nDoc");
        nf.dEmi = Data(n, "dEmi");
        nf.vBC = Moeda(n, "vBC");
        nf.vICMS = Moeda(n, "vICMS");
        nf.vBCST = Moeda(n, "vBCST");
        nf.vST = Moeda(n, "vST");
        nf.vProd = Moeda(n, "vProd");
        nf.vNF = Moeda(n, "vNF");
        nf.nCFOP = Inteiro(n, "nCFOP");
        nf.nPeso = Moeda(n, "nPeso");
        nf.PIN = Texto(n, "PIN");
        nf.dPrev = Data(n, "dPrev");
        LerUnidades(n, nf);
    }
    LerInfNFe(g, d.infNFe);
    d.infOutros.Clear();
    for (const xml::TXmlNode& n : Filhos(g, "infOutros")) {
        TInfOutrosCollectionItem& o = d.infOutros.New();
        o.tpDoc = Codigo(StrToTpDoc, n, "tpDoc");
        o.descOutros = Texto(n, "descOutros");
        o.nDoc = Texto(n, "nDoc");
        o.dEmi = Data(n, "dEmi");
        o.vDocFisc = Moeda(n, "vDocFisc");
        o.dPrev = Data(n, "dPrev");
        LerUnidades(n, o);
    }
    d.infDCe.Clear();
    for (const xml::TXmlNode& n : Filhos(g, "infDCe")) d.infDCe.New().chave = Texto(n, "chave");
}

void TCTeXmlReader::LerInfNFe(xml::TXmlNode parent, TInfNFeCollection& lista)
{
    lista.Clear();
    for (const xml::TXmlNode& n : Filhos(parent, "infNFe")) {
        TInfNFeCollectionItem& nfe = lista.New();
        // infDoc writes the key as chave, a simplified CT-e's delivery as chNFe.
        nfe.chave = Texto(n, "chave");
        if (nfe.chave.empty()) nfe.chave = Texto(n, "chNFe");
        nfe.PIN = Texto(n, "PIN");
        nfe.dPrev = Data(n, "dPrev");
        LerUnidades(n, nfe);
    }
}

void TCTeXmlReader::LerDocAnt(xml::TXmlNode g)
{
    if (!g) return;
    TEmiDocAntCollection& lista = m_cte->infCTeNorm.docAnt.emiDocAnt;
    lista.Clear();
    for (const xml::TXmlNode& e : Filhos(g, "emiDocAnt")) {
        TEmiDocAntCollectionItem& emi = lista.New();
        emi.CNPJCPF = ObterCNPJCPF(e);
        emi.IE = Texto(e, "IE");
        emi.UF = Texto(e, "UF");
        emi.xNome = Texto(e, "xNome");
        for (const xml::TXmlNode& i : Filhos(e, "idDocAnt")) {
            TIdDocAntCollectionItem& id = emi.idDocAnt.New();
            for (const xml::TXmlNode& p : Filhos(i, "idDocAntPap")) {
                TIdDocAntPapCollectionItem& pap = id.idDocAntPap.New();
                pap.tpDoc = Codigo(StrToTpDocAnt, p, "tpDoc");
                pap.serie = Texto(p, "serie");
                pap.subser = Texto(p, "subser");
                pap.nDoc = Texto(p, "nDoc");
                pap.dEmi = Data(p, "dEmi");
            }
            for (const xml::TXmlNode& el : Filhos(i, "idDocAntEle")) id.idDocAntEle.New().chCTe = Texto(el, "chCTe");
        }
    }
}

void TCTeXmlReader::LerRodo(xml::TXmlNode g, TRodo& r)
{
    if (!g) return;
    r.RNTRC = Texto(g, "RNTRC");
    r.dPrev = Data(g, "dPrev");
    r.lota = Codigo(StrToLotacao, g, "lota");
    r.CIOT = Texto(g, "CIOT");

    r.occ.Clear();
    for (const xml::TXmlNode& n : Filhos(g, "occ")) {
        TOccCollectionItem& o = r.occ.New();
        o.serie = Texto(n, "serie");
        o.nOcc = Inteiro(n, "nOcc");
        o.dEmi = Data(n, "dEmi");
        const xml::TXmlNode emi = Filho(n, "emiOcc");
        o.emiOcc.CNPJ = Texto(emi, "CNPJ");
        o.emiOcc.cInt = Texto(emi, "cInt");
        o.emiOcc.IE = Texto(emi, "IE");
        o.emiOcc.UF = Texto(emi, "UF");
        o.emiOcc.fone = Texto(emi, "fone");
    }

    r.valePed.Clear();
    for (const xml::TXmlNode& n : Filhos(g, "valePed")) {
        TValePedCollectionItem& v = r.valePed.New();
        v.CNPJForn = Texto(n, "CNPJForn");
        v.nCompra = Texto(n, "nCompra");
        v.CNPJPg = Texto(n, "CNPJPg");
        v.vValePed = Moeda(n, "vValePed");
    }

    r.veic.Clear();
    for (const xml::TXmlNode& n : Filhos(g, "veic")) {
        TVeicCollectionItem& v = r.veic.New();
        v.cInt = Texto(n, "cInt");
        v.RENAVAM = Texto(n, "RENAVAM");
        v.placa = Texto(n, "placa");
        v.tara = Inteiro(n, "tara");
        v.capKG = Inteiro(n, "capKG");
        v.capM3 = Inteiro(n, "capM3");
        v.tpProp = Codigo(StrToTpPropriedade, n, "tpProp");
        v.tpVeic = Codigo(StrToTpVeic, n, "tpVeic");
        v.tpRod = StrToTTipoRodado(Texto(n, "tpRod"));
        v.tpCar = StrToTTipoCarroceria(Texto(n, "tpCar"));
        v.UF = Texto(n, "UF");
        if (const xml::TXmlNode p = Filho(n, "prop")) {
            v.Prop.CNPJCPF = ObterCNPJCPF(p);
            v.Prop.RNTRC = Texto(p, "RNTRC");
            v.Prop.xNome = Texto(p, "xNome");
            v.Prop.IE = Texto(p, "IE");
            v.Prop.UF = Texto(p, "UF");
            v.Prop.tpProp = StrToTtpProp(Texto(p, "tpProp"));
        }
    }

    LerLacres(g, "lacRodo", r.lacRodo);
    r.moto.Clear();
    for (const xml::TXmlNode& n : Filhos(g, "moto")) {
        TMotoCollectionItem& m = r.moto.New();
        m.xNome = Texto(n, "xNome");
        m.CPF = Texto(n, "CPF");
    }
}

void TCTeXmlReader::LerRodoOS(xml::TXmlNode g)
{
    if (!g) return;
    TRodoOS& r = m_cte->infCTeNorm.rodoOS;
    r.TAF = Texto(g, "TAF");
    r.NroRegEstadual = Texto(g, "NroRegEstadual");
    if (const xml::TXmlNode v = Filho(g, "veic")) {
        r.veic.placa = Texto(v, "placa");
        r.veic.RENAVAM = Texto(v, "RENAVAM");
        r.veic.UF = Texto(v, "UF");
        if (const xml::TXmlNode p = Filho(v, "prop")) {
            TPropOS& prop = r.veic.prop;
            prop.CNPJCPF = ObterCNPJCPF(p);
            prop.TAF = Texto(p, "TAF");
            prop.NroRegEstadual = Texto(p, "NroRegEstadual");
            prop.xNome = Texto(p, "xNome");
            prop.IE = Texto(p, "IE");
            prop.UF = Texto(p, "UF");
            prop.tpProp = StrToTtpProp(Texto(p, "tpProp"));
        }
    }
    if (const xml::TXmlNode f = Filho(g, "infFretamento")) {
        r.infFretamento.tpFretamento = Codigo(StrToTpFretamento, f, "tpFretamento");
        r.infFretamento.dhViagem = Data(f, "dhViagem");
    }
}

void TCTeXmlReader::LerAereo(xml::TXmlNode g, TAereo& a)
{
    if (!g) return;
    a.nMinu = Inteiro(g, "nMinu");
    a.nOCA = Texto(g, "nOCA");
    a.dPrevAereo = Data(g, "dPrevAereo");
    a.xLAgEmi = Texto(g, "xLAgEmi");
    a.IdT = Texto(g, "IdT");
    if (const xml::TXmlNode t = Filho(g, "tarifa")) {
        a.tarifa.CL = Texto(t, "CL");
        a.tarifa.cTar = Texto(t, "cTar");
        a.tarifa.vTar = Moeda(t, "vTar");
    }
    if (const xml::TXmlNode nc = Filho(g, "natCarga")) {
        a.natCarga.xDime = Texto(nc, "xDime");
        a.natCarga.cIMP = Texto(nc, "cIMP");
        a.natCarga.cinfManu.Clear();
        for (const xml::TXmlNode& c : Filhos(nc, "cInfManu")) {
            bool ok = false;
            a.natCarga.cinfManu.New().nInfManu = StrToCInfManu(ok, ObterConteudoTag(c, TREVuTipoCampo::tcStr).AsString());
        }
    }
    a.peri.Clear();
    for (const xml::TXmlNode& p : Filhos(g, "peri")) {
        TPeriCollectionItem& item = a.peri.New();
        item.nONU = Texto(p, "nONU");
        item.qTotEmb = Texto(p, "qTotEmb");
        if (const xml::TXmlNode t = Filho(p, "infTotAP")) {
            item.qTotProd = Texto(t, "qTotProd");
            item.uniAP = Codigo(StrToUniAP, t, "uniAP");
        }
    }
}

void TCTeXmlReader::LerAquav(xml::TXmlNode g, TAquav& a)
{
    if (!g) return;
    a.vPrest = Moeda(g, "vPrest");
    a.vAFRMM = Moeda(g, "vAFRMM");
    a.nBooking = Texto(g, "nBooking");
    a.nCtrl = Texto(g, "nCtrl");
    a.xNavio = Texto(g, "xNavio");
    a.nViag = Texto(g, "nViag");
    a.direc = Codigo(StrToDirec, g, "direc");
    a.prtEmb = Texto(g, "prtEmb");
    a.prtTrans = Texto(g, "prtTrans");
    a.prtDest = Texto(g, "prtDest");
    if (const std::string tpNav = Texto(g, "tpNav"); !tpNav.empty()) a.tpNav = StrToTTipoNavegacao(tpNav);
    a.irin = Texto(g, "irin");
    a.balsa.Clear();
    for (const xml::TXmlNode& b : Filhos(g, "balsa")) a.balsa.New().xBalsa = Texto(b, "xBalsa");
    a.detCont.Clear();
    for (const xml::TXmlNode& c : Filhos(g, "detCont")) {
        TdetContCollectionItem& cont = a.detCont.New();
        cont.nCont = Texto(c, "nCont");
        LerLacres(c, "lacre", cont.Lacre);
        const xml::TXmlNode doc = Filho(c, "infDoc");
        for (const xml::TXmlNode& nf : Filhos(doc, "infNF")) {
            TInfNFAquavCollectionItem& item = cont.infDoc.infNF.New();
            item.serie = Texto(nf, "serie");
            item.nDoc = Texto(nf, "nDoc");
            item.unidRat = Numero(nf, "unidRat");
        }
        for (const xml::TXmlNode& nfe : Filhos(doc, "infNFe")) {
            TInfNFeAquavCollectionItem& item = cont.infDoc.infNFe.New();
            item.chave = Texto(nfe, "chave");
            item.unidRat = Numero(nfe, "unidRat");
        }
    }
}

void TCTeXmlReader::LerFerrov(xml::TXmlNode g)
{
    if (!g) return;
    TFerrov& f = m_cte->infCTeNorm.ferrov;
    f.tpTraf = Codigo(StrToTpTraf, g, "tpTraf");
    f.fluxo = Texto(g, "fluxo");
    f.idTrem = Texto(g, "idTrem");
    f.vFrete = Moeda(g, "vFrete");
    const xml::TXmlNode t = Filho(g, "trafMut");
    if (!t) return;
    f.trafMut.respFat = Codigo(StrToTrafegoMutuo, t, "respFat");
    f.trafMut.ferrEmi = Codigo(StrToTrafegoMutuo, t, "ferrEmi");
    f.trafMut.vFrete = Moeda(t, "vFrete");
    f.trafMut.chCTeFerroOrigem = Texto(t, "chCTeFerroOrigem");
    f.ferroEnv.Clear();
    for (const xml::TXmlNode& n : Filhos(t, "ferroEnv")) {
        TFerroEnvCollectionItem& e = f.ferroEnv.New();
        e.CNPJ = Texto(n, "CNPJ");
        e.cInt = Texto(n, "cInt");
        e.IE = Texto(n, "IE");
        e.xNome = Texto(n, "xNome");
        const xml::TXmlNode end = Filho(n, "enderFerro");
        e.enderFerro.xLgr = Texto(end, "xLgr");
        e.enderFerro.nro = Texto(end, "nro");
        e.enderFerro.xCpl = Texto(end, "xCpl");
        e.enderFerro.xBairro = Texto(end, "xBairro");
        e.enderFerro.cMun = Inteiro(end, "cMun");
        e.enderFerro.xMun = Texto(end, "xMun");
        e.enderFerro.CEP = Inteiro(end, "CEP");
        e.enderFerro.UF = Texto(end, "UF");
    }
}

void TCTeXmlReader::LerDuto(xml::TXmlNode g)
{
    if (!g) return;
    TDuto& d = m_cte->infCTeNorm.duto;
    d.vTar = Moeda(g, "vTar");
    d.dIni = Data(g, "dIni");
    d.dFim = Data(g, "dFim");
    bool ok = false;
    d.classDuto = StrToClassDuto(ok, Texto(g, "classDuto"));
    d.tpContratacao = StrToTpContratacao(ok, Texto(g, "tpContratacao"));
    d.codPontoEntrada = Texto(g, "codPontoEntrada");
    d.codPontoSaida = Texto(g, "codPontoSaida");
    d.nContrato = Texto(g, "nContrato");
}

void TCTeXmlReader::LerMultimodal(xml::TXmlNode g)
{
    if (!g) return;
    TMultimodal& m = m_cte->infCTeNorm.multimodal;
    m.COTM = Texto(g, "COTM");
    m.indNegociavel = Codigo(StrToIndNegociavel, g, "indNegociavel");
    const xml::TXmlNode seg = Filho(g, "seg");
    m.nApol = Texto(seg, "nApol");
    m.nAver = Texto(seg, "nAver");
    m.xSeg = Texto(Filho(seg, "infSeg"), "xSeg");
    m.CNPJ = Texto(Filho(seg, "infSeg"), "CNPJ");
}

void TCTeXmlReader::LerCobr(xml::TXmlNode g, TCobr& c)
{
    if (!g) return;
    const xml::TXmlNode fat = Filho(g, "fat");
    c.fat.nFat = Texto(fat, "nFat");
    c.fat.vOrig = Moeda(fat, "vOrig");
    c.fat.vDesc = Moeda(fat, "vDesc");
    c.fat.vLiq = Moeda(fat, "vLiq");
    c.dup.Clear();
    for (const xml::TXmlNode& n : Filhos(g, "dup")) {
        TDupCollectionItem& d = c.dup.New();
        d.nDup = Texto(n, "nDup");
        d.dVenc = Data(n, "dVenc");
        d.vDup = Moeda(n, "vDup");
    }
}

void TCTeXmlReader::LerInfCteSub(xml::TXmlNode g, TInfCteSub& s)
{
    if (!g) return;
    s.chCte = Texto(g, "chCte");
    s.refCteAnu = Texto(g, "refCteAnu");
    if (const std::string ind = Texto(g, "indAlteraToma"); !ind.empty()) s.indAlteraToma = StrToTIndicador(ind);
    if (const xml::TXmlNode t = Filho(g, "tomaICMS")) {
        s.tomaICMS.refNFe = Texto(t, "refNFe");
        s.tomaICMS.refCte = Texto(t, "refCte");
        if (const xml::TXmlNode r = Filho(t, "refNF")) {
            TRefNF& ref = s.tomaICMS.refNF;
            ref.CNPJCPF = ObterCNPJCPF(r);
            ref.modelo = Texto(r, "mod");
            ref.serie = Inteiro(r, "serie");
            ref.subserie = Inteiro(r, "subserie");
            ref.nro = Inteiro(r, "nro");
            ref.valor = Moeda(r, "valor");
            ref.dEmi = Data(r, "dEmi");
        }
    }
    if (const xml::TXmlNode t = Filho(g, "tomaNaoICMS")) s.tomaNaoICMS.refCteAnu = Texto(t, "refCteAnu");
}

void TCTeXmlReader::LerInfCteComp(xml::TXmlNode infCte)
{
    const std::vector<xml::TXmlNode> lista = Filhos(infCte, "infCteComp");
    // Up to layout 3.00 a complement names one CT-e (layout 2.00 calls its key "chave"); from 4.00
    // on it may name several.
    if (m_cte->infCTe.versao <= 3.0) {
        if (lista.empty()) return;
        std::string chave = Texto(lista.front(), "chCTe");
        if (chave.empty()) chave = Texto(lista.front(), "chave");
        m_cte->infCteComp.chave = chave;
        return;
    }
    m_cte->infCteComp10.Clear();
    for (const xml::TXmlNode& n : lista) m_cte->infCteComp10.New().chCTe = Texto(n, "chCTe");
}

void TCTeXmlReader::LerInfCteAnu(xml::TXmlNode g)
{
    if (!g) return;
    m_cte->infCteAnu.chCTe = Texto(g, "chCte");
    m_cte->infCteAnu.dEmi = Data(g, "dEmi");
}

void TCTeXmlReader::LerDetGTV(xml::TXmlNode g)
{
    if (!g) return;
    TdetGTV& d = m_cte->detGTV;
    d.qCarga = Numero(g, "qCarga");
    d.infEspecie.Clear();
    for (const xml::TXmlNode& n : Filhos(g, "infEspecie")) {
        TinfEspecieCollectionItem& e = d.infEspecie.New();
        e.tpEspecie = Codigo(StrToTpEspecie, n, "tpEspecie");
        e.vEspecie = Numero(n, "vEspecie");
        e.tpNumerario = Codigo(StrToTpNumerario, n, "tpNumerario");
        e.xMoedaEstr = Texto(n, "xMoedaEstr");
    }
    d.infVeiculo.Clear();
    for (const xml::TXmlNode& n : Filhos(g, "infVeiculo")) {
        TinfVeiculoCollectionItem& v = d.infVeiculo.New();
        v.placa = Texto(n, "placa");
        v.UF = Texto(n, "UF");
        v.RNTRC = Texto(n, "RNTRC");
    }
}

void TCTeXmlReader::LerDet(xml::TXmlNode infCte)
{
    TdetCollection& lista = m_cte->det;
    lista.Clear();
    for (const xml::TXmlNode& n : Filhos(infCte, "det")) {
        TdetCollectionItem& d = lista.New();
        d.cMunIni = Inteiro(n, "cMunIni");
        d.xMunIni = Texto(n, "xMunIni");
        d.cMunFim = Inteiro(n, "cMunFim");
        d.xMunFim = Texto(n, "xMunFim");
        d.vPrest = Moeda(n, "vPrest");
        d.vRec = Moeda(n, "vRec");
        LerComp(n, d.Comp);
        LerInfNFe(n, d.infNFe);
        d.infdocAnt.Clear();
        for (const xml::TXmlNode& a : Filhos(n, "infDocAnt")) {
            TinfDocAntCollectionItem& ant = d.infdocAnt.New();
            ant.chCTe = Texto(a, "chCTe");
            ant.tpPrest = Codigo(StrToTpPrest, a, "tpPrest");
            for (const xml::TXmlNode& p : Filhos(a, "infNFeTranspParcial"))
                ant.infNFeTranspParcial.New().chNFe = Texto(p, "chNFe");
        }
    }
}

void TCTeXmlReader::LerInfModal(xml::TXmlNode g)
{
    if (!g) return;
    TinfModal& m = m_cte->infModal;
    LerRodo(Filho(g, "rodo"), m.rodo);
    LerAereo(Filho(g, "aereo"), m.aereo);
    LerAquav(Filho(g, "aquav"), m.aquav);
}

}  // namespace cte
