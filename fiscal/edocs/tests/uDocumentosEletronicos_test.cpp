// The builder of the NF-e and NFC-e of a stored document: a table of documents written into a
// database with the program's schema is built, signed as the transmit routine does, checked against
// the published schema (ours and xmllint) and the business rules, and recorded in NF; the values
// the rules derive; the record of keys; the failures that leave NF as it was; the sending.

#include "fiscal/nfe/testing/tests/NFeServicosTeste.h"
#include "fiscal/edocs/tests/uDocumentosEletronicosTestSupport.h"

#include "fiscal/edocs/uDocumentosEletronicosInternal.h"

#include "core/startup/uConfigSecret.h"
#include "platform/testing/OutsideTools.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/IniFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>

namespace documentos_eletronicos_teste {

using namespace geranfe_test;

namespace {

class TGeraNFeTest : public ::testing::Test {
protected:
  documentos_test::TDocumentosDatabase tdb;
  db::Connection conexao{tdb.Params()};
  TBaseNFe base{conexao};
  std::string pasta = quelvar::testing::PastaDoTeste("geranfe");
  TDEDiVAz nfe;
  TConfiguraTeste configura{pasta};
  TMensagensAnotadas mensagens;
  TGeraNFeContexto ctx;

  TGeraNFeTest()
  {
    configura.Alvo = &nfe;
    ctx.Conexao = &conexao;
    ctx.NFE = &nfe;
    ctx.Configura = &configura;
    ctx.Mensagem = &mensagens;
    ctx.Empresa = 1;
    ctx.Modulo = "MorvNFE";
    ctx.RespTec = {"11222333000181", "SUPORTE QUELVAR", "suporte@quelvar.com.br", "11999998888"};
  }

  // Builds `id`; returns the error text ("" on success). A failure's silent abort is swallowed here.
  std::string Gera(int id)
  {
    std::string erro = "anterior";
    try {
      GeraNFe(ctx, id, erro);
    } catch (const EAbort&) {
    }
    return erro;
  }

  // The built document signed as the transmit routine does (the file loaded, signed); the schema
  // failures, the rule failures and xmllint's verdict are returned as text, empty when all pass.
  std::string Verifica(const std::string& nome)
  {
    const std::string chave = base.Scalar("SELECT CHAVENFE FROM NF WHERE CODIGO = " + nome.substr(0, nome.find(' ')));
    return VerificaDocumento(nfe, chave, pasta);
  }

