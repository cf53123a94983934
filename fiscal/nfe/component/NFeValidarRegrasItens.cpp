// The rules every model shares: document and contingency data, parties and places, items, totals
// and payments.
#include "fiscal/nfe/component/NFeValidarRegras.h"

#include "fiscal/nfe/component/NFeValidarRegrasInternal.h"

#include "fiscal/common/dfe/REVuDFeUtil.h"
#include "fiscal/common/dfe/dfeConversao.h"
#include "platform/rtl/SysUtils.h"

#include <cmath>

using namespace regras_nfe;

namespace {

bool SemGtin(const std::string& s) { return !Dado(s) || SameText(Trim(s), "SEM GTIN"); }
bool Contingencia(TREVuTipoEmissao t)
{
    return t == TREVuTipoEmissao::teSCAN || t == TREVuTipoEmissao::teSVCAN || t == TREVuTipoEmissao::teSVCRS;
}

}  // namespace

void TNFeValidarRegras::Comuns()
{
    const TIde& ide = m_nfe.Ide;
    const TEmit& emit = m_nfe.Emit;
    const std::string ufEmit = emit.EnderEmit.UF;
    const int cUFEmit = UFtoCUF(ufEmit);
    if (!ValidarChave(m_nfe.infNFe.ID))
        Falha("253-Rejeição: Digito Verificador da chave de acesso composta inválida");
    if (!ValidarCodigoMunicipio(ide.cMunFG))
        Falha("270-Rejeição: Código Município do Fato Gerador: dígito inválido");
    if (Dois(ide.cMunFG) != cUFEmit)
        Falha("271-Rejeição: Código Município do Fato Gerador: difere da UF do emitente");
    if (Contingencia(ide.tpEmis) && tpEmis == 1)
        Falha("570-Rejeição: Tipo de Emissão 3, 6 ou 7 só é válido nas contingências SCAN/SVC");
    if ((tpEmis == 6 || tpEmis == 7) && ide.tpEmis != TREVuTipoEmissao::teSVCAN &&
        ide.tpEmis != TREVuTipoEmissao::teSVCRS)
        Falha("713-Rejeição: Tipo de Emissão diferente de 6 ou 7 para contingência da SVC acessada");
    if (ide.tpAmb != Ambiente)
        Falha("252-Rejeição: Ambiente informado diverge do Ambiente de recebimento (Tipo do ambiente da NF-e difere "
              "do ambiente do Web Service)");
    if ((ide.procEmi == TREVuProcessoEmissao::peAvulsaFisco || ide.procEmi == TREVuProcessoEmissao::peAvulsaContribuinte) &&
        ide.tpEmis != TREVuTipoEmissao::teNormal)
        Falha("370-Rejeição: Nota Fiscal Avulsa com tipo de emissão inválido");
    const bool contData = ide.dhCont.Value() != 0;
    if (ide.tpEmis == TREVuTipoEmissao::teNormal && (Dado(ide.xJust) || contData))
        Falha("556-Justificativa de entrada em contingência não deve ser informada para tipo de emissão normal");
    if ((ide.tpEmis == TREVuTipoEmissao::teContingencia || ide.tpEmis == TREVuTipoEmissao::teFSDA ||
         ide.tpEmis == TREVuTipoEmissao::teOffLine) &&
        !Dado(ide.xJust))
        Falha("557-A Justificativa de entrada em contingência deve ser informada");
    if (contData && std::floor(ide.dhCont.Value()) > std::floor(m_agora.Value()))
        Falha("558-Rejeição: Data de entrada em contingência posterior a data de recebimento");
    if (contData && ide.dhCont < m_agora - 30.0)
        Falha("569-Rejeição: Data de entrada em contingência muito atrasada");

    if (!ValidarCNPJouCPFDFe(OnlyNumber(emit.CNPJCPF)))
        Falha("207-Rejeição: CNPJ do emitente inválido");
    if (!ValidarCodigoMunicipio(emit.EnderEmit.cMun))
        Falha("272-Rejeição: Código Município do Emitente: dígito inválido");
    if (Dois(emit.EnderEmit.cMun) != cUFEmit)
        Falha("273-Rejeição: Código Município do Emitente: difere da UF do emitente");
    if (!Dado(emit.IE))
        Falha("229-Rejeição: IE do emitente não informada");
    else if (!ValidarIEDFe(emit.IE, ufEmit))
        Falha("209-Rejeição: IE do emitente inválida ");

    const std::string docDest = OnlyNumber(m_nfe.Dest.CNPJCPF);
    if (docDest.size() > 13 && !ValidarCNPJDFe(docDest))
        Falha("208-Rejeição: CNPJ do destinatário inválido");

    auto local = [&](const TLocalNFe& l, bool exCaso, const char* m1, const char* m2, const char* m3) {
        const bool ex = exCaso ? SameText(l.UF, "EX") : l.UF == "EX";
        if (ex && l.cMun != 9999999)
            Falha(m1);
        if (!SameText(l.UF, "EX") && Dado(l.xMun) && !ValidarCodigoMunicipio(l.cMun))
            Falha(m2);
        if (Dado(l.UF) && l.cMun > 0 && Dois(l.cMun) != (SameText(l.UF, "EX") ? 99 : UFtoCUF(l.UF)))
            Falha(m3);
    };
    local(m_nfe.Retirada, true,
          "513-Rejeição: Código Município do Local de Retirada deve ser 9999999 para UF retirada = \"EX\"",
          "276-Rejeição: Código Município do Local de Retirada: dígito inválido",
          "277-Rejeição: Código Município do Local de Retirada: difere da UF do Local de Retirada");
    local(m_nfe.Entrega, false,
          "515-Rejeição: Código Município do Local de Entrega deve ser 9999999 para UF entrega = \"EX\"",
          "278-Rejeição: Código Município do Local de Entrega: dígito inválido",
          "279-Rejeição: Código Município do Local de Entrega: difere da UF do Local de Entrega");

    const TTransporta& tr = m_nfe.Transp.Transporta;
    const std::string docTr = OnlyNumber(tr.CNPJCPF);
    if (docTr.size() > 13 && !ValidarCNPJDFe(docTr))
        Falha("542-Rejeição: CNPJ do Transportador inválido");
    if (!docTr.empty() && docTr.size() <= 11 && !ValidarCPFDFe(docTr))
        Falha("543-Rejeição: CPF do Transportador inválido");
    if (Dado(tr.IE) && !Dado(tr.UF))
        Falha("559-Rejeição: UF do Transportador não informada");
    if (Dado(tr.IE) && !ValidarIEDFe(tr.IE, tr.UF))
        Falha("544-Rejeição: IE do Transportador inválida");
    for (int i = 0; i < m_nfe.autXML.Count(); ++i) {
        const std::string d = OnlyNumber(m_nfe.autXML[i].CNPJCPF);
        if (d.size() <= 11 && !ValidarCPFDFe(d))
            Falha("325-Rejeição: CPF autorizado para download inválido");
        if (d.size() > 11 && !ValidarCNPJDFe(d))
            Falha("323-Rejeição: CNPJ autorizado para download inválido");
    }
}

