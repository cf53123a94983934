#include "fiscal/mdfe/tests/MDFeXmlFixtures.h"

#include "fiscal/common/dfe/REVuDFeUtil.h"
#include "platform/rtl/DateTime.h"

#include <functional>

namespace mdfe_teste {

using namespace mdfe;

std::string ChaveDFe(int modelo, int numero)
{
    return GerarChaveAcesso(35, kCNPJEmitente, 1, EncodeDate(2025, 6, 2), numero, 1, 10203040 + numero, modelo);
}

void PreencherMDFeRodo(TMDFe& m)
{
    m.infMDFe.versao = 3.00;
    TIde& ide = m.Ide;
    ide.cUF = 35;
    ide.tpAmb = TREVuTipoAmbiente::taHomologacao;
    ide.tpEmit = TTpEmitenteMDFe::teTransportadora;
    ide.tpTransp = TTransportadorMDFe::ttETC;
    ide.modelo = "58";
    ide.serie = 1;
    ide.nMDF = 123;
    ide.cMDF = 12345678;
    ide.modal = TModalMDFe::moRodoviario;
    ide.dhEmi = EncodeDateTime(2025, 6, 10, 8, 30, 0, 0);
    ide.tpEmis = TREVuTipoEmissao::teNormal;
    ide.procEmi = TREVuProcessoEmissao::peAplicativoContribuinte;
    ide.verProc = "Quelvar 1.0";
    ide.UFIni = "SP";
    ide.UFFim = "RJ";
    TinfMunCarregaCollectionItem& carrega = ide.infMunCarrega.New();
    carrega.cMunCarrega = 3550308;
    carrega.xMunCarrega = "SAO PAULO";
    ide.dhIniViagem = EncodeDateTime(2025, 6, 10, 14, 0, 0, 0);

    Temit& e = m.emit;
    e.CNPJCPF = kCNPJEmitente;
    e.IE = kIEEmitente;
    e.xNome = "TRANSPORTES QUELVAR LTDA";
    e.xFant = "QUELVAR CARGAS";
    e.enderEmit.xLgr = "RUA DAS FLORES";
    e.enderEmit.nro = "100";
    e.enderEmit.xBairro = "CENTRO";
    e.enderEmit.cMun = 3550308;
    e.enderEmit.xMun = "SAO PAULO";
    e.enderEmit.CEP = 1001000;
    e.enderEmit.UF = "SP";
    e.enderEmit.fone = "1133334444";
    e.enderEmit.email = "fiscal@quelvar.com.br";

    TinfANTT& antt = m.rodo.infANTT;
    antt.RNTRC = "12345678";
    TinfCIOTCollectionItem& ciot = antt.infCIOT.New();
    ciot.CIOT = "123456789012";
    ciot.CNPJCPF = kCNPJEmitente;
    TdispCollectionItem& disp = antt.valePed.disp.New();
    disp.CNPJForn = kCNPJContratante;
    disp.CNPJPg = kCNPJEmitente;
    disp.nCompra = "987654";
    disp.vValePed = Currency::FromScaled(3550, 2);
    disp.tpValePed = TtpValePed::tvpTAG;
    antt.valePed.categCombVeic = TcategCombVeic::tcVeicCom5Eixos;
    TinfContratanteCollectionItem& contratante = antt.infContratante.New();
    contratante.xNome = "INDUSTRIA CONTRATANTE SA";
    contratante.CNPJCPF = kCNPJContratante;
    contratante.infContrato.NroContrato = "CT-2025-01";
    contratante.infContrato.vContratoGlobal = Currency(50000);

    {
        TinfPagCollectionItem& p = antt.infPag.New();
        p.xNome = "INDUSTRIA CONTRATANTE SA";
        p.CNPJCPF = kCNPJContratante;
        TCompCollectionItem& frete = p.Comp.New();
        frete.tpComp = TComp::tcFrete;
        frete.vComp = Currency(1200);
        TCompCollectionItem& pedagio = p.Comp.New();
        pedagio.tpComp = TComp::tcValePedagio;
        pedagio.vComp = Currency::FromScaled(3550, 2);
        p.vContrato = Currency::FromScaled(123550, 2);
        p.indPag = TIndPag::ipPrazo;
        p.vAdiant = Currency(200);
        for (int i = 1; i <= 2; ++i) {
            TInfPrazoCollectionItem& parcela = p.infPrazo.New();
            parcela.nParcela = i;
            parcela.dVenc = EncodeDate(2025, 6 + i, 10);
            parcela.vParcela = i == 1 ? Currency::FromScaled(51775, 2) : Currency::FromScaled(51775, 2);
        }
        p.tpAntecip = TtpAntecip::taPermiteAntecipar;
        p.infBanc.codBanco = "001";
        p.infBanc.codAgencia = "1234";
    }
    {
        TinfPagCollectionItem& p = antt.infPag.New();
        p.xNome = "JOAO DA SILVA";
        p.CNPJCPF = kCPFMotorista;
        TCompCollectionItem& frete = p.Comp.New();
        frete.tpComp = TComp::tcOutros;
        frete.vComp = Currency(800);
        frete.xComp = "DIARIAS";
        p.vContrato = Currency(800);
        p.indAltoDesemp = TIndicador::tiSim;
        p.indPag = TIndPag::ipPrazo;
        p.vAdiant = Currency(100);
        p.indAntecipaAdiant = TIndicador::tiSim;
        TInfPrazoCollectionItem& parcela = p.infPrazo.New();
        parcela.nParcela = 1;
        parcela.dVenc = EncodeDate(2025, 7, 15);
        parcela.vParcela = Currency(700);
        p.tpAntecip = TtpAntecip::taNaoPermiteAntecipar;
        p.infBanc.PIX = "pix@quelvar.com.br";
    }

    TveicTracao& v = m.rodo.veicTracao;
    v.cInt = "V01";
    v.placa = "ABC1D23";
    v.RENAVAM = "12345678901";
    v.tara = 8000;
    v.capKG = 20000;
    v.capM3 = 60;
    v.prop.CNPJCPF = kCPFMotorista;
    v.prop.RNTRC = "87654321";
    v.prop.xNome = "JOAO DA SILVA";
    v.prop.IE = "ISENTO";
    v.prop.UF = "SP";
    v.prop.tpProp = TtpProp::tpTACIndependente;
    TcondutorCollectionItem& c = v.condutor.New();
    c.xNome = "JOAO DA SILVA";
    c.CPF = kCPFMotorista;
    v.tpRod = TTipoRodado::trCavaloMecanico;
    v.tpCar = TTipoCarroceria::tcFechada;
    v.UF = "SP";
    for (const char* placa : {"REB1A11", "REB2B22"}) {
        TveicReboqueCollectionItem& r = m.rodo.veicReboque.New();
        r.placa = placa;
        r.tara = 5000;
        r.capKG = 25000;
        r.tpCar = TTipoCarroceria::tcAberta;
        r.UF = "SP";
    }
    m.rodo.lacRodo.New().nLacre = "LR-001";
    m.rodo.lacRodo.New().nLacre = "LR-002";

    TinfMunDescargaCollectionItem& mun = m.infDoc.infMunDescarga.New();
    mun.cMunDescarga = 3304557;
    mun.xMunDescarga = "RIO DE JANEIRO";
    {
        TinfCTeCollectionItem& cte = mun.infCTe.New();
        cte.chCTe = ChaveDFe(57, 501);
        TinfUnidTranspCollectionItem& ut = cte.infUnidTransp.New();
        ut.tpUnidTransp = TUnidTransp::utRodoReboque;
        ut.idUnidTransp = "REB1A11";
        ut.lacUnidTransp.New().nLacre = "LUT-01";
        TinfUnidCargaCollectionItem& uc = ut.infUnidCarga.New();
        uc.tpUnidCarga = TUnidCarga::ucContainer;
        uc.idUnidCarga = "CONT1234567";
        uc.lacUnidCarga.New().nLacre = "LUC-01";
        uc.qtdRat = 1.5;
        ut.qtdRat = 2;
        TPeriCollectionItem& p = cte.peri.New();
        p.nONU = "1203";
        p.xNomeAE = "GASOLINA";
        p.xClaRisco = "3";
        p.grEmb = "II";
        p.qTotProd = "1000 L";
        p.qVolTipo = "5 TAMBORES";
    }
    mun.infCTe.New().chCTe = ChaveDFe(57, 502);

    TSegCollectionItem& s = m.seg.New();
    s.respSeg = TRspSegMDFe::rsTomadorServico;
    s.CNPJCPF = kCNPJContratante;
    s.xSeg = "SEGURADORA BRASIL SA";
    s.CNPJ = "61198164000160";
    s.nApol = "APOL-2025-1";
    s.aver.New().nAver = "AV-0001";
    s.aver.New().nAver = "AV-0002";

    m.prodPred.tpCarga = TCarga::tcCargaGeral;
    m.prodPred.xProd = "PECAS AUTOMOTIVAS";
    m.prodPred.NCM = "87089990";
    m.prodPred.infLocalCarrega.CEP = 1001000;
    m.prodPred.infLocalDescarrega.CEP = 20040020;

    m.tot.qCTe = 2;
    m.tot.vCarga = Currency(15000);
    m.tot.cUnid = TUnidMed::uKG;
    m.tot.qCarga = 1234.5678;

    m.lacres.New().nLacre = "LAC-100";
    m.autXML.New().CNPJCPF = kCNPJContratante;
    m.autXML.New().CNPJCPF = kCPFMotorista;
    m.infAdic.infCpl = "ENTREGA NO PERIODO DA MANHA";

    m.infRespTec.CNPJ = kCNPJEmitente;
    m.infRespTec.xContato = "SUPORTE QUELVAR";
    m.infRespTec.email = "suporte@quelvar.com.br";
    m.infRespTec.fone = "11999998888";
}

void PreencherMDFeAereo(TMDFe& m)
{
    PreencherMDFeRodo(m);
    m.rodo = Trodo();
    m.Ide.modal = TModalMDFe::moAereo;
    m.Ide.UFFim = "RJ";
    m.aereo.nac = "PR";
    m.aereo.matr = "ABCD";
    m.aereo.nVoo = "AB1234";
    m.aereo.cAerEmb = "GRU";
    m.aereo.cAerDes = "GIG";
    m.aereo.dVoo = EncodeDate(2025, 6, 10);
    TinfCTeCollectionItem& cte = m.infDoc.infMunDescarga[0].infCTe[0];
    cte.infEntregaParcial.qtdTotal = 10;
    cte.infEntregaParcial.qtdParcial = 4;
}

void PreencherMDFeAquav(TMDFe& m)
{
    PreencherMDFeRodo(m);
    m.rodo = Trodo();
    m.Ide.modal = TModalMDFe::moAquaviario;
    Taquav& a = m.aquav;
    a.irin = "IRIN12345";
    a.tpEmb = "01";
    a.cEmbar = "EMB01";
    a.xEmbar = "NAVIO ATLANTICO";
    a.nViagem = "1234";
    a.cPrtEmb = "BRSSZ";
    a.cPrtDest = "BRRIO";
    a.prtTrans = "PORTO DE VITORIA";
    a.tpNav = TTipoNavegacao::tnCabotagem;
    TinfTermCarregCollectionItem& tc = a.infTermCarreg.New();
    tc.cTermCarreg = "T0001";
    tc.xTermCarreg = "TERMINAL SANTOS";
    TinfTermDescarregCollectionItem& td = a.infTermDescarreg.New();
    td.cTermDescarreg = "T0002";
    td.xTermDescarreg = "TERMINAL RIO";
    TinfEmbCombCollectionItem& ec = a.infEmbComb.New();
    ec.cEmbComb = "BALSA01";
    ec.xBalsa = "BALSA UM";
    TinfUnidCargaVaziaCollectionItem& uc = a.infUnidCargaVazia.New();
    uc.idUnidCargaVazia = "CONTVAZIO1";
    uc.tpUnidCargaVazia = TUnidCarga::ucContainer;
    TinfUnidTranspVaziaCollectionItem& ut = a.infUnidTranspVazia.New();
    ut.idUnidTranspVazia = "CARRETA01";
    ut.tpUnidTranspVazia = TUnidTransp::utRodoReboque;
    a.MMSI = "123456789";
    TinfMDFeTranspCollectionItem& t = m.infDoc.infMunDescarga[0].infMDFeTransp.New();
    t.chMDFe = ChaveDFe(58, 900);
    t.indReentrega = "1";
}

void PreencherMDFeFerrov(TMDFe& m)
{
    PreencherMDFeRodo(m);
    m.rodo = Trodo();
    m.Ide.modal = TModalMDFe::moFerroviario;
    Tferrov& f = m.ferrov;
    f.xPref = "PREF123";
    f.dhTrem = EncodeDateTime(2025, 6, 10, 6, 45, 0, 0);
    f.xOri = "SPO";
    f.xDest = "RJO";
    f.qVag = 2;
    for (int i = 1; i <= 2; ++i) {
        TvagCollectionItem& v = f.vag.New();
        v.pesoBC = 80.5;
        v.pesoR = 79.25 + i;
        v.tpVag = "HFE";
        v.serie = "ABC";
        v.nVag = 1234560 + i;
        v.nSeq = i;
        v.TU = 60.125;
    }
}

void PreencherProtocolo(TMDFe& m, const std::string& chave)
{
    TProcDFe& p = m.procMDFe;
    p.tpAmb = TREVuTipoAmbiente::taHomologacao;
    p.verAplic = "SVRS-MDFe-3.00";
    p.chDFe = chave;
    p.dhRecbto = EncodeDateTime(2025, 6, 10, 8, 31, 15, 0);
    p.nProt = "935250000001234";
    p.digVal = "AQEBAQEBAQEBAQEBAQEBAQEBAQE=";
    p.cStat = 100;
    p.xMotivo = "Autorizado o uso do MDF-e";
}

std::string Texto(const TMDFeXmlWriter& w, const std::string& caminho)
{
    xml::TXmlNode raiz = w.Document().Root();
    if (!raiz) return "<none>";
    if (raiz.Name() == "mdfeProc") raiz = raiz.FindChild("MDFe");
    const auto arroba = caminho.find('@');
    xml::TXmlNode n = raiz.FindPath(caminho.substr(0, arroba));
    if (!n) return "<none>";
    if (arroba == std::string::npos) return n.Text();
    const std::string atributo = caminho.substr(arroba + 1);
    return n.HasAttribute(atributo) ? n.Attribute(atributo) : "<none>";
}

int Contar(const TMDFeXmlWriter& w, const std::string& nome)
{
    int n = 0;
    std::function<void(xml::TXmlNode)> visitar = [&](xml::TXmlNode no) {
        if (no.Name() == nome) ++n;
        for (xml::TXmlNode f : no.Children()) visitar(f);
    };
    if (w.Document().Root()) visitar(w.Document().Root());
    return n;
}

std::string Alertas(const TMDFeXmlWriter& w)
{
    std::string s;
    for (int i = 0; i < w.ListaDeAlertas.Count(); ++i) s += w.ListaDeAlertas[i] + "\n";
    return s;
}

}  // namespace mdfe_teste
