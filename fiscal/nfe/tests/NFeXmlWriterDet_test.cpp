// The NF-e item writer: the ICMS element of every CST and CSOSN, the other item taxes, the product
// group with its sub-groups and product-specific groups, the tax-reform groups of the item and the
// reform totals. Each case writes the items of a small document under an infNFe element and reads
// the children back; bad values must give the alert lines and never an exception.
#include "fiscal/nfe/xml/NFeXmlWriterDet.h"

#include "fiscal/nfe/tests/NFeWriterFixtures.h"

#include "fiscal/nfe/xml/NFeXmlWriter.h"

#include "fiscal/common/dfe/REVuDFeUtil.h"
#include "platform/rtl/Paths.h"
#include "platform/rtl/SysUtils.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace det_teste {

using nfe_teste::AdicionarItem;

// The alert lines of these tests: identifier, tag, description and message.
constexpr const char* kFormato = "%ID%|%TAG%|%DESCRICAO%|%MSG%";

// A layout-4.00 document of `modelo` from SP with one line (ICMS 00, PIS and COFINS 01).
TNFe Documento(int modelo = 55)
{
    TNFe nfe;
    nfe.infNFe.Versao = 4.00;
    nfe.Ide.modelo = modelo;
    nfe.Ide.cUF = 35;
    nfe.Ide.tpAmb = TREVuTipoAmbiente::taProducao;
    nfe.Ide.dEmi = EncodeDateTime(2025, 5, 31, 14, 5, 9, 0);
    nfe.Emit.CRT = TdfeCRT::crtRegimeNormal;
    AdicionarItem(nfe, "1", 2, Currency(10));
    return nfe;
}

// Writes every line of `nfe` under a bare infNFe element, as the frame does.
class TEscrita {
public:
    explicit TEscrita(TNFe& nfe) : w(nfe)
    {
        w.Opcoes().FormatoAlerta = kFormato;
    }
    TEscrita& Escrever()
    {
        raiz = w.CreateElement({}, "infNFe");
        TNFeXmlDetWriter itens(w);
        for (int i = 0; i < w.NFe().Det.Count(); ++i) itens.GerarDet(raiz, w.NFe().Det[i], i);
        return *this;
    }
    // The element at `caminho` under infNFe.
    xml::TXmlNode No(const std::string& caminho) const { return caminho.empty() ? raiz : raiz.FindPath(caminho); }
    // The names of the children of `caminho`, blank-separated; "<none>" when it is missing.
    std::string Filhos(const std::string& caminho) const
    {
        xml::TXmlNode n = No(caminho);
        if (!n) return "<none>";
        std::string s;
        for (const xml::TXmlNode& c : n.Children()) s += (s.empty() ? "" : " ") + c.Name();
        return s;
    }
    std::string Texto(const std::string& caminho) const
    {
        xml::TXmlNode n = No(caminho);
        return n ? n.Text() : "<none>";
    }
    std::vector<std::string> Alertas() const { return w.ListaDeAlertas.Items(); }

    TNFeXmlWriter w;
    xml::TXmlNode raiz;
};

std::string Linhas(const std::vector<std::string>& v)
{
    std::string s;
    for (const auto& l : v) s += l + "\n";
    return s;
}

// --- ICMS -------------------------------------------------------------------------------------------

struct TCasoICMS {
    const char* nome;
    TdfeCRT crt;
    double versao;
    void (*preparar)(TNFe&, TICMS&);
    const char* elemento;  // the inner element of ICMS
    const char* filhos;    // its children in order
    std::vector<const char*> valores = {};  // "tag=text" of some children
    std::vector<const char*> alertas = {};  // the whole alert list
};

std::ostream& operator<<(std::ostream& os, const TCasoICMS& c) { return os << c.nome; }

class NFeXmlWriterICMS : public ::testing::TestWithParam<TCasoICMS> {};

TEST_P(NFeXmlWriterICMS, ChoosesTheElementAndWritesItsFieldsInOrder)
{
    const TCasoICMS& c = GetParam();
    TNFe nfe = Documento();
    nfe.infNFe.Versao = c.versao;
    nfe.Emit.CRT = c.crt;
    TICMS& icms = nfe.Det[0].Imposto.ICMS;
    icms = TICMS();
    icms.modBC = TdfeDeterminacaoBaseIcms::dbiValorOperacao;
    c.preparar(nfe, icms);
    TEscrita e(nfe);
    ASSERT_NO_THROW(e.Escrever());

    EXPECT_EQ(e.Filhos("det/imposto/ICMS"), c.elemento);
    const std::string caminho = std::string("det/imposto/ICMS/") + c.elemento;
    EXPECT_EQ(e.Filhos(caminho), c.filhos);
    for (const char* v : c.valores) {
        const std::string par = v;
        const auto igual = par.find('=');
        EXPECT_EQ(e.Texto(caminho + "/" + par.substr(0, igual)), par.substr(igual + 1)) << par;
    }
    EXPECT_EQ(Linhas(e.Alertas()), Linhas({c.alertas.begin(), c.alertas.end()}));
}

using R = TdfeCRT;
constexpr R kNormal = R::crtRegimeNormal, kSimples = R::crtSimplesNacional;

// ST fields shared by many rows.
using nfe_teste::ComSubstituicao;