void TNFeValidarRegras::Itens(TSomas& s)
{
    for (int i = 0; i < m_nfe.Det.Count(); ++i)
        Item(m_nfe.Det[i], s);
    // 772: an interstate sale that stays inside the issuer's state.
    const TDest& d = m_nfe.Dest;
    const std::string ufEmit = m_nfe.Emit.EnderEmit.UF;
    if (!s.combOutraUF && m_nfe.Ide.idDest == TdfeDestinoOperacao::doInterestadual &&
        SameText(d.EnderDest.UF, ufEmit) && OnlyNumber(d.CNPJCPF) != OnlyNumber(m_nfe.Emit.CNPJCPF) &&
        SameText(m_nfe.Entrega.UF, ufEmit))
        Falha("772-Rejeição: Operação Interestadual e UF de destino igual à UF do emitente");
}

void TNFeValidarRegras::Item(const TDetCollectionItem& det, TSomas& s)
{
    const TProd& p = det.Prod;
    const TImposto& im = det.Imposto;
    const TICMS& icms = im.ICMS;
    const int n = p.nItem;
    const bool nfce = m_nfe.Ide.modelo == 65;
    const bool v4 = VersaoDF >= 4.0 - 1e-6;
    const std::string ncm = Trim(p.NCM);
    const bool servico = ncm == "00" || Dado(im.ISSQN.cListServ);
    const std::string cfop = OnlyNumber(p.CFOP);

    if (!servico && ncm.size() < 8)
        FalhaItem("777-Rejeição: Obrigatória a informação do NCM completo ", n);
    if (nfce) {
        const TCSOSNIcms cs = icms.CSOSN;
        if (cs == TCSOSNIcms::csosn101 || cs == TCSOSNIcms::csosn201 || cs == TCSOSNIcms::csosn202 ||
            cs == TCSOSNIcms::csosn203)
            FalhaItem("383-Rejeição: NFC-e Item com CSOSN indevido ", n);
        const TCSTIcms c = icms.CST;
        if (c == TCSTIcms::cst10 || c == TCSTIcms::cst30 || c == TCSTIcms::cst50 || c == TCSTIcms::cst51 ||
            c == TCSTIcms::cst70)
            FalhaItem("766-Rejeição: NFC-e Item com CST indevido ", n);
        static const std::string kCFOPs = "XXXX,5101,5102,5103,5104,5115,5405,5656,5667,5933,5949";
        if (cfop.size() != 4 || kCFOPs.find(cfop) == std::string::npos)
            FalhaItem("725-Rejeição: NFC-e com CFOP inválido ", n);
        if (p.IndTot == TdfeIndicadorTotal::itNaoSomaTotalNFe)
            FalhaItem("774-Rejeição: NFC-e com indicador de item não participante do total ", n);
        if (Dado(p.veicProd.chassi))
            FalhaItem("736-Rejeição: NFC-e com grupo de Veículos novos ", n);
        if (p.arma.Count() > 0)
            FalhaItem("738-Rejeição: NFC-e com grupo de Armamentos ", n);
        if (Dado(p.nRECOPI))
            FalhaItem("348-Rejeição: NFC-e com grupo RECOPI ", n);
        if (c == TCSTIcms::cst51)
            FalhaItem("740-Rejeição: NFC-e com CST 51-Diferimento ", n);
        if (c == TCSTIcms::cstPart10 || c == TCSTIcms::cstPart90)
            FalhaItem("741-Rejeição: NFC-e com Partilha de ICMS entre UF ", n);
        const TIPI& ipi = im.IPI;
        if (Dado(ipi.cEnq) || NaoZero(ipi.vBC) || NaoZero(ipi.qUnid) || NaoZero(ipi.vUnid) || NaoZero(ipi.pIPI) ||
            NaoZero(ipi.vIPI))
            FalhaItem("742-Rejeição: NFC-e com grupo do IPI ", n);
        if (AcimaDeZero(im.II.vBc) || AcimaDeZero(im.II.vDespAdu) || AcimaDeZero(im.II.vII) ||
            AcimaDeZero(im.II.vIOF) || cfop.rfind('3', 0) == 0)
            FalhaItem("743-Rejeição: NFC-e com grupo do II ", n);
        const TPISST& ps = im.PISST;
        if (AcimaDeZero(ps.vBc) || AcimaDeZero(ps.pPis) || AcimaDeZero(ps.qBCProd) || AcimaDeZero(ps.vAliqProd) ||
            AcimaDeZero(ps.vPIS))
            FalhaItem("746-Rejeição: NFC-e com grupo do PIS-ST ", n);
        const TCOFINSST& cs2 = im.COFINSST;
        if (AcimaDeZero(cs2.vBC) || AcimaDeZero(cs2.pCOFINS) || AcimaDeZero(cs2.qBCProd) ||
            AcimaDeZero(cs2.vAliqProd) || AcimaDeZero(cs2.vCOFINS))
            FalhaItem("749-Rejeição: NFC-e com grupo da COFINS-ST ", n);
    }
    const TCSTIcms c = icms.CST;
    if ((c == TCSTIcms::cst00 || c == TCSTIcms::cst10 || c == TCSTIcms::cst20 || c == TCSTIcms::cst70) &&
        m_nfe.Ide.finNFe == TdfeFinalidadeNFe::fnNormal) {
        const Currency esperado = Currency::Divide(Currency::Multiply(icms.vBC, icms.pICMS, TRoundingMode::HalfUp),
                                                   Currency(100), TRoundingMode::HalfUp);
        if (!Iguais(icms.vICMS, esperado, 100))
            FalhaItem("528-Rejeição: Valor do ICMS difere do produto BC e Alíquota ", n);
    }
    if (icms.motDesICMS == TdfeMotivoDesoneracaoICMS::mdiSuframa && !Dado(m_nfe.Dest.ISUF))
        FalhaItem("625-Rejeição: Inscrição SUFRAMA deve ser informada na venda com isenção para ZFM ", n);
    const TISSQN& iss = im.ISSQN;
    if (!Dado(m_nfe.Emit.IM) && (AcimaDeZero(iss.vBC) || AcimaDeZero(iss.vAliq) || AcimaDeZero(iss.vISSQN) ||
                                 iss.cMunFG > 0 || Dado(iss.cListServ)))
        FalhaItem("530-Rejeição: Operação com tributação de ISSQN sem informar a Inscrição Municipal ", n);
    if (iss.cMunFG > 0 && !ValidarCodigoMunicipio(iss.cMunFG))
        FalhaItem("287-Rejeição: Código Município do FG - ISSQN: dígito inválido ", n);

    if (v4) {
        if (!Dado(p.cEAN))
            FalhaItem("889-Rejeição: Obrigatória a informação do GTIN para o produto ", n);
        // The GTIN of the unit sold and that of the taxable unit: each valid, with a valid prefix,
        // and never one without the other.
        auto gtin = [&](const std::string& g, const std::string& outro, const char* invalido, const char* prefixo,
                        const char* semOutro) {
            if (SemGtin(g))
                return;
            if (!ValidarGTINDFe(Trim(g)))
                FalhaItem(invalido, n);
            if (!ValidarPrefixoGTINDFe(Trim(g)))
                FalhaItem(prefixo, n);
            if (SemGtin(outro))
                FalhaItem(semOutro, n);
        };
        gtin(p.cEAN, p.cEANTrib, "611-Rejeição: GTIN (cEAN) inválido ",
             "882-Rejeição: GTIN (cEAN) com prefixo inválido ",
             "885-Rejeição: GTIN informado, mas não informado o GTIN da unidade tributável ");
        gtin(p.cEANTrib, p.cEAN, "612-Rejeição: GTIN da unidade tributável (cEANTrib) inválido ",
             "884-Rejeição: GTIN da unidade tributável (cEANTrib) com prefixo inválido ",
             "886-Rejeição: GTIN da unidade tributável informado, mas não informado o GTIN ");
        if (p.indEscala == TdfeIndEscala::ieNaoRelevante && !Dado(p.CNPJFab))
            FalhaItem("879-Rejeição: Informado item Produzido em Escala NÃO Relevante e não informado CNPJ do "
                      "Fabricante ",
                      n);
        if (Dado(p.CNPJFab) && !ValidarCNPJDFe(OnlyNumber(p.CNPJFab)))
            FalhaItem("489-Rejeição: CNPJFab informado inválido (DV ou zeros) ", n);
        const TComb& comb = p.comb;
        if (comb.cProdANP == 210203001) {
            if (!SameText(Trim(p.uTrib), "KG"))
                FalhaItem("854-Rejeição: Unidade Tributável (tag:uTrib) incompatível com produto informado ", n);
        }
        for (int r = 0; r < p.rastro.Count(); ++r) {
            const TRastroCollectionItem& ra = p.rastro[r];
            if (ra.dFab > m_nfe.Ide.dEmi)
                FalhaItem("877-Rejeição: Data de fabricação maior que a data de processamento ", n);
            if (ra.dVal < ra.dFab)
                FalhaItem("870-Rejeição: Data de validade incompatível com data de fabricação ", n);
        }
        bool anvisa = false;
        for (int m = 0; m < p.med.Count(); ++m)
            anvisa = anvisa || Dado(p.med[m].cProdANVISA);
        const TIde& ide = m_nfe.Ide;
        static const char* kCFOPMed[] = {"5922", "6922", "5118", "6118", "5119", "6119", "5120", "6120"};
        bool cfopLivre = false;
        for (const char* k : kCFOPMed)
            cfopLivre = cfopLivre || SameText(Trim(p.CFOP), k);
        if (anvisa && p.rastro.Count() == 0 && ide.tpNF == TTipoNFe::tnSaida &&
            ide.finNFe != TdfeFinalidadeNFe::fnComplementar && ide.finNFe != TdfeFinalidadeNFe::fnAjuste &&
            ide.finNFe != TdfeFinalidadeNFe::fnDevolucao && ide.indPres != TdfePresencaComprador::pcInternet &&
            ide.indPres != TdfePresencaComprador::pcTeleatendimento && !cfopLivre)
            FalhaItem("873-Rejeição: Operação com medicamentos e não informado os campos de rastreabilidade ", n);
        if (comb.cProdANP != 0 && comb.cProdANP != 210203001 &&
            (AcimaDeZero(comb.pGLP) || AcimaDeZero(comb.pGNn) || AcimaDeZero(comb.pGNi)))
            FalhaItem("461-Rejeição: Informado campos de percentual de GLP e/ou GLGNn e/ou GLGNi para produto "
                      "diferente de GLP ",
                      n);
        if (comb.cProdANP == 210203001 && comb.pGLP + comb.pGNn + comb.pGNi != Currency(100))
            FalhaItem("855-Rejeição: Somatório percentuais de GLP derivado do petróleo, GLGNn e GLGNi diferente de "
                      "100 ",
                      n);
        if (Dado(comb.UFcons) && !SameText(comb.UFcons, m_nfe.Emit.EnderEmit.UF))
            s.combOutraUF = true;
    }

    s.vTotTrib += im.vTotTrib;
    s.vFrete += p.vFrete;
    s.vSeg += p.vSeg;
    s.vOutro += p.vOutro;
    s.vDesc += p.vDesc;
    s.vII += im.II.vII;
    s.vIPI += im.IPI.vIPI;
    s.vIPIDevol += det.vIPIDevol;
    s.vICMSDeson += icms.vICMSDeson;
    if (servico) {
        s.vPISServ += im.PIS.vPIS;
        s.vCOFINSServ += im.COFINS.vCOFINS;
    } else {
        s.vPISProd += im.PIS.vPIS;
        s.vCOFINSProd += im.COFINS.vCOFINS;
    }
    if (p.IndTot == TdfeIndicadorTotal::itSomaTotalNFe) {
        s.vBC += icms.vBC;
        s.vICMS += icms.vICMS;
        s.vBCST += icms.vBCST;
        s.vST += icms.vICMSST;
        s.vFCP += icms.vFCP;
        s.vFCPST += icms.vFCPST;
        s.vFCPSTRet += icms.vFCPSTRet;
        s.vICMSMonoReten += icms.vICMSMonoReten;
        if (im.PISST.indSomaPISST == TIndSomaPISST::ispPISSTCompoe)
            s.vPISST += im.PISST.vPIS;
        if (im.COFINSST.indSomaCOFINSST == TIndSomaCOFINSST::iscCOFINSSTCompoe)
            s.vCOFINSST += im.COFINSST.vCOFINS;
        if (!servico || m_nfe.Ide.finNFe == TdfeFinalidadeNFe::fnAjuste)
            s.vProd += p.vProd;
    }
    if (Dado(p.veicProd.chassi) && p.veicProd.tpOP == TdfeTipoOperacao::toFaturamentoDireto)
        s.faturamentoDireto = true;
    if (cfop.rfind('3', 0) == 0)
        s.cfop3 = true;
}

