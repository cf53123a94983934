#include "fiscal/common/dfe/REVuDFeConfiguracoes.h"

#include "platform/crypto/Digest.h"
#include "platform/crypto/SecretStore.h"
#include "platform/rtl/IniFile.h"
#include "platform/rtl/Paths.h"

#include "fiscal/common/tests/DFeTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

std::string PastaDoTeste() { return quelvar::testing::PastaDoTeste("REVuDFeConfiguracoes"); }

TEST(REVuDFeConfiguracoes, LibraryPresetsAndRecomputation)
{
    TGeralConf g;
    g.SetSSLCryptLib(TSSLCryptLib::cryOpenSSL);
    EXPECT_EQ(g.SSLLib(), TSSLLib::libCustom);
    g.SetSSLHttpLib(TSSLHttpLib::httpOpenSSL);
    g.SetSSLXmlSignLib(TSSLXmlSignLib::xsLibXml2);
    EXPECT_EQ(g.SSLLib(), TSSLLib::libOpenSSL);
    EXPECT_TRUE(g.AvisosBackEnd().empty());
    g.SetSSLHttpLib(TSSLHttpLib::httpIndy);
    EXPECT_EQ(g.SSLLib(), TSSLLib::libCustom);

    struct { TSSLLib lib; TSSLCryptLib c; TSSLHttpLib h; TSSLXmlSignLib x; std::size_t avisos; } presets[] = {
        {TSSLLib::libNone, TSSLCryptLib::cryNone, TSSLHttpLib::httpNone, TSSLXmlSignLib::xsNone, 0},
        {TSSLLib::libCapicom, TSSLCryptLib::cryCapicom, TSSLHttpLib::httpWinINet, TSSLXmlSignLib::xsMsXmlCapicom, 3},
        {TSSLLib::libCapicomDelphiSoap, TSSLCryptLib::cryCapicom, TSSLHttpLib::httpIndy,
         TSSLXmlSignLib::xsMsXmlCapicom, 3},
        {TSSLLib::libWinCrypt, TSSLCryptLib::cryWinCrypt, TSSLHttpLib::httpWinHttp, TSSLXmlSignLib::xsLibXml2, 2},
    };
    for (const auto& p : presets) {
        SCOPED_TRACE(static_cast<int>(p.lib));
        g.SetSSLLib(p.lib);
        EXPECT_EQ(g.SSLLib(), p.lib);
        EXPECT_EQ(g.SSLCryptLib(), p.c);
        EXPECT_EQ(g.SSLHttpLib(), p.h);
        EXPECT_EQ(g.SSLXmlSignLib(), p.x);
        EXPECT_EQ(g.AvisosBackEnd().size(), p.avisos);
    }
    g.SetSSLLib(TSSLLib::libCustom);
    EXPECT_EQ(g.SSLCryptLib(), TSSLCryptLib::cryWinCrypt);  // custom keeps the libraries
}

TEST(REVuDFeConfiguracoes, SetterRules)
{
    TConfiguracoes cfg("NFe");
    auto& w = cfg.WebServices;
    w.SetUF("XX");
    w.SetUF("pr");
    EXPECT_EQ(w.UF(), "SP");
    EXPECT_EQ(w.UFCodigo(), 35);
    w.SetUF("PR");
    EXPECT_EQ(w.UFCodigo(), 41);
    w.SetTentativas(0);
    EXPECT_EQ(w.Tentativas(), 5);
    w.SetIntervaloTentativas(200);
    EXPECT_EQ(w.IntervaloTentativas(), 1000u);
    EXPECT_EQ(w.AmbienteCodigo(), 2);
    EXPECT_EQ(cfg.Geral.FormaEmissaoCodigo(), 1);

    for (const char* sem : {"", "sem marcas", "%OUTRO%"}) {
        cfg.Geral.SetFormatoAlerta(sem);
        EXPECT_EQ(cfg.Geral.FormatoAlerta(), TGeralConf::kFormatoAlertaPadrao) << sem;
    }
    cfg.Geral.SetFormatoAlerta("%MSG%");
    EXPECT_EQ(cfg.Geral.FormatoAlerta(), "%MSG%");

    auto& a = cfg.Arquivos;
    a.SetSepararPorDia(true);
    EXPECT_TRUE(a.SepararPorMes());
    a.SetSepararPorMes(false);
    EXPECT_FALSE(a.SepararPorDia());

    cfg.Certificados.SetNumeroSerie(" 0a 1b 2C ");
    EXPECT_EQ(cfg.Certificados.NumeroSerie(), "0A1B2C");
}

