#include "fiscal/mdfe/model/REVuMDFeClasses.h"

#include "platform/rtl/Exception.h"

#include <gtest/gtest.h>

#include <iterator>
#include <memory>
#include <string>

namespace mdfe_classes_teste {

namespace {

using namespace mdfe;

TEST(MDFeClasses, AFreshManifestCarriesItsDefaultsAndEmptyLists)
{
    const auto doc = std::make_unique<TMDFe>();
    const TMDFe& m = *doc;
    EXPECT_EQ(m.Ide.indCanalVerde, TIndicador::tiNao);
    EXPECT_EQ(m.Ide.indCarregaPosterior, TIndicador::tiNao);
    EXPECT_EQ(m.Ide.modal, TModalMDFe::moRodoviario);
    EXPECT_EQ(m.Ide.tpAmb, TREVuTipoAmbiente::taProducao);
    EXPECT_EQ(m.Ide.tpEmit, TTpEmitenteMDFe::teTransportadora);
    EXPECT_EQ(m.Ide.tpTransp, TTransportadorMDFe::ttNenhum);
    EXPECT_EQ(m.Ide.tpEmis, TREVuTipoEmissao::teNormal);
    EXPECT_EQ(m.Ide.dhEmi.Value(), 0);
    EXPECT_EQ(m.infMDFe.versao, 0);
    EXPECT_EQ(m.infMDFe.Id, "");
    // The "none" codes write nothing.
    EXPECT_EQ(TcategCombVeicToStr(m.rodo.valePed.categCombVeic), "");
    EXPECT_EQ(TcategCombVeicToStr(m.rodo.infANTT.valePed.categCombVeic), "");
    EXPECT_EQ(m.rodo.veicTracao.tpRod, TTipoRodado::trNaoAplicavel);
    EXPECT_EQ(m.aquav.tpNav, TTipoNavegacao::tnInterior);
    EXPECT_EQ(m.prodPred.tpCarga, TCarga::tcGranelSolido);
    EXPECT_EQ(m.tot.cUnid, TUnidMed::uM3);
    EXPECT_EQ(m.tot.vCarga.Raw(), 0);
    EXPECT_TRUE(m.procMDFe.XML_DFe.empty() && m.procMDFe.nProt.empty() && m.procMDFe.cStat == 0);
    EXPECT_TRUE(m.signature.URI.empty());

    const int contagens[] = {
        m.Ide.infMunCarrega.Count(), m.Ide.infPercurso.Count(), m.rodo.infANTT.infCIOT.Count(),
        m.rodo.infANTT.infContratante.Count(), m.rodo.infANTT.valePed.disp.Count(), m.rodo.infANTT.infPag.Count(),
        m.rodo.veicTracao.condutor.Count(), m.rodo.veicReboque.Count(), m.rodo.valePed.disp.Count(),
        m.rodo.lacRodo.Count(), m.aquav.infTermCarreg.Count(), m.aquav.infTermDescarreg.Count(),
        m.aquav.infEmbComb.Count(), m.aquav.infUnidCargaVazia.Count(), m.aquav.infUnidTranspVazia.Count(),
        m.ferrov.vag.Count(), m.infDoc.infMunDescarga.Count(), m.seg.Count(), m.lacres.Count(), m.autXML.Count()};
    for (std::size_t i = 0; i < std::size(contagens); ++i) EXPECT_EQ(contagens[i], 0) << "list " << i;
}

// The processed manifest is built in the MDF-e's own wrapper and namespace.
TEST(MDFeClasses, TheProtocolBuildsAnMdfeProc)
{
    TMDFe m;
    m.procMDFe.XML_DFe = "<MDFe xmlns=\"http://www.portalfiscal.inf.br/mdfe\"><infMDFe Id=\"MDFe1\"/></MDFe>";
    m.procMDFe.XML_prot = "<protMDFe versao=\"3.00\"><infProt/></protMDFe>";
    EXPECT_EQ(m.procMDFe.GerarXML(),
              "<mdfeProc xmlns=\"http://www.portalfiscal.inf.br/mdfe\" versao=\"3.00\">"
              "<MDFe xmlns=\"http://www.portalfiscal.inf.br/mdfe\"><infMDFe Id=\"MDFe1\"/></MDFe>"
              "<protMDFe versao=\"3.00\"><infProt/></protMDFe></mdfeProc>");
}

TEST(MDFeClasses, NewItemsStartAtTheirDefaults)
{
    TMDFe m;
    const auto& pag = m.rodo.infANTT.infPag.Add();
    EXPECT_EQ(pag.indAltoDesemp, TIndicador::tiNao);
    EXPECT_EQ(pag.indAntecipaAdiant, TIndicador::tiNao);
    EXPECT_EQ(pag.indPag, TIndPag::ipVista);
    EXPECT_EQ(pag.tpAntecip, TtpAntecip::taNenhum);
    EXPECT_EQ(pag.Comp.Count(), 0);
    EXPECT_EQ(pag.infPrazo.Count(), 0);
    EXPECT_EQ(pag.vContrato.Raw(), 0);

    auto& cte = m.infDoc.infMunDescarga.Add().infCTe.Add();
    EXPECT_EQ(cte.indPrestacaoParcial, TIndicadorEx::tieNenhum);
    EXPECT_EQ(cte.infEntregaParcial.qtdTotal, 0);
    EXPECT_EQ(cte.infEntregaParcial.qtdParcial, 0);
    EXPECT_EQ(cte.infNFePrestParcial.Count(), 0);
    // Each CT-e has its own partial-delivery group.
    auto& outro = m.infDoc.infMunDescarga.Items(0).infCTe.New();
    outro.infEntregaParcial.qtdParcial = 5;
    EXPECT_EQ(m.infDoc.infMunDescarga.Items(0).infCTe.Items(0).infEntregaParcial.qtdParcial, 0);

    EXPECT_EQ(m.rodo.infANTT.valePed.disp.Add().tpValePed, TtpValePed::tvpNenhum);
    EXPECT_EQ(m.seg.Add().respSeg, TRspSegMDFe::rsEmitente);
    EXPECT_EQ(m.aquav.infUnidCargaVazia.Add().tpUnidCargaVazia, TUnidCarga::ucContainer);
    EXPECT_EQ(m.aquav.infUnidTranspVazia.Add().tpUnidTranspVazia, TUnidTransp::utRodoTracao);
    EXPECT_EQ(m.rodo.veicReboque.Add().prop.tpProp, TtpProp::tpTACAgregado);
}

TEST(MDFeClasses, AddAndNewBothAppendDistinctItems)
{
    TMDFe m;
    auto& a = m.Ide.infMunCarrega.Add();
    auto& b = m.Ide.infMunCarrega.New();
    a.xMunCarrega = "CAMPINAS";
    b.xMunCarrega = "SANTOS";
    EXPECT_EQ(m.Ide.infMunCarrega.Count(), 2);
    EXPECT_NE(&a, &b);
    EXPECT_EQ(m.Ide.infMunCarrega.Items(0).xMunCarrega, "CAMPINAS");
    EXPECT_EQ(m.Ide.infMunCarrega.Items(1).xMunCarrega, "SANTOS");
}

// Reading or replacing outside 0 .. Count - 1 raises the list's range error and leaves the list as it
// was.
TEST(MDFeClasses, AnIndexOutOfRangeRaisesAndChangesNothing)
{
    TMDFe m;
    m.seg.Add().xSeg = "PRIMEIRA";
    m.seg.Add().xSeg = "SEGUNDA";
    for (int indice : {-1, 2, 3}) {
        SCOPED_TRACE(indice);
        EXPECT_THROW(m.seg.Items(indice), EListError);
        EXPECT_THROW(m.seg[indice], EListError);
        auto novo = std::make_unique<TSegCollectionItem>();
        novo->xSeg = "INTRUSA";
        EXPECT_THROW(m.seg.SetItem(indice, std::move(novo)), EListError);
        ASSERT_EQ(m.seg.Count(), 2);
        EXPECT_EQ(m.seg.Items(0).xSeg, "PRIMEIRA");
        EXPECT_EQ(m.seg.Items(1).xSeg, "SEGUNDA");
    }
    EXPECT_THROW(TlacresCollection().Items(0), EListError);

    // Replacing in range: the list owns the new item and drops the old one.
    auto nova = std::make_unique<TSegCollectionItem>();
    nova->xSeg = "TERCEIRA";
    nova->aver.Add().nAver = "A1";
    m.seg.SetItem(1, std::move(nova));
    EXPECT_EQ(m.seg.Count(), 2);
    EXPECT_EQ(m.seg.Items(1).xSeg, "TERCEIRA");
    EXPECT_EQ(m.seg.Items(1).aver.Items(0).nAver, "A1");
}

// The four seal lists are four lists: of the manifest, of the road modal, of a transport unit and of
// a cargo unit. So are the two toll-voucher groups.
TEST(MDFeClasses, SealListsAndTollVouchersAreIndependent)
{
    struct Lista {
        const char* Nome;
        TlacresCollection& (*De)(TMDFe&);
    };
    const Lista listas[] = {
        {"lacres", [](TMDFe& m) -> TlacresCollection& { return m.lacres; }},
        {"lacRodo", [](TMDFe& m) -> TlacresCollection& { return m.rodo.lacRodo; }},
        {"lacUnidTransp",
         [](TMDFe& m) -> TlacresCollection& {
             return m.infDoc.infMunDescarga.Items(0).infCTe.Items(0).infUnidTransp.Items(0).lacUnidTransp;
         }},
        {"lacUnidCarga",
         [](TMDFe& m) -> TlacresCollection& {
             return m.infDoc.infMunDescarga.Items(0).infCTe.Items(0).infUnidTransp.Items(0).infUnidCarga.Items(0)
                 .lacUnidCarga;
         }},
    };
    for (const auto& alvo : listas) {
        SCOPED_TRACE(alvo.Nome);
        TMDFe m;
        m.infDoc.infMunDescarga.Add().infCTe.Add().infUnidTransp.Add().infUnidCarga.Add();
        alvo.De(m).Add().nLacre = "L1";
        for (const auto& outra : listas) {
            const int esperado = &outra == &alvo ? 1 : 0;
            EXPECT_EQ(outra.De(m).Count(), esperado) << outra.Nome;
        }
        EXPECT_EQ(alvo.De(m).Items(0).nLacre, "L1");
    }

    TMDFe m;
    m.rodo.valePed.disp.Add().nCompra = "C1";
    m.rodo.valePed.categCombVeic = TcategCombVeic::tcVeicCom3Eixos;
    EXPECT_EQ(m.rodo.infANTT.valePed.disp.Count(), 0);
    EXPECT_EQ(m.rodo.infANTT.valePed.categCombVeic, TcategCombVeic::tcNenhum);
    m.rodo.infANTT.valePed.disp.Add().nCompra = "C2";
    m.rodo.infANTT.valePed.disp.Add().nCompra = "C3";
    EXPECT_EQ(m.rodo.valePed.disp.Count(), 1);
    EXPECT_EQ(m.rodo.valePed.disp.Items(0).nCompra, "C1");
}

// A manifest with every list filled, down to a sealed cargo unit of a transport unit of a CT-e:
// everything is where it was put, a cleared list frees its items with their own lists, and the
// manifest frees the rest (the sanitizer run of CI fails on a leak or a second free).
TEST(MDFeClasses, AManifestWithEveryListFilledIsClearedAndFreed)
{
    auto doc = std::make_unique<TMDFe>();
    TMDFe& m = *doc;
    m.Ide.infMunCarrega.Add().cMunCarrega = 3509502;
    m.Ide.infPercurso.Add().UFPer = "PR";
    auto& antt = m.rodo.infANTT;
    antt.infCIOT.Add().CIOT = "123456789012";
    antt.infContratante.Add().infContrato.vContratoGlobal = Currency::Parse("1500,25");
    antt.valePed.disp.Add().vValePed = Currency(30);
    auto& pag = antt.infPag.Add();
    pag.Comp.Add().tpComp = TComp::tcFrete;
    pag.Comp.Add().xComp = "OUTROS";
    pag.infPrazo.Add().vParcela = Currency::Parse("750,125");
    pag.infBanc.PIX = "chave@pix";
    m.rodo.veicTracao.condutor.Add().CPF = "12345678909";
    m.rodo.veicReboque.Add().prop.xNome = "DONO";
    m.rodo.valePed.disp.Add().nCompra = "1";
    m.rodo.lacRodo.Add().nLacre = "R1";
    m.aquav.infTermCarreg.Add().cTermCarreg = "T1";
    m.aquav.infTermDescarreg.Add().cTermDescarreg = "T2";
    m.aquav.infEmbComb.Add().xBalsa = "B1";
    m.aquav.infUnidCargaVazia.Add().idUnidCargaVazia = "V1";
    m.aquav.infUnidTranspVazia.Add().idUnidTranspVazia = "V2";
    m.ferrov.vag.Add().nVag = 7;
    for (int i = 0; i < 2; ++i) {
        auto& mun = m.infDoc.infMunDescarga.Add();
        mun.xMunDescarga = "MUNICIPIO " + std::to_string(i);
        auto& cte = mun.infCTe.Add();
        cte.chCTe = "CTE" + std::to_string(i);
        cte.peri.Add().nONU = "1203";
        cte.infNFePrestParcial.Add().chNFe = "NFE" + std::to_string(i);
        auto& transp = cte.infUnidTransp.Add();
        transp.lacUnidTransp.Add().nLacre = "T" + std::to_string(i);
        auto& carga = transp.infUnidCarga.Add();
        carga.lacUnidCarga.Add().nLacre = "C" + std::to_string(i);
        carga.lacUnidCarga.Add().nLacre = "D" + std::to_string(i);
        mun.infCT.Add().infUnidTransp.Add().infUnidCarga.Add().lacUnidCarga.Add().nLacre = "CT";
        auto& nfe = mun.infNFe.Add();
        nfe.peri.Add().xNomeAE = "GLP";
        nfe.infUnidTransp.Add().lacUnidTransp.Add().nLacre = "NFE";
        mun.infNF.Add().infUnidTransp.Add().idUnidTransp = "NF";
        auto& outro = mun.infMDFeTransp.Add();
        outro.peri.Add().grEmb = "II";
        outro.infUnidTransp.Add().infUnidCarga.Add().idUnidCarga = "MDFE";
    }
    m.seg.Add().aver.Add().nAver = "AV1";
    m.lacres.Add().nLacre = "M1";
    m.autXML.Add().CNPJCPF = "11222333000181";

    const auto& carga = m.infDoc.infMunDescarga.Items(1).infCTe.Items(0).infUnidTransp.Items(0).infUnidCarga.Items(0);
    EXPECT_EQ(carga.lacUnidCarga.Count(), 2);
    EXPECT_EQ(carga.lacUnidCarga.Items(1).nLacre, "D1");
    EXPECT_EQ(m.rodo.infANTT.infPag.Items(0).infPrazo.Items(0).vParcela.Raw(), 7501250);
    EXPECT_EQ(m.rodo.infANTT.infPag.Items(0).Comp.Items(1).xComp, "OUTROS");

    // A copy is deep: changing it leaves the original alone.
    TMDFe copia = m;
    copia.infDoc.infMunDescarga.Items(0).infCTe.Items(0).infUnidTransp.Items(0).lacUnidTransp.Items(0).nLacre = "X";
    copia.lacres.Clear();
    EXPECT_EQ(m.infDoc.infMunDescarga.Items(0).infCTe.Items(0).infUnidTransp.Items(0).lacUnidTransp.Items(0).nLacre,
              "T0");
    EXPECT_EQ(m.lacres.Count(), 1);

    m.infDoc.infMunDescarga.Clear();
    EXPECT_EQ(m.infDoc.infMunDescarga.Count(), 0);
    m.rodo.infANTT.infPag.Clear();
    doc.reset();
}

}  // namespace

}  // namespace mdfe_classes_teste