void TNFeValidarRegras::Totais(const TSomas& s)
{
    const TICMSTot& t = m_nfe.Total.ICMSTot;
    const TISSQNtot& iss = m_nfe.Total.ISSQNtot;
    const bool nfe = m_nfe.Ide.modelo == 55;
    struct TRegra {
        Currency total, soma;
        const char* msg;
        bool aplica;
    };
    const TRegra antes[] = {
        {t.vBC, s.vBC, "531-Rejeição: Total da BC ICMS difere do somatório dos itens", true},
        {t.vICMS, s.vICMS, "532-Rejeição: Total do ICMS difere do somatório dos itens", true},
        {t.vICMSDeson, s.vICMSDeson, "795-Rejeição: Total do ICMS desonerado difere do somatório dos itens", true},
        {t.vBCST, s.vBCST, "533-Rejeição: Total da BC ICMS-ST difere do somatório dos itens", true},
        {t.vST, s.vST, "534-Rejeição: Total do ICMS-ST difere do somatório dos itens", true},
        {t.vProd, s.vProd, "564-Rejeição: Total do Produto / Serviço difere do somatório dos itens", true},
        {t.vFrete, s.vFrete, "535-Rejeição: Total do Frete difere do somatório dos itens", true},
        {t.vSeg, s.vSeg, "536-Rejeição: Total do Seguro difere do somatório dos itens", true},
        {t.vDesc, s.vDesc, "537-Rejeição: Total do Desconto difere do somatório dos itens", true},
        {t.vII, s.vII, "601-Rejeição: Total do II difere do somatório dos itens", true},
        {t.vIPI, s.vIPI, "538-Rejeição: Total do IPI difere do somatório dos itens", true},
        {t.vPIS, s.vPISProd, "602-Rejeição: Total do PIS difere do somatório dos itens sujeitos ao ICMS", true},
        {t.vCOFINS, s.vCOFINSProd, "603-Rejeição: Total da COFINS difere do somatório dos itens sujeitos ao ICMS",
         true},
        {t.vOutro, s.vOutro, "604-Rejeição: Total do vOutro difere do somatório dos itens", true},
        {iss.vPIS, s.vPISServ, "608-Rejeição: Total do PIS difere do somatório dos itens sujeitos ao ISSQN", true},
        {iss.vCOFINS, s.vCOFINSServ, "609-Rejeição: Total da COFINS difere do somatório dos itens sujeitos ao ISSQN",
         true},
        {t.vFCP, s.vFCP, "861-Rejeição: Total do FCP difere do somatório dos itens", true},
        {t.vFCPST, s.vFCPST, "862-Rejeição: Total do FCP ST difere do somatório dos itens", nfe},
        {t.vFCPSTRet, s.vFCPSTRet,
         "859-Rejeição: Total do FCP retido anteriormente por Substituição Tributária difere do somatório dos itens",
         nfe},
        {t.vIPIDevol, s.vIPIDevol, "863-Rejeição: Total do IPI devolvido difere do somatório dos itens", nfe},
    };
    for (const TRegra& r : antes)
        if (r.aplica && !Iguais(r.total, r.soma))
            Falha(r.msg);

    if (!s.cfop3) {
        Currency calculado = s.vProd + s.vFrete + s.vSeg + s.vOutro + s.vII + s.vIPI + iss.vServ + s.vPISST +
                             s.vCOFINSST - (s.vDesc + s.vICMSDeson);
        // A new vehicle sold by direct billing leaves the ICMS-ST out of the invoice total.
        if (!s.faturamentoDireto)
            calculado += s.vST + s.vFCPST + s.vICMSMonoReten + s.vIPIDevol;
        if (!Iguais(t.vNF, calculado, 90) && !Iguais(t.vNF, calculado + s.vICMSDeson, 90))
            Falha("610-Rejeição: Total da NF difere do somatório dos Valores compõe o valor Total da NF.");
    }
    if (!Iguais(t.vTotTrib, s.vTotTrib))
        Falha("685-Rejeição: Total do Valor Aproximado dos Tributos difere do somatório dos itens");
}