TEST(REVuDFeConfiguracoes, RoundTripsThroughIniText)
{
    const std::string dir = PastaDoTeste();
    crypto::TSecretStore cofre(dir + "/chave.key");
    TConfiguracoes cfg("NFe", &cofre);
    cfg.Geral.SetSSLLib(TSSLLib::libWinCrypt);
    cfg.Geral.FormaEmissao = TREVuTipoEmissao::teSVCAN;
    cfg.Geral.IdentarXML = true;
    cfg.WebServices.SetUF("MG");
    cfg.WebServices.Ambiente = TREVuTipoAmbiente::taProducao;
    cfg.WebServices.TimeZoneModo = TTimeZoneModoDeteccao::tzManual;
    cfg.WebServices.TimeZoneStr = "-04:00";
    cfg.WebServices.ProxyHost = "proxy.local";
    cfg.WebServices.ProxyPass = "proxy-segredo";
    cfg.WebServices.TimeOut = 12000;
    cfg.WebServices.SetTentativas(9);
    cfg.WebServices.SSLType = TSSLType::LT_TLSv1_3;
    cfg.WebServices.QuebradeLinha = ";";
    cfg.Certificados.ArquivoPFX = "/etc/quelvar/empresa.pfx";
    cfg.Certificados.Senha = "senha do pfx";
    cfg.Certificados.VerificarValidade = false;
    cfg.Arquivos.SetPathSalvar(dir + "/docs");
    cfg.Arquivos.SepararPorAno = true;
    cfg.Arquivos.SetSepararPorDia(true);
    cfg.Arquivos.DownloadDFe.SepararPorNome = true;
    cfg.RespTec.IdCSRT = 7;
    cfg.RespTec.CSRT = "G8063VRTNDMO886SFNK5LDUDEI24XJ22YIPO";

    TMemIniFile ini(dir + "/config.ini");
    cfg.GravarIni(ini);
    ini.UpdateFile();
    const std::string texto = ini.ToText();
    // Neither password nor certificate bytes stand in the text.
    EXPECT_EQ(texto.find("senha do pfx"), std::string::npos);
    EXPECT_EQ(texto.find(crypto::Base64Encode("senha do pfx")), std::string::npos);
    EXPECT_EQ(texto.find("proxy-segredo"), std::string::npos);
    EXPECT_EQ(texto.find(cfg.RespTec.CSRT), std::string::npos) << "the security code is a secret too";
    EXPECT_NE(texto.find("SSLCryptLib=3"), std::string::npos) << texto;

    TMemIniFile relido(dir + "/config.ini");
    TConfiguracoes lido("NFe", &cofre);
    lido.LerIni(relido, true);
    EXPECT_EQ(lido.Geral.SSLLib(), TSSLLib::libWinCrypt);
    EXPECT_EQ(lido.Geral.FormaEmissao, TREVuTipoEmissao::teSVCAN);
    EXPECT_TRUE(lido.Geral.IdentarXML);
    EXPECT_EQ(lido.WebServices.UFCodigo(), 31);
    EXPECT_EQ(lido.WebServices.Ambiente, TREVuTipoAmbiente::taProducao);
    EXPECT_EQ(lido.WebServices.TimeZoneModo, TTimeZoneModoDeteccao::tzManual);
    EXPECT_EQ(lido.WebServices.TimeZoneStr, "-04:00");
    EXPECT_EQ(lido.WebServices.ProxyHost, "proxy.local");
    EXPECT_EQ(lido.WebServices.ProxyPass, "proxy-segredo");
    EXPECT_EQ(lido.WebServices.TimeOut, 12000);
    EXPECT_EQ(lido.WebServices.Tentativas(), 9);
    EXPECT_EQ(lido.WebServices.SSLType, TSSLType::LT_TLSv1_3);
    EXPECT_EQ(lido.WebServices.QuebradeLinha, ";");
    EXPECT_EQ(lido.Certificados.ArquivoPFX, "/etc/quelvar/empresa.pfx");
    EXPECT_EQ(lido.Certificados.Senha, "senha do pfx");
    EXPECT_FALSE(lido.Certificados.VerificarValidade);
    EXPECT_EQ(lido.Arquivos.PathSalvar(), dir + "/docs/");
    EXPECT_TRUE(lido.Arquivos.SepararPorAno);
    EXPECT_TRUE(lido.Arquivos.SepararPorDia());
    EXPECT_TRUE(lido.Arquivos.DownloadDFe.SepararPorNome);
    EXPECT_EQ(lido.RespTec.IdCSRT, 7);
    EXPECT_EQ(lido.RespTec.CSRT, cfg.RespTec.CSRT);

    // Without a section only the fixed sections are read.
    TConfiguracoes semSessao({}, &cofre);
    semSessao.LerIni(relido);
    EXPECT_EQ(semSessao.WebServices.UF(), "MG");
    EXPECT_EQ(semSessao.WebServices.TimeOut, 5000);
    // A stored password cannot be opened without the secret store.
    TConfiguracoes semCofre;
    EXPECT_THROW(semCofre.LerIni(relido), EREVuDFeException);

    TConfiguracoes copia("CTe");
    copia.Assign(lido);
    EXPECT_EQ(copia.SessaoIni(), "CTe");
    EXPECT_EQ(copia.Certificados.Senha, "senha do pfx");
}

