#include "fiscal/mdfe/conversions/dmdfeConversaoMDFe.h"

#include "fiscal/common/dfe/dfeConversao.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

namespace dmdfe_conversao_teste {

namespace {

using namespace mdfe;

// A pair of conversions seen through ordinals, with the code of every value in declaration order.
struct Tabela {
    const char* Nome;
    std::function<std::string(int)> W;
    std::function<int(bool&, const std::string&)> R;
    std::vector<std::string> Codigos;
};

#define PAR(E, w, r) \
    [](int i) { return w(static_cast<E>(i)); }, [](bool& ok, const std::string& s) { return int(r(ok, s)); }

const std::vector<Tabela>& Tabelas()
{
    static const std::vector<Tabela> t{
        {"tpEmit", PAR(TTpEmitenteMDFe, TpEmitenteMDFeToStr, StrToTpEmitenteMDFe), {"1", "2", "3"}},
        {"modal", PAR(TModalMDFe, ModalMDFeToStr, StrToModalMDFe), {"1", "2", "3", "4"}},
        {"tpTransp", PAR(TTransportadorMDFe, TransportadorMDFeToStr, StrToTransportadorMDFe), {"0", "1", "2", "3"}},
        {"respSeg", PAR(TRspSegMDFe, RspSegMDFeToStr, StrToRspSegMDFe), {"1", "2"}},
        {"tpCarga", PAR(TCarga, TCargaToStr, StrToTCarga),
         {"01", "02", "03", "04", "05", "06", "07", "08", "09", "10", "11", "12"}},
        {"indPag", PAR(TIndPag, TIndPagToStr, StrToTIndPag), {"0", "1"}},
        {"tpComp", PAR(TComp, TCompToStr, StrToTComp), {"01", "02", "03", "04", "99"}},
        {"tpValePed", PAR(TtpValePed, TtpValePedToStr, StrToTtpValePed), {"", "01", "02", "03", "04"}},
        {"categCombVeic", PAR(TcategCombVeic, TcategCombVeicToStr, StrToTcategCombVeic),
         {"", "02", "04", "06", "07", "08", "10", "11", "12", "13", "14"}},
        {"tpAntecip", PAR(TtpAntecip, TtpAntecipToStr, StrToTtpAntecip), {"", "0", "1", "2"}},
        {"indAltoDesemp", PAR(TIndicador, IndAltoDesempToStr, StrToIndAltoDesemp), {"1", ""}},
        {"servico", PAR(TLayOutMDFe, LayOutMDFeToServico, ServicoToLayOutMDFe),
         {"MDFeRecepcao", "MDFeRetRecepcao", "MDFeConsultaProtocolo", "MDFeStatusServico", "RecepcaoEvento",
          "MDFeConsNaoEnc", "MDFeDistDFeInt", "MDFeRecepcaoSinc"}},
    };
    return t;
}
#undef PAR

std::string Minusculas(std::string s)
{
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

std::string Maiusculas(std::string s)
{
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

TEST(ConversaoMDFe, EveryValueWritesItsCodeAndReadsBackInEitherCase)
{
    for (const auto& t : Tabelas()) {
        SCOPED_TRACE(t.Nome);
        for (std::size_t i = 0; i < t.Codigos.size(); ++i) {
            const int valor = static_cast<int>(i);
            EXPECT_EQ(t.W(valor), t.Codigos[i]) << "ordinal " << i;
            for (const std::string& codigo : {t.Codigos[i], Minusculas(t.Codigos[i]), Maiusculas(t.Codigos[i])}) {
                bool ok = false;
                EXPECT_EQ(t.R(ok, codigo), valor) << "\"" << codigo << "\"";
                EXPECT_TRUE(ok) << "\"" << codigo << "\"";
            }
        }
    }
}

// A text outside a table never throws: `ok` false and the table's first value.
TEST(ConversaoMDFe, ATextOutsideATableGivesItsFirstValueWithOkFalse)
{
    struct Caso {
        const char* Tabela;
        std::string Texto;
        int Primeiro;
    };
    const Caso casos[] = {
        {"servico", " MDFeRecepcao", int(TLayOutMDFe::LayMDFeRecepcao)},  // blanks count
        {"servico", "MDFeRecepcao ", int(TLayOutMDFe::LayMDFeRecepcao)},
        {"servico", "", int(TLayOutMDFe::LayMDFeRecepcao)},  // the portal addresses have no name
        {"servico", "CTeRecepcao", int(TLayOutMDFe::LayMDFeRecepcao)},
        {"tpCarga", "", int(TCarga::tcGranelSolido)},
        {"tpCarga", "13", int(TCarga::tcGranelSolido)},
        {"tpCarga", "1", int(TCarga::tcGranelSolido)},
        {"tpValePed", "05", int(TtpValePed::tvpNenhum)},
        {"categCombVeic", "03", int(TcategCombVeic::tcNenhum)},
        {"categCombVeic", "15", int(TcategCombVeic::tcNenhum)},
        {"tpAntecip", "3", int(TtpAntecip::taNenhum)},
        {"indAltoDesemp", "0", int(TIndicador::tiSim)},
        {"tpEmit", "0", int(TTpEmitenteMDFe::teTransportadora)},
        {"modal", "5", int(TModalMDFe::moRodoviario)},
        {"modal", "01", int(TModalMDFe::moRodoviario)},
        {"tpTransp", "4", int(TTransportadorMDFe::ttNenhum)},
        {"respSeg", "0", int(TRspSegMDFe::rsEmitente)},
        {"indPag", "2", int(TIndPag::ipVista)},
        {"tpComp", "05", int(TComp::tcValePedagio)},
    };
    for (const auto& c : casos) {
        const auto& t = *std::find_if(Tabelas().begin(), Tabelas().end(),
                                      [&](const Tabela& x) { return x.Nome == std::string(c.Tabela); });
        bool ok = true;
        EXPECT_EQ(t.R(ok, c.Texto), c.Primeiro) << c.Tabela << " \"" << c.Texto << "\"";
        EXPECT_FALSE(ok) << c.Tabela << " \"" << c.Texto << "\"";
    }
    // A value past the declared ones has no code; the portal addresses have no service name.
    for (const auto& t : Tabelas()) EXPECT_EQ(t.W(int(t.Codigos.size()) + 3), "") << t.Nome;
    EXPECT_EQ(LayOutMDFeToServico(TLayOutMDFe::LayMDFeURLQRCode), "");
    EXPECT_EQ(LayOutMDFeToServico(TLayOutMDFe::LayURLConsultaMDFe), "");
}

// The empty text is a code of the "none" values, and of tiNao only for indAltoDesemp: the shared
// yes/no indicator writes "0" and does not read "".
TEST(ConversaoMDFe, TheEmptyCodeBelongsToTheNoneValuesAndToTheHighPerformanceNo)
{
    bool ok = false;
    EXPECT_EQ(StrToIndAltoDesemp(ok, ""), TIndicador::tiNao);
    EXPECT_TRUE(ok);
    EXPECT_EQ(IndAltoDesempToStr(TIndicador::tiNao), "");
    EXPECT_EQ(IndicadorToStr(TIndicador::tiNao), "0");
    ok = true;
    EXPECT_EQ(StrToIndicador(ok, ""), TIndicador::tiSim);
    EXPECT_FALSE(ok);

    EXPECT_EQ(TIndPagToStr(TIndPag::ipPrazo), "1");
    EXPECT_EQ(RspSegMDFeToDesc(TRspSegMDFe::rsEmitente), "EMITENTE");
    EXPECT_EQ(RspSegMDFeToDesc(TRspSegMDFe::rsTomadorServico), "TOMADOR SERVICO");
    EXPECT_EQ(RspSegMDFeToDesc(static_cast<TRspSegMDFe>(2)), "");
}

TEST(ConversaoMDFe, VersionsAreExactAndTheModalCarriesTheDocumentsVersion)
{
    struct Versao {
        double Numero;
        TVersaoMDFe Valor;
        bool Ok;
    };
    const Versao versoes[] = {{1, TVersaoMDFe::ve100, true},     {3.0, TVersaoMDFe::ve300, true},
                              {3.1, TVersaoMDFe::ve100, false},  {2.99, TVersaoMDFe::ve100, false},
                              {3.0001, TVersaoMDFe::ve100, false}, {0, TVersaoMDFe::ve100, false},
                              {-3, TVersaoMDFe::ve100, false}};
    for (const auto& v : versoes) {
        bool ok = !v.Ok;
        EXPECT_EQ(DblToVersaoMDFe(ok, v.Numero), v.Valor) << v.Numero;
        EXPECT_EQ(ok, v.Ok) << v.Numero;
    }
    EXPECT_EQ(VersaoMDFeToStr(TVersaoMDFe::ve100), "1.00");
    EXPECT_EQ(VersaoMDFeToStr(TVersaoMDFe::ve300), "3.00");
    EXPECT_EQ(VersaoMDFeToStr(static_cast<TVersaoMDFe>(2)), "");
    EXPECT_EQ(VersaoMDFeToDbl(TVersaoMDFe::ve100), 1);
    EXPECT_EQ(VersaoMDFeToDbl(TVersaoMDFe::ve300), 3);
    EXPECT_EQ(VersaoMDFeToDbl(static_cast<TVersaoMDFe>(2)), 0);

    for (int m = 0; m <= static_cast<int>(TModalMDFe::moFerroviario); ++m) {
        EXPECT_EQ(VersaoModalMDFe(TVersaoMDFe::ve100, static_cast<TModalMDFe>(m)), "1.00") << m;
        EXPECT_EQ(VersaoModalMDFe(TVersaoMDFe::ve300, static_cast<TModalMDFe>(m)), "3.00") << m;
    }
    EXPECT_EQ(VersaoModalMDFe(TVersaoMDFe::ve300, static_cast<TModalMDFe>(4)), "");
    EXPECT_EQ(VersaoModalMDFe(static_cast<TVersaoMDFe>(2), TModalMDFe::moAereo), "");
}

TEST(ConversaoMDFe, ServiceNamesLeadToTheirSchemaFiles)
{
    struct Layout {
        TLayOutMDFe Valor;
        TSchemaMDFe Schema;
        const char* Base;  // base of the schema file's name
    };
    const Layout layouts[] = {
        {TLayOutMDFe::LayMDFeRecepcao, TSchemaMDFe::schMDFe, "MDFe"},
        {TLayOutMDFe::LayMDFeRetRecepcao, TSchemaMDFe::schconsReciMDFe, "consReciMDFe"},
        {TLayOutMDFe::LayMDFeConsulta, TSchemaMDFe::schconsSitMDFe, "consSitMDFe"},
        {TLayOutMDFe::LayMDFeStatusServico, TSchemaMDFe::schconsStatServMDFe, "consStatServMDFe"},
        {TLayOutMDFe::LayMDFeEvento, TSchemaMDFe::schEventoMDFe, "EventoMDFe"},
        {TLayOutMDFe::LayMDFeConsNaoEnc, TSchemaMDFe::schconsMDFeNaoEnc, "consMDFeNaoEnc"},
        {TLayOutMDFe::LayMDFeDistDFeInt, TSchemaMDFe::schdistDFeInt, "distDFeInt"},
        {TLayOutMDFe::LayMDFeRecepcaoSinc, TSchemaMDFe::schMDFe, "MDFe"},
        {TLayOutMDFe::LayMDFeURLQRCode, TSchemaMDFe::schErro, "Erro"},
        {TLayOutMDFe::LayURLConsultaMDFe, TSchemaMDFe::schErro, "Erro"},
        {static_cast<TLayOutMDFe>(10), TSchemaMDFe::schErro, "Erro"},
    };
    for (const auto& l : layouts) {
        SCOPED_TRACE(l.Base);
        EXPECT_EQ(LayOutMDFeToSchema(l.Valor), l.Schema);
        EXPECT_EQ(SchemaMDFeToStr(LayOutMDFeToSchema(l.Valor)), l.Base);
    }
    // As the component finds the schema of a service name.
    bool ok = false;
    EXPECT_EQ(SchemaMDFeToStr(LayOutMDFeToSchema(ServicoToLayOutMDFe(ok, "MDFeRetRecepcao"))), "consReciMDFe");
    EXPECT_EQ(SchemaMDFeToStr(LayOutMDFeToSchema(ServicoToLayOutMDFe(ok, "RecepcaoEvento"))), "EventoMDFe");

    // Every schema has a name of its own, which is the name of a published schema file.
    const char* publicados[] = {
        "MDFe", "EventoMDFe", "consReciMDFe", "consSitMDFe", "consStatServMDFe", "mdfeModalAereo",
        "mdfeModalAquaviario", "mdfeModalFerroviario", "mdfeModalRodoviario", "evCancMDFe", "evEncMDFe",
        "evIncCondutorMDFe", "distDFeInt", "consMDFeNaoEnc", "evInclusaoDFeMDFe", "evPagtoOperMDFe",
        "evConfirmaServMDFe", "evAlteracaoPagtoServMDFe"};
    EXPECT_EQ(SchemaMDFeToStr(TSchemaMDFe::schErro), "Erro");
    for (std::size_t i = 0; i < std::size(publicados); ++i)
        EXPECT_EQ(SchemaMDFeToStr(static_cast<TSchemaMDFe>(i + 1)), publicados[i]);
    EXPECT_EQ(SchemaMDFeToStr(static_cast<TSchemaMDFe>(19)), "");
}

TEST(ConversaoMDFe, EventCodesReadOverTheSharedTableAndThroughTheRegistry)
{
    struct Evento {
        const char* Codigo;
        TREVuTipoEvento Valor;
    };
    const Evento eventos[] = {
        {"-99999", TREVuTipoEvento::teNaoMapeado},
        {"110111", TREVuTipoEvento::teCancelamento},
        {"110112", TREVuTipoEvento::teEncerramento},
        {"110114", TREVuTipoEvento::teInclusaoCondutor},
        {"110115", TREVuTipoEvento::teInclusaoDFe},
        {"110116", TREVuTipoEvento::tePagamentoOperacao},
        {"310112", TREVuTipoEvento::teEncerramentoFisco},
        {"510620", TREVuTipoEvento::teRegistroPassagemBRId},
        {"110117", TREVuTipoEvento::teConfirmaServMDFe},
        {"110118", TREVuTipoEvento::teAlteracaoPagtoServMDFe},
    };
    for (const auto& e : eventos) {
        bool ok = false;
        EXPECT_EQ(StrToTpEventoMDFe(ok, e.Codigo), e.Valor) << e.Codigo;
        EXPECT_TRUE(ok) << e.Codigo;
        // Every document writes the same code for it.
        EXPECT_EQ(TpEventoDFeToStr(e.Valor), e.Codigo);
        // Registered when the program starts: shared code reads it by the document's name.
        ok = false;
        EXPECT_EQ(StrToTpEventoDFe(ok, e.Codigo, "mdfe"), e.Valor) << e.Codigo;
        EXPECT_TRUE(ok) << e.Codigo;
    }
    // Codes of other documents' events, some of them sharing a code with an MDF-e event elsewhere.
    for (const char* codigo : {"110110", "110113", "210200", "000000", "", " 110111"}) {
        bool ok = true;
        EXPECT_EQ(StrToTpEventoMDFe(ok, codigo), TREVuTipoEvento::teNaoMapeado) << codigo;
        EXPECT_FALSE(ok) << codigo;
        ok = true;
        EXPECT_EQ(StrToTpEventoDFe(ok, codigo, "MDFe"), TREVuTipoEvento::teNaoMapeado) << codigo;
        EXPECT_FALSE(ok) << codigo;
    }
}

}  // namespace

}  // namespace dmdfe_conversao_teste