INSTANTIATE_TEST_SUITE_P(
    TodosOsCST, NFeXmlWriterICMS,
    ::testing::Values(
        TCasoICMS{"cst00_com_fcp", kNormal, 4.00,
                  [](TNFe&, TICMS& i) {
                      i.CST = TCSTIcms::cst00;
                      i.vBC = Currency(100);
                      i.pICMS = Currency(18);
                      i.vICMS = Currency(18);
                      i.pFCP = Currency(2);
                      i.vFCP = Currency(2);
                  },
                  "ICMS00", "orig CST modBC vBC pICMS vICMS pFCP vFCP",
                  {"CST=00", "modBC=3", "vBC=100.00", "pICMS=18.0000", "pFCP=2.0000"}},
        TCasoICMS{"cst00_layout310_sem_fcp", kNormal, 3.10,
                  [](TNFe&, TICMS& i) {
                      i.CST = TCSTIcms::cst00;
                      i.pFCP = Currency(2);
                  },
                  "ICMS00", "orig CST modBC vBC pICMS vICMS", {"vBC=0.00", "pICMS=0.0000"}},
        TCasoICMS{"cst00_layout300_taxa_com_duas_casas", kNormal, 3.00,
                  [](TNFe&, TICMS& i) {
                      i.CST = TCSTIcms::cst00;
                      i.pICMS = Currency(18);
                  },
                  "ICMS00", "orig CST modBC vBC pICMS vICMS", {"pICMS=18.00"}},
        TCasoICMS{"cst10_com_fcp_st_e_desoneracao_st", kNormal, 4.00,
                  [](TNFe&, TICMS& i) {
                      i.CST = TCSTIcms::cst10;
                      i.vBC = Currency(100);
                      i.vBCFCP = Currency(100);
                      ComSubstituicao(i);
                      i.vFCPST = Currency(1);
                      i.vICMSSTDeson = Currency(3);
                      i.motDesICMSST = TdfeMotivoDesoneracaoICMS::mdiOutros;
                  },
                  "ICMS10",
                  "orig CST modBC vBC pICMS vICMS vBCFCP pFCP vFCP modBCST pMVAST vBCST pICMSST vICMSST vBCFCPST "
                  "pFCPST vFCPST vICMSSTDeson motDesICMSST",
                  {"pMVAST=40.0000", "vICMSST=7.20", "motDesICMSST=9"}},
        TCasoICMS{"cst10_com_UFST_leva_a_partilha", kNormal, 4.00,
                  [](TNFe&, TICMS& i) {
                      i.CST = TCSTIcms::cst10;
                      i.pRedBC = Currency(10);
                      i.UFST = "PR";
                      ComSubstituicao(i);
                  },
                  "ICMS10",
                  "orig CST modBC vBC pRedBC pICMS vICMS modBCST pMVAST vBCST pICMSST vICMSST pBCOp UFST",
                  {"pRedBC=10.00", "pBCOp=0.0000", "UFST=PR"}},
        TCasoICMS{"part10_com_desoneracao", kNormal, 4.00,
                  [](TNFe&, TICMS& i) {
                      i.CST = TCSTIcms::cstPart10;
                      i.pRedBC = Currency(10);
                      ComSubstituicao(i);
                      i.pBCOp = Currency(50);
                      i.UFST = "PR";
                      i.vICMSDeson = Currency(5);
                      i.indDeduzDeson = TIndicadorEx::tieSim;
                  },
                  "ICMSPart",
                  "orig CST modBC vBC pRedBC pICMS vICMS modBCST pMVAST vBCST pICMSST vICMSST pBCOp UFST vICMSDeson "
                  "motDesICMS indDeduzDeson",
                  {"CST=10", "pRedBC=10.00", "pBCOp=50.0000", "indDeduzDeson=1"}},
        TCasoICMS{"cst20_desoneracao", kNormal, 4.00,
                  [](TNFe&, TICMS& i) {
                      i.CST = TCSTIcms::cst20;
                      i.pRedBC = Currency(10);
                      i.vICMSDeson = Currency(2);
                  },
                  "ICMS20", "orig CST modBC pRedBC vBC pICMS vICMS vICMSDeson motDesICMS", {"pRedBC=10.0000"}},
        TCasoICMS{"part20_desoneracao_so_do_layout_4", kNormal, 3.10,
                  [](TNFe&, TICMS& i) {
                      i.CST = TCSTIcms::cstPart20;
                      i.vICMSDeson = Currency(2);
                  },
                  "ICMSPart", "orig CST modBC pRedBC vBC pICMS vICMS", {"CST=20"}},
        TCasoICMS{"cst30", kNormal, 4.00,
                  [](TNFe&, TICMS& i) {
                      i.CST = TCSTIcms::cst30;
                      ComSubstituicao(i);
                      i.vICMSDeson = Currency(1);
                  },
                  "ICMS30", "orig CST modBCST pMVAST vBCST pICMSST vICMSST vICMSDeson motDesICMS"},
        TCasoICMS{"cst40_sem_desoneracao", kNormal, 4.00, [](TNFe&, TICMS& i) { i.CST = TCSTIcms::cst40; },
                  "ICMS40", "orig CST"},
        TCasoICMS{"cst40_desonerado", kNormal, 4.00,
                  [](TNFe&, TICMS& i) {
                      i.CST = TCSTIcms::cst40;
                      i.vICMSDeson = Currency::FromScaled(125, 1);
                      i.motDesICMS = TdfeMotivoDesoneracaoICMS::mdiSuframa;
                      i.indDeduzDeson = TIndicadorEx::tieNao;
                  },
                  "ICMS40", "orig CST vICMSDeson motDesICMS indDeduzDeson",
                  {"vICMSDeson=12.50", "motDesICMS=7", "indDeduzDeson=0"}},
        TCasoICMS{"cst41_no_grupo_40", kNormal, 4.00, [](TNFe&, TICMS& i) { i.CST = TCSTIcms::cst41; }, "ICMS40",
                  "orig CST", {"CST=41"}},
        TCasoICMS{"cst50_no_grupo_40", kNormal, 4.00, [](TNFe&, TICMS& i) { i.CST = TCSTIcms::cst50; }, "ICMS40",
                  "orig CST", {"CST=50"}},
        TCasoICMS{"cst40_layout300_valor_e_motivo", kNormal, 3.00,
                  [](TNFe&, TICMS& i) {
                      i.CST = TCSTIcms::cst40;
                      i.vICMS = Currency(3);
                  },
                  "ICMS40", "orig CST vICMS motDesICMS"},
        TCasoICMS{"cst51_em_SP_tudo_zero", kNormal, 4.00, [](TNFe&, TICMS& i) { i.CST = TCSTIcms::cst51; }, "ICMS51",
                  "orig CST modBC pRedBC vBC pICMS vICMSOp pDif vICMSDif vICMS", {"pDif=0.0000", "vICMSDif=0.00"}},
        TCasoICMS{"cst51_em_MG_so_o_informado", kNormal, 4.00,
                  [](TNFe& n, TICMS& i) {
                      n.Ide.cUF = 31;
                      i.CST = TCSTIcms::cst51;
                      i.pDif = Currency(100);
                      i.pFCPDif = Currency(1);
                  },
                  "ICMS51", "orig CST modBC pDif pFCPDif vFCPDif", {"pDif=100.0000"}},
        TCasoICMS{"cst51_sem_modalidade", kNormal, 4.00,
                  [](TNFe& n, TICMS& i) {
                      n.Ide.cUF = 31;
                      i.CST = TCSTIcms::cst51;
                      i.modBC = TdfeDeterminacaoBaseIcms::dbiNenhum;
                  },
                  "ICMS51", "orig CST"},
        TCasoICMS{"cst60_tudo_zero", kNormal, 4.00, [](TNFe&, TICMS& i) { i.CST = TCSTIcms::cst60; }, "ICMS60",
                  "orig CST"},
        TCasoICMS{"cst60_retido_e_fcp_retido", kNormal, 4.00,
                  [](TNFe&, TICMS& i) {
                      i.CST = TCSTIcms::cst60;
                      i.vBCSTRet = Currency(50);
                      i.pST = Currency(18);
                      i.vICMSSTRet = Currency(9);
                      i.vFCPSTRet = Currency(1);
                      i.vICMSEfet = Currency(4);
                  },
                  "ICMS60",
                  "orig CST vBCSTRet pST vICMSSTRet vBCFCPSTRet pFCPSTRet vFCPSTRet pRedBCEfet vBCEfet pICMSEfet "
                  "vICMSEfet"},
        TCasoICMS{"cst70", kNormal, 4.00,
                  [](TNFe&, TICMS& i) {
                      i.CST = TCSTIcms::cst70;
                      ComSubstituicao(i);
                      i.vICMSDeson = Currency(1);
                  },
                  "ICMS70",
                  "orig CST modBC pRedBC vBC pICMS vICMS modBCST pMVAST vBCST pICMSST vICMSST vICMSDeson motDesICMS"},
        TCasoICMS{"cst80", kNormal, 4.00, [](TNFe&, TICMS& i) { i.CST = TCSTIcms::cst80; }, "ICMS80", "orig CST"},
        TCasoICMS{"cst81", kNormal, 4.00, [](TNFe&, TICMS& i) { i.CST = TCSTIcms::cst81; }, "ICMS81", "orig CST"},
        TCasoICMS{"cst90_zerado", kNormal, 4.00, [](TNFe&, TICMS& i) { i.CST = TCSTIcms::cst90; }, "ICMS90",
                  "orig CST"},
        TCasoICMS{"cst90_so_st", kNormal, 4.00,
                  [](TNFe&, TICMS& i) {
                      i.CST = TCSTIcms::cst90;
                      ComSubstituicao(i);
                      i.pMVAST = Currency::FromScaled(405, 1);
                  },
                  "ICMS90", "orig CST modBCST pMVAST vBCST pICMSST vICMSST", {"pMVAST=40.50"}},
        TCasoICMS{"cst90_completo", kNormal, 4.00,
                  [](TNFe&, TICMS& i) {
                      i.CST = TCSTIcms::cst90;
                      i.vBC = Currency(100);
                      i.vICMS = Currency(12);
                      i.pDif = Currency(10);
                      i.vFCP = Currency(1);
                      i.vICMSDeson = Currency(1);
                  },
                  "ICMS90",
                  "orig CST modBC vBC pICMS vICMSOp pDif vICMSDif vICMS vFCP vICMSDeson motDesICMS"},
        TCasoICMS{"part90", kNormal, 4.00,
                  [](TNFe&, TICMS& i) {
                      i.CST = TCSTIcms::cstPart90;
                      i.vBC = Currency(100);
                      i.pDif = Currency(10);
                  },
                  "ICMSPart", "orig CST modBC vBC pICMS vICMS pBCOp UFST", {"CST=90", "UFST="},
                  {"N24|UFST|UF para qual é devido o ICMS ST|Nenhum valor informado"}},
        TCasoICMS{"rep41_icmsst", kNormal, 4.00,
                  [](TNFe&, TICMS& i) {
                      i.CST = TCSTIcms::cstRep41;
                      i.vBCSTRet = Currency(10);
                      i.vFCPSTRet = Currency(1);
                  },
                  "ICMSST", "orig CST vBCSTRet vICMSSTRet vFCPSTRet vBCSTDest vICMSSTDest", {"CST=41"}},
        TCasoICMS{"rep60_layout310_no_grupo_60", kNormal, 3.10,
                  [](TNFe&, TICMS& i) { i.CST = TCSTIcms::cstRep60; }, "ICMS60",
                  "orig CST vBCSTRet vICMSSTRet vBCSTDest vICMSSTDest"},
        TCasoICMS{"rep60_layout4_icmsst", kNormal, 4.00,
                  [](TNFe&, TICMS& i) {
                      i.CST = TCSTIcms::cstRep60;
                      i.pICMSEfet = Currency(18);
                  },
                  "ICMSST", "orig CST vBCSTRet vICMSSTRet vBCSTDest vICMSSTDest pRedBCEfet vBCEfet pICMSEfet vICMSEfet",
                  {"CST=60"}},
        TCasoICMS{"cst02_monofasico", kNormal, 4.00,
                  [](TNFe&, TICMS& i) {
                      i.CST = TCSTIcms::cst02;
                      i.qBCMono = Currency(100);
                      i.adRemICMS = Currency::FromScaled(14, 1);
                  },
                  "ICMS02", "orig CST qBCMono adRemICMS vICMSMono", {"adRemICMS=1.4000", "vICMSMono=0.00"}},
        TCasoICMS{"cst15_com_reducao", kNormal, 4.00,
                  [](TNFe&, TICMS& i) {
                      i.CST = TCSTIcms::cst15;
                      i.qBCMono = Currency(10);
                      i.motRedAdRem = TmotRedAdRem::motOutros;
                  },
                  "ICMS15",
                  "orig CST qBCMono adRemICMS vICMSMono qBCMonoReten adRemICMSReten vICMSMonoReten pRedAdRem "
                  "motRedAdRem"},
        TCasoICMS{"cst15_sem_quantidade", kNormal, 4.00, [](TNFe&, TICMS& i) { i.CST = TCSTIcms::cst15; }, "ICMS15",
                  "orig CST qBCMono adRemICMS vICMSMono qBCMonoReten adRemICMSReten vICMSMonoReten"},
        TCasoICMS{"cst53_diferimento_100", kNormal, 4.00,
                  [](TNFe&, TICMS& i) {
                      i.CST = TCSTIcms::cst53;
                      i.pDif = Currency(100);
                      i.vICMSMono = Currency(5);
                  },
                  "ICMS53", "orig CST qBCMono pDif vICMSMono", {"pDif=100.00", "qBCMono=0.0000"}},
        TCasoICMS{"cst53_diferimento_parcial", kNormal, 4.00,
                  [](TNFe&, TICMS& i) {
                      i.CST = TCSTIcms::cst53;
                      i.pDif = Currency::FromScaled(333333, 4);
                  },
                  "ICMS53", "orig CST qBCMono pDif", {"pDif=33.3333"}},
        TCasoICMS{"cst61_mesmo_no_simples", kSimples, 4.00,
                  [](TNFe&, TICMS& i) {
                      i.CST = TCSTIcms::cst61;
                      i.CSOSN = TCSOSNIcms::csosn102;
                  },
                  "ICMS61", "orig CST qBCMonoRet adRemICMSRet vICMSMonoRet"},
        TCasoICMS{"cst45_sem_grupo_proprio", kNormal, 4.00, [](TNFe&, TICMS& i) { i.CST = TCSTIcms::cst45; }, "ICMS",
                  "orig CST"},
        TCasoICMS{"excesso_de_receita_usa_o_CST", R::crtSimplesExcessoReceita, 4.00,
                  [](TNFe&, TICMS& i) {
                      i.CST = TCSTIcms::cst41;
                      i.CSOSN = TCSOSNIcms::csosn101;
                  },
                  "ICMS40", "orig CST"},
        // Simples Nacional: the CSOSN decides and the CST is ignored.
        TCasoICMS{"sn101", kSimples, 4.00,
                  [](TNFe&, TICMS& i) {
                      i.CST = TCSTIcms::cst00;
                      i.CSOSN = TCSOSNIcms::csosn101;
                      i.pCredSN = Currency(2);
                  },
                  "ICMSSN101", "orig CSOSN pCredSN vCredICMSSN", {"CSOSN=101", "pCredSN=2.0000", "vCredICMSSN=0.00"}},
        TCasoICMS{"sn102_origem_omitida", kSimples, 4.00,
                  [](TNFe&, TICMS& i) {
                      i.CST = TCSTIcms::cst00;
                      i.CSOSN = TCSOSNIcms::csosn102;
                  },
                  "ICMSSN102", "orig CSOSN", {"orig=0", "CSOSN=102"}},
        TCasoICMS{"sn103", kSimples, 4.00, [](TNFe&, TICMS& i) { i.CSOSN = TCSOSNIcms::csosn103; }, "ICMSSN102",
                  "orig CSOSN", {"CSOSN=103"}},
        TCasoICMS{"sn300_mei", R::crtMEI, 4.00, [](TNFe&, TICMS& i) { i.CSOSN = TCSOSNIcms::csosn300; }, "ICMSSN102",
                  "orig CSOSN", {"CSOSN=300"}},
        TCasoICMS{"sn400", kSimples, 4.00, [](TNFe&, TICMS& i) { i.CSOSN = TCSOSNIcms::csosn400; }, "ICMSSN102",
                  "orig CSOSN", {"CSOSN=400"}},
        TCasoICMS{"sn201", kSimples, 4.00,
                  [](TNFe&, TICMS& i) {
                      i.CSOSN = TCSOSNIcms::csosn201;
                      ComSubstituicao(i);
                      i.pFCPST = Currency(2);
                  },
                  "ICMSSN201",
                  "orig CSOSN modBCST pMVAST vBCST pICMSST vICMSST vBCFCPST pFCPST vFCPST pCredSN vCredICMSSN"},
        TCasoICMS{"sn202", kSimples, 4.00,
                  [](TNFe&, TICMS& i) {
                      i.CSOSN = TCSOSNIcms::csosn202;
                      ComSubstituicao(i);
                  },
                  "ICMSSN202", "orig CSOSN modBCST pMVAST vBCST pICMSST vICMSST"},
        TCasoICMS{"sn203", kSimples, 4.00, [](TNFe&, TICMS& i) { i.CSOSN = TCSOSNIcms::csosn203; }, "ICMSSN202",
                  "orig CSOSN modBCST vBCST pICMSST vICMSST", {"CSOSN=203"}},
        TCasoICMS{"sn500_retido", kSimples, 4.00,
                  [](TNFe&, TICMS& i) {
                      i.CSOSN = TCSOSNIcms::csosn500;
                      i.vICMSSTRet = Currency(3);
                  },
                  "ICMSSN500", "orig CSOSN vBCSTRet pST vICMSSTRet"},
        TCasoICMS{"sn500_nada_retido", kSimples, 4.00, [](TNFe&, TICMS& i) { i.CSOSN = TCSOSNIcms::csosn500; },
                  "ICMSSN500", "orig CSOSN"},
        TCasoICMS{"sn900_completo", kSimples, 4.00,
                  [](TNFe&, TICMS& i) {
                      i.CSOSN = TCSOSNIcms::csosn900;
                      i.vBC = Currency(100);
                      i.pRedBC = Currency(5);
                      ComSubstituicao(i);
                      i.pCredSN = Currency(1);
                  },
                  "ICMSSN900",
                  "orig CSOSN modBC vBC pRedBC pICMS vICMS modBCST pMVAST vBCST pICMSST vICMSST pCredSN vCredICMSSN"},
        TCasoICMS{"sn900_vazio", kSimples, 4.00, [](TNFe&, TICMS& i) { i.CSOSN = TCSOSNIcms::csosn900; },
                  "ICMSSN900", "orig CSOSN"},
        TCasoICMS{"sn_sem_csosn", kSimples, 4.00, [](TNFe&, TICMS&) {}, "ICMSSN", "orig CSOSN", {"CSOSN="},
                  {"N12a|CSOSN|Código de Situação da Operação – Simples Nacional|Nenhum valor informado"}}),
    [](const ::testing::TestParamInfo<TCasoICMS>& info) { return std::string(info.param.nome); });

