// The CT-e writer's groups, case by case on the road CT-e of the fixture changed by each row: what
// the row's elements hold (or that they are left out) and which alerts it raises. Identification
// with its dates and states crossed, complement, parties with the homologation names, values and
// the ICMS shapes, cargo and documents, the road mode and the closing groups.
#include "fiscal/cte/xml/REVuCTeXmlWriter.h"

#include "fiscal/cte/tests/CTeWriterFixtures.h"

#include "platform/rtl/DateTime.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace cte_xml_grupos_teste {

using namespace cte;
using namespace cte_teste;

namespace {

constexpr const char* kNada = "<none>";
const std::string kOcorrencias = "Número de ocorrências maior que o máximo permitido - Máximo ";

const std::string kHomolog4 = "CTE EMITIDO EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL";
const std::string kHomolog3 = "CT-E EMITIDO EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL";

const TGrupoCaso kCasos[] = {
    // --- ide ---
    {"dhEmi of 4.00 carries the state's offset",
     [](TCTe&) {},
     {{"infCte/ide/dhEmi", "2025-06-10T10:20:30-03:00"}, {"infCte/ide/forPag", kNada}, {"infCte/ide/indIEToma", "1"},
      {"infCte/ide/toma3/toma", "0"}},
     {}},
    {"dhEmi of a state an hour behind",
     [](TCTe& c) { c.ide.cUF = 51; },
     {{"infCte/ide/dhEmi", "2025-06-10T10:20:30-04:00"}},
     {},
     [](TCTeXmlWriterOptions& o) { o.FusoHorario.Modo = TTimeZoneModoDeteccao::tzPCN; }},
    {"dhEmi of 2.00 has 19 characters and forPag and toma03 come back",
     [](TCTe& c) {
         c.infCTe.versao = 2.00;
         c.infCTeNorm.rodo.dPrev = EncodeDate(2025, 6, 12);
     },
     {{"infCte/ide/dhEmi", "2025-06-10T10:20:30"}, {"infCte/ide/forPag", "0"}, {"infCte/ide/toma03/toma", "0"},
      {"infCte/ide/indIEToma", kNada}, {"infCte/infRespTec", kNada}},
     {}},
    {"dhEmi with a fixed offset",
     [](TCTe&) {},
     {{"infCte/ide/dhEmi", "2025-06-10T10:20:30-05:00"}},
     {},
     [](TCTeXmlWriterOptions& o) {
         o.FusoHorario.Modo = TTimeZoneModoDeteccao::tzManual;
         o.FusoHorario.Str = "-05:00";
     }},
    {"eleven infPercurso of a CT-e OS are all written with one alert",
     [](TCTe& c) {
         ComoCTeOS(c);
         for (int i = 0; i < 11; ++i) c.ide.infPercurso.New().UFPer = "MG";
     },
     {{"infCte/ide/infPercurso/UFPer", "MG"}, {"infCte/ide/toma3", kNada}, {"infCte/ide/indIEToma", "1"}},
     {"ID:#023/infPercurso() - " + kOcorrencias + "10."}},
    {"a CT-e OS may leave the journey's ends out",
     [](TCTe& c) {
         ComoCTeOS(c);
         c.ide.cMunIni = 0;
         c.ide.xMunIni.clear();
         c.ide.UFIni.clear();
         c.ide.cMunFim = 0;
         c.ide.xMunFim.clear();
         c.ide.UFFim.clear();
     },
     {{"infCte/ide/cMunIni", kNada}, {"infCte/ide/UFFim", kNada}},
     {}},
    {"a CT-e must give them",
     [](TCTe& c) {
         c.ide.cMunIni = 0;
         c.ide.UFIni.clear();
     },
     {{"infCte/ide/cMunIni", "0000000"}, {"infCte/ide/UFIni", ""}},
     {"ID:#028/cMunIni(Código do Município onde o CT-e está sendo emitido) - Conteúdo inválido.",
      "ID:#030/UFIni(Sigla da UF) - Conteúdo inválido."}},
    {"contingency adds dhCont and a short xJust is noted",
     [](TCTe& c) {
         c.ide.tpEmis = TREVuTipoEmissao::teFSDA;
         c.ide.dhCont = EncodeDateTime(2025, 6, 10, 9, 0, 0, 0);
         c.ide.xJust = "SEM SISTEMA";
     },
     {{"infCte/ide/dhCont", "2025-06-10T09:00:00-03:00"}, {"infCte/ide/xJust", "SEM SISTEMA"}},
     {"ID:#058/xJust(Justificativa da entrada em contingência) - Tamanho menor que o mínimo permitido [SEM SISTEMA]."}},
    {"a taker outside the parties abroad gets fourteen zeros and no toma3",
     [](TCTe& c) {
         c.ide.toma4.toma = TdcteTomador::tmOutros;
         c.ide.toma4.CNPJCPF = "123";
         c.ide.toma4.xNome = "BUYER INC";
         c.ide.toma4.enderToma = c.dest.enderDest;
         c.ide.toma4.enderToma.cPais = 2496;
     },
     {{"infCte/ide/toma3", kNada}, {"infCte/ide/toma4/toma", "4"}, {"infCte/ide/toma4/CNPJ", "00000000000000"},
      {"infCte/ide/toma4/enderToma/UF", "EX"}},
     {}},
    {"indGlobalizado of a CT-e 4.00",
     [](TCTe& c) { c.ide.indGlobalizado = TIndicador::tiSim; },
     {{"infCte/ide/indGlobalizado", "1"}},
     {}},
    {"but not of 2.00",
     [](TCTe& c) {
         c.infCTe.versao = 2.00;
         c.infCTeNorm.rodo.dPrev = EncodeDate(2025, 6, 12);
         c.ide.indGlobalizado = TIndicador::tiSim;
     },
     {{"infCte/ide/indGlobalizado", kNada}},
     {}},
    {"a government purchase with its earlier documents",
     [](TCTe& c) {
         c.ide.gCompraGov.tpEnteGov = TtpEnteGov::tcgMunicipios;
         c.ide.gCompraGov.pRedutor = 12.5;
         c.ide.gCompraGov.tpOperGov = TtpOperGov::togNenhum;
         c.ide.gCompraGov.refDFe.New().refDFeAnt = ChaveNFe(9);
     },
     {{"infCte/ide/gCompraGov/tpEnteGov", "4"}, {"infCte/ide/gCompraGov/pRedutor", "12.5000"},
      {"infCte/ide/gCompraGov/refDFeAnt", ChaveNFe(9)}},
     {"ID:B34/tpOperGov(Tipo de Operação com o ente governamental) - Nenhum valor informado."}},
    {"gCompraGov without reduction writes nothing",
     [](TCTe& c) {
         c.ide.gCompraGov.tpEnteGov = TtpEnteGov::tcgUniao;
         c.ide.gCompraGov.tpOperGov = TtpOperGov::togNenhum;
     },
     {{"infCte/ide/gCompraGov", kNada}},
     {}},

    // --- compl ---
    {"an Entrega not informed leaves compl out when nothing else is there",
     [](TCTe& c) {
         c.Compl = TCompl();
         c.Compl.Entrega.TipoData = TdcteTipoDataPeriodo::tdNaoInformado;
     },
     {{"infCte/compl", kNada}},
     {}},
    {"the delivery scheduled for a date in a time interval",
     [](TCTe& c) {
         c.Compl = TCompl();
         c.Compl.Entrega.TipoData = TdcteTipoDataPeriodo::tdNaData;
         c.Compl.Entrega.comData.tpPer = TdcteTipoDataPeriodo::tdNaData;
         c.Compl.Entrega.comData.dProg = EncodeDate(2025, 6, 15);
         c.Compl.Entrega.TipoHora = TdcteTipoHorarioIntervalo::thNoIntervalo;
         c.Compl.Entrega.noInter.tpHor = TdcteTipoHorarioIntervalo::thNoIntervalo;
         c.Compl.Entrega.noInter.hIni = EncodeTime(8, 0, 0, 0);
         c.Compl.Entrega.noInter.hFim = EncodeTime(17, 30, 0, 0);
     },
     {{"infCte/compl/Entrega/comData/tpPer", "1"}, {"infCte/compl/Entrega/comData/dProg", "2025-06-15"},
      {"infCte/compl/Entrega/noInter/tpHor", "4"}, {"infCte/compl/Entrega/noInter/hIni", "08:00:00"},
      {"infCte/compl/Entrega/noInter/hFim", "17:30:00"}, {"infCte/compl/xObs", kNada}},
     {}},
    {"eleven ObsCont and one without xCampo",
     [](TCTe& c) {
         for (int i = 0; i < 11; ++i) {
             TObsContCollectionItem& o = c.Compl.ObsCont.New();
             o.xCampo = i == 0 ? "" : "CAMPO";
             o.xTexto = "TEXTO";
         }
     },
     {{"infCte/compl/ObsCont/xTexto", "TEXTO"}},
     {"ID:ZO5/xCampo(Identificação do Campo) - Nenhum valor informado.",
      "ID:F01/ObsCont(Observações de interesse do Contribuite) - " + kOcorrencias + "10."}},

    // --- Parties ---
    {"homologation names the parties with CTE in 4.00",
     [](TCTe& c) {
         c.exped.CNPJCPF = kCNPJRemetente;
         c.exped.xNome = "EXPEDIDOR";
         c.exped.enderExped = c.rem.enderReme;
     },
     {{"infCte/rem/xNome", kHomolog4}, {"infCte/dest/xNome", kHomolog4}, {"infCte/exped/xNome", kHomolog4},
      {"infCte/emit/xNome", "TRANSPORTADORA QUELVAR LTDA"}},
     {}},
    {"and with CT-E before 4.00",
     [](TCTe& c) { c.infCTe.versao = 3.00; },
     {{"infCte/rem/xNome", kHomolog3}, {"infCte/dest/xNome", kHomolog3}},
     {}},
    {"production keeps the names",
     [](TCTe& c) { c.ide.tpAmb = TREVuTipoAmbiente::taProducao; },
     {{"infCte/rem/xNome", "INDUSTRIA REMETENTE SA"}, {"infCte/dest/xNome", "JOAO DA SILVA"}},
     {}},
    {"the taker of a CT-e OS keeps its name in homologation",
     [](TCTe& c) { ComoCTeOS(c); },
     {{"infCte/toma/xNome", "EMPRESA TOMADORA LTDA"}, {"infCte/toma/CNPJ", kCNPJRemetente}, {"infCte/rem", kNada},
      {"infCte/toma/toma", kNada}},
     {}},
    {"the taker of a simplified CT-e does not",
     [](TCTe& c) { ComoSimplificado(c); },
     {{"infCte/toma/xNome", kHomolog4}, {"infCte/toma/toma", "0"}, {"infCte/toma/indIEToma", "1"}},
     {}},
    {"a CPF of ten digits is padded to eleven",
     [](TCTe& c) { c.dest.CNPJCPF = "2345678909"; },
     {{"infCte/dest/CPF", "02345678909"}, {"infCte/dest/CNPJ", kNada}},
     {"ID:#040/CPF(CPF) - Conteúdo inválido."}},
    {"a document of twelve characters becomes a CNPJ of fourteen",
     [](TCTe& c) { c.dest.CNPJCPF = "123456789012"; },
     {{"infCte/dest/CNPJ", "00123456789012"}},
     {"ID:#039/CNPJ(CNPJ) - Conteúdo inválido."}},
    {"a sender with neither document nor name is left out",
     [](TCTe& c) {
         c.rem.CNPJCPF.clear();
         c.rem.xNome = "  ";
     },
     {{"infCte/rem", kNada}},
     {}},
    {"IEST of the CT-e from 3.00",
     [](TCTe& c) { c.emit.IEST = "110.042.490.114"; },
     {{"infCte/emit/IEST", "110042490114"}},
     {}},
    {"CRT is mandatory in 4.00",
     [](TCTe& c) { c.emit.CRT = TCRT::crtNenhum; },
     {{"infCte/emit/CRT", ""}},
     {"ID:#103/CRT(Código do Regime Tributário) - Nenhum valor informado."}},
    {"and optional in 3.00",
     [](TCTe& c) {
         c.infCTe.versao = 3.00;
         c.emit.CRT = TCRT::crtNenhum;
     },
     {{"infCte/emit/CRT", kNada}},
     {}},

    // --- vPrest and imp ---
    {"components without name or value are skipped",
     [](TCTe& c) {
         c.vPrest.Comp[0].vComp = Currency();
         c.vPrest.Comp[1].xNome = " ";
     },
     {{"infCte/vPrest/Comp", kNada}, {"infCte/vPrest/vTPrest", "1500.00"}},
     {}},
    {"ICMS20 without relief writes five elements",
     [](TCTe& c) {
         c.imp.ICMS.SituTrib = TCSTIcms::cst20;
         c.imp.ICMS.ICMS20.CST = TCSTIcms::cst20;
         c.imp.ICMS.ICMS20.pRedBC = Currency(10);
         c.imp.ICMS.ICMS20.vBC = Currency(1350);
         c.imp.ICMS.ICMS20.pICMS = Currency(12);
         c.imp.ICMS.ICMS20.vICMS = Currency(162);
         c.imp.ICMS.ICMS20.cBenef = "SP000001";
     },
     {{"infCte/imp/ICMS/ICMS20/CST", "20"}, {"infCte/imp/ICMS/ICMS20/vICMS", "162.00"},
      {"infCte/imp/ICMS/ICMS20/vICMSDeson", kNada}, {"infCte/imp/ICMS/ICMS20/cBenef", kNada}},
     {}},
    {"ICMS20 with relief and no benefit code",
     [](TCTe& c) {
         c.imp.ICMS.SituTrib = TCSTIcms::cst20;
         c.imp.ICMS.ICMS20.CST = TCSTIcms::cst20;
         c.imp.ICMS.ICMS20.vICMSDeson = 12.5;
     },
     {{"infCte/imp/ICMS/ICMS20/vICMSDeson", "12.50"}, {"infCte/imp/ICMS/ICMS20/cBenef", ""}},
     {"ID:#228/cBenef(Código do Benefício Fiscal) - Nenhum valor informado."}},
    {"SituTrib 41 picks ICMS45 with the CST of its own object",
     [](TCTe& c) {
         c.imp.ICMS.SituTrib = TCSTIcms::cst41;
         c.imp.ICMS.ICMS45.CST = TCSTIcms::cst40;
     },
     {{"infCte/imp/ICMS/ICMS45/CST", "40"}, {"infCte/imp/ICMS/ICMS00", kNada}},
     {}},
    {"a CST with no CT-e shape leaves ICMS empty",
     [](TCTe& c) { c.imp.ICMS.SituTrib = TCSTIcms::cst10; },
     {{"infCte/imp/ICMS", ""}},
     {}},
    {"ICMSSN of 3.00 writes CST 90 first",
     [](TCTe& c) {
         c.infCTe.versao = 3.00;
         c.imp.ICMS.SituTrib = TCSTIcms::cstICMSSN;
         c.imp.ICMS.ICMSSN.indSN = 1;
     },
     {{"infCte/imp/ICMS/ICMSSN/CST", "90"}, {"infCte/imp/ICMS/ICMSSN/indSN", "1"}, {"infCte/imp/vTotDFe", kNada}},
     {}},
    {"ICMSOutraUF writes 90",
     [](TCTe& c) {
         c.imp.ICMS.SituTrib = TCSTIcms::cstICMSOutraUF;
         c.imp.ICMS.ICMSOutraUF.CST = TCSTIcms::cstICMSOutraUF;
         c.imp.ICMS.ICMSOutraUF.vBCOutraUF = Currency(100);
     },
     {{"infCte/imp/ICMS/ICMSOutraUF/CST", "90"}, {"infCte/imp/ICMS/ICMSOutraUF/vBCOutraUF", "100.00"},
      {"infCte/imp/ICMS/ICMSOutraUF/pRedBCOutraUF", kNada}},
     {}},
    {"between states for a non-contributor ICMSUFFim is written with zeros",
     [](TCTe& c) { c.ide.indIEToma = TindIEDest::inNaoContribuinte; },
     {{"infCte/imp/ICMSUFFim/vBCUFFim", "0.00"}, {"infCte/imp/ICMSUFFim/vICMSUFIni", "0.00"}},
     {}},
    {"inside one state it is left out",
     [](TCTe& c) {
         c.ide.indIEToma = TindIEDest::inNaoContribuinte;
         c.ide.UFFim = "SP";
         c.ide.cMunFim = 3550308;
     },
     {{"infCte/imp/ICMSUFFim", kNada}},
     {}},
    {"a CT-e OS carrying people for a company writes vINSS even at zero",
     [](TCTe& c) { ComoCTeOS(c); },
     {{"infCte/imp/infTribFed/vINSS", "0.00"}, {"infCte/imp/infTribFed/vPIS", kNada}},
     {}},
    {"vTotDFe in 4.00",
     [](TCTe& c) { c.imp.vTotDFe = 1680; },
     {{"infCte/imp/vTotDFe", "1680.00"}},
     {}},
    {"the simplified CT-e puts vTotDFe in its total",
     [](TCTe& c) {
         ComoSimplificado(c);
         c.imp.vTotDFe = 1680;
         c.total.vTPrest = Currency(1500);
         c.total.vTRec = Currency(1500);
     },
     {{"infCte/imp/vTotDFe", kNada}, {"infCte/total/vTotDFe", "1680.00"}, {"infCte/total/vTPrest", "1500.00"},
      {"infCte/vPrest", kNada}, {"infCte/infCTeNorm", kNada}, {"infCte/infCarga/proPred", "ELETRONICOS"}},
     {}},

    // --- infCTeNorm, cargo and documents ---
    {"vCarga 0 is still written, vCargaAverb 0 is not",
     [](TCTe& c) {
         c.infCTeNorm.infCarga.vCarga = Currency();
         c.infCTeNorm.infCarga.vCargaAverb = Currency();
     },
     {{"infCte/infCTeNorm/infCarga/vCarga", "0.00"}, {"infCte/infCTeNorm/infCarga/vCargaAverb", kNada},
      {"infCte/infCTeNorm/infCarga/infQ/qCarga", "1234.5678"}},
     {}},
    {"qtdRat has three decimals in 4.00",
     [](TCTe&) {},
     {{"infCte/infCTeNorm/infDoc/infNFe/infUnidTransp/qtdRat", "2.000"},
      {"infCte/infCTeNorm/infDoc/infNFe/infUnidTransp/infUnidCarga/qtdRat", "1.500"},
      {"infCte/infCTeNorm/infDoc/infNFe/infUnidTransp/lacUnidTransp/nLacre", "LAC-100"},
      {"infCte/infCTeNorm/infDoc/infNFe/infUnidTransp/infUnidCarga/lacUnidCarga/nLacre", "LAC-900"},
      {"infCte/infCTeNorm/infDoc/infNFe/chave", ChaveNFe(1001)}},
     {}},
    {"and two in 3.00",
     [](TCTe& c) { c.infCTe.versao = 3.00; },
     {{"infCte/infCTeNorm/infDoc/infNFe/infUnidTransp/qtdRat", "2.00"},
      {"infCte/infCTeNorm/infDoc/infNFe/infUnidTransp/infUnidCarga/qtdRat", "1.50"}},
     {}},
    {"a paper invoice",
     [](TCTe& c) {
         c.infCTeNorm.infDoc = TInfDoc();
         TInfNFCollectionItem& nf = c.infCTeNorm.infDoc.infNF.New();
         nf.serie = "1";
         nf.nDoc = "45-67";
         nf.dEmi = EncodeDate(2025, 6, 9);
         nf.nCFOP = 6102;
         nf.nPeso = Currency::FromScaled(15, 1);
     },
     {{"infCte/infCTeNorm/infDoc/infNF/mod", "01"}, {"infCte/infCTeNorm/infDoc/infNF/nDoc", "4567"},
      {"infCte/infCTeNorm/infDoc/infNF/vBC", "0.00"}, {"infCte/infCTeNorm/infDoc/infNF/nPeso", "1.500"},
      {"infCte/infCTeNorm/infDoc/infNF/dPrev", kNada}},
     {}},
    {"an NF-e key with a wrong digit",
     [](TCTe& c) {
         std::string& chave = c.infCTeNorm.infDoc.infNFe[0].chave;
         chave.back() = chave.back() == '9' ? '0' : static_cast<char>(chave.back() + 1);
     },
     {},
     {"ID:#298/chave(Chave de acesso das NF-e referenciadas) - Conteúdo inválido."}},
    {"an intermediary service carries no infDoc",
     [](TCTe& c) { c.ide.tpServ = TdcteTipoServico::tsIntermediario; },
     {{"infCte/infCTeNorm/infDoc", kNada}, {"infCte/infCTeNorm/infCarga/proPred", "ELETRONICOS"}},
     {}},
    {"a complement CT-e carries no infCTeNorm",
     [](TCTe& c) { c.ide.tpCTe = TdcteTipoCTe::tcComplemento; },
     {{"infCte/infCTeNorm", kNada}},
     {}},
    {"991 infNF are all written with one alert",
     [](TCTe& c) {
         c.infCTeNorm.infDoc = TInfDoc();
         for (int i = 0; i < 991; ++i) {
             TInfNFCollectionItem& nf = c.infCTeNorm.infDoc.infNF.New();
             nf.serie = "1";
             nf.nDoc = std::to_string(i + 1);
             nf.dEmi = EncodeDate(2025, 6, 9);
             nf.nCFOP = 6102;
         }
     },
     {},
     {"ID:#262/infNF(Informações da Nota Fiscal) - " + kOcorrencias + "990."}},

    // --- Road mode ---
    {"RNTRC typed with punctuation is written as its digits",
     [](TCTe&) {},
     {{"infCte/infCTeNorm/infModal/rodo/RNTRC", "12345678"}, {"infCte/infCTeNorm/infModal/rodo/occ/nOcc", "77"},
      {"infCte/infCTeNorm/infModal/rodo/occ/emiOcc/CNPJ", kCNPJRemetente}},
     {}},
    {"RNTRC ISENTO stays",
     [](TCTe& c) { c.infCTeNorm.rodo.RNTRC = "ISENTO"; },
     {{"infCte/infCTeNorm/infModal/rodo/RNTRC", "ISENTO"}},
     {}},
    {"RNTRC of letters alone is empty and noted",
     [](TCTe& c) { c.infCTeNorm.rodo.RNTRC = "isento"; },
     {{"infCte/infCTeNorm/infModal/rodo/RNTRC", ""}},
     {"ID:#02/RNTRC(Registro Nacional de Transportadores Rodoviários de Carga) - Nenhum valor informado."}},
    {"the simplified CT-e writes the road group of its own mode",
     [](TCTe& c) {
         ComoSimplificado(c);
         c.infModal.rodo.RNTRC = "ISENTO";
     },
     {{"infCte/infModal/rodo/RNTRC", "ISENTO"}, {"infCte/infModal@versaoModal", "4.00"}},
     {}},
    {"and no group for the rail mode",
     [](TCTe& c) {
         ComoSimplificado(c);
         c.ide.modal = TModal::mdFerroviario;
     },
     {{"infCte/infModal@versaoModal", "4.00"}, {"infCte/infModal/rodo", kNada}},
     {}},
    {"a CT-e OS of valuables has no infModal and writes refCTeCanc",
     [](TCTe& c) {
         ComoCTeOS(c);
         c.ide.tpServ = TdcteTipoServico::tsTranspValores;
         c.infCTeNorm.refCTeCanc = ChaveNFe(11);
     },
     {{"infCte/infCTeNorm/infModal", kNada}, {"infCte/infCTeNorm/refCTeCanc", ChaveNFe(11)}},
     {}},
    {"nor for another mode than road",
     [](TCTe& c) {
         ComoCTeOS(c);
         c.ide.modal = TModal::mdAereo;
     },
     {{"infCte/infCTeNorm/infModal", kNada}, {"infCte/infCTeNorm/refCTeCanc", kNada}},
     {}},
    {"eleven occ are all written with one alert",
     [](TCTe& c) {
         for (int i = 0; i < 10; ++i) c.infCTeNorm.rodo.occ.New() = c.infCTeNorm.rodo.occ[0];
     },
     {},
     {"ID:#06/occ(Ordens de Coleta associados) - " + kOcorrencias + "10."}},
    {"4.00 writes only RNTRC and occ",
     [](TCTe& c) {
         c.infCTeNorm.rodo.lota = TdcteLotacao::ltSim;
         c.infCTeNorm.rodo.dPrev = EncodeDate(2025, 6, 12);
         c.infCTeNorm.rodo.veic.New().placa = "ABC1D23";
         c.infCTeNorm.rodo.moto.New().xNome = "MOTORISTA";
     },
     {{"infCte/infCTeNorm/infModal/rodo/dPrev", kNada}, {"infCte/infCTeNorm/infModal/rodo/lota", kNada},
      {"infCte/infCTeNorm/infModal/rodo/veic", kNada}, {"infCte/infCTeNorm/infModal/rodo/moto", kNada}},
     {}},
    {"2.00 without lotação leaves vehicles and drivers out",
     [](TCTe& c) {
         c.infCTe.versao = 2.00;
         c.infCTeNorm.rodo.dPrev = EncodeDate(2025, 6, 12);
         c.infCTeNorm.rodo.veic.New().placa = "ABC1D23";
         c.infCTeNorm.rodo.moto.New().xNome = "MOTORISTA";
         c.infCTeNorm.rodo.lacRodo.New().nLacre = "L1";
     },
     {{"infCte/infCTeNorm/infModal/rodo/dPrev", "2025-06-12"}, {"infCte/infCTeNorm/infModal/rodo/lota", "0"},
      {"infCte/infCTeNorm/infModal/rodo/lacRodo/nLacre", "L1"}, {"infCte/infCTeNorm/infModal/rodo/veic", kNada},
      {"infCte/infCTeNorm/infModal/rodo/moto", kNada}},
     {}},
    {"2.00 with lotação writes them and a blank owner is left out",
     [](TCTe& c) {
         c.infCTe.versao = 2.00;
         c.infCTeNorm.rodo.dPrev = EncodeDate(2025, 6, 12);
         c.infCTeNorm.rodo.lota = TdcteLotacao::ltSim;
         TVeicCollectionItem& v = c.infCTeNorm.rodo.veic.New();
         v.RENAVAM = "123456789";
         v.placa = "ABC1D23";
         v.UF = "SP";
         TMotoCollectionItem& m = c.infCTeNorm.rodo.moto.New();
         m.xNome = "MOTORISTA";
         m.CPF = kCPFDestinatario;
     },
     {{"infCte/infCTeNorm/infModal/rodo/veic/placa", "ABC1D23"}, {"infCte/infCTeNorm/infModal/rodo/veic/tpRod", "00"},
      {"infCte/infCTeNorm/infModal/rodo/veic/prop", kNada}, {"infCte/infCTeNorm/infModal/rodo/moto/CPF", kCPFDestinatario}},
     {}},

    // --- Closing groups ---
    {"billing with instalments only has no fat",
     [](TCTe& c) { c.infCTeNorm.cobr.fat = TFat(); },
     {{"infCte/infCTeNorm/cobr/fat", kNada}, {"infCte/infCTeNorm/cobr/dup/nDup", "001"},
      {"infCte/infCTeNorm/cobr/dup/vDup", "750.00"}},
     {}},
    {"an invoice number alone writes fat with nFat",
     [](TCTe& c) {
         c.infCTeNorm.cobr.fat.vOrig = Currency();
         c.infCTeNorm.cobr.fat.vLiq = Currency();
         c.infCTeNorm.cobr.dup.Clear();
     },
     {{"infCte/infCTeNorm/cobr/fat/nFat", "FAT-123"}, {"infCte/infCTeNorm/cobr/fat/vOrig", kNada},
      {"infCte/infCTeNorm/cobr/dup", kNada}},
     {}},
    {"an instalment without date and value writes nDup alone, a blank one an empty dup",
     [](TCTe& c) {
         c.infCTeNorm.cobr.dup[0].dVenc = TDateTime();
         c.infCTeNorm.cobr.dup[0].vDup = Currency();
         c.infCTeNorm.cobr.dup[1] = TDupCollectionItem();
     },
     {{"infCte/infCTeNorm/cobr/dup/nDup", "001"}, {"infCte/infCTeNorm/cobr/dup/dVenc", kNada},
      {"infCte/infCTeNorm/cobr/dup/vDup", kNada}},
     {}},
    {"a normal CT-e never carries infCteSub",
     [](TCTe& c) { c.infCTeNorm.infCteSub.chCte = ChaveNFe(5); },
     {{"infCte/infCTeNorm/infCteSub", kNada}},
     {}},
    {"a substitute of 4.00 writes chCte and indAlteraToma",
     [](TCTe& c) {
         c.ide.tpCTe = TdcteTipoCTe::tcSubstituto;
         c.infCTeNorm.infCteSub.chCte = ChaveNFe(5);
         c.infCTeNorm.infCteSub.refCteAnu = ChaveNFe(6);
         c.infCTeNorm.infCteSub.indAlteraToma = TIndicador::tiSim;
     },
     {{"infCte/infCTeNorm/infCteSub/chCte", ChaveNFe(5)}, {"infCte/infCTeNorm/infCteSub/refCteAnu", kNada},
      {"infCte/infCTeNorm/infCteSub/indAlteraToma", "1"}},
     {}},
    {"a substitute of 3.00 writes refCteAnu",
     [](TCTe& c) {
         c.infCTe.versao = 3.00;
         c.ide.tpCTe = TdcteTipoCTe::tcSubstituto;
         c.infCTeNorm.infCteSub.chCte = ChaveNFe(5);
         c.infCTeNorm.infCteSub.refCteAnu = ChaveNFe(6);
         c.infCTeNorm.infCteSub.tomaICMS.refNFe = ChaveNFe(7);
     },
     {{"infCte/infCTeNorm/infCteSub/refCteAnu", ChaveNFe(6)}, {"infCte/infCTeNorm/infCteSub/tomaICMS", kNada},
      {"infCte/infCTeNorm/infCteSub/indAlteraToma", kNada}},
     {}},
    {"a substitute of 2.00 with refNFe and a paper document writes refNFe alone",
     [](TCTe& c) {
         c.infCTe.versao = 2.00;
         c.ide.tpCTe = TdcteTipoCTe::tcSubstituto;
         c.infCTeNorm.infCteSub.chCte = "123";
         c.infCTeNorm.infCteSub.tomaICMS.refNFe = ChaveNFe(7);
         c.infCTeNorm.infCteSub.tomaICMS.refNF.CNPJCPF = kCNPJRemetente;
     },
     {{"infCte/infCTeNorm/infCteSub/tomaICMS/refNFe", ChaveNFe(7)}, {"infCte/infCTeNorm/infCteSub/tomaICMS/refNF", kNada}},
     {"ID:#395/chCte(Chave do DFe) - Tamanho menor que o mínimo permitido [123].",
      "ID:#395/chCte(Chave de acesso das NF-e referenciadas) - Conteúdo inválido."}},
    {"eleven authorised readers are all written with one alert",
     [](TCTe& c) {
         for (int i = 0; i < 9; ++i) c.autXML.New().CNPJCPF = kCNPJEmitente;
     },
     {{"infCte/autXML/CNPJ", kCNPJRemetente}},
     {"ID:F01/autXML() - " + kOcorrencias + "10."}},
    {"no software responsible without its CNPJ",
     [](TCTe& c) { c.infRespTec.CNPJ.clear(); },
     {{"infCte/infRespTec", kNada}},
     {}},
    {"linked payments keep an empty idTransacao",
     [](TCTe& c) {
         TpgtoCollectionItem& p = c.pgtoVinc.pgto.New();
         p.nPag = 1;
         p.tpMeioPgto = "17";
         p.CNPJReceb = kCNPJEmitente;
         p.CNPJBasePSP = "12345678";
     },
     {{"infCte/pgtoVinc/pgto/tpMeioPgto", "17"}, {"infCte/pgtoVinc/pgto/CNPJBasePSP", "12345678"},
      {"infCte/pgtoVinc/pgto@nPag", "1"}, {"infCte/pgtoVinc/pgto@idTransacao", ""}},
     {}},
};

class CTeXmlWriterGrupo : public ::testing::TestWithParam<TGrupoCaso> {};

TEST_P(CTeXmlWriterGrupo, WritesItsElementsAndAlerts)
{
    ConferirGrupoCaso(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Casos, CTeXmlWriterGrupo, ::testing::ValuesIn(kCasos));

// Lists past their maximum are written whole: every item reaches the document.
TEST(CTeXmlWriterListas, ItemsPastTheMaximumAreAllWritten)
{
    TCTe c;
    PreencherCTeRodo(c);
    ComoCTeOS(c);
    for (int i = 0; i < 11; ++i) c.ide.infPercurso.New().UFPer = "MG";
    TCTeXmlWriter w(c);
    w.GerarXml();
    EXPECT_EQ(Contar(w, "infPercurso"), 11);

    TCTe d;
    PreencherCTeRodo(d);
    for (int i = 0; i < 10; ++i) d.infCTeNorm.rodo.occ.New() = d.infCTeNorm.rodo.occ[0];
    for (int i = 0; i < 9; ++i) d.autXML.New().CNPJCPF = kCNPJEmitente;
    TCTeXmlWriter x(d);
    x.GerarXml();
    EXPECT_EQ(Contar(x, "occ"), 11);
    EXPECT_EQ(Contar(x, "autXML"), 11);
}

// compl is left out when nothing its model writes holds a value: xEmi does not count for the
// simplified CT-e, nor fluxo and Entrega for the GTV-e.
TEST(CTeXmlWriterCompl, TheGroupAppearsOnlyForWhatItsModelWrites)
{
    struct TCaso {
        const char* nome;
        int modelo;
        TdcteTipoCTe tpCTe;
        std::function<void(TCompl&)> preencher;
        bool escreve;
    };
    const auto nada = [](TCompl& c) { c.Entrega.TipoData = TdcteTipoDataPeriodo::tdNaoInformado; };
    const TCaso casos[] = {
        {"CT-e with nothing", 57, TdcteTipoCTe::tcNormal, nada, false},
        {"CT-e with the default delivery", 57, TdcteTipoCTe::tcNormal, [](TCompl&) {}, true},
        {"CT-e with origCalc", 57, TdcteTipoCTe::tcNormal,
         [&](TCompl& c) { nada(c); c.origCalc = "CAMPINAS"; }, true},
        {"CT-e OS with origCalc only", 67, TdcteTipoCTe::tcNormal,
         [&](TCompl& c) { nada(c); c.origCalc = "CAMPINAS"; }, false},
        {"CT-e OS with fluxo", 67, TdcteTipoCTe::tcNormal, [&](TCompl& c) { c.fluxo.xRota = "R1"; }, true},
        {"GTV-e with fluxo and delivery", 64, TdcteTipoCTe::tcGTVe, [&](TCompl& c) { c.fluxo.xOrig = "GRU"; }, false},
        {"GTV-e with xEmi", 64, TdcteTipoCTe::tcGTVe, [&](TCompl& c) { c.xEmi = "MARIA"; }, true},
        {"simplified with xEmi only", 57, TdcteTipoCTe::tcCTeSimp, [&](TCompl& c) { c.xEmi = "MARIA"; }, false},
        {"simplified with xObs", 57, TdcteTipoCTe::tcCTeSimp, [&](TCompl& c) { c.xObs = "OBS"; }, true},
    };
    for (const TCaso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        TCTe c;
        PreencherCTeRodo(c);
        c.ide.modelo = caso.modelo;
        c.ide.tpCTe = caso.tpCTe;
        c.Compl = TCompl();
        caso.preencher(c.Compl);
        TCTeXmlWriter w(c);
        w.GerarXml();
        EXPECT_EQ(Texto(w, "infCte/compl") != kNada, caso.escreve);
        if (caso.escreve) {
            EXPECT_EQ(Texto(w, "infCte/compl/xEmi"), caso.modelo == 57 && caso.tpCTe == TdcteTipoCTe::tcCTeSimp
                                                         ? kNada
                                                         : (c.Compl.xEmi.empty() ? kNada : c.Compl.xEmi));
        }
    }
}

// The ICMS20 element count the layout gives with and without relief.
TEST(CTeXmlWriterListas, ICMS20HasFiveElementsWithoutReliefAndSevenWithIt)
{
    for (const double deson : {0.0, 12.5}) {
        TCTe c;
        PreencherCTeRodo(c);
        c.imp.ICMS.SituTrib = TCSTIcms::cst20;
        c.imp.ICMS.ICMS20.CST = TCSTIcms::cst20;
        c.imp.ICMS.ICMS20.vICMSDeson = deson;
        TCTeXmlWriter w(c);
        w.GerarXml();
        EXPECT_EQ(w.Document().Root().FindPath("infCte/imp/ICMS/ICMS20").Children().size(), deson > 0 ? 7u : 5u);
    }
}

}  // namespace
}  // namespace cte_xml_grupos_teste