  std::string Xml(int id) { return base.Scalar("SELECT XML FROM NF WHERE CODIGO = " + std::to_string(id)); }
  const TNFe& Doc() { return nfe.NotasFiscais[0].NFe; }
};

// --- The table of documents ------------------------------------------------------------------------

struct TCasoDocumento {
  const char* nome;
  std::function<void(TBaseNFe&, int)> escreve;
  std::function<void(const TNFe&)> confere;
};

Colunas NFe55(Colunas extra = {})
{
  Colunas c = {{"MODELO", "'55'"}, {"IDMODELO", std::to_string(kModelo55)}, {"IDPESSOAS", std::to_string(kEmpresaSP)},
               {"RETIRADA", "1"}};
  for (auto& [k, v] : extra) c[k] = v;
  return c;
}

Colunas Dinheiro() { return {{"IDOPERACAO", std::to_string(kOpDinheiro)}}; }

// One item per ICMS code of a regular-regime issuer, each with the values its group needs.
std::vector<Colunas> ItensCST()
{
  std::vector<Colunas> r;
  for (const char* cst : {"00", "10", "20", "30", "40", "41", "50", "51", "60", "70", "90"}) {
    Colunas i = {{"CSTICMS", std::string("'") + cst + "'"}};
    const std::string c = cst;
    if (c == "10" || c == "30" || c == "70" || c == "90")
      i.insert({{"BASEICMSST", "70"}, {"ALIQUOTAICMSST", "18"}, {"VALORICMSST", "3.6"}, {"CORINGAICMSST", "40"}});
    if (c == "20" || c == "70") i["REDUCAOICMS"] = "10";
    if (c == "30" || c == "40" || c == "41" || c == "50" || c == "60")
      i.insert({{"BASEICMS", "0"}, {"ALIQUOTAICMS", "0"}, {"VALORICMS", "0"}});
    if (c == "51") i["VALORICMS"] = "6";
    if (c == "60") i.insert({{"BASESTRETIDO", "40"}, {"ALIQUOTASTRETIRDO", "18"}, {"VALORICMSSTRETIDO", "7.2"}});
    if (c == "30") i.insert({{"BASEICMS", "0"}, {"VALORICMS", "0"}});
    r.push_back(i);
  }
  return r;
}

std::vector<Colunas> ItensCSOSN()
{
  std::vector<Colunas> r;
  for (const char* csosn : {"101", "102", "103", "201", "202", "203", "300", "400", "500", "900"}) {
    const std::string c = csosn;
    Colunas i = {{"CSTICMS", "'" + c + "'"}, {"BASEICMS", "0"}, {"ALIQUOTAICMS", "0"}, {"VALORICMS", "0"}};
    if (c[0] == '2' || c == "900")
      i.insert({{"BASEICMSST", "70"}, {"ALIQUOTAICMSST", "18"}, {"VALORICMSST", "3.6"}, {"CORINGAICMSST", "40"}});
    if (c == "900") i.insert({{"BASEICMS", "50"}, {"ALIQUOTAICMS", "18"}, {"VALORICMS", "9"}});
    if (c == "500") i.insert({{"BASESTRETIDO", "40"}, {"ALIQUOTASTRETIRDO", "18"}, {"VALORICMSSTRETIDO", "7.2"}});
    r.push_back(i);
  }
  return r;
}

Colunas Reforma()
{
  return {{"IBSCBS_CST", "'000'"},       {"IBSCBS_CCLASSTRIB", "'000001'"}, {"IBSCBS_VBC", "50"},
          {"IBS_UF_PIBSUF", "0.1"},      {"IBS_UF_VIBSUF", "0.05"},          {"IBS_MUN_PIBSMUN", "0"},
          {"IBS_MUN_VIBSMUN", "0"},      {"CBS_PCBS", "0.9"},                {"CBS_VCBS", "0.45"}};
}
Colunas ReformaTotais()
{
  return {{"IBSCBS_VBC_TOT", "50"}, {"IBS_VIBS_TOT", "0.05"}, {"IBS_UF_VIBSUF_TOT", "0.05"},
          {"IBS_MUN_VIBSMUN_TOT", "0"}, {"CBS_VCBS_TOT", "0.45"}};
}
Colunas Juntas(Colunas a, const Colunas& b)
{
  for (auto& [k, v] : b) a[k] = v;
  return a;
}

const TCasoDocumento kDocumentos[] = {
    {"consumer NFC-e with change",
     [](TBaseNFe& b, int id) {
       b.Documento(id, {{"VALOROUTROS_SOMADO", "10"}}, {{}},
                   {Juntas(Dinheiro(), {{"VALORTOTAL", "30"}}), Juntas(Dinheiro(), {{"VALORTOTAL", "20"}})});
     },
     [](const TNFe& n) {
       EXPECT_EQ(n.Ide.modelo, 65);
       EXPECT_EQ(n.Dest.CNPJCPF, "");
       EXPECT_EQ(n.pag.vTroco, Currency(10));
       EXPECT_EQ(n.Transp.modFrete, TdfeModalidadeFrete::mfSemFrete);
     }},
    {"company NF-e to another state with delivery place, carrier and instalments",
     [](TBaseNFe& b, int id) {
       b.Exec("INSERT INTO NF_ENTREGA (ID, IDNF, CPFCNPJ, RUA, NUMERO, COMPLEMENTO, BAIRRO, IDCIDADE, OBS) VALUES (" +
              std::to_string(id) + ", " + std::to_string(id) + ", '34028316000103', 'RUA DA ENTREGA', '77', '0', "
              "'PORTAO', 2, '80010000')");
       b.Documento(id,
                   NFe55({{"IDPESSOAS", std::to_string(kEmpresaPR)}, {"OPERACAO", std::to_string(kOpPrazo)},
                          {"TIPOFRETE", "0"}, {"IDTRANSPORTADOR", std::to_string(kTransportador)},
                          {"QUANTIDADEVOLUME", "2"}, {"ESPECIEVOLUME", "'CAIXA'"}, {"PESOLVOLUME", "10"},
                          {"PESOBVOLUME", "11"}, {"IDVENDEDOR", std::to_string(kVendedor)}}),
                   {{{"CFOP", "'6102'"}, {"ALIQUOTAICMS", "12"}, {"VALORICMS", "6"}}},
                   {{{"IDOPERACAO", std::to_string(kOpPrazo)}}},
                   {{{"PARCELA", "1"}, {"VENCIMENTO", "DATEADD(30 DAY TO CURRENT_DATE)"}, {"VALOR", "25"}},
                    {{"PARCELA", "2"}, {"VENCIMENTO", "DATEADD(60 DAY TO CURRENT_DATE)"}, {"VALOR", "25"}}});
     },
     [](const TNFe& n) {
       EXPECT_EQ(n.Ide.idDest, TdfeDestinoOperacao::doInterestadual);
       EXPECT_EQ(n.Dest.indIEDest, TindIEDest::inContribuinte);
       EXPECT_EQ(n.Entrega.nro, "77");
       EXPECT_EQ(n.Entrega.xCpl, "0");
       EXPECT_EQ(n.Entrega.fone, "");
       EXPECT_EQ(n.Cobr.Dup.Count(), 2);
       EXPECT_EQ(n.Cobr.Fat.vLiq, Currency(50));
       EXPECT_EQ(n.pag[0].tPag, TdfeFormaPagamento::fpDuplicataMercantil);
       EXPECT_EQ(n.Transp.Transporta.xNome, "TRANSPORTES RAPIDO");
       EXPECT_NE(n.InfAdic.infCpl.find("Vend: VENDEDOR UM"), std::string::npos) << n.InfAdic.infCpl;
     }},
    {"foreign buyer and export",
     [](TBaseNFe& b, int id) {
       b.Documento(id,
                   NFe55({{"IDPESSOAS", std::to_string(kEstrangeiro)}, {"UFDESEMBARQUE", "'SP'"},
                          {"LOCALDESEMBARQUE", "'PORTO DE SANTOS'"}, {"LOCALENTREGA", "''"}}),
                   {{{"CFOP", "'7102'"}, {"CSTICMS", "'41'"}, {"BASEICMS", "0"}, {"ALIQUOTAICMS", "0"},
                     {"VALORICMS", "0"}, {"CSTPIS", "'08'"}, {"CSTCOFINS", "'08'"}, {"BASEPIS", "0"},
                     {"ALIQUOTAPIS", "0"}, {"VALORPIS", "0"}, {"BASECOFINS", "0"}, {"ALIQUOTACOFINS", "0"},
                     {"VALORCOFINS", "0"}}},
                   {Dinheiro()});
     },
     [](const TNFe& n) {
       EXPECT_EQ(n.Ide.idDest, TdfeDestinoOperacao::doExterior);
       EXPECT_EQ(n.Dest.EnderDest.cMun, 9999999);
       EXPECT_EQ(n.Dest.EnderDest.cPais, 2496);
       EXPECT_EQ(n.exporta.UFSaidaPais, "SP");
       EXPECT_EQ(n.exporta.xLocExporta, "PORTO DE SANTOS");
     }},
    {"every CST of a regular issuer",
     [](TBaseNFe& b, int id) { b.Documento(id, NFe55(), ItensCST(), {Dinheiro()}); },
     [](const TNFe& n) {
       ASSERT_EQ(n.Det.Count(), 11);
       EXPECT_EQ(n.Det[7].Imposto.ICMS.CST, TCSTIcms::cst51);
       EXPECT_EQ(n.Det[7].Imposto.ICMS.pDif, Currency::Parse("33.3333"));
     }},
    {"every CSOSN of a Simples Nacional issuer",
     [](TBaseNFe& b, int id) {
       b.Exec("UPDATE EMPRESA SET CREDITOICMS = 'S'");
       b.Documento(id, NFe55(), ItensCSOSN(), {Dinheiro()});
     },
     [](const TNFe& n) {
       EXPECT_EQ(n.Emit.CRT, TdfeCRT::crtSimplesNacional);
       EXPECT_EQ(n.Det[9].Imposto.ICMS.CSOSN, TCSOSNIcms::csosn900);
       EXPECT_NE(n.InfAdic.infCpl.find("alíquota de 2,5% conforme Art. 23"), std::string::npos) << n.InfAdic.infCpl;
     }},
    {"IPI 50 and 52",
     [](TBaseNFe& b, int id) {
       b.Documento(id, NFe55(),
                   {{{"CSTIPI", "'50'"}, {"BASEIPI", "50"}, {"ALIQUOTAIPI", "10"}, {"VALORIPI", "5"}},
                    {{"CSTIPI", "'52'"}, {"ENQUADRAMENTOIPI", "'301'"}}},
                   {Dinheiro()});
     },
     [](const TNFe& n) {
       EXPECT_EQ(n.Det[0].Imposto.IPI.cEnq, "999");
       EXPECT_EQ(n.Det[1].Imposto.IPI.cEnq, "301");
       EXPECT_EQ(n.Total.ICMSTot.vIPI, Currency(5));
     }},
    {"a return by a trading company",
     [](TBaseNFe& b, int id) {
       b.Exec("INSERT INTO NF_DEVOLUCOES (ID, IDNF, TIPO, CHAVE) VALUES (" + std::to_string(id) + ", " +
              std::to_string(id) + ", 'E', '35250512345678000195550010000010011000010010')");
       b.Documento(id, NFe55({{"TIPO", "'DE'"}, {"OPERACAO", std::to_string(kOpSemPagamento)}}),
                   {{{"CFOP", "'5202'"}, {"CSTIPI", "'50'"}, {"BASEIPI", "50"}, {"ALIQUOTAIPI", "10"},
                     {"VALORIPI", "5"}}},
                   {{{"IDOPERACAO", std::to_string(kOpDinheiro)}}});
     },
     [](const TNFe& n) {
       EXPECT_EQ(n.Ide.finNFe, TdfeFinalidadeNFe::fnDevolucao);
       EXPECT_EQ(n.Ide.NFref.Count(), 1);
       EXPECT_EQ(n.Det[0].pDevol, Currency(100));
       EXPECT_EQ(n.Total.ICMSTot.vIPIDevol, Currency(5));
       EXPECT_EQ(n.pag[0].tPag, TdfeFormaPagamento::fpSemPagamento);
     }},
    {"PIS 05 and 06",
     [](TBaseNFe& b, int id) {
       // The substitution of a 05 item is not the issuer's own PIS: the screens leave it out of the total.
       b.Documento(id, NFe55({{"VALORPIS", "0"}, {"VALORCOFINS", "0"}}),
                   {{{"CSTPIS", "'05'"}, {"CSTCOFINS", "'05'"}},
                    {{"CSTPIS", "'06'"}, {"CSTCOFINS", "'06'"}, {"BASEPIS", "0"}, {"ALIQUOTAPIS", "0"},
                     {"VALORPIS", "0"}, {"BASECOFINS", "0"}, {"ALIQUOTACOFINS", "0"}, {"VALORCOFINS", "0"}}},
                   {Dinheiro()});
     },
     [](const TNFe& n) {
       EXPECT_EQ(n.Det[0].Imposto.PIS.CST, TCSTPis::pis05);
       EXPECT_EQ(n.Det[0].Imposto.PISST.vPIS, Currency::Parse("0.83"));
       EXPECT_EQ(n.Det[1].Imposto.PIS.CST, TCSTPis::pis06);
       EXPECT_TRUE(n.Det[1].Imposto.PISST.vPIS.IsZero());
     }},
    {"import declaration with additions",
     [](TBaseNFe& b, int id) {
       const std::string s = std::to_string(id);
       b.Exec("INSERT INTO NF_ADICOES (ID, IDNF, IDPRODUTO, NUMERO, DATA, LOCAL, DATADESPACHO, CODIGOEXPORTADOR, "
              "UFDESPACHO, TIPOTRANSPORTE, TIPOIMPORTACAO, AFRMM) VALUES (" + s + ", " + s +
              ", " + std::to_string(id * 100) + ", '2412345678', CURRENT_DATE, 'PORTO DE SANTOS', CURRENT_DATE, 'EXP01', 'SP', 0, 0, 0)");
       for (int a = 1; a <= 2; ++a)
         b.Exec("INSERT INTO NF_ADICOES_ITENS (CODIGO, IDDI, IDNF, IDPRODUTO, NUMERO, DESCONTO) VALUES (" +
                std::to_string(id * 10 + a) + ", " + s + ", " + s + ", " + std::to_string(id * 100) + ", " +
                std::to_string(a) + ", 0)");
       b.Documento(id, NFe55({{"TIPO", "'EP'"}, {"IDPESSOAS", std::to_string(kEstrangeiro)}}),
                   {{{"CFOP", "'3102'"}, {"BASEIMPORTACAO", "40"}, {"VALORADUANEIRO", "0"},
                     {"VALORIMPOSTOIMPORTACAO", "4"}, {"VALORIOF", "0"}}},
                   {Dinheiro()});
     },
     [](const TNFe& n) {
       ASSERT_EQ(n.Det[0].Prod.DI.Count(), 2);
       // Each of the declaration's additions of the product brings the declaration once more.
       EXPECT_EQ(n.Det[0].Prod.DI[0].adi.Count(), 2);
       EXPECT_EQ(n.Det[0].Prod.DI[0].tpViaTransp, TdfeTipoViaTransp::tvMaritima);
       EXPECT_EQ(n.Total.ICMSTot.vII, Currency(4));
       EXPECT_EQ(n.Ide.tpNF, TTipoNFe::tnEntrada);
     }},
    {"liquefied petroleum gas",
     [](TBaseNFe& b, int id) {
       b.Documento(id, {},
                   {{{"NCM", "2"}, {"DESCRICAO", "'GAS LIQUEFEITO P13'"}, {"UNIDADE", "'KG'"},
                     {"QUANTIDADE", "13"}, {"VALORUNITARIO", "10"}, {"VALORTOTAL", "130"}, {"BASEICMS", "0"},
                     {"ALIQUOTAICMS", "0"}, {"VALORICMS", "0"}, {"CSTICMS", "'60'"}, {"LUBRIFICANTE", "0"},
                     {"CODIGOANP", "'210203001'"}, {"CODIGOBARRAS", "NULL"}}},
                   {Dinheiro()});
     },
     [](const TNFe& n) {
       EXPECT_EQ(n.Det[0].Prod.comb.vPart, Currency(10));
       EXPECT_EQ(n.Det[0].Prod.comb.pGLP, Currency(100));
       EXPECT_EQ(n.Det[0].Prod.comb.cProdANP, 210203001);
       EXPECT_EQ(n.Det[0].Prod.cEAN, "SEM GTIN");
     }},
    {"cards with their acquirer",
     [](TBaseNFe& b, int id) {
       b.Documento(id, {}, {{}},
                   {{{"IDOPERACAO", std::to_string(kOpCredito)}, {"VALORTOTAL", "30"},
                     {"CNPJOPERADORA", "'01027058000191'"}, {"BANDEIRA", "2"}, {"AUTORIZACAO", "'123456'"}},
                    {{"IDOPERACAO", std::to_string(kOpDebito)}, {"VALORTOTAL", "20"},
                     {"CNPJOPERADORA", "'01027058000191'"}, {"BANDEIRA", "7"}}});
     },
     [](const TNFe& n) {
       EXPECT_EQ(n.pag[0].tPag, TdfeFormaPagamento::fpCartaoCredito);
       EXPECT_EQ(n.pag[0].tBand, TdfeBandeiraCartao::bcMasterCard);
       EXPECT_EQ(n.pag[0].cAut, "123456");
       EXPECT_EQ(n.pag[1].tpIntegra, TtpIntegra::tiPagNaoIntegrado);
       EXPECT_EQ(static_cast<int>(n.pag[1].tBand), kDfeNaoInformado);
       EXPECT_EQ(n.Ide.indPag, TdfeIndicadorPagamento::ipPrazo);
     }},
    {"provider PIX and static PIX",
     [](TBaseNFe& b, int id) {
       const std::string s = std::to_string(id);
       b.Documento(id, {{"PDV", "'CAIXA01'"}}, {{}},
                   {{{"IDOPERACAO", std::to_string(kOpPix)}, {"VALORTOTAL", "30"}},
                    {{"IDOPERACAO", std::to_string(kOpPix)}, {"VALORTOTAL", "20"}}});
       b.Exec("INSERT INTO PIX (ID, IDORIGEM, IDBANCO_PIX_PSP, IDTRANSACAO, DATA, VALOR) VALUES (1, " + s +
              ", 1, 'E12345678202512161200abcdef123456', CURRENT_DATE, 30)");
     },
     [](const TNFe& n) {
       // Both payment rows find the document's provider charge: the charge is tied to the document,
       // and each row of NF_OPERACOES joins it.
       EXPECT_EQ(n.pag[0].tPag, TdfeFormaPagamento::fpPagamentoInstantaneo);
       EXPECT_EQ(n.pag[0].CNPJPag, quelvar::testing::TTestPki::kCompanyCnpj);
       EXPECT_EQ(n.pag[0].idTermPag, "CAIXA01");
       EXPECT_EQ(n.pag[0].cAut, "E12345678202512161200abcdef123456");
     }},
    {"static PIX without a provider",
     [](TBaseNFe& b, int id) {
       b.Documento(id, {}, {{}}, {{{"IDOPERACAO", std::to_string(kOpPix)}}});
       b.Exec("INSERT INTO PIX (ID, IDORIGEM, IDBANCO_PIX_PSP, IDTRANSACAO, DATA, VALOR) VALUES (2, " +
              std::to_string(id) + ", 2, NULL, CURRENT_DATE, 50)");
     },
     [](const TNFe& n) {
       EXPECT_EQ(n.pag[0].tPag, TdfeFormaPagamento::fpPagamentoInstantaneoEstatico);
       EXPECT_EQ(n.pag[0].vPag, Currency(50));
       EXPECT_EQ(n.pag[0].CNPJPag, "");
     }},
    {"a counter sale: operation 99999 and a card of the operation's card operator",
     [](TBaseNFe& b, int id) {
       b.Exec("UPDATE OPERACOES SET IDOPERADORA = " + std::to_string(kEmpresaPR) +
              " WHERE CODIGO = " + std::to_string(kOpDebito));
       b.Documento(id, {{"OPERACAO", "99999"}}, {{}},
                   {{{"IDOPERACAO", std::to_string(kOpDebito)}, {"CNPJOPERADORA", "NULL"}}});
     },
     [](const TNFe& n) {
       EXPECT_EQ(n.pag[0].tPag, TdfeFormaPagamento::fpCartaoDebito);
       EXPECT_EQ(n.pag[0].CNPJ, "34028316000103");
       EXPECT_EQ(n.Ide.natOp, "VENDA DE MERCADORIA");
     }},
    {"reform groups in homologation",
     [](TBaseNFe& b, int id) {
       b.Exec("INSERT INTO NF_ANTECIPADAS (IDNF, REFNFE) VALUES (" + std::to_string(id) +
              ", '35250512345678000195550010000010011000010010')");
       b.Documento(id, NFe55(ReformaTotais()), {Reforma()}, {Dinheiro()});
     },
     [](const TNFe& n) {
       EXPECT_EQ(n.Det[0].Imposto.IBSCBS.CST, TCSTIBSCBS::cst000);
       EXPECT_DOUBLE_EQ(n.Det[0].Imposto.IBSCBS.gIBSCBS.vIBS, 0.05);
       EXPECT_EQ(n.Ide.cMunFGIBS, 3550308);
       EXPECT_EQ(n.Ide.gPagAntecipado.Count(), 1);
     }},
    {"reform date passed, in production",
     [](TBaseNFe& b, int id) {
       b.Exec("UPDATE EMPRESA SET FISCAL_VIGENCIA = '2020-01-01'");
       b.Documento(id, NFe55(Juntas(ReformaTotais(), {{"AMBIENTE", "1"}})), {Reforma()}, {Dinheiro()});
     },
     [](const TNFe& n) {
       EXPECT_EQ(n.Ide.tpAmb, TREVuTipoAmbiente::taProducao);
       EXPECT_EQ(n.Det[0].Imposto.IBSCBS.CST, TCSTIBSCBS::cst000);
       EXPECT_DOUBLE_EQ(n.Total.IBSCBSTot.vBCIBSCBS, 50);
     }},
    {"reform date ahead, in production",
     [](TBaseNFe& b, int id) {
       b.Exec("INSERT INTO NF_ANTECIPADAS (IDNF, REFNFE) VALUES (" + std::to_string(id) +
              ", '35250512345678000195550010000010011000010010')");
       b.Documento(id, NFe55(Juntas(ReformaTotais(), {{"AMBIENTE", "1"}})), {Reforma()}, {Dinheiro()});
     },
     [](const TNFe& n) {
       EXPECT_EQ(n.Det[0].Imposto.IBSCBS.CST, TCSTIBSCBS::cstNenhum);
       EXPECT_EQ(n.Ide.cMunFGIBS, 0);
       EXPECT_EQ(n.Ide.gPagAntecipado.Count(), 0);
     }},
};

TEST_F(TGeraNFeTest, DocumentsOfTheTablePassTheSchemaAndTheRulesAndAreRecorded)
{
  int id = 10;
  for (const TCasoDocumento& caso : kDocumentos) {
    SCOPED_TRACE(caso.nome);
    ++id;
    base.Exec("UPDATE EMPRESA SET CREDITOICMS = 'N', FISCAL_VIGENCIA = '2099-01-01'");
    caso.escreve(base, id);
    ASSERT_EQ(Gera(id), "") << mensagens.Textos.size();
    caso.confere(Doc());
    EXPECT_EQ(base.Scalar("SELECT STATUS FROM NF WHERE CODIGO = " + std::to_string(id)), "0");
    const std::string chave = base.Scalar("SELECT CHAVENFE FROM NF WHERE CODIGO = " + std::to_string(id));
    EXPECT_EQ(chave.size(), 44u);
    EXPECT_EQ(base.Scalar("SELECT CHAVEORIGINAL FROM NF WHERE CODIGO = " + std::to_string(id)), chave);
    EXPECT_NE(Xml(id).find("<infNFe Id=\"NFe" + chave + "\""), std::string::npos);
    EXPECT_EQ(Verifica(std::to_string(id) + " " + caso.nome), "");
  }
}

// --- Values the rules derive ------------------------------------------------------------------------

struct TCasoValor {
  const char* nome;
  std::function<void(TBaseNFe&, int)> escreve;
  std::function<void(const TNFe&)> confere;
};

const TCasoValor kValores[] = {
    {"two cash rows with change: the last one carries it",
     [](TBaseNFe& b, int id) {
       b.Documento(id, {{"VALOROUTROS_SOMADO", "10"}}, {{}},
                   {Juntas(Dinheiro(), {{"VALORTOTAL", "30"}}), Juntas(Dinheiro(), {{"VALORTOTAL", "20"}})});
     },
     [](const TNFe& n) {
       ASSERT_EQ(n.pag.Count(), 2);
       EXPECT_EQ(n.pag[0].vPag, Currency(30));
       EXPECT_EQ(n.pag[1].vPag, Currency(30));
       EXPECT_EQ(n.pag.vTroco, Currency(10));
       EXPECT_EQ(n.Ide.indPag, TdfeIndicadorPagamento::ipVista);
     }},
    // The item table keeps unit prices with three decimals: 3.333 x 3 = 9.999 is within a centavo.
    {"unit price within a centavo of the total stays",
     [](TBaseNFe& b, int id) {
       b.Documento(id, {}, {{{"QUANTIDADE", "3"}, {"VALORUNITARIO", "3.333"}, {"VALORTOTAL", "10"}}}, {Dinheiro()});
     },
     [](const TNFe& n) { EXPECT_DOUBLE_EQ(n.Det[0].Prod.vUnCom, 3.333); }},
    {"unit price off the total is the total over the quantity",
     [](TBaseNFe& b, int id) {
       b.Documento(id, {}, {{{"QUANTIDADE", "3"}, {"VALORUNITARIO", "3.333"}, {"VALORTOTAL", "10.5"}}},
                   {Dinheiro()});
     },
     [](const TNFe& n) {
       EXPECT_DOUBLE_EQ(n.Det[0].Prod.vUnCom, 3.5);
       EXPECT_DOUBLE_EQ(n.Det[0].Prod.vUnTrib, 3.5);
     }},
    {"deferral: 100.00 at 18% with 12.00 paid",
     [](TBaseNFe& b, int id) {
       b.Documento(id, NFe55(),
                   {{{"CSTICMS", "'51'"}, {"VALORTOTAL", "100"}, {"VALORUNITARIO", "100"}, {"BASEICMS", "100"},
                     {"VALORICMS", "12"}}},
                   {Dinheiro()});
     },
     [](const TNFe& n) {
       EXPECT_EQ(n.Det[0].Imposto.ICMS.vICMSOp, Currency(18));
       EXPECT_EQ(n.Det[0].Imposto.ICMS.vICMSDif, Currency(6));
       EXPECT_EQ(n.Det[0].Imposto.ICMS.pDif, Currency::Parse("33.3333"));
     }},
    {"CST 40 to a SUFRAMA recipient: the discounts are relief",
     [](TBaseNFe& b, int id) {
       b.Exec("UPDATE PESSOAS SET SUFRAMA = 123456 WHERE CODIGO = " + std::to_string(kEmpresaSP));
       b.Documento(id, NFe55({{"VALORDESCONTO", "12"}}),
                   {{{"CSTICMS", "'40'"}, {"DESCONTOS", "10"}, {"DESCONTO_RATEIO", "2"}}}, {Dinheiro()});
     },
     [](const TNFe& n) {
       EXPECT_EQ(n.Det[0].Imposto.ICMS.vICMSDeson, Currency(12));
       EXPECT_EQ(n.Det[0].Imposto.ICMS.motDesICMS, TdfeMotivoDesoneracaoICMS::mdiSuframa);
       EXPECT_TRUE(n.Det[0].Prod.vDesc.IsZero());
       EXPECT_EQ(n.Total.ICMSTot.vICMSDeson, Currency(12));
       EXPECT_EQ(n.Dest.ISUF, "123456");
     }},
    {"item IBS is the state's plus the municipality's",
     [](TBaseNFe& b, int id) {
       b.Documento(id, NFe55({{"IBS_VIBS_TOT", "9"}}),
                   {Juntas(Reforma(), {{"IBS_UF_VIBSUF", "1"}, {"IBS_MUN_VIBSMUN", "0.5"}})}, {Dinheiro()});
     },
     [](const TNFe& n) {
       EXPECT_DOUBLE_EQ(n.Det[0].Imposto.IBSCBS.gIBSCBS.vIBS, 1.5);
       EXPECT_DOUBLE_EQ(n.Total.IBSCBSTot.gIBS.vIBS, 9);
     }},
    {"interstate by the header mark",
     [](TBaseNFe& b, int id) { b.Documento(id, NFe55({{"INTERESTADUAL", "1"}}), {{{"CFOP", "'1949'"}}}, {Dinheiro()}); },
     [](const TNFe& n) { EXPECT_EQ(n.Ide.idDest, TdfeDestinoOperacao::doInterestadual); }},
    {"abroad with a shipping state, internal without one",
     [](TBaseNFe& b, int id) {
       b.Documento(id, NFe55({{"IDPESSOAS", std::to_string(kEstrangeiro)}, {"UFDESEMBARQUE", "'SP'"}}),
                   {{{"CFOP", "'1949'"}}}, {Dinheiro()});
       b.Documento(id + 500, NFe55({{"IDPESSOAS", std::to_string(kEstrangeiro)}}), {{{"CFOP", "'1949'"}}},
                   {Dinheiro()});
     },
     [](const TNFe& n) { EXPECT_EQ(n.Ide.idDest, TdfeDestinoOperacao::doExterior); }},
    {"the last item's CFOP decides",
     [](TBaseNFe& b, int id) { b.Documento(id, NFe55(), {{}, {{"CFOP", "'6102'"}}}, {Dinheiro()}); },
     [](const TNFe& n) { EXPECT_EQ(n.Ide.idDest, TdfeDestinoOperacao::doInterestadual); }},
    {"DIFAL of an imported item to another state's consumer",
     [](TBaseNFe& b, int id) {
       b.Exec("UPDATE PESSOAS SET CIDADE = 2, CONSUMIDORFINAL = 1, CPFCNPJ = '12345678909' WHERE CODIGO = " +
              std::to_string(kConsumidor));
       b.Documento(id, NFe55({{"IDPESSOAS", std::to_string(kConsumidor)}}),
                   {{{"CFOP", "'6108'"}, {"ORIGEM_CST", "'1'"}, {"ALIQUOTAICMS", "4"}, {"VALORICMS", "2"},
                     {"ALIQUOTAUFDESTINO", "18"}, {"ALIQUOTAFUNDOPROBREZA", "2"}}},
                   {Dinheiro()});
     },
     [](const TNFe& n) {
       const TICMSUFDest& d = n.Det[0].Imposto.ICMSUFDest;
       EXPECT_EQ(d.pICMSInter, Currency(4));
       EXPECT_EQ(d.vICMSUFDest, Currency(7));
       EXPECT_EQ(d.vFCPUFDest, Currency(1));
       EXPECT_EQ(n.Total.ICMSTot.vICMSUFDest, Currency(7));
       EXPECT_NE(n.InfAdic.infCpl.find("DIFAL da UF destino R$7,00 + FCP R$1,00;"), std::string::npos)
           << n.InfAdic.infCpl;
     }},
};

TEST_F(TGeraNFeTest, TheRulesDeriveTheirWorkedValues)
{
  int id = 100;
  for (const TCasoValor& caso : kValores) {
    SCOPED_TRACE(caso.nome);
    ++id;
    caso.escreve(base, id);
    ASSERT_EQ(Gera(id), "");
    caso.confere(Doc());
  }
  // The foreign buyer's document without a shipping state, written beside the export one.
  ASSERT_EQ(Gera(108 + 500), "");
  EXPECT_EQ(Doc().Ide.idDest, TdfeDestinoOperacao::doInterna);
}

TEST(NumeroDuplicata, OneAndTwoCharacterInstalmentsAreZeroFilledLongerOnesAreEmpty)
{
  const struct { const char* parcela; const char* nDup; } kCasos[] = {
      {"3", "003"}, {"12", "012"}, {"100", ""}, {"", ""}};
  for (const auto& c : kCasos) EXPECT_EQ(geranfe::NumeroDuplicata(c.parcela), c.nDup) << c.parcela;
}

// --- The record of keys ----------------------------------------------------------------------------

TEST_F(TGeraNFeTest, ASecondBuildKeepsTheFirstKeyAndOfflineContingencyFillsBothKeys)
{
  base.Documento(1, {}, {{}}, {Dinheiro()});
  ASSERT_EQ(Gera(1), "");
  const std::string primeira = base.Scalar("SELECT CHAVENFE FROM NF WHERE CODIGO = 1");
  base.Exec("UPDATE NF SET STATUS = '', DOCUMENTO = 5000 WHERE CODIGO = 1");
  ASSERT_EQ(Gera(1), "");
  const std::string segunda = base.Scalar("SELECT CHAVENFE FROM NF WHERE CODIGO = 1");
  EXPECT_NE(segunda, primeira);
  EXPECT_EQ(base.Scalar("SELECT CHAVEORIGINAL FROM NF WHERE CODIGO = 1"), primeira);
  EXPECT_NE(base.Scalar("SELECT DATAHORANFEORIGINAL FROM NF WHERE CODIGO = 1"), "NULL");
  EXPECT_EQ(base.Scalar("SELECT CHAVECONTINGENCIA FROM NF WHERE CODIGO = 1"), "NULL");
  EXPECT_EQ(base.Scalar("SELECT WEB_TRANSMITIDO FROM NF WHERE CODIGO = 1"), "0");

  base.Documento(2, {{"EMISSAO", "8"}}, {{}}, {Dinheiro()});
  ASSERT_EQ(Gera(2), "");
  const std::string chave = base.Scalar("SELECT CHAVENFE FROM NF WHERE CODIGO = 2");
  EXPECT_EQ(chave.substr(34, 1), "9") << "emission form 9 in the key";
  EXPECT_EQ(base.Scalar("SELECT CHAVECONTINGENCIA FROM NF WHERE CODIGO = 2"), chave);
  EXPECT_EQ(base.Scalar("SELECT DATAHORANFEORIGINAL FROM NF WHERE CODIGO = 2"), "NULL");
  EXPECT_EQ(Doc().Ide.xJust, "PROBLEMAS COM CONEXÃO DE INTERNET");
  EXPECT_EQ(Verifica("2"), "");
}

TEST_F(TGeraNFeTest, TheRecordIsOneTransaction)
{
  base.Documento(1, {}, {{}}, {Dinheiro()});
  base.Exec("CREATE EXCEPTION E_GRAVACAO 'gravação recusada'");
  base.Exec("CREATE TRIGGER T_NF_RECUSA FOR NF BEFORE UPDATE AS BEGIN IF (NEW.STATUS = '0') THEN "
            "EXCEPTION E_GRAVACAO; END");
  const std::string antes = base.EstadoNF(1);
  const std::string erro = Gera(1);
  EXPECT_NE(erro.find("gravação recusada"), std::string::npos) << erro;
  EXPECT_EQ(base.EstadoNF(1), antes) << "the first key written before the failing update is rolled back";
}

TEST_F(TGeraNFeTest, TheCodeOfADocumentNumberedLikeItsIdComesFromTheRandomSource)
{
  int limite = 0;
  ctx.Aleatorio = [&](int l) {
    limite = l;
    return 4242;
  };
  base.Documento(7, {{"DOCUMENTO", "7"}}, {{}}, {Dinheiro()});
  ASSERT_EQ(Gera(7), "");
  EXPECT_EQ(Doc().Ide.cNF, 4242);
  EXPECT_EQ(limite, 9999999);
  base.Documento(8, {}, {{}}, {Dinheiro()});
  ASSERT_EQ(Gera(8), "");
  EXPECT_EQ(Doc().Ide.cNF, 8);

  ctx.Aleatorio = nullptr;  // the cryptographic source
  base.Documento(9, {{"DOCUMENTO", "9"}}, {{}}, {Dinheiro()});
  ASSERT_EQ(Gera(9), "");
  EXPECT_GE(Doc().Ide.cNF, 0);
  EXPECT_LT(Doc().Ide.cNF, 9999999);
}

TEST_F(TGeraNFeTest, TheMakersSettingsFillTheResponsibleAndTheCSRTGoesOnlyWithAParanaCompanyInHomologation)
{
  TMemIniFile vazio("");
  const TResponsavelTecnicoNFe padrao = LerResponsavelTecnico(vazio);
  EXPECT_EQ(padrao.CNPJ + padrao.xContato + padrao.email + padrao.fone, "") << "nothing built in";
  TMemIniFile ini("");
  ini.SetStrings("[RESPONSAVELTECNICO]\nCNPJ=11222333000181\nCONTATO=SUPORTE\nEMAIL=a@b.com\nFONE=11999998888\n");
  ctx.RespTec = LerResponsavelTecnico(ini);
  nfe.Configuracoes.RespTec.IdCSRT = 1;
  nfe.Configuracoes.RespTec.CSRT = "G8063VRTNDMO886SFNK5LDUDEI24XJ22YIPO";

  base.Documento(1, {}, {{}}, {Dinheiro()});
  ASSERT_EQ(Gera(1), "");
  EXPECT_EQ(Doc().infRespTec.CNPJ, "11222333000181");
  EXPECT_EQ(Doc().infRespTec.xContato, "SUPORTE");
  EXPECT_EQ(Doc().infRespTec.hashCSRT, "") << "a company of São Paulo";

  base.Exec("UPDATE EMPRESA SET CIDADE = 2");
  base.Documento(2, {}, {{}}, {Dinheiro()});
  ASSERT_EQ(Gera(2), "");
  EXPECT_EQ(Doc().infRespTec.idCSRT, 1);
  EXPECT_EQ(Doc().infRespTec.hashCSRT, "G8063VRTNDMO886SFNK5LDUDEI24XJ22YIPO");
}

// --- Failures ------------------------------------------------------------------------------------

struct TCasoFalha {
  const char* nome;
  std::function<void(TBaseNFe&, int)> escreve;
  const char* mensagem;
};

const TCasoFalha kFalhas[] = {
    {"a null quantity",
     [](TBaseNFe& b, int id) { b.Documento(id, {}, {{{"QUANTIDADE", "NULL"}}}, {Dinheiro()}); },
     "Valor nulo não é um número válido: NF_PRODUTOS.QUANTIDADE"},
    {"a null unit price",
     [](TBaseNFe& b, int id) { b.Documento(id, {}, {{{"VALORUNITARIO", "NULL"}}}, {Dinheiro()}); },
     "NF_PRODUTOS.VALORUNITARIO"},
    {"a null header total",
     [](TBaseNFe& b, int id) { b.Documento(id, {{"VALORACRESCIMO", "NULL"}}, {{}}, {Dinheiro()}); },
     "NF.VALORACRESCIMO"},
    {"a card without acquirer",
     [](TBaseNFe& b, int id) {
       b.Documento(id, {}, {{}}, {{{"IDOPERACAO", std::to_string(kOpCredito)}, {"CNPJOPERADORA", "''"}}});
     },
     "Você utilizou uma operação de venda com cartão e não vinculou a operadora de cartão com um CNPJ válido"},
    {"a delivery place without number on an NF-e",
     [](TBaseNFe& b, int id) {
       b.Exec("INSERT INTO NF_ENTREGA (ID, IDNF, CPFCNPJ, RUA, NUMERO, BAIRRO, IDCIDADE, OBS) VALUES (" +
              std::to_string(id) + ", " + std::to_string(id) + ", '34028316000103', 'RUA X', '', 'B', 1, '')");
       b.Documento(id, NFe55(), {{}}, {Dinheiro()});
     },
     "Número é obrigatório!"},
    {"a foreign final consumer without a document",
     [](TBaseNFe& b, int id) {
       b.Exec("UPDATE PESSOAS SET CONSUMIDORFINAL = 1 WHERE CODIGO = " + std::to_string(kEstrangeiro));
       b.Documento(id, NFe55({{"IDPESSOAS", std::to_string(kEstrangeiro)}}), {{{"CFOP", "'7102'"}}}, {Dinheiro()});
     },
     "Destinatário: Numero do documento de identificação inválido"},
    {"a recipient's CEP with a hyphen",
     [](TBaseNFe& b, int id) {
       b.Exec("UPDATE PESSOAS SET CEP = '80000-000' WHERE CODIGO = " + std::to_string(kEmpresaPR));
       b.Documento(id, NFe55({{"IDPESSOAS", std::to_string(kEmpresaPR)}}), {{}}, {Dinheiro()});
     },
     "PESSOAS.CEP"},
};

TEST_F(TGeraNFeTest, BadInputStopsTheBuildWithItsMessageAndLeavesTheRowAsItWas)
{
  int id = 200;
  for (const TCasoFalha& caso : kFalhas) {
    SCOPED_TRACE(caso.nome);
    ++id;
    caso.escreve(base, id);
    mensagens.Textos.clear();
    const std::string antes = base.EstadoNF(id);
    std::string erro = "anterior";
    EXPECT_THROW(GeraNFe(ctx, id, erro), EAbort);
    EXPECT_EQ(erro.rfind(kPrefixoErroXML, 0), 0u) << erro;
    EXPECT_NE(erro.find(caso.mensagem), std::string::npos) << erro;
    EXPECT_EQ(base.EstadoNF(id), antes);
    ASSERT_EQ(mensagens.Textos.size(), 1u);
    EXPECT_EQ(mensagens.Tipos[0], eMSG::ERR_OTHER);
    EXPECT_EQ(mensagens.Textos[0].rfind(std::string(kNaoFoiPossivelCriarXML) + " | " + kTituloGeraNFe, 0), 0u);
  }
}

TEST_F(TGeraNFeTest, TheCallerDecidesHowAFailureIsShown)
{
  base.Documento(1, {}, {{{"QUANTIDADE", "NULL"}}}, {Dinheiro()});
  const std::string antes = base.EstadoNF(1);

  ctx.Modulo = "MorvComunicador";
  std::string erro = "anterior";
  EXPECT_NO_THROW(GeraNFe(ctx, 1, erro));
  EXPECT_EQ(erro, "anterior");
  EXPECT_TRUE(mensagens.Textos.empty());

  ctx.Modulo = "MorvNFE";
  ctx.ContadorAberto = [] { return true; };
  EXPECT_THROW(GeraNFe(ctx, 1, erro), EAbort);
  EXPECT_NE(erro.find("NF_PRODUTOS.QUANTIDADE"), std::string::npos);
  EXPECT_TRUE(mensagens.Textos.empty()) << "the counter shows the error itself";
  EXPECT_EQ(base.EstadoNF(1), antes);
}

TEST_F(TGeraNFeTest, ADocumentWithAFinalStatusIsNeverRebuilt)
{
  int id = 300;
  for (const char* status : {"100", "101", "110", "150", "205", "233", "234", "301", "302"}) {
    SCOPED_TRACE(status);
    ++id;
    base.Documento(id, {{"STATUS", std::string("'") + status + "'"}, {"CHAVENFE", "'X'"}}, {{}}, {Dinheiro()});
    const std::string antes = base.EstadoNF(id);
    EXPECT_EQ(Gera(id), "anterior");
    EXPECT_EQ(base.EstadoNF(id), antes);
  }
  base.Documento(400, {{"STATUS", "'ABC'"}}, {{}}, {Dinheiro()});
  EXPECT_EQ(Gera(400), "") << "a status that is no number counts as 0";
  EXPECT_EQ(base.Scalar("SELECT STATUS FROM NF WHERE CODIGO = 400"), "0");
}

TEST_F(TGeraNFeTest, AnItemWithoutNCMIsLeftOut)
{
  base.Documento(1, {}, {{}, {{"CODIGOPRODUTO", "3"}}}, {Dinheiro()});
  ASSERT_EQ(Gera(1), "");
  EXPECT_EQ(Doc().Det.Count(), 1);
}

// The model register keeps the CSC encrypted: with the secret store the builder opens it, and the
// QR code of the NFC-e is made with the CSC itself.
TEST_F(TGeraNFeTest, AnEncryptedCSCOfTheModelIsOpenedWithTheSecretStore)
{
  TSecretStoreConfigSecret segredo(pasta + "/quelvar.key");
  base.Exec("UPDATE MODELO SET TOKENCSC = '" + segredo.Protect(nfe_teste::kCSC) + "' WHERE CODIGO = " +
            std::to_string(kModelo65));
  ctx.Secret = &segredo;
  base.Documento(1, {}, {{}}, {Dinheiro()});
  ASSERT_EQ(Gera(1), "");
  EXPECT_EQ(nfe.ConfiguracoesNFe().Geral.CSC(), nfe_teste::kCSC);
  EXPECT_EQ(nfe.ConfiguracoesNFe().Geral.IdCSC(), "000001");
}

// --- Sending -----------------------------------------------------------------------------------------

// The fake authority answers authorisation through the component's recording service container here.
TEST_F(TGeraNFeTest, ABuiltNFCeSentThroughTheComponentComesBackAuthorised)
{
  base.Documento(1, {{"VALOROUTROS_SOMADO", "10"}}, {{}},
                 {Juntas(Dinheiro(), {{"VALORTOTAL", "30"}}), Juntas(Dinheiro(), {{"VALORTOTAL", "20"}})});
  ASSERT_EQ(Gera(1), "");
  const std::string chave = base.Scalar("SELECT CHAVENFE FROM NF WHERE CODIGO = 1");
  // The component as the program has it once configured, its services pointed at the fake authority.
  quelvar::testing::TFakeSefaz sefaz;
  sefaz.DefinirCSC("000001", nfe_teste::kCSC);
  TConfiguracoes& c = nfe.Configuracoes;
  c.Arquivos.SetPathSchemas(nfe_servicos_teste::PastaSchemasUnica(pasta));
  c.WebServices.TimeOut = 5000;
  c.WebServices.Params = nfe_servicos_teste::ParametrosSP(sefaz);
  nfe.CaPem = quelvar::testing::TTestPki::Shared().Ca().CertPem;
  TWebServicesNFe ws(nfe);
  nfe.WebServices = &ws;
  nfe.NotasFiscais.Clear();
  ASSERT_TRUE(nfe.NotasFiscais.LoadFromFile(IncludeTrailingPathDelimiter(c.Arquivos.PathSalvar()) + chave + "-nfe.xml"));
  EXPECT_TRUE(nfe.Enviar(1, false, true, false)) << nfe.NotasFiscais[0].Msg();
  EXPECT_EQ(nfe.NotasFiscais[0].cStat(), 100) << nfe.NotasFiscais[0].Msg();
  EXPECT_EQ(nfe.NotasFiscais[0].NumID(), chave);
  EXPECT_EQ(sefaz.Situacao(chave), 100);
  nfe.WebServices = nullptr;
}

} // namespace

}  // namespace documentos_eletronicos_teste