TEST(NFeXmlWriterICMSForcado, TagsOfRejections938And906FollowTheEnvironment)
{
    struct TLinha {
        TForcarGeracaoTag opcao;
        TREVuTipoAmbiente ambiente;
        bool escreve;
    };
    using F = TForcarGeracaoTag;
    using A = TREVuTipoAmbiente;
    const TLinha linhas[] = {
        {F::fgtNunca, A::taHomologacao, false},        {F::fgtSempre, A::taProducao, true},
        {F::fgtSomenteHomologacao, A::taHomologacao, true}, {F::fgtSomenteHomologacao, A::taProducao, false},
        {F::fgtSomenteProducao, A::taProducao, true},  {F::fgtSomenteProducao, A::taHomologacao, false},
    };
    for (const TLinha& l : linhas) {
        SCOPED_TRACE(static_cast<int>(l.opcao) * 10 + static_cast<int>(l.ambiente));
        TNFe nfe = Documento();
        nfe.Ide.tpAmb = l.ambiente;
        nfe.Ide.indFinal = TdfeConsumidorFinal::cfConsumidorFinal;
        nfe.Det[0].Imposto.ICMS = TICMS();
        nfe.Det[0].Imposto.ICMS.CST = TCSTIcms::cst60;
        TEscrita e(nfe);
        e.w.NFeOpcoes().ForcarGerarTagRejeicao938 = l.opcao;
        e.w.NFeOpcoes().ForcarGerarTagRejeicao906 = l.opcao;
        e.Escrever();
        EXPECT_EQ(e.Filhos("det/imposto/ICMS/ICMS60"),
                  l.escreve ? "orig CST vBCSTRet pST vICMSSubstituto vICMSSTRet pRedBCEfet vBCEfet pICMSEfet vICMSEfet"
                            : "orig CST");
    }
    // 906 only for a final consumer.
    TNFe nfe = Documento();
    nfe.Det[0].Imposto.ICMS = TICMS();
    nfe.Det[0].Imposto.ICMS.CST = TCSTIcms::cst60;
    TEscrita e(nfe);
    e.w.NFeOpcoes().ForcarGerarTagRejeicao906 = TForcarGeracaoTag::fgtSempre;
    e.Escrever();
    EXPECT_EQ(e.Filhos("det/imposto/ICMS/ICMS60"), "orig CST");
}

TEST(NFeXmlWriterISSQN, ServiceListCodeIsCheckedOnlyWithTheOption)
{
    struct TLinha {
        double versao;
        const char* lista;
        bool validar;
        bool alerta;
    };
    const TLinha linhas[] = {
        {4.00, "14.01", true, false}, {4.00, "99.99", true, true}, {4.00, "99.99", false, false},
        {4.00, "1401", true, true},  // the dotted form is read: "14" and "1" make 141, no item
        {3.00, "1401", true, false}, {3.00, "14.01", true, true},
    };
    for (const TLinha& l : linhas) {
        SCOPED_TRACE(std::to_string(l.versao) + " " + l.lista);
        TNFe nfe = Documento();
        nfe.infNFe.Versao = l.versao;
        TISSQN& s = nfe.Det[0].Imposto.ISSQN;
        s.cListServ = l.lista;
        s.cSitTrib = TdfeISSQNcSitTrib::ISSQNcSitTribNORMAL;
        s.cMunFG = 3550308;
        TEscrita e(nfe);
        e.w.NFeOpcoes().ValidarListaServicos = l.validar;
        e.Escrever();
        EXPECT_EQ(e.Texto("det/imposto/ISSQN/cListServ"), l.lista);
        const std::string alertas = Linhas(e.Alertas());
        EXPECT_EQ(alertas.find("U06|cListServ|Lista Prestação de Serviços|Conteúdo inválido") != std::string::npos,
                  l.alerta)
            << alertas;
    }
}

// --- Item scenarios: other taxes, product groups and reform groups ---------------------------------

struct TCasoItem {
    const char* nome;
    void (*preparar)(TNFe&, TDetCollectionItem&);
    const char* caminho;  // under infNFe
    const char* filhos;   // children of caminho, "<none>" when it must be missing
    std::vector<const char*> valores = {};  // "path=text" under infNFe
    std::vector<const char*> alertas = {};  // the whole alert list, in order
};

std::ostream& operator<<(std::ostream& os, const TCasoItem& c) { return os << c.nome; }

class NFeXmlWriterItem : public ::testing::TestWithParam<TCasoItem> {};

TEST_P(NFeXmlWriterItem, WritesTheGroupsAndAlertsAsTheRulesSay)
{
    const TCasoItem& c = GetParam();
    TNFe nfe = Documento();
    c.preparar(nfe, nfe.Det[0]);
    TEscrita e(nfe);
    ASSERT_NO_THROW(e.Escrever());
    EXPECT_EQ(e.Filhos(c.caminho), c.filhos);
    for (const char* v : c.valores) {
        const std::string par = v;
        const auto igual = par.find('=');
        EXPECT_EQ(e.Texto(par.substr(0, igual)), par.substr(igual + 1)) << par;
    }
    std::vector<std::string> esperados(c.alertas.begin(), c.alertas.end());
    EXPECT_EQ(Linhas(e.Alertas()), Linhas(esperados));
}

void Nfce(TNFe& n) { n.Ide.modelo = 65; }
void ZerarPISCOFINS(TDetCollectionItem& d)
{
    d.Imposto.PIS = TPIS();
    d.Imposto.COFINS = TCOFINS();
}

