// The text rules of the DANFE and DANFC-e prints: the exact texts a table of small documents gives.

#include "fiscal/nfe/danfe/DEDiVAzDANFEClass.h"

#include "fiscal/common/dfe/REVuDFeUtil.h"
#include "fiscal/nfe/component/DEDiVAz.h"
#include "fiscal/nfe/descriptions/dfeConversaoNFeDescricao.h"
#include "platform/rtl/DateTime.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace dfe_danfe_report_teste {

namespace {

const std::string kChave55 = "35250511222333000181550010000001231402987610";
const std::string kChave65a = "35250511222333000181650010000004561402987613";
const std::string kChave65b = "35250511222333000181650010000004571402987618";

// One item of product code 7 with GTIN 7891234567895, 2 commercial units of 10.00.
TNFe Documento()
{
    TNFe n;
    n.infNFe.ID = "NFe" + kChave55;
    n.infNFe.Versao = 4;
    n.Ide.modelo = 55;
    TDetCollectionItem& d = n.Det.New();
    d.Prod.cProd = "7";
    d.Prod.cEAN = "7891234567895";
    d.Prod.xProd = "PARAFUSO";
    d.Prod.qCom = 2;
    d.Prod.vUnCom = 10;
    d.Prod.vProd = 20;
    return n;
}

struct TCaso {
    const char* nome;
    std::function<void(TDEDiVAzDANFEClass&, TNFe&)> preparar;
    std::function<std::string(const TDEDiVAzDANFEClass&, const TNFe&)> regra;
    std::string esperado;
};

TEST(REVuDFeDANFeReport, TextRulesGiveTheTextsOfThePrint)
{
    const TCaso casos[] = {
        {"GTIN replaces the code", [](auto& p, auto&) { p.ImprimeCodigoEan = true; },
         [](auto& p, auto& n) { return p.ManterCodigo(n.Det[0].Prod.cEAN, n.Det[0].Prod.cProd); }, "7891234567895"},
        {"SEM GTIN keeps the code", [](auto& p, auto& n) { p.ImprimeCodigoEan = true; n.Det[0].Prod.cEAN = " SEM GTIN "; },
         [](auto& p, auto& n) { return p.ManterCodigo(n.Det[0].Prod.cEAN, n.Det[0].Prod.cProd); }, "7"},
        {"one quantity line without taxable quantity", nullptr,
         [](auto& p, auto&) { return p.ManterQuantidades(1.5, 0); }, "1,50"},
        {"two quantity lines", nullptr, [](auto& p, auto&) { return p.ManterQuantidades(1.5, 3); }, "1,50\r\n3,00"},
        {"two units", nullptr, [](auto& p, auto&) { return p.ManterUnidades(" CX ", " UN "); }, "CX\r\nUN"},
        {"detail breaks on", [](auto&, auto& n) { n.Det[0].infAdProd = "um|dois"; },
         [](auto& p, auto& n) { return p.ManterinfAdProd(n, 0); }, "\r\num\r\ndois"},
        {"detail breaks off", [](auto& p, auto& n) { n.Det[0].infAdProd = "um|dois"; p.QuebraLinhaEmDetalhamentos = false; },
         [](auto& p, auto& n) { return p.ManterinfAdProd(n, 0); }, " - um - dois"},
        {"detail of a missing item", nullptr, [](auto& p, auto& n) { return p.ManterinfAdProd(n, 5); }, ""},
        {"order item without order",
         [](auto& p, auto& n) { p.ImprimeXPedNItemPed = true; n.Det[0].Prod.nItemPed = "3"; },
         [](auto& p, auto& n) { return p.ManterXPedNItemPed(n, 0); }, "\r\nN.Pedido =   N.Item = 3"},
        {"order references under the description",
         [](auto& p, auto& n) { p.ImprimeXPedNItemPed = true; n.Det[0].Prod.xPed = "PC-9"; n.Det[0].Prod.nItemPed = "3"; },
         [](auto& p, auto& n) { return p.ManterXProd(n, 0); }, "PARAFUSO\r\nN.Pedido = PC-9  N.Item = 3"},
        {"order references off", [](auto&, auto& n) { n.Det[0].Prod.xPed = "PC-9"; },
         [](auto& p, auto& n) { return p.ManterXPedNItemPed(n, 0); }, ""},
        {"CST 61 of a Simples issuer", nullptr,
         [](auto& p, auto&) { return p.ManterCst(TdfeCRT::crtSimplesNacional, TCSOSNIcms::csosn102, TCSTIcms::cst61); }, "61"},
        {"CSOSN of a Simples issuer", nullptr,
         [](auto& p, auto&) { return p.ManterCst(TdfeCRT::crtSimplesNacional, TCSOSNIcms::csosn102, TCSTIcms::cst00); }, "102"},
        {"CST of a normal issuer", nullptr,
         [](auto& p, auto&) { return p.ManterCst(TdfeCRT::crtRegimeNormal, TCSOSNIcms::csosn102, TCSTIcms::cst00); }, "00"},
        {"vehicle lines",
         [](auto& p, auto& n) {
             p.DetVeiculos = {TDetVeiculo::dv_anoMod, TDetVeiculo::dv_chassi, TDetVeiculo::dv_xCor};
             n.Det[0].Prod.veicProd.chassi = "9BWZZZ377VT004251";
             n.Det[0].Prod.veicProd.xCor = "PRATA";
             n.Det[0].Prod.veicProd.anoMod = 2024;
         },
         [](auto& p, auto& n) { return p.ManterVeiculos(n, 0); },
         "\r\nCHASSI: 9BWZZZ377VT004251\r\nNOME DA COR: PRATA\r\nANO DO MODELO: 2024\r\n"},
        {"vehicle without chassis", [](auto&, auto& n) { n.Det[0].Prod.veicProd.xCor = "PRATA"; },
         [](auto& p, auto& n) { return p.ManterVeiculos(n, 0); }, ""},
        {"fuel lines with pump readings",
         [](auto&, auto& n) {
             TComb& c = n.Det[0].Prod.comb;
             c.cProdANP = 210203001;
             c.UFcons = "SP";
             c.encerrante.nBico = 2;
             c.encerrante.nTanque = 1;
             c.encerrante.vEncIni = Currency::Parse("1000.5");
             c.encerrante.vEncFin = Currency::Parse("1040.25");
         },
         [](auto& p, auto& n) { return p.ManterCombustivel(n, 0); },
         "\r\nCÓD. PRODUTO ANP: 210203001\r\nUF DE CONSUMO: SP\r\nENCERRANTE\r\nBICO: 2\r\nTANQUE: 1\r\n"
         "NO INÍCIO: 1.000,500\r\nNO FINAL: 1.040,250\r\n"},
        {"fuel without ANP code", [](auto&, auto& n) { n.Det[0].Prod.comb.encerrante.nBico = 2; },
         [](auto& p, auto& n) { return p.ManterCombustivel(n, 0); }, ""},
        {"fuel lines inside the item detail",
         [](auto&, auto& n) { n.Det[0].Prod.comb.cProdANP = 320102001; n.Det[0].Prod.comb.UFcons = "RJ"; },
         [](auto& p, auto& n) { return p.ManterinfAdProd(n, 0); },
         "\r\nCÓD. PRODUTO ANP: 320102001\r\nUF DE CONSUMO: RJ\r\n"},
        {"two referenced NFC-e keys",
         [](auto&, auto& n) { n.Ide.NFref.New().refNFe = kChave65a; n.Ide.NFref.New().refNFe = kChave65b; },
         [](auto& p, auto& n) { return p.ManterDocreferenciados(n); },
         "NFCe Ref.:(" + FormatarChaveAcesso(kChave65a) + "), (" + FormatarChaveAcesso(kChave65b) + ")\r\n"},
        {"a referenced NF-e and a paper invoice",
         [](auto&, auto& n) {
             n.Ide.NFref.New().refNFe = kChave55;
             TRefNF& nf = n.Ide.NFref.New().RefNF;
             nf.CNPJ = "11222333000181";
             nf.serie = 1;
             nf.nNF = 77;
             nf.modelo = 1;
         },
         [](auto& p, auto& n) { return p.ManterDocreferenciados(n); },
         "NFe Ref.:(" + FormatarChaveAcesso(kChave55) + "), NF Ref.:(série: 1 número: 77 emit: 11.222.333/0001-81 modelo: 1)\r\n"},
        {"payments in the additional information",
         [](auto& p, auto& n) {
             p.ExibeCampoDePagamento = TdfeInformacoesDePagamento::eipAdicionais;
             TpagCollectionItem& a = n.pag.New();
             a.tPag = TdfeFormaPagamento::fpDinheiro;
             a.vPag = 50;
             TpagCollectionItem& b = n.pag.New();
             b.tPag = TdfeFormaPagamento::fpCartaoCredito;
             b.vPag = Currency::Parse("30.5");
         },
         [](auto& p, auto& n) { return p.ManterPagamentos(n); },
         "Pagamento(s): (" + FormaPagamentoToDescricao(TdfeFormaPagamento::fpDinheiro, "") + " R$50,00, " +
             FormaPagamentoToDescricao(TdfeFormaPagamento::fpCartaoCredito, "") + " R$30,50)\r\n"},
        {"payments left out by default", [](auto&, auto& n) { n.pag.New().vPag = 50; },
         [](auto& p, auto& n) { return p.ManterPagamentos(n); }, ""},
        {"protocol of a normal authorised emission",
         [](auto&, auto& n) { n.procNFe.cStat = 100; n.procNFe.nProt = "135250000000001"; },
         [](auto& p, auto& n) { return p.ManterProtocolo(n); }, ""},
        {"protocol of a contingency emission",
         [](auto&, auto& n) {
             n.Ide.tpEmis = TREVuTipoEmissao::teContingencia;
             n.procNFe.cStat = 100;
             n.procNFe.nProt = "135250000000001";
             n.procNFe.dhRecbto = EncodeDateTime(2025, 5, 31, 14, 6, 7, 0);
         },
         [](auto& p, auto& n) { return p.ManterProtocolo(n); },
         "PROTOCOLO DE AUTORIZAÇÃO DE USO: 135250000000001 31/05/2025 14:06:07|"},
        {"offline contingency text", [](auto&, auto& n) { n.Ide.tpEmis = TREVuTipoEmissao::teOffLine; },
         [](auto& p, auto& n) { return p.ManterContingencia(n); },
         "DANFE EM CONTINGÊNCIA, IMPRESSO EM DECORRÊNCIA DE PROBLEMAS TÉCNICOS|"},
        {"two process references",
         [](auto&, auto& n) {
             n.InfAdic.procRef.New().nProc = "A1";
             n.InfAdic.procRef.New().nProc = "B2";
             n.InfAdic.procRef[1].indProc = TdfeIndicadorProcesso::ipJusticaFederal;
         },
         [](auto& p, auto& n) { return p.ManterProcreferenciado(n); },
         "PROCESSO OU ATO CONCESSÓRIO Nº: A1 - ORIGEM: " + IndicadorProcessoToDescricao(TdfeIndicadorProcesso::ipSEFAZ) +
             "|PROCESSO OU ATO CONCESSÓRIO Nº: B2 - ORIGEM: " +
             IndicadorProcessoToDescricao(TdfeIndicadorProcesso::ipJusticaFederal) + "| "},
        {"fiscal information already ending with the break",
         [](auto&, auto& n) { n.InfAdic.infAdFisco = "Fisco|"; n.InfAdic.infCpl = "x"; },
         [](auto& p, auto& n) { return p.ManterInfAdFisco(n); }, "Fisco|"},
        {"fiscal information followed by other parts",
         [](auto&, auto& n) { n.InfAdic.infAdFisco = "Fisco\r\n"; n.InfAdic.obsCont.New().xCampo = "a"; },
         [](auto& p, auto& n) { return p.ManterInfAdFisco(n); }, "Fisco|"},
        {"taxpayer observations",
         [](auto&, auto& n) {
             auto& o = n.InfAdic.obsCont.New();
             o.xCampo = "Vendedor";
             o.xTexto = "Ana";
         },
         [](auto& p, auto& n) { return p.ManterInfContr(n); }, "Vendedor: Ana| "},
        {"approximate taxes of an item",
         [](auto& p, auto& n) { p.ExibeTotalTributosItem = true; n.Det[0].Imposto.vTotTrib = 5; },
         [](auto& p, auto& n) { return p.ManterValAprox(n, 0); }, "\r\nVal Aprox Tributos: 5,00 (25,00%)"},
        {"additional information joined with CR LF",
         [](auto& p, auto& n) { p.ExibeDadosInscricaoSuframa = true; n.Dest.ISUF = "123"; n.InfAdic.infCpl = "a|b"; },
         [](auto& p, auto& n) { return p.ManterInformacoesDadosAdicionais(n); }, "INSCRIÇÃO SUFRAMA: 123\r\na\r\nb"},
    };
    for (const TCaso& c : casos) {
        TDEDiVAzDANFEClass danfe;
        TNFe nfe = Documento();
        if (c.preparar) c.preparar(danfe, nfe);
        EXPECT_EQ(c.regra(danfe, nfe), c.esperado) << c.nome;
    }
}

TEST(REVuDFeDANFeReport, ValuesAndOptionsFollowTheirRules)
{
    TDEDiVAzDANFEClass danfe;
    TNFe nfe = Documento();
    TProd& p = nfe.Det[0].Prod;
    p.vDesc = 2;
    p.vFrete = 3;
    p.vSeg = 1;
    p.vOutro = 4;
    nfe.Det[0].Imposto.ICMS.vICMSDeson = Currency::Parse("0.5");
    EXPECT_DOUBLE_EQ(danfe.CalcularValorLiquidoItem(nfe, 0), 20 - 2 + 4 + 3 + 1);
    // Freight alone brings the insurance with it.
    EXPECT_DOUBLE_EQ(danfe.CalcularValorLiquidoItem(nfe, 0, {TValorLiquido::TVLFrete}), 24);
    EXPECT_DOUBLE_EQ(danfe.CalcularValorLiquidoItem(nfe, 3), 0);
    danfe.ExibeICMSDesoneradoComoDesconto = true;
    EXPECT_DOUBLE_EQ(danfe.CalcularValorDescontoItem(nfe, 0), 2.5);
    EXPECT_DOUBLE_EQ(danfe.ManterVDesc(2, 10, 2), 2);
    danfe.ImprimeDescPorPercentual = true;
    EXPECT_DOUBLE_EQ(danfe.ManterVDesc(2, 10, 2), 10);
    EXPECT_DOUBLE_EQ(danfe.ManterVDesc(2, 0, 2), 0);

    const std::pair<TdfeImprimeDescAcrescItem, bool> colunas[] = {{TdfeImprimeDescAcrescItem::idaiSempre, true},
                                                                  {TdfeImprimeDescAcrescItem::idaiNunca, false},
                                                                  {TdfeImprimeDescAcrescItem::idaiComValor, false}};
    for (const auto& [opcao, esperado] : colunas) {
        danfe.ImprimeDescAcrescItem = opcao;
        EXPECT_EQ(danfe.ManterColunaDesconto(0), esperado) << static_cast<int>(opcao);
    }

    danfe.SetTributosPercentual(TdfePercentualTributos::ptValorNF);
    danfe.SetTributosPercentualPersonalizado(12);
    EXPECT_EQ(danfe.TributosPercentualPersonalizado(), 0);
    danfe.SetTributosPercentual(TdfePercentualTributos::ptPersonalizado);
    danfe.SetTributosPercentualPersonalizado(12);
    EXPECT_EQ(danfe.ManterVTribPerc(5, 20, 40), 12);

    TDEDiVAzDANFCEClass danfce;
    danfce.SetImprimeEmDuasLinhas(true);
    danfce.SetImprimeEmUmaLinha(true);
    EXPECT_TRUE(danfce.ImprimeEmUmaLinha());
    EXPECT_FALSE(danfce.ImprimeEmDuasLinhas());

    TpagCollectionItem cartao;
    cartao.tPag = TdfeFormaPagamento::fpCartaoCredito;
    cartao.tBand = TdfeBandeiraCartao::bcVisa;
    cartao.cAut = "A55";
    const std::string tipo = FormaPagamentoToDescricao(TdfeFormaPagamento::fpCartaoCredito, "");
    const std::string bandeira = BandeiraCartaoToDescricao(TdfeBandeiraCartao::bcVisa);
    EXPECT_EQ(danfce.ManterDescricaoPagamentos(cartao), tipo + " " + bandeira + " ");
    danfce.DescricaoPagamentos = {TDescricaoPagamento::icaTipo, TDescricaoPagamento::icaAutorizacao};
    EXPECT_EQ(danfce.ManterDescricaoPagamentos(cartao), tipo + " - Aut: A55");
}

// A print that fails half-way, to see Cancelada put back.
class TDANFEQueFalha : public TDEDiVAzDANFEClass {
public:
    bool CanceladaNaImpressao = false;
    void ImprimirDANFE(const TNFe*) override
    {
        CanceladaNaImpressao = Cancelada;
        throw EDEDiVAzException("impressora desligada");
    }
};

TEST(REVuDFeDANFeReport, PrintsOfTheBaseAndTheLinkToTheComponent)
{
    TDANFEQueFalha danfe;
    EXPECT_THROW(danfe.ImprimirDANFECancelado(nullptr), EDEDiVAzException);
    EXPECT_TRUE(danfe.CanceladaNaImpressao);
    EXPECT_FALSE(danfe.Cancelada);

    TREVuDFeDANFeReport base;
    try {
        base.ImprimirEVENTOPDF(nullptr);
        ADD_FAILURE() << "no exception";
    } catch (const EDEDiVAzException& e) {
        EXPECT_EQ(e.Message(), "ImprimirEVENTOPDF não implementado em: TREVuDFeDANFeReport");
    }
    EXPECT_EQ(base.CaractereQuebraDeLinha(), "|");
    base.UsaSeparadorPathPDF = true;
    EXPECT_EQ(base.FormatarPathPDF("/tmp/pdf/"), "/tmp/pdf/");

    TDEDiVAz nfe;
    nfe.Configuracoes.WebServices.QuebradeLinha = ";";
    {
        TDEDiVAzDANFEClass ligado;
        ligado.SetDEDiVAz(&nfe);
        EXPECT_EQ(nfe.DANFE, &ligado);
        EXPECT_EQ(ligado.CaractereQuebraDeLinha(), ";");
        TDEDiVAzDANFCEClass outro;
        outro.SetDEDiVAz(&nfe);
        EXPECT_EQ(nfe.DANFE, &outro);
        ligado.SetDEDiVAz(nullptr);
        EXPECT_EQ(nfe.DANFE, &outro);
    }
    // The print that went away left no link behind.
    EXPECT_EQ(nfe.DANFE, nullptr);
}

}  // namespace

}  // namespace dfe_danfe_report_teste
