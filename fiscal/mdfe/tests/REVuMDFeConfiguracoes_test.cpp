#include "fiscal/mdfe/configuration/REVuMDFeConfiguracoes.h"

#include "fiscal/mdfe/configuration/REVuMDFeServicos.h"
#include "fiscal/mdfe/model/REVuMDFeClasses.h"

#include "fiscal/common/tests/DFeTestSupport.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/IniFile.h"
#include "platform/rtl/Paths.h"

#include <gtest/gtest.h>

#include <string>

namespace mdfe_configuracoes_teste {

namespace {

using namespace mdfe;

std::string Pasta() { return quelvar::testing::PastaDoTeste("REVuMDFeConfiguracoes"); }

// The executable's folder moved to a test folder while a case runs, so that the default folders are
// made there.
class TPastaDoPrograma {
public:
    explicit TPastaDoPrograma(const std::string& dir) { SetExecutableDir(dir); }
    ~TPastaDoPrograma() { SetExecutableDir(""); }
};

TEST(MDFeConfiguracoes, NewSettingsCarryTheMDFeDefaults)
{
    const std::string dir = Pasta();
    TPastaDoPrograma programa(dir);
    TConfiguracoes base(kSessaoIniMDFe);
    TConfiguracoesMDFe cfg(base);
    EXPECT_EQ(cfg.Geral.VersaoDF, TVersaoMDFe::ve300);
    const TArquivosConfMDFe& a = cfg.Arquivos;
    EXPECT_FALSE(a.EmissaoPathMDFe || a.SalvarApenasMDFeProcessados || a.NormatizarMunicipios || a.SalvarEvento);
    EXPECT_EQ(a.PathMDFe + a.PathEvento + a.PathArquivoMunicipios, "");
    EXPECT_EQ(base.WebServices.ResourceName, "REVuMDFeServicos");
    // The services' parameter file sits beside the program under the table's name.
    EXPECT_EQ(base.Arquivos.IniServicos(base.WebServices.ResourceName), dir + "/REVuMDFeServicos.ini");
    EXPECT_EQ(base.SessaoIni(), "MDFe");
    EXPECT_EQ(base.WebServices.Ambiente, TREVuTipoAmbiente::taHomologacao);
}

// Folders from the base's rule with the MDF-e's base folders, literals and model.
TEST(MDFeConfiguracoes, ManifestsAndEventsGoToTheirFolders)
{
    const std::string dir = Pasta();
    TPastaDoPrograma programa(dir);
    const TDateTime marco = EncodeDateTime(2024, 3, 15, 10, 30, 0, 0);
    const TDateTime abril = EncodeDate(2024, 4, 2);
    const std::string mesAtual = FormatDateTime("yyyymm", Now());
    const std::string cnpj = "11.222.333/0001-81";

    struct Caso {
        const char* Nome;
        bool Pastas;  // PathMDFe and PathEvento set
        bool Literal, Mes, CNPJ, Modelo, EmissaoPath;
        std::string Manifesto;  // below the base folder (dir + "/mdfe" or PathSalvar)
        std::string Evento;     // closing of April 2024, below dir + "/eventos" or PathSalvar
    };
    const Caso casos[] = {
        {"vazias vão para PathSalvar", false, false, false, false, false, false, "", ""},
        {"vazias, com literal", false, true, false, false, false, false, "/MDFe", "/Evento/Encerramento"},
        {"mês pela emissão", true, true, true, false, false, true, "/202403/MDFe", "/202404/Evento/Encerramento"},
        {"mês de hoje", true, true, true, false, false, false, "/" + mesAtual + "/MDFe", "/202404/Evento/Encerramento"},
        {"CNPJ e modelo", true, true, true, true, true, true, "/11222333000181/MDFe/202403/MDFe",
         "/11222333000181/MDFe/202404/Evento/Encerramento"},
        {"sem literal", true, false, true, false, false, true, "/202403", "/202404"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.Nome);
        TConfiguracoes base(kSessaoIniMDFe);
        TConfiguracoesMDFe cfg(base);
        base.Arquivos.AdicionarLiteral = c.Literal;
        base.Arquivos.SetSepararPorMes(c.Mes);
        base.Arquivos.SepararPorCNPJ = c.CNPJ;
        base.Arquivos.SepararPorModelo = c.Modelo;
        cfg.Arquivos.EmissaoPathMDFe = c.EmissaoPath;
        if (c.Pastas) {
            cfg.Arquivos.PathMDFe = dir + "/mdfe";
            cfg.Arquivos.PathEvento = dir + "/eventos";
        }
        const std::string raizMDFe = c.Pastas ? dir + "/mdfe" : dir + "/Docs";
        const std::string raizEvento = c.Pastas ? dir + "/eventos" : dir + "/Docs";

        TMDFe mdfe;
        mdfe.Ide.dhEmi = marco;
        mdfe.emit.CNPJCPF = cnpj;
        const std::string manifesto = cfg.GetPathMDFe(mdfe);
        EXPECT_EQ(ExcludeTrailingPathDelimiter(manifesto), raizMDFe + c.Manifesto);
        EXPECT_TRUE(DirectoryExists(manifesto));
        const std::string evento = cfg.GetPathEvento(TREVuTipoEvento::teEncerramento, cnpj, "", abril);
        EXPECT_EQ(ExcludeTrailingPathDelimiter(evento), raizEvento + c.Evento);
        EXPECT_TRUE(DirectoryExists(evento));
    }
}

TEST(MDFeConfiguracoes, EventFoldersAreDatedTodayWithoutADateAndNamedByTheEvent)
{
    const std::string dir = Pasta();
    TConfiguracoes base(kSessaoIniMDFe);
    TConfiguracoesMDFe cfg(base);
    base.Arquivos.AdicionarLiteral = true;
    base.Arquivos.SetSepararPorMes(true);
    cfg.Arquivos.PathEvento = dir;
    // As the event service saves them: no date.
    EXPECT_EQ(cfg.GetPathEvento(TREVuTipoEvento::teCancelamento, "11222333000181", ""),
              dir + "/" + FormatDateTime("yyyymm", Now()) + "/Evento/Cancelamento");
    // An event without a description gets no folder of its own.
    const std::string semNome = cfg.GetPathEvento(TREVuTipoEvento::teInclusaoDFe, "", "", EncodeDate(2024, 4, 2));
    EXPECT_EQ(ExcludeTrailingPathDelimiter(semNome), dir + "/202404/Evento");
}

TEST(MDFeConfiguracoes, TheIniKeepsTheVersionAndTheSevenFileSettings)
{
    const std::string dir = Pasta();
    TConfiguracoes base(kSessaoIniMDFe);
    TConfiguracoesMDFe cfg(base);
    cfg.Geral.VersaoDF = TVersaoMDFe::ve100;
    cfg.Arquivos.EmissaoPathMDFe = true;
    cfg.Arquivos.SalvarApenasMDFeProcessados = true;
    cfg.Arquivos.NormatizarMunicipios = true;
    cfg.Arquivos.SalvarEvento = true;
    cfg.Arquivos.PathMDFe = dir + "/manifestos";
    cfg.Arquivos.PathEvento = dir + "/eventos";
    cfg.Arquivos.PathArquivoMunicipios = dir + "/municipios.xml";
    base.Arquivos.SetPathSalvar(dir + "/docs");
    TMemIniFile ini(dir + "/mdfe.ini");
    cfg.GravarIni(ini);

    // The keys as the settings file shows them.
    const struct {
        const char* Chave;
        std::string Valor;
    } chaves[] = {
        {"VersaoDF", "0"},
        {"SalvarEvento", "1"},
        {"SalvarApenasMDFeProcessados", "1"},
        {"EmissaoPathMDFe", "1"},
        {"NormatizarMunicipios", "1"},
        {"PathMDFe", dir + "/manifestos"},
        {"PathEvento", dir + "/eventos"},
        {"PathArquivoMunicipios", dir + "/municipios.xml"},
    };
    for (const auto& k : chaves) EXPECT_EQ(ini.ReadString("MDFe", k.Chave, "(ausente)"), k.Valor) << k.Chave;

    TConfiguracoes outraBase(kSessaoIniMDFe);
    TConfiguracoesMDFe lida(outraBase);
    lida.LerIni(ini);
    EXPECT_EQ(lida.Geral.VersaoDF, TVersaoMDFe::ve100);
    EXPECT_TRUE(lida.Arquivos.EmissaoPathMDFe);
    EXPECT_TRUE(lida.Arquivos.SalvarApenasMDFeProcessados);
    EXPECT_TRUE(lida.Arquivos.NormatizarMunicipios);
    EXPECT_TRUE(lida.Arquivos.SalvarEvento);
    EXPECT_EQ(lida.Arquivos.PathMDFe, dir + "/manifestos");
    EXPECT_EQ(lida.Arquivos.PathEvento, dir + "/eventos");
    EXPECT_EQ(lida.Arquivos.PathArquivoMunicipios, dir + "/municipios.xml");
    // The base's own settings travel in the same file.
    EXPECT_EQ(outraBase.Arquivos.PathSalvar(), dir + "/docs/");

    // And back to 3.00.
    cfg.Geral.VersaoDF = TVersaoMDFe::ve300;
    cfg.GravarIni(ini);
    lida.LerIni(ini);
    EXPECT_EQ(lida.Geral.VersaoDF, TVersaoMDFe::ve300);
}

TEST(MDFeConfiguracoes, AnIniWithoutTheKeysChangesNothing)
{
    const std::string dir = Pasta();
    const char* textos[] = {
        "",
        "[NFe]\nVersaoDF=0\nPathEvento=/outro\n",
        // A version no layout has keeps the current one.
        "[MDFe]\nVersaoDF=7\n",
        "[MDFe]\nVersaoDF=-1\n",
    };
    for (const char* texto : textos) {
        SCOPED_TRACE(texto);
        TConfiguracoes base(kSessaoIniMDFe);
        TConfiguracoesMDFe cfg(base);
        cfg.Geral.VersaoDF = TVersaoMDFe::ve100;
        cfg.Arquivos.EmissaoPathMDFe = true;
        cfg.Arquivos.SalvarEvento = true;
        cfg.Arquivos.PathMDFe = "/m";
        cfg.Arquivos.PathEvento = "/e";
        cfg.Arquivos.PathArquivoMunicipios = "/a";
        TMemIniFile ini(dir + "/vazio.ini");
        ini.SetStrings(texto);
        cfg.LerIni(ini);
        EXPECT_EQ(cfg.Geral.VersaoDF, TVersaoMDFe::ve100);
        EXPECT_TRUE(cfg.Arquivos.EmissaoPathMDFe);
        EXPECT_FALSE(cfg.Arquivos.SalvarApenasMDFeProcessados);
        EXPECT_FALSE(cfg.Arquivos.NormatizarMunicipios);
        EXPECT_TRUE(cfg.Arquivos.SalvarEvento);
        EXPECT_EQ(cfg.Arquivos.PathMDFe, "/m");
        EXPECT_EQ(cfg.Arquivos.PathEvento, "/e");
        EXPECT_EQ(cfg.Arquivos.PathArquivoMunicipios, "/a");
    }
}

TEST(MDFeConfiguracoes, AssignCopiesTheBaseAndTheMDFeSettings)
{
    TConfiguracoes base(kSessaoIniMDFe);
    TConfiguracoesMDFe origem(base);
    origem.Geral.VersaoDF = TVersaoMDFe::ve100;
    origem.Arquivos.PathMDFe = "/m";
    base.WebServices.SetUF("MG");

    TConfiguracoes outraBase(kSessaoIniMDFe);
    TConfiguracoesMDFe copia(outraBase);
    copia.Assign(origem);
    EXPECT_EQ(copia.Geral.VersaoDF, TVersaoMDFe::ve100);
    EXPECT_EQ(copia.Arquivos.PathMDFe, "/m");
    EXPECT_EQ(outraBase.WebServices.UF(), "MG");
    EXPECT_EQ(outraBase.WebServices.ResourceName, "REVuMDFeServicos");
}

}  // namespace

}  // namespace mdfe_configuracoes_teste