INSTANTIATE_TEST_SUITE_P(
    OutrosImpostos, NFeXmlWriterItem,
    ::testing::Values(
        TCasoItem{"imposto_de_um_produto", [](TNFe&, TDetCollectionItem& d) { d.Imposto.vTotTrib = Currency(3); },
                  "det/imposto", "vTotTrib ICMS PIS COFINS", {"det/imposto/vTotTrib=3.00"}},
        TCasoItem{"nota_de_credito_so_reforma",
                  [](TNFe& n, TDetCollectionItem& d) {
                      n.Ide.finNFe = TdfeFinalidadeNFe::fnCredito;
                      d.Imposto.IBSCBS.CST = TCSTIBSCBS::cst410;
                      d.Imposto.IBSCBS.cClassTrib = "410001";
                  },
                  "det/imposto", "IBSCBS"},
        TCasoItem{"nota_de_credito_de_retorno_volta_aos_classicos",
                  [](TNFe& n, TDetCollectionItem&) {
                      n.Ide.finNFe = TdfeFinalidadeNFe::fnCredito;
                      n.Ide.tpNFCredito = TtpNFCredito::tcRetorno;
                  },
                  "det/imposto", "ICMS PIS COFINS"},
        TCasoItem{"recebimento_de_pagamento_governamental",
                  [](TNFe& n, TDetCollectionItem&) { n.Ide.gCompraGov.tpOperGov = TtpOperGov::togRecebimentoPag; },
                  "det/imposto", ""},
        TCasoItem{"servico_layout4_ipi_e_issqn",
                  [](TNFe&, TDetCollectionItem& d) {
                      d.Imposto.ISSQN.cListServ = "14.01";
                      d.Imposto.ISSQN.cMunFG = 3550308;
                      d.Imposto.ISSQN.vBC = Currency(10);
                      d.Imposto.IPI.cEnq = "999";
                      d.Imposto.IPI.CST = TdfeCstIpi::ipi53;
                  },
                  "det/imposto", "IPI ISSQN PIS COFINS",
                  {"det/imposto/ISSQN/cListServ=14.01", "det/imposto/IPI/IPINT/CST=53"}},
        TCasoItem{"servico_layout3_so_com_lista_e_mercadoria",
                  [](TNFe& n, TDetCollectionItem& d) {
                      n.infNFe.Versao = 3.00;
                      d.Imposto.ISSQN.cListServ = "1401";
                      d.Prod.CFOP = "3102";
                  },
                  "det/imposto", "ICMS II PIS COFINS"},
        TCasoItem{"issqn_completo_e_lista_checada",
                  [](TNFe&, TDetCollectionItem& d) {
                      TISSQN& s = d.Imposto.ISSQN;
                      s.cListServ = "99.99";
                      s.cMunFG = 1234567;
                      s.vAliq = Currency(5);
                      s.vDeducao = Currency(1);
                      s.cMun = 3550308;
                      s.indISS = TdfeindISS::iiIsencao;
                      s.indIncentivo = TindIncentivo::iiNao;
                  },
                  "det/imposto/ISSQN",
                  "vBC vAliq vISSQN cMunFG cListServ vDeducao indISS cMun indIncentivo",
                  {"det/imposto/ISSQN/vAliq=5.0000", "det/imposto/ISSQN/indISS=3", "det/imposto/ISSQN/indIncentivo=2"},
                  {"U05|cMunFG|Código do Município FG|Conteúdo inválido"}},
        TCasoItem{"ipi_nao_tributado_sem_opcao",
                  [](TNFe&, TDetCollectionItem& d) { d.Imposto.IPI.CST = TdfeCstIpi::ipi52; }, "det/imposto",
                  "ICMS IPI PIS COFINS", {"det/imposto/IPI/cEnq=999", "det/imposto/IPI/IPINT/CST=52"}},
        TCasoItem{"ipi_tributado_conflito_por_quantidade",
                  [](TNFe&, TDetCollectionItem& d) {
                      TIPI& i = d.Imposto.IPI;
                      i.CST = TdfeCstIpi::ipi50;
                      i.vBC = Currency(100);
                      i.pIPI = Currency(10);
                      i.qUnid = Currency(5);
                      i.vIPI = Currency(2);
                  },
                  "det/imposto/IPI/IPITrib", "CST qUnid vUnid vIPI",
                  {"det/imposto/IPI/cEnq=999", "det/imposto/IPI/IPITrib/qUnid=5.0000"},
                  {"O07|IPITrib|IPI Tributável|As TAG <vBC> e <pIPI> não podem ser informadas em conjunto com as TAG "
                   "<qUnid> e <vUnid>"}},
        TCasoItem{"ipi_por_aliquota_com_selo",
                  [](TNFe&, TDetCollectionItem& d) {
                      TIPI& i = d.Imposto.IPI;
                      i.cEnq = "001";
                      i.cSelo = "SELO1";
                      i.qSelo = 3;
                      i.vBC = Currency(100);
                      i.pIPI = Currency(5);
                      i.vIPI = Currency(5);
                  },
                  "det/imposto/IPI", "cSelo qSelo cEnq IPITrib",
                  {"det/imposto/IPI/IPITrib/pIPI=5.0000", "det/imposto/IPI/qSelo=3"}},
        TCasoItem{"ipi_nunca_na_nfce",
                  [](TNFe& n, TDetCollectionItem& d) {
                      Nfce(n);
                      d.Imposto.IPI.cEnq = "999";
                      d.Imposto.IPI.vIPI = Currency(1);
                  },
                  "det/imposto", "ICMS PIS COFINS"},
        TCasoItem{"ii_de_importacao_zerado",
                  [](TNFe&, TDetCollectionItem& d) { d.Prod.CFOP = "3.102"; }, "det/imposto/II",
                  "vBC vDespAdu vII vIOF", {"det/imposto/II/vIOF=0.00", "det/prod/CFOP=3102"}},
        TCasoItem{"pis_nt_na_nfce_zerado",
                  [](TNFe& n, TDetCollectionItem& d) {
                      Nfce(n);
                      ZerarPISCOFINS(d);
                      d.Imposto.PIS.CST = TCSTPis::pis07;
                      d.Imposto.COFINS.CST = TCSTCofins::cof01;
                  },
                  "det/imposto", "ICMS PIS", {"det/imposto/PIS/PISNT/CST=07"}},
        TCasoItem{"pis_e_cofins_zerados_na_nfe",
                  [](TNFe&, TDetCollectionItem& d) { ZerarPISCOFINS(d); }, "det/imposto/COFINS/COFINSAliq",
                  "CST vBC pCOFINS vCOFINS", {"det/imposto/PIS/PISAliq/vPIS=0.00"}},
        TCasoItem{"pis_e_cofins_por_quantidade",
                  [](TNFe&, TDetCollectionItem& d) {
                      d.Imposto.PIS = TPIS();
                      d.Imposto.PIS.CST = TCSTPis::pis03;
                      d.Imposto.PIS.qBCProd = Currency(10);
                      d.Imposto.COFINS = TCOFINS();
                      d.Imposto.COFINS.CST = TCSTCofins::cof03;
                      d.Imposto.COFINS.vAliqProd = Currency::FromScaled(12345, 4);
                  },
                  "det/imposto/COFINS/COFINSQtde", "CST qBCProd vAliqProd vCOFINS",
                  {"det/imposto/PIS/PISQtde/qBCProd=10.0000", "det/imposto/COFINS/COFINSQtde/vAliqProd=1.2345"}},
        TCasoItem{"outras_operacoes_em_conflito",
                  [](TNFe&, TDetCollectionItem& d) {
                      d.Imposto.PIS.CST = TCSTPis::pis99;
                      d.Imposto.PIS.qBCProd = Currency(1);
                      d.Imposto.COFINS.CST = TCSTCofins::cof49;
                      d.Imposto.COFINS.vAliqProd = Currency(1);
                  },
                  "det/imposto/COFINS/COFINSOutr", "CST qBCProd vAliqProd vCOFINS",
                  {"det/imposto/PIS/PISOutr/CST=99"},
                  {"Q05|PISOutr|Grupo PIS outras operações|As TAG <vBC> e <pPIS> não podem ser informadas em conjunto "
                   "com as TAG <qBCProd> e <vAliqProd>",
                   "S05|COFINSOutr|Grupo PIS outras operações|As TAG <vBC> e <pCOFINS> não podem ser informadas em "
                   "conjunto com as TAG <qBCProd> e <vAliqProd>"}},
        TCasoItem{"pisst_conflito_fica_a_quantidade",
                  [](TNFe&, TDetCollectionItem& d) {
                      TPISST& s = d.Imposto.PISST;
                      s.vBc = Currency(10);
                      s.pPis = Currency(1);
                      s.qBCProd = Currency(2);
                      s.vAliqProd = Currency(3);
                      s.vPIS = Currency(6);
                      s.indSomaPISST = TIndSomaPISST::ispPISSTCompoe;
                  },
                  "det/imposto/PISST", "qBCProd vAliqProd vPIS indSomaPISST", {"det/imposto/PISST/indSomaPISST=1"},
                  {"R01|PISST|Grupo PIS outras operações|As TAG <vBC> e <pPIS> não podem ser informadas em conjunto "
                   "com as TAG <qBCProd> e <vAliqProd>"}},
        TCasoItem{"pisst_so_com_valor_nao_sai",
                  [](TNFe&, TDetCollectionItem& d) { d.Imposto.PISST.vPIS = Currency(6); }, "det/imposto",
                  "ICMS PIS COFINS"},
        TCasoItem{"cofinsst_por_aliquota",
                  [](TNFe&, TDetCollectionItem& d) {
                      d.Imposto.COFINSST.vBC = Currency(10);
                      d.Imposto.COFINSST.pCOFINS = Currency(3);
                      d.Imposto.COFINSST.vCOFINS = Currency::FromScaled(3, 1);
                      d.Imposto.COFINSST.indSomaCOFINSST = TIndSomaCOFINSST::iscCOFINSSTNaoCompoe;
                  },
                  "det/imposto/COFINSST", "vBC pCOFINS vCOFINS indSomaCOFINSST",
                  {"det/imposto/COFINSST/vCOFINS=0.30", "det/imposto/COFINSST/indSomaCOFINSST=0"}},
        TCasoItem{"partilha_do_destino",
                  [](TNFe&, TDetCollectionItem& d) {
                      TICMSUFDest& u = d.Imposto.ICMSUFDest;
                      u.vBCUFDest = Currency(100);
                      u.pICMSUFDest = Currency(18);
                      u.pICMSInter = Currency(12);
                      u.pICMSInterPart = Currency(100);
                      u.vICMSUFDest = Currency(6);
                  },
                  "det/imposto/ICMSUFDest",
                  "vBCUFDest vBCFCPUFDest pFCPUFDest pICMSUFDest pICMSInter pICMSInterPart vFCPUFDest vICMSUFDest "
                  "vICMSUFRemet",
                  {"det/imposto/ICMSUFDest/pICMSInter=12.00", "det/imposto/ICMSUFDest/pICMSInterPart=100.0000"}},
        TCasoItem{"devolucao_so_com_percentual",
                  [](TNFe&, TDetCollectionItem& d) {
                      d.pDevol = Currency(50);
                      d.vIPIDevol = Currency(4);
                  },
                  "det", "prod imposto impostoDevol",
                  {"det/impostoDevol/pDevol=50.00", "det/impostoDevol/IPI/vIPIDevol=4.00"}},
        TCasoItem{"sem_percentual_sem_devolucao",
                  [](TNFe&, TDetCollectionItem& d) { d.vIPIDevol = Currency(4); }, "det", "prod imposto"}),
    [](const ::testing::TestParamInfo<TCasoItem>& info) { return std::string(info.param.nome); });

