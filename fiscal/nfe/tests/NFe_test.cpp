#include "fiscal/nfe/model/NFe.h"

#include <gtest/gtest.h>

#include <memory>

namespace nfe_documento_teste {

namespace {

// A document with every kind of group filled, including lists nested in lists and reform values.
void Preencher(TNFe& nfe)
{
    nfe.infNFe.ID = "NFe35240112345678000195550010000001231000001234";
    nfe.infNFe.Versao = 4.0;
    nfe.Ide.nNF = 123;
    nfe.Ide.modelo = 55;
    nfe.Ide.dPrevEntrega = TDateTime(45400.5);
    nfe.Ide.gCompraGov.tpEnteGov = TtpEnteGov::tcgMunicipios;
    nfe.Ide.gCompraGov.pRedutor = 12.5;
    nfe.Ide.NFref.New().refNFe = "35240112345678000195550010000000991000000990";
    nfe.Ide.NFref.New().RefNFP.modelo = "04";
    nfe.Ide.gPagAntecipado.New().refNFe = "chave-antecipado";
    nfe.Emit.CNPJCPF = "12345678000195";
    nfe.Emit.EnderEmit.xMun = "SAO PAULO";
    nfe.Dest.EnderDest.UF = "RJ";
    nfe.autXML.New().CNPJCPF = "11111111111";
    for (int i = 1; i <= 3; ++i) {
        auto& det = nfe.Det.New();
        det.Prod.nItem = i;
        det.Prod.xProd = "ITEM " + std::to_string(i);
        det.Prod.qCom = Currency::Parse("2.5");
        det.Prod.vUnCom = 1.2345678901;
        det.Prod.veicProd.tpComb = "02";
        det.Prod.comb.origComb.New().pOrig = Currency(100);
        for (int d = 0; d < 2; ++d) {
            auto& di = det.Prod.DI.New();
            di.nDi = "DI" + std::to_string(d);
            for (int a = 1; a <= 3; ++a) di.adi.New().nAdicao = a;
        }
        det.Imposto.ICMS.CST = TCSTIcms::cst00;
        det.Imposto.ICMS.vICMS = Currency(18);
        det.Imposto.IBSCBS.CST = TCSTIBSCBS::cst000;
        det.Imposto.IBSCBS.indDoacao = TIndicadorEx::tieSim;
        det.Imposto.IBSCBS.gIBSCBS.gIBSUF.gDif.pDif = 10.0;
        det.Imposto.IBSCBS.gIBSCBS.gCBS.gRed.pAliqEfet = 0.9;
        det.Imposto.IBSCBS.gCredPresOper.gCBSCredPres.vCredPres = 3.3;
        det.Imposto.ISel.vIS = 7.0;
        det.vItem = Currency(50);
        det.DFeReferenciado.nItem = i;
    }
    nfe.Total.ICMSTot.vNF = Currency(150);
    nfe.Total.IBSCBSTot.gIBS.gIBSUFTot.vIBSUF = 4.4;
    nfe.Total.vNFTot = 161.1;
    nfe.Transp.Vol.New().Lacres.New().nLacre = "L1";
    nfe.Cobr.Dup.New().nDup = "001";
    nfe.pag.vTroco = Currency::Parse("5.50");
    nfe.pag.New().vPag = Currency(100);
    nfe.InfAdic.obsCont.New().xTexto = "obs";
    nfe.cana.fordia.New().dia = 3;
    nfe.agropecuario.defensivo.New().nReceituario = "R1";
    nfe.signature.DigestValue = "abc";
    nfe.procNFe.nProt = "135240000000001";
    nfe.infPAA.CNPJPAA = "99";
}

TEST(TNFeTest, NewDocumentHoldsItsConstructionDefaults)
{
    const TNFe nfe;
    EXPECT_EQ(nfe.Emit.EnderEmit.cPais, 1058);
    EXPECT_EQ(nfe.Emit.EnderEmit.xPais, "BRASIL");
    EXPECT_EQ(nfe.Dest.EnderDest.cPais, 1058);
    EXPECT_EQ(nfe.Dest.EnderDest.xPais, "BRASIL");
    EXPECT_EQ(nfe.Retirada.cPais, 0);
    EXPECT_EQ(nfe.Entrega.xPais, "");
    EXPECT_EQ(nfe.Emit.CRT, TdfeCRT::crtRegimeNormal);
    EXPECT_EQ(nfe.Ide.tpAmb, TREVuTipoAmbiente::taProducao);
    EXPECT_EQ(nfe.Ide.tpImp, TREVuTipoImpressao::tiSemGeracao);
    EXPECT_EQ(nfe.Ide.tpNFDebito, TtpNFDebito::tdNenhum);
    EXPECT_EQ(nfe.Dest.indIEDest, TindIEDest::inContribuinte);
    EXPECT_EQ(nfe.Det.Count(), 0);
    EXPECT_EQ(nfe.pag.Count(), 0);
    EXPECT_EQ(nfe.Ide.NFref.Count(), 0);
    EXPECT_EQ(nfe.pag.vTroco, Currency(0));
    EXPECT_EQ(nfe.Transp.modFrete, TdfeModalidadeFrete::mfContaEmitente);
    EXPECT_EQ(nfe.Total.ISSQNtot.cRegTrib, TRegTribISSQN::RTISSMicroempresaMunicipal);
}

TEST(TNFeTest, NewListItemsHoldTheirDefaultsAndEmptySubLists)
{
    TNFe nfe;
    auto& det = nfe.Det.New();
    EXPECT_EQ(det.Prod.indEscala, TdfeIndEscala::ieNenhum);
    EXPECT_EQ(det.Prod.IndTot, TdfeIndicadorTotal::itSomaTotalNFe);
    EXPECT_EQ(det.Imposto.ICMS.CST, TCSTIcms::cstVazio);
    EXPECT_EQ(det.Imposto.ICMS.CSOSN, TCSOSNIcms::csosnVazio);
    EXPECT_EQ(det.Imposto.ICMS.orig, TOrigemMercadoria::oeNacional);
    EXPECT_EQ(det.Imposto.ICMS.indDeduzDeson, TIndicadorEx::tieNenhum);
    EXPECT_EQ(det.Prod.DI.Count() + det.Prod.NVE.Count() + det.Prod.rastro.Count() + det.Prod.med.Count() +
                  det.Prod.arma.Count() + det.Prod.detExport.Count() + det.Prod.CredPresumido.Count(),
              0);
    EXPECT_EQ(det.Prod.DI.New().adi.Count(), 0);

    const auto& ibscbs = det.Imposto.IBSCBS;
    EXPECT_EQ(ibscbs.CST, TCSTIBSCBS::cstNenhum);
    EXPECT_EQ(ibscbs.indDoacao, TIndicadorEx::tieNenhum);
    EXPECT_EQ(ibscbs.gIBSCBS.gTribRegular.CSTReg, TCSTIBSCBS::cstNenhum);
    EXPECT_EQ(ibscbs.gCredPresOper.cCredPres, TcCredPres::cpNenhum);
    EXPECT_EQ(ibscbs.gCredPresIBSZFM.tpCredPresIBSZFM, TTpCredPresIBSZFM::tcpNenhum);
    EXPECT_EQ(ibscbs.gIBSCBS.gIBSUF.gDif.pDif + ibscbs.gIBSCBS.gIBSMun.gDevTrib.vDevTrib +
                  ibscbs.gIBSCBS.gCBS.gRed.pRedAliq,
              0.0);

    auto& pag = nfe.pag.New();
    EXPECT_EQ(pag.indPag, TdfeIndicadorPagamento::ipNenhum);
    EXPECT_EQ(static_cast<int>(pag.tBand), 255);
    EXPECT_EQ(pag.tPag, TdfeFormaPagamento::fpDinheiro);
    EXPECT_EQ(BandeiraCartaoToStr(pag.tBand), "");

    EXPECT_EQ(nfe.Transp.Vol.New().Lacres.Count(), 0);
    auto& ref = nfe.Ide.NFref.Add();  // Add is New
    EXPECT_EQ(ref.RefNF.nNF, 0);
    EXPECT_EQ(ref.RefNFP.modelo, "");
    EXPECT_EQ(ref.RefECF.modelo, TdfeECFModRef::ECFModRefVazio);
    EXPECT_EQ(nfe.Ide.NFref.Count(), 1);
}

TEST(TNFeTest, AssignCopiesTheWholeTreeAndReplacesLongerLists)
{
    TNFe fonte;
    Preencher(fonte);
    TNFe copia;
    for (int i = 0; i < 5; ++i) copia.Det.New().Prod.xProd = "VELHO";
    copia.Assign(fonte);

    ASSERT_EQ(copia.Det.Count(), 3);
    EXPECT_EQ(copia.infNFe.ID, fonte.infNFe.ID);
    EXPECT_EQ(copia.Ide.dPrevEntrega, TDateTime(45400.5));
    EXPECT_EQ(copia.Ide.gCompraGov.tpEnteGov, TtpEnteGov::tcgMunicipios);
    EXPECT_EQ(copia.Ide.gCompraGov.pRedutor, 12.5);
    ASSERT_EQ(copia.Ide.NFref.Count(), 2);
    EXPECT_EQ(copia.Ide.NFref[1].RefNFP.modelo, "04");
    EXPECT_EQ(copia.Ide.gPagAntecipado[0].refNFe, "chave-antecipado");
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const auto& det = copia.Det[i];
        EXPECT_EQ(det.Prod.xProd, "ITEM " + std::to_string(i + 1));
        EXPECT_EQ(det.Prod.vUnCom, 1.2345678901);
        ASSERT_EQ(det.Prod.DI.Count(), 2);
        EXPECT_EQ(det.Prod.DI[1].adi.Count(), 3);
        EXPECT_EQ(det.Prod.DI[1].adi[2].nAdicao, 3);
        EXPECT_EQ(det.Imposto.IBSCBS.indDoacao, TIndicadorEx::tieSim);
        EXPECT_EQ(det.Imposto.IBSCBS.gIBSCBS.gIBSUF.gDif.pDif, 10.0);
        EXPECT_EQ(det.Imposto.IBSCBS.gIBSCBS.gCBS.gRed.pAliqEfet, 0.9);
        EXPECT_EQ(det.Imposto.IBSCBS.gCredPresOper.gCBSCredPres.vCredPres, 3.3);
        EXPECT_EQ(det.Imposto.IBSCBS.gCredPresOper.gIBSCredPres.vCredPres, 0.0);
        EXPECT_EQ(det.Imposto.ISel.vIS, 7.0);
        EXPECT_EQ(det.Prod.comb.origComb[0].pOrig, Currency(100));
    }
    EXPECT_EQ(copia.Total.IBSCBSTot.gIBS.gIBSUFTot.vIBSUF, 4.4);
    EXPECT_EQ(copia.Total.vNFTot, 161.1);
    EXPECT_EQ(copia.Transp.Vol[0].Lacres[0].nLacre, "L1");
    EXPECT_EQ(copia.pag.vTroco, Currency::Parse("5.50"));
    EXPECT_EQ(copia.pag.Count(), 1);
    EXPECT_EQ(copia.cana.fordia[0].dia, 3);
    EXPECT_EQ(copia.signature.DigestValue, "abc");
    EXPECT_EQ(copia.procNFe.nProt, "135240000000001");
    EXPECT_EQ(copia.infPAA.CNPJPAA, "99");
}

TEST(TNFeTest, CopyIsIndependentOfItsSource)
{
    TNFe fonte;
    Preencher(fonte);
    TNFe copia(fonte);

    copia.Det[0].Prod.xProd = "MUDADO";
    copia.Det[0].Prod.DI[0].adi[0].nAdicao = 99;
    copia.Det[0].Imposto.IBSCBS.gIBSCBS.gIBSUF.gDif.pDif = 1.0;
    copia.Ide.NFref.Clear();
    copia.pag.vTroco = Currency(0);
    copia.pag[0].vPag = Currency(1);
    copia.Transp.Vol[0].Lacres.New();
    copia.Det.New();

    EXPECT_EQ(fonte.Det.Count(), 3);
    EXPECT_EQ(fonte.Det[0].Prod.xProd, "ITEM 1");
    EXPECT_EQ(fonte.Det[0].Prod.DI[0].adi[0].nAdicao, 1);
    EXPECT_EQ(fonte.Det[0].Imposto.IBSCBS.gIBSCBS.gIBSUF.gDif.pDif, 10.0);
    EXPECT_EQ(fonte.Ide.NFref.Count(), 2);
    EXPECT_EQ(fonte.pag.vTroco, Currency::Parse("5.50"));
    EXPECT_EQ(fonte.pag[0].vPag, Currency(100));
    EXPECT_EQ(fonte.Transp.Vol[0].Lacres.Count(), 1);
    EXPECT_NE(&fonte.Det[0].Prod, &copia.Det[0].Prod);
}

TEST(TNFeTest, ClearingListsEmptiesTheTree)
{
    TNFe nfe;
    Preencher(nfe);
    nfe.Det.Clear();
    nfe.pag.Clear();
    nfe.Ide.NFref.Clear();
    EXPECT_EQ(nfe.Det.Count(), 0);
    EXPECT_EQ(nfe.pag.Count(), 0);
    EXPECT_EQ(nfe.Ide.NFref.Count(), 0);
    nfe.Assign(TNFe());
    EXPECT_EQ(nfe.infNFe.ID, "");
    EXPECT_EQ(nfe.Transp.Vol.Count(), 0);
    EXPECT_EQ(nfe.Emit.EnderEmit.cPais, 1058);
}

TEST(TNFeListaTest, SetItemReplacesAndOwnsAndBadIndexesThrow)
{
    TDupCollection lista;
    lista.New().nDup = "001";
    lista.New().nDup = "002";
    auto novo = std::make_unique<TDupCollectionItem>();
    auto* bruto = novo.get();
    novo->nDup = "NOVO";
    lista.SetItem(1, std::move(novo));
    EXPECT_EQ(lista.Count(), 2);
    EXPECT_EQ(&lista.Items(1), bruto);
    EXPECT_EQ(lista[1].nDup, "NOVO");

    for (int indice : {-1, 2, 100}) {
        SCOPED_TRACE(indice);
        EXPECT_THROW(lista.Items(indice), EListError);
        EXPECT_THROW(lista.SetItem(indice, std::make_unique<TDupCollectionItem>()), EListError);
    }
    EXPECT_THROW(lista.SetItem(0, nullptr), EListError);
    lista.Assign(lista);  // self-assignment keeps the items
    EXPECT_EQ(lista.Count(), 2);
}

TEST(TveicProdTest, CombDescricao)
{
    struct Caso {
        const char* tpComb;
        const char* esperado;
    };
    const Caso casos[] = {
        {"02", "02 - GASOLINA"}, {"2", "02 - GASOLINA"}, {"1", "01 - ALCOOL"}, {"18", "18 - GASOLINA/ELETRICO"},
        {"11", "11 - VIDE/CAMPO/OBSERVACAO"}, {"19", "19"}, {"0", "0"}, {"", ""}, {"X1", "X1"}, {"-2", "-2"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.tpComb);
        TveicProd v;
        v.tpComb = c.tpComb;
        EXPECT_EQ(v.CombDescricao(), c.esperado);
    }
}

}  // namespace

}  // namespace nfe_documento_teste