TEST(REVuDFeConfiguracoes, OldIniFormIsStillRead)
{
    const std::string dir = PastaDoTeste();
    {
        std::ofstream out(dir + "/antigo.ini");
        out << "[DFe]\r\nSSLCryptLib=2\r\nDadosPFX=" << crypto::Base64Encode(std::string("PFX\0bytes", 9))
            << "\r\nSenha=" << crypto::Base64Encode("1234") << "\r\n[NFe]\r\nAmbiente=7\r\nCSRT=G8063VRTNDMO886SFNK5LDUDEI24XJ22YIPO\r\n";
    }
    TMemIniFile ini(dir + "/antigo.ini");
    TConfiguracoes cfg("NFe");
    cfg.LerIni(ini, false);
    EXPECT_EQ(cfg.Certificados.Senha, "1234");
    EXPECT_EQ(cfg.Certificados.DadosPFX, std::string("PFX\0bytes", 9));
    EXPECT_EQ(cfg.RespTec.CSRT, "G8063VRTNDMO886SFNK5LDUDEI24XJ22YIPO") << "a code once kept in the clear";
    EXPECT_EQ(cfg.Geral.SSLCryptLib(), TSSLCryptLib::cryCapicom);
    EXPECT_EQ(cfg.Geral.AvisosBackEnd().size(), 1u);
    EXPECT_EQ(cfg.WebServices.Ambiente, TREVuTipoAmbiente::taHomologacao);

    TConfiguracoes valida("NFe");
    try {
        valida.LerIni(ini, true);
        ADD_FAILURE();
    } catch (const EREVuConversaoEnumeradoException& e) {
        EXPECT_EQ(e.Message(), "7 não é valor válido para Ambiente");
    }
    TConfiguracoes comChave("NFe");
    comChave.ChaveCryptINI = "chave";
    EXPECT_THROW(comChave.LerIni(ini), EREVuDFeException);
}