INSTANTIATE_TEST_SUITE_P(
    Produto, NFeXmlWriterItem,
    ::testing::Values(
        TCasoItem{"produto_basico", [](TNFe&, TDetCollectionItem&) {}, "det/prod",
                  "cProd cEAN xProd NCM CFOP uCom qCom vUnCom vProd cEANTrib uTrib qTrib vUnTrib indTot",
                  {"det/prod/vUnCom=10.0000000000", "det/prod/qCom=2.0000", "det/prod/indTot=1"}},
        TCasoItem{"sem_gtin_depois_de_dezembro_2018",
                  [](TNFe& n, TDetCollectionItem& d) {
                      n.Ide.dEmi = EncodeDateTime(2018, 12, 1, 10, 0, 0, 0);
                      d.Prod.cEAN = " ";
                      d.Prod.cEANTrib = "";
                  },
                  "det/prod/cEAN", "", {"det/prod/cEAN=SEM GTIN", "det/prod/cEANTrib=SEM GTIN"}},
        TCasoItem{"gtin_vazio_ate_dezembro_2018",
                  [](TNFe& n, TDetCollectionItem& d) {
                      n.Ide.dEmi = EncodeDate(2018, 12, 1);
                      d.Prod.cEAN = "";
                  },
                  "det/prod/cEAN", "", {"det/prod/cEAN="}},
        TCasoItem{"gtin_invalido",
                  [](TNFe&, TDetCollectionItem& d) { d.Prod.cEANTrib = "7891234567890"; }, "det/prod/cEANTrib", "",
                  {"det/prod/cEANTrib=7891234567890"},
                  {"I12|cEANTrib|Código de Barra do Item Tributação|Código GTIN inválido."}},
        TCasoItem{"cest_com_pontos_e_escala",
                  [](TNFe&, TDetCollectionItem& d) {
                      d.Prod.CEST = "28.038.00";
                      d.Prod.indEscala = TdfeIndEscala::ieNaoRelevante;
                      d.Prod.CNPJFab = nfe_teste::kCNPJEmitente;
                      d.Prod.cBenef = "SP123456";
                      TCredPresumidoCollectionItem& c = d.Prod.CredPresumido.New();
                      c.cCredPresumido = "SP000001";
                      c.pCredPresumido = 1.5;
                      c.vCredPresumido = 0.3;
                  },
                  "det/prod",
                  "cProd cEAN xProd NCM CEST indEscala CNPJFab cBenef gCred CFOP uCom qCom vUnCom vProd cEANTrib uTrib "
                  "qTrib vUnTrib indTot",
                  {"det/prod/CEST=2803800", "det/prod/indEscala=N", "det/prod/gCred/pCredPresumido=1.5000"}},
        TCasoItem{"escala_sem_cest_fica_de_fora",
                  [](TNFe&, TDetCollectionItem& d) {
                      d.Prod.CEST = "..";
                      d.Prod.indEscala = TdfeIndEscala::ieRelevante;
                      d.Prod.CNPJFab = nfe_teste::kCNPJEmitente;
                  },
                  "det/prod",
                  "cProd cEAN xProd NCM CFOP uCom qCom vUnCom vProd cEANTrib uTrib qTrib vUnTrib indTot"},
        TCasoItem{"cest_no_layout_310_e_unitario_com_dez_casas",
                  [](TNFe& n, TDetCollectionItem& d) {
                      n.infNFe.Versao = 3.10;
                      d.Prod.CEST = "2803800";
                      d.Prod.vUnCom = 1.0 / 3.0;
                  },
                  "det/prod",
                  "cProd cEAN xProd NCM CEST CFOP uCom qCom vUnCom vProd cEANTrib uTrib qTrib vUnTrib indTot",
                  {"det/prod/vUnCom=0.3333333333"}},
        TCasoItem{"bem_movel_usado_e_valores_opcionais",
                  [](TNFe&, TDetCollectionItem& d) {
                      d.Prod.indBemMovelUsado = TIndicadorEx::tieSim;
                      d.Prod.tpCredPresIBSZFM = TTpCredPresIBSZFM::tcpBensCapital;
                      d.Prod.vDesc = Currency(1);
                      d.Prod.xPed = "P1";
                      d.Prod.nItemPed = "it-12";
                      d.infAdProd = "Garantia de 90 dias";
                      d.vItem = Currency(19);
                  },
                  "det/prod",
                  "cProd cEAN xProd NCM tpCredPresIBSZFM CFOP uCom qCom vUnCom vProd cEANTrib uTrib qTrib vUnTrib vDesc "
                  "indTot indBemMovelUsado xPed nItemPed",
                  {"det/prod/nItemPed=12", "det/prod/indBemMovelUsado=1", "det/infAdProd=Garantia de 90 dias",
                   "det/vItem=19.00"}},
        TCasoItem{"nves_e_um_invalido",
                  [](TNFe&, TDetCollectionItem& d) {
                      for (const char* c : {"AA0001", "AB1234", "123456"}) d.Prod.NVE.New().NVE = c;
                  },
                  "det/prod",
                  "cProd cEAN xProd NCM NVE NVE NVE CFOP uCom qCom vUnCom vProd cEANTrib uTrib qTrib vUnTrib indTot",
                  {},
                  {"I05a|NVE|Nomenclatura de Valor Aduaneiro e Estatística|Conteúdo inválido"}},
        TCasoItem{"di_maritima_com_adicao",
                  [](TNFe&, TDetCollectionItem& d) {
                      TDICollectionItem& di = d.Prod.DI.New();
                      di.nDi = "DI-1";
                      di.dDi = EncodeDate(2025, 5, 2);
                      di.xLocDesemb = "Santos";
                      di.UFDesemb = "SP";
                      di.dDesemb = EncodeDate(2025, 5, 3);
                      di.tpIntermedio = TdfeTipoIntermedio::tiContaOrdem;
                      di.CNPJ = nfe_teste::kCNPJDestinatario;
                      di.UFTerceiro = "XX";
                      di.cExportador = "EXP1";
                      TAdiCollectionItem& a = di.adi.New();
                      a.nAdicao = 1;
                      a.nSeqAdi = 2;
                      a.cFabricante = "FAB";
                  },
                  "det/prod/DI",
                  "nDI dDI xLocDesemb UFDesemb dDesemb tpViaTransp vAFRMM tpIntermedio CNPJ UFTerceiro cExportador adi",
                  {"det/prod/DI/vAFRMM=0.00", "det/prod/DI/tpViaTransp=1", "det/prod/DI/dDI=2025-05-02",
                   "det/prod/DI/adi/nSeqAdic=2"},
                  {"I23e|UFTerceiro|Sigla da UF|Conteúdo inválido"}},
        TCasoItem{"di_aerea_sem_afrmm",
                  [](TNFe&, TDetCollectionItem& d) {
                      TDICollectionItem& di = d.Prod.DI.New();
                      di.nDi = "DI-2";
                      di.dDi = EncodeDate(2025, 5, 2);
                      di.xLocDesemb = "Guarulhos";
                      di.UFDesemb = "SP";
                      di.dDesemb = EncodeDate(2025, 5, 3);
                      di.tpViaTransp = TdfeTipoViaTransp::tvAerea;
                      di.cExportador = "EXP2";
                  },
                  "det/prod/DI", "nDI dDI xLocDesemb UFDesemb dDesemb tpViaTransp tpIntermedio cExportador"},
        TCasoItem{"exportacao_indireta_sem_chave",
                  [](TNFe&, TDetCollectionItem& d) {
                      TdetExportCollectionItem& e = d.Prod.detExport.New();
                      e.nRE = "000000000000";
                      e.qExport = Currency(1);
                      d.Prod.detExport.New().nDraw = "  ";
                  },
                  "det/prod/detExport", "exportInd",
                  {"det/prod/detExport/exportInd/chNFe=", "det/prod/detExport/exportInd/qExport=1.0000"},
                  {"I54|chNFe|Chave de acesso das NF-e referenciadas|Conteúdo inválido",
                   "I54|chNFe|Chave de acesso das NF-e referenciadas|Nenhum valor informado",
                   "I54|chNFe|Chave de acesso das NF-e referenciadas|Conteúdo inválido"}},
        TCasoItem{"drawback_e_registro_invalidos",
                  [](TNFe&, TDetCollectionItem& d) {
                      TdetExportCollectionItem& e = d.Prod.detExport.New();
                      e.nDraw = "123";
                      e.nRE = "123";
                      e.chNFe = GerarChaveAcesso(35, nfe_teste::kCNPJDestinatario, 1, EncodeDate(2025, 4, 1), 7, 1,
                                                 11223344, 55);
                  },
                  "det/prod/detExport", "nDraw exportInd", {"det/prod/detExport/exportInd/nRE=123"},
                  {"I51|nDraw|Número do Drawback|Tamanho menor que o mínimo permitido [123]",
                   "I51|nDraw|Número do Drawback|Conteúdo inválido",
                   "I53|nRE|Número do Registro de Exportação|Tamanho menor que o mínimo permitido [123]",
                   "I53|nRE|Número do Registro de Exportação|Conteúdo inválido"}},
        TCasoItem{"rastro_e_observacoes",
                  [](TNFe&, TDetCollectionItem& d) {
                      TRastroCollectionItem& r = d.Prod.rastro.New();
                      r.nLote = "L1";
                      r.qLote = Currency(5);
                      r.dFab = EncodeDate(2025, 1, 1);
                      r.dVal = EncodeDate(2026, 1, 1);
                      d.obsCont.xCampo = "campo com vinte e cinco!!";
                      d.obsCont.xTexto = "texto";
                      d.obsFisco.xCampo = " ";
                      d.obsFisco.xTexto = "fisco";
                  },
                  "det/obsItem", "obsCont obsFisco",
                  {"det/prod/rastro/qLote=5.000", "det/prod/rastro/dVal=2026-01-01",
                   "det/obsItem/obsCont/xTexto=texto"},
                  {"VA03|xCampo|Identificação do Campo|Tamanho maior que o máximo permitido",
                   "VA06|xCampo|Identificação do Campo|Nenhum valor informado"}},
        TCasoItem{"recopi_invalido",
                  [](TNFe&, TDetCollectionItem& d) { d.Prod.nRECOPI = "12345678901234567890"; }, "det/prod/nRECOPI", "",
                  {"det/prod/nRECOPI=12345678901234567890"}, {"L109|nRECOPI|Número do RECOPI|Conteúdo inválido"}}),
    [](const ::testing::TestParamInfo<TCasoItem>& info) { return std::string(info.param.nome); });

