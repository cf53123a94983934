#include "fiscal/common/dfe/REVuDFeFusoHorario.h"

#include "fiscal/common/dfe/REVuDFe.h"
#include "fiscal/common/dfe/REVuDFeWebService.h"
#include "fiscal/common/dfe/REVuXmlWriter.h"
#include "fiscal/common/dfe/dfeGerador.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

namespace {

// Sets TZ for one test and puts the previous value back: the machine's zone is what tzSistema reads.
class TZonaDaMaquina {
public:
    explicit TZonaDaMaquina(const char* tz)
    {
        if (const char* antes = std::getenv("TZ")) m_antes = antes, m_tinha = true;
        setenv("TZ", tz, 1);
        tzset();
    }
    ~TZonaDaMaquina()
    {
        if (m_tinha) setenv("TZ", m_antes.c_str(), 1);
        else unsetenv("TZ");
        tzset();
    }

private:
    std::string m_antes;
    bool m_tinha = false;
};

TEST(REVuDFeFusoHorario, OffsetTexts)
{
    struct Caso { const char* texto; int minutos; };
    const Caso validos[] = {{"-03:00", -180}, {"+05:30", 330}, {"-0400", -240}, {" -02:00 ", -120},
                            {"+00:00", 0}, {"+14:00", 840}};
    for (const Caso& c : validos)
        EXPECT_EQ(LerFusoHorario(c.texto), c.minutos) << c.texto;
    for (const char* ruim : {"", "03:00", "-3:00", "-03-00", "-15:00", "-03:60", "-ab:cd", "-03:000"}) {
        try {
            LerFusoHorario(ruim);
            ADD_FAILURE() << "accepted " << ruim;
        } catch (const EREVuDFeException& e) {
            EXPECT_EQ(e.Message(), std::string("Fuso horário inválido: ") + ruim);
        }
    }
}

TEST(REVuDFeFusoHorario, StateOffsets)
{
    struct Caso { const char* uf; int minutos; };
    const Caso casos[] = {{"AC", -300}, {"AM", -240}, {"RO", -240}, {"RR", -240}, {"MT", -240}, {"MS", -240},
                          {"SP", -180}, {"PA", -180}, {"PE", -180}, {"DF", -180}, {"EX", -180}, {"SVRS", -180}};
    for (const Caso& c : casos)
        EXPECT_EQ(FusoHorarioMinutosUF(c.uf), c.minutos) << c.uf;
}

// The component's time now, by each mode, never from the process's zone unless tzSistema says so.
TEST(REVuDFeFusoHorario, ComponentTimeByMode)
{
    const TZonaDaMaquina zona("Asia/Tokyo");  // +09:00, far from every Brazilian state
    const TDateTime utc = EncodeDateTime(2024, 3, 10, 12, 0, 0, 0);
    struct Caso {
        TTimeZoneModoDeteccao modo;
        const char* uf;
        const char* str;
        TDateTime esperado;
    };
    const Caso casos[] = {
        {TTimeZoneModoDeteccao::tzSistema, "SP", "", EncodeDateTime(2024, 3, 10, 21, 0, 0, 0)},
        {TTimeZoneModoDeteccao::tzPCN, "SP", "", EncodeDateTime(2024, 3, 10, 9, 0, 0, 0)},
        {TTimeZoneModoDeteccao::tzPCN, "AM", "", EncodeDateTime(2024, 3, 10, 8, 0, 0, 0)},
        {TTimeZoneModoDeteccao::tzPCN, "AC", "", EncodeDateTime(2024, 3, 10, 7, 0, 0, 0)},
        {TTimeZoneModoDeteccao::tzManual, "SP", "-02:00", EncodeDateTime(2024, 3, 10, 10, 0, 0, 0)},
    };
    for (const Caso& c : casos) {
        TREVuDFe dfe;
        dfe.Configuracoes.WebServices.SetUF(c.uf);
        dfe.Configuracoes.WebServices.TimeZoneModo = c.modo;
        dfe.Configuracoes.WebServices.TimeZoneStr = c.str;
        EXPECT_NEAR(ObterDataHoraFusoDFe(dfe, utc).Value(), c.esperado.Value(), 1e-7)
            << "mode " << static_cast<int>(c.modo) << " " << c.uf << " " << c.str;
    }
    // Two components with different zones side by side: each keeps its own.
    TREVuDFe acre, manual;
    acre.Configuracoes.WebServices.SetUF("AC");
    acre.Configuracoes.WebServices.TimeZoneModo = TTimeZoneModoDeteccao::tzPCN;
    manual.Configuracoes.WebServices.TimeZoneModo = TTimeZoneModoDeteccao::tzManual;
    manual.Configuracoes.WebServices.TimeZoneStr = "xx";
    EXPECT_THROW(ObterDataHoraFusoDFe(manual, utc), EREVuDFeException);
    EXPECT_NEAR(ObterDataHoraFusoDFe(acre, utc).Value(), EncodeDateTime(2024, 3, 10, 7, 0, 0, 0).Value(), 1e-7);
}

// The machine's zone follows its own summer time, for the moment asked about.
TEST(REVuDFeFusoHorario, MachineZoneFollowsTheMoment)
{
    const TZonaDaMaquina zona("America/Sao_Paulo");
    const TDFeFusoHorario sistema;
    EXPECT_EQ(FusoHorarioSistemaMinutos(EncodeDateTime(2018, 1, 15, 12, 0, 0, 0)), -120);  // summer time then
    EXPECT_EQ(FusoHorarioSistemaMinutos(EncodeDateTime(2024, 1, 15, 12, 0, 0, 0)), -180);
    EXPECT_EQ(FusoHorarioTexto(sistema, EncodeDateTime(2018, 1, 15, 10, 0, 0, 0)), "-02:00");
    EXPECT_EQ(FusoHorarioTexto(sistema, EncodeDateTime(2024, 1, 15, 10, 0, 0, 0)), "-03:00");
    {
        // The same moment asked again under another zone follows the zone.
        const TZonaDaMaquina outra("Asia/Kolkata");
        EXPECT_EQ(FusoHorarioTexto(sistema, EncodeDateTime(2024, 1, 15, 10, 0, 0, 0)), "+05:30");
    }
    TDFeFusoHorario pcn{TTimeZoneModoDeteccao::tzPCN, "", "MT"};
    EXPECT_EQ(FusoHorarioTexto(pcn, EncodeDateTime(2024, 1, 15, 10, 0, 0, 0)), "-04:00");
    // The universal time now is the local time minus the machine's offset.
    const TDateTime utc = AgoraUTC();
    EXPECT_NEAR((Now() - utc) * 24 * 60, FusoHorarioSistemaMinutos(utc), 0.1);
}

// The component's settings reach the options of both kinds of writer, zone included.
TEST(REVuDFeFusoHorario, WriterAndGeneratorOptionsTakeTheSettings)
{
    TREVuDFe dfe;
    auto& cfg = dfe.Configuracoes;
    cfg.Geral.SetFormatoAlerta("%TAG% - %MSG%");
    cfg.Geral.RetirarAcentos = false;
    cfg.Geral.RetirarEspacos = false;
    cfg.Geral.IdentarXML = true;
    cfg.WebServices.QuebradeLinha = "#";
    cfg.WebServices.SetUF("RR");
    cfg.WebServices.TimeZoneModo = TTimeZoneModoDeteccao::tzPCN;

    TREVuXmlWriterOptions w;
    w.DecimalChar = ',';
    w.SuprimirDecimais = true;
    TDFeWebService::AjustarOpcoesWriter(dfe, w);
    TGeradorOpcoes g;
    g.DecimalChar = ',';
    g.SomenteValidar = true;
    TDFeWebService::AjustarOpcoesGerador(dfe, g);

    EXPECT_EQ(w.FormatoAlerta, "%TAG% - %MSG%");
    EXPECT_EQ(g.FormatoAlerta, "%TAG% - %MSG%");
    EXPECT_FALSE(w.RetirarAcentos || w.RetirarEspacos || g.RetirarAcentos || g.RetirarEspacos);
    EXPECT_TRUE(w.IdentarXML && g.IdentarXML);
    EXPECT_EQ(w.QuebraLinha, "#");
    EXPECT_EQ(g.QuebraLinha, "#");
    EXPECT_EQ(w.DecimalChar, ',');
    EXPECT_TRUE(w.SuprimirDecimais);
    EXPECT_EQ(g.DecimalChar, ',');
    EXPECT_TRUE(g.SomenteValidar);
    const TDateTime dia = EncodeDateTime(2024, 6, 1, 10, 0, 0, 0);
    EXPECT_EQ(FusoHorarioTexto(w.FusoHorario, dia), "-04:00");
    EXPECT_EQ(FusoHorarioTexto(g.FusoHorario, dia), "-04:00");

    // A placeholder-free template reads as the default in the options too.
    cfg.Geral.SetFormatoAlerta("sem marcadores");
    TDFeWebService::AjustarOpcoesWriter(dfe, w);
    EXPECT_EQ(w.FormatoAlerta, TGeralConf::kFormatoAlertaPadrao);
}

}  // namespace
