// The business rules of an invoice: the codes known-bad invoices give, the tolerances of the
// totals and their exceptions, rules by emission form, the PIS of services against the ISSQN
// totals, one item rule per failing item, and a good invoice.
#include "fiscal/nfe/component/NFeValidarRegras.h"

#include "fiscal/nfe/tests/NFeWriterFixtures.h"

#include "fiscal/common/dfe/REVuDFeUtil.h"
#include "platform/rtl/SysUtils.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>

namespace validar_regras_teste {

using namespace nfe_teste;

namespace {

constexpr double kMinuto = 1.0 / 1440;

// The fixture with a valid key (the writer would build the same one) and a numeric code the
// authority accepts.
void Preparar(TNFe& n, int modelo)
{
    if (modelo == 65)
        PreencherNFCe65(n);
    else
        PreencherNFe55(n);
    n.Ide.cNF = 40298761;
    n.infNFe.ID = "NFe" + GerarChaveAcesso(n.Ide.cUF, n.Emit.CNPJCPF, n.Ide.serie, n.Ide.dEmi, n.Ide.nNF, 1,
                                           n.Ide.cNF, modelo);
}

// The codes of the failed rules, in order, one per line ("610", or "777 [nItem: 2]" for item rules).
std::string Codigos(const TNFe& n, double minutosDepois = 1, int tpEmis = 1)
{
    TNFeValidarRegras r(n);
    r.VersaoDF = 4.00;
    r.Ambiente = TREVuTipoAmbiente::taHomologacao;
    r.tpEmis = tpEmis;
    r.CodigoUF = 35;
    r.UF = "SP";
    const bool ok = r.Validar(n.Ide.dEmi + minutosDepois * kMinuto);
    EXPECT_EQ(ok, r.Erros.empty());
    std::istringstream in(r.Erros);
    std::string linha, codigos;
    std::getline(in, linha);  // the heading
    while (std::getline(in, linha)) {
        codigos += linha.substr(0, 3);
        const size_t item = linha.find("[nItem: ");
        if (item != std::string::npos)
            codigos += " " + linha.substr(item);
        codigos += "\n";
    }
    return codigos;
}

struct TCaso {
    const char* nome;
    int modelo;
    std::function<void(TNFe&)> estragar;
    const char* codigos;
    double minutos = 1;
};

const TCaso kCasos[] = {
    {"a good NF-e", 55, [](TNFe&) {}, ""},
    {"a good NFC-e", 65, [](TNFe&) {}, ""},
    {"total off by 0.005 passes 610", 55, [](TNFe& n) { n.Total.ICMSTot.vNF += Currency::FromScaled(5, 3); }, ""},
    {"total off by 0.01 fails 610", 55, [](TNFe& n) { n.Total.ICMSTot.vNF += Currency::FromScaled(1, 2); }, "610\n"},
    {"a total that does not subtract the relieved ICMS passes 610", 55,
     [](TNFe& n) {
         n.Det[0].Imposto.ICMS.vICMSDeson = Currency(3);
         n.Total.ICMSTot.vICMSDeson = Currency(3);
     },
     ""},
    {"an import item (CFOP 3102) skips 610", 55,
     [](TNFe& n) {
         n.Det[0].Prod.CFOP = "3102";
         n.Total.ICMSTot.vNF += Currency(50);
     },
     ""},
    {"a new vehicle by direct billing leaves ICMS-ST out of the total", 55,
     [](TNFe& n) {
         TProd& p = n.Det[0].Prod;
         p.veicProd.chassi = "9BWZZZ377VT004251";
         p.veicProd.tpOP = TdfeTipoOperacao::toFaturamentoDireto;
         n.Det[0].Imposto.ICMS.vICMSST = Currency(7);
         n.Total.ICMSTot.vST = Currency(7);
     },
     ""},
    {"the same ICMS-ST without the vehicle must be in the total", 55,
     [](TNFe& n) {
         n.Det[0].Imposto.ICMS.vICMSST = Currency(7);
         n.Total.ICMSTot.vST = Currency(7);
     },
     "610\n"},
    {"an item sum off by 0.001 passes, by 0.002 fails", 55,
     [](TNFe& n) { n.Total.ICMSTot.vBC += Currency::FromScaled(2, 3); }, "531\n"},
    {"a service's PIS goes against the ISSQN totals (608), not the ICMS ones (602)", 55,
     [](TNFe& n) {
         n.Det[0].Prod.NCM = "00";
         n.Emit.IM = "12345";
         n.Total.ISSQNtot.vPIS = n.Total.ICMSTot.vPIS;
         n.Total.ISSQNtot.vCOFINS = n.Total.ICMSTot.vCOFINS;
         n.Total.ICMSTot.vPIS = Currency();
         n.Total.ICMSTot.vCOFINS = Currency();
         n.Total.ICMSTot.vProd = Currency();
         n.Total.ICMSTot.vNF = Currency();
         n.Total.ISSQNtot.vServ = n.Det[0].Prod.vProd;
         n.Total.ICMSTot.vNF = n.Det[0].Prod.vProd;
     },
     ""},
    {"a goods PIS moved to the ISSQN totals fails both", 55,
     [](TNFe& n) {
         n.Total.ISSQNtot.vPIS = n.Total.ICMSTot.vPIS;
         n.Total.ICMSTot.vPIS = Currency();
     },
     "602\n608\n"},
    {"one item rule on two items", 55,
     [](TNFe& n) {
         n.Det[0].Prod.NCM = "6109";
         AdicionarItem(n, "1002", 1, Currency(10)).Prod.NCM = "61";
         n.Cobr.Fat.vOrig = n.Cobr.Fat.vLiq = n.Total.ICMSTot.vNF;
         n.Cobr.Dup[0].vDup = n.pag[0].vPag = n.Total.ICMSTot.vNF;
     },
     "777 [nItem: 1]\n777 [nItem: 2]\n"},
    {"a valid GTIN without the taxable unit's", 55, [](TNFe& n) { n.Det[0].Prod.cEAN = "7891000315507"; }, "885 [nItem: 1]\n"},
    {"a GTIN with a wrong check digit", 55, [](TNFe& n) { n.Det[0].Prod.cEAN = "7891000315508"; },
     "611 [nItem: 1]\n882 [nItem: 1]\n885 [nItem: 1]\n"},
    {"only the taxable unit's GTIN", 55, [](TNFe& n) { n.Det[0].Prod.cEANTrib = "7891000315507"; }, "886 [nItem: 1]\n"},
    {"an NFC-e 11 minutes old in normal emission fails 704", 65, [](TNFe&) {}, "704\n", 11},
    {"the same NFC-e in offline contingency does not", 65,
     [](TNFe& n) {
         n.Ide.tpEmis = TREVuTipoEmissao::teOffLine;
         n.Ide.xJust = "Sem conexao com a SEFAZ desde as 14h";
         n.Ide.dhCont = n.Ide.dEmi;
     },
     "", 11},
    {"an export to a municipality other than 9999999", 55,
     [](TNFe& n) {
         n.Ide.idDest = TdfeDestinoOperacao::doExterior;
         n.Dest.EnderDest.UF = "EX";
         n.Dest.EnderDest.cMun = 3534401;
         n.Dest.CNPJCPF.clear();
         n.Dest.idEstrangeiro = "A123";
     },
     "509\n"},
    {"an NFC-e to another state with freight", 65,
     [](TNFe& n) {
         n.Ide.idDest = TdfeDestinoOperacao::doInterestadual;
         n.Transp.modFrete = TdfeModalidadeFrete::mfContaEmitente;
     },
     "707\n753\n"},
    {"payments below the total and a wrong change", 65, [](TNFe& n) { n.pag[0].vPag -= Currency(6); },
     "865\n869\n"},
};

void PrintTo(const TCaso& c, std::ostream* os) { *os << c.nome; }

class NFeValidarRegrasCasos : public ::testing::TestWithParam<TCaso> {};

TEST_P(NFeValidarRegrasCasos, GiveTheirCodes)
{
    const TCaso& c = GetParam();
    TNFe n;
    Preparar(n, c.modelo);
    c.estragar(n);
    EXPECT_EQ(Codigos(n, c.minutos), c.codigos) << c.nome;
}

INSTANTIATE_TEST_SUITE_P(Casos, NFeValidarRegrasCasos, ::testing::ValuesIn(kCasos),
                         [](const auto& info) { return "caso" + std::to_string(info.index); });

TEST(TNFeValidarRegras, ErrosStartWithTheHeadingAndTheNumberAndAGoodInvoiceLeavesThemEmpty)
{
    TNFe n;
    Preparar(n, 55);
    TNFeValidarRegras r(n);
    r.CodigoUF = 35;
    r.UF = "SP";
    EXPECT_TRUE(r.Validar(n.Ide.dEmi + kMinuto)) << r.Erros;
    EXPECT_EQ(r.Erros, "");
    n.Total.ICMSTot.vNF += Currency(1);
    EXPECT_FALSE(r.Validar(n.Ide.dEmi + kMinuto));
    EXPECT_EQ(r.Erros, "Erro(s) nas Regras de negócios da NF-e: 1001\n"
                       "610-Rejeição: Total da NF difere do somatório dos Valores compõe o valor Total da NF.\n");
}

}  // namespace

}  // namespace validar_regras_teste