INSTANTIATE_TEST_SUITE_P(
    Especificos, NFeXmlWriterItem,
    ::testing::Values(
        TCasoItem{"veiculo_sem_chassi_nao_sai",
                  [](TNFe&, TDetCollectionItem& d) {
                      d.Prod.veicProd.chassi = "  ";
                      d.Prod.veicProd.xCor = "AZUL";
                  },
                  "det/prod/veicProd", "<none>"},
        TCasoItem{"veiculo_novo",
                  [](TNFe&, TDetCollectionItem& d) {
                      TveicProd& v = d.Prod.veicProd;
                      v.chassi = "9BWZZZ377VT004251";
                      v.cCor = "1";
                      v.xCor = "AZUL";
                      v.pot = "100";
                      v.Cilin = "1600";
                      v.tpComb = "16";
                      v.CMT = "000001500";
                      v.anoMod = 2025;
                      v.anoFab = 2024;
                      v.tpVeic = 6;
                      v.espVeic = 1;
                      v.VIN = "R";
                      v.lota = 5;
                  },
                  "det/prod/veicProd",
                  "tpOp chassi cCor xCor pot cilin pesoL pesoB nSerie tpComb nMotor CMT dist anoMod anoFab tpPint tpVeic "
                  "espVeic VIN condVeic cMod cCorDENATRAN lota tpRest",
                  {"det/prod/veicProd/tpOp=1", "det/prod/veicProd/condVeic=1", "det/prod/veicProd/lota=5",
                   "det/prod/veicProd/tpRest=0"}},
        TCasoItem{"veiculo_layout_110",
                  [](TNFe& n, TDetCollectionItem& d) {
                      n.infNFe.Versao = 1.10;
                      TveicProd& v = d.Prod.veicProd;
                      v.chassi = "9BWZZZ377VT004251";
                      v.cCor = "1";
                      v.xCor = "AZUL";
                      v.pot = "100";
                      v.Cilin = "1600";
                      v.tpComb = "16";
                      v.CMT = "000001500";
                  },
                  "det/prod/veicProd",
                  "tpOp chassi cCor xCor pot CM3 pesoL pesoB nSerie tpComb nMotor CMKG dist anoMod anoFab tpPint tpVeic "
                  "espVeic VIN condVeic cMod"},
        TCasoItem{"dois_medicamentos_no_layout_4",
                  [](TNFe&, TDetCollectionItem& d) {
                      for (int i = 0; i < 2; ++i) {
                          TMedCollectionItem& m = d.Prod.med.New();
                          m.cProdANVISA = "1234567890123";
                          m.vPMC = Currency(30);
                      }
                      d.Prod.med[1].xMotivoIsencao = "Isento";
                  },
                  "det/prod", "cProd cEAN xProd NCM CFOP uCom qCom vUnCom vProd cEANTrib uTrib qTrib vUnTrib indTot med med",
                  {"det/prod/med/vPMC=30.00"},
                  {"K01|med|Numero do item|Número de ocorrências maior que o máximo permitido - Máximo 1"}},
        TCasoItem{"medicamento_do_layout_310",
                  [](TNFe& n, TDetCollectionItem& d) {
                      n.infNFe.Versao = 3.10;
                      TMedCollectionItem& m = d.Prod.med.New();
                      m.nLote = "L1";
                      m.dFab = EncodeDate(2025, 1, 1);
                      m.dVal = EncodeDate(2026, 1, 1);
                  },
                  "det/prod/med", "nLote qLote dFab dVal vPMC"},
        TCasoItem{"arma",
                  [](TNFe&, TDetCollectionItem& d) {
                      TArmaCollectionItem& a = d.Prod.arma.New();
                      a.tpArma = TdfeTipoArma::taUsoRestrito;
                      a.nSerie = "S1";
                      a.nCano = "C1";
                      a.descr = "Pistola";
                  },
                  "det/prod/arma", "tpArma nSerie nCano descr", {"det/prod/arma/tpArma=1"}},
        TCasoItem{"combustivel_glp_com_encerrante",
                  [](TNFe&, TDetCollectionItem& d) {
                      TComb& c = d.Prod.comb;
                      c.cProdANP = 210203001;
                      c.descANP = "GLP";
                      c.pGLP = Currency(100);
                      c.CODIF = " ";
                      c.UFcons = "SP";
                      c.encerrante.nBico = 3;
                      c.encerrante.nTanque = 1;
                      c.encerrante.vEncFin = Currency(10);
                  },
                  "det/prod/comb", "cProdANP descANP pGLP pGNn pGNi UFCons encerrante",
                  {"det/prod/comb/pGLP=100.00", "det/prod/comb/pGNn=0.0000", "det/prod/comb/encerrante/nBico=3",
                   "det/prod/comb/encerrante/vEncFin=10.000",
                   "det/prod/comb/encerrante/nBomba=<none>", "det/prod/comb/CODIF=<none>"}},
        TCasoItem{"combustivel_com_cide_e_origens_demais",
                  [](TNFe&, TDetCollectionItem& d) {
                      TComb& c = d.Prod.comb;
                      c.cProdANP = 320102001;
                      c.descANP = "GASOLINA";
                      c.CODIF = "123";
                      c.qTemp = Currency(5);
                      c.UFcons = "XX";
                      c.CIDE.vCIDE = Currency(1);
                      c.pBio = Currency(12);
                      for (int i = 0; i < 31; ++i) c.origComb.New().cUFOrig = 35;
                  },
                  "det/prod/comb/CIDE", "qBCProd vAliqProd vCIDE",
                  {"det/prod/comb/CODIF=123", "det/prod/comb/qTemp=5.0000", "det/prod/comb/origComb/cUFOrig=35",
                   "det/prod/comb/pBio=12.0000", "det/prod/comb/encerrante=<none>"},
                  {"L120|UFcons|Sigla da UF de consumo|Conteúdo inválido",
                   "LA18|origComb||Número de ocorrências maior que o máximo permitido - Máximo 30"}},
        TCasoItem{"combustivel_layout_110_cauda_antiga",
                  [](TNFe& n, TDetCollectionItem& d) {
                      n.infNFe.Versao = 1.10;
                      TComb& c = d.Prod.comb;
                      c.cProdANP = 320102001;
                      c.ICMS.vICMS = Currency(2);
                      c.ICMSCons.UFcons = "SP";
                  },
                  "det/prod/comb", "cProdANP ICMSComb ICMSCons"}),
    [](const ::testing::TestParamInfo<TCasoItem>& info) { return std::string(info.param.nome); });

// --- Tax reform ----------------------------------------------------------------------------------------

void Ibscbs(TDetCollectionItem& d, TCSTIBSCBS cst)
{
    TIBSCBS& t = d.Imposto.IBSCBS;
    t.CST = cst;
    t.cClassTrib = "000001";
    t.gIBSCBS.vBC = 100;
    t.gIBSCBS.gIBSUF.pIBSUF = 0.1;
    t.gIBSCBS.gIBSUF.vIBSUF = 0.1;
    t.gIBSCBS.gCBS.pCBS = 0.9;
    t.gIBSCBS.gCBS.vCBS = 0.9;
    t.gIBSCBS.vIBS = 0.1;
}

