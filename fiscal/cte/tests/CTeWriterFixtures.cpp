#include "fiscal/cte/tests/CTeWriterFixtures.h"

#include "fiscal/common/dfe/REVuDFeUtil.h"
#include "platform/rtl/DateTime.h"

#include <gtest/gtest.h>

#include <functional>

namespace cte_teste {

using namespace cte;

std::string ChaveNFe(int numero)
{
    return GerarChaveAcesso(35, kCNPJRemetente, 1, EncodeDate(2025, 6, 2), numero, 1, 10203040, 55);
}

std::string ChaveCTe(int numero, int modelo)
{
    return GerarChaveAcesso(35, kCNPJEmitente, 1, EncodeDate(2025, 5, 20), numero, 1, 20304050, modelo);
}

namespace {

void Endereco(TEndereco& e, const char* xLgr, int cMun, const char* xMun, const char* uf, int cep)
{
    e.xLgr = xLgr;
    e.nro = "250";
    e.xBairro = "CENTRO";
    e.cMun = cMun;
    e.xMun = xMun;
    e.UF = uf;
    e.CEP = cep;
}

void UnidadesDeCarga(TinfUnidCargaCollection& lista, const char* id)
{
    TinfUnidCargaCollectionItem& u = lista.New();
    u.tpUnidCarga = TUnidCarga::ucContainer;
    u.idUnidCarga = id;
    u.lacUnidCarga.New().nLacre = "LAC-900";
    u.qtdRat = 1.5;
}

}  // namespace

void PreencherCTeRodo(TCTe& c, TDocumentosCarga documentos)
{
    c.infCTe.versao = 4.00;
    TIde& ide = c.ide;
    ide.cUF = 35;
    ide.cCT = 12345678;
    ide.CFOP = 6353;
    ide.natOp = "PRESTACAO DE SERVICO DE TRANSPORTE";
    ide.modelo = 57;
    ide.serie = 1;
    ide.nCT = 123;
    ide.dhEmi = EncodeDateTime(2025, 6, 10, 10, 20, 30, 0);
    ide.tpImp = TREVuTipoImpressao::tiRetrato;
    ide.tpEmis = TREVuTipoEmissao::teNormal;
    ide.tpAmb = TREVuTipoAmbiente::taHomologacao;
    ide.tpCTe = TdcteTipoCTe::tcNormal;
    ide.procEmi = TREVuProcessoEmissao::peAplicativoContribuinte;
    ide.verProc = "Quelvar 1.0";
    ide.cMunEnv = 3550308;
    ide.xMunEnv = "SAO PAULO";
    ide.UFEnv = "SP";
    ide.modal = TModal::mdRodoviario;
    ide.tpServ = TdcteTipoServico::tsNormal;
    ide.cMunIni = 3550308;
    ide.xMunIni = "SAO PAULO";
    ide.UFIni = "SP";
    ide.cMunFim = 3304557;
    ide.xMunFim = "RIO DE JANEIRO";
    ide.UFFim = "RJ";
    ide.retira = TdcteRetira::rtNao;
    ide.indIEToma = TindIEDest::inContribuinte;
    ide.toma03.Toma = TdcteTomador::tmRemetente;

    c.Compl.xObs = "Entrega em horario comercial";
    c.Compl.Entrega.TipoData = TdcteTipoDataPeriodo::tdSemData;
    c.Compl.Entrega.TipoHora = TdcteTipoHorarioIntervalo::thSemHorario;

    TEmit& e = c.emit;
    e.CNPJ = kCNPJEmitente;
    e.IE = kIEEmitente;
    e.xNome = "TRANSPORTADORA QUELVAR LTDA";
    e.xFant = "QUELVAR CARGAS";
    e.enderEmit.xLgr = "AVENIDA PAULISTA";
    e.enderEmit.nro = "1000";
    e.enderEmit.xBairro = "BELA VISTA";
    e.enderEmit.cMun = 3550308;
    e.enderEmit.xMun = "SAO PAULO";
    e.enderEmit.CEP = 1310100;
    e.enderEmit.UF = "SP";
    e.enderEmit.fone = "(11) 3333-4444";
    e.CRT = TCRT::crtRegimeNormal;

    c.rem.CNPJCPF = kCNPJRemetente;
    c.rem.IE = "ISENTO";
    c.rem.xNome = "INDUSTRIA REMETENTE SA";
    c.rem.fone = "1140041234";
    Endereco(c.rem.enderReme, "RUA DAS FABRICAS", 3550308, "SAO PAULO", "SP", 2001000);

    c.dest.CNPJCPF = kCPFDestinatario;
    c.dest.xNome = "JOAO DA SILVA";
    Endereco(c.dest.enderDest, "RUA DO OUVIDOR", 3304557, "RIO DE JANEIRO", "RJ", 20040030);

    c.vPrest.vTPrest = Currency(1500);
    c.vPrest.vRec = Currency(1500);
    {
        TCompCollectionItem& p = c.vPrest.Comp.New();
        p.xNome = "FRETE PESO";
        p.vComp = Currency(1200);
        TCompCollectionItem& q = c.vPrest.Comp.New();
        q.xNome = "PEDAGIO";
        q.vComp = Currency(300);
    }
    c.imp.ICMS.SituTrib = TCSTIcms::cst00;
    c.imp.ICMS.ICMS00.CST = TCSTIcms::cst00;
    c.imp.ICMS.ICMS00.vBC = Currency(1500);
    c.imp.ICMS.ICMS00.pICMS = Currency(12);
    c.imp.ICMS.ICMS00.vICMS = Currency(180);
    c.imp.vTotTrib = Currency(180);

    TInfCTeNorm& n = c.infCTeNorm;
    n.infCarga.vCarga = Currency(25000);
    n.infCarga.proPred = "ELETRONICOS";
    {
        TInfQCollectionItem& q = n.infCarga.infQ.New();
        q.cUnid = TUnidMed::uKG;
        q.tpMed = "PESO BRUTO";
        q.qCarga = Currency::FromScaled(12345678, 4);
    }
    n.infCarga.vCargaAverb = Currency(25000);

    if (documentos == TDocumentosCarga::NFe) {
        TInfNFeCollectionItem& a = n.infDoc.infNFe.New();
        a.chave = ChaveNFe(1001);
        TinfUnidTranspCollectionItem& t = a.infUnidTransp.New();
        t.tpUnidTransp = TUnidTransp::utRodoTracao;
        t.idUnidTransp = "ABC1D23";
        t.lacUnidTransp.New().nLacre = "LAC-100";
        UnidadesDeCarga(t.infUnidCarga, "CONT01");
        t.qtdRat = 2;
        TInfNFeCollectionItem& b = n.infDoc.infNFe.New();
        b.chave = ChaveNFe(1002);
        b.dPrev = EncodeDate(2025, 6, 12);
    } else {
        TInfNFCollectionItem& nf = n.infDoc.infNF.New();
        nf.modelo = TdcteModeloNF::moNF011AAvulsa;
        nf.serie = "1";
        nf.nDoc = "4567";
        nf.dEmi = EncodeDate(2025, 6, 9);
        nf.vBC = Currency(20000);
        nf.vICMS = Currency(2400);
        nf.vProd = Currency(25000);
        nf.vNF = Currency(25000);
        nf.nCFOP = 6102;
        nf.nPeso = Currency::FromScaled(1234567, 3);
        UnidadesDeCarga(nf.infUnidCarga, "PALETE7");
    }

    n.rodo.RNTRC = "1234-567/8";
    {
        TOccCollectionItem& o = n.rodo.occ.New();
        o.serie = "1";
        o.nOcc = 77;
        o.dEmi = EncodeDate(2025, 6, 9);
        o.emiOcc.CNPJ = kCNPJRemetente;
        o.emiOcc.IE = kIEEmitente;
        o.emiOcc.UF = "SP";
    }

    n.cobr.fat.nFat = "FAT-123";
    n.cobr.fat.vOrig = Currency(1500);
    n.cobr.fat.vLiq = Currency(1500);
    for (int i = 1; i <= 2; ++i) {
        TDupCollectionItem& d = n.cobr.dup.New();
        d.nDup = "00" + std::to_string(i);
        d.dVenc = EncodeDate(2025, 6 + i, 10);
        d.vDup = Currency(750);
    }

    c.autXML.New().CNPJCPF = kCNPJRemetente;
    c.autXML.New().CNPJCPF = kCPFDestinatario;

    c.infRespTec.CNPJ = kCNPJEmitente;
    c.infRespTec.xContato = "SUPORTE QUELVAR";
    c.infRespTec.email = "suporte@quelvar.com.br";
    c.infRespTec.fone = "11999998888";
}

void ComoCTeOS(TCTe& c)
{
    c.ide.modelo = 67;
    c.ide.tpServ = TdcteTipoServico::tsTranspPessoas;
    c.toma.CNPJCPF = kCNPJRemetente;
    c.toma.IE = "ISENTO";
    c.toma.xNome = "EMPRESA TOMADORA LTDA";
    c.toma.enderToma = c.rem.enderReme;
    c.infCTeNorm.infServico.xDescServ = "FRETAMENTO";
    c.infCTeNorm.rodoOS.TAF = "123456789012";
}

void ComoSimplificado(TCTe& c)
{
    c.ide.tpCTe = TdcteTipoCTe::tcCTeSimp;
    c.toma = TToma();
    c.toma.CNPJCPF = kCNPJRemetente;
    c.toma.IE = "ISENTO";
    c.toma.xNome = "EMPRESA TOMADORA LTDA";
    c.toma.enderToma = c.rem.enderReme;
    // The simplified CT-e carries its cargo and mode at the root.
    c.infCarga = c.infCTeNorm.infCarga;
    c.infModal.rodo = c.infCTeNorm.rodo;
    // Its kind of measure is a code.
    for (TInfQCollectionItem& q : c.infCarga.infQ) q.tpMed = "01";
}

namespace {

// A container with two seals and the invoices carried in it: paper ones or NF-e (the schema takes
// one kind per container).
void Container(TdetContCollectionItem& d, const char* numero, bool papel)
{
    d.nCont = numero;
    d.Lacre.New().nLacre = "LACRE-1";
    d.Lacre.New().nLacre = "LACRE-2";
    if (papel) {
        TInfNFAquavCollectionItem& nf = d.infDoc.infNF.New();
        nf.serie = "1";
        nf.nDoc = "4567";
        nf.unidRat = 1.5;
    } else {
        d.infDoc.infNFe.New().chave = ChaveNFe(1001);
    }
}

void Aquaviario(TAquav& a)
{
    a.vPrest = Currency(1500);
    a.vAFRMM = Currency(375);
    a.xNavio = "NAVIO ESTRELA DO MAR";
    a.balsa.New().xBalsa = "BALSA 1";
    a.nViag = "2025061";
    a.direc = TdcteDirecao::drNorte;
    a.irin = "PP1234";
    a.tpNav = TTipoNavegacao::tnCabotagem;
    Container(a.detCont.New(), "CONT1234567", false);
    Container(a.detCont.New(), "CONT7654321", true);
}

// The delivery `n` of a simplified CT-e, from São Paulo to Rio de Janeiro.
void Entrega(TdetCollectionItem& d, int n)
{
    d.cMunIni = 3550308;
    d.xMunIni = "SAO PAULO";
    d.cMunFim = 3304557;
    d.xMunFim = "RIO DE JANEIRO";
    d.vPrest = Currency(500);
    d.vRec = Currency(500);
    TCompCollectionItem& comp = d.Comp.New();
    comp.xNome = "FRETE PESO";
    comp.vComp = Currency(500);
    if (n == 3) {
        TinfDocAntCollectionItem& a = d.infdocAnt.New();
        a.chCTe = ChaveCTe(900);
        a.tpPrest = TtpPrest::tpParcial;
        a.infNFeTranspParcial.New().chNFe = ChaveNFe(3001);
        a.infNFeTranspParcial.New().chNFe = ChaveNFe(3002);
    } else {
        d.infNFe.New().chave = ChaveNFe(2000 + n);
    }
}

// The IBS and CBS of a regular situation with every value group the layout knows.
void IBSCBSCompleto(TIBSCBS& t)
{
    t.CST = TCSTIBSCBS::cst000;
    t.cClassTrib = "000001";
    TgIBSCBS& g = t.gIBSCBS;
    g.vBC = 1500;
    g.gIBSUF.pIBS = 0.1;
    g.gIBSUF.gDif.pDif = 10;
    g.gIBSUF.gDif.vDif = 0.15;
    g.gIBSUF.gDevTrib.vDevTrib = 0.1;
    g.gIBSUF.gRed.pRedAliq = 20;
    g.gIBSUF.gRed.pAliqEfet = 0.08;
    g.gIBSUF.vIBS = 1.2;
    g.gIBSMun.pIBS = 0.05;
    g.gIBSMun.vIBS = 0.75;
    g.vIBS = 1.95;
    g.gCBS.pCBS = 0.9;
    g.gCBS.vCBS = 13.5;
    g.gTribRegular.CSTReg = TCSTIBSCBS::cst000;
    g.gTribRegular.cClassTribReg = "000001";
    g.gTribRegular.pAliqEfetRegIBSUF = 0.1;
    g.gTribRegular.vTribRegIBSUF = 1.5;
    t.gEstornoCred.vIBSEstCred = 0.5;
    t.gEstornoCred.vCBSEstCred = 1.25;
}

void Simplificado(TCTe& c)
{
    ComoSimplificado(c);
    for (int i = 1; i <= 3; ++i) Entrega(c.det.New(), i);
    c.total.vTPrest = Currency(1500);
    c.total.vTRec = Currency(1500);
    c.cobr = c.infCTeNorm.cobr;
    IBSCBSCompleto(c.imp.IBSCBS);
}

}  // namespace

void PreencherDocumento(TCTe& c, TTipoDocumento tipo)
{
    PreencherCTeRodo(c);
    TInfCTeNorm& n = c.infCTeNorm;
    switch (tipo) {
    case TTipoDocumento::Rodo: break;
    case TTipoDocumento::Aereo: {
        c.ide.modal = TModal::mdAereo;
        c.Compl.fluxo.xOrig = "GRU";
        c.Compl.fluxo.xDest = "GIG";
        TAereo& a = n.aereo;
        a.nMinu = 123456789;
        a.nOCA = "12345678901";
        a.dPrevAereo = EncodeDate(2025, 6, 11);
        a.natCarga.xDime = "0100X0200X0300";
        a.natCarga.cinfManu.New().nInfManu = TpInfManu::imCEEAV;
        a.natCarga.cinfManu.New().nInfManu = TpInfManu::imPI966;
        a.tarifa.CL = "G";
        a.tarifa.cTar = "0001";
        a.tarifa.vTar = Currency(1500);
        TPeriCollectionItem& p = a.peri.New();
        p.nONU = "1203";
        p.qTotEmb = "10";
        p.qTotProd = "200";
        p.uniAP = TpUniMed::umLitros;
        break;
    }
    case TTipoDocumento::Aquav:
        c.ide.modal = TModal::mdAquaviario;
        Aquaviario(n.aquav);
        break;
    case TTipoDocumento::Ferrov: {
        c.ide.modal = TModal::mdFerroviario;
        TFerrov& f = n.ferrov;
        f.tpTraf = TdcteTipoTrafego::ttMutuo;
        f.trafMut.respFat = TdcteTrafegoMutuo::tmOrigem;
        f.trafMut.ferrEmi = TdcteTrafegoMutuo::tmDestino;
        f.trafMut.vFrete = Currency(2500);
        f.trafMut.chCTeFerroOrigem = ChaveCTe(700);
        f.fluxo = "FLX-001";
        TFerroEnvCollectionItem& e = f.ferroEnv.New();
        e.CNPJ = kCNPJRemetente;
        e.cInt = "F1";
        e.IE = kIEEmitente;
        e.xNome = "FERROVIA PAULISTA SA";
        e.enderFerro.xLgr = "RUA DA ESTACAO";
        e.enderFerro.nro = "1";
        e.enderFerro.xBairro = "LUZ";
        e.enderFerro.cMun = 3550308;
        e.enderFerro.xMun = "SAO PAULO";
        e.enderFerro.CEP = 1103000;
        e.enderFerro.UF = "SP";
        break;
    }
    case TTipoDocumento::Duto:
        c.ide.modal = TModal::mdDutoviario;
        n.duto.vTar = Currency::FromScaled(1234, 4);
        n.duto.dIni = EncodeDate(2025, 6, 1);
        n.duto.dFim = EncodeDate(2025, 6, 30);
        n.duto.classDuto = TclassDuto::tcdGasoduto;
        n.duto.tpContratacao = TtpContratacao::tcPontaPonto;
        n.duto.codPontoEntrada = "PE01";
        n.duto.codPontoSaida = "PS02";
        n.duto.nContrato = "CONTRATO-9";
        break;
    case TTipoDocumento::Multimodal:
        c.ide.modal = TModal::mdMultimodal;
        c.ide.tpServ = TdcteTipoServico::tsMultimodal;
        n.multimodal.COTM = "COTM-12345";
        n.multimodal.indNegociavel = TdfeindNegociavel::inNegociavel;
        n.multimodal.xSeg = "SEGURADORA BRASIL";
        n.multimodal.CNPJ = kCNPJRemetente;
        n.multimodal.nApol = "APOL-1";
        n.multimodal.nAver = "AVER-1";
        break;
    case TTipoDocumento::Complemento:
        c.ide.tpCTe = TdcteTipoCTe::tcComplemento;
        for (int i = 1; i <= 3; ++i) c.infCteComp10.New().chCTe = ChaveCTe(800 + i);
        break;
    case TTipoDocumento::Substituto:
        c.ide.tpCTe = TdcteTipoCTe::tcSubstituto;
        n.infCteSub.chCte = ChaveCTe(850);
        n.infCteSub.indAlteraToma = TIndicador::tiSim;
        break;
    case TTipoDocumento::OSPassageiros: {
        ComoCTeOS(c);
        c.ide.cMunIni = 0;
        c.ide.xMunIni.clear();
        TSegCollectionItem& seg = n.seg.New();
        seg.respSeg = TdcteRspSeg::rsEmitenteCTe;
        seg.xSeg = "SEGURADORA BRASIL";
        seg.nApol = "APOL-1";
        TinfDocRefCollectionItem& r = n.infDocRef.New();
        r.nDoc = "123";
        r.serie = "1";
        r.dEmi = EncodeDate(2025, 6, 9);
        r.vDoc = Currency(100);
        TRodoOS& o = n.rodoOS;
        o.veic.placa = "ABC1D23";
        o.veic.RENAVAM = "123456789";
        o.veic.prop.CNPJCPF = kCNPJRemetente;
        o.veic.prop.TAF = "210987654321";
        o.veic.prop.xNome = "LOCADORA DE ONIBUS LTDA";
        o.veic.prop.IE = kIEEmitente;
        o.veic.prop.UF = "SP";
        o.veic.prop.tpProp = TtpProp::tpOutros;
        o.veic.UF = "SP";
        o.infFretamento.tpFretamento = TtpFretamento::tfEventual;
        o.infFretamento.dhViagem = EncodeDateTime(2025, 6, 20, 7, 30, 0, 0);
        // A purchase of the Union with its own taxation. Without a reducer ide carries no gCompraGov
        // (whose tpOperGov and refDFeAnt the published 4.00 schema does not know).
        c.ide.gCompraGov.tpEnteGov = TtpEnteGov::tcgUniao;
        c.imp.IBSCBS.CST = TCSTIBSCBS::cst000;
        c.imp.IBSCBS.cClassTrib = "000001";
        c.imp.IBSCBS.gIBSCBS.vBC = 1500;
        TgTribCompraGov& gov = c.imp.IBSCBS.gIBSCBS.gTribCompraGov;
        gov.pAliqIBSUF = 0.1;
        gov.vTribIBSUF = 1.5;
        gov.pAliqIBSMun = 0.05;
        gov.vTribIBSMun = 0.75;
        gov.pAliqCBS = 0.9;
        gov.vTribCBS = 13.5;
        break;
    }
    case TTipoDocumento::OSValores: {
        ComoCTeOS(c);
        c.ide.tpServ = TdcteTipoServico::tsTranspValores;
        n.infServico.xDescServ = "TRANSPORTE DE VALORES";
        n.infServico.qCarga = Currency::FromScaled(125, 2);
        TinfGTVeCollectionItem& g = n.infGTVe.New();
        g.chCTe = ChaveCTe(500, 64);
        TinfGTVeCompCollectionItem& custodia = g.Comp.New();
        custodia.tpComp = TtpComp::tcCustodia;
        custodia.vComp = Currency(300);
        TinfGTVeCompCollectionItem& outro = g.Comp.New();
        outro.tpComp = TtpComp::tcOutros;
        outro.vComp = Currency(50);
        outro.xComp = "ESCOLTA";
        break;
    }
    case TTipoDocumento::GTVe: {
        c.ide.modelo = 64;
        c.ide.tpCTe = TdcteTipoCTe::tcGTVe;
        c.ide.tpServ = TdcteTipoServico::tsGTV;
        c.ide.dhSaidaOrig = EncodeDateTime(2025, 6, 10, 11, 0, 0, 0);
        c.ide.dhChegadaDest = EncodeDateTime(2025, 6, 10, 15, 0, 0, 0);
        c.Compl = TCompl();
        c.Compl.xObs = "Malotes lacrados";
        TEnderEmit lugar = c.emit.enderEmit;
        lugar.fone.clear();
        c.origem = lugar;
        c.destino = lugar;
        c.destino.xLgr = "RUA DO BANCO";
        TinfEspecieCollectionItem& e = c.detGTV.infEspecie.New();
        e.tpEspecie = TEspecie::teNumerario;
        e.vEspecie = 100000;
        e.tpNumerario = TtpNumerario::tnNacional;
        TinfEspecieCollectionItem& d = c.detGTV.infEspecie.New();
        d.tpEspecie = TEspecie::teNumerario;
        d.vEspecie = 5000;
        d.tpNumerario = TtpNumerario::tnEstrangeiro;
        d.xMoedaEstr = "DOLAR AMERICANO";
        c.detGTV.qCarga = 3;
        TinfVeiculoCollectionItem& v = c.detGTV.infVeiculo.New();
        v.placa = "ABC1D23";
        v.UF = "SP";
        v.RNTRC = "12345678";
        break;
    }
    case TTipoDocumento::SimpRodo: Simplificado(c); break;
    case TTipoDocumento::SimpAquav:
        Simplificado(c);
        c.ide.modal = TModal::mdAquaviario;
        Aquaviario(c.infModal.aquav);
        break;
    }
}

std::string Texto(const TCTeXmlWriter& w, const std::string& caminho)
{
    if (caminho.size() > 2 && caminho.substr(caminho.size() - 2) == "/*") {
        xml::TXmlNode raiz = w.Document().Root();
        if (raiz && raiz.Name().size() > 4 && raiz.Name().substr(raiz.Name().size() - 4) == "Proc")
            raiz = raiz.Children().front();
        xml::TXmlNode n = raiz ? raiz.FindPath(caminho.substr(0, caminho.size() - 2)) : xml::TXmlNode();
        if (!n) return "<none>";
        std::string nomes;
        for (xml::TXmlNode f : n.Children()) nomes += (nomes.empty() ? "" : ",") + f.Name();
        return nomes;
    }
    xml::TXmlNode raiz = w.Document().Root();
    if (!raiz) return "<none>";
    const std::string nome = raiz.Name();
    if (nome.size() > 4 && nome.substr(nome.size() - 4) == "Proc") {
        for (const char* r : {"CTe", "CTeOS", "GTVe", "CTeSimp"})
            if (xml::TXmlNode n = raiz.FindChild(r)) raiz = n;
    }
    const auto arroba = caminho.find('@');
    xml::TXmlNode n = raiz.FindPath(caminho.substr(0, arroba));
    if (!n) return "<none>";
    if (arroba == std::string::npos) return n.Text();
    const std::string atributo = caminho.substr(arroba + 1);
    return n.HasAttribute(atributo) ? n.Attribute(atributo) : "<none>";
}

int Contar(const TCTeXmlWriter& w, const std::string& nome)
{
    int n = 0;
    std::function<void(xml::TXmlNode)> visitar = [&](xml::TXmlNode no) {
        if (no.Name() == nome) ++n;
        for (xml::TXmlNode f : no.Children()) visitar(f);
    };
    if (w.Document().Root()) visitar(w.Document().Root());
    return n;
}

std::string Alertas(const TCTeXmlWriter& w)
{
    std::string s;
    for (int i = 0; i < w.ListaDeAlertas.Count(); ++i) s += w.ListaDeAlertas[i] + "\n";
    return s;
}

void PrintTo(const TGrupoCaso& c, std::ostream* os)
{
    *os << c.nome;
}

void ConferirGrupoCaso(const TGrupoCaso& caso)
{
    TCTe c;
    if (caso.base == TTipoDocumento::Rodo)
        PreencherCTeRodo(c);
    else
        PreencherDocumento(c, caso.base);
    caso.montar(c);
    TCTeXmlWriter w(c);
    if (caso.opcoes) caso.opcoes(w.Opcoes());
    ASSERT_NO_THROW(w.GerarXml());
    for (const auto& [caminho, texto] : caso.campos) {
        if (!caminho.empty() && caminho[0] == '#')
            EXPECT_EQ(std::to_string(Contar(w, caminho.substr(1))), texto) << caminho;
        else
            EXPECT_EQ(Texto(w, caminho), texto) << caminho;
    }
    const std::string alertas = Alertas(w);
    for (const std::string& a : caso.alertas) {
        int vezes = 0;
        for (auto p = alertas.find(a); p != std::string::npos; p = alertas.find(a, p + 1)) ++vezes;
        EXPECT_EQ(vezes, 1) << a << "\nin\n" << alertas;
    }
    if (caso.alertas.empty()) {
        EXPECT_EQ(alertas, "");
    }
}

}  // namespace cte_teste
