#include "fiscal/cte/model/REVuCTeClasses.h"

#include <gtest/gtest.h>

#include <iterator>
#include <memory>
#include <string>

namespace cte_classes_teste {

namespace {

using namespace cte;

// The lists are filled through New, and Add does the same, but for the reform's refDFe.
template <class L>
concept TemAdd = requires(L& l) { l.Add(); };
static_assert(TemAdd<TLacreCollection> && TemAdd<TdetCollection>);
static_assert(!TemAdd<TrefDFeCollection>);

TEST(CTeClasses, AFreshDocumentCarriesTheDefaultsOfItsGroups)
{
    const auto doc = std::make_unique<TCTe>();
    const TCTe& c = *doc;
    EXPECT_EQ(c.ide.indGlobalizado, TIndicador::tiNao);
    EXPECT_EQ(c.ide.tpCTe, TdcteTipoCTe::tcNormal);
    EXPECT_EQ(c.ide.modal, TModal::mdRodoviario);
    EXPECT_EQ(c.ide.toma03.Toma, TdcteTomador::tmRemetente);
    EXPECT_EQ(c.ide.dhEmi.Value(), 0);
    EXPECT_EQ(c.emit.CRT, TCRT::crtNenhum);
    EXPECT_EQ(CRTCTeToStr(c.emit.CRT), "");
    EXPECT_EQ(c.toma.Toma, TdcteTomador::tmRemetente);
    EXPECT_EQ(c.toma.indIEToma, TindIEDest::inContribuinte);
    EXPECT_EQ(c.infCTeNorm.infCteSub.indAlteraToma, TIndicador::tiNao);
    EXPECT_EQ(c.infCteSub.indAlteraToma, TIndicador::tiNao);
    EXPECT_EQ(c.infCTeNorm.rodo.lota, TdcteLotacao::ltNao);
    EXPECT_EQ(c.infCTeNorm.aquav.direc, TdcteDirecao::drNorte);
    EXPECT_EQ(c.infCTeNorm.aquav.tpNav, TTipoNavegacao::tnInterior);
    // The pipeline's two kinds start at their empty codes, which write nothing.
    EXPECT_EQ(ClassDutoToStr(c.infCTeNorm.duto.classDuto), "");
    EXPECT_EQ(TpContratacaoToStr(c.infCTeNorm.duto.tpContratacao), "");
    EXPECT_EQ(c.imp.IBSCBS.CST, TCSTIBSCBS::cstNenhum);
    EXPECT_EQ(c.imp.IBSCBS.indDoacao, TIndicadorEx::tieNenhum);
    EXPECT_EQ(c.infCteComp.chave, "");
    EXPECT_TRUE(c.procCTe.XML_CTe.empty() && c.procCTe.Gerador().ListaDeAlertas.Count() == 0);

    // The seven ICMS shapes are all there, empty.
    const TICMS& icms = c.imp.ICMS;
    EXPECT_EQ(icms.SituTrib, TCSTIcms::cstVazio);
    const TCSTIcms csts[] = {icms.ICMS00.CST, icms.ICMS20.CST, icms.ICMS45.CST, icms.ICMS60.CST,
                             icms.ICMS90.CST, icms.ICMSOutraUF.CST, icms.ICMSSN.CST};
    for (TCSTIcms cst : csts) EXPECT_EQ(cst, TCSTIcms::cstVazio);
    const Currency zeros[] = {icms.ICMS00.vICMS, icms.ICMS20.vBC, icms.ICMS60.vCred, icms.ICMS90.vICMS,
                              icms.ICMSOutraUF.vICMSOutraUF};
    for (const Currency& z : zeros) EXPECT_EQ(z.Raw(), 0);
    EXPECT_EQ(icms.ICMS45.vICMSDeson, 0.0);
    EXPECT_EQ(icms.ICMSSN.indSN, 0);

    // Every list of the tree starts empty.
    const int contagens[] = {
        c.infCteComp10.Count(), c.autXML.Count(), c.det.Count(), c.ide.infPercurso.Count(),
        c.ide.gCompraGov.refDFe.Count(), c.Compl.ObsCont.Count(), c.Compl.ObsFisco.Count(),
        c.Compl.fluxo.pass.Count(), c.vPrest.Comp.Count(), c.infCTeNorm.infCarga.infQ.Count(),
        c.infCTeNorm.infDoc.infNF.Count(), c.infCTeNorm.infDoc.infNFe.Count(), c.infCTeNorm.infDoc.infOutros.Count(),
        c.infCTeNorm.infDoc.infDCe.Count(), c.infCTeNorm.docAnt.emiDocAnt.Count(), c.infCTeNorm.seg.Count(),
        c.infCTeNorm.rodo.occ.Count(), c.infCTeNorm.rodo.valePed.Count(), c.infCTeNorm.rodo.veic.Count(),
        c.infCTeNorm.rodo.lacRodo.Count(), c.infCTeNorm.rodo.moto.Count(), c.infCTeNorm.aereo.peri.Count(),
        c.infCTeNorm.aereo.natCarga.cinfManu.Count(), c.infCTeNorm.aquav.balsa.Count(),
        c.infCTeNorm.aquav.detCont.Count(), c.infCTeNorm.ferrov.ferroEnv.Count(), c.infCTeNorm.ferrov.detVag.Count(),
        c.infCTeNorm.peri.Count(), c.infCTeNorm.veicNovos.Count(), c.infCTeNorm.cobr.dup.Count(),
        c.infCTeNorm.infServVinc.infCTeMultimodal.Count(), c.infCTeNorm.infDocRef.Count(),
        c.infCTeNorm.infGTVe.Count(), c.detGTV.infEspecie.Count(), c.detGTV.infVeiculo.Count(),
        c.infCarga.infQ.Count(), c.infModal.rodo.veic.Count(), c.infModal.aquav.detCont.Count(), c.cobr.dup.Count(),
        c.pgtoVinc.pgto.Count()};
    for (std::size_t i = 0; i < std::size(contagens); ++i) EXPECT_EQ(contagens[i], 0) << "list " << i;
}

TEST(CTeClasses, NewItemsStartAtTheirCreationValues)
{
    TCTe c;
    const auto& nf = c.infCTeNorm.infDoc.infNF.New();
    EXPECT_EQ(c.infCTeNorm.infDoc.infNF.Count(), 1);
    EXPECT_EQ(nf.modelo, TdcteModeloNF::moNF011AAvulsa);
    EXPECT_EQ(ModeloNFToStr(nf.modelo), "01");
    EXPECT_EQ(nf.nCFOP, 0);
    EXPECT_EQ(nf.infUnidTransp.Count(), 0);
    EXPECT_EQ(c.infCTeNorm.seg.New().respSeg, TdcteRspSeg::rsRemetente);
    EXPECT_EQ(c.infCTeNorm.infDoc.infOutros.Add().tpDoc, TdcteTipoDocumento::tdDeclaracao);
    const auto& especie = c.detGTV.infEspecie.New();
    EXPECT_EQ(especie.tpEspecie, TEspecie::teNumerario);
    EXPECT_EQ(especie.tpNumerario, TtpNumerario::tnNacional);
    EXPECT_EQ(c.det.New().infdocAnt.New().tpPrest, TtpPrest::tpTotal);
    EXPECT_EQ(c.ide.gCompraGov.refDFe.New().refDFeAnt, "");
    EXPECT_EQ(c.ide.gCompraGov.refDFe.Count(), 1);
}

TEST(CTeClasses, MoneyKeepsItsFourDecimalsExactly)
{
    TCTe c;
    // Ten thousand components of 0,0001 make exactly 1: a binary number would drift.
    for (int i = 0; i < 10000; ++i) c.vPrest.Comp.New().vComp = Currency::Parse("0,0001");
    EXPECT_EQ(c.vPrest.Comp.Items(0).vComp.Raw(), 1);
    Currency soma;
    for (int i = 0; i < c.vPrest.Comp.Count(); ++i) soma += c.vPrest.Comp.Items(i).vComp;
    EXPECT_EQ(soma.Raw(), Currency(1).Raw());
}

// Each kind of document with lists nested in lists: everything is reachable where it was put, a
// cleared list frees its items with their own lists, and the document frees the rest (the sanitizer
// run of CI fails on a leak or a second free).
TEST(CTeClasses, DocumentsWithNestedListsAreClearedAndFreed)
{
    struct Caso {
        const char* Nome;
        void (*Preencher)(TCTe&);
        void (*Conferir)(TCTe&);
    };
    const Caso casos[] = {
        {"CT-e",
         [](TCTe& c) {
             c.ide.modelo = 57;
             auto& nf = c.infCTeNorm.infDoc.infNF.New();
             auto& transp = nf.infUnidTransp.New();
             transp.lacUnidTransp.New().nLacre = "T1";
             auto& carga = transp.infUnidCarga.New();
             carga.lacUnidCarga.New().nLacre = "C1";
             carga.lacUnidCarga.New().nLacre = "C2";
             nf.infUnidCarga.New().lacUnidCarga.New().nLacre = "C3";
             c.infCTeNorm.infDoc.infNFe.New().infUnidTransp.New().infUnidCarga.New().idUnidCarga = "U1";
             c.infCTeNorm.infDoc.infOutros.New().infUnidCarga.New().lacUnidCarga.New().nLacre = "C4";
             auto& ant = c.infCTeNorm.docAnt.emiDocAnt.New().idDocAnt.New();
             ant.idDocAntPap.New().nDoc = "10";
             ant.idDocAntEle.New().chCTe = "K1";
             auto& cont = c.infCTeNorm.aquav.detCont.New();
             cont.Lacre.New().nLacre = "A1";
             cont.Lacre.New().nLacre = "A2";
             cont.infDoc.infNFe.New().chave = "N1";
             cont.infDoc.infNF.New().nDoc = "7";
             c.infCTeNorm.rodo.occ.New().emiOcc.CNPJ = "1";
             c.infCTeNorm.rodo.veic.New().Prop.xNome = "DONO";
             c.infCTeNorm.rodo.lacRodo.New().nLacre = "R1";
             c.infCTeNorm.aereo.natCarga.cinfManu.New().nInfManu = TpInfManu::imPI967;
             c.infCTeNorm.ferrov.ferroEnv.New().enderFerro.xMun = "X";
             c.infCTeNorm.cobr.dup.New().nDup = "001";
             c.vPrest.Comp.New().xNome = "FRETE";
             c.Compl.fluxo.pass.New().xPass = "GRU";
             c.Compl.ObsCont.New().xTexto = "obs";
             c.ide.infPercurso.New().UFPer = "MG";
             c.ide.gCompraGov.refDFe.New().refDFeAnt = "R";
             c.infCteComp10.New().chCTe = "K2";
             c.autXML.New().CNPJCPF = "123";
         },
         [](TCTe& c) {
             auto& nf = c.infCTeNorm.infDoc.infNF.Items(0);
             EXPECT_EQ(nf.infUnidTransp.Items(0).infUnidCarga.Items(0).lacUnidCarga.Items(1).nLacre, "C2");
             EXPECT_EQ(c.infCTeNorm.aquav.detCont.Items(0).Lacre.Count(), 2);
             EXPECT_EQ(c.infCTeNorm.aquav.detCont.Items(0).infDoc.infNFe.Items(0).chave, "N1");
             EXPECT_EQ(c.infCTeNorm.docAnt.emiDocAnt.Items(0).idDocAnt.Items(0).idDocAntEle.Items(0).chCTe, "K1");
             c.infCTeNorm.infDoc.infNF.Clear();
             c.infCTeNorm.aquav.detCont.Clear();
             EXPECT_EQ(c.infCTeNorm.infDoc.infNF.Count(), 0);
             EXPECT_EQ(c.infCTeNorm.aquav.detCont.Count(), 0);
         }},
        {"CT-e OS",
         [](TCTe& c) {
             c.ide.modelo = 67;
             auto& gtve = c.infCTeNorm.infGTVe.New();
             gtve.Comp.New().tpComp = TtpComp::tcMalote;
             gtve.Comp.New().xComp = "OUTRO";
             c.infCTeNorm.infDocRef.New().chBPe = "B1";
             c.infCTeNorm.seg.New().xSeg = "SEGURADORA";
             c.infCTeNorm.rodoOS.veic.prop.xNome = "DONO";
             c.infCTeNorm.infServVinc.infCTeMultimodal.New().chCTeMultimodal = "M1";
             c.toma.enderToma.xMun = "CAMPINAS";
         },
         [](TCTe& c) {
             EXPECT_EQ(c.infCTeNorm.infGTVe.Items(0).Comp.Items(1).xComp, "OUTRO");
             c.infCTeNorm.infGTVe.Clear();
         }},
        {"GTV-e",
         [](TCTe& c) {
             c.ide.modelo = 64;
             c.detGTV.infEspecie.New().vEspecie = 1500.5;
             c.detGTV.infEspecie.New().tpEspecie = TEspecie::teCheque;
             c.detGTV.infVeiculo.New().placa = "ABC1D23";
             c.origem.xMun = "SANTOS";
             c.destino.xMun = "SOROCABA";
         },
         [](TCTe& c) {
             EXPECT_EQ(c.detGTV.infEspecie.Items(1).tpEspecie, TEspecie::teCheque);
             c.detGTV.infEspecie.Clear();
         }},
        {"CT-e simplificado",
         [](TCTe& c) {
             c.ide.tpCTe = TdcteTipoCTe::tcCTeSimp;
             for (int i = 0; i < 3; ++i) {
                 auto& entrega = c.det.New();
                 entrega.Comp.New().xNome = "FRETE";
                 entrega.Comp.New().vComp = Currency(10);
                 auto& nfe = entrega.infNFe.New();
                 nfe.infUnidTransp.New().lacUnidTransp.New().nLacre = "S" + std::to_string(i);
                 entrega.infdocAnt.New().infNFeTranspParcial.New().chNFe = "P" + std::to_string(i);
             }
             c.infModal.rodo.veic.New().placa = "XYZ";
             c.infModal.aquav.detCont.New().Lacre.New().nLacre = "W1";
             c.infModal.aereo.peri.New().nONU = "1203";
             c.infCarga.infQ.New().tpMed = "PESO BRUTO";
             c.cobr.dup.New().nDup = "1";
             c.pgtoVinc.pgto.New().nPag = 1;
         },
         [](TCTe& c) {
             EXPECT_EQ(c.det.Items(2).infdocAnt.Items(0).infNFeTranspParcial.Items(0).chNFe, "P2");
             EXPECT_EQ(c.det.Items(1).Comp.Items(1).vComp.Raw(), Currency(10).Raw());
             c.det.Clear();
             EXPECT_EQ(c.det.Count(), 0);
         }},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.Nome);
        auto doc = std::make_unique<TCTe>();
        caso.Preencher(*doc);
        caso.Conferir(*doc);
        doc.reset();
    }
}

}  // namespace

}  // namespace cte_classes_teste