INSTANTIATE_TEST_SUITE_P(
    Reforma, NFeXmlWriterItem,
    ::testing::Values(
        TCasoItem{"sem_classificacao_nao_sai",
                  [](TNFe&, TDetCollectionItem& d) {
                      Ibscbs(d, TCSTIBSCBS::cst000);
                      d.Imposto.IBSCBS.cClassTrib = "";
                  },
                  "det/imposto", "ICMS PIS COFINS"},
        TCasoItem{"cst000_completo",
                  [](TNFe&, TDetCollectionItem& d) {
                      Ibscbs(d, TCSTIBSCBS::cst000);
                      d.Imposto.IBSCBS.indDoacao = TIndicadorEx::tieSim;
                      d.Imposto.IBSCBS.gIBSCBS.gIBSUF.gDif.pDif = 50;
                      d.Imposto.IBSCBS.gIBSCBS.gCBS.gRed.pRedAliq = 60;
                      d.Imposto.IBSCBS.gIBSCBS.gIBSMun.gDevTrib.vDevTrib = 1;
                      d.Imposto.IBSCBS.gIBSCBS.gTribRegular.CSTReg = TCSTIBSCBS::cst200;
                      d.Imposto.IBSCBS.gIBSCBS.gTribRegular.cClassTribReg = "200001";
                  },
                  "det/imposto/IBSCBS/gIBSCBS", "vBC gIBSUF gIBSMun vIBS gCBS gTribRegular",
                  {"det/imposto/IBSCBS/CST=000", "det/imposto/IBSCBS/indDoacao=1",
                   "det/imposto/IBSCBS/gIBSCBS/gIBSUF/pIBSUF=0.1000", "det/imposto/IBSCBS/gIBSCBS/gIBSUF/gDif/vDif=0.00",
                   "det/imposto/IBSCBS/gIBSCBS/gIBSMun/gDevTrib/vDevTrib=1.00",
                   "det/imposto/IBSCBS/gIBSCBS/gCBS/gRed/pAliqEfet=0.0000",
                   "det/imposto/IBSCBS/gIBSCBS/gTribRegular/vTribRegCBS=0.00"}},
        TCasoItem{"compra_governamental_reduz_tudo",
                  [](TNFe& n, TDetCollectionItem& d) {
                      n.Ide.gCompraGov.tpEnteGov = TtpEnteGov::tcgUniao;
                      n.Ide.gCompraGov.tpOperGov = TtpOperGov::togFornecimento;
                      Ibscbs(d, TCSTIBSCBS::cst200);
                  },
                  "det/imposto/IBSCBS/gIBSCBS/gIBSMun", "pIBSMun gRed vIBSMun",
                  {"det/imposto/IBSCBS/gIBSCBS/gTribCompraGov/pAliqCBS=0.0000",
                   "det/imposto/IBSCBS/gIBSCBS/gIBSUF/gRed/pRedAliq=0.0000",
                   "det/imposto/IBSCBS/gIBSCBS/gCBS/gRed/pAliqEfet=0.0000"}},
        TCasoItem{"cst550_na_nfce_sem_grupo",
                  [](TNFe& n, TDetCollectionItem& d) {
                      Nfce(n);
                      Ibscbs(d, TCSTIBSCBS::cst550);
                  },
                  "det/imposto/IBSCBS", "CST cClassTrib"},
        TCasoItem{"cst550_na_nfe_com_grupo", [](TNFe&, TDetCollectionItem& d) { Ibscbs(d, TCSTIBSCBS::cst550); },
                  "det/imposto/IBSCBS", "CST cClassTrib gIBSCBS"},
        TCasoItem{"cst410_com_estorno_e_credito_presumido",
                  [](TNFe&, TDetCollectionItem& d) {
                      Ibscbs(d, TCSTIBSCBS::cst410);
                      TIBSCBS& t = d.Imposto.IBSCBS;
                      t.gEstornoCred.vIBSEstCred = 123456.78;
                      t.gCredPresOper.cCredPres = TcCredPres::cp01;
                      t.gCredPresOper.gIBSCredPres.pCredPres = 1;
                      t.gCredPresOper.gIBSCredPres.vCredPres = 2;
                      t.gCredPresOper.gIBSCredPres.vCredPresCondSus = 3;
                      t.gCredPresOper.gCBSCredPres.vCredPres = 2;
                      t.gCredPresIBSZFM.tpCredPresIBSZFM = TTpCredPresIBSZFM::tcpBensCapital;
                  },
                  "det/imposto/IBSCBS", "CST cClassTrib gEstornoCred gCredPresOper",
                  {"det/imposto/IBSCBS/gEstornoCred/vIBSEstCred=123456.78",
                   "det/imposto/IBSCBS/gCredPresOper/cCredPres=01",
                   "det/imposto/IBSCBS/gCredPresOper/gIBSCredPres/vCredPresCondSus=3.00",
                   "det/imposto/IBSCBS/gCredPresOper/gIBSCredPres/vCredPres=<none>",
                   "det/imposto/IBSCBS/gCredPresOper/gCBSCredPres=<none>"}},
        TCasoItem{"perda_em_estoque_estorno_zerado",
                  [](TNFe& n, TDetCollectionItem& d) {
                      n.Ide.tpNFDebito = TtpNFDebito::tdPerdaEmEstoque;
                      Ibscbs(d, TCSTIBSCBS::cst011);
                      d.Imposto.IBSCBS.gCredPresIBSZFM.tpCredPresIBSZFM = TTpCredPresIBSZFM::tcpBensConsumoFinal;
                      d.Imposto.IBSCBS.gCredPresIBSZFM.competApur = EncodeDate(2026, 3, 15);
                  },
                  "det/imposto/IBSCBS", "CST cClassTrib gEstornoCred gCredPresIBSZFM",
                  {"det/imposto/IBSCBS/gEstornoCred/vCBSEstCred=0.00",
                   "det/imposto/IBSCBS/gCredPresIBSZFM/competApur=2026-03",
                   "det/imposto/IBSCBS/gCredPresIBSZFM/tpCredPresIBSZFM=1"}},
        TCasoItem{"monofasico",
                  [](TNFe&, TDetCollectionItem& d) {
                      Ibscbs(d, TCSTIBSCBS::cst620);
                      TgIBSCBSMono& m = d.Imposto.IBSCBS.gIBSCBSMono;
                      m.gMonoPadrao.qBCMono = 10;
                      m.gMonoPadrao.adRemIBS = 0.5;
                      m.gMonoRet.vCBSMonoRet = 1;
                      m.gMonoDif.pDifIBS = 10;
                      m.vTotIBSMonoItem = 5;
                  },
                  "det/imposto/IBSCBS/gIBSCBSMono", "gMonoPadrao gMonoRet gMonoDif vTotIBSMonoItem vTotCBSMonoItem",
                  {"det/imposto/IBSCBS/gIBSCBSMono/gMonoPadrao/qBCMono=10.0000",
                   "det/imposto/IBSCBS/gIBSCBSMono/gMonoRet/qBCMonoRet=<none>",
                   "det/imposto/IBSCBS/gIBSCBSMono/vTotIBSMonoItem=5.00"}},
        TCasoItem{"transferencia_de_credito", [](TNFe&, TDetCollectionItem& d) { Ibscbs(d, TCSTIBSCBS::cst800); },
                  "det/imposto/IBSCBS/gTransfCred", "vIBS vCBS"},
        TCasoItem{"ajuste_de_competencia_sem_data",
                  [](TNFe&, TDetCollectionItem& d) {
                      Ibscbs(d, TCSTIBSCBS::cst811);
                      d.Imposto.IBSCBS.gAjusteCompet.vIBS = 1;
                  },
                  "det/imposto/IBSCBS/gAjusteCompet", "competApur vIBS vCBS", {},
                  {"UB112|competApur||Nenhum valor informado"}},
        TCasoItem{"documento_referenciado_invalido",
                  [](TNFe&, TDetCollectionItem& d) {
                      d.DFeReferenciado.chaveAcesso = std::string(44, '1');
                      d.DFeReferenciado.nItem = 2;
                      d.vItem = Currency(20);
                  },
                  "det", "prod imposto vItem DFeReferenciado", {"det/DFeReferenciado/nItem=2"},
                  {"VB02|chaveAcesso|Chave de acesso do DF-e referenciado|Conteúdo inválido"}}),
    [](const ::testing::TestParamInfo<TCasoItem>& info) { return std::string(info.param.nome); });

// --- Frame of the items -------------------------------------------------------------------------------

TEST(NFeXmlWriterDet, AttributeIsTheModelNumberAndHomologationRenamesTheFirstNFCeItem)
{
    for (int modelo : {55, 65}) {
        SCOPED_TRACE(modelo);
        TNFe nfe = Documento(modelo);
        nfe.Ide.tpAmb = TREVuTipoAmbiente::taHomologacao;
        AdicionarItem(nfe, "2", 1, Currency(5));
        nfe.Det[0].Prod.nItem = 1;
        nfe.Det[1].Prod.nItem = 7;
        TEscrita e(nfe);
        e.Escrever();
        const auto dets = e.raiz.Children("det");
        ASSERT_EQ(dets.size(), 2u);
        EXPECT_EQ(dets[0].Attribute("nItem"), "1");
        EXPECT_EQ(dets[1].Attribute("nItem"), "7");
        const std::string homolog = "NOTA FISCAL EMITIDA EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL";
        EXPECT_EQ(dets[0].FindPath("prod/xProd").Text(), modelo == 65 ? homolog : "Produto 1");
        EXPECT_EQ(nfe.Det[0].Prod.xProd, modelo == 65 ? homolog : "Produto 1");  // the model changes too
        EXPECT_EQ(dets[1].FindPath("prod/xProd").Text(), "Produto 2");
    }
}

TEST(NFeXmlWriterDet, WritingRulesChangeTheModel)
{
    TNFe nfe = Documento();
    nfe.Det[0].Prod.cEAN = "";
    nfe.Det[0].Imposto.IPI.CST = TdfeCstIpi::ipi99;
    nfe.Det[0].Imposto.IPI.vIPI = Currency(1);
    TEscrita(nfe).Escrever();
    EXPECT_EQ(nfe.Det[0].Prod.cEAN, "SEM GTIN");
    EXPECT_EQ(nfe.Det[0].Imposto.IPI.cEnq, "999");

    // A line from outside the document is written the same way but left as it was.
    TDetCollectionItem fora = nfe.Det[0];
    fora.Prod.cEAN = "";
    TEscrita e(nfe);
    xml::TXmlNode raiz = e.w.CreateElement({}, "infNFe");
    TNFeXmlDetWriter(e.w).GerarDet(raiz, fora, 0);
    EXPECT_EQ(raiz.FindPath("det/prod/cEAN").Text(), "SEM GTIN");
    EXPECT_EQ(fora.Prod.cEAN, "");
}