TEST(REVuDFeConfiguracoes, FolderRules)
{
    const std::string dir = PastaDoTeste();
    const TDateTime marco = EncodeDate(2024, 3, 9);
    struct {
        const char* nome; bool cnpj, ie, modelo, ano, mes, dia, literal; const char* inicio; const char* esperado;
    } cases[] = {
        {"nothing", false, false, false, false, false, false, false, "", "/docs/"},
        {"month only", false, false, false, false, true, false, false, "", "/docs/202403"},
        {"year and month", false, false, false, true, true, false, false, "", "/docs/2024/03"},
        {"day", false, false, false, true, true, true, false, "", "/docs/2024/03/09"},
        {"cnpj ie model", true, true, true, false, false, false, false, "", "/docs/AB12CD34000199/123456/NFe"},
        {"literal", false, false, false, false, false, false, true, "", "/docs/Evento"},
        {"literal already there", false, false, false, false, false, false, true, "/x/Evento/", "/x/Evento"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nome);
        TArquivosConf a;
        a.SetPathSalvar(dir + "/docs");
        a.SepararPorCNPJ = c.cnpj;
        a.SepararPorIE = c.ie;
        a.SepararPorModelo = c.modelo;
        a.SepararPorAno = c.ano;
        a.SetSepararPorMes(c.mes);
        a.SetSepararPorDia(c.dia);
        a.AdicionarLiteral = c.literal;
        const std::string inicio = *c.inicio ? dir + c.inicio : std::string();
        const std::string p = a.GetPath(inicio, "Evento", "ab.12.cd/34000199", "12.345-6", marco, "NFe");
        EXPECT_EQ(p, dir + c.esperado);
        EXPECT_TRUE(DirectoryExists(p));
    }

    // The order is fixed on first use: later flags do not change it.
    TArquivosConf a;
    a.SetPathSalvar(dir + "/docs");
    a.SepararPorModelo = true;
    EXPECT_EQ(a.GetPath("", "", "", "", marco, "CTe"), dir + "/docs/CTe");
    a.SepararPorCNPJ = true;
    EXPECT_EQ(a.GetPath("", "", "11222333000181", "", marco, "CTe"), dir + "/docs/CTe");
    a.OrdenacaoPath = {TTagOrdenacaoPath::opData, TTagOrdenacaoPath::opCNPJ};
    a.SetSepararPorMes(true);
    EXPECT_EQ(a.GetPath("", "", "11222333000181", "", marco), dir + "/docs/202403/11222333000181");

    TArquivosConf d;
    d.SetPathSalvar(dir + "/docs");
    d.DownloadDFe.SepararPorNome = true;
    d.AdicionarLiteral = true;
    EXPECT_EQ(d.GetPathDownload("Loja & Cia.", "", "", marco), dir + "/docs/LojaCia/Down");
    EXPECT_EQ(d.DownloadDFe.PathDownload, dir + "/docs/");
}

TEST(REVuDFeConfiguracoes, ParamsComeFromTheServicesFile)
{
    const std::string dir = PastaDoTeste();
    TConfiguracoes cfg("NFe");
    cfg.Arquivos.SetIniServicos(dir + "/servicos.ini");
    try {
        cfg.LerParams();
        ADD_FAILURE();
    } catch (const EREVuDFeException& e) {
        EXPECT_EQ(e.Message(), "Arquivo de Parâmetro não encontrado: " + dir + "/servicos.ini");
    }
    {
        std::ofstream out(dir + "/servicos.ini", std::ios::binary);
        out << "[NFe_SP_H]\r\nNfeStatusServico_4.00=https://h/ws\r\n";
    }
    cfg.LerParams();
    EXPECT_EQ(cfg.WebServices.Params, (std::vector<std::string>{"[NFe_SP_H]", "NfeStatusServico_4.00=https://h/ws"}));
}

} // namespace
