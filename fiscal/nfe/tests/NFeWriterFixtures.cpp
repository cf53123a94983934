#include "fiscal/nfe/tests/NFeWriterFixtures.h"

#include "fiscal/common/dfe/REVuDFeUtil.h"
#include "platform/xml/XmlSchema.h"

namespace nfe_teste {

namespace {

const TDateTime kEmissao = EncodeDateTime(2025, 5, 31, 14, 5, 9, 0);
constexpr int kCodigo = 12345678;

void PreencherComum(TNFe& nfe, int modelo, int numero)
{
    nfe.infNFe.Versao = 4.00;
    TIde& ide = nfe.Ide;
    ide.cUF = 35;
    ide.cNF = kCodigo;
    ide.natOp = "VENDA DE MERCADORIA";
    ide.modelo = modelo;
    ide.serie = 1;
    ide.nNF = numero;
    ide.dEmi = kEmissao;
    ide.tpNF = TTipoNFe::tnSaida;
    ide.idDest = TdfeDestinoOperacao::doInterna;
    ide.cMunFG = 3550308;
    ide.tpImp = modelo == 65 ? TREVuTipoImpressao::tiNFCe : TREVuTipoImpressao::tiRetrato;
    ide.tpEmis = TREVuTipoEmissao::teNormal;
    ide.tpAmb = TREVuTipoAmbiente::taHomologacao;
    ide.finNFe = TdfeFinalidadeNFe::fnNormal;
    ide.indFinal = modelo == 65 ? TdfeConsumidorFinal::cfConsumidorFinal : TdfeConsumidorFinal::cfNao;
    ide.indPres = TdfePresencaComprador::pcPresencial;
    ide.indIntermed = TindIntermed::iiOperacaoSemIntermediador;
    ide.procEmi = TREVuProcessoEmissao::peAplicativoContribuinte;
    ide.verProc = "Quelvar 1.0";

    TEmit& e = nfe.Emit;
    e.CNPJCPF = kCNPJEmitente;
    e.xNome = "Quelvar Comercio de Utilidades Ltda";
    e.xFant = "Quelvar";
    e.EnderEmit.xLgr = "Rua das Flores";
    e.EnderEmit.nro = "120";
    e.EnderEmit.xBairro = "Centro";
    e.EnderEmit.cMun = 3550308;
    e.EnderEmit.xMun = "São Paulo";
    e.EnderEmit.UF = "SP";
    e.EnderEmit.CEP = 1001000;
    e.EnderEmit.xPais = "BRASIL";
    e.EnderEmit.fone = "(11) 3333-4444";
    e.IE = kIEEmitente;
    e.CRT = TdfeCRT::crtRegimeNormal;

    nfe.Transp.modFrete = TdfeModalidadeFrete::mfSemFrete;

    nfe.signature.DigestValue = "AAECAwQFBgcICQoLDA0ODxAREhM=";
    nfe.signature.SignatureValue = "U2lnbmF0dXJlVmFsdWVGb3JUZXN0c09ubHk=";
    nfe.signature.X509Certificate = "Q2VydGlmaWNhdGVGb3JUZXN0c09ubHk=";
}

}  // namespace

TDetCollectionItem& AdicionarItem(TNFe& nfe, const std::string& codigo, int quantidade, const Currency& unitario)
{
    TDetCollectionItem& det = nfe.Det.New();
    TProd& p = det.Prod;
    p.nItem = nfe.Det.Count();
    p.cProd = codigo;
    p.cEAN = "SEM GTIN";
    p.cEANTrib = "SEM GTIN";
    p.xProd = "Produto " + codigo;
    p.NCM = "61091000";
    p.CFOP = "5102";
    p.uCom = "UN";
    p.uTrib = "UN";
    p.qCom = Currency(quantidade);
    p.qTrib = Currency(quantidade);
    p.vUnCom = static_cast<double>(unitario.Raw()) / Currency::Scale;
    p.vUnTrib = p.vUnCom;
    p.vProd = unitario * quantidade;
    p.IndTot = TdfeIndicadorTotal::itSomaTotalNFe;

    TImposto& i = det.Imposto;
    i.ICMS.orig = TOrigemMercadoria::oeNacional;
    i.ICMS.CST = TCSTIcms::cst00;
    i.ICMS.modBC = TdfeDeterminacaoBaseIcms::dbiValorOperacao;
    i.ICMS.vBC = p.vProd;
    i.ICMS.pICMS = Currency(18);
    i.ICMS.vICMS = Currency::Multiply(p.vProd, Currency::FromScaled(18, 2), TRoundingMode::HalfUp);
    i.PIS.CST = TCSTPis::pis01;
    i.PIS.vBC = p.vProd;
    i.PIS.pPIS = Currency::FromScaled(165, 2);
    i.PIS.vPIS = Currency::Multiply(p.vProd, Currency::FromScaled(165, 4), TRoundingMode::HalfUp);
    i.COFINS.CST = TCSTCofins::cof01;
    i.COFINS.vBC = p.vProd;
    i.COFINS.pCOFINS = Currency::FromScaled(76, 1);
    i.COFINS.vCOFINS = Currency::Multiply(p.vProd, Currency::FromScaled(76, 3), TRoundingMode::HalfUp);

    TICMSTot& t = nfe.Total.ICMSTot;
    t.vBC += i.ICMS.vBC;
    t.vICMS += i.ICMS.vICMS;
    t.vProd += p.vProd;
    t.vPIS += i.PIS.vPIS;
    t.vCOFINS += i.COFINS.vCOFINS;
    t.vNF += p.vProd;
    return det;
}

void PreencherNFe55(TNFe& nfe)
{
    PreencherComum(nfe, 55, 1001);
    nfe.Ide.dSaiEnt = kEmissao;
    nfe.Ide.dPrevEntrega = EncodeDate(2025, 6, 5);
    TNFrefCollectionItem& ref = nfe.Ide.NFref.New();
    ref.refNFe = GerarChaveAcesso(35, kCNPJEmitente, 1, EncodeDate(2025, 4, 10), 900, 1, 87654321, 55);

    TDest& d = nfe.Dest;
    d.CNPJCPF = kCNPJDestinatario;
    d.xNome = "Cliente de Testes S.A.";
    d.EnderDest.xLgr = "Avenida Brasil";
    d.EnderDest.nro = "7";
    d.EnderDest.xCpl = "Sala 3";
    d.EnderDest.xBairro = "Jardim";
    d.EnderDest.cMun = 3534401;
    d.EnderDest.xMun = "Osasco";
    d.EnderDest.UF = "SP";
    d.EnderDest.CEP = 6010000;
    d.EnderDest.cPais = 1058;
    d.EnderDest.xPais = "BRASIL";
    d.indIEDest = TindIEDest::inNaoContribuinte;
    d.Email = "compras@cliente.example";

    TRetirada& r = nfe.Retirada;
    r.CNPJCPF = kCNPJEmitente;
    r.xNome = "Deposito Quelvar";
    r.xLgr = "Rua do Deposito";
    r.nro = "1000";
    r.xBairro = "Industrial";
    r.cMun = 3550308;
    r.xMun = "São Paulo";
    r.UF = "SP";
    TEntrega& en = nfe.Entrega;
    en.CNPJCPF = kCPFConsumidor;
    en.xLgr = "Rua da Entrega";
    en.nro = "55";
    en.xBairro = "Vila Nova";
    en.cMun = 3534401;
    en.xMun = "Osasco";
    en.UF = "SP";
    nfe.autXML.New().CNPJCPF = kCPFConsumidor;

    AdicionarItem(nfe, "1001", 2, Currency::FromScaled(4990, 2));

    TTransp& t = nfe.Transp;
    t.modFrete = TdfeModalidadeFrete::mfContaEmitente;
    t.Transporta.CNPJCPF = kCNPJDestinatario;
    t.Transporta.xNome = "Transportes Rapidos";
    t.Transporta.IE = "ISENTO";
    t.Transporta.xEnder = "Rodovia 10, km 3";
    t.Transporta.xMun = "Osasco";
    t.Transporta.UF = "SP";
    t.veicTransp.placa = "ABC1D23";
    t.veicTransp.UF = "SP";
    TReboqueCollectionItem& rb = t.Reboque.New();
    rb.placa = "XYZ9876";
    rb.UF = "PR";
    TVolCollectionItem& v = t.Vol.New();
    v.qVol = 2;
    v.esp = "CAIXA";
    v.pesoL = Currency::FromScaled(12500, 3);
    v.pesoB = Currency(13);
    v.Lacres.New().nLacre = "L-0001";

    const Currency total = nfe.Total.ICMSTot.vNF;
    nfe.Cobr.Fat.nFat = "1001";
    nfe.Cobr.Fat.vOrig = total;
    nfe.Cobr.Fat.vLiq = total;
    TDupCollectionItem& dup = nfe.Cobr.Dup.New();
    dup.nDup = "001";
    dup.dVenc = EncodeDate(2025, 6, 30);
    dup.vDup = total;

    TpagCollectionItem& pag = nfe.pag.New();
    pag.indPag = TdfeIndicadorPagamento::ipPrazo;
    pag.tPag = TdfeFormaPagamento::fpCartaoCredito;
    pag.vPag = total;
    pag.tpIntegra = TtpIntegra::tiPagIntegrado;
    pag.CNPJ = kCNPJDestinatario;
    pag.tBand = TdfeBandeiraCartao::bcVisa;
    pag.cAut = "A1B2C3";

    nfe.InfAdic.infCpl = "Pedido 55/2025";
    TobsContCollectionItem& obs = nfe.InfAdic.obsCont.New();
    obs.xCampo = "Vendedor";
    obs.xTexto = "Maria";
    TprocRefCollectionItem& proc = nfe.InfAdic.procRef.New();
    proc.nProc = "123/2025";
    proc.indProc = TdfeIndicadorProcesso::ipSEFAZ;
    nfe.compra.xPed = "PED-77";

    nfe.infRespTec.CNPJ = kCNPJEmitente;
    nfe.infRespTec.xContato = "Suporte Quelvar";
    nfe.infRespTec.email = "suporte@quelvar.example";
    nfe.infRespTec.fone = "1133334444";

    TdefensivoCollectionItem& def = nfe.agropecuario.defensivo.New();
    def.nReceituario = "REC-1";
    def.CPFRespTec = kCPFConsumidor;
}

void PreencherNFCe65(TNFe& nfe, int itens)
{
    PreencherComum(nfe, 65, 2001);
    nfe.Dest.CNPJCPF = kCPFConsumidor;
    nfe.Dest.indIEDest = TindIEDest::inNaoContribuinte;
    for (int i = 0; i < itens; ++i) AdicionarItem(nfe, std::to_string(2000 + i), 1 + i % 3, Currency::FromScaled(1250 + i, 2));

    TpagCollectionItem& pag = nfe.pag.New();
    pag.tPag = TdfeFormaPagamento::fpDinheiro;
    pag.vPag = nfe.Total.ICMSTot.vNF + Currency(5);
    nfe.pag.vTroco = Currency(5);

    const std::string chave = GerarChaveAcesso(35, kCNPJEmitente, 1, kEmissao, 2001, 1, kCodigo, 65);
    nfe.infNFeSupl.qrCode = "https://www.homologacao.nfce.fazenda.sp.gov.br/qrcode?p=" + chave +
                            "|2|2|1|0123456789abcdef0123456789abcdef01234567";
    nfe.infNFeSupl.urlChave = "https://www.homologacao.nfce.fazenda.sp.gov.br/consulta";
}

void ComProtocolo(TNFe& nfe, const std::string& chave, const std::string& verAplic)
{
    nfe.procNFe.nProt = "135250000000001";
    nfe.procNFe.tpAmb = TREVuTipoAmbiente::taHomologacao;
    nfe.procNFe.verAplic = verAplic;
    nfe.procNFe.chNFe = chave;
    nfe.procNFe.dhRecbto = EncodeDateTime(2025, 5, 31, 14, 6, 0, 0);
    nfe.procNFe.digVal = "AAECAwQFBgcICQoLDA0ODxAREhM=";
    nfe.procNFe.cStat = 100;
    nfe.procNFe.xMotivo = "Autorizado o uso da NF-e";
}

void ComSubstituicao(TICMS& i)
{
    i.modBCST = TdfeDeterminacaoBaseIcmsST::dbisMargemValorAgregado;
    i.pMVAST = Currency(40);
    i.vBCST = Currency(140);
    i.pICMSST = Currency(18);
    i.vICMSST = Currency::FromScaled(720, 2);
}

// --- Item builders ----------------------------------------------------------------------------------

namespace {

TICMS& NovoICMS(TNFe& nfe, const std::string& codigo)
{
    TDetCollectionItem& d = AdicionarItem(nfe, codigo, 1, Currency(100));
    d.Imposto.ICMS = TICMS();
    d.Imposto.ICMS.modBC = TdfeDeterminacaoBaseIcms::dbiValorOperacao;
    return d.Imposto.ICMS;
}

void ComICMS(TICMS& i)
{
    i.vBC = Currency(100);
    i.pICMS = Currency(18);
    i.vICMS = Currency(18);
}

void ComRetido(TICMS& i)
{
    i.vBCSTRet = Currency(90);
    i.pST = Currency(18);
    i.vICMSSubstituto = Currency(5);
    i.vICMSSTRet = Currency::FromScaled(1120, 2);
}

}  // namespace

void AdicionarItensICMSRegimeNormal(TNFe& nfe)
{
    using C = TCSTIcms;
    nfe.Emit.CRT = TdfeCRT::crtRegimeNormal;
    TICMS* i = &NovoICMS(nfe, "CST10");
    i->CST = C::cst10;
    ComICMS(*i);
    ComSubstituicao(*i);
    i->vBCFCPST = Currency(140);
    i->pFCPST = Currency(2);
    i->vFCPST = Currency::FromScaled(280, 2);

    i = &NovoICMS(nfe, "CST20");
    i->CST = C::cst20;
    ComICMS(*i);
    i->pRedBC = Currency(10);
    i->vICMSDeson = Currency(2);
    i->motDesICMS = TdfeMotivoDesoneracaoICMS::mdiOutros;

    i = &NovoICMS(nfe, "CST30");
    i->CST = C::cst30;
    ComSubstituicao(*i);

    for (C cst : {C::cst40, C::cst41, C::cst50}) {
        i = &NovoICMS(nfe, "CST" + TCSTIcmsToStr(cst));
        i->CST = cst;
    }
    nfe.Det[nfe.Det.Count() - 3].Imposto.ICMS.vICMSDeson = Currency::FromScaled(125, 1);
    nfe.Det[nfe.Det.Count() - 3].Imposto.ICMS.motDesICMS = TdfeMotivoDesoneracaoICMS::mdiSuframa;

    i = &NovoICMS(nfe, "CST51");
    i->CST = C::cst51;
    ComICMS(*i);
    i->vICMSOp = Currency(18);
    i->pDif = Currency(100);
    i->vICMSDif = Currency(18);
    i->vICMS = Currency(0);

    i = &NovoICMS(nfe, "CST60");
    i->CST = C::cst60;
    ComRetido(*i);

    i = &NovoICMS(nfe, "CST70");
    i->CST = C::cst70;
    ComICMS(*i);
    i->pRedBC = Currency(20);
    ComSubstituicao(*i);

    i = &NovoICMS(nfe, "CST90");
    i->CST = C::cst90;
    ComICMS(*i);
    ComSubstituicao(*i);

    for (C cst : {C::cstPart10, C::cstPart90}) {
        i = &NovoICMS(nfe, "PART" + TCSTIcmsToStr(cst));
        i->CST = cst;
        ComICMS(*i);
        ComSubstituicao(*i);
        i->pBCOp = Currency(60);
        i->UFST = "PR";
    }
    for (C cst : {C::cstRep41, C::cstRep60}) {
        i = &NovoICMS(nfe, "REP" + TCSTIcmsToStr(cst));
        i->CST = cst;
        ComRetido(*i);
        i->vBCSTDest = Currency(90);
        i->vICMSSTDest = Currency(9);
    }

    i = &NovoICMS(nfe, "CST02");
    i->CST = C::cst02;
    i->qBCMono = Currency(100);
    i->adRemICMS = Currency::FromScaled(14, 1);
    i->vICMSMono = Currency(140);
    i = &NovoICMS(nfe, "CST15");
    i->CST = C::cst15;
    i->qBCMono = Currency(100);
    i->adRemICMS = Currency::FromScaled(14, 1);
    i->vICMSMono = Currency(140);
    i->qBCMonoReten = Currency(50);
    i->adRemICMSReten = Currency::FromScaled(12, 1);
    i->vICMSMonoReten = Currency(60);
    i->pRedAdRem = Currency(10);
    i->motRedAdRem = TmotRedAdRem::motTranspColetivo;
    i = &NovoICMS(nfe, "CST53");
    i->CST = C::cst53;
    i->qBCMono = Currency(100);
    i->adRemICMS = Currency::FromScaled(14, 1);
    i->vICMSMonoOp = Currency(140);
    i->pDif = Currency(100);
    i->vICMSMonoDif = Currency(140);
    i = &NovoICMS(nfe, "CST61");
    i->CST = C::cst61;
    i->qBCMonoRet = Currency(100);
    i->adRemICMSRet = Currency::FromScaled(14, 1);
    i->vICMSMonoRet = Currency(140);
}

void AdicionarItensICMSSimples(TNFe& nfe)
{
    using S = TCSOSNIcms;
    nfe.Emit.CRT = TdfeCRT::crtSimplesNacional;
    for (int k = 0; k < nfe.Det.Count(); ++k)
        if (nfe.Det[k].Imposto.ICMS.CSOSN == S::csosnVazio) nfe.Det[k].Imposto.ICMS.CSOSN = S::csosn102;
    for (S csosn : {S::csosn101, S::csosn102, S::csosn103, S::csosn201, S::csosn202, S::csosn203, S::csosn300,
                    S::csosn400, S::csosn500, S::csosn900}) {
        TICMS& i = NovoICMS(nfe, "SN" + TCSOSNIcmsToStr(csosn));
        i.CSOSN = csosn;
        switch (csosn) {
        case S::csosn101:
            i.pCredSN = Currency(2);
            i.vCredICMSSN = Currency(2);
            break;
        case S::csosn201:
            ComSubstituicao(i);
            i.pCredSN = Currency(2);
            i.vCredICMSSN = Currency(2);
            break;
        case S::csosn202:
        case S::csosn203: ComSubstituicao(i); break;
        case S::csosn500: ComRetido(i); break;
        case S::csosn900:
            ComICMS(i);
            ComSubstituicao(i);
            i.pCredSN = Currency(1);
            i.vCredICMSSN = Currency(1);
            break;
        default: break;
        }
    }
}

void AdicionarItensEspeciais(TNFe& nfe)
{
    TDetCollectionItem* d = &AdicionarItem(nfe, "VEIC", 1, Currency(80000));
    TveicProd& v = d->Prod.veicProd;
    v.tpOP = TdfeTipoOperacao::toVendaConcessionaria;
    v.chassi = "9BWZZZ377VT004251";
    v.cCor = "1";
    v.xCor = "AZUL";
    v.pot = "100";
    v.Cilin = "1600";
    v.pesoL = "1100.0000";
    v.pesoB = "1200.0000";
    v.nSerie = "123456789";
    v.tpComb = "16";
    v.nMotor = "MOTOR123";
    v.CMT = "1500.0000";
    v.dist = "2500";
    v.anoMod = 2025;
    v.anoFab = 2024;
    v.tpPint = "M";
    v.tpVeic = 6;
    v.espVeic = 1;
    v.VIN = "N";
    v.condVeic = TdfeCondicaoVeiculo::cvAcabado;
    v.cMod = "123456";
    v.cCorDENATRAN = "01";
    v.lota = 5;
    v.tpRest = 0;

    d = &AdicionarItem(nfe, "MED", 2, Currency(15));
    TMedCollectionItem& m = d->Prod.med.New();
    m.cProdANVISA = "1234567890123";
    m.vPMC = Currency(20);
    TRastroCollectionItem& r = d->Prod.rastro.New();
    r.nLote = "L2025";
    r.qLote = Currency(2);
    r.dFab = EncodeDate(2025, 1, 10);
    r.dVal = EncodeDate(2027, 1, 10);

    d = &AdicionarItem(nfe, "ARMA", 1, Currency(5000));
    TArmaCollectionItem& a = d->Prod.arma.New();
    a.tpArma = TdfeTipoArma::taUsoPermitido;
    a.nSerie = "SER1";
    a.nCano = "CANO1";
    a.descr = "Pistola calibre 380";

    d = &AdicionarItem(nfe, "COMB", 40, Currency(6));
    d->Prod.uCom = "L";
    d->Prod.uTrib = "L";
    TComb& c = d->Prod.comb;
    c.cProdANP = 320102001;
    c.descANP = "GASOLINA C COMUM";
    c.UFcons = "SP";
    c.CIDE.qBCProd = Currency(40);
    c.CIDE.vAliqProd = Currency::FromScaled(1, 1);
    c.CIDE.vCIDE = Currency(4);
    c.encerrante.nBico = 3;
    c.encerrante.nTanque = 1;
    c.encerrante.vEncIni = Currency(1000);
    c.encerrante.vEncFin = Currency(1040);
    TorigCombCollectionItem& o = c.origComb.New();
    o.indImport = TindImport::iiNacional;
    o.cUFOrig = 35;
    o.pOrig = Currency(100);

    d = &AdicionarItem(nfe, "IMPORT", 10, Currency(30));
    d->Prod.CFOP = "3102";
    TDICollectionItem& di = d->Prod.DI.New();
    di.nDi = "2501234567";
    di.dDi = EncodeDate(2025, 5, 2);
    di.xLocDesemb = "Santos";
    di.UFDesemb = "SP";
    di.dDesemb = EncodeDate(2025, 5, 3);
    di.tpViaTransp = TdfeTipoViaTransp::tvMaritima;
    di.vAFRMM = Currency(12);
    di.tpIntermedio = TdfeTipoIntermedio::tiContaPropria;
    di.cExportador = "EXP-01";
    TAdiCollectionItem& adi = di.adi.New();
    adi.nAdicao = 1;
    adi.nSeqAdi = 1;
    adi.cFabricante = "FABRICANTE";
    d->Imposto.II.vBc = Currency(300);
    d->Imposto.II.vII = Currency(30);
    TIPI& ipi = d->Imposto.IPI;
    ipi.cEnq = "999";
    ipi.CST = TdfeCstIpi::ipi50;
    ipi.vBC = Currency(300);
    ipi.pIPI = Currency(10);
    ipi.vIPI = Currency(30);

    d = &AdicionarItem(nfe, "EXPORT", 1, Currency(50));
    TdetExportCollectionItem& ex = d->Prod.detExport.New();
    ex.nRE = "000000000000";
    ex.chNFe = GerarChaveAcesso(35, kCNPJDestinatario, 1, EncodeDate(2025, 4, 1), 77, 1, 11223344, 55);
    ex.qExport = Currency(1);

    d = &AdicionarItem(nfe, "SERV", 1, Currency(200));
    d->Prod.NCM = "00";
    TISSQN& s = d->Imposto.ISSQN;
    s.vBC = Currency(200);
    s.vAliq = Currency(5);
    s.vISSQN = Currency(10);
    s.cMunFG = 3550308;
    s.cListServ = "14.01";
    s.indISS = TdfeindISS::iiExigivel;
    s.indIncentivo = TindIncentivo::iiNao;

    d = &AdicionarItem(nfe, "DIFAL", 1, Currency(100));
    TICMSUFDest& u = d->Imposto.ICMSUFDest;
    u.vBCUFDest = Currency(100);
    u.vBCFCPUFDest = Currency(100);
    u.pFCPUFDest = Currency(2);
    u.pICMSUFDest = Currency(18);
    u.pICMSInter = Currency(12);
    u.pICMSInterPart = Currency(100);
    u.vFCPUFDest = Currency(2);
    u.vICMSUFDest = Currency(6);
    d->Imposto.PISST.vBc = Currency(100);
    d->Imposto.PISST.pPis = Currency::FromScaled(165, 2);
    d->Imposto.PISST.vPIS = Currency::FromScaled(165, 2);
    d->Imposto.PISST.indSomaPISST = TIndSomaPISST::ispPISSTNaoCompoe;
    d->Imposto.COFINSST.qBCProd = Currency(10);
    d->Imposto.COFINSST.vAliqProd = Currency::FromScaled(5, 1);
    d->Imposto.COFINSST.vCOFINS = Currency(5);
    d->obsCont.xCampo = "Lote";
    d->obsCont.xTexto = "Lote de fabrica 7";
    d->infAdProd = "Venda a consumidor de outro estado";

    d = &AdicionarItem(nfe, "IBSCBS", 1, Currency(100));
    d->Prod.CEST = "28.038.00";
    d->Prod.indEscala = TdfeIndEscala::ieRelevante;
    d->vItem = Currency(100);
    TIBSCBS& t = d->Imposto.IBSCBS;
    t.CST = TCSTIBSCBS::cst000;
    t.cClassTrib = "000001";
    t.gIBSCBS.vBC = 100;
    t.gIBSCBS.gIBSUF.pIBSUF = 0.1;
    t.gIBSCBS.gIBSUF.vIBSUF = 0.1;
    t.gIBSCBS.gIBSMun.gDif.pDif = 10;
    t.gIBSCBS.gCBS.pCBS = 0.9;
    t.gIBSCBS.gCBS.vCBS = 0.9;
    t.gIBSCBS.gCBS.gRed.pRedAliq = 60;
    t.gIBSCBS.gCBS.gRed.pAliqEfet = 0.36;
    t.gIBSCBS.vIBS = 0.1;
    t.gCredPresOper.cCredPres = TcCredPres::cp01;
    t.gCredPresOper.vBCCredPres = 100;
    t.gCredPresOper.gCBSCredPres.pCredPres = 1;
    t.gCredPresOper.gCBSCredPres.vCredPres = 1;
    TIBSCBSTot& tot = nfe.Total.IBSCBSTot;
    tot.vBCIBSCBS = 100;
    tot.gIBS.gIBSUFTot.vIBSUF = 0.1;
    tot.gIBS.vIBS = 0.1;
    tot.gCBS.vCBS = 0.9;
    tot.gCBS.vCredPres = 1;
    nfe.Total.vNFTot = 1;
}

std::string CaminhoSchemaNFe()
{
    return QUELVAR_SHARED_DIR "/schemas/nfe_v4_0/nfe_v4.00.xsd";
}

std::vector<std::string> ErrosDeSchema(const std::string& xml)
{
    static const xml::TXmlSchema schema(CaminhoSchemaNFe());
    std::vector<std::string> linhas;
    for (const xml::TXmlSchemaError& e : schema.Validate(xml))
        linhas.push_back("linha " + std::to_string(e.Line) + ": " + e.Path + ": " + e.Message);
    return linhas;
}

}  // namespace nfe_teste