TEST(NFeXmlWriterDet, CountAlertsKeepEveryEntry)
{
    TNFe nfe = Documento();
    TDICollectionItem& di = nfe.Det[0].Prod.DI.New();
    for (int i = 0; i < 1000; ++i) di.adi.New().nSeqAdi = i % 999 + 1;
    for (int i = 1; i < 991; ++i) AdicionarItem(nfe, std::to_string(i), 1, Currency(1));
    TEscrita e(nfe);
    e.Escrever();
    EXPECT_EQ(e.raiz.Children("det").size(), 991u);
    EXPECT_EQ(e.No("det/prod/DI").Children("adi").size(), 1000u);
    const std::string alertas = Linhas(e.Alertas());
    EXPECT_NE(alertas.find("I25|adi|Numero do item|Número de ocorrências maior que o máximo permitido - Máximo 999\n"),
              std::string::npos)
        << alertas;
    EXPECT_NE(alertas.find("H02|nItem|Numero do item|Número de ocorrências maior que o máximo permitido - Máximo 990\n"),
              std::string::npos)
        << alertas;
}

TEST(NFeXmlWriterDet, ListsAboveTheirMaximumAreWrittenWholeWithOneAlert)
{
    struct TLinha {
        const char* lista;
        double versao;
        int maximo;
        void (*encher)(TDetCollectionItem&, int);
        const char* caminho;  // parent of the entries
        const char* alerta;
    };
    const TLinha linhas[] = {
        {"NVE", 4.00, 8, [](TDetCollectionItem& d, int n) { while (n--) d.Prod.NVE.New().NVE = "AA0001"; }, "det/prod",
         "I05a|NVE|Numero do item|"},
        {"gCred", 4.00, 4,
         [](TDetCollectionItem& d, int n) {
             while (n--) {
                 auto& c = d.Prod.CredPresumido.New();
                 c.cCredPresumido = "SP000001";
                 c.pCredPresumido = 1;
                 c.vCredPresumido = 1;
             }
         },
         "det/prod", "I05g|gCred|Quantidade de Documento Fiscal|"},
        {"DI", 4.00, 100,
         [](TDetCollectionItem& d, int n) {
             while (n--) {
                 auto& di = d.Prod.DI.New();
                 di.nDi = "1";
                 di.dDi = di.dDesemb = EncodeDate(2025, 1, 1);
                 di.xLocDesemb = "Santos";
                 di.UFDesemb = "SP";
                 di.cExportador = "E";
             }
         },
         "det/prod", "I18|DI|Numero do item|"},
        {"detExport", 4.00, 500, [](TDetCollectionItem& d, int n) { while (n--) d.Prod.detExport.New(); }, "det/prod",
         "I50|detExport|Numero do item|"},
        {"rastro", 4.00, 500,
         [](TDetCollectionItem& d, int n) {
             while (n--) {
                 auto& r = d.Prod.rastro.New();
                 r.nLote = "L";
                 r.dFab = r.dVal = EncodeDate(2025, 1, 1);
             }
         },
         "det/prod", "I80|rastro|Numero do item|"},
        {"med", 3.10, 500,
         [](TDetCollectionItem& d, int n) {
             while (n--) {
                 auto& m = d.Prod.med.New();
                 m.nLote = "L";
                 m.dFab = m.dVal = EncodeDate(2025, 1, 1);
             }
         },
         "det/prod", "K01|med|Numero do item|"},
        {"arma", 4.00, 500,
         [](TDetCollectionItem& d, int n) {
             while (n--) {
                 auto& a = d.Prod.arma.New();
                 a.nSerie = a.nCano = a.descr = "X";
             }
         },
         "det/prod", "L01|arma|Numero do item|"},
    };
    for (const TLinha& l : linhas) {
        SCOPED_TRACE(l.lista);
        for (int n : {l.maximo, l.maximo + 1}) {
            TNFe nfe = Documento();
            nfe.infNFe.Versao = l.versao;
            l.encher(nfe.Det[0], n);
            TEscrita e(nfe);
            e.Escrever();
            EXPECT_EQ(e.No(l.caminho).Children(l.lista).size(), static_cast<std::size_t>(n));
            const std::string esperado = n > l.maximo ? std::string(l.alerta) +
                                                            "Número de ocorrências maior que o máximo permitido - "
                                                            "Máximo " +
                                                            std::to_string(l.maximo) + "\n"
                                                      : "";
            EXPECT_EQ(Linhas(e.Alertas()), esperado) << n;
        }
    }
}

TEST(NFeXmlWriterDet, SomenteValidarRecordsAlertsAndBuildsNothing)
{
    TNFe nfe = Documento();
    nfe.Det[0].Prod.cProd = "";
    nfe.Det[0].Prod.comb.cProdANP = 320102001;
    nfe.Det[0].Prod.comb.UFcons = "ZZ";
    TEscrita e(nfe);
    e.w.Opcoes().SomenteValidar = true;
    ASSERT_NO_THROW(e.Escrever());
    EXPECT_EQ(e.Filhos(""), "");
    EXPECT_EQ(Linhas(e.Alertas()),
              "I02|cProd|Código do produto ou serviço|Nenhum valor informado\n"
              "LA03|descANP|Descrição do produto conforme ANP|Nenhum valor informado\n"
              "L120|UFcons|Sigla da UF de consumo|Conteúdo inválido\n");
}

// --- Reform totals ------------------------------------------------------------------------------------

TEST(NFeXmlWriterReformaTot, TotalsOnlyWhenAnItemWroteItsGroupAndByTheirOwnConditions)
{
    TNFe nfe = Documento();
    TIBSCBSTot& t = nfe.Total.IBSCBSTot;
    t.vBCIBSCBS = 100;
    t.gIBS.gIBSUFTot.vIBSUF = 5;  // does not count for gIBS
    t.gCBS.vCBS = 0.9;
    t.gMono.vCBSMonoRet = 1;
    t.gEstornoCred.vCBSEstCred = 2;

    {  // no item with IBSCBS: nothing
        TEscrita e(nfe);
        e.Escrever();
        xml::TXmlNode total = e.w.CreateElement(e.raiz, "total");
        TNFeXmlDetWriter(e.w).GerarTotaisReforma(total);
        EXPECT_EQ(e.Filhos("total"), "");
    }
    Ibscbs(nfe.Det[0], TCSTIBSCBS::cst000);
    TEscrita e(nfe);
    e.Escrever();
    xml::TXmlNode total = e.w.CreateElement(e.raiz, "total");
    TNFeXmlDetWriter(e.w).GerarTotaisReforma(total);
    EXPECT_EQ(e.Filhos("total/IBSCBSTot"), "vBCIBSCBS gCBS gMono gEstornoCred");
    EXPECT_EQ(e.Texto("total/IBSCBSTot/gCBS/vCBS"), "0.90");
    EXPECT_EQ(e.Texto("total/IBSCBSTot/gMono/vIBSMono"), "0.00");

    nfe.Total.IBSCBSTot.gIBS.gIBSMunTot.vDif = 1;
    TEscrita e2(nfe);
    e2.Escrever();
    xml::TXmlNode total2 = e2.w.CreateElement(e2.raiz, "total");
    TNFeXmlDetWriter(e2.w).GerarTotaisReforma(total2);
    EXPECT_EQ(e2.Filhos("total/IBSCBSTot/gIBS"), "gIBSUF gIBSMun vIBS vCredPres vCredPresCondSus");
    EXPECT_EQ(e2.Texto("total/IBSCBSTot/gIBS/gIBSUF/vIBSUF"), "5.00");
}

// --- Whole documents against the schema ----------------------------------------------------------------

struct TCasoDocumento {
    const char* nome;
    void (*preencher)(TNFe&);
};

std::ostream& operator<<(std::ostream& os, const TCasoDocumento& c) { return os << c.nome; }

class NFeXmlWriterDetDocumento : public ::testing::TestWithParam<TCasoDocumento> {};

TEST_P(NFeXmlWriterDetDocumento, ItemsOfEveryKindPassTheSchemaWithoutAlerts)
{
    const TCasoDocumento& c = GetParam();
    TNFe nfe;
    c.preencher(nfe);
    TNFeXmlWriter w(nfe);
    ASSERT_NO_THROW(w.GerarXml());
    const std::string xml = w.Document().Xml();

    const std::string chave = OnlyNumber(nfe.infNFe.ID);
    EXPECT_TRUE(ValidarChave(chave)) << chave;
    EXPECT_EQ(chave, w.ChaveNFe());
    EXPECT_EQ(chave.substr(20, 2), std::to_string(nfe.Ide.modelo));

    const std::string saida = std::string(QUELVAR_TEST_OUTPUT) + "/NFeXmlWriterDet/";
    ForceDirectories(saida);
    w.Document().SaveToFile(saida + c.nome + ".xml");

    EXPECT_EQ(Linhas(nfe_teste::ErrosDeSchema(xml)), "") << xml;
    EXPECT_EQ(Linhas(w.ListaDeAlertas.Items()), "");
    EXPECT_EQ(w.Document().Root().FindChild("infNFe").Children("det").size(),
              static_cast<std::size_t>(nfe.Det.Count()));
}

INSTANTIATE_TEST_SUITE_P(
    Documentos, NFeXmlWriterDetDocumento,
    ::testing::Values(
        TCasoDocumento{"nfe55_todos_os_cst",
                       [](TNFe& n) {
                           nfe_teste::PreencherNFe55(n);
                           nfe_teste::AdicionarItensICMSRegimeNormal(n);
                       }},
        TCasoDocumento{"nfce65_todos_os_csosn",
                       [](TNFe& n) {
                           nfe_teste::PreencherNFCe65(n);
                           nfe_teste::AdicionarItensICMSSimples(n);
                       }},
        TCasoDocumento{"nfe55_grupos_especiais",
                       [](TNFe& n) {
                           nfe_teste::PreencherNFe55(n);
                           nfe_teste::AdicionarItensEspeciais(n);
                       }}),
    [](const ::testing::TestParamInfo<TCasoDocumento>& info) { return std::string(info.param.nome); });

}  // namespace det_teste
