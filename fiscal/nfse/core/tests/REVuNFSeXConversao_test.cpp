// The NFS-e enumerations and their codes: lenient readings with their Ok flag, exact readings with
// their failure, the codes written for values, and the ordinals the configuration stores.

#include "fiscal/nfse/core/REVuNFSeXConversao.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>

using namespace nfse;

namespace {

template <class E>
int Ord(E v)
{
    return static_cast<int>(v);
}

// One lenient reading: the value and Ok it gave, and those expected.
struct TLeitura {
    std::string Caso;
    int Valor;
    bool Ok;
    int Esperado;
    bool OkEsperado;
};

template <class E>
TLeitura Le(std::string caso, E (*f)(bool&, std::string_view), std::string_view texto, E esperado, bool okEsperado)
{
    bool ok = !okEsperado;
    const E v = f(ok, texto);
    return {std::move(caso), Ord(v), ok, Ord(esperado), okEsperado};
}

TEST(NFSeConversoes, LenientReadingsGiveTheValueOfTheCodeOrTheFirstValueWithOkFalse)
{
    const TLeitura cases[] = {
        Le("StatusNFSe of empty", StrToStatusNFSe, "", TStatusNFSe::snNormal, false),
        Le("StatusNFSe 2", StrToStatusNFSe, "2", TStatusNFSe::snCancelado, true),
        // The empty text is the code of cstVazio; 48 lies in the gap between 09 and 49.
        Le("CST of empty", StrToCSTNFSe, "", TCST::cstVazio, true),
        Le("CST 48", StrToCSTNFSe, "48", TCST::cstVazio, false),
        Le("CST 49", StrToCSTNFSe, "49", TCST::cst49, true),
        Le("CST 75", StrToCSTNFSe, "75", TCST::cst75, true),
        Le("CSTPis 49", StrToCSTPisNFSe, "49", TCSTPis::cstPis49, true),
        Le("Versao 2.5", StrToVersaoNFSe, "2.5", TVersaoNFSe::ve100, false),
        Le("Versao 3.02", StrToVersaoNFSe, "3.02", TVersaoNFSe::ve302, true),
        Le("Versao 2.04", StrToVersaoNFSe, "2.04", TVersaoNFSe::ve204, true),
        // Letter case is ignored, blanks are not.
        Le("Operacao j", StrToOperacao, "j", TOperacao::toIntermediacao, true),
        Le("Operacao a", StrToOperacao, "a", TOperacao::toSemDeducao, true),
        Le("tpRetorno xml", StrTotpRetorno, "xml", TtpRetorno::trXml, true),
        Le("tpRetorno Pdf", StrTotpRetorno, "Pdf", TtpRetorno::trPDF, true),
        Le("TipoLancamento p", StrToTipoLancamento, "p", TTipoLancamento::tlSimplesNacional, true),
        Le("Canhoto ' 2'", StrToCanhoto, " 2", TnfseCanhoto::tcNenhum, false),
        Le("Canhoto '2 '", StrToCanhoto, "2 ", TnfseCanhoto::tcNenhum, false),
        Le("tpPeriodo 2", StrTotpPeriodo, "2", TtpPeriodo::tpCompetencia, true),
        // teNenhum has no code, so neither an unknown code nor the empty text is an event.
        Le("tpEvento e999999", StrTotpEventoNFSe, "e999999", TtpEvento::teCancelamento, false),
        Le("tpEvento of empty", StrTotpEventoNFSe, "", TtpEvento::teCancelamento, false),
        Le("tpEvento E105102", StrTotpEventoNFSe, "E105102", TtpEvento::teCancelamentoSubstituicao, true),
        Le("tpEvento e305103", StrTotpEventoNFSe, "e305103", TtpEvento::teDesbloqueioPorOficio, true),
        Le("RegRec of empty", StrToRegRec, "", TRegRec::regNenhum, true),
        Le("RegRec 11", StrToRegRec, "11", TRegRec::regSimplesNacional, true),
        Le("RegRec 1", StrToRegRec, "1", TRegRec::regNenhum, false),
        Le("FrmRec 03", StrToFrmRec, "03", TFrmRec::frmSimplesNacional, true),
        Le("mdPrestacao of empty", StrTomdPrestacao, "", TmdPrestacao::mpNenhum, true),
        Le("mdPrestacao 0", StrTomdPrestacao, "0", TmdPrestacao::mpDesconhecido, true),
        Le("vincPrest 9", StrTovincPrest, "9", TvincPrest::vpDesconhecido, true),
        Le("vincPrest 7", StrTovincPrest, "7", TvincPrest::vpSemVinculo, false),
        Le("mecAFComexP 08", StrTomecAFComexP, "08", TmecAFComexP::mapsPROEXFinanc, true),
        Le("mecAFComexT 26", StrTomecAFComexT, "26", TmecAFComexT::matsZPE, true),
        Le("mecAFComexT 6", StrTomecAFComexT, "6", TmecAFComexT::matsDesconhecido, false),
        Le("categ 1", StrTocateg, "1", Tcateg::cLocacao, true),
        Le("categ 0", StrTocateg, "0", Tcateg::cLocacao, false),
        Le("objeto 6", StrToobjeto, "6", Tobjeto::oCondutos, true),
        Le("categVeic 10", StrTocategVeic, "10", TcategVeic::cvVeiculoIsento, true),
        Le("tribISSQN 4", StrTotribISSQN, "4", TtribISSQN::tiNaoIncidencia, true),
        Le("tpImunidade 0", StrTotpImunidade, "0", TtpImunidade::timImunidade, true),
        Le("tpImunidade of empty", StrTotpImunidade, "", TtpImunidade::timNenhum, true),
        Le("tpBM of empty", StrTotpBM, "", TtpBM::tbNenhum, true),
        Le("tpSusp 2", StrTotpSusp, "2", TtpSusp::tsProcessoAdm, true),
        Le("tpRetPisCofins 7", StrTotpRetPisCofins, "7", TtpRetPisCofins::trCofinsCsllRetidoPisNaoRetido, true),
        Le("cMotivo 99", StrTocMotivo, "99", TcMotivo::cmOutros, true),
        Le("cMotivo 9", StrTocMotivo, "9", TcMotivo::cmDesenquadramento, false),
        Le("tpEmit of empty", StrTotpEmit, "", TtpEmit::tePrestador, false),
        Le("tpEmisNFSe 2", StrTotpEmisNFSe, "2", TtpEmis::teProprio, true),
        Le("NaoNIF 2", StrToNaoNIF, "2", TNaoNIF::tnnNaoExigencia, true),
    };
    for (const TLeitura& c : cases) {
        EXPECT_EQ(c.Valor, c.Esperado) << c.Caso;
        EXPECT_EQ(c.Ok, c.OkEsperado) << c.Caso;
    }
}

TEST(NFSeConversoes, ValuesGiveTheirCodesAndDescriptions)
{
    const struct {
        const char* Caso;
        std::string Obtido;
        const char* Esperado;
    } cases[] = {
        {"StatusNFSe snSubstituido", StatusNFSeToStr(TStatusNFSe::snSubstituido), "3"},
        {"NaturezaOperacao no0", NaturezaOperacaoToStr(TnfseNaturezaOperacao::no0), "0"},
        {"NaturezaOperacao no17", NaturezaOperacaoToStr(TnfseNaturezaOperacao::no17), "17"},
        {"NaturezaOperacao no121", NaturezaOperacaoToStr(TnfseNaturezaOperacao::no121), "121"},
        {"NaturezaOperacao no991", NaturezaOperacaoToStr(TnfseNaturezaOperacao::no991), "991"},
        {"NaturezaOperacao noNenhum", NaturezaOperacaoToStr(TnfseNaturezaOperacao::noNenhum), ""},
        {"NaturezaOperacao outside the type", NaturezaOperacaoToStr(static_cast<TnfseNaturezaOperacao>(114)), ""},
        {"TipoEmissao teContigenciaNFSe", TipoEmissaoToStr(TTipoEmissao::teContigenciaNFSe), "C"},
        {"VersaoNFSe ve204", VersaoNFSeToStr(TVersaoNFSe::ve204), "2.04"},
        {"RegRec regNenhum", RegRecToStr(TRegRec::regNenhum), ""},
        {"RegRec regMEI", RegRecToStr(TRegRec::regMEI), "12"},
        {"FrmRec frmFixoMensal", FrmRecToStr(TFrmRec::frmFixoMensal), "07"},
        {"tpEvento teNenhum", tpEventoNFSeToStr(TtpEvento::teNenhum), ""},
        {"tpEvento teAnaliseParaCancelamento", tpEventoNFSeToStr(TtpEvento::teAnaliseParaCancelamento), "e101103"},
        {"mecAFComexP mapsPROEXFinanc", mecAFComexPToStr(TmecAFComexP::mapsPROEXFinanc), "08"},
        {"mecAFComexT matsZPE", mecAFComexTToStr(TmecAFComexT::matsZPE), "26"},
        {"MovTempBens mtVincDeclExport", MovTempBensToStr(TMovTempBens::mtVincDeclExport), "3"},
        {"categ cPermissao", categToStr(Tcateg::cPermissao), "5"},
        {"categVeic cvVeiculoIsento", categVeicToStr(TcategVeic::cvVeiculoIsento), "10"},
        {"tpImunidade timNenhum", tpImunidadeToStr(TtpImunidade::timNenhum), ""},
        {"tpImunidade timFonogramas", tpImunidadeToStr(TtpImunidade::timFonogramas), "5"},
        {"CST cst56", CSTNFSeToStr(TCST::cst56), "56"},
        {"CST cst98", CSTNFSeToStr(TCST::cst98), "98"},
        {"tpRetPisCofins last", tpRetPisCofinsToStr(TtpRetPisCofins::trPisCsllRetidoCofinsNaoRetido), "9"},
        {"tpRetPisCofinsDescricao", tpRetPisCofinsDescricao(TtpRetPisCofins::trCofinsCsllRetidoPisNaoRetido),
         "PIS Não Retido, COFINS/CSLL Retidos"},
        {"tpRetPisCofinsDescricao outside", tpRetPisCofinsDescricao(static_cast<TtpRetPisCofins>(10)), "-"},
        {"tpEventoNFSeDescricao", tpEventoNFSeDescricao(TtpEvento::teConfirmacaoTacita), "Confirmação Tácita"},
        {"tpEventoNFSeDescricao teNenhum", tpEventoNFSeDescricao(TtpEvento::teNenhum), ""},
        {"ModoEnvio meLoteAssincrono", ModoEnvioToStr(TmodoEnvio::meLoteAssincrono), "Enviar Lote Assíncrono"},
        {"ModoEnvio meUnitario", ModoEnvioToStr(TmodoEnvio::meUnitario), "Gerar NFSe"},
        {"ParamMunic pmRegimesEspeciais", ParamMunicToStr(TParamMunic::pmRegimesEspeciais), "RegimesEspeciais"},
        {"IdLocalIncidencia liViaExplorada", IdLocalIncidenciaToStr(TIdLocalIncidencia::liViaExplorada), "7"},
        {"indFinal ifNao", indFinalToStr(TindFinal::ifNao), "0"},
        {"tipoChaveDFe tcOutro", tipoChaveDFeToStr(TtipoChaveDFe::tcOutro), "9"},
        {"tpReeRepRes trrr99", tpReeRepResToStr(TtpReeRepRes::trrr99), "99"},
        {"tpOperGov togNenhum", tpOperGovNFSeToStr(TtpOperGovNFSe::togNenhum), ""},
        {"cMotivoEmisTI meEmitidoPorRejeitar", cMotivoEmisTIToStr(TcMotivoEmisTI::meEmitidoPorRejeitar), "4"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.Obtido, c.Esperado) << c.Caso;
}

// Every value with a code reads back from it: a code written twice, or a list that lost its
// place, gives another value.
template <class E>
void IdaEVolta(const char* tipo, E ultimo, std::string (*paraTexto)(E), E (*deTexto)(bool&, std::string_view),
               std::function<bool(E)> semCodigo = {})
{
    for (int i = 0; i <= Ord(ultimo); ++i) {
        const E v = static_cast<E>(i);
        if (semCodigo && semCodigo(v)) continue;
        bool ok = false;
        EXPECT_EQ(Ord(deTexto(ok, paraTexto(v))), i) << tipo << " " << i << " '" << paraTexto(v) << "'";
        EXPECT_TRUE(ok) << tipo << " " << i;
    }
}

template <class E>
void IdaEVoltaExata(const char* tipo, E ultimo, std::string (*paraTexto)(E), E (*deTexto)(std::string_view))
{
    for (int i = 0; i <= Ord(ultimo); ++i)
        EXPECT_EQ(Ord(deTexto(paraTexto(static_cast<E>(i)))), i) << tipo << " " << i;
}

TEST(NFSeConversoes, EveryCodeReadsBackAsItsValue)
{
    IdaEVolta("TStatusNFSe", TStatusNFSe::snSubstituido, StatusNFSeToStr, StrToStatusNFSe);
    IdaEVolta("TTipoEmissao", TTipoEmissao::teContigenciaNFSe, TipoEmissaoToStr, StrToTipoEmissao);
    IdaEVolta("TEmpreitadaGlobal", TEmpreitadaGlobal::EgOutros, EmpreitadaGlobalToStr, StrToEmpreitadaGlobal);
    IdaEVolta("TVersaoNFSe", TVersaoNFSe::ve302, VersaoNFSeToStr, StrToVersaoNFSe);
    IdaEVolta("TnfseFrete", TnfseFrete::tfTomador, FreteToStr, StrToFrete);
    IdaEVolta("TnfseCanhoto", TnfseCanhoto::tcRodape, CanhotoToStr, StrToCanhoto);
    IdaEVolta("TRegRec", TRegRec::regMEI, RegRecToStr, StrToRegRec);
    IdaEVolta("TFrmRec", TFrmRec::frmFixoMensal, FrmRecToStr, StrToFrmRec);
    IdaEVolta("TOperacao", TOperacao::toIntermediacao, OperacaoToStr, StrToOperacao);
    IdaEVolta("TUnidade", TUnidade::tuQuilo, UnidadeToStr, StrToUnidade);
    IdaEVolta("TtpConsulta", TtpConsulta::tcPorChave, tpConsultaToStr, StrTotpConsulta);
    IdaEVolta("TTipoLancamento", TTipoLancamento::tlCancelado, TipoLancamentoToStr, StrToTipoLancamento);
    IdaEVolta("TLocalPrestacao", TLocalPrestacao::lpForaMunicipio, LocalPrestacaoToStr, StrToLocalPrestacao);
    IdaEVolta("TtpEmit", TtpEmit::teIntermediario, tpEmitToStr, StrTotpEmit);
    IdaEVolta("TOptanteSN", TOptanteSN::osnOptanteMEEPP, OptanteSNToStr, StrToOptanteSN);
    IdaEVolta("TRegimeApuracaoSN", TRegimeApuracaoSN::raFederaisMunicipalforaSN, RegimeApuracaoSNToStr,
              StrToRegimeApuracaoSN);
    IdaEVolta("TcMotivo", TcMotivo::cmOutros, cMotivoToStr, StrTocMotivo);
    IdaEVolta("TmdPrestacao", TmdPrestacao::mpNenhum, mdPrestacaoToStr, StrTomdPrestacao);
    IdaEVolta("TvincPrest", TvincPrest::vpDesconhecido, vincPrestToStr, StrTovincPrest);
    IdaEVolta("TmecAFComexP", TmecAFComexP::mapsPROEXFinanc, mecAFComexPToStr, StrTomecAFComexP);
    IdaEVolta("TmecAFComexT", TmecAFComexT::matsZPE, mecAFComexTToStr, StrTomecAFComexT);
    IdaEVolta("TMovTempBens", TMovTempBens::mtVincDeclExport, MovTempBensToStr, StrToMovTempBens);
    IdaEVolta("Tcateg", Tcateg::cPermissao, categToStr, StrTocateg);
    IdaEVolta("Tobjeto", Tobjeto::oCondutos, objetoToStr, StrToobjeto);
    IdaEVolta("TcategVeic", TcategVeic::cvVeiculoIsento, categVeicToStr, StrTocategVeic);
    IdaEVolta("Trodagem", Trodagem::trDupla, rodagemToStr, StrTorodagem);
    IdaEVolta("TtribISSQN", TtribISSQN::tiNaoIncidencia, tribISSQNToStr, StrTotribISSQN);
    IdaEVolta("TtpImunidade", TtpImunidade::timFonogramas, tpImunidadeToStr, StrTotpImunidade);
    IdaEVolta("TtpRetISSQN", TtpRetISSQN::trRetidoPeloIntermediario, tpRetISSQNToStr, StrTotpRetISSQN);
    IdaEVolta("TtpBM", TtpBM::tbNenhum, tpBMToStr, StrTotpBM);
    IdaEVolta("TtpSusp", TtpSusp::tsProcessoAdm, tpSuspToStr, StrTotpSusp);
    IdaEVolta("TCST", TCST::cst99, CSTNFSeToStr, StrToCSTNFSe);
    IdaEVolta("TCSTPis", TCSTPis::cstPis49, CSTPisNFSeToStr, StrToCSTPisNFSe);
    IdaEVolta("TtpRetPisCofins", TtpRetPisCofins::trPisCsllRetidoCofinsNaoRetido, tpRetPisCofinsToStr,
              StrTotpRetPisCofins);
    IdaEVolta("TindTotTrib", TindTotTrib::indSim, indTotTribToStr, StrToindTotTrib);
    IdaEVolta("TambGer", TambGer::agSistemaNacional, ambGerToStr, StrToambGer);
    IdaEVolta("TtpEmis", TtpEmis::teProprio, tpEmisNFSeToStr, StrTotpEmisNFSe);
    IdaEVolta("TprocEmi", TprocEmi::peAppFisco, procEmiNFSeToStr, StrToprocEmiNFSe);
    IdaEVolta("TNaoNIF", TNaoNIF::tnnNaoExigencia, NaoNIFToStr, StrToNaoNIF);
    IdaEVolta<TtpEvento>("TtpEvento", TtpEvento::teNenhum, tpEventoNFSeToStr, StrTotpEventoNFSe,
                         [](TtpEvento v) { return v == TtpEvento::teNenhum; });
    IdaEVoltaExata("TnfseNaturezaOperacao", TnfseNaturezaOperacao::noNenhum, NaturezaOperacaoToStr,
                   StrToNaturezaOperacao);
    IdaEVoltaExata("TcMotivoEmisTI", TcMotivoEmisTI::meEmitidoPorRejeitar, cMotivoEmisTIToStr, StrTocMotivoEmisTI);
    IdaEVoltaExata("TIdLocalIncidencia", TIdLocalIncidencia::liViaExplorada, IdLocalIncidenciaToStr,
                   StrToIdLocalIncidencia);
    IdaEVoltaExata("TfinNFSe", TfinNFSe::fnfsDebito, finNFSeToStr, StrTofinNFSe);
    IdaEVoltaExata("TindFinal", TindFinal::ifNao, indFinalToStr, StrToindFinal);
    IdaEVoltaExata("TindDest", TindDest::idTomadorAdquirenteIguais, indDestToStr, StrToindDest);
    IdaEVoltaExata("TtipoChaveDFe", TtipoChaveDFe::tcOutro, tipoChaveDFeToStr, StrTotipoChaveDFe);
    IdaEVoltaExata("TtpReeRepRes", TtpReeRepRes::trrr99, tpReeRepResToStr, StrTotpReeRepRes);
    IdaEVoltaExata("TtpOperGovNFSe", TtpOperGovNFSe::togFornecimentoRecebimento, tpOperGovNFSeToStr,
                   StrTotpOperGovNFSe);
}

TEST(NFSeConversoes, ExactReadingsTakeOnlyTheCodeAsItStands)
{
    const struct {
        const char* Caso;
        int Obtido;
        int Esperado;
    } cases[] = {
        {"NaturezaOperacao of empty", Ord(StrToNaturezaOperacao("")), Ord(TnfseNaturezaOperacao::noNenhum)},
        {"NaturezaOperacao 15", Ord(StrToNaturezaOperacao("15")), Ord(TnfseNaturezaOperacao::no15)},
        {"NaturezaOperacao 17", Ord(StrToNaturezaOperacao("17")), Ord(TnfseNaturezaOperacao::no17)},
        {"NaturezaOperacao 121", Ord(StrToNaturezaOperacao("121")), Ord(TnfseNaturezaOperacao::no121)},
        // A text of blanks alone is "not final"; a code is not trimmed.
        {"indFinal of blanks", Ord(StrToindFinal("   ")), Ord(TindFinal::ifNao)},
        {"indFinal of empty", Ord(StrToindFinal("")), Ord(TindFinal::ifNao)},
        {"indFinal 1", Ord(StrToindFinal("1")), Ord(TindFinal::ifSim)},
        {"indFinal 0", Ord(StrToindFinal("0")), Ord(TindFinal::ifNao)},
        {"tpOperGov of empty", Ord(StrTotpOperGovNFSe("")), Ord(TtpOperGovNFSe::togNenhum)},
        {"cMotivoEmisTI of empty", Ord(StrTocMotivoEmisTI("")), Ord(TcMotivoEmisTI::meNenhum)},
        {"LogradouroLocalPrestacaoServico 2", Ord(StrToLogradouroLocalPrestacaoServico("2")),
         Ord(TLogradouroLocalPrestacaoServico::llpPrestador)},
        {"ServicoAPIPadraoNacional ObterDANFSE", Ord(StrToServicoAPIPadraoNacional("ObterDANFSE")),
         Ord(TServicoAPIPadraoNacional::sapnObterDANFSE)},
        {"ServicoAPIPadraoNacional ConsultarNFSeRPS", Ord(StrToServicoAPIPadraoNacional("ConsultarNFSeRPS")),
         Ord(TServicoAPIPadraoNacional::sapnConsultarNFSeRPS)},
    };
    for (const auto& c : cases) EXPECT_EQ(c.Obtido, c.Esperado) << c.Caso;

    const struct {
        const char* Caso;
        std::function<void()> Le;
        const char* Mensagem;
    } falhas[] = {
        {"NaturezaOperacao 16", [] { StrToNaturezaOperacao("16"); },
         "Valor string inválido para TnfseNaturezaOperacao: 16"},
        {"NaturezaOperacao 01", [] { StrToNaturezaOperacao("01"); },
         "Valor string inválido para TnfseNaturezaOperacao: 01"},
        {"NaturezaOperacao 120", [] { StrToNaturezaOperacao("120"); },
         "Valor string inválido para TnfseNaturezaOperacao: 120"},
        {"indFinal ' 1'", [] { StrToindFinal(" 1"); }, "Valor string inválido para TindFinal:  1"},
        {"indFinal S", [] { StrToindFinal("S"); }, "Valor string inválido para TindFinal: S"},
        {"tpOperGov 6", [] { StrTotpOperGovNFSe("6"); }, "Valor string inválido para TtpOperGovNFSe: 6"},
        {"cMotivoEmisTI 5", [] { StrTocMotivoEmisTI("5"); }, "Valor string inválido para TcMotivoEmisTI: 5"},
        {"LogradouroLocalPrestacaoServico 0", [] { StrToLogradouroLocalPrestacaoServico("0"); },
         "Valor string inválido para TLogradouroLocalPrestacaoServico: 0"},
        {"ServicoAPIPadraoNacional in other case", [] { StrToServicoAPIPadraoNacional("obterDANFSE"); },
         "Valor string inválido para TServicoAPIPadraoNacional: obterDANFSE"},
        {"IdLocalIncidencia 8", [] { StrToIdLocalIncidencia("8"); }, "Valor string inválido para TIdLocalIncidencia: 8"},
        {"finNFSe of empty", [] { StrTofinNFSe(""); }, "Valor string inválido para TfinNFSe: "},
        {"indDest ' 0'", [] { StrToindDest(" 0"); }, "Valor string inválido para TindDest:  0"},
        {"tipoChaveDFe 4", [] { StrTotipoChaveDFe("4"); }, "Valor string inválido para TtipoChaveDFe: 4"},
        {"tpReeRepRes 5", [] { StrTotpReeRepRes("5"); }, "Valor string inválido para TtpReeRepRes: 5"},
    };
    for (const auto& f : falhas) {
        try {
            f.Le();
            ADD_FAILURE() << f.Caso << ": nothing thrown";
        } catch (const EREVuException& e) {
            EXPECT_EQ(e.Message(), f.Mensagem) << f.Caso;
        }
    }
}

TEST(NFSeConversoes, TryStrTotpOperGovNFSeAnswersWithoutThrowing)
{
    TtpOperGovNFSe v = TtpOperGovNFSe::togFornecimento;
    EXPECT_FALSE(TryStrTotpOperGovNFSe("6", v));
    EXPECT_EQ(v, TtpOperGovNFSe::togFornecimento);  // left as it was
    EXPECT_TRUE(TryStrTotpOperGovNFSe("5", v));
    EXPECT_EQ(v, TtpOperGovNFSe::togFornecimentoRecebimento);
    EXPECT_TRUE(TryStrTotpOperGovNFSe("", v));
    EXPECT_EQ(v, TtpOperGovNFSe::togNenhum);
}

// The configuration keeps these as ordinals: a value moved or inserted in the middle reads every
// saved configuration wrongly.
TEST(NFSeConversoes, TheStoredEnumerationsKeepTheirOrdinals)
{
    const struct {
        const char* Valor;
        int Ordinal;
        int Esperado;
    } cases[] = {
        {"lnfsProvedor", Ord(TLayoutNFSe::lnfsProvedor), 0},
        {"lnfsPadraoNacionalv1", Ord(TLayoutNFSe::lnfsPadraoNacionalv1), 1},
        {"lnfsPadraoNacionalv101", Ord(TLayoutNFSe::lnfsPadraoNacionalv101), 2},
        {"taConfigProvedor", Ord(TAssinaturas::taConfigProvedor), 0},
        {"taAssinar", Ord(TAssinaturas::taAssinar), 1},
        {"taNaoAssinar", Ord(TAssinaturas::taNaoAssinar), 2},
        {"fdNenhum", Ord(TFormatoDiscriminacao::fdNenhum), 0},
        {"fdConsolidado", Ord(TFormatoDiscriminacao::fdConsolidado), 1},
        {"fdTabulado", Ord(TFormatoDiscriminacao::fdTabulado), 2},
        {"fdJson", Ord(TFormatoDiscriminacao::fdJson), 3},
        {"ve100", Ord(TVersaoNFSe::ve100), 0},
        {"ve103", Ord(TVersaoNFSe::ve103), 3},
        {"ve200", Ord(TVersaoNFSe::ve200), 4},
        {"ve302", Ord(TVersaoNFSe::ve302), 9},
        {"proNenhum", Ord(TnfseProvedor::proNenhum), 0},
        {"proPadraoNacional", Ord(TnfseProvedor::proPadraoNacional), 1},
        {"proBetha", Ord(TnfseProvedor::proBetha), 13},
        {"proISSNet", Ord(TnfseProvedor::proISSNet), 77},
        {"proXTRTecnologia", Ord(TnfseProvedor::proXTRTecnologia), 142},
    };
    for (const auto& c : cases) EXPECT_EQ(c.Ordinal, c.Esperado) << c.Valor;
}

} // namespace