void TNFeValidarRegras::Pagamentos()
{
    const bool v4 = VersaoDF >= 4.0 - 1e-6;
    const TIde& ide = m_nfe.Ide;
    const Currency vNF = m_nfe.Total.ICMSTot.vNF;
    Currency soma;
    bool semPagamento = false, outroQueSem = false;
    for (int i = 0; i < m_nfe.pag.Count(); ++i) {
        soma += m_nfe.pag[i].vPag;
        if (m_nfe.pag[i].tPag == TdfeFormaPagamento::fpSemPagamento)
            semPagamento = true;
        else
            outroQueSem = true;
    }
    const bool normalOuCompl =
        ide.finNFe == TdfeFinalidadeNFe::fnNormal || ide.finNFe == TdfeFinalidadeNFe::fnComplementar;
    if (ide.modelo == 65 && !v4 && !Iguais(soma, vNF))
        Falha("767-Rejeição: NFC-e com somatório dos pagamentos diferente do total da Nota Fiscal");
    if (ide.modelo == 65 && v4 && normalOuCompl) {
        if (semPagamento)
            Falha("899-Rejeição: Informado incorretamente o campo meio de pagamento");
        if (soma.Raw() + 10 < vNF.Raw())
            Falha("865-Rejeição: Total dos pagamentos menor que o total da nota");
    }
    if (v4 && normalOuCompl) {
        const Currency troco = m_nfe.pag.vTroco;
        if (soma.Raw() > vNF.Raw() + 10 && !AcimaDeZero(troco))
            Falha("866-Rejeição: Ausência de troco quando o valor dos pagamentos informados for maior que o total da "
                  "nota");
        if (AcimaDeZero(troco) && !Iguais(soma - troco, vNF))
            Falha("869-Rejeição: Valor do troco incorreto");
    }
    if (v4 && ide.finNFe == TdfeFinalidadeNFe::fnDevolucao && outroQueSem)
        Falha("871-Rejeição: O campo Meio de Pagamento deve ser preenchido com a opção Sem Pagamento");
}
